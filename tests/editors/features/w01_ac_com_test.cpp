#include "editors/features/W01_AC_COM.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"

namespace pelko {
namespace {

using Editor = W01_AC_COM;
using platform::rgb;
constexpr const char* kDefault = "0 240 240 240 80 80 80 0";
constexpr int kItem = 28;

class AutoClockMenuEditorTest : public testing::EditorFixture {
protected:
    static std::array<int, 3> bars(Editor& e) { return {e.HSc[0].value(), e.HSc[1].value(), e.HSc[2].value()}; }
};

TEST_F(AutoClockMenuEditorTest, StartTextsAndWrittenTexts) {
    struct Case {
        const char* start;
        const char* written;
        std::array<int, 3> bars;  // the first trio, as the bars show it
    };
    const Case cases[] = {
        {"", kDefault, {240, 240, 240}},
        {"1 10 20 30 40 50 60 1", "1 10 20 30 40 50 60 1", {10, 20, 30}},
        // Colour texts stay as read, in either trio: opening rewrites none of them.
        {"0 080 00 7 080 80 80 0", "0 080 00 7 080 80 80 0", {80, 0, 7}},
        // Fewer fields are completed from the default.
        {"2 10 20", "2 10 20 240 80 80 80 0", {10, 20, 240}},
        {"2 1 2 3 4 5 6", "2 1 2 3 4 5 6 0", {1, 2, 3}},
        {"2", "2 240 240 240 80 80 80 0", {240, 240, 240}},
        // A refused mode stays as read (the bar at its design position 1) and the later
        // fields are still read; so does a refused last box.
        {"5 1 2 3 4 5 6 1", "5 1 2 3 4 5 6 1", {1, 2, 3}},
        {"-1 1 2 3 4 5 6 1", "-1 1 2 3 4 5 6 1", {1, 2, 3}},
        {"0 1 2 3 4 5 6 3", "0 1 2 3 4 5 6 3", {1, 2, 3}},
        {"0 1 2 3 4 5 6 2", "0 1 2 3 4 5 6 2", {1, 2, 3}},
        // A mode or box with decimals is no value its control takes: it stays as read.
        {"1.5 1 2 3 4 5 6 0.5", "1.5 1 2 3 4 5 6 0.5", {1, 2, 3}},
        // Out of range and non-numbers stay as read; the bars show the nearest value.
        {"0 300 -5 abc 4 5 6 0", "0 300 -5 abc 4 5 6 0", {255, 0, 0}},
        // Surplus fields are ignored.
        {"0 1 2 3 4 5 6 0 1", "0 1 2 3 4 5 6 0", {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        std::array<int, 3> shown{};
        EXPECT_EQ(writtenAtOpening<Editor>("AC_COM", c.start, [&](Editor& e) { shown = bars(e); }), c.written);
        EXPECT_EQ(shown, c.bars);
    }
}

TEST_F(AutoClockMenuEditorTest, ModeAndClockCaptionsFollowTheValues) {
    setRead("AC_COM", "1 1 2 3 4 5 6 1");
    openAndKeep<Editor>("AC_COM", [&](Editor& e) {
        EXPECT_EQ(e.Lcs.caption(), "1");
        EXPECT_EQ(e.Lcs2.caption(),
                  "「□標準クロックメニューをAUTOモードクロックメニューにする」の切り替えチェックボックスを基本設定一般（２）に表示する");
        EXPECT_EQ(e.Chクロック.caption(), "1　クロックメニューの\r\n　「戻る」「進む」を使用しない");
        EXPECT_EQ(e.ListSMP.foreColor(), rgb(1, 2, 3));
        EXPECT_EQ(e.ListSMP.backColor(), rgb(120, 120, 120));
        EXPECT_EQ(e.Lc[0].backColor(), rgb(250, 250, 250));
        EXPECT_EQ(e.Ls[0].backColor(), rgb(224, 224, 224));
        EXPECT_EQ(e.ListSMP.listCount(), 35);
        EXPECT_EQ(e.ListSMP.list(27), "AC_COM =   0    240    240    240     80     80     80    0");
    });
    setRead("AC_COM", "x");  // a text without a number reads 0
    setWritten("AC_COM", "");
    openAndKeep<Editor>("AC_COM", [&](Editor& e) {
        EXPECT_EQ(e.Lcs2.caption(), "無設定");
        EXPECT_EQ(e.Chクロック.caption(), "0　クロックメニューの\r\n　「戻る」「進む」を使用する");
    });
    EXPECT_EQ(written("AC_COM"), kDefault);
}

// A refused field is written as read until its own control moves.
TEST_F(AutoClockMenuEditorTest, MovingAControlEndsTheHoldOfItsFieldAlone) {
    setRead("AC_COM", "5 1 2 3 4 5 6 3");
    openAndKeep<Editor>("AC_COM", [&](Editor& e) {
        // The held mode shows as read, with no meaning beside it, until the bar moves.
        EXPECT_EQ(e.Lcs.caption(), "5");
        EXPECT_EQ(e.Lcs2.caption(), "");
        e.HSc[0].scrollTo(9);
        EXPECT_EQ(written("AC_COM"), "5 9 2 3 4 5 6 3");
        EXPECT_EQ(e.Lcs.caption(), "5");
        // The bar stands on the step nearest the mode held, its end: one step down is 1.
        EXPECT_EQ(e.Hcs.value(), 2);
        e.Hcs.stepBy(-1);
        EXPECT_EQ(written("AC_COM"), "1 9 2 3 4 5 6 3");
        EXPECT_EQ(e.Lcs.caption(), "1");
        EXPECT_EQ(e.Lcs2.caption(), "「□標準クロックメニューをAUTOモードクロックメニューにする」の切り替えチェックボックスを基本設定一般（２）に表示する");
        e.Chクロック.click();
        EXPECT_EQ(written("AC_COM"), "1 9 2 3 4 5 6 1");
    });
    EXPECT_EQ(written("AC_COM"), "1 9 2 3 4 5 6 1");
}

TEST_F(AutoClockMenuEditorTest, ControlsWriteAtOnceAndCancelRestores) {
    setRead("AC_COM", "0 10 20 30 080 50 60 0");
    edit<Editor>("AC_COM", [&](Editor& e) {
        e.HSc[1].scrollTo(200);
        EXPECT_EQ(written("AC_COM"), "0 10 200 30 080 50 60 0");
        EXPECT_EQ(e.ListSMP.foreColor(), rgb(10, 200, 30));
        // The second trio: its bars take its labels, which keep their texts until moved.
        e.OpC[1].click();
        EXPECT_EQ(bars(e), (std::array<int, 3>{80, 50, 60}));
        EXPECT_EQ(written("AC_COM"), "0 10 200 30 080 50 60 0");
        EXPECT_EQ(e.Ls[0].backColor(), rgb(250, 250, 250));
        e.HSc[2].scrollTo(61);
        EXPECT_EQ(written("AC_COM"), "0 10 200 30 080 50 61 0");
        e.Hcs.scrollTo(2);
        EXPECT_EQ(e.Lcs2.caption(), "標準クロックメニューをAUTOモードクロックメニューにする");
        e.Chクロック.click();
        EXPECT_TRUE(e.ListSMP.hasFocus());
        EXPECT_EQ(written("AC_COM"), "2 10 200 30 080 50 61 1");
        EXPECT_EQ(m.L書出値.caption(), "2 10 200 30 080 50 61 1");
        // The grey ground of the sample is not part of the key.
        e.HSb.scrollTo(30);
        EXPECT_EQ(e.ListSMP.backColor(), rgb(30, 30, 30));
        EXPECT_EQ(written("AC_COM"), "2 10 200 30 080 50 61 1");
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written("AC_COM"), "");
    EXPECT_EQ(headerCell(kItem), "");
}

TEST_F(AutoClockMenuEditorTest, ScreenPickFillsTheChosenTrioUntilTheNextPress) {
    openAndKeep<Editor>("AC_COM", [&](Editor& e) {
        e.OpC[1].click();
        e.Coget.click();
        EXPECT_TRUE(e.ListSMP.hasFocus());
        EXPECT_TRUE(e.pick().running());
        backend.pixels = [](int, int) -> std::optional<platform::Color> { return rgb(1, 2, 3); };
        backend.tickTimers(e);
        EXPECT_EQ(written("AC_COM"), "0 240 240 240 1 2 3 0");
        EXPECT_EQ(e.ListSMP.foreColor(), rgb(1, 2, 3));
        backend.pixels = [](int, int) -> std::optional<platform::Color> { return rgb(9, 2, 3); };
        backend.tickTimers(e);
        EXPECT_EQ(written("AC_COM"), "0 240 240 240 9 2 3 0");
        e.mouseDown(10, 10);
        EXPECT_FALSE(e.pick().running());
        EXPECT_TRUE(e.Coget.enabled());
        backend.pixels = [](int, int) -> std::optional<platform::Color> { return rgb(7, 7, 7); };
        backend.tickTimers(e);
        EXPECT_EQ(written("AC_COM"), "0 240 240 240 9 2 3 0");

        // A pick whose window loses the capture ends at the next tick, keeping its colour.
        e.Coget.click();
        m.setCapture();
        backend.tickTimers(e);
        EXPECT_FALSE(e.pick().running());
        EXPECT_TRUE(e.Coget.enabled());
        EXPECT_TRUE(m.hasCapture());  // the capture another window took stays with it
        EXPECT_EQ(written("AC_COM"), "0 240 240 240 9 2 3 0");
        forms->releaseCapture();
    });
}

TEST_F(AutoClockMenuEditorTest, HoverHints) {
    openAndKeep<Editor>("AC_COM", [&](Editor& e) {
        e.ListSMP.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "サンプル表示エリア。コメントを表示しています。");
        e.Frame3.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "背景色スクロールバーは設定とは関係なく シミュレーション用 です。");
        e.Label4.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "環境設定ファイルのみで設定できる。　環境設定ファイルへの書出しは行わない。");
        e.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "");
    });
}

}  // namespace
}  // namespace pelko
