/*
 * Turns the bytes of a fuzz input into user actions on an open window. drive rebuilds, before each
 * action, the pool of controls a user could reach (shown, enabled, on the window and not in
 * leave), reads an operation byte and a pick byte, and passes the chosen control to act. act reads
 * further bytes from the same Input for texts, indices, coordinates and keys. Each action is added
 * to log_ before it runs, so the failure raised when an exception escapes names the whole
 * sequence, the failing action included. The loop ends when the input is used up, after
 * maxActions, or once the form unloads or hides.
 */
#include "form_driver.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "fuzz_target.h"
#include "platform/forms/grid.h"

namespace pelko::fuzz {

namespace {

using platform::Control;
using platform::ControlKind;

// The form-qualified name for the log, with the index in parentheses only for a member of a
// control array (index 0 or more), as in "F.Cm(1)".
std::string nameOf(const Control& c) {
    return c.form().name() + "." + c.name() + (c.index() >= 0 ? "(" + std::to_string(c.index()) + ")" : std::string());
}

// CR and LF are written as \r and \n so each logged action stays on one line; quotes and other
// characters pass through as they are.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) {
        if (ch == '\r') out += "\\r";
        else if (ch == '\n') out += "\\n";
        else out += ch;
    }
    return out + "\"";
}

// Key codes a user presses in a window: Enter, Esc, Backspace, Delete, the arrows, paging,
// Home and End, Tab, space, F1.
constexpr int kKeys[] = {13, 27, 8, 46, 37, 38, 39, 40, 33, 34, 36, 35, 9, 32, 112};

// Maps a byte 0..255 linearly onto lo..hi, both ends included: 0 gives lo and 255 gives hi; with
// lo 0, hi 100 and b 128 it gives 128*100/255 = 50. An empty or inverted range yields lo. The
// product is taken in long long so wide ranges do not overflow.
int within(std::uint8_t b, int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>((static_cast<long long>(hi - lo) * b) / 255);
}

// Shown, enabled, and with its top left corner inside the window: some windows park controls
// below their lower edge, where no user reaches them.
bool actionable(const Control& c) {
    if (!c.shown() || !c.enabled()) return false;
    // left and top are relative to the container, so they are summed up the container chain: a
    // control at top 50 inside a frame at top 400 sits at 450, and that is compared with the
    // form's height.
    int left = c.left(), top = c.top();
    for (const Control* k = c.container(); k; k = k->container()) {
        left += k->left();
        top += k->top();
    }
    return left < c.form().width() && top < c.form().height();
}

}  // namespace

// op % 16 picks the kind: 0 to 3 and 12 to 15 are the control's primary action and 9 its secondary
// one; 4 to 8 and 10 are generic events, and 11 moves the pointer over the window.
void FormDriver::act(platform::Form& form, Control& c, std::uint8_t op, Input& in) {
    const int kind = op % 16;
    std::string what;
    // Each call reads one byte; the max with 1 keeps the range nonempty for a control of zero
    // width or height.
    const auto x = [&] { return static_cast<double>(within(in.byte(), 0, std::max(c.width(), 1))); };
    const auto y = [&] { return static_cast<double>(within(in.byte(), 0, std::max(c.height(), 1))); };
    const bool primary = kind < 4 || kind >= 12;
    const bool secondary = kind == 9;
    // The action is logged before it runs, so a throwing action is the last line of the report.
    const auto run = [&](std::string action, const auto& f) {
        what = nameOf(c) + " " + action;
        log_ += what + "\n";
        try {
            f();
        } catch (const std::exception& e) {
            fail("an exception escaped " + what + " after\n" + log_, e.what());
        }
    };

    // A kind with no action of its own, or an empty tab strip, grid, drive list or folder list,
    // breaks out of the switch to the generic fallback below: mouseMove when secondary, click when
    // primary.
    if (primary || secondary) {
        switch (c.kind()) {
            case ControlKind::TextBox: {
                auto& box = static_cast<platform::TextBox&>(c);
                const std::string text = awkwardText(in);
                if (primary) run("type(" + quoted(text) + ")", [&] { box.type(text); });
                else run("edit(" + quoted(text) + ")", [&] { box.edit(text); });
                return;
            }
            case ControlKind::ComboBox: {
                auto& box = static_cast<platform::ComboBox&>(c);
                // With an empty list the primary action also edits the text, so the byte after op
                // is then read as a text selector.
                if (primary && box.listCount() > 0) {
                    const int i = in.byte() % box.listCount();
                    run("select(" + std::to_string(i) + ")", [&] { box.select(i); });
                } else {
                    const std::string text = awkwardText(in);
                    run("edit(" + quoted(text) + ")", [&] { box.edit(text); });
                }
                return;
            }
            case ControlKind::ListBox: {
                auto& list = static_cast<platform::ListBox&>(c);
                if (primary && list.listCount() > 0) {
                    const int i = in.byte() % list.listCount();
                    run("select(" + std::to_string(i) + ")", [&] { list.select(i); });
                } else {
                    run("doubleClick()", [&] { list.doubleClick(); });
                }
                return;
            }
            case ControlKind::HScrollBar:
            case ControlKind::VScrollBar: {
                auto& bar = static_cast<platform::ScrollBar&>(c);
                // Bounds are ordered first so a bar whose min exceeds its max still gets a valid
                // range.
                const int lo = std::min(bar.min(), bar.max()), hi = std::max(bar.min(), bar.max());
                if (primary) {
                    const std::uint8_t b = in.byte();
                    // b % 4 tries min (0), max (1), or a value in between drawn from one more byte
                    // (2 or 3).
                    const int v = b % 4 == 0 ? lo : b % 4 == 1 ? hi : within(in.byte(), lo, hi);
                    run("scrollTo(" + std::to_string(v) + ")", [&] { bar.scrollTo(v); });
                } else {
                    const std::uint8_t b = in.byte();
                    // Bit 1 picks large or small change and bit 0 the direction: b = 3 steps by
                    // minus largeChange.
                    const int step = (b & 2 ? bar.largeChange() : bar.smallChange()) * (b & 1 ? -1 : 1);
                    run("stepBy(" + std::to_string(step) + ")", [&] { bar.stepBy(step); });
                }
                return;
            }
            case ControlKind::TabStrip: {
                auto& strip = static_cast<platform::TabStrip&>(c);
                if (strip.tabs().empty()) break;
                // Tabs are selected from 1: with 3 tabs, byte 7 gives 1 + 7 % 3 = 2.
                const int i = 1 + in.byte() % static_cast<int>(strip.tabs().size());
                run("select(" + std::to_string(i) + ")", [&] { strip.select(i); });
                return;
            }
            case ControlKind::FlexGrid: {
                auto& grid = static_cast<platform::FlexGrid&>(c);
                if (grid.rows() == 0 || grid.cols() == 0) break;
                const int r = in.byte() % grid.rows(), col = in.byte() % grid.cols();
                run("clickCell(" + std::to_string(r) + ", " + std::to_string(col) + ")", [&] { grid.clickCell(r, col); });
                return;
            }
            case ControlKind::StatusBar:
                run("clickPanel(1)", [&] { static_cast<platform::StatusBar&>(c).clickPanel(1); });
                return;
            case ControlKind::Timer:
                run("tick()", [&] { static_cast<platform::Timer&>(c).tick(); });
                return;
            case ControlKind::DriveListBox: {
                auto& drives = static_cast<platform::DriveListBox&>(c);
                if (drives.drives().empty()) break;
                const int i = in.byte() % static_cast<int>(drives.drives().size());
                run("select(" + std::to_string(i) + ")", [&] { drives.select(i); });
                return;
            }
            case ControlKind::DirListBox: {
                auto& folders = static_cast<platform::DirListBox&>(c);
                if (folders.entries().empty()) break;
                const int i = in.byte() % static_cast<int>(folders.entries().size());
                run("open(" + std::to_string(i) + ")", [&] { folders.open(i); });
                return;
            }
            default:
                break;
        }
        if (secondary) {
            const double px = x(), py = y();
            run("mouseMove(" + std::to_string(px) + ", " + std::to_string(py) + ")", [&] { c.mouseMove(px, py); });
        } else {
            run("click()", [&] { c.click(); });
        }
        return;
    }
    switch (kind) {
        case 4: run("click()", [&] { c.click(); }); return;
        case 5: run("doubleClick()", [&] { c.doubleClick(); }); return;
        case 6: {
            const double px = x(), py = y();
            run("mouseMove(" + std::to_string(px) + ", " + std::to_string(py) + ")", [&] { c.mouseMove(px, py); });
            return;
        }
        case 7: {
            const int button = in.byte() & 1 ? platform::kRightButton : platform::kLeftButton;
            const double px = x(), py = y();
            run("mouseDown/Up(" + std::to_string(px) + ", " + std::to_string(py) + ", " + std::to_string(button) + ")", [&] {
                c.mouseDown(px, py, button);
                // mouseDown can close the window, so mouseUp is sent only while it is still
                // loaded.
                if (p_.forms->isLoaded(form)) c.mouseUp(px, py, button);
            });
            return;
        }
        case 8: run("setFocus()", [&] { c.setFocus(); }); return;
        case 10: {
            // One byte picks among the 15 key codes of kKeys.
            const int key = kKeys[in.byte() % std::size(kKeys)];
            run("keyDown/Up(" + std::to_string(key) + ")", [&] {
                c.keyDown(key);
                if (p_.forms->isLoaded(form)) c.keyUp(key);
            });
            return;
        }
        default: {  // the pointer moves over the window itself
            // Coordinates span the whole window rather than the control, and the log names the
            // form.
            const double px = within(in.byte(), 0, form.width()), py = within(in.byte(), 0, form.height());
            what = form.name() + " mouseMove(" + std::to_string(px) + ", " + std::to_string(py) + ")";
            log_ += what + "\n";
            try {
                form.mouseMove(px, py);
            } catch (const std::exception& e) {
                fail("an exception escaped " + what + " after\n" + log_, e.what());
            }
            return;
        }
    }
}

// The pool is rebuilt for each action because the previous one may have shown, hidden, enabled or
// moved controls, or closed the form.
void FormDriver::drive(platform::Form& form, Input& in, const std::vector<const Control*>& leave, int maxActions) {
    for (int n = 0; n < maxActions && !in.empty(); ++n) {
        if (!p_.forms->isLoaded(form) || !form.visible()) return;
        std::vector<Control*> pool;
        for (Control* c : form.controls())
            if (actionable(*c) && std::find(leave.begin(), leave.end(), c) == leave.end()) pool.push_back(c);
        if (pool.empty()) return;
        const std::uint8_t op = in.byte();
        std::size_t pick = in.byte();
        // Above 256 controls one byte cannot reach them all, so a second byte widens the pick:
        // bytes 1 and 4 give 1*256 + 4 = 260 before the modulo.
        if (pool.size() > 256) pick = pick * 256 + in.byte();
        act(form, *pool[pick % pool.size()], op, in);
    }
    // PELKO_FUZZ_TRACE=1 shows what an input does.
    if (std::getenv("PELKO_FUZZ_TRACE")) std::cerr << log_;
}

}  // namespace pelko::fuzz
