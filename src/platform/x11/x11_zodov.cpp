#include "platform/x11/x11_zodov.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/system/processes.h"
#include "platform/system/zodov_reader_protocol.h"
#include "platform/x11/x11_keys.h"

namespace platform::x11 {

namespace {

// XTest is loaded when the first connection to Zo_dov is made, not linked: most runs of the
// program never bring Zo_dov forward (where a key held down is released with it), and mapping
// and relocating the library (and the Xext it needs) would cost every start before its first
// window. Loaded once, it stays.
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

}  // namespace

X11Zodov::X11Zodov(const std::string& displayName, std::filesystem::path winePrefix, std::filesystem::path reader)
    : paths_(winePrefix), reader_(std::move(reader), WinePaths(winePrefix)) {
    display_ = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (display_) {
        int ev, err, major, minor;
        // Without the library, as without the extension, a key held down could not be let go
        // before Zo_dov comes forward: no connection.
        if (!xtest().queryExtension || !xtest().queryExtension(display_, &ev, &err, &major, &minor)) {
            XCloseDisplay(display_);
            display_ = nullptr;
        }
    }
}

X11Zodov::~X11Zodov() {
    if (display_) XCloseDisplay(display_);
}

bool X11Zodov::isVerified(unsigned long window) {
    const auto [name, cls] = classOf(display_, window);
    if (zodov_reader::titleMatchRank(name, kWindowClass) != 3 && zodov_reader::titleMatchRank(cls, kWindowClass) != 3)
        return false;
    if (!isViewable(display_, window) && !isIconic(display_, window)) return false;
    // Another program may name its window as Zo_dov does: only the compatibility layer runs
    // Zo_dov.
    const auto pid = property32(display_, window, "_NET_WM_PID", XA_CARDINAL);
    return pid && runsCompatibilityLayer(static_cast<long>(*pid));
}

bool X11Zodov::isZodovWindow(unsigned long window, unsigned long target) {
    if (!window || !target) return false;
    // Owned by the verified window, directly or through other windows of its own.
    Window w = window;
    for (int hop = 0; w && hop < 10; ++hop) {
        if (w == target) return true;
        Window owner = 0;
        if (!XGetTransientForHint(display_, w, &owner)) break;
        w = owner;
    }
    // Or another top-level window of the same program and process.
    const auto pid = property32(display_, window, "_NET_WM_PID", XA_CARDINAL);
    return pid && pid == property32(display_, target, "_NET_WM_PID", XA_CARDINAL) &&
           classOf(display_, window) == classOf(display_, target);
}

bool X11Zodov::isSought(unsigned long window, const ZodovSought& sought) {
    if (sought.executable.empty()) return true;
    // The layer maps the program it runs from its file.
    const auto pid = property32(display_, window, "_NET_WM_PID", XA_CARDINAL);
    return pid && mapsFile(static_cast<long>(*pid), sought.executable);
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
        const int rank = zodov_reader::titleMatchRank(windowTitle(display_, w), title);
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

bool X11Zodov::isRunning(const std::string& title, const ZodovSought& sought) {
    if (!display_) return false;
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
    if (!display_) return false;
    const Window w = findVerified(title, sought);
    if (!w) return false;
    // A key held down repeats into the window in front: while that is still ours, the repeats
    // go nowhere that matters, and the user's Return that pressed the button may go up by itself.
    waitUntil(kKeysUpWaitMs, [&] { return keysDown(display_).empty(); });
    // From here a key down when Zo_dov takes the focus would repeat into its window (its dialog,
    // if one is open), and the layer hands a modifier down then on to it as a key of its own:
    // whatever is down, or goes down until Zo_dov is in front, is released at once.
    if (!releaseKeysDown()) return false;
    ErrorTrap trap;
    bringForward(w);
    if (trap.failed(display_)) return false;
    // The window manager answers asynchronously.
    return waitUntil(
               kActivateWaitMs, [&] { return releaseKeysDown() && isZodovWindow(activeWindow(), w); }, kKeyWatchMs) &&
           releaseKeysDown();
}

bool X11Zodov::releaseKeysDown() {
    if (keysDown(display_).empty()) return true;
    for (KeyCode code : keysDown(display_)) xtest().fakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
    return waitUntil(kKeysReleaseWaitMs, [&] { return keysDown(display_).empty(); });
}

std::string X11Zodov::zodovPath(const std::string& path) { return paths_.windowsPath(path); }

std::string X11Zodov::hostPath(const std::string& path) { return paths_.hostPath(path); }

}  // namespace platform::x11
