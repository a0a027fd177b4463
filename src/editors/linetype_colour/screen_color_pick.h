#pragma once
// ScreenColorPick: takes a colour from any point of the screen into a colour editor's three
// bars HSc(0), HSc(1), HSc(2) (red, green, blue, 0 to 255).
//
// A click on "画面色取得" (Coget) starts it: the window takes the mouse capture and a 30 ms
// timer (Timer1) copies the colour of the pixel under the pointer into the bars, red, then
// green, then blue. Each bar whose value changes runs its own Change handler at once, so the
// editor's live write follows the pointer. The next press of any mouse button, anywhere,
// reaches the window (it holds the capture) and ends the pick; the bars keep the colour of
// the last tick. A pixel that cannot be read changes nothing. A pick still running when its
// window closes, or when its window has lost the capture at a tick, ends there.
//
// A click on Coget that ends holds of the editor's fields (the colour parts of the selected
// row kept as read) is a move that goes on until the pick ends: when it ends, the bars' change
// events run as a tick's would, so that the key is written from the bars even where no tick
// took a colour, as any control writes when the user's move on it ends a hold. A pick ended
// by its window closing writes nothing: the window's rows are already kept or restored.
//
// The pick knows only the three bars: which colour they edit is the editor's business (the
// AC_COM editor switches its bars between two colour trios; a pick then fills the trio that
// is chosen). Using it in an editor form:
//
//     platform::CommandButton Coget{*this, "Coget"};
//     platform::Timer Timer1{*this, "Timer1"};
//     std::array<platform::HScrollBar, 3> HSc = controlArray<platform::HScrollBar, 3>(*this, "HSc");
//     ScreenColorPick pick_{ctx_, *this, Coget, Timer1, HSc, &ListSMP, &held_};   // after those controls
//
//     // constructor: designColorPickButton(Coget, ..., tooltip); the pick wires Coget's Click
//     // and Timer1's ticks itself.
//     void Form_MouseDown(int, int, double, double) override { pick_.Form_MouseDown(); }
//     void Form_Unload(int&) override { pick_.windowClosing(); }
//     void afterLoad() override { ...; pick_.loadEnded(); }      // the last step of the load
//
// The state that outlives a window (ColorPickStarted, ColorPickDone, ColorPickActive and the
// pointer position ColorPickPt) is program-wide, in ProgramState.
#include <array>
#include <string>

#include "editors/framework/held_fields.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "state/context.h"

namespace pelko {

class ScreenColorPick {
public:
    // focusOnStart: the control that takes the focus when a pick starts, nullptr to leave it;
    // held: the window's fields kept as read, nullptr for a window that keeps none.
    ScreenColorPick(Context& ctx, platform::Form& window, platform::CommandButton& Coget, platform::Timer& Timer1,
                    std::array<platform::HScrollBar, 3>& HSc, platform::Control* focusOnStart,
                    const HeldFields* held = nullptr);
    ScreenColorPick(const ScreenColorPick&) = delete;
    ScreenColorPick& operator=(const ScreenColorPick&) = delete;

    // Starts a pick.
    void Coget_Click();
    // One tick of a running pick.
    void Timer1_Timer();
    // A press on the window: ends a running pick; any other press only stops the timer.
    void Form_MouseDown();
    // The window closes: a running pick ends now.
    void windowClosing();
    // The carrying editor has loaded: the next press on it may end a pick again.
    void loadEnded();

    bool running() const;

    static constexpr int kTickMs = 30;

private:
    void end();
    // The pick's end as the user's move: the bars' change events run when its start ended a hold.
    void moveDone();

    Context& ctx_;
    platform::Form& window_;
    platform::CommandButton& Coget_;
    platform::Timer& Timer1_;
    std::array<platform::HScrollBar, 3>& HSc_;
    platform::Control* focusOnStart_;
    const HeldFields* held_;
    bool startEndedHold_ = false;
};

// The design of "画面色取得": a graphical button, light cyan, with its tooltip.
void designColorPickButton(platform::CommandButton& Coget, int left, int top, int width, int height,
                           std::string toolTip);

}  // namespace pelko
