#include "editors/linetype_colour/J01_PCOLLOR.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "editors/framework/highlight.h"
#include "editors/linetype_colour/color_row_fixture.h"

namespace pelko {
namespace {

using Editor = J01_PCOLLOR;
using platform::rgb;

const std::vector<std::string> kKeys{"P_dpi",     "PCOLLOR_1", "PCOLLOR_2", "PCOLLOR_3", "PCOLLOR_4",
                                     "PCOLLOR_5", "PCOLLOR_6", "PCOLLOR_7", "PCOLLOR_8", "PCOLLOR_G"};

class PcollorEditorTest : public testing::ColorRowFixture<Editor> {
protected:
    PcollorEditorTest() : ColorRowFixture(kKeys, {9, 10}) {}
};

TEST_F(PcollorEditorTest, StartTextsAndTextsWrittenAtOpening) {
    const testing::OpeningCase cases[] = {
        {"PCOLLOR_1", "", "  0 255 255 1 0.2"},
        {"PCOLLOR_2", "", "  0   0   0 2 0.3"},
        {"PCOLLOR_G", "", "128 128 128 0"},
        // Four fields keep the design dot radius; the grey pen's width is optional.
        {"PCOLLOR_2", "0 0 255 3", "  0   0 255 3 5"},
        {"PCOLLOR_8", "1  2  3  4", "  1   2   3 4 10.0"},
        {"PCOLLOR_G", "128 128 128", "128 128 128 0"},
        {"PCOLLOR_3", "12.5 13.5 0 1 0.5", "12.5 13.5   0 1 0.5"},
        // Width and radius are kept as read; what follows the last field is ignored.
        {"PCOLLOR_4", "0 0 0 01 .5", "  0   0   0 01 .5"},
        {"PCOLLOR_5", "0 0 0 1 0.5 9", "  0   0   0 1 0.5"},
        {"PCOLLOR_6", "0 0 0 600 77", "  0   0   0 600 77"},
        {"PCOLLOR_G", "1 2 3 4 5", "  1   2   3 4"},
        // A pen that ends after its colour keeps its design width and dot.
        {"PCOLLOR_2", "0 0 255", "  0   0 255 1 5"},
        // A colour with a field that is no byte stays as read; width and dot are still read.
        {"PCOLLOR_7", "256 0 0 1 1", "256   0   0 1 1"},
        {"PCOLLOR_7", "abc 0 0 1 1", "abc   0   0 1 1"},
        {"PCOLLOR_2", " -1 1 1 2 0.3", " -1   1   1 2 0.3"},
        // A text that ends before its blue keeps the design captions (laid out by the selection).
        {"PCOLLOR_G", "1 2", "192 192 192 0"},
        // P_dpi: written at opening only when it was empty.
        {"P_dpi", "", "600"},
        {"P_dpi", "300", ""},
        {"P_dpi", " 300", ""},
        {"P_dpi", "1200", ""},
    };
    expectWrittenAtOpening(cases);
}

// A colour part that is no byte stays as read alone: the other parts stand on their bars, the
// refused one on the nearest byte, and a bar move changes its own part only.
TEST_F(PcollorEditorTest, ABarMoveChangesItsOwnPartOfAColourHeldInPart) {
    const testing::BarMoveCase cases[] = {
        {"PCOLLOR_3", "0.5 255 0 3 0.4", {0, 255, 0}, 0, "  1 255   0 3 0.4"},
        {"PCOLLOR_3", "0.5 255 0 3 0.4", {0, 255, 0}, 2, "0.5 255   1 3 0.4"},
        {"PCOLLOR_2", " -1 1 1 2 0.3", {0, 1, 1}, 1, " -1   2   1 2 0.3"},
        {"PCOLLOR_G", "1 2 abc", {1, 2, 0}, 2, "  1   2   1 0"},
    };
    expectBarMoves(cases);
}

TEST_F(PcollorEditorTest, EachPenStartsFromItsOwnColumnAndParsesOnItsOwn) {
    // P_dpi has a value to write; the pens without one still start from their read values.
    setRead("P_dpi", "600");
    setWritten("P_dpi", "300");
    setRead("PCOLLOR_3", "3 3 3 3 0.3");
    setRead("PCOLLOR_2", "0 0 255");
    setRead("PCOLLOR_4", "4 4 4 4 0.4");
    setWritten("PCOLLOR_5", "5 5 5 5 0.5");
    setRead("PCOLLOR_5", "9 9 9 9 0.9");
    edit<Editor>("PCOLLOR_3", [&](Editor& e) {
        EXPECT_TRUE(e.Opp[0].value());
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(written("P_dpi"), "300");
    EXPECT_EQ(written("PCOLLOR_3"), "  3   3   3 3 0.3");
    // The pen without a width keeps the design width and dot; the pens after it are read.
    EXPECT_EQ(written("PCOLLOR_2"), "  0   0 255 1 5");
    EXPECT_EQ(written("PCOLLOR_4"), "  4   4   4 4 0.4");
    EXPECT_EQ(written("PCOLLOR_5"), "  5   5   5 5 0.5");
    EXPECT_EQ(written("PCOLLOR_1"), "  0 255 255 1 0.2");
}

TEST_F(PcollorEditorTest, PensThatDoNotParseAreTheSameAfterASecondOpening) {
    expectTheSameAfterASecondOpening("PCOLLOR_1");
    EXPECT_EQ(written("PCOLLOR_2"), "  0   0   0 1 5");
}

TEST_F(PcollorEditorTest, ResolutionOptions) {
    setRead("P_dpi", "300");
    edit<Editor>("P_dpi", [&](Editor& e) {
        EXPECT_TRUE(e.Opp[0].value());
        EXPECT_EQ(written("P_dpi"), "");
        // P_dpi's double-click selects the first pen.
        EXPECT_TRUE(e.OpC[0].value());
        EXPECT_EQ(state.SelIndex, 0);
        e.Opp[1].click();
        EXPECT_EQ(written("P_dpi"), "600");
        EXPECT_EQ(m.L書出値.caption(), "600");
        EXPECT_EQ(m.L既定値.caption(), "300");
        e.Opp[0].click();
        EXPECT_EQ(written("P_dpi"), "300");
        EXPECT_TRUE(e.List1.hasFocus());
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(written("P_dpi"), "300");
}

// A colour part held as read is written so until its own bar moves on its pen; its width and
// dot are the pen's own all along.
TEST_F(PcollorEditorTest, AColourPartHeldAsReadEndsWithAMoveOfItsBar) {
    setRead("PCOLLOR_2", "-1 1 1 2 0.3");
    edit<Editor>("PCOLLOR_1", [&](Editor& e) {
        e.OpC[1].click();
        e.HS線幅.scrollTo(3);
        EXPECT_EQ(written("PCOLLOR_2"), " -1   1   1 3 0.3");
        e.HSc[2].scrollTo(9);
        EXPECT_EQ(written("PCOLLOR_2"), " -1   1   9 3 0.3");
        e.HSc[0].scrollTo(4);
        EXPECT_EQ(written("PCOLLOR_2"), "  4   1   9 3 0.3");
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(written("PCOLLOR_2"), "  4   1   9 3 0.3");
}

TEST_F(PcollorEditorTest, SelectingPensAndMovingTheBars) {
    setRead("PCOLLOR_1", "0 0 0 01 .5");
    setRead("PCOLLOR_2", "0 0 0 0 0.05");
    edit<Editor>("PCOLLOR_G", [&](Editor& e) {
        EXPECT_TRUE(e.OpC[8].value());
        EXPECT_EQ(e.Frame1.caption(), "[PCOLLOR_G]");
        EXPECT_EQ(e.HS線幅.min(), 0);
        EXPECT_EQ(e.HS線幅.value(), 0);
        EXPECT_FALSE(e.HS実点.enabled());

        // Selecting sets the bars from the labels and writes nothing.
        const auto before = writtenAll();
        e.OpC[0].click();
        EXPECT_EQ(e.HS線幅.min(), 1);
        EXPECT_EQ(e.HS線幅.value(), 1);
        EXPECT_EQ(e.HS実点.value(), 5);
        EXPECT_TRUE(e.HS実点.enabled());
        EXPECT_EQ(writtenAll(), before);
        // Values the bars cannot take leave the bars, and the texts stay as read.
        e.OpC[1].click();
        EXPECT_EQ(e.HS線幅.value(), 1);
        EXPECT_EQ(e.HS実点.value(), 5);
        EXPECT_EQ(written("PCOLLOR_2"), "  0   0   0 0 0.05");
        e.OpC[0].click();

        TintValueCells(m.MSFlexGrid1);
        e.HS線幅.setFocus();
        e.HS線幅.scrollTo(2);
        EXPECT_EQ(written("PCOLLOR_1"), "  0   0   0 2 .5");
        EXPECT_TRUE(e.HS線幅.hasFocus());
        e.HS実点.scrollTo(6);
        EXPECT_EQ(written("PCOLLOR_1"), "  0   0   0 2 0.6");
        e.HS実点.scrollTo(100);
        EXPECT_EQ(written("PCOLLOR_1"), "  0   0   0 2 10.0");
        e.HSc[1].scrollTo(128);
        EXPECT_EQ(written("PCOLLOR_1"), "  0 128   0 2 10.0");
        EXPECT_EQ(m.L書出値.caption(), "  0 128   0 2 10.0");
        EXPECT_EQ(e.L実点[0].foreColor(), rgb(0, 128, 0));
        EXPECT_EQ(e.ListSMP.foreColor(), rgb(0, 128, 0));

        // After the pointer has shown P_dpi's row, the bars still write the selected pen.
        e.Frame2.mouseMove(5, 5);
        EXPECT_EQ(state.ShowRow, findKeyRow(m.MSFlexGrid1, "P_dpi"));
        e.HSc[2].scrollTo(9);
        EXPECT_EQ(written("PCOLLOR_1"), "  0 128   9 2 10.0");
        EXPECT_EQ(written("P_dpi"), "600");
        e.Frame1.mouseMove(5, 5);
        EXPECT_EQ(state.ShowRow, findKeyRow(m.MSFlexGrid1, "PCOLLOR_1"));
        EXPECT_TRUE(rowShownWhite("PCOLLOR_1"));

        // The sample's grey ground writes nothing.
        const auto now = writtenAll();
        e.HSh.scrollTo(100);
        EXPECT_EQ(e.ListSMP.backColor(), rgb(100, 100, 100));
        EXPECT_EQ(e.L実点[7].backColor(), rgb(100, 100, 100));
        EXPECT_EQ(writtenAll(), now);
        e.Cm編集終了[0].click();
    });
}

TEST_F(PcollorEditorTest, PickWritesTheSelectedPen) {
    edit<Editor>("PCOLLOR_5", [&](Editor& e) {
        e.HS線幅.setFocus();
        e.Coget.click();
        EXPECT_FALSE(e.List1.hasFocus());
        backend.pixels = [](int, int) -> std::optional<platform::Color> { return rgb(7, 8, 9); };
        backend.tickTimers(e);
        EXPECT_EQ(written("PCOLLOR_5"), "  7   8   9 5 0.5");
        e.mouseDown(1, 1);
        EXPECT_FALSE(e.pick().running());
        EXPECT_TRUE(e.Coget.enabled());
        e.Cm編集終了[0].click();
    });
}

TEST_F(PcollorEditorTest, CancelRestoresThePensTheResolutionAndTheMarkedHeaders) {
    setWritten("PCOLLOR_1", "1 1 1 1 1");
    edit<Editor>("P_dpi", [&](Editor& e) {
        EXPECT_EQ(written("P_dpi"), "600");
        EXPECT_EQ(headerCell(9), "◎プリンタ「dpi」設定");
        EXPECT_EQ(headerCell(10), "◎プリンタ出力色設定");
        e.Opp[0].click();
        e.HSc[0].scrollTo(200);
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(writtenAll(), (std::vector<std::string>{"", "1 1 1 1 1", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(headerCell(9), "");
    EXPECT_EQ(headerCell(10), "");

    // With the headers already set, キャンセル still takes P_dpi's choice back.
    m.MSFlexGrid1.setTextMatrix(headerRowOf(9), kColWrite, "◎プリンタ「dpi」設定");
    setWritten("P_dpi", "600");
    edit<Editor>("PCOLLOR_2", [&](Editor& e) {
        e.Opp[0].click();
        EXPECT_EQ(written("P_dpi"), "300");
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written("P_dpi"), "600");
    EXPECT_EQ(headerCell(9), "◎プリンタ「dpi」設定");
    EXPECT_EQ(headerCell(10), "");
}

TEST_F(PcollorEditorTest, ExplanationAndHints) {
    edit<Editor>("PCOLLOR_1", [&](Editor& e) {
        ASSERT_EQ(e.ListSMP.listCount(), 36);
        EXPECT_EQ(e.ListSMP.list(0), "　◎プリンタ「dpi」設定");
        EXPECT_EQ(e.ListSMP.list(34), "　PCOLLOR_G = 128  128  128    0");
        EXPECT_GT(e.ListSMP.horizontalExtent(), 0);
        e.Label3[1].mouseMove(5, 5);
        EXPECT_EQ(e.StBar.panelText(), "実際に出力される実点の直径は「半径×２＋線幅」になる");
        e.Label4[0].mouseMove(5, 5);
        EXPECT_EQ(e.StBar.panelText(), "サンプル表示用 設定値に関係しません。");
        e.OpC[3].mouseMove(5, 5);
        EXPECT_EQ(e.StBar.panelText(), "線種を選択");
        e.mouseMove(5, 5);
        EXPECT_EQ(e.StBar.panelText(), "");
        e.Cm編集終了[0].click();
    });
}

}  // namespace
}  // namespace pelko
