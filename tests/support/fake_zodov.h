#pragma once
// A pretend Zo_dov on an X server: windows with a title, a class and a process number, which
// record the keys each receives while a thread of its own handles the events, as a real program
// would. "r" makes a window open its file dialog, as Zo_dov's menu does, Ctrl+V pastes the
// clipboard's text, as a Windows edit box does, and Enter closes the dialog. Like the
// compatibility layer it knows which keys are down (from the server when a window gains the
// focus, and from the keys it receives): an Enter pressed while Return is already down is a
// repeat, which a window records as such and the dialog ignores, and a modifier left down
// changes the keys it receives.
// Used inside the X11 tests, and as the program "Jw_win.exe" that the write window starts
// (zodov_standin).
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

// The characters of a UTF-8 text, one string each.
inline std::vector<std::string> charsOf(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 4;
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}

// The dialog a pretend Zo_dov window opens when it receives "r".
struct FakeDialog {
    enum class Kind { NoDialog, Owned, SameProgram } kind = Kind::NoDialog;  // owned: WM_TRANSIENT_FOR
    int delayMs = 0;
};

// How the pretend program meets the X server where the compatibility layer differs from a
// plain X client.
struct FakeZodovModes {
    // Without a window manager the layer maps the dialog above its owner but leaves the X input
    // focus on the owner, which passes the keys on to the dialog inside.
    bool focusStaysOnOwner = false;
    // The layer reads the keyboard map once: a key code given another character after it
    // started still means what it meant then (a spare code means nothing).
    bool ignoresRemappedKeys = false;
    // The layer handles a key a while after it arrived and gives it to the window of its
    // program that is in front then; while none is, the key is lost.
    int handlesKeysAfterMs = 0;
    // The program gives its dialog the input focus this long after mapping it; until then a
    // key reaches the window that has the focus.
    int focusesDialogAfterMs = 0;
    // Ctrl+V pastes nothing: the program never asks for the clipboard.
    bool ignoresPaste = false;
    // The dialog stays open after Enter, as after an Enter that arrived as a repeat.
    bool ignoresEnter = false;
    // Like the layer, it keeps a clipboard of its own: it takes note of each new owner of the
    // clipboard, asking it which forms it holds, this long after the change, and a Ctrl+V
    // before that pastes nothing when the clipboard was empty before. At 0 it takes note at
    // once, and Ctrl+V always asks the owner.
    int noticesOwnerAfterMs = 0;
    // The first Ctrl+V pastes nothing and asks nobody, as one handled in the moment between
    // the layer's question to a new owner and its taking note of the answer.
    bool missesFirstPaste = false;
    // Like the layer without a window manager, Alt+S opens the menu as a window of its own that
    // no window manager handles (override-redirect, owned by the main window), and gives it the
    // input focus; the keys it receives are the main window's. "r" chooses the item, and the
    // menu closes this long after, the focus going back to the root window. -1: no menu window.
    int menuClosesAfterMs = -1;
    // Like the layer's windows, they take no input focus from others (WM_HINTS input False) but
    // take it themselves when asked (WM_TAKE_FOCUS), and only then become the program's active
    // window; a key that reaches a window of the program while another (or none) is its active
    // one is lost. None is active at first.
    bool takesFocusItself = false;
    // Like a layer slow to answer, it takes the focus it is asked to take (WM_TAKE_FOCUS) only
    // once the test allows it (allowFocus).
    bool takesFocusOnlyWhenAllowed = false;
};

// The clipboard's text as a pasting program asks for it, through the window on that
// connection: "" when it is empty or its owner refuses, nothing when the owner has not answered
// within the wait (or stop became true). The caller reads no other events meanwhile.
inline std::optional<std::string> askClipboard(Display* d, Window w, Time time, std::chrono::milliseconds wait,
                                               const std::atomic<bool>* stop = nullptr,
                                               const char* target = "UTF8_STRING") {
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    const Atom form = XInternAtom(d, target, False);
    const Atom into = XInternAtom(d, "FAKE_ZODOV_PASTE", False);
    XConvertSelection(d, clipboard, form, into, w, time);
    XFlush(d);
    XEvent ev;
    const auto end = std::chrono::steady_clock::now() + wait;
    while (!XCheckTypedWindowEvent(d, w, SelectionNotify, &ev)) {
        if (std::chrono::steady_clock::now() >= end || (stop && *stop)) return std::nullopt;
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, 10);
    }
    if (ev.xselection.property == 0) return std::string();
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(d, w, into, 0, 65536, True, AnyPropertyType, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 8)
        text.assign(reinterpret_cast<char*>(data), count);
    if (data) XFree(data);
    return text;
}

// The clipboard's text as another program on the display finds it, asked from a connection of
// its own; nothing when its owner does not answer within two seconds.
inline std::optional<std::string> clipboardOf(const std::string& display) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return std::nullopt;
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const auto text = askClipboard(d, w, CurrentTime, std::chrono::seconds(2));
    XCloseDisplay(d);
    return text;
}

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
    using Dialog = FakeDialog;
    using Clock = std::chrono::steady_clock;

    // The event thread and the test share the connection; the test never reads events. Its
    // windows name the process given as theirs (_NET_WM_PID): Zo_dov's windows are those of a
    // process of the compatibility layer (PretendLayer), and without one they are a program's
    // that only looks like Zo_dov.
    explicit FakeZodov(const std::string& display, FakeZodovModes modes = {}, long process = getpid())
        : d_((XInitThreads(), XOpenDisplay(display.c_str()))), modes_(modes), process_(process) {
        if (!d_) return;
        clipboardWindow_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 1, 1, 0, 0, 0);
        // A real program has read its keyboard map, and asked to hear of its changes, long
        // before any key arrives; Xlib does both on the first look-up.
        XKeysymToKeycode(d_, XK_a);
        // A key held down arrives as presses without releases between them, as the layer asks.
        XkbSetDetectableAutoRepeat(d_, True, nullptr);
        XDisplayKeycodes(d_, &minCode_, &maxCode_);
        KeySym* map = XGetKeyboardMapping(d_, static_cast<KeyCode>(minCode_), maxCode_ - minCode_ + 1, &perCode_);
        startMap_.assign(map, map + (maxCode_ - minCode_ + 1) * perCode_);
        XFree(map);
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

    // A shown window, of this program's process unless another is named; 0 when it never
    // became viewable.
    Window open(const std::string& title, const char* resName, const char* resClass, Dialog dialog = {},
                long pid = 0) {
        Window w = create(title, resName, resClass, pid ? pid : process_);
        {
            std::lock_guard lock(m_);
            dialogs_[w] = dialog;
        }
        XMapWindow(d_, w);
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
    // The dialog the window opened on "r"; 0 while it has none.
    Window dialogOf(Window w) {
        std::lock_guard lock(m_);
        auto it = opened_.find(w);
        return it == opened_.end() ? 0 : it->second;
    }
    // Whether the program has given the dialog the focus it gives each dialog it maps (unless
    // the focus stays on the owner), and seen it land. A window manager may make the dialog
    // active on its own as it maps it, before the program's request: only after that request
    // has gone is the focus another window takes away from the dialog not taken back by it.
    bool dialogFocused(Window dialog) {
        std::lock_guard lock(m_);
        return focusedDialogs_.count(dialog) > 0;
    }

    void run() {
        thread_ = std::thread([this] {
            while (!stop_) {
                noticeClipboardOwner();
                closeDueMenus();
                openDueDialogs();
                focusDueDialogs();
                handleDueKeys();
                if (focusAllowed_) {
                    for (const Window w : heldFocus_) takeFocus(w);
                    heldFocus_.clear();
                }
                pollfd p{ConnectionNumber(d_), POLLIN, 0};
                if (!XPending(d_) && poll(&p, 1, 10) <= 0) continue;
                while (XPending(d_)) {
                    XEvent ev;
                    XNextEvent(d_, &ev);
                    if (ev.type == MappingNotify && !modes_.ignoresRemappedKeys) XRefreshKeyboardMapping(&ev.xmapping);
                    if (ev.type == ClientMessage && modes_.takesFocusItself &&
                        ev.xclient.message_type == XInternAtom(d_, "WM_PROTOCOLS", False) &&
                        static_cast<Atom>(ev.xclient.data.l[0]) == XInternAtom(d_, "WM_TAKE_FOCUS", False)) {
                        ++focusRequests_;
                        if (modes_.takesFocusOnlyWhenAllowed && !focusAllowed_) heldFocus_.push_back(ev.xclient.window);
                        else takeFocus(ev.xclient.window);
                    }
                    if (ev.type == MapNotify && isDialog(ev.xmap.window) && !modes_.focusStaysOnOwner)
                        dueFocus_.push_back(
                            {ev.xmap.window, Clock::now() + std::chrono::milliseconds(modes_.focusesDialogAfterMs)});
                    if (ev.type == KeymapNotify) {
                        down_.clear();
                        for (int code = 8; code < 256; ++code)
                            if (ev.xkeymap.key_vector[code / 8] & (1 << (code % 8))) down_.insert(code);
                    }
                    if (ev.type == KeyRelease) down_.erase(ev.xkey.keycode);
                    if (ev.type == KeyPress) {
                        // Pressed while down already: a repeat.
                        const bool repeat = !down_.insert(ev.xkey.keycode).second;
                        if (modes_.handlesKeysAfterMs > 0)
                            lateKeys_.push_back(
                                {ev.xkey, repeat, Clock::now() + std::chrono::milliseconds(modes_.handlesKeysAfterMs)});
                        else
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
    void clearKeys() {
        std::lock_guard lock(m_);
        received_.clear();
    }
    // Waits until the window has the given number of keys or ten seconds passed.
    std::vector<std::string> waitFor(Window w, std::size_t n) {
        eventually([&] { return keysOf(w).size() >= n; });
        return keysOf(w);
    }
    // The server's whole keyboard map.
    std::vector<KeySym> keymap() {
        int minCode, maxCode, perCode = 0;
        XDisplayKeycodes(d_, &minCode, &maxCode);
        KeySym* map = XGetKeyboardMapping(d_, static_cast<KeyCode>(minCode), maxCode - minCode + 1, &perCode);
        std::vector<KeySym> out(map, map + (maxCode - minCode + 1) * perCode);
        XFree(map);
        return out;
    }

private:
    struct Due {
        Window owner;
        Clock::time_point at;
    };
    struct DueFocus {
        Window dialog;
        Clock::time_point at;
    };
    struct LateKey {
        XKeyEvent key;
        bool repeat;
        Clock::time_point at;
    };

    void takeFocus(Window w) {
        {
            std::lock_guard lock(m_);
            activeOwn_ = w;
        }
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
    bool isDialog(Window w) {
        std::lock_guard lock(m_);
        return isDialogLocked(w);
    }
    // The main window of one of the program's windows: the owner of a dialog, else itself.
    Window mainWindowLocked(Window w) {
        for (auto& [owner, dialog] : opened_)
            if (dialog == w) return owner;
        return w;
    }
    bool isDialogLocked(Window w) {
        for (auto& [owner, dialog] : opened_)
            if (dialog == w) return true;
        return false;
    }
    KeySym lookup(XKeyEvent& key) {
        const int index = (key.state & ShiftMask) ? 1 : 0;
        if (!modes_.ignoresRemappedKeys) return XLookupKeysym(&key, index);
        if (static_cast<int>(key.keycode) < minCode_ || static_cast<int>(key.keycode) > maxCode_) return NoSymbol;
        const auto at = [&](int i) {
            return startMap_[static_cast<std::size_t>((static_cast<int>(key.keycode) - minCode_) * perCode_ + i)];
        };
        KeySym s = index < perCode_ ? at(index) : NoSymbol;
        if (s == NoSymbol && index == 1) {
            KeySym lower, upper;
            XConvertCase(at(0), &lower, &upper);
            s = upper;
        }
        return s;
    }
    void focusDueDialogs() {
        while (!dueFocus_.empty() && dueFocus_.front().at <= Clock::now()) {
            const Window dialog = dueFocus_.front().dialog;
            dueFocus_.erase(dueFocus_.begin());
            focus(dialog);
            std::lock_guard lock(m_);
            focusedDialogs_.insert(dialog);
        }
    }
    void handleDueKeys() {
        while (!lateKeys_.empty() && lateKeys_.front().at <= Clock::now()) {
            XKeyEvent key = lateKeys_.front().key;
            const bool repeat = lateKeys_.front().repeat;
            lateKeys_.erase(lateKeys_.begin());
            if (ownsWindow(active())) keyPressed(key, repeat);
        }
    }
    bool ownsWindow(Window w) {
        std::lock_guard lock(m_);
        if (dialogs_.count(w)) return true;
        for (auto& [owner, dialog] : opened_)
            if (dialog == w) return true;
        return false;
    }
    void keyPressed(XKeyEvent& key, bool repeat) {
        const KeySym s = lookup(key);
        if (s == NoSymbol || IsModifierKey(s)) return;
        std::unique_lock lock(m_);
        // A key the menu receives is its main window's.
        for (auto& [owner, menu] : menus_)
            if (menu == key.window) key.window = owner;
        // Lost unless it reached the program's active window, or a window of that one's.
        if (modes_.takesFocusItself && mainWindowLocked(key.window) != mainWindowLocked(activeOwn_)) return;
        Window to = key.window;
        if (modes_.focusStaysOnOwner && opened_.count(key.window)) to = opened_[key.window];
        if (modes_.menuClosesAfterMs >= 0 && s == XK_s && (key.state & Mod1Mask) && !menus_.count(key.window))
            openMenu(key.window);
        if (s == XK_r && !(key.state & Mod1Mask) && menus_.count(key.window))
            dueMenuClose_.push_back(
                {menus_[key.window], Clock::now() + std::chrono::milliseconds(modes_.menuClosesAfterMs)});
        if (s == XK_v && (key.state & ControlMask)) {
            if (modes_.ignoresPaste) return;
            // Its own clipboard is empty as far as it knows: nobody is asked.
            if (modes_.noticesOwnerAfterMs > 0 && noticedOwner_ == None) return;
            if (modes_.missesFirstPaste && !missedPaste_) {
                missedPaste_ = true;
                return;
            }
            lock.unlock();
            const std::string text = pasted(key.window, key.time);
            lock.lock();
            for (const std::string& c : charsOf(text)) received_[to].push_back(c);
            return;
        }
        // A repeated Enter is received but ignored; a fresh one closes the dialog.
        if (s == XK_Return && repeat) {
            received_[to].push_back(describe(s, key.state) + " (repeat)");
            return;
        }
        received_[to].push_back(describe(s, key.state));
        if (s == XK_Return && isDialogLocked(to) && !modes_.ignoresEnter) {
            XUnmapWindow(d_, to);
            XFlush(d_);
        }
        const Dialog& dialog = dialogs_[key.window];
        if (s == XK_r && !(key.state & Mod1Mask) && dialog.kind != Dialog::Kind::NoDialog && !opened_.count(key.window))
            due_.push_back({key.window, Clock::now() + std::chrono::milliseconds(dialog.delayMs)});
    }
    // The clipboard's text, asked for as a pasting program does; the keys after Ctrl+V wait
    // until it is there, as they do in a program that pastes before it reads the next key.
    std::string pasted(Window w, Time time) {
        return askClipboard(d_, w, time, std::chrono::seconds(5), &stop_).value_or(std::string());
    }
    // Takes note of a new owner of the clipboard when its time has come, asking it which forms
    // it holds.
    void noticeClipboardOwner() {
        const Window owner = XGetSelectionOwner(d_, XInternAtom(d_, "CLIPBOARD", False));
        if (owner != seenOwner_) {
            seenOwner_ = owner;
            ownerPending_ = true;
            ownerSeenAt_ = Clock::now();
        }
        if (!ownerPending_ || Clock::now() < ownerSeenAt_ + std::chrono::milliseconds(modes_.noticesOwnerAfterMs))
            return;
        ownerPending_ = false;
        if (owner != None) askClipboard(d_, clipboardWindow_, CurrentTime, std::chrono::seconds(2), &stop_, "TARGETS");
        std::lock_guard lock(m_);
        noticedOwner_ = owner;
    }
    // The menu: a window no window manager handles, owned by the main window, with the focus.
    void openMenu(Window owner) {
        XSetWindowAttributes attrs{};
        attrs.override_redirect = True;
        attrs.event_mask = KeyPressMask | KeyReleaseMask | FocusChangeMask | KeymapStateMask | StructureNotifyMask;
        const Window menu = XCreateWindow(d_, DefaultRootWindow(d_), 20, 30, 120, 80, 0, CopyFromParent, InputOutput,
                                          CopyFromParent, CWOverrideRedirect | CWEventMask, &attrs);
        XClassHint hint{const_cast<char*>("jw_win.exe"), const_cast<char*>("jw_win.exe")};
        XSetClassHint(d_, menu, &hint);
        XSetTransientForHint(d_, menu, owner);
        long pid = property(owner, "_NET_WM_PID", XA_CARDINAL).value_or(process_);
        XChangeProperty(d_, menu, XInternAtom(d_, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&pid), 1);
        XMapRaised(d_, menu);
        XSync(d_, False);
        XSetInputFocus(d_, menu, RevertToParent, CurrentTime);
        XFlush(d_);
        menus_[owner] = menu;
    }
    void closeDueMenus() {
        std::lock_guard lock(m_);
        while (!dueMenuClose_.empty() && dueMenuClose_.front().at <= Clock::now()) {
            const Window menu = dueMenuClose_.front().menu;
            dueMenuClose_.erase(dueMenuClose_.begin());
            std::erase_if(menus_, [&](const auto& m) { return m.second == menu; });
            XDestroyWindow(d_, menu);
            XFlush(d_);
        }
    }
    void openDueDialogs() {
        std::vector<Window> owners;
        {
            std::lock_guard lock(m_);
            for (auto it = due_.begin(); it != due_.end();) {
                if (it->at > Clock::now()) {
                    ++it;
                    continue;
                }
                owners.push_back(it->owner);
                it = due_.erase(it);
            }
        }
        for (Window owner : owners) {
            XClassHint hint;
            XGetClassHint(d_, owner, &hint);
            const long pid = property(owner, "_NET_WM_PID", XA_CARDINAL).value_or(process_);
            Window dialog = create("開く", hint.res_name, hint.res_class, pid);
            XFree(hint.res_name);
            XFree(hint.res_class);
            {
                std::lock_guard lock(m_);
                if (dialogs_[owner].kind == Dialog::Kind::Owned) XSetTransientForHint(d_, dialog, owner);
                opened_[owner] = dialog;
            }
            XMapRaised(d_, dialog);  // focused once it is mapped, unless the focus stays on its owner
            XFlush(d_);
        }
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
    static std::string describe(KeySym s, unsigned state) {
        std::string prefix = (state & Mod1Mask) ? "Alt+" : "";
        if (state & ShiftMask && (s == XK_Home || s == XK_End)) prefix += "Shift+";
        if (s == XK_Return) return prefix + "Enter";
        if (s == XK_Home) return prefix + "Home";
        if (s == XK_End) return prefix + "End";
        unsigned long cp = (s & 0xFF000000UL) == 0x01000000UL ? (s & 0xFFFFFF) : s;
        std::string out;
        if (cp < 0x80) out = static_cast<char>(cp);
        else if (cp < 0x800) out = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
        else
            out = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                   static_cast<char>(0x80 | (cp & 0x3F))};
        return prefix + out;
    }

    Display* d_;
    FakeZodovModes modes_;
    long process_;
    int minCode_ = 0, maxCode_ = 0, perCode_ = 0;
    std::vector<KeySym> startMap_;  // the keyboard map when the program started
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> focusRequests_{0};
    std::atomic<bool> focusAllowed_{false};
    std::vector<Window> heldFocus_;  // asked to take the focus, not allowed yet (the event thread's)
    std::mutex m_;
    std::map<Window, std::vector<std::string>> received_;
    std::map<Window, Dialog> dialogs_;
    std::map<Window, Window> opened_;  // owner -> the dialog it opened
    std::set<Window> focusedDialogs_;  // the dialogs the program has given the focus
    std::map<Window, Window> menus_;   // owner -> its menu, while open
    struct DueClose {
        Window menu;
        Clock::time_point at;
    };
    std::vector<DueClose> dueMenuClose_;  // menus to be closed
    std::vector<Due> due_;
    std::vector<LateKey> lateKeys_;  // only the event thread touches them
    std::vector<DueFocus> dueFocus_;  // dialogs to be given the focus; only the event thread touches them
    std::set<unsigned> down_;         // the keys down as this program knows them; only the event thread
    // The clipboard as its own clipboard knows it: the owner it took note of, and the one seen
    // last, waiting to be taken note of; only the event thread changes them.
    Window clipboardWindow_ = 0;
    Window seenOwner_ = None;
    Window noticedOwner_ = None;
    bool ownerPending_ = false;
    Clock::time_point ownerSeenAt_;
    bool missedPaste_ = false;
    Window activeOwn_ = 0;  // the program's active window, when it takes the focus itself
};

}  // namespace pelko::testing
