/*
 * Runs a screen colour pick through program-wide flags in ctx_.state. Coget_Click raises
 * ColorPickActive and ColorPickStarted, takes the mouse capture and starts Timer1; each tick
 * copies the pixel under the pointer into the three bars. The next Form_MouseDown, a capture lost
 * at a tick, or windowClosing ends the pick through end(). Except on closing, moveDone then
 * replays the bars' change events once, when the pick's start ended a hold.
 */
#include "editors/linetype_colour/screen_color_pick.h"

#include <utility>

#include "platform/system/backend.h"

namespace pelko {

ScreenColorPick::ScreenColorPick(Context& ctx, platform::Form& window, platform::CommandButton& Coget,
                                 platform::Timer& Timer1, std::array<platform::HScrollBar, 3>& HSc,
                                 platform::Control* focusOnStart, const HeldFields* held)
    : ctx_(ctx), window_(window), Coget_(Coget), Timer1_(Timer1), HSc_(HSc), focusOnStart_(focusOnStart), held_(held) {
    // An interval of 0 keeps the timer idle until a pick starts.
    Timer1_.setInterval(0);
    Coget_.onClick = [this] { Coget_Click(); };
    Timer1_.onTimer = [this] { Timer1_Timer(); };
}

bool ScreenColorPick::running() const { return ctx_.state.ColorPickActive == kTrue; }

void ScreenColorPick::Coget_Click() {
    ProgramState& st = ctx_.state;
    // This is read before the pick begins, while the click is still the user's move; with held_
    // nullptr the flag is always false.
    startEndedHold_ = held_ && held_->actionEndsHold();
    if (focusOnStart_) focusOnStart_->setFocus();
    st.ColorPickActive = kTrue;
    st.ColorPickStarted = kTrue;
    Coget_.setEnabled(false);
    window_.setCapture();
    st.ColorPickDone = kFalse;
    // The timer starts last, once the capture is taken, since a tick that found no capture would
    // end the pick at once.
    Timer1_.setInterval(kTickMs);
}

void ScreenColorPick::Timer1_Timer() {
    ProgramState& st = ctx_.state;
    if (st.ColorPickActive == kFalse) return;
    // A window that has lost the capture hears no ending press: the pick ends here, with the
    // colour of the last tick.
    if (!window_.hasCapture()) {
        Timer1_.setInterval(0);
        end();
        moveDone();
        return;
    }
    st.ColorPickPt = ctx_.backend.cursorPos();
    const auto pixel = ctx_.backend.pixelAt(st.ColorPickPt.x, st.ColorPickPt.y);
    // An unreadable pixel is no colour: the bars, and the key, keep the last one read.
    if (!pixel) return;
    HSc_[0].setValue(platform::redOf(*pixel));
    HSc_[1].setValue(platform::greenOf(*pixel));
    HSc_[2].setValue(platform::blueOf(*pixel));
}

void ScreenColorPick::Form_MouseDown() {
    ProgramState& st = ctx_.state;
    Timer1_.setInterval(0);
    // Done stays true after a pick ends until loadEnded or the next start clears it, so later
    // presses do nothing here.
    if (st.ColorPickDone == kTrue) return;
    if (st.ColorPickActive == kFalse || st.ColorPickStarted == kFalse) {
        // A press with no pick started only lets pending events run.
        ctx_.forms.doEvents();
        return;
    }
    // end() comes first, so the change handlers run with the pick already stopped and Coget
    // enabled again.
    end();
    moveDone();
}

void ScreenColorPick::end() {
    ProgramState& st = ctx_.state;
    st.ColorPickDone = kTrue;
    st.ColorPickActive = kFalse;
    Coget_.setEnabled(true);
    // Only this window's capture is given up, never one that another window has taken since.
    if (window_.hasCapture()) ctx_.forms.releaseCapture();
}

void ScreenColorPick::moveDone() {
    // std::exchange clears the flag as it reads it, so the replay runs at most once per pick.
    if (!std::exchange(startEndedHold_, false)) return;
    for (platform::HScrollBar& bar : HSc_)
        if (bar.onChange) bar.onChange();
}

void ScreenColorPick::windowClosing() {
    Timer1_.setInterval(0);
    startEndedHold_ = false;
    // The flag is cleared before end() and moveDone is not called, so closing never replays the
    // change events.
    if (running()) end();
}

void ScreenColorPick::loadEnded() { ctx_.state.ColorPickDone = kFalse; }

void designColorPickButton(platform::CommandButton& Coget, int left, int top, int width, int height,
                           std::string toolTip) {
    Coget.move(left, top, width, height);
    Coget.setGraphical(true);
    Coget.setBackColor(platform::rgb(192, 255, 255));
    Coget.setCaption("画面色取得");
    Coget.setToolTipText(std::move(toolTip));
}

}  // namespace pelko
