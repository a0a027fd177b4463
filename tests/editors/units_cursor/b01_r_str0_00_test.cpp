#include "editors/units_cursor/B01_R_STR0_00.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"

namespace pelko {
namespace {

using Editor = B01_R_STR0_00;
constexpr const char* kKey = "R_STR0_00";
constexpr const char* kDefault = "1000.00 0 0 0 0 ,ｍ,";

class UnitEditorTest : public testing::EditorFixture {
protected:
    std::string opened(const std::string& start, const std::function<void(Editor&)>& check = {}) {
        return writtenAtOpening<Editor>(kKey, start, check);
    }
    static std::vector<int> sliders(const Editor& e) {
        return {e.HSs[3].value(), e.HSs[2].value(), e.HSs[1].value(), e.HSs[0].value()};
    }
};

TEST_F(UnitEditorTest, StartTextsAndWrittenTexts) {
    struct Case {
        const char* start;
        const char* written;
    };
    const Case cases[] = {
        {"", kDefault},
        {"1000000  1   1   1   0  ,Km,", "1000000.00 1 1 1 0 ,Km,"},
        {"303.03  1   1   1   0  ,尺,", "303.03 1 1 1 0 ,尺,"},
        {"1000.5 0 0 0 0 ,ｍ,", "1000.50 0 0 0 0 ,ｍ,"},
        {"0.05 1 0 1 0 ,ft,", "0.05 1 0 1 0 ,ft,"},
        {"1000", kDefault},
        {"1000 1 1 1 0", "1000.00 1 1 1 0 ,ｍ,"},  // no unit part: the unit text stays
        {"1000 1 1 1 0 ,,", "1000.00 1 1 1 0 ,,"},
        {"1000 1 1 1 0 ,a b,", "1000.00 1 1 1 0 ,a b,"},  // the unit text keeps its inner blank
        {"1000 1 1", "1000.00 1 1 0 0 ,ｍ,"},
        {"1000 2 0 0 0 ,ｍ,", "1000.00 2 0 0 0 ,ｍ,"},  // grey
        // Decimals are a fraction: trailing zeros do not count.
        {"5.050 1 1 1 0 ,Km,", "5.05 1 1 1 0 ,Km,"},
        {"303.030 1 1 1 0 ,尺,", "303.03 1 1 1 0 ,尺,"},
        {"1000.500 1 0 1 0 ,ｍ,", "1000.50 1 0 1 0 ,ｍ,"},
        {"12.5000000 0 0 0 1 ,y,", "12.50 0 0 0 1 ,y,"},
        // A value the sliders cannot hold stays as read, and so do the other fields.
        {"1000.001 1 1 1 0 ,x,", "1000.001 1 1 1 0 ,x,"},
        {"1.234 1 1 1 1 ,x,", "1.234 1 1 1 1 ,x,"},
        {"12345678 1 0 0 0 ,mm,", "12345678 1 0 0 0 ,mm,"},
        {"1010000 1 1 1 1 ,x,", "1010000 1 1 1 1 ,x,"},
        {"-5 1 1 1 0 ,Km,", "-5 1 1 1 0 ,Km,"},
        {"1e3 0 1 0 0 ,z,", "1e3 0 1 0 0 ,z,"},
        {"1e999 1 0 0 0 ,z,", "1e999 1 0 0 0 ,z,"},
        {"1009999.99 1 1 1 1 ,q,", "1009999.99 1 1 1 1 ,q,"},  // the largest the sliders hold
        // A field a box refuses stays as read, and the later fields are still read.
        {"1000 1 3 1 1 ,x,", "1000.00 1 3 1 1 ,x,"},
        {"303.03 1 -1 1 0 ,尺,", "303.03 1 -1 1 0 ,尺,"},
        {"1000 1 1 1 99999 ,x,", "1000.00 1 1 1 99999 ,x,"},  // beyond 16 bits
        {"1000 1 1 1 0 x", "1000.00 1 1 1 0 x"},              // a unit part needs its two commas
        // The unit text ends at its closing comma; a surplus field after it is ignored.
        {"5.05 1 1 1 0 ,Km, 1", "5.05 1 1 1 0 ,Km,"},
        {"5.05 1 1 1 0 ,Km,,", "5.05 1 1 1 0 ,Km,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(opened(c.start), c.written);
    }
}

TEST_F(UnitEditorTest, OpeningShowsTheValueInTheSlidersAndBoxes) {
    opened("1000000  1   1   1   0  ,Km,", [](Editor& e) {
        EXPECT_EQ(sliders(e), (std::vector<int>{100, 0, 0, 0}));
        EXPECT_EQ(e.L数値.caption(), "1000000.00");
        EXPECT_EQ(e.T文字.text(), "Km");
        EXPECT_EQ(e.Ch指定単位.caption(), "1　指定単位入力 設定する");
        EXPECT_EQ(e.Ch単位表示.caption(), "1　寸法単位表示の設定　設定する");
    });
    opened("303.03 2 0 0 1 ,尺,", [](Editor& e) {
        EXPECT_EQ(sliders(e), (std::vector<int>{0, 3, 3, 3}));
        EXPECT_EQ(e.Ch指定単位.value(), 2);
        EXPECT_EQ(e.Ch指定単位.caption(), "0　指定単位入力 設定しない");
        EXPECT_EQ(e.Ch寸法単位.caption(), "0　寸法単位を指定単位　設定しない");
        EXPECT_EQ(e.Ch0表示.caption(),
                  "1　寸法単位が指定単位に設定されている場合の\r　　　　１未満の寸法表示のとき１桁目の０表示　無");
    });
    // The design captions until a box first changes.
    opened("1000", [](Editor& e) {
        EXPECT_EQ(e.Ch指定単位.caption(), "0　指定単位入力　設定しない");
        EXPECT_EQ(e.La[0].caption(), "百万以下：");
        EXPECT_EQ(e.La[3].caption(), "小数：");
    });
}

// A value the sliders cannot hold stays as read in the label, the sliders standing on the
// number nearest it, until a slider is moved from there (or stepped at its end).
TEST_F(UnitEditorTest, AValueTheSlidersCannotHoldStaysUntilASliderMoves) {
    const struct {
        const char* mm;
        std::vector<int> sliders;
        const char* afterStep;  // one hundredths step up
    } cases[] = {
        {"-250", {0, 0, 0, 0}, "0.01"},
        {"12345678", {100, 99, 99, 99}, "1009999.99"},  // the top: a step there ends the hold
        {"0.125", {0, 0, 0, 12}, "0.13"},               // halves to even
        {"2.567", {0, 0, 2, 57}, "2.58"},
        {"x", {0, 10, 0, 0}, "1000.01"},                // no number: the design place
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mm);
        setRead(kKey, std::string(c.mm) + " 1 0 0 0 ,mm,");
        setWritten(kKey, "");
        openAndKeep<Editor>(kKey, [&](Editor& e) {
            EXPECT_EQ(e.L数値.caption(), c.mm);
            EXPECT_EQ(sliders(e), c.sliders);
            e.Ch寸法単位.click();
            EXPECT_EQ(written(kKey), std::string(c.mm) + " 1 1 0 0 ,mm,");
            e.HSs[0].stepBy(1);
            EXPECT_EQ(e.L数値.caption(), c.afterStep);
            EXPECT_EQ(written(kKey), std::string(c.afterStep) + " 1 1 0 0 ,mm,");
        });
    }
}

TEST_F(UnitEditorTest, SlidersWriteEveryStepWithoutAnEndStop) {
    openAndKeep<Editor>(kKey, [&](Editor& e) {
        e.HSs[1].scrollTo(99);
        EXPECT_EQ(written(kKey), "1099.00 0 0 0 0 ,ｍ,");
        e.HSs[2].scrollTo(99);
        e.HSs[0].scrollTo(99);
        e.HSs[3].scrollTo(99);
        EXPECT_EQ(written(kKey), "999999.99 0 0 0 0 ,ｍ,");
        e.HSs[3].scrollTo(100);
        EXPECT_EQ(sliders(e), (std::vector<int>{100, 99, 99, 99}));
        EXPECT_EQ(written(kKey), "1009999.99 0 0 0 0 ,ｍ,");
        EXPECT_EQ(m.L書出値.caption(), "1009999.99 0 0 0 0 ,ｍ,");
        EXPECT_FALSE(e.List1.hasFocus());
        e.HSs[2].stepBy(-1);
        EXPECT_EQ(written(kKey), "1009899.99 0 0 0 0 ,ｍ,");
    });
}

TEST_F(UnitEditorTest, UnitTextWritesEveryKeyStrokeAndRefusesSeparators) {
    openAndKeep<Editor>(kKey, [&](Editor& e) {
        e.T文字.edit("");
        EXPECT_EQ(written(kKey), "1000.00 0 0 0 0 ,,");
        e.T文字.type("尺");
        EXPECT_EQ(written(kKey), "1000.00 0 0 0 0 ,尺,");
        for (const char* refused : {",", " ", "\r", "𠮷"}) {
            SCOPED_TRACE(refused);
            e.StBar.setPanelText("");
            e.T文字.type(refused);
            EXPECT_EQ(e.T文字.text(), "尺");
            EXPECT_NE(e.StBar.panelText(), "");
            EXPECT_EQ(written(kKey), "1000.00 0 0 0 0 ,尺,");
        }
        e.T文字.edit("寸, 尺");  // a paste is checked as a whole
        EXPECT_EQ(e.T文字.text(), "尺");
        e.T文字.type("貫");
        EXPECT_EQ(written(kKey), "1000.00 0 0 0 0 ,尺貫,");
    });
    // A blank read from the file stays; only what is typed is checked.
    opened("1000 0 0 0 0 ,a b,", [&](Editor& e) {
        e.T文字.setSelStart(3);
        e.T文字.type("c");
        EXPECT_EQ(written(kKey), "1000.00 0 0 0 0 ,a bc,");
    });
}

TEST_F(UnitEditorTest, BoxesWriteAndHintsFollowTheBoxes) {
    openAndKeep<Editor>(kKey, [&](Editor& e) {
        e.Ch寸法単位.click();
        EXPECT_TRUE(e.List1.hasFocus());
        EXPECT_EQ(written(kKey), "1000.00 0 1 0 0 ,ｍ,");
        e.Ch寸法単位.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "寸法設定が記載されている場合、後述が優先");
        e.Ch0表示.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "");
        e.Ch0表示.click();
        e.Ch0表示.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "無しの場合 0.2 が .2 になる");
        e.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "");
        e.Label22.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "無指定の場合は既設定文字");
        EXPECT_EQ(written(kKey), "1000.00 0 1 0 1 ,ｍ,");
    });
}

TEST_F(UnitEditorTest, CancelRestoresTheRowAndTheHeader) {
    setRead(kKey, "303.03 1 1 1 0 ,尺,");
    setWritten(kKey, "");
    edit<Editor>(kKey, [&](Editor& e) {
        EXPECT_EQ(headerCell(1), "◎mm（ｍ）以外の単位指定(環境ファイルでのみ設定可)");
        EXPECT_EQ(written(kKey), "303.03 1 1 1 0 ,尺,");
        e.HSs[0].scrollTo(50);
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written(kKey), "");
    EXPECT_EQ(headerCell(1), "");
}

TEST_F(UnitEditorTest, Explanation) {
    expectNotice();
    openAndKeep<Editor>(kKey, [](Editor& e) { e.Cm解説.click(); });
    const auto& lines = lastNotice().lines;
    ASSERT_EQ(lines.size(), 34u);
    EXPECT_EQ(lines[1], "◎mm（ｍ）以外の単位指定(環境ファイルでのみ設定可)");
    EXPECT_EQ(lines[25], "R_STR0_00  = 1000    0   0   0   0  ,ｍ,");
    EXPECT_EQ(lines[33], "");
    EXPECT_EQ(lastNotice().caption, "◎mm（ｍ）以外の単位指定(環境ファイルでのみ設定可)　クリックで消えます");
}

}  // namespace
}  // namespace pelko
