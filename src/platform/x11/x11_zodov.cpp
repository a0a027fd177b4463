#include "platform/x11/x11_zodov.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include "platform/system/processes.h"
#include "platform/x11/x11_clipboard.h"
#include "platform/x11/x11_keys.h"

namespace platform::x11 {

namespace {

// XTest is loaded when the first connection to Zo_dov is made, not linked: most runs of the
// program never type into Zo_dov, and mapping and relocating the library (and the Xext it
// needs) would cost every start before its first window. Loaded once, it stays.
struct XTestCalls {
    decltype(&XTestQueryExtension) queryExtension = nullptr;
    decltype(&XTestFakeKeyEvent) fakeKeyEvent = nullptr;
};

const XTestCalls& xtest() {
    static const XTestCalls calls = [] {
        XTestCalls c;
        void* library = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!library) return c;
        c.queryExtension = reinterpret_cast<decltype(c.queryExtension)>(dlsym(library, "XTestQueryExtension"));
        c.fakeKeyEvent = reinterpret_cast<decltype(c.fakeKeyEvent)>(dlsym(library, "XTestFakeKeyEvent"));
        if (!c.queryExtension || !c.fakeKeyEvent) c = {};
        return c;
    }();
    return calls;
}

// Xlib reports protocol errors through one process-wide handler; while we talk to the server
// a window that vanished must only make our call fail.
int gErrors = 0;
int recordError(Display*, XErrorEvent*) {
    ++gErrors;
    return 0;
}

class ErrorTrap {
public:
    ErrorTrap() : previous_(XSetErrorHandler(recordError)) { gErrors = 0; }
    ~ErrorTrap() { XSetErrorHandler(previous_); }
    bool failed(Display* d) {
        XSync(d, False);
        return gErrors != 0;
    }

private:
    int (*previous_)(Display*, XErrorEvent*);
};

std::string lowerAscii(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string windowTitle(Display* d, Window w) {
    Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, netName, 0, 4096, False, utf8, &type, &format, &count, &after, &data) == Success &&
        data) {
        std::string title(reinterpret_cast<char*>(data), count);
        XFree(data);
        if (!title.empty()) return title;
    }
    XTextProperty prop;
    if (!XGetWMName(d, w, &prop) || !prop.value) return {};
    std::string title;
    char** list = nullptr;
    int n = 0;
    if (Xutf8TextPropertyToTextList(d, &prop, &list, &n) >= Success && list && n > 0) {
        title = list[0];
        XFreeStringList(list);
    } else {
        title.assign(reinterpret_cast<char*>(prop.value), prop.nitems);
    }
    XFree(prop.value);
    return title;
}

void collectClients(Display* d, Window w, int depth, std::vector<Window>& out) {
    XClassHint hint;
    if (XGetClassHint(d, w, &hint)) {
        out.push_back(w);
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    if (depth == 0) return;
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return;
    for (unsigned int i = 0; i < n; ++i) collectClients(d, children[i], depth - 1, out);
    if (children) XFree(children);
}

Window parentOf(Display* d, Window w) {
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
    if (children) XFree(children);
    return parent == root ? 0 : parent;
}

// Decodes one UTF-8 character at s[i], advancing i.
char32_t nextCodePoint(const std::string& s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 4;
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len && i + static_cast<std::size_t>(k) < s.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    i += static_cast<std::size_t>(len);
    return cp;
}

KeySym keysymFor(char32_t cp) {
    if (cp == U'\n' || cp == U'\r') return XK_Return;
    if (cp == U'\t') return XK_Tab;
    if ((cp >= 0x20 && cp <= 0x7E) || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<KeySym>(cp);
    return static_cast<KeySym>(0x01000000u | cp);
}

// The core keyboard map as the server holds it.
struct Keymap {
    int minCode = 0;
    int maxCode = -1;
    int perCode = 0;
    std::vector<KeySym> syms;

    KeySym at(int code, int index) const {
        return syms[static_cast<std::size_t>((code - minCode) * perCode + index)];
    }
    bool isEmpty(int code) const {
        for (int k = 0; k < perCode; ++k)
            if (at(code, k) != NoSymbol) return false;
        return true;
    }
    // The code now carries the character on its plain and shifted level.
    void carry(int code, KeySym s) {
        for (int k = 0; k < perCode; ++k)
            syms[static_cast<std::size_t>((code - minCode) * perCode + k)] = k < 2 ? s : NoSymbol;
    }
};

Keymap readKeymap(Display* d) {
    Keymap m;
    XDisplayKeycodes(d, &m.minCode, &m.maxCode);
    int perCode = 0;
    KeySym* raw =
        XGetKeyboardMapping(d, static_cast<KeyCode>(m.minCode), m.maxCode - m.minCode + 1, &perCode);
    if (!raw) return {};
    m.perCode = perCode;
    m.syms.assign(raw, raw + static_cast<std::ptrdiff_t>((m.maxCode - m.minCode + 1) * perCode));
    XFree(raw);
    return m;
}

// The key that gives a character without modifiers or with Shift alone; code 0 when none does
// (a character on a third level, behind AltGr, counts as missing).
struct KeyPlace {
    KeyCode code = 0;
    bool shift = false;
};

KeyPlace findKey(const Keymap& m, KeySym s) {
    for (int level = 0; level < std::min(m.perCode, 2); ++level)
        for (int c = m.minCode; c <= m.maxCode; ++c)
            if (m.at(c, level) == s) return {static_cast<KeyCode>(c), level == 1};
    return {};
}

// The first item of a 32-bit property; nothing when the window lacks it.
std::optional<unsigned long> property32(Display* d, Window w, const char* name, Atom type) {
    Atom actual;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::optional<unsigned long> value;
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1, False, type, &actual, &format, &count, &after,
                           &data) == Success &&
        data && count >= 1 && format == 32)
        value = reinterpret_cast<unsigned long*>(data)[0];
    if (data) XFree(data);
    return value;
}

std::pair<std::string, std::string> classOf(Display* d, Window w) {
    XClassHint hint;
    if (!XGetClassHint(d, w, &hint)) return {};
    std::pair<std::string, std::string> out{hint.res_name ? hint.res_name : "", hint.res_class ? hint.res_class : ""};
    XFree(hint.res_name);
    XFree(hint.res_class);
    return out;
}

// Minimised: a window manager unmaps the window and marks it Iconic in WM_STATE.
bool isIconic(Display* d, Window w) {
    const Atom wmState = XInternAtom(d, "WM_STATE", False);
    return property32(d, w, "WM_STATE", wmState) == std::optional<unsigned long>(IconicState);
}

bool isViewable(Display* d, Window w) {
    XWindowAttributes attrs;
    return XGetWindowAttributes(d, w, &attrs) && attrs.map_state == IsViewable;
}

// A window that no window manager handles: a menu, which the compatibility layer shows so.
bool isMenuWindow(Display* d, Window w) {
    XWindowAttributes attrs;
    return XGetWindowAttributes(d, w, &attrs) && attrs.map_state == IsViewable && attrs.override_redirect;
}

// Polls until the condition holds or the time is up, a step apart.
template <class Done>
bool waitUntil(int ms, Done done, int stepMs = 20) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
    }
}

// Our own view of the map follows the changes we make.
void drainMappingNotify(Display* d) {
    XEvent ev;
    while (XCheckTypedEvent(d, MappingNotify, &ev)) XRefreshKeyboardMapping(&ev.xmapping);
}

}  // namespace

X11Zodov::X11Zodov(const std::string& displayName, std::filesystem::path winePrefix)
    : paths_(std::move(winePrefix)) {
    display_ = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (display_) {
        int ev, err, major, minor;
        // Without the library, as without the extension, nothing can be typed: no connection.
        if (!xtest().queryExtension || !xtest().queryExtension(display_, &ev, &err, &major, &minor)) {
            XCloseDisplay(display_);
            display_ = nullptr;
        }
    }
}

X11Zodov::~X11Zodov() {
    if (!display_) return;
    giveBackKeyCodes(false);
    clipboard_.reset();
    XCloseDisplay(display_);
}

int X11Zodov::titleMatchRank(const std::string& title, const std::string& wanted) {
    const std::string t = lowerAscii(title), w = lowerAscii(wanted);
    if (w.empty()) return 0;
    if (t == w) return 3;
    if (t.size() > w.size() && t.compare(0, w.size(), w) == 0) return 2;
    if (t.size() > w.size() && t.compare(t.size() - w.size(), w.size(), w) == 0) return 1;
    return 0;
}

bool X11Zodov::isVerified(unsigned long window) {
    const auto [name, cls] = classOf(display_, window);
    if (lowerAscii(name) != kWindowClass && lowerAscii(cls) != kWindowClass) return false;
    if (!isViewable(display_, window) && !isIconic(display_, window)) return false;
    // Another program may name its window as Zo_dov does: only the compatibility layer runs
    // Zo_dov.
    const auto pid = property32(display_, window, "_NET_WM_PID", XA_CARDINAL);
    return pid && runsCompatibilityLayer(static_cast<long>(*pid));
}

bool X11Zodov::isZodovWindow(unsigned long window) {
    if (!window || !target_) return false;
    // Owned by the verified window, directly or through other windows of its own.
    Window w = window;
    for (int hop = 0; w && hop < 10; ++hop) {
        if (w == target_) return true;
        Window owner = 0;
        if (!XGetTransientForHint(display_, w, &owner)) break;
        w = owner;
    }
    // Or another top-level window of the same program and process.
    const auto pid = property32(display_, window, "_NET_WM_PID", XA_CARDINAL);
    return pid && pid == property32(display_, target_, "_NET_WM_PID", XA_CARDINAL) &&
           classOf(display_, window) == classOf(display_, target_);
}

bool X11Zodov::isSought(unsigned long window, const ZodovSought& sought) {
    const auto pid = property32(display_, window, "_NET_WM_PID", XA_CARDINAL);
    if (!pid) return false;
    if (sought.process) {
        // The compatibility layer may run the program in a process of its own that it started.
        bool of = false;
        long p = static_cast<long>(*pid);
        for (int hop = 0; p > 1 && hop < 64 && !of; ++hop, p = parentProcess(p)) of = p == sought.process;
        if (!of) return false;
    }
    // The layer maps the program it runs from its file.
    return sought.executable.empty() || mapsFile(static_cast<long>(*pid), sought.executable);
}

std::vector<unsigned long> X11Zodov::stackingOrder(const std::vector<unsigned long>& treeOrder) {
    if (!windowManagerRuns()) return treeOrder;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::vector<unsigned long> order;
    if (XGetWindowProperty(display_, DefaultRootWindow(display_),
                           XInternAtom(display_, "_NET_CLIENT_LIST_STACKING", False), 0, 65536, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success &&
        data && format == 32)
        order.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
    if (data) XFree(data);
    return order;
}

unsigned long X11Zodov::findVerified(const std::string& title, const ZodovSought& sought) {
    if (!display_) return 0;
    ErrorTrap trap;
    std::vector<Window> clients;
    collectClients(display_, DefaultRootWindow(display_), 3, clients);
    const std::vector<Window> stacking = stackingOrder(clients);
    // Of the windows that match as well, the one the user brought forward last is highest;
    // a window the stacking list does not hold counts as lowest.
    const auto place = [&](Window w) {
        const auto it = std::find(stacking.begin(), stacking.end(), w);
        return it == stacking.end() ? -1L : static_cast<long>(it - stacking.begin());
    };
    Window best = 0;
    int bestRank = 0;
    long bestPlace = -1;
    for (Window w : clients) {
        const int rank = titleMatchRank(windowTitle(display_, w), title);
        if (rank == 0 || rank < bestRank) continue;
        const long at = place(w);
        if (rank == bestRank && at < bestPlace) continue;
        if (!isVerified(w) || !isSought(w, sought)) continue;
        best = w;
        bestRank = rank;
        bestPlace = at;
    }
    if (trap.failed(display_) && best && !isVerified(best)) return 0;
    return best;
}

bool X11Zodov::windowManagerRuns() {
    Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    bool runs = XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False, XA_WINDOW, &type,
                                   &format, &count, &after, &data) == Success &&
                data && count == 1;
    if (data) XFree(data);
    return runs;
}

unsigned long X11Zodov::activeWindow() {
    if (windowManagerRuns())
        return property32(display_, DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW", XA_WINDOW).value_or(0);
    Window focus = 0;
    int revert;
    XGetInputFocus(display_, &focus, &revert);
    if (focus == None || focus == PointerRoot) return 0;
    // The focus may rest on a child of the top-level window.
    for (Window up = parentOf(display_, focus); up; up = parentOf(display_, up)) focus = up;
    return focus;
}

bool X11Zodov::focusWithin(unsigned long window) {
    Window focus = 0;
    int revert;
    XGetInputFocus(display_, &focus, &revert);
    if (focus == None || focus == PointerRoot) return false;
    for (Window w = focus; w; w = parentOf(display_, w))
        if (w == window) return true;
    return false;
}

bool X11Zodov::zodovMenuHasFocus() {
    const Window menu = activeWindow();
    if (!menu || !isMenuWindow(display_, menu)) return false;
    const auto pid = property32(display_, menu, "_NET_WM_PID", XA_CARDINAL);
    return pid && pid == property32(display_, target_, "_NET_WM_PID", XA_CARDINAL);
}

bool X11Zodov::keysReach(unsigned long window) {
    if (!window) return false;
    ErrorTrap trap;
    // Without a window manager the layer gives the input focus to a menu it opens (on Alt+S);
    // the menu keys that follow are the main window's, and go there.
    bool reaches = isVerified(target_) && (focusWithin(window) || (window == target_ && zodovMenuHasFocus()));
    if (reaches && windowManagerRuns()) reaches = activeWindow() == window;
    // The layer passes keys that reach Zo_dov's main window on to a dialog mapped above it.
    else if (reaches && window == target_) reaches = dialogAboveTarget() == 0;
    return !trap.failed(display_) && reaches;
}

bool X11Zodov::isRunning(const std::string& title, const ZodovSought& sought) {
    if (!display_) return false;
    giveBackKeyCodes(true);
    return findVerified(title, sought) != 0;
}

void X11Zodov::bringForward(unsigned long window) {
    if (windowManagerRuns()) {
        // The window manager restores a minimised window as it activates it.
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = window;
        ev.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = 2;  // a request on the user's behalf
        ev.xclient.data.l[1] = CurrentTime;
        ev.xclient.data.l[2] = static_cast<long>(activeWindow());
        XSendEvent(display_, DefaultRootWindow(display_), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &ev);
        return;
    }
    // Without a window manager a minimised window is only unmapped: map it again.
    if (!isViewable(display_, window)) {
        XMapRaised(display_, window);
        waitUntil(kActivateWaitMs, [&] { return isViewable(display_, window); });
    }
    XRaiseWindow(display_, window);
    giveFocus(window);
}

void X11Zodov::giveFocus(unsigned long window) {
    // A window that takes no input focus from others (WM_HINTS input False), as the
    // compatibility layer's are, takes it itself when asked with WM_TAKE_FOCUS, as a window
    // manager asks; only then does the layer make it its program's active window, which its
    // keys go to. The focus set from outside would leave them with the window active before.
    bool input = true;
    if (XWMHints* hints = XGetWMHints(display_, window)) {
        if (hints->flags & InputHint) input = hints->input != False;
        XFree(hints);
    }
    if (input) XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    Atom* protocols = nullptr;
    int count = 0;
    const Atom takeFocus = XInternAtom(display_, "WM_TAKE_FOCUS", False);
    bool asks = false;
    if (XGetWMProtocols(display_, window, &protocols, &count)) {
        asks = std::find(protocols, protocols + count, takeFocus) != protocols + count;
        XFree(protocols);
    }
    if (!asks) return;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(takeFocus);
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &ev);
    XFlush(display_);
}

bool X11Zodov::activate(const std::string& title, const ZodovSought& sought) {
    target_ = 0;
    targetProcess_ = 0;
    checked_ = 0;
    dialog_ = 0;
    if (!display_) return false;
    giveBackKeyCodes(true);
    Window w = findVerified(title, sought);
    if (!w) return false;
    // A key held down repeats into the window in front: while that is still ours, the repeats
    // go nowhere that matters, and the user's Return that pressed the button may go up by itself.
    waitUntil(kKeysUpWaitMs, [&] { return keysDown(display_).empty(); });
    // From here a key down when Zo_dov takes the focus would repeat into its main window, and the
    // layer hands a modifier down then on to it as a key of its own: whatever is down, or goes
    // down until Zo_dov is in front, is released at once.
    const auto always = [] { return true; };
    if (!releaseKeysDown(always)) return false;
    ErrorTrap trap;
    bringForward(w);
    if (trap.failed(display_)) return false;
    // The window manager answers asynchronously.
    target_ = w;
    targetProcess_ = static_cast<long>(property32(display_, w, "_NET_WM_PID", XA_CARDINAL).value_or(0));
    const bool inFront = waitUntil(
        kActivateWaitMs, [&] { return releaseKeysDown(always) && isZodovWindow(activeWindow()); }, kKeyWatchMs);
    if (inFront && releaseKeysDown(always)) {
        checked_ = w;
        return true;
    }
    target_ = 0;
    targetProcess_ = 0;
    return false;
}

bool X11Zodov::stillRunning() {
    if (!display_ || !target_) return false;
    // The process first: once it has ended its windows go, and its memory went before them.
    if (!runsCompatibilityLayer(targetProcess_)) return false;
    ErrorTrap trap;
    const bool there = isVerified(target_);
    return !trap.failed(display_) && there;
}

unsigned long X11Zodov::dialogAboveTarget() {
    // Without a window manager the top-level windows are the root's children, bottom first.
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &n)) return 0;
    const auto pid = property32(display_, target_, "_NET_WM_PID", XA_CARDINAL);
    Window found = 0;
    bool above = false;
    for (unsigned int i = 0; i < n && pid && !found; ++i) {
        const Window w = children[i];
        if (w == target_) {
            above = true;
            continue;
        }
        Window owner = 0;
        // A menu still open (it closes a while after "R") is no dialog.
        if (above && XGetTransientForHint(display_, w, &owner) && owner == target_ && isViewable(display_, w) &&
            !isMenuWindow(display_, w) && property32(display_, w, "_NET_WM_PID", XA_CARDINAL) == pid)
            found = w;
    }
    if (children) XFree(children);
    return found;
}

bool X11Zodov::dialogActive() {
    if (!display_ || !target_) return false;
    ErrorTrap trap;
    const Window active = activeWindow();
    const bool menu = active && isMenuWindow(display_, active);
    Window dialog =
        active && active != target_ && !menu && isZodovWindow(active) && focusWithin(active) ? active : 0;
    // Without a window manager the compatibility layer maps the dialog above Zo_dov's main
    // window and gives it no focus: the focus stays on the main window, or where the menu that
    // opened the dialog left it when it closed (the root window). A key sent then reaches the
    // main window, or none. Given the focus, as activate gives it to the main window, the
    // dialog receives the keys itself; the focus is taken from no other program's window.
    const bool nowhere = !active || active == DefaultRootWindow(display_) || (menu && zodovMenuHasFocus());
    if (!dialog && (active == target_ || nowhere) && !windowManagerRuns()) {
        if (const Window above = dialogAboveTarget()) {
            giveFocus(above);
            if (waitUntil(kActivateWaitMs, [&] { return focusWithin(above); })) dialog = above;
        }
    }
    if (trap.failed(display_)) dialog = 0;
    // Keys go to the window just found in front; while that is no dialog, to the main window.
    checked_ = dialog ? dialog : target_;
    if (dialog) dialog_ = dialog;
    return dialog != 0;
}

unsigned long X11Zodov::openDialog() {
    std::vector<Window> clients;
    collectClients(display_, DefaultRootWindow(display_), 3, clients);
    for (Window w : clients) {
        XWindowAttributes attrs;
        // A menu Zo_dov has open is no dialog: the layer shows menus without the window
        // manager (override-redirect).
        if (w != target_ && XGetWindowAttributes(display_, w, &attrs) && attrs.map_state == IsViewable &&
            !attrs.override_redirect && isZodovWindow(w))
            return w;
    }
    return 0;
}

bool X11Zodov::dialogOpen() {
    if (!display_ || !target_) return false;
    ErrorTrap trap;
    if (!dialog_) dialog_ = openDialog();
    const bool open = dialog_ && isViewable(display_, dialog_);
    return !trap.failed(display_) && open;
}

bool X11Zodov::bringDialogForward() {
    if (!dialogOpen()) return false;
    ErrorTrap trap;
    bringForward(dialog_);
    const Window dialog = dialog_;
    const bool inFront =
        waitUntil(kActivateWaitMs, [&] { return activeWindow() == dialog && focusWithin(dialog); }) &&
        !trap.failed(display_);
    if (inFront) checked_ = dialog;
    return inFront;
}

void X11Zodov::giveBackKeyCodes(bool onlyIdle) {
    const auto now = Clock::now();
    bool changed = false;
    for (auto it = borrowed_.begin(); it != borrowed_.end();) {
        if (onlyIdle && now - it->second.lastUse < std::chrono::milliseconds(kKeymapHoldMs)) {
            ++it;
            continue;
        }
        KeySym none[2] = {NoSymbol, NoSymbol};
        XChangeKeyboardMapping(display_, it->first, 2, none, 1);
        it = borrowed_.erase(it);
        changed = true;
    }
    if (changed) {
        XSync(display_, False);
        drainMappingNotify(display_);
    }
}

bool X11Zodov::releaseKeysDown(const std::function<bool()>& check) {
    if (keysDown(display_).empty()) return true;
    if (!check()) return false;
    for (KeyCode code : keysDown(display_)) xtest().fakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
    return waitUntil(kKeysReleaseWaitMs, [&] { return keysDown(display_).empty(); });
}

bool X11Zodov::typeKeysyms(const std::vector<unsigned long>& keysyms, int modifiers,
                           const std::function<bool()>& check) {
    Keymap map = readKeymap(display_);
    if (map.perCode == 0) return false;
    std::vector<KeyCode> held;
    if (modifiers & kCtrlMask) held.push_back(findKey(map, XK_Control_L).code);
    if (modifiers & kAltMask) held.push_back(findKey(map, XK_Alt_L).code);
    const KeyCode shiftCode = findKey(map, XK_Shift_L).code;
    if (modifiers & kShiftMask) held.push_back(shiftCode);

    std::size_t pos = 0;
    while (pos < keysyms.size()) {
        // One round: as many keys as can go out without giving a code two characters.
        std::set<KeyCode> used;
        std::vector<std::pair<KeyCode, KeySym>> changes;
        std::vector<KeyPlace> places;
        std::size_t end = pos;
        for (; end < keysyms.size(); ++end) {
            const KeySym s = keysyms[end];
            KeyPlace place = findKey(map, s);
            if (!place.code) {
                KeyCode code = 0;
                for (int c = map.maxCode; c >= map.minCode && !code; --c)
                    if (map.isEmpty(c) && !borrowed_.count(static_cast<KeyCode>(c))) code = static_cast<KeyCode>(c);
                // All spare codes carry a character: take the one idle longest that this round does not use.
                if (!code) {
                    const Borrowed* oldest = nullptr;
                    for (auto& [c, b] : borrowed_)
                        if (!used.count(c) && (!oldest || b.lastUse < oldest->lastUse)) {
                            code = c;
                            oldest = &b;
                        }
                }
                if (!code) break;
                changes.emplace_back(code, s);
                map.carry(code, s);
                place = {code, false};
            }
            used.insert(place.code);
            places.push_back(place);
        }
        if (end == pos) return false;  // no spare key code at all: nothing more can be typed

        if (!changes.empty()) {
            for (auto& [code, s] : changes) {
                if (auto it = borrowed_.find(code); it != borrowed_.end())
                    std::this_thread::sleep_until(it->second.lastUse + std::chrono::milliseconds(kRemapSettleMs));
                KeySym both[2] = {s, s};
                XChangeKeyboardMapping(display_, code, 2, both, 1);
                borrowed_[code] = {s, Clock::now()};
            }
            // Once the server answers, it holds the new map and has told every client so; the
            // keys below reach each client after that notice.
            XSync(display_, False);
            drainMappingNotify(display_);
        }

        for (const KeyPlace& place : places) {
            // Left down by another program, or held by the user: released at once where our keys
            // go, since it would repeat into Zo_dov meanwhile, so that each key of ours is a fresh
            // press with no other modifier than its own.
            if (!releaseKeysDown(check) || !check()) {
                XSync(display_, False);
                return false;
            }
            for (KeyCode m : held)
                if (m) xtest().fakeKeyEvent(display_, m, True, CurrentTime);
            if (place.shift && shiftCode) xtest().fakeKeyEvent(display_, shiftCode, True, CurrentTime);
            xtest().fakeKeyEvent(display_, place.code, True, CurrentTime);
            xtest().fakeKeyEvent(display_, place.code, False, CurrentTime);
            if (place.shift && shiftCode) xtest().fakeKeyEvent(display_, shiftCode, False, CurrentTime);
            for (auto it = held.rbegin(); it != held.rend(); ++it)
                if (*it) xtest().fakeKeyEvent(display_, *it, False, CurrentTime);
            ++keysOut_;
        }
        XSync(display_, False);
        const auto now = Clock::now();
        for (KeyCode c : used)
            if (auto it = borrowed_.find(c); it != borrowed_.end()) it->second.lastUse = now;
        pos = end;
    }
    return true;
}

bool X11Zodov::typesText(const std::string& text) {
    if (!display_) return true;
    const Keymap map = readKeymap(display_);
    for (std::size_t i = 0; i < text.size();) {
        const KeyPlace place = findKey(map, keysymFor(nextCodePoint(text, i)));
        // A code we lent a character to was changed after the layer started.
        if (!place.code || borrowed_.count(place.code)) return false;
    }
    return true;
}

bool X11Zodov::keepClipboard() {
    kept_.reset();
    if (!display_) return false;
    if (!clipboard_) clipboard_ = std::make_unique<ClipboardOffer>(DisplayString(display_));
    // The program's own toolkit cannot answer while the program is busy sending: its text goes
    // onto the offer first, which answers from a thread of its own.
    if (ownClipboard_) {
        if (const std::optional<std::string> own = ownClipboard_(); own && !clipboard_->offer(*own)) return false;
    }
    kept_ = clipboard_->read();
    offered_ = false;
    return kept_.has_value();
}

SendEnd X11Zodov::pasteText(const std::string& text, const std::function<bool()>& check) {
    // What the clipboard holds is read before it is taken; what cannot be read whole is left.
    if (!kept_ && !keepClipboard()) return SendEnd::ClipboardUnusable;
    // Another program has taken the clipboard since a text of ours went onto it: what it holds
    // now is the user's, and taking it again would lose it when the kept contents go back.
    if (offered_ && !clipboard_->owned()) return SendEnd::ClipboardTaken;
    const int noticedBefore = clipboard_->noticed();
    const int before = clipboard_->served();
    if (!clipboard_->offer(text)) return SendEnd::ClipboardUnusable;
    offered_ = true;
    // The layer takes note of a new owner by itself, a while after the change; a Ctrl+V that it
    // handles before that pastes from the clipboard as it knew it (from nothing, when it was
    // empty). So the paste waits until it has asked the new owner which forms it holds.
    waitUntil(kPasteNoticeWaitMs, [&] { return clipboard_->noticed() != noticedBefore || !clipboard_->owned(); });
    if (!typeKeysyms({XK_v}, kCtrlMask, check)) return SendEnd::LeftTheFront;
    // Until the receiver has had the text and asked nothing more for a while (a program may
    // ask several times, in several forms), or another program has taken the clipboard.
    const auto end = Clock::now() + std::chrono::milliseconds(kPasteWaitMs);
    int served = before;
    auto quietFrom = Clock::now();
    while (Clock::now() < end) {
        if (clipboard_->served() != served) {
            served = clipboard_->served();
            quietFrom = Clock::now();
        }
        if (served != before && Clock::now() - quietFrom >= std::chrono::milliseconds(kPasteQuietMs)) break;
        if (!clipboard_->owned()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (served != before) return SendEnd::Sent;
    if (!clipboard_->owned()) return SendEnd::ClipboardTaken;
    // The Ctrl+V reached the window in front, and nothing asked for the text: the keyboard focus
    // there is on something that does not paste (a click moved it to a dialog's file list), or
    // the receiver handled the key before it had taken note of the clipboard.
    return SendEnd::NotAskedFor;
}

void X11Zodov::restoreClipboard() {
    std::optional<ClipboardContents> kept = std::move(kept_);
    kept_.reset();
    offered_ = false;
    // Nothing was borrowed, or another program has taken the clipboard since: that stays.
    if (!kept || !clipboard_ || !clipboard_->owned()) return;
    if (kept->empty() || !clipboard_->offer(std::move(*kept))) clipboard_->release();
}

SendResult X11Zodov::sendKeys(const std::vector<KeyStroke>& strokes) {
    keysOut_ = 0;
    if (!display_ || !target_) return {SendEnd::LeftTheFront, 0};
    giveBackKeyCodes(true);
    // Checked again before every key: a key must reach the window the last check found in
    // front, Zo_dov's main window or its dialog, and no other (a path typed into the main
    // window would run its keyboard commands).
    const Window to = checked_;
    const auto check = [this, to] { return keysReach(to); };
    if (!check()) return {SendEnd::LeftTheFront, 0};
    for (const KeyStroke& k : strokes) {
        SendEnd end = SendEnd::Sent;
        if (k.kind == KeyStroke::Kind::Paste || (k.kind == KeyStroke::Kind::Text && !typesText(k.text))) {
            end = pasteText(k.text, check);
        } else if (k.kind == KeyStroke::Kind::Text) {
            std::vector<unsigned long> syms;
            for (std::size_t i = 0; i < k.text.size();) syms.push_back(keysymFor(nextCodePoint(k.text, i)));
            if (!typeKeysyms(syms, 0, check)) end = SendEnd::LeftTheFront;
        } else {
            KeySym s = XStringToKeysym(k.key.c_str());
            if (s == NoSymbol && k.key.size() == 1) s = static_cast<KeySym>(static_cast<unsigned char>(k.key[0]));
            if (s != NoSymbol && !typeKeysyms({s}, k.modifiers, check)) end = SendEnd::LeftTheFront;
        }
        if (end != SendEnd::Sent) return {end, keysOut_};
    }
    return {SendEnd::Sent, keysOut_};
}

std::string X11Zodov::zodovPath(const std::string& path) { return paths_.windowsPath(path); }

std::string X11Zodov::hostPath(const std::string& path) { return paths_.hostPath(path); }

}  // namespace platform::x11
