#include "editors/coordinate_hatch/N01_ZF_SET_CU_SET.h"

#include <gtest/gtest.h>

#include <functional>

#include "editors/editor_fixture.h"
#include "editors/framework/highlight.h"

namespace pelko {
namespace {

using Editor = N01_ZF_SET_CU_SET;
constexpr const char* kZF = "3 -1 0 0 0 0";
constexpr const char* kSL = "111 0 0011 0 0 0";
constexpr const char* kCU = "1 0 3 2 1 1 0 1 00";

class CoordinateEditorTest : public testing::EditorFixture {
protected:
    // Opens the editor on the three read texts (no values to write) and keeps what it wrote.
    std::array<std::string, 3> writtenAtOpening(const char* zf, const char* sl, const char* cu) {
        const char* keys[] = {"ZF_SET", "SL_SET", "CU_SET"};
        const char* texts[] = {zf, sl, cu};
        for (int i = 0; i < 3; ++i) {
            setRead(keys[i], texts[i]);
            setWritten(keys[i], "");
        }
        openAndKeep<Editor>("SL_SET");
        return {written("ZF_SET"), written("SL_SET"), written("CU_SET")};
    }
};

TEST_F(CoordinateEditorTest, EachKeyIsReadOnItsOwn) {
    struct Case {
        const char* zf;
        const char* sl;
        const char* cu;
        std::array<std::string, 3> written;
    };
    const Case cases[] = {
        {"", "", "", {kZF, kSL, kCU}},
        {"2 3", "111 12 11 0 0 0", "1 1 4 -10 0 0 2 0 1", {"2 3 0 0 0 0", "111 12 0011 0 0 0", "1 1 4 -10 0 0 2 0 01"}},
        {"3 -1 1", "210 3 1011 1 1 1", "1 0 3 2 1 1 5 1 10", {"3 -1 1 0 0 0", "210 3 1011 1 1 1", "1 0 3 2 1 1 5 1 10"}},
        // A refused field stays as read and the later fields are still read: 6 is no
        // decimals item, hour 13 and a spreadsheet decimals of 5 do not exist.
        {"6 0 0 0 0 0", "111 13 11 1 1 1", "1 0 5 2 1 1 0 1 00", {"6 0 0 0 0 0", "111 13 0011 1 1 1", "1 0 5 2 1 1 0 1 00"}},
        {"5 5 3 1 1 1", "111 0 11 1 3 1", "0 0 3 11 1 1 0 1 00", {"5 5 3 1 1 1", "111 0 0011 1 3 1", "0 0 3 11 1 1 0 1 00"}},
        {"3 -1 0 0 0 0", "-1 0 0011 0 0 0", "-1 0 3 2 1 1 0 1 00", {"3 -1 0 0 0 0", "-1 0 0011 0 0 0", "-1 0 3 2 1 1 0 1 00"}},
        {"", "", "1 0 3 -11 1 1 0 1 00", {kZF, kSL, "1 0 3 -11 1 1 0 1 00"}},
        // A sign apart from its number is read with it and written as read; so is one
        // before a number the list does not have.
        {"", "", "1 0 3 - 2 1 1 0 1 00", {kZF, kSL, "1 0 3 - 2 1 1 0 1 00"}},
        {"", "", "1 0 3 - 20 1 1 0 1 00", {kZF, kSL, "1 0 3 - 20 1 1 0 1 00"}},
        // Packed digits: a short field has its higher digits 0, so opening keeps its number;
        // a longer menu field is held as read.
        {"1 2 1 1", "11 0 1 0 0 0", "0 1", {"1 2 1 1 0 0", "011 0 0001 0 0 0", "0 1 2 3 1 1 0 1 00"}},
        {"0 5 1 2 1 1 9", "111 0 12345 1 1 1", "1 0 3 2 2 1 0 1 11 7", {"0 5 1 2 1 1", "111 0 12345 1 1 1", "1 0 3 2 2 1 0 1 11"}},
        // A fifth field is read into its own box; two fields leave field 3 as it is.
        {"0 0 0 0 1", "111 0 11 1 1", "1 0 -1 -3 0 0 1 0 0", {"0 0 0 0 1 0", "111 0 0011 1 1 0", "1 0 -1 -3 0 0 1 0 00"}},
        {"-1 -1 0 0 0 0", "111 5", "1 0 3 2 1 1 2", {"-1 -1 0 0 0 0", "111 5 0011 0 0 0", "1 0 3 2 1 1 2 1 00"}},
        {"3 4 0 0 0 0", "311 4 3011 0 0 0", "1 0 3 2 1 1 0 1 0", {"3 4 0 0 0 0", "311 4 3011 0 0 0", kCU}},
        // An hour of −1 (no hour) or below is no position the list shows: it stays as read.
        {"", "210 -1 1011 1 1 1", "", {kZF, "210 -1 1011 1 1 1", kCU}},
        {"", "210 -2 1011 1 1 1", "", {kZF, "210 -2 1011 1 1 1", kCU}},
        // A box, a cycle or an hour with decimals is no value its control takes: it stays as
        // read instead of being rounded.
        {"3 -1 1.5 1 1 0.5", "111 1.5 0011 1.5 1 1", "1.5 1 3 2 1 1 1.5 1 11",
         {"3 -1 1.5 1 1 0.5", "111 1.5 0011 1.5 1 1", "1.5 1 3 2 1 1 1.5 1 11"}},
        // A packed field with a sign, a point or more digits than options stays as read.
        {"", "1000 1 11.5 1 1 1", "1 1 3 2 1 1 1 1 -11", {kZF, "1000 1 11.5 1 1 1", "1 1 3 2 1 1 1 1 -11"}},
        {"", "-11 1 -011 1 1 1", "1 1 3 2 1 1 1 1 100", {kZF, "-11 1 -011 1 1 1", "1 1 3 2 1 1 1 1 100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zf) + " | " + c.sl + " | " + c.cu);
        EXPECT_EQ(writtenAtOpening(c.zf, c.sl, c.cu), c.written);
    }
}

// A held field is written as read until its own control moves; the key's other holds stay.
TEST_F(CoordinateEditorTest, MovingAControlEndsTheHoldOfItsFieldAlone) {
    setRead("ZF_SET", "6 -2 0 0 0 0");
    setRead("SL_SET", "311 -1 3011 0 0 0");
    openAndKeep<Editor>("SL_SET", [&](Editor& e) {
        e.Cm座標.select(3);
        EXPECT_EQ(written("ZF_SET"), "2 -2 0 0 0 0");
        e.Cm時間.select(2);
        EXPECT_EQ(written("SL_SET"), "311 2 3011 0 0 0");
        e.Cb_レイヤ.click();
        EXPECT_EQ(written("SL_SET"), "211 2 3011 0 0 0");
    });
    EXPECT_EQ(written("ZF_SET"), "2 -2 0 0 0 0");
    EXPECT_EQ(written("SL_SET"), "211 2 3011 0 0 0");
}

// A text kind whose sign stands apart from its number ("- 5") is -5: every control of CU_SET
// shows its own field, and a move of one changes that field alone.
TEST_F(CoordinateEditorTest, ASignApartIsReadWithItsNumberAndEveryOtherFieldAsUsual) {
    struct Case {
        const char* control;
        std::function<void(Editor&)> move;
        const char* written;
    };
    const Case cases[] = {
        {"測定単位", [](Editor& e) { e.Ch測定単位.click(); }, "0 1 3 - 5 0 1 2 1 11"},
        {"角度単位", [](Editor& e) { e.Ch角度単位.click(); }, "1 0 3 - 5 0 1 2 1 11"},
        {"桁数", [](Editor& e) { e.Cm桁数.select(0); }, "1 1 -1 - 5 0 1 2 1 11"},
        {"ー値", [](Editor& e) { e.Chー値.click(); }, "1 1 3 5 0 1 2 1 11"},
        {"文字種番号", [](Editor& e) { e.Cm文字種番号.select(5); }, "1 1 3 -6 0 1 2 1 11"},
        {"0表示", [](Editor& e) { e.Ch0表示.click(); }, "1 1 3 - 5 1 1 2 1 11"},
        {"カンマ表示", [](Editor& e) { e.Chカンマ表示.click(); }, "1 1 3 - 5 0 0 2 1 11"},
        {"結果表示", [](Editor& e) { e.Cb_結果表示.click(); }, "1 1 3 - 5 0 1 0 1 11"},
        {"単位表示", [](Editor& e) { e.Ch単位表示.click(); }, "1 1 3 - 5 0 1 2 0 11"},
        {"測定", [](Editor& e) { e.Ch測定.click(); }, "1 1 3 - 5 0 1 2 1 01"},
        {"式計算", [](Editor& e) { e.Ch式計算.click(); }, "1 1 3 - 5 0 1 2 1 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        setRead("CU_SET", "1 1 3 - 5 0 1 2 1 11");
        setWritten("CU_SET", "");
        openAndKeep<Editor>("CU_SET", [&](Editor& e) {
            EXPECT_EQ(e.Chー値.value(), 1);
            EXPECT_EQ(e.Cm文字種番号.text(), "5");
            EXPECT_EQ(e.Cb_結果表示.caption(), "2　結果表示（表計算）　切上げ");
            EXPECT_EQ(written("CU_SET"), "1 1 3 - 5 0 1 2 1 11");
            c.move(e);
        });
        EXPECT_EQ(written("CU_SET"), c.written);
    }
}

// A packed field with a digit that one of its options refuses leaves all of them at their
// design state, not the ones before that digit set.
TEST_F(CoordinateEditorTest, ARefusedPackedFieldLeavesAllItsControls) {
    setRead("SL_SET", "203 0 2013 0 0 0");
    setRead("CU_SET", "1 0 3 2 1 1 0 1 13");
    openAndKeep<Editor>("SL_SET", [&](Editor& e) {
        EXPECT_EQ(e.Cb_レイヤ.caption(), "1　書込レイヤ");
        EXPECT_EQ(e.Ch線色.value(), 1);
        EXPECT_EQ(e.Cb_左am4.caption(), "0　無指定");
        EXPECT_EQ(e.Ch選択後.value(), 0);
        EXPECT_EQ(e.Ch右.value(), 1);
        EXPECT_EQ(e.Ch測定.value(), 0);
    });
    EXPECT_EQ(written("SL_SET"), "203 0 2013 0 0 0");
    EXPECT_EQ(written("CU_SET"), "1 0 3 2 1 1 0 1 13");
}

TEST_F(CoordinateEditorTest, ParsedTextsSetCaptions) {
    setRead("SL_SET", "210 3 1011 1 1 1");
    setRead("CU_SET", "1 1 4 -10 0 0 2 0 1");
    setRead("ZF_SET", "3 -1 2 0 0 0");
    openAndKeep<Editor>("CU_SET", [&](Editor& e) {
        EXPECT_EQ(e.Cb_レイヤ.caption(), "2　書込レイヤグループ");
        EXPECT_EQ(e.Ch線色.caption(), "1　書込線色");
        EXPECT_EQ(e.Ch線種.caption(), "0　無指定");
        EXPECT_EQ(e.Cb_左am4.caption(), "1　データ選択後 - 左AM４時：追加範囲");
        EXPECT_EQ(e.Cb_左am4.toolTipText(), "（範囲選択を追加範囲に変更）");
        EXPECT_EQ(e.L選択後.caption(), "");
        EXPECT_EQ(e.Ch方向.caption(), "1　複写・移動・パラメトリックで方向を\r任意方向に戻す。");
        EXPECT_EQ(e.Lh.caption(), "-");
        EXPECT_EQ(e.Cm文字種番号.text(), "10");
        EXPECT_EQ(e.Cb_結果表示.caption(), "2　結果表示（表計算）　切上げ");
        EXPECT_EQ(e.Chm単位.value(), 2);  // the grey state, with the 0-caption
        EXPECT_EQ(e.Chm単位.caption(), "0　(ｍ)単位 読込・書込 無指定");
        // The double-clicked key is shown in the main labels.
        EXPECT_EQ(m.L書出値.caption(), "1 1 4 -10 0 0 2 0 01");
        EXPECT_EQ(m.L既定値.caption(), "1 1 4 -10 0 0 2 0 1");
    });
}

TEST_F(CoordinateEditorTest, ChangesWriteAllThreeAndShowTheirKey) {
    setWritten("ZF_SET", "2 2 0 0 0 0");
    edit<Editor>("ZF_SET", [&](Editor& e) {
        setWritten("SL_SET", "mark");
        e.Chー値.click();
        EXPECT_EQ(e.Lh.caption(), "-");
        EXPECT_EQ(written("CU_SET"), "1 0 3 -2 1 1 0 1 00");
        EXPECT_EQ(written("SL_SET"), kSL);  // every change writes all three rows
        EXPECT_EQ(m.L書出値.caption(), "1 0 3 -2 1 1 0 1 00");
        e.Chー値.click();
        EXPECT_EQ(written("CU_SET"), kCU);
        EXPECT_EQ(e.Lh.caption(), "");

        e.Cm時間.select(12);
        e.Ch選択後.click();
        EXPECT_EQ(e.L選択後.caption(), "左AM１時：データ整理 　左AM２時：ハッチ");
        e.Cb_左am4.click();
        EXPECT_EQ(e.Cb_左am4.toolTipText(), "（範囲選択を追加範囲に変更）");
        e.Cb_左am4.click();
        EXPECT_EQ(e.Cb_左am4.toolTipText(), "");
        e.Cb_レイヤ.click();
        EXPECT_EQ(written("SL_SET"), "211 12 2111 0 0 0");
        EXPECT_EQ(m.L書出値.caption(), "211 12 2111 0 0 0");
        EXPECT_TRUE(e.List1.hasFocus());

        e.Cm座標.select(0);
        e.Chセット.click();
        EXPECT_EQ(written("ZF_SET"), "-1 2 0 0 0 1");
        EXPECT_EQ(m.L書出値.caption(), "-1 2 0 0 0 1");
        e.Cb_結果表示.click();
        EXPECT_EQ(written("CU_SET"), "1 0 3 2 1 1 1 1 00");
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(written("ZF_SET"), "-1 2 0 0 0 1");
    EXPECT_EQ(headerCell(15), "◎範囲選択、複写・移動の設定");
}

TEST_F(CoordinateEditorTest, CancelRestoresTheRowsAndTheMarkedHeaders) {
    setWritten("SL_SET", "101 0 0011 0 0 0");
    m.MSFlexGrid1.setTextMatrix(headerRowOf(15), kColWrite, "kept");
    edit<Editor>("CU_SET", [&](Editor& e) {
        EXPECT_EQ(written("ZF_SET"), kZF);
        EXPECT_EQ(written("SL_SET"), "101 0 0011 0 0 0");
        EXPECT_EQ(written("CU_SET"), kCU);
        EXPECT_EQ(headerCell(14), "◎座標ファイルの出力設定（座標ファイルの出力の【小数桁指定】のときに有効）");
        e.Ch線色.click();
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written("ZF_SET"), "");
    EXPECT_EQ(written("SL_SET"), "101 0 0011 0 0 0");
    EXPECT_EQ(written("CU_SET"), "");
    EXPECT_EQ(headerCell(14), "");
    EXPECT_EQ(headerCell(15), "kept");
    EXPECT_EQ(headerCell(16), "");
}

TEST_F(CoordinateEditorTest, HoverSelectsRowsAndShowsHints) {
    edit<Editor>("ZF_SET", [&](Editor& e) {
        TintValueCells(m.MSFlexGrid1);
        e.Fr4.mouseMove(10, 10);
        EXPECT_FALSE(rowShownWhite("CU_SET"));  // not armed yet
        e.mouseMove(10, 10);
        e.Fr4.mouseMove(10, 10);
        EXPECT_TRUE(rowShownWhite("CU_SET"));
        EXPECT_EQ(e.StBar.panelText(),
                  "測定（表計算）設定はプロフィールファイルに記録されません。常時使用する設定内容は「Jw_win.Jwf」に記述しておいてください。");
        e.Fr0.mouseMove(10, 10);
        EXPECT_FALSE(rowShownWhite("ZF_SET"));  // once per entry
        e.Chセット.mouseMove(10, 10);         // which also arms
        EXPECT_EQ(e.StBar.panelText(),
                  "セットしない指定でも基準位置座標ダイアログの右隅の▼を左クリックすると読込んだ座標値が表示される。");
        e.Fr0.mouseMove(10, 10);
        EXPECT_TRUE(rowShownWhite("ZF_SET"));

        // The SL_SET frames select on every move while armed, and leave it armed.
        e.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "");
        e.Frm[0].mouseMove(10, 10);
        EXPECT_TRUE(rowShownWhite("SL_SET"));
        TintValueCells(m.MSFlexGrid1);
        e.Frm[2].mouseMove(10, 10);
        EXPECT_TRUE(rowShownWhite("SL_SET"));
        EXPECT_EQ(e.StBar.panelText(), "範囲選択のデータ選択後のクロックメニュー設定は、環境設定ファイルのみで設定可、初期値:11");
        e.Ch方向.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "環境設定ファイルでのみ指定可");
        e.Cm編集終了[0].click();
    });
}

TEST_F(CoordinateEditorTest, HoveringTheCopyScaleBoxSelectsTheSL_SETRowWhileArmed) {
    edit<Editor>("ZF_SET", [&](Editor& e) {
        // Not armed: a frame took the arming, and the box selects nothing.
        e.mouseMove(10, 10);
        e.Fr0.mouseMove(10, 10);
        TintValueCells(m.MSFlexGrid1);
        e.Ch倍率角度.mouseMove(10, 10);
        EXPECT_FALSE(rowShownWhite("SL_SET"));
        // Armed: every move selects the row and leaves the arming set.
        e.mouseMove(10, 10);
        for (int move = 0; move < 2; ++move) {
            TintValueCells(m.MSFlexGrid1);
            e.Ch倍率角度.mouseMove(10 + move, 10);
            EXPECT_TRUE(rowShownWhite("SL_SET"));
            EXPECT_EQ(state.ShowRow, findKeyRow(m.MSFlexGrid1, "SL_SET"));
        }
        e.Cm編集終了[0].click();
    });
}

TEST_F(CoordinateEditorTest, EachListShowsItsOwnRowInTheMainLabels) {
    setRead("ZF_SET", "3 -1 0 0 0 0");
    setRead("SL_SET", "111 0 11 0 0 0");
    setRead("CU_SET", "1 0 3 2 1 1 0 1 0");
    struct Case {
        platform::ComboBox Editor::*list;
        int item;
        const char* key;
    };
    const Case cases[] = {
        {&Editor::Cm座標, 0, "ZF_SET"},  {&Editor::Cm角度, 2, "ZF_SET"},       {&Editor::Cm時間, 5, "SL_SET"},
        {&Editor::Cm桁数, 0, "CU_SET"},  {&Editor::Cm文字種番号, 5, "CU_SET"},
    };
    edit<Editor>("SL_SET", [&](Editor& e) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            // Start from another key's row in the labels.
            const char* other = std::string_view(c.key) == "SL_SET" ? "ZF_SET" : "SL_SET";
            if (std::string_view(other) == "ZF_SET") e.Chセット.click();
            else e.Ch倍率角度.click();
            ASSERT_EQ(m.L書出値.caption(), written(other));
            (e.*c.list).select(c.item);
            EXPECT_EQ(state.ShowRow, findKeyRow(m.MSFlexGrid1, c.key));
            EXPECT_EQ(m.L書出値.caption(), written(c.key));
            EXPECT_EQ(m.L既定値.caption(), read(c.key));
        }
        e.Cm編集終了[1].click();
    });
}

TEST_F(CoordinateEditorTest, DesignPositions) {
    Editor e(ctx);
    EXPECT_EQ(e.Label3.left(), 120);
    EXPECT_EQ(e.Label3.top(), 740);
}

TEST_F(CoordinateEditorTest, Explanation) {
    expectNotice();
    edit<Editor>("SL_SET", [](Editor& e) {
        e.Cm解説.click();
        e.Cm編集終了[0].click();
    });
    ASSERT_EQ(lastNotice().lines.size(), 91u);
    EXPECT_EQ(lastNotice().lines[1], "◎座標ファイルの出力設定（座標ファイルの出力の【小数桁指定】のときに有効）");
    EXPECT_EQ(lastNotice().lines[84], "CU_SET =   1      0      3      2      1      1      0      1     0");
    EXPECT_EQ(lastNotice().lines[90], "");
    EXPECT_EQ(lastNotice().caption,
              "◎座標ファイルの出力設定（座標ファイルの出力の【少数桁指定】のときに有効）　クリックで消えます");
}

}  // namespace
}  // namespace pelko
