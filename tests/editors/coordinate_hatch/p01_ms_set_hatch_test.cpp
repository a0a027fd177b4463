#include "editors/coordinate_hatch/P01_MS_SET_HATCH.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"
#include "editors/framework/highlight.h"

namespace pelko {
namespace {

using Editor = P01_MS_SET_HATCH;
constexpr const char* kMS = "2 0 0 0 0 0 ,[, ,],";
constexpr const char* kHatch123 = "45.00 10.00 1.00 0";
constexpr const char* kHatch4 = "0.00 3.00 6.00 0";
constexpr const char* kHatch5 = "0.00 10.00 10.00 0";
const char* const kHatchKeys[] = {"HATCH_1", "HATCH_2", "HATCH_3", "HATCH_4", "HATCH_5"};

class HatchEditorTest : public testing::EditorFixture {
protected:
    // Every key of the editor read as `read` (empty when not named), nothing to write.
    void readAll(const std::map<std::string, std::string>& read) {
        for (const char* key : {"MS_SET", "HATCH_0", "HATCH_1", "HATCH_2", "HATCH_3", "HATCH_4", "HATCH_5"}) {
            const auto it = read.find(key);
            setRead(key, it == read.end() ? "" : it->second);
            setWritten(key, "");
        }
    }
    std::vector<std::string> hatchRows() {
        std::vector<std::string> rows;
        for (const char* key : kHatchKeys) rows.push_back(written(key));
        return rows;
    }
};

TEST_F(HatchEditorTest, TextTallyAndFirstHatchKind) {
    struct Case {
        const char* ms;
        const char* hatch0;
        const char* msWritten;
        const char* hatch0Written;
    };
    const Case cases[] = {
        {"", "", kMS, "1"},
        {"5 1", "4", "5 1 0 0 0 0 ,[, ,],", "4"},
        {"0 1 1 1 1 1 ,a, ,b,", "0", "0 1 1 1 1 1 ,a, ,b,", "0"},  // 0 is no text kind nor hatch kind: both stay as read
        {"11 1", "6", "11 1 0 0 0 0 ,[, ,],", "6"},
        {"02 1", "x", "02 1 0 0 0 0 ,[, ,],", "x"},
        {"10 1 1 0 2 2 ,<, ,>,", "2.5", "10 1 1 0 2 2 ,<, ,>,", "2.5"},
        {"2 1 0 3 1 1", "5", "2 1 0 3 1 1 ,[, ,],", "5"},  // a refused 3 stays as read
        {"2 0 0 0 0 3 ,x, ,y,", "3", "2 0 0 0 0 3 ,x, ,y,", "3"},
        {"2 -1 1 1 1 1 ,[, ,],", "1", "2 -1 1 1 1 1 ,[, ,],", "1"},
        {"2 0 0 0 0 1 ,, ,x,", "1", "2 0 0 0 0 1 ,, ,x,", "1"},
        {"2 0 0 0 0 1 , ,x,", "1", "2 0 0 0 0 1 , ,x,", "1"},  // a one-character text stays as read
        // A box or separator with decimals is no value its control takes: it stays as read.
        {"2 1.5 1 1 1 0.5 ,[, ,],", "1", "2 1.5 1 1 1 0.5 ,[, ,],", "1"},
        // The closing text ends at its closing comma; what follows is ignored.
        {"2 0 0 0 0 2 ,a, ,b c, d,", "1", "2 0 0 0 0 2 ,a, ,b c,", "1"},
        {"2 1 1 1 1 1 ,[, ,], 1", "1", "2 1 1 1 1 1 ,[, ,],", "1"},
        {"2 0 0 0 0 1 ,a,", "1", "2 0 0 0 0 1 ,a, ,],", "1"},
        {"3 1 1 1 1 1 0", "1", "3 1 1 1 1 1 0 ,],", "1"},
        {"", "2 3", kMS, "2"},  // the kind is the first field, the rest is ignored
        {"", "3 1", kMS, "3"},
        {"", " 4 ", kMS, "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ms) + " | " + c.hatch0);
        readAll({{"MS_SET", c.ms}, {"HATCH_0", c.hatch0}});
        openAndKeep<Editor>("MS_SET");
        EXPECT_EQ(written("MS_SET"), c.msWritten);
        EXPECT_EQ(written("HATCH_0"), c.hatch0Written);
        EXPECT_EQ(hatchRows(), (std::vector<std::string>{kHatch123, kHatch123, kHatch123, kHatch4, kHatch5}));
    }
}

TEST_F(HatchEditorTest, HatchRowsAtOpening) {
    struct Case {
        const char* hatch2;
        const char* written;
    };
    const Case cases[] = {
        {"45 10.5 1 1", "45.00 10.50 1.00 1"},
        {"30 5", "30.00 5.00 1.00 0"},  // the missing fields from the row's default
        {"7", "7.00 10.00 1.00 0"},
        {"jef 9 1192", "jef.00 9.00 1192.00 0"},  // written back as it reads again
        {"0 3. 0.125 2", "0.00 3. 0.125 2"},
        {"10 20 30 7", "10.00 20.00 30.00 7"},  // a refused flag stays as read
        {"45 10 1 -1", "45.00 10.00 1.00 -1"},
        {"45 10 1 1.5", "45.00 10.00 1.00 1.5"},  // so does a flag with decimals
        {"  12.5   7   8   1   9", "12.50 7.00 8.00 1"},
        {"-95.5 -3 20000.5 0", "-95.50 -3.00 20000.50 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hatch2);
        readAll({{"HATCH_2", c.hatch2}, {"HATCH_5", "1 2 3 1"}});
        openAndKeep<Editor>("HATCH_0");
        EXPECT_EQ(written("HATCH_2"), c.written);
        EXPECT_EQ(written("HATCH_5"), "1.00 2.00 3.00 1");  // later rows are still read
        const std::string first = written("HATCH_2");
        readAll({{"HATCH_2", first}});
        openAndKeep<Editor>("HATCH_0");
        EXPECT_EQ(written("HATCH_2"), first);  // opened on what it wrote, it writes the same
    }
}

TEST_F(HatchEditorTest, EachHatchRowOpensOnItsOwnValue) {
    // HATCH_0 to be written, HATCH_3 only read: HATCH_3 keeps what the file says.
    readAll({{"HATCH_3", "30.00 5.00 2.00 1"}});
    setWritten("HATCH_0", "2");
    openAndKeep<Editor>("HATCH_0");
    EXPECT_EQ(written("HATCH_3"), "30.00 5.00 2.00 1");

    // Edited hatch rows stay edited when HATCH_0 has no value to write.
    setWritten("HATCH_0", "");
    setWritten("HATCH_3", "31.00 6.00 2.00 0");
    setWritten("HATCH_5", "1.00 2.00 3.00 1");
    openAndKeep<Editor>("MS_SET");
    EXPECT_EQ(hatchRows(), (std::vector<std::string>{kHatch123, kHatch123, "31.00 6.00 2.00 0", kHatch4, "1.00 2.00 3.00 1"}));
}

TEST_F(HatchEditorTest, SelectingARowPutsItOnTheBars) {
    struct Case {
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {"12.125 7 8 1", "12.125 7.00 8.00 1"},  // an angle between the bar's steps stays as read
        {"45.005 10 1 1", "45.005 10.00 1.00 1"},
        {"45.50 10 1 1", "45.50 10.00 1.00 1"},
        {"-95.5 -3 20000.5 0", "-95.50 -3.00 20000.50 0"},  // values the bars cannot hold stay
        {"90 10000.99 0.5 2", "90.00 10000.99 0.50 2"},
        {"1e999 7 8 1", "1e999.00 7.00 8.00 1"},  // an angle beyond any range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        readAll({{"HATCH_4", c.text}});
        openAndKeep<Editor>("HATCH_4", [&](Editor& e) {
            EXPECT_EQ(e.Fr2.caption(), "[HATCH_4]");
            EXPECT_TRUE(e.Opm[3].value());
            EXPECT_EQ(m.L書出値.caption(), c.written);
        });
        EXPECT_EQ(written("HATCH_4"), c.written);
    }
}

// A held field is written as read until its own control moves; an angle between the bar's
// steps until the bar moves.
TEST_F(HatchEditorTest, MovingAControlEndsTheHoldOfItsFieldAlone) {
    readAll({{"MS_SET", "2 -1 1 1 1 7 ,[, ,],"}, {"HATCH_4", "45.005 10 1 1"}});
    openAndKeep<Editor>("HATCH_4", [&](Editor& e) {
        e.Chソート.click();
        EXPECT_EQ(written("MS_SET"), "2 1 1 1 1 7 ,[, ,],");
        e.VS[0].scrollTo(13550);
        EXPECT_EQ(written("HATCH_4"), "45.50 10.00 1.00 1");
    });
    EXPECT_EQ(written("MS_SET"), "2 1 1 1 1 7 ,[, ,],");
}

TEST_F(HatchEditorTest, DesignValuesOfTheWideBars) {
    Editor e(ctx);
    for (std::size_t n : {1u, 2u}) {
        EXPECT_EQ(e.VS[n].max(), 10000) << n;
        EXPECT_EQ(e.VS[n].largeChange(), 10) << n;
    }
}

TEST_F(HatchEditorTest, BarsRangesAndFlags) {
    readAll({{"HATCH_3", "30 250.5 1.25 1"}});
    setWritten("MS_SET", "5 0 0 0 0 0 ,[, ,],");
    edit<Editor>("HATCH_3", [&](Editor& e) {
        EXPECT_EQ(e.VS[0].value(), 12000);
        EXPECT_EQ(e.VS[1].value(), 250);
        EXPECT_EQ(e.Ss[0].value(), 50);
        EXPECT_EQ(e.Lmx[0].caption(), "Max 10000");
        EXPECT_EQ(e.Lmx[0].foreColor(), platform::rgb(255, 255, 0));
        EXPECT_EQ(e.VS[2].value(), 1);
        EXPECT_EQ(e.Ss[1].value(), 25);
        EXPECT_EQ(e.Lmx[1].caption(), "Max 100");
        EXPECT_EQ(e.VS[2].max(), 100);
        EXPECT_TRUE(e.Chm[2].enabled());
        EXPECT_FALSE(e.Chm[0].enabled());
        EXPECT_EQ(e.Lピッチ[2].backColor(), platform::rgb(250, 250, 250));
        EXPECT_EQ(e.Lピッチ[0].backColor(), platform::rgb(224, 224, 224));
        EXPECT_EQ(e.Chm[2].caption(), "指定");

        // A bar writes the selected row only.
        setWritten("HATCH_1", "mark");
        e.VS[1].scrollTo(300);
        EXPECT_EQ(written("HATCH_3"), "30.00 300.50 1.25 1");
        EXPECT_EQ(written("HATCH_1"), "mark");
        e.VS[0].stepBy(-1);
        EXPECT_EQ(written("HATCH_3"), "29.99 300.50 1.25 1");

        // "Max 100" is refused above 100, with a note; at 100 it narrows the bar.
        e.Lmx[0].click();
        EXPECT_EQ(e.Lmx[0].caption(), "Max 10000");
        EXPECT_EQ(e.VS[1].max(), 10000);
        EXPECT_EQ(e.Frame3.top(), 3480);
        EXPECT_NE(e.Lmes.caption().find("100"), std::string::npos);
        EXPECT_EQ(written("HATCH_3"), "29.99 300.50 1.25 1");
        e.VS[1].scrollTo(100);
        e.Lmx[0].click();
        EXPECT_EQ(e.Lmx[0].caption(), "Max 100");
        EXPECT_EQ(e.Lmx[0].foreColor(), platform::rgb(255, 255, 255));
        EXPECT_EQ(e.VS[1].max(), 100);
        EXPECT_EQ(e.VS[1].largeChange(), 10);
        EXPECT_EQ(written("HATCH_3"), "29.99 100.50 1.25 1");
        e.Lmx[1].click();
        EXPECT_EQ(e.VS[2].max(), 10000);
        EXPECT_EQ(e.VS[2].largeChange(), 100);
        EXPECT_EQ(e.VS[2].value(), 1);

        // A flag rewrites all seven rows.
        e.Chm[2].click();
        EXPECT_EQ(e.Chm[2].caption(), "無指定");
        EXPECT_EQ(written("HATCH_3"), "29.99 100.50 1.25 0");
        EXPECT_EQ(written("HATCH_1"), kHatch123);
        e.Chm[0].click();  // only the selected row's flag can be clicked
        EXPECT_EQ(e.Chm[0].value(), 0);

        e.Opm[4].click();
        EXPECT_EQ(e.Fr2.caption(), "[HATCH_5]");
        EXPECT_EQ(e.VS[0].value(), 9000);
        EXPECT_EQ(e.VS[2].value(), 10);
        EXPECT_EQ(m.L書出値.caption(), kHatch5);
        EXPECT_EQ(written("HATCH_3"), "29.99 100.50 1.25 0");
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written("MS_SET"), "5 0 0 0 0 0 ,[, ,],");
    for (const char* key : {"HATCH_0", "HATCH_1", "HATCH_2", "HATCH_3", "HATCH_4", "HATCH_5"}) EXPECT_EQ(written(key), "") << key;
    EXPECT_EQ(headerCell(17), "");
    EXPECT_EQ(headerCell(18), "");
}

TEST_F(HatchEditorTest, OpeningOnMsSetPutsHatchOneOnTheBars) {
    readAll({{"HATCH_1", "20 30 40.5 0"}, {"MS_SET", "4 0 0 0 0 0 ,[, ,],"}});
    edit<Editor>("MS_SET", [&](Editor& e) {
        EXPECT_EQ(m.L書出値.caption(), "4 0 0 0 0 0 ,[, ,],");
        EXPECT_EQ(e.Fr2.caption(), "[HATCH_1]");
        e.VS[2].scrollTo(41);
        EXPECT_EQ(written("HATCH_1"), "20.00 30.00 41.50 0");
        e.Cm編集終了[0].click();
    });
}

TEST_F(HatchEditorTest, TextTallyControls) {
    readAll({{"HATCH_2", "1 2 3 0"}});
    edit<Editor>("HATCH_2", [&](Editor& e) {
        // Ch文字書込 rewrites all seven rows and keeps the shown row.
        setWritten("HATCH_4", "mark");
        e.Ch文字書込.click();
        EXPECT_EQ(e.Ch文字書込.caption(), "1　文字数の書込み　文字を書かない");
        EXPECT_EQ(written("MS_SET"), "2 0 0 0 1 0 ,[, ,],");
        EXPECT_EQ(written("HATCH_4"), kHatch4);
        EXPECT_EQ(m.L書出値.caption(), "1.00 2.00 3.00 0");
        e.Ch文字書込.click();
        EXPECT_EQ(e.Ch文字書込.caption(), "0　文字数の書込み　文字を書く");

        // The other text-tally controls write MS_SET alone and show its row.
        setWritten("HATCH_4", "mark");
        e.Chソート.click();
        EXPECT_EQ(e.Chソート.caption(), "1　文字集計で、文字数の多い順にソート");
        EXPECT_EQ(written("MS_SET"), "2 1 0 0 0 0 ,[, ,],");
        EXPECT_EQ(m.L書出値.caption(), "2 1 0 0 0 0 ,[, ,],");
        EXPECT_EQ(written("HATCH_4"), "mark");
        e.Cb文字区切.click();
        e.Cb文字区切.click();
        EXPECT_EQ(e.Cb文字区切.caption(), "2　文字集計のファイル出力のときの文字数と文字列の区切り　( , )カンマ");
        e.Cm書込文字種.select(9);
        EXPECT_EQ(written("MS_SET"), "10 1 0 0 0 2 ,[, ,],");

        // The added texts refuse "," and blanks.
        e.T追加文字文頭.setText("<");
        EXPECT_EQ(written("MS_SET"), "10 1 0 0 0 2 ,<, ,],");
        e.T追加文字文末.setText("a,");
        EXPECT_EQ(e.T追加文字文末.text(), "]");
        EXPECT_EQ(e.Frame3.top(), 3480);
        e.T追加文字文末.setText("a b");
        EXPECT_EQ(e.T追加文字文末.text(), "]");
        EXPECT_EQ(written("MS_SET"), "10 1 0 0 0 2 ,<, ,],");

        e.Cmハッチ.select(3);
        EXPECT_EQ(written("HATCH_0"), "4");
        EXPECT_EQ(m.L書出値.caption(), "4");
        e.Cm編集終了[0].click();
    });
}

TEST_F(HatchEditorTest, HoverAndTheNotePanel) {
    edit<Editor>("HATCH_0", [&](Editor& e) {
        TintValueCells(m.MSFlexGrid1);
        e.mouseMove(10, 10);
        e.Fr2.mouseMove(10, 10);
        EXPECT_EQ(e.Frame3.top(), 3480);
        EXPECT_TRUE(e.Lmes.caption().starts_with("ハッチ種類の1線では線間隔はダミーとなる。"));
        EXPECT_TRUE(rowShownWhite("HATCH_1"));
        e.Fr0.mouseMove(10, 10);
        EXPECT_FALSE(rowShownWhite("MS_SET"));  // once per entry
        e.Frame3.mouseMove(10, 10);
        EXPECT_EQ(e.Frame3.top(), 7200);
        e.mouseMove(10, 10);
        e.Fr0.mouseMove(10, 10);
        EXPECT_TRUE(rowShownWhite("MS_SET"));
        e.mouseMove(10, 10);
        e.Label9.mouseMove(10, 10);
        EXPECT_TRUE(rowShownWhite("HATCH_0"));
        e.Cm編集終了[0].click();
    });
}

TEST_F(HatchEditorTest, Explanation) {
    expectNotice();
    edit<Editor>("HATCH_5", [](Editor& e) {
        e.Cm解説.click();
        e.Cm編集終了[0].click();
    });
    ASSERT_EQ(lastNotice().lines.size(), 43u);
    EXPECT_EQ(lastNotice().lines[1], "◎文字集計の設定");
    EXPECT_EQ(lastNotice().lines[38], "HATCH_5 =      0.00      10.00      10.00     0 ");
    EXPECT_EQ(lastNotice().lines[42], "");
    EXPECT_EQ(lastNotice().caption, "◎文字集計の設定　クリックで消えます");
}

}  // namespace
}  // namespace pelko
