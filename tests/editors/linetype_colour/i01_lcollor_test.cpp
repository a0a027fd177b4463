#include "editors/linetype_colour/I01_LCOLLOR.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "editors/framework/highlight.h"
#include "editors/linetype_colour/color_row_fixture.h"

namespace pelko {
namespace {

using Editor = I01_LCOLLOR;
using platform::rgb;

const std::vector<std::string> kKeys{"LCOLLOR_1", "LCOLLOR_2", "LCOLLOR_3", "LCOLLOR_4", "LCOLLOR_5",
                                     "LCOLLOR_6", "LCOLLOR_7", "LCOLLOR_8", "LCOLLOR_G", "LCOLLOR_H",
                                     "LCOLLOR_S", "LCOLLOR_K", "LCOLLOR_B", "LCOLLOR_Z", "LCOLLOR_M"};

class LcollorEditorTest : public testing::ColorRowFixture<Editor> {
protected:
    LcollorEditorTest() : ColorRowFixture(kKeys, {8}) {}
};

TEST_F(LcollorEditorTest, StartTextsAndTextsWrittenAtOpening) {
    const testing::OpeningCase cases[] = {
        // Built-in defaults, laid out as PaddedRgb with the width after one blank.
        {"LCOLLOR_1", "", "  0 192 192 1"},
        {"LCOLLOR_2", "", "  0   0   0 1"},
        {"LCOLLOR_8", "", "255   0 128 5"},
        {"LCOLLOR_G", "", "192 192 192 0"},
        {"LCOLLOR_B", "", "255 255 255"},
        {"LCOLLOR_M", "", "200 200 200"},
        // Any blanks between and before the fields; a colour with a fraction stays as read.
        {"LCOLLOR_1", "   5    45 255   3", "  5  45 255 3"},
        {"LCOLLOR_3", "12.5 13.5 0 2", "12.5 13.5   0 2"},
        // Widths are kept as read; what follows the width is ignored.
        {"LCOLLOR_4", "1 2 3 01", "  1   2   3 01"},
        {"LCOLLOR_5", "1 2 3 20", "  1   2   3 20"},
        {"LCOLLOR_6", "1 2 3 4 9", "  1   2   3 4"},
        // Three fields keep the design width; a fourth on a colour without width goes.
        {"LCOLLOR_8", "255 0 128", "255   0 128 16"},
        {"LCOLLOR_S", "1 2 3 4", "  1   2   3"},
        // A colour with a field that is no byte stays as read, and the width is still read.
        {"LCOLLOR_3", "256 0 0 1", "256   0   0 1"},
        {"LCOLLOR_3", "-1 0 0 5", " -1   0   0 5"},
        {"LCOLLOR_2", "abc 0 0 1", "abc   0   0 1"},
        {"LCOLLOR_K", "255 x 0", "255   x   0"},
        // A text that ends before its blue keeps the row's design captions, which selecting
        // the row lays out as PaddedRgb.
        {"LCOLLOR_7", "0 128", "  0 128 128 3"},
    };
    expectWrittenAtOpening(cases);
}

// A colour part that is no byte stays as read alone: the other parts stand on their bars, the
// refused one on the nearest byte, and a bar move changes its own part only.
TEST_F(LcollorEditorTest, ABarMoveChangesItsOwnPartOfAColourHeldInPart) {
    const testing::BarMoveCase cases[] = {
        {"LCOLLOR_3", "  1 -192   1 1", {1, 0, 1}, 0, "  2 -192   1 1"},
        {"LCOLLOR_3", "  1 -192   1 1", {1, 0, 1}, 1, "  1   1   1 1"},
        {"LCOLLOR_3", "  1 -192   1 1", {1, 0, 1}, 2, "  1 -192   2 1"},
        {"LCOLLOR_1", "12.5 300 0 2", {12, 255, 0}, 2, "12.5 300   1 2"},
        {"LCOLLOR_1", "12.5 300 0 2", {12, 255, 0}, 0, " 13 300   0 2"},
        {"LCOLLOR_K", "x 7 7", {0, 7, 7}, 1, "  x   8   7"},
    };
    expectBarMoves(cases);
    // The width bar leaves a colour held in part as it stands; another row's bars leave it too.
    clearAll();
    setRead("LCOLLOR_3", "  1 -192   1 1");
    openAndKeep<Editor>("LCOLLOR_3", [&](Editor& e) {
        e.HS線幅.scrollTo(3);
        EXPECT_EQ(written("LCOLLOR_3"), "  1 -192   1 3");
        e.OpC[3].click();
        e.HSc[1].scrollTo(9);
        e.OpC[2].click();
        EXPECT_EQ(e.Lb[2].caption(), "  1 -192   1");
        EXPECT_EQ(e.HSc[1].value(), 0);
    });
    EXPECT_EQ(written("LCOLLOR_3"), "  1 -192   1 3");
    EXPECT_EQ(written("LCOLLOR_4"), "192   9   0 1");
}

TEST_F(LcollorEditorTest, EachKeyStartsFromItsOwnColumnAndParsesOnItsOwn) {
    // LCOLLOR_1 has a value to write, LCOLLOR_5 only a read value: LCOLLOR_5 keeps it.
    setWritten("LCOLLOR_1", "1 1 1 1");
    setRead("LCOLLOR_5", "5 5 5 5");
    openAndKeep<Editor>("LCOLLOR_1");
    EXPECT_EQ(written("LCOLLOR_1"), "  1   1   1 1");
    EXPECT_EQ(written("LCOLLOR_5"), "  5   5   5 5");

    // The other way round: LCOLLOR_5's value to write wins over its read value although
    // LCOLLOR_1 has none. A colour of LCOLLOR_3 that is no colour stays as read, and
    // LCOLLOR_4 is read.
    clearAll();
    setRead("LCOLLOR_1", "7 7 7 7");
    setRead("LCOLLOR_5", "5 5 5 5");
    setWritten("LCOLLOR_5", "9 9 9 9");
    setRead("LCOLLOR_3", "0 0 300 1");
    setRead("LCOLLOR_4", "4 4 4 4");
    setRead("LCOLLOR_2", "0 0");
    openAndKeep<Editor>("LCOLLOR_1");
    EXPECT_EQ(written("LCOLLOR_1"), "  7   7   7 7");
    EXPECT_EQ(written("LCOLLOR_2"), "  0   0   0 1");
    EXPECT_EQ(written("LCOLLOR_5"), "  9   9   9 9");
    EXPECT_EQ(written("LCOLLOR_3"), "  0   0 300 1");
    EXPECT_EQ(written("LCOLLOR_4"), "  4   4   4 4");
}

TEST_F(LcollorEditorTest, RowsThatDoNotParseAreTheSameAfterASecondOpening) {
    expectTheSameAfterASecondOpening("LCOLLOR_1");
    EXPECT_EQ(written("LCOLLOR_2"), "  0   0   0 1");
    EXPECT_EQ(written("LCOLLOR_Z"), "128 128 128");
}

TEST_F(LcollorEditorTest, SelectingAndMovingTheBars) {
    setRead("LCOLLOR_G", "192 192 192 0");
    setRead("LCOLLOR_6", "0 0 255 5");
    setRead("LCOLLOR_7", "0 128 128 01");
    setRead("LCOLLOR_8", "255 0 128 40");
    edit<Editor>("LCOLLOR_K", [&](Editor& e) {
        // The double-clicked key is the selected row; colours without width disable the bar.
        EXPECT_TRUE(e.OpC[11].value());
        EXPECT_EQ(e.Frame1.caption(), "[LCOLLOR_K]");
        EXPECT_FALSE(e.HS線幅.enabled());
        EXPECT_EQ(m.L書出値.caption(), "255   0   0");

        TintValueCells(m.MSFlexGrid1);
        e.OpC[0].click();
        EXPECT_EQ(e.Frame1.caption(), "[LCOLLOR_1]");
        EXPECT_TRUE(rowShownWhite("LCOLLOR_1"));
        EXPECT_EQ(e.HSc[1].value(), 192);
        e.HSc[0].scrollTo(255);
        EXPECT_EQ(written("LCOLLOR_1"), "255 192 192 1");
        EXPECT_EQ(m.L書出値.caption(), "255 192 192 1");
        EXPECT_EQ(e.ListSMP.foreColor(), rgb(255, 192, 192));
        EXPECT_EQ(e.Lb[0].foreColor(), rgb(255, 192, 192));
        e.HS線幅.scrollTo(7);
        EXPECT_EQ(written("LCOLLOR_1"), "255 192 192 7");

        // The grey row takes width 0; the next row shows its own width and keeps it.
        e.OpC[8].click();
        EXPECT_TRUE(e.HS線幅.enabled());
        EXPECT_EQ(e.HS線幅.min(), 0);
        EXPECT_EQ(e.HS線幅.value(), 0);
        EXPECT_EQ(e.Frame1.caption(), "[LCOLLOR_G]");
        e.OpC[5].click();
        EXPECT_EQ(e.HS線幅.min(), 1);
        EXPECT_EQ(e.HS線幅.value(), 5);
        EXPECT_EQ(written("LCOLLOR_6"), "  0   0 255 5");
        // Selecting never rewrites a width: "01" stays, and so does one beyond the bar.
        e.OpC[6].click();
        EXPECT_EQ(e.HS線幅.value(), 1);
        EXPECT_EQ(written("LCOLLOR_7"), "  0 128 128 01");
        e.OpC[7].click();
        EXPECT_EQ(e.HS線幅.value(), 1);
        EXPECT_EQ(written("LCOLLOR_8"), "255   0 128 40");
        e.HS線幅.scrollTo(16);
        EXPECT_EQ(written("LCOLLOR_8"), "255   0 128 16");
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(written("LCOLLOR_1"), "255 192 192 7");
}

TEST_F(LcollorEditorTest, BackgroundAndTheColoursDrawnAgainstIt) {
    setRead("LCOLLOR_B", "0 0 0");
    setRead("LCOLLOR_K", "255 0 0");
    setRead("LCOLLOR_Z", "128 128 128");
    setRead("LCOLLOR_H", "10 20 30 1");
    edit<Editor>("LCOLLOR_K", [&](Editor& e) {
        EXPECT_EQ(e.drawnTemporary(), (Rgb{0, 255, 255}));
        EXPECT_EQ(e.Lb[11].foreColor(), rgb(0, 255, 255));
        EXPECT_EQ(e.ListSMP.foreColor(), rgb(0, 255, 255));
        EXPECT_EQ(e.Lb[11].toolTipText(), " 実際の描画色（RGB値） ------ 0 , 255 , 255 ");
        EXPECT_EQ(e.drawnZoomFrame(), (Rgb{127, 127, 127}));
        EXPECT_EQ(written("LCOLLOR_K"), "255   0   0");
        EXPECT_EQ(e.Lb[12].foreColor(), rgb(10, 20, 30));
        EXPECT_EQ(e.Lb[0].backColor(), rgb(0, 0, 0));
        EXPECT_EQ(e.L線幅[9].backColor(), rgb(0, 0, 0));

        // A new background recolours every label and recomputes both drawn colours; only
        // LCOLLOR_B is written.
        e.OpC[12].click();
        EXPECT_EQ(e.ListSMP.foreColor(), rgb(10, 20, 30));
        e.HSc[0].scrollTo(255);
        e.HSc[1].scrollTo(255);
        e.HSc[2].scrollTo(255);
        EXPECT_EQ(written("LCOLLOR_B"), "255 255 255");
        EXPECT_EQ(e.Lb[3].backColor(), rgb(255, 255, 255));
        EXPECT_EQ(e.ListSMP.backColor(), rgb(255, 255, 255));
        EXPECT_EQ(e.Lb[11].foreColor(), rgb(255, 0, 0));
        EXPECT_EQ(e.Lb[13].toolTipText(), " 実際の描画色（RGB値） ------ 128 , 128 , 128 ");
        EXPECT_EQ(written("LCOLLOR_K"), "255   0   0");
        EXPECT_EQ(written("LCOLLOR_Z"), "128 128 128");

        // The background label's text follows the auxiliary-line colour.
        e.OpC[9].click();
        e.HSc[2].scrollTo(200);
        EXPECT_EQ(e.Lb[12].foreColor(), rgb(10, 20, 200));
        e.Cm編集終了[0].click();
    });
}

TEST_F(LcollorEditorTest, PickWritesTheSelectedKeyAndEndsAtThePress) {
    backend.cursor = {50, 60};
    edit<Editor>("LCOLLOR_3", [&](Editor& e) {
        e.Coget.click();
        EXPECT_FALSE(e.Coget.enabled());
        EXPECT_TRUE(e.List1.hasFocus());
        backend.pixels = [](int, int) -> std::optional<platform::Color> { return rgb(1, 2, 3); };
        backend.tickTimers(e);
        EXPECT_EQ(written("LCOLLOR_3"), "  1   2   3 1");
        backend.pixels = [](int, int) -> std::optional<platform::Color> { return std::nullopt; };
        backend.tickTimers(e);
        EXPECT_EQ(written("LCOLLOR_3"), "  1   2   3 1");
        e.Lb[5].mouseDown(10, 10);
        EXPECT_TRUE(e.Coget.enabled());
        EXPECT_FALSE(e.pick().running());
        EXPECT_TRUE(e.OpC[2].value());

        // A pick still running when the window closes ends with it.
        e.Coget.click();
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(state.ColorPickActive, kFalse);
    EXPECT_EQ(forms->captureHolder(), nullptr);
}

TEST_F(LcollorEditorTest, CancelRestoresEveryRowAndTheMarkedHeader) {
    setWritten("LCOLLOR_2", "1  1  1  1");
    edit<Editor>("LCOLLOR_2", [&](Editor& e) {
        EXPECT_EQ(headerCell(8), "◎画面表示色設定");
        EXPECT_EQ(written("LCOLLOR_M"), "200 200 200");
        e.HSc[0].scrollTo(9);
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written("LCOLLOR_2"), "1  1  1  1");
    for (std::size_t i = 2; i < kKeys.size(); ++i) EXPECT_EQ(written(kKeys[i]), "") << kKeys[i];
    EXPECT_EQ(headerCell(8), "");

    // A header that had its caption before is left alone.
    m.MSFlexGrid1.setTextMatrix(headerRowOf(8), kColWrite, "◎画面表示色設定");
    edit<Editor>("LCOLLOR_2", [](Editor& e) { e.Cm編集終了[1].click(); });
    EXPECT_EQ(headerCell(8), "◎画面表示色設定");
}

TEST_F(LcollorEditorTest, ExplanationAndHints) {
    edit<Editor>("LCOLLOR_1", [&](Editor& e) {
        ASSERT_EQ(e.ListSMP.listCount(), 33);
        EXPECT_EQ(e.ListSMP.list(1), " ◎画面表示色設定");
        EXPECT_EQ(e.ListSMP.list(31), "LCOLLOR_M = 200  200  200 ");
        EXPECT_FALSE(e.Cm解説.visible());
        e.Lb[4].mouseMove(5, 5);
        EXPECT_EQ(e.StBar.panelText(), "画面表示の線色要素");
        e.OpC[12].mouseMove(5, 5);
        EXPECT_EQ(e.StBar.panelText(), "背景色は「仮線色」「ズーム枠色・クロスライン色」に影響します。");
        e.OpC[3].mouseMove(5, 5);
        EXPECT_EQ(e.StBar.panelText(), "");
        e.L線幅[2].mouseMove(5, 5);
        EXPECT_EQ(e.StBar.panelText(), "画面表示の線線幅");
        e.mouseMove(5, 5);
        EXPECT_EQ(e.StBar.panelText(), "");
        e.Cm編集終了[0].click();
    });
}

}  // namespace
}  // namespace pelko
