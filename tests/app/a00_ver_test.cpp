/*
 * Tests the version window A00_VER, which a click on the main window's Image1 opens, and its
 * timer, mouse and click handlers. They cover where it opens and its starting state, the bouncing
 * dot driven by timer ticks, and the 1200-tick countdown that closes it. They also cover the
 * clicks that close it, the hint spots on LLL, and the two-button gesture over the main window's
 * minimise button that moves the cover Lm and marks the game solved. Each test opens the window
 * through open() and advances it through tick(), and both need the window to be loaded.
 */
#include "app/A00_VER.h"

#include <gtest/gtest.h>

#include <string>

#include "app/A00_MAIN.h"
#include "editors/framework/A00_mes.h"
#include "support/app_fixture.h"

namespace pelko {
namespace {

using platform::rgb;

class VersionWindowTest : public testing::AppFixture {
protected:
    VersionWindowTest() : m(forms->get<A00_MAIN>(ctx)) {}
    // Null once the window is unloaded, which is how the closing tests observe it.
    A00_VER* ver() const { return forms->find<A00_VER>(); }
    A00_VER& open() {
        m.Image1.click();
        // Dereferences without a check, so call it only when no version window is loaded: a click
        // on an open window closes it instead of showing it again.
        return *ver();
    }
    void tick() { backend.tickTimers(*ver()); }
    // Both mouse buttons held over the minimise button.
    void gesture(double x, double y) { m.Cm最小化.mouseMove(x, y, platform::kLeftButton | platform::kRightButton); }
    A00_MAIN& m;
};

TEST_F(VersionWindowTest, OpensCentredOverTheMainWindowWithAFreshState) {
    m.move(1000, 2000);
    A00_VER& v = open();
    EXPECT_TRUE(v.visible());
    EXPECT_EQ(backend.shownForms.back(), "A00_VER");
    // The window is centred on a main window 8850 wide: with the 6300-wide window of the dot
    // cases, 1000 + 4425 - 3150 = 2275.
    EXPECT_EQ(v.left(), 1000 + 8850 / 2 - A00_VER::kWidth / 2);
    EXPECT_EQ(v.top(), 2000 + m.height() / 2 - A00_VER::kHeight / 2);
    EXPECT_TRUE(v.topMost());
    EXPECT_EQ(v.Lver.caption(), "Ver 7.00a-a");
    EXPECT_EQ(v.Image1.picture(), (dir / A00_VER::kPicture).string());
    EXPECT_EQ(state.VerCountdown, 1200);
    EXPECT_EQ(state.VerGameSolved, kFalse);
    // Only the two upward directions are chosen at opening.
    EXPECT_TRUE(v.DotDirection == "右上" || v.DotDirection == "左上");
    EXPECT_TRUE(v.L1.visible());
    EXPECT_GE(v.L1.left(), 0);
    EXPECT_LE(v.L1.left(), A00_VER::kWidth - v.L1.width());
    EXPECT_GE(v.L1.top(), 0);
    EXPECT_LE(v.L1.top(), A00_VER::kHeight - v.L1.height());
    EXPECT_EQ(v.LLL.width(), A00_VER::kWidth);
    EXPECT_EQ(v.LLL.height(), A00_VER::kHeight);
}

TEST_F(VersionWindowTest, OpeningClosesTheKeyHelpPopup) {
    m.List2.select(0);
    m.List2.mouseMove(100, 100);
    ASSERT_TRUE(forms->isLoaded("A00_mes"));
    open();
    EXPECT_FALSE(forms->isLoaded("A00_mes"));
}

TEST_F(VersionWindowTest, DotTurnsAtTheEdgesSideWallsFirst) {
    // Window 6300 x 6000, dot 165 x 165: the right wall is at 6035, the floor at 5835.
    struct Case {
        const char* from;
        int left, top;
        const char* to;
    };
    // The dot turns when its next 100-unit step would reach a wall (left 100 turns, 101 does not;
    // right 5935 turns, 5934 does not). At a corner such as 100,100 only the horizontal part
    // flips.
    const Case cases[] = {
        {"左上", 100, 500, "右上"},  {"左上", 500, 100, "左下"},  {"左上", 100, 100, "右上"},
        {"左上", 101, 101, "左上"},  {"右上", 5935, 500, "左上"}, {"右上", 5934, 500, "右上"},
        {"右上", 500, 100, "右下"},  {"右上", 5935, 100, "左上"}, {"右下", 5935, 500, "左下"},
        {"右下", 500, 5735, "右上"}, {"右下", 500, 5734, "右下"}, {"左下", 100, 500, "右下"},
        {"左下", 500, 5735, "左上"}, {"左下", 100, 5735, "右下"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + std::to_string(c.left) + "," + std::to_string(c.top));
        A00_VER& v = open();
        v.DotDirection = c.from;
        // Moving keeps the dot's size, so only its position decides the turn.
        v.L1.move(c.left, c.top, v.L1.width(), v.L1.height());
        tick();
        EXPECT_EQ(v.DotDirection, c.to);
        const bool turned = std::string(c.from) != c.to;
        // The first bounce paints the dot blue; a dot that did not turn keeps its start colour.
        EXPECT_EQ(v.L1.foreColor(), turned ? rgb(128, 128, 255) : rgb(200, 200, 100));
        forms->unload(v);
    }
}

TEST_F(VersionWindowTest, DotMovesOneStepAndAlternatesItsColourAtEachBounce) {
    A00_VER& v = open();
    v.DotDirection = "左上";
    v.L1.move(1000, 1000, v.L1.width(), v.L1.height());
    tick();
    // One tick moves the dot 100 on each axis.
    EXPECT_EQ(v.L1.left(), 900);
    EXPECT_EQ(v.L1.top(), 900);
    // Every case forces a bounce off the left wall, and the colour goes blue, red, blue at
    // successive bounces.
    const platform::Color expected[] = {rgb(128, 128, 255), rgb(250, 0, 0), rgb(128, 128, 255)};
    for (platform::Color colour : expected) {
        v.DotDirection = "左上";
        v.L1.move(100, 3000, v.L1.width(), v.L1.height());
        tick();
        EXPECT_EQ(v.L1.foreColor(), colour);
    }
}

TEST_F(VersionWindowTest, CountdownClosesTheWindowAfter1200Ticks) {
    open();
    for (int i = 0; i < 1199; ++i) tick();
    ASSERT_NE(ver(), nullptr);
    // After 1199 ticks one remains, shown padded to four digits; the next tick unloads the window.
    EXPECT_EQ(ver()->Lmm.caption(), "0001");
    tick();
    EXPECT_EQ(ver(), nullptr);
}

TEST_F(VersionWindowTest, SecondClickClosesAtTheNextTickInsteadOfOpeningAgain) {
    open();
    // A click while the window is open sets the countdown to 0 and does not show the window again,
    // so it closes at the next tick.
    m.Image1.click();
    EXPECT_EQ(state.VerCountdown, 0);
    ASSERT_NE(ver(), nullptr);
    EXPECT_EQ(backend.shownForms.size(), 1u);
    tick();
    EXPECT_EQ(ver(), nullptr);
    open();
    EXPECT_EQ(state.VerCountdown, 1200);
}

TEST_F(VersionWindowTest, ClicksCloseTheWindowExceptOnTheDot) {
    struct Case {
        const char* control;
        platform::Control& (*pick)(A00_VER&);
    };
    const Case cases[] = {
        {"Image1", [](A00_VER& v) -> platform::Control& { return v.Image1; }},
        {"Image3", [](A00_VER& v) -> platform::Control& { return v.Image3; }},
        {"LLL", [](A00_VER& v) -> platform::Control& { return v.LLL; }},
        {"Lm", [](A00_VER& v) -> platform::Control& { return v.Lm; }},
        {"Lver", [](A00_VER& v) -> platform::Control& { return v.Lver; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // Each case opens a new window, because the previous click unloaded it.
        c.pick(open()).click();
        EXPECT_EQ(ver(), nullptr);
    }
    A00_VER& v = open();
    // Clicking the dot hides the cover and leaves the window open.
    v.L1.click();
    EXPECT_FALSE(v.Lm.visible());
    EXPECT_NE(ver(), nullptr);
}

TEST_F(VersionWindowTest, PointerSpotsGiveHintsUntilTheGameIsSolved) {
    struct Case {
        double x, y;
        int coverHeight, coverWidth;
        const char* hint;
    };
    // Only the spots at 400,3050 and 5650,3050 shrink the cover and give the near hint; other
    // points, even 50 below a spot, restore 5100 x 2440 and the idle hint.
    const Case cases[] = {
        {400, 3050, 2700, 2445, A00_VER::kHintNear},  {5650, 3050, 5100, 1900, A00_VER::kHintNear},
        {3000, 3050, 5100, 2440, A00_VER::kHintIdle}, {350, 3050, 5100, 2440, A00_VER::kHintIdle},
        {5650, 3100, 5100, 2440, A00_VER::kHintIdle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        A00_VER& v = open();
        v.LLL.mouseMove(c.x, c.y);
        EXPECT_EQ(v.Lm.height(), c.coverHeight);
        EXPECT_EQ(v.Lm.width(), c.coverWidth);
        EXPECT_EQ(v.LLL.toolTipText(), c.hint);
        forms->unload(v);
    }
}

TEST_F(VersionWindowTest, GestureOnTheMinimiseButtonMovesTheCover) {
    // Without the window the gesture only shows the button's hint.
    gesture(8000, 100);
    EXPECT_EQ(m.StBar.panelText(), "最小化");
    EXPECT_EQ(state.VerGameSolved, kFalse);

    A00_VER& v = open();
    const int gridW = m.MSFlexGrid1.width(), gridH = m.MSFlexGrid1.height();
    m.Cm最小化.mouseMove(gridW, 0, platform::kLeftButton);  // one button is no gesture
    EXPECT_EQ(v.Lm.left(), 1740);
    EXPECT_EQ(state.VerGameSolved, kFalse);

    // At the centre column just above the centre, the cover steps 16 right and 16 up, and the
    // first move marks the game solved.
    gesture(gridW / 2.0, gridH / 2.0 - 1);
    EXPECT_EQ(v.Lm.left(), 1740 + 16);
    EXPECT_EQ(v.Lm.top(), 720 - 16);
    EXPECT_EQ(state.VerGameSolved, kTrue);
    EXPECT_EQ(v.LLL.toolTipText(), A00_VER::kHintSolved);
    EXPECT_EQ(v.Lm.toolTipText(), A00_VER::kCoverCaptionSolved);
    // Just left of the centre on the centre row, the step is 16 left and 16 down, which undoes the
    // move before.
    gesture(gridW / 2.0 - 1, gridH / 2.0);
    EXPECT_EQ(v.Lm.left(), 1740);
    EXPECT_EQ(v.Lm.top(), 720);

    // Solved: the hint spots no longer change the cover or the hint.
    v.LLL.mouseMove(400, 3050);
    // The cover keeps the 4980 height it had before and is not shrunk.
    EXPECT_EQ(v.Lm.height(), 4980);
    EXPECT_EQ(v.LLL.toolTipText(), A00_VER::kHintSolved);

    // The cover stays within reach of the grid.
    v.Lm.move(400 - v.Lm.width(), -850, v.Lm.width(), v.Lm.height());
    // At these bounds a gesture that would carry the cover further left and up, or further right
    // and down, leaves it in place.
    gesture(0, 0);
    EXPECT_EQ(v.Lm.left(), 400 - v.Lm.width());
    EXPECT_EQ(v.Lm.top(), -850);
    v.Lm.move(gridW - 100, gridH - 180, v.Lm.width(), v.Lm.height());
    gesture(gridW, gridH);
    EXPECT_EQ(v.Lm.left(), gridW - 100);
    EXPECT_EQ(v.Lm.top(), gridH - 180);
}

}  // namespace
}  // namespace pelko
