#pragma once
// A pretend Zo_dov on an X server: windows with a title, a class and a process number, which
// record the keys each receives while a thread of its own handles the events, as a real program
// would. Like the compatibility layer it knows which keys are down (from the server when a window
// gains the focus, and from the keys it receives): a key pressed while it is already down is a
// repeat, which a window records as such. Used inside the X11 tests, and as the program
// "Jw_win.exe" that the pretend compatibility layer runs (zodov_standin).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace pelko::testing {

// Polls until the condition holds or ten seconds passed.
inline bool eventually(const std::function<bool()>& done) {
    using Clock = std::chrono::steady_clock;
    for (const auto end = Clock::now() + std::chrono::seconds(10); Clock::now() < end;) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// How the pretend program meets the X server where the compatibility layer differs from a
// plain X client.
struct FakeZodovModes {
    // Like the layer's windows, they take no input focus from others (WM_HINTS input False) but
    // take it themselves when asked (WM_TAKE_FOCUS).
    bool takesFocusItself = false;
    // Like a layer slow to answer, it takes the focus it is asked to take (WM_TAKE_FOCUS) only
    // once the test allows it (allowFocus).
    bool takesFocusOnlyWhenAllowed = false;
};

// Asks for the window to be brought forward as the user's click does: through the window
// manager (_NET_ACTIVE_WINDOW, on the user's behalf), or without one by asking the window to
// take the input focus itself (WM_TAKE_FOCUS), as a window manager asks.
inline void requestActivation(Display* d, Window w, bool throughWindowManager) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.format = 32;
    if (throughWindowManager) {
        ev.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
        ev.xclient.data.l[0] = 2;
        XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    } else {
        ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_TAKE_FOCUS", False));
        ev.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, w, False, NoEventMask, &ev);
    }
    XSync(d, False);
}

class FakeZodov {
public:
    // The event thread and the test share the connection; the test never reads events. Its
    // windows name the process given as theirs (_NET_WM_PID): Zo_dov's windows are those of a
    // process of the compatibility layer (PretendLayer), and without one they are a program's
    // that only looks like Zo_dov.
    explicit FakeZodov(const std::string& display, FakeZodovModes modes = {}, long process = getpid())
        : d_((XInitThreads(), XOpenDisplay(display.c_str()))), modes_(modes), process_(process) {
        if (!d_) return;
        // A key held down arrives as presses without releases between them, as the layer asks.
        XkbSetDetectableAutoRepeat(d_, True, nullptr);
        XSync(d_, False);
    }
    ~FakeZodov() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (d_) XCloseDisplay(d_);
    }
    FakeZodov(const FakeZodov&) = delete;
    FakeZodov& operator=(const FakeZodov&) = delete;
    bool ok() const { return d_ != nullptr; }
    Display* display() const { return d_; }

    // A shown window, of this program's process unless another is named, owned by `owner`
    // (WM_TRANSIENT_FOR: a dialog of its) where one is given; 0 when it never became viewable.
    Window open(const std::string& title, const char* resName, const char* resClass, long pid = 0, Window owner = 0) {
        Window w = create(title, resName, resClass, pid ? pid : process_);
        if (owner) XSetTransientForHint(d_, w, owner);
        XMapRaised(d_, w);
        return eventually([&] { return viewable(w); }) ? w : 0;
    }
    // What a window manager leaves of a minimised window: unmapped, WM_STATE Iconic. Without
    // the state it is a withdrawn window, which is not running.
    Window openUnmapped(const std::string& title, const char* resName, const char* resClass, bool iconic) {
        Window w = create(title, resName, resClass, process_);
        if (iconic) {
            const Atom wmState = XInternAtom(d_, "WM_STATE", False);
            long state[2] = {IconicState, 0};
            XChangeProperty(d_, w, wmState, wmState, 32, PropModeReplace, reinterpret_cast<unsigned char*>(state), 2);
        }
        XSync(d_, False);
        return w;
    }
    // Minimised through the window manager, as the user's click does; whether it took.
    bool iconify(Window w) {
        XIconifyWindow(d_, w, DefaultScreen(d_));
        XSync(d_, False);
        return eventually([&] {
            return property(w, "WM_STATE", XInternAtom(d_, "WM_STATE", False)) == std::optional<long>(IconicState);
        });
    }
    // Brings the window to the front as its program does (without a window manager, raised and
    // given the focus); whether it got there.
    bool focus(Window w) {
        if (windowManagerRuns()) {
            requestActivation(d_, w, true);
            return eventually([&] { return active() == w; });
        }
        XRaiseWindow(d_, w);
        XSetInputFocus(d_, w, RevertToParent, CurrentTime);
        XSync(d_, False);
        return true;
    }
    Window active() {
        if (windowManagerRuns())
            return static_cast<Window>(property(DefaultRootWindow(d_), "_NET_ACTIVE_WINDOW", XA_WINDOW).value_or(0));
        Window w = 0;
        int revert;
        XGetInputFocus(d_, &w, &revert);
        return w;
    }
    bool viewable(Window w) {
        XWindowAttributes attrs{};
        return XGetWindowAttributes(d_, w, &attrs) && attrs.map_state == IsViewable;
    }

    void run() {
        thread_ = std::thread([this] {
            while (!stop_) {
                if (focusAllowed_) {
                    for (const Window w : heldFocus_) takeFocus(w);
                    heldFocus_.clear();
                }
                pollfd p{ConnectionNumber(d_), POLLIN, 0};
                if (!XPending(d_) && poll(&p, 1, 10) <= 0) continue;
                while (XPending(d_)) {
                    XEvent ev;
                    XNextEvent(d_, &ev);
                    if (ev.type == MappingNotify) XRefreshKeyboardMapping(&ev.xmapping);
                    if (ev.type == ClientMessage && modes_.takesFocusItself &&
                        ev.xclient.message_type == XInternAtom(d_, "WM_PROTOCOLS", False) &&
                        static_cast<Atom>(ev.xclient.data.l[0]) == XInternAtom(d_, "WM_TAKE_FOCUS", False)) {
                        ++focusRequests_;
                        if (modes_.takesFocusOnlyWhenAllowed && !focusAllowed_) heldFocus_.push_back(ev.xclient.window);
                        else takeFocus(ev.xclient.window);
                    }
                    if (ev.type == KeymapNotify) {
                        down_.clear();
                        for (int code = 8; code < 256; ++code)
                            if (ev.xkeymap.key_vector[code / 8] & (1 << (code % 8))) down_.insert(code);
                    }
                    if (ev.type == KeyRelease) down_.erase(ev.xkey.keycode);
                    if (ev.type == KeyPress) {
                        // Pressed while down already: a repeat.
                        const bool repeat = !down_.insert(ev.xkey.keycode).second;
                        keyPressed(ev.xkey, repeat);
                    }
                }
            }
        });
    }
    // How many times it was asked to take the input focus (WM_TAKE_FOCUS).
    int focusRequests() const { return focusRequests_; }
    // Lets it take the focus it was asked to take (takesFocusOnlyWhenAllowed).
    void allowFocus() { focusAllowed_ = true; }
    std::vector<std::string> keysOf(Window w) {
        std::lock_guard lock(m_);
        return received_[w];
    }

private:
    void takeFocus(Window w) {
        XSetInputFocus(d_, w, RevertToParent, CurrentTime);
        XFlush(d_);
    }
    Window create(const std::string& title, const char* resName, const char* resClass, long pid) {
        Window w = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 10, 10, 200, 100, 0, 0, 0);
        Xutf8SetWMProperties(d_, w, title.c_str(), title.c_str(), nullptr, 0, nullptr, nullptr, nullptr);
        XClassHint hint{const_cast<char*>(resName), const_cast<char*>(resClass)};
        XSetClassHint(d_, w, &hint);
        XChangeProperty(d_, w, XInternAtom(d_, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&pid), 1);
        XSelectInput(d_, w, KeyPressMask | KeyReleaseMask | FocusChangeMask | KeymapStateMask | StructureNotifyMask);
        if (modes_.takesFocusItself) {
            XWMHints hints{};
            hints.flags = InputHint;
            hints.input = False;
            XSetWMHints(d_, w, &hints);
            Atom takeFocus = XInternAtom(d_, "WM_TAKE_FOCUS", False);
            XSetWMProtocols(d_, w, &takeFocus, 1);
        }
        return w;
    }
    void keyPressed(XKeyEvent& key, bool repeat) {
        const KeySym s = XLookupKeysym(&key, (key.state & ShiftMask) ? 1 : 0);
        if (s == NoSymbol) return;
        const char* name = XKeysymToString(s);
        std::lock_guard lock(m_);
        received_[key.window].push_back(std::string(name ? name : "?") + (repeat ? " (repeat)" : ""));
    }
    bool windowManagerRuns() {
        return property(DefaultRootWindow(d_), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).has_value();
    }
    std::optional<long> property(Window w, const char* name, Atom type) {
        Atom actual;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        std::optional<long> value;
        if (XGetWindowProperty(d_, w, XInternAtom(d_, name, False), 0, 1, False, type, &actual, &format, &count,
                               &after, &data) == Success &&
            data && count >= 1)
            value = reinterpret_cast<long*>(data)[0];
        if (data) XFree(data);
        return value;
    }

    Display* d_;
    FakeZodovModes modes_;
    long process_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> focusRequests_{0};
    std::atomic<bool> focusAllowed_{false};
    std::vector<Window> heldFocus_;  // asked to take the focus, not allowed yet (the event thread's)
    std::mutex m_;
    std::map<Window, std::vector<std::string>> received_;
    std::set<unsigned> down_;  // the keys down as this program knows them; only the event thread
};

}  // namespace pelko::testing
