// The screen colour pick on a small window of its own: started by its button, driven by
// scripted pointer positions, pixels and timer ticks, ended by a press on the window.
#include "editors/linetype_colour/screen_color_pick.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editors/framework/editor_form.h"
#include "platform/headless/headless_backend.h"

namespace pelko {
namespace {

using platform::Color;
using platform::rgb;

class PickWindow : public platform::Form {
public:
    PickWindow(Context& ctx, std::vector<std::string>& log) : Form(ctx.forms, "PickWindow"), ctx_(ctx) {
        const char* names[] = {"R", "G", "B"};
        for (int k = 0; k < 3; ++k) {
            HSc[static_cast<std::size_t>(k)].setRange(0, 255);
            HSc[static_cast<std::size_t>(k)].onChange = [this, &log, k, names] {
                log.push_back(names[k] + std::to_string(HSc[static_cast<std::size_t>(k)].value()));
            };
        }
        Coget.onMouseDown = [&log](int, int, double, double) { log.push_back("Coget pressed"); };
    }
    void Form_Load() override { pick.loadEnded(); }
    // A user's action ends the holds bound to its control, as an editor's does.
    void userActsOn(platform::Control& control, const std::function<void()>& action) override {
        held.userActed(control);
        action();
        held.actionDone();
    }
    void Form_MouseDown(int, int, double, double) override { pick.Form_MouseDown(); }
    void Form_Unload(int&) override { pick.windowClosing(); }

    Context& ctx_;
    platform::CommandButton Coget{*this, "Coget"};
    platform::Timer Timer1{*this, "Timer1"};
    std::array<platform::HScrollBar, 3> HSc = controlArray<platform::HScrollBar, 3>(*this, "HSc");
    platform::ListBox ListSMP{*this, "ListSMP"};
    HeldFields held;
    ScreenColorPick pick{ctx_, *this, Coget, Timer1, HSc, &ListSMP, &held};
};

class ScreenColorPickTest : public ::testing::Test {
protected:
    platform::HeadlessBackend backend;
    platform::Forms forms{backend};
    ProgramState state;
    Context ctx{forms, backend, state};
    std::vector<std::string> log;

    // The screen: one colour per pointer position, or an unreadable pixel.
    void screenShows(platform::PixelPoint at, std::optional<Color> pixel) {
        backend.cursor = at;
        backend.pixels = [at, pixel](int x, int y) -> std::optional<Color> {
            return x == at.x && y == at.y ? pixel : std::optional<Color>(platform::kBlack);
        };
    }
    std::vector<std::string> take() { return std::exchange(log, {}); }
    std::array<int, 3> bars(PickWindow& w) { return {w.HSc[0].value(), w.HSc[1].value(), w.HSc[2].value()}; }
};

TEST_F(ScreenColorPickTest, PickFollowsThePointerAndEndsAtTheNextPress) {
    auto& w = forms.get<PickWindow>(ctx, log);
    EXPECT_EQ(w.Timer1.interval(), 0);
    w.Coget.click();
    EXPECT_FALSE(w.Coget.enabled());
    EXPECT_TRUE(w.hasCapture());
    EXPECT_EQ(backend.mouseCapture, "PickWindow");
    EXPECT_EQ(w.Timer1.interval(), ScreenColorPick::kTickMs);
    EXPECT_TRUE(w.ListSMP.hasFocus());
    EXPECT_EQ(state.ColorPickActive, kTrue);
    EXPECT_EQ(state.ColorPickStarted, kTrue);
    EXPECT_EQ(state.ColorPickDone, kFalse);

    // Each tick reads the pixel under the pointer; only the bars whose value differs change,
    // red first.
    screenShows({640, 480}, rgb(10, 20, 30));
    backend.tickTimers(w);
    EXPECT_EQ(take(), (std::vector<std::string>{"R10", "G20", "B30"}));
    EXPECT_EQ(state.ColorPickPt.x, 640);
    EXPECT_EQ(state.ColorPickPt.y, 480);
    backend.tickTimers(w);
    EXPECT_EQ(take(), std::vector<std::string>{});
    screenShows({641, 480}, rgb(10, 200, 30));
    backend.tickTimers(w);
    EXPECT_EQ(take(), std::vector<std::string>{"G200"});
    // A pixel that cannot be read changes nothing.
    screenShows({642, 480}, std::nullopt);
    backend.tickTimers(w);
    EXPECT_EQ(take(), std::vector<std::string>{});
    EXPECT_EQ(bars(w), (std::array<int, 3>{10, 200, 30}));

    // The ending press, over the pick's own button: the window takes it, the button does not;
    // the bars keep the last tick's colour although the pointer moved on.
    screenShows({700, 10}, rgb(1, 2, 3));
    const int eventsBefore = backend.doEventsCalls;
    w.Coget.mouseDown(10, 10);
    EXPECT_EQ(take(), std::vector<std::string>{});
    EXPECT_EQ(bars(w), (std::array<int, 3>{10, 200, 30}));
    EXPECT_TRUE(w.Coget.enabled());
    EXPECT_FALSE(w.hasCapture());
    EXPECT_EQ(backend.mouseCapture, "");
    EXPECT_EQ(w.Timer1.interval(), 0);
    EXPECT_EQ(state.ColorPickActive, kFalse);
    EXPECT_EQ(state.ColorPickDone, kTrue);
    backend.tickTimers(w);
    EXPECT_EQ(take(), std::vector<std::string>{});

    // Presses after the end are taken by nobody; the button hears its own again.
    w.mouseDown(5, 5);
    w.Coget.mouseDown(10, 10);
    EXPECT_EQ(take(), std::vector<std::string>{"Coget pressed"});
    EXPECT_EQ(backend.doEventsCalls, eventsBefore);
    EXPECT_EQ(state.ColorPickDone, kTrue);
}

TEST_F(ScreenColorPickTest, PressWithoutAPickOnlyStopsTheTimerAndLetsEventsRun) {
    auto& w = forms.get<PickWindow>(ctx, log);
    w.Timer1.setInterval(ScreenColorPick::kTickMs);
    w.mouseDown(5, 5);
    EXPECT_EQ(w.Timer1.interval(), 0);
    EXPECT_EQ(backend.doEventsCalls, 1);
    EXPECT_EQ(state.ColorPickDone, kFalse);
    EXPECT_EQ(state.ColorPickStarted, kFalse);
    EXPECT_TRUE(w.Coget.enabled());

    // After a pick has ended in an earlier window, a new one is not ended by that end.
    state.ColorPickStarted = kTrue;
    state.ColorPickDone = kTrue;
    w.unload();
    auto& again = forms.get<PickWindow>(ctx, log);
    EXPECT_EQ(state.ColorPickDone, kFalse);
    again.mouseDown(5, 5);
    EXPECT_EQ(backend.doEventsCalls, 2);
}

TEST_F(ScreenColorPickTest, ClosingTheWindowEndsARunningPick) {
    auto& w = forms.get<PickWindow>(ctx, log);
    w.Coget.click();
    screenShows({1, 1}, rgb(0, 0, 255));
    backend.tickTimers(w);
    EXPECT_EQ(take(), std::vector<std::string>{"B255"});
    w.unload();
    EXPECT_EQ(forms.captureHolder(), nullptr);
    EXPECT_EQ(backend.mouseCapture, "");
    EXPECT_EQ(state.ColorPickActive, kFalse);

    // The next window starts idle: a press there ends nothing and picks nothing.
    auto& next = forms.get<PickWindow>(ctx, log);
    EXPECT_EQ(state.ColorPickDone, kFalse);
    backend.tickTimers(next);
    next.mouseDown(5, 5);
    EXPECT_EQ(take(), std::vector<std::string>{});
    EXPECT_TRUE(next.Coget.enabled());
}

// A click on the button that ends a hold of the window's fields is a move that goes on until the
// pick ends: then the bars' change events run, also where no tick took a colour. A pick that
// ended no hold, or one that its window's closing ends, raises none.
TEST_F(ScreenColorPickTest, APickThatEndedAHoldRunsTheBarsChangeWhenItEnds) {
    auto& w = forms.get<PickWindow>(ctx, log);
    const std::vector<std::string> allBars{"R0", "G0", "B0"};
    auto startHeld = [&] {
        w.held.clear();
        w.held.hold(1, 0, "-192", w.Coget);
        w.Coget.click();
    };
    startHeld();
    screenShows({1, 1}, std::nullopt);
    backend.tickTimers(w);
    EXPECT_EQ(take(), std::vector<std::string>{});
    w.mouseDown(5, 5);
    EXPECT_EQ(take(), allBars);

    // Ended at a tick by the window's losing the capture.
    w.pick.loadEnded();
    startHeld();
    forms.releaseCapture();
    backend.tickTimers(w);
    EXPECT_FALSE(w.pick.running());
    EXPECT_EQ(take(), allBars);

    // A start that ended no hold.
    w.pick.loadEnded();
    w.Coget.click();
    w.mouseDown(5, 5);
    EXPECT_FALSE(w.pick.running());
    EXPECT_EQ(take(), std::vector<std::string>{});

    // Ended by the window's closing.
    w.pick.loadEnded();
    startHeld();
    w.unload();
    EXPECT_EQ(state.ColorPickActive, kFalse);
    EXPECT_EQ(take(), std::vector<std::string>{});
}

}  // namespace
}  // namespace pelko
