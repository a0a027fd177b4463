#include "platform/x11/x11_zodov.h"

#include <X11/Xatom.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <map>
#include <thread>

extern char** environ;

namespace platform::x11 {

namespace {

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

}  // namespace

X11Zodov::X11Zodov(const std::string& displayName) {
    display_ = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (display_) {
        int ev, err, major, minor;
        if (!XTestQueryExtension(display_, &ev, &err, &major, &minor)) {
            XCloseDisplay(display_);
            display_ = nullptr;
        }
    }
}

X11Zodov::~X11Zodov() {
    if (display_) XCloseDisplay(display_);
}

int X11Zodov::titleMatchRank(const std::string& title, const std::string& wanted) {
    const std::string t = lowerAscii(title), w = lowerAscii(wanted);
    if (w.empty()) return 0;
    if (t == w) return 3;
    if (t.size() > w.size() && t.compare(0, w.size(), w) == 0) return 2;
    if (t.size() > w.size() && t.compare(t.size() - w.size(), w.size(), w) == 0) return 1;
    return 0;
}

std::string X11Zodov::fallbackWindowsPath(const std::string& path) {
    std::string out = "Z:" + path;
    std::replace(out.begin(), out.end(), '/', '\\');
    return out;
}

bool X11Zodov::isVerified(unsigned long window) {
    XClassHint hint;
    if (!XGetClassHint(display_, window, &hint)) return false;
    bool ok = (hint.res_name && lowerAscii(hint.res_name) == kWindowClass) ||
              (hint.res_class && lowerAscii(hint.res_class) == kWindowClass);
    XFree(hint.res_name);
    XFree(hint.res_class);
    if (!ok) return false;
    XWindowAttributes attrs;
    return XGetWindowAttributes(display_, window, &attrs) && attrs.map_state == IsViewable;
}

unsigned long X11Zodov::findVerified(const std::string& title) {
    if (!display_) return 0;
    ErrorTrap trap;
    std::vector<Window> clients;
    collectClients(display_, DefaultRootWindow(display_), 3, clients);
    Window best = 0;
    int bestRank = 0;
    for (Window w : clients) {
        int rank = titleMatchRank(windowTitle(display_, w), title);
        if (rank > bestRank && isVerified(w)) {
            best = w;
            bestRank = rank;
        }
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

bool X11Zodov::isActive(unsigned long window) {
    Window active = 0;
    if (windowManagerRuns()) {
        Atom prop = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, DefaultRootWindow(display_), prop, 0, 1, False, XA_WINDOW, &type, &format,
                               &count, &after, &data) == Success &&
            data && count == 1)
            active = *reinterpret_cast<Window*>(data);
        if (data) XFree(data);
    } else {
        int revert;
        XGetInputFocus(display_, &active, &revert);
    }
    // The focus may rest on a child of the window; walk up to see whether it is ours.
    for (Window w = active; w; w = parentOf(display_, w))
        if (w == window) return true;
    return false;
}

bool X11Zodov::isRunning(const std::string& title) { return findVerified(title) != 0; }

bool X11Zodov::activate(const std::string& title) {
    target_ = 0;
    Window w = findVerified(title);
    if (!w) return false;
    ErrorTrap trap;
    if (windowManagerRuns()) {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = w;
        ev.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = 2;  // a request on the user's behalf
        ev.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, DefaultRootWindow(display_), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    } else {
        XRaiseWindow(display_, w);
        XSetInputFocus(display_, w, RevertToParent, CurrentTime);
    }
    if (trap.failed(display_)) return false;
    // The window manager answers asynchronously: give it a moment.
    for (int i = 0; i < 50; ++i) {
        if (isActive(w)) {
            target_ = w;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void X11Zodov::tapKeysym(unsigned long keysym, int modifiers) {
    KeyCode code = XKeysymToKeycode(display_, keysym);
    std::vector<KeyCode> held;
    auto hold = [&](KeySym mod) {
        KeyCode m = XKeysymToKeycode(display_, mod);
        if (!m) return;
        XTestFakeKeyEvent(display_, m, True, CurrentTime);
        held.push_back(m);
    };
    if (modifiers & kCtrlMask) hold(XK_Control_L);
    if (modifiers & kAltMask) hold(XK_Alt_L);
    bool shift = modifiers & kShiftMask;
    if (code && !shift && XkbKeycodeToKeysym(display_, code, 0, 0) != keysym &&
        XkbKeycodeToKeysym(display_, code, 0, 1) == keysym)
        shift = true;  // the symbol sits on the shifted level of its key
    if (shift) hold(XK_Shift_L);
    if (code) {
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
    }
    for (auto it = held.rbegin(); it != held.rend(); ++it) XTestFakeKeyEvent(display_, *it, False, CurrentTime);
    XSync(display_, False);
}

void X11Zodov::typeText(const std::string& text) {
    // Characters the keyboard map has are typed on their own keys; the others are put on
    // spare key codes for the time of typing. Each spare code holds one character per round,
    // and the map is restored only after the round's keys have gone out, so that the
    // receiving window looks each key up while its character is still mapped.
    int minCode, maxCode;
    XDisplayKeycodes(display_, &minCode, &maxCode);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(display_, static_cast<KeyCode>(minCode), maxCode - minCode + 1, &perCode);
    std::vector<KeyCode> spare;
    for (int c = maxCode; c >= minCode; --c) {
        bool empty = true;
        for (int k = 0; k < perCode; ++k)
            if (map[(c - minCode) * perCode + k] != NoSymbol) empty = false;
        if (empty) spare.push_back(static_cast<KeyCode>(c));
    }
    XFree(map);

    std::vector<KeySym> syms;
    for (std::size_t i = 0; i < text.size();) syms.push_back(keysymFor(nextCodePoint(text, i)));

    std::size_t pos = 0;
    while (pos < syms.size()) {
        std::map<KeySym, KeyCode> round;
        std::size_t end = pos;
        for (; end < syms.size(); ++end) {
            KeySym s = syms[end];
            if (XKeysymToKeycode(display_, s) || round.count(s)) continue;
            if (round.size() == spare.size()) break;
            KeyCode c = spare[round.size()];
            KeySym both[2] = {s, s};
            XChangeKeyboardMapping(display_, c, 2, both, 1);
            round[s] = c;
        }
        if (!round.empty()) {
            XSync(display_, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        for (std::size_t i = pos; i < end; ++i) {
            KeySym s = syms[i];
            auto it = round.find(s);
            if (it == round.end()) {
                tapKeysym(s, 0);
            } else {
                XTestFakeKeyEvent(display_, it->second, True, CurrentTime);
                XTestFakeKeyEvent(display_, it->second, False, CurrentTime);
                XSync(display_, False);
            }
        }
        if (!round.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            for (auto& [s, c] : round) {
                KeySym none[2] = {NoSymbol, NoSymbol};
                XChangeKeyboardMapping(display_, c, 2, none, 1);
            }
            XSync(display_, False);
        }
        if (end == pos) break;  // no spare key code at all: nothing more can be typed
        pos = end;
    }
}

bool X11Zodov::sendKeys(const std::vector<KeyStroke>& strokes) {
    if (!display_ || !target_) return false;
    {
        // Checked again right before typing: the window must still be Zo_dov's and in front.
        ErrorTrap trap;
        bool ok = isVerified(target_) && isActive(target_);
        if (trap.failed(display_) || !ok) return false;
    }
    for (const KeyStroke& k : strokes) {
        if (k.kind == KeyStroke::Kind::Text) {
            typeText(k.text);
        } else {
            KeySym s = XStringToKeysym(k.key.c_str());
            if (s == NoSymbol && k.key.size() == 1) s = static_cast<KeySym>(static_cast<unsigned char>(k.key[0]));
            if (s != NoSymbol) tapKeysym(s, k.modifiers);
        }
    }
    XSync(display_, False);
    return true;
}

std::string X11Zodov::zodovPath(const std::string& path) {
    // The compatibility layer's own converter knows its drive mapping; without it the whole
    // Linux file system is its "Z:" drive.
    int out[2];
    if (pipe(out) != 0) return fallbackWindowsPath(path);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const char* argv[] = {"winepath", "-w", path.c_str(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "winepath", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string result;
    if (rc == 0) {
        char buf[4096];
        ssize_t n;
        while ((n = read(out[0], buf, sizeof buf)) > 0) result.append(buf, static_cast<std::size_t>(n));
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) result.clear();
    }
    close(out[0]);
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r')) result.pop_back();
    return result.empty() ? fallbackWindowsPath(path) : result;
}

}  // namespace platform::x11
