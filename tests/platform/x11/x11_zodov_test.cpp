// gtest goes before the X11 headers, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include "platform/x11/x11_zodov.h"
#include "support/x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace platform::x11 {
namespace {

using Strokes = std::vector<KeyStroke>;
using Clock = std::chrono::steady_clock;
using pelko::testing::WindowManager;
using pelko::testing::XServer;

TEST(X11ZodovText, TitleRanksAndFallbackPath) {
    struct Case {
        const char* title;
        int rank;
    };
    const Case cases[] = {
        {"jw_win", 3}, {"JW_WIN", 3}, {"jw_win - 無題", 2}, {"無題 - jw_win", 1}, {"a jw_win b", 0}, {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(X11Zodov::titleMatchRank(c.title, "jw_win"), c.rank) << c.title;
    EXPECT_EQ(X11Zodov::fallbackWindowsPath("/home/u/設定/a.jwf"), "Z:\\home\\u\\設定\\a.jwf");
}

// A path that Zo_dov names comes back to ours only from its "Z:" drive; a path of ours stays.
TEST(X11ZodovText, ZodovPathsComeBackFromTheZDriveOnly) {
    EXPECT_EQ(X11Zodov::fallbackHostPath("Z:\\home\\u\\設定"), "/home/u/設定");
    EXPECT_EQ(X11Zodov::fallbackHostPath("z:\\"), "/");
    EXPECT_EQ(X11Zodov::fallbackHostPath("Z:"), "/");
    EXPECT_EQ(X11Zodov::fallbackHostPath("C:\\Zo_dov"), "");
    EXPECT_EQ(X11Zodov::fallbackHostPath(""), "");
    X11Zodov zodov(":0-none");
    EXPECT_EQ(zodov.hostPath("/home/u/bat"), "/home/u/bat");
    const std::string ours = "/tmp/設定 フォルダ";
    EXPECT_EQ(zodov.hostPath(zodov.zodovPath(ours)), ours);
}

// Polls until the condition holds or ten seconds passed.
bool eventually(const std::function<bool()>& done) {
    for (const auto end = Clock::now() + std::chrono::seconds(10); Clock::now() < end;) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// The dialog a pretend Zo_dov window opens when it receives "r", as Zo_dov's menu does.
struct FakeDialog {
    enum class Kind { NoDialog, Owned, SameProgram } kind = Kind::NoDialog;  // owned: WM_TRANSIENT_FOR
    int delayMs = 0;
};

// A pretend Zo_dov: windows with a title, a class and a process number, recording the keys
// each receives while a thread of its own handles the events, as a real program would.
class FakeWindows {
public:
    using Dialog = FakeDialog;

    // The event thread and the test share the connection; the test never reads events.
    explicit FakeWindows(const std::string& display) : d_((XInitThreads(), XOpenDisplay(display.c_str()))) {
        if (!d_) return;
        // A real program has read its keyboard map, and asked to hear of its changes, long
        // before any key arrives; Xlib does both on the first look-up.
        XKeysymToKeycode(d_, XK_a);
        XSync(d_, False);
    }
    ~FakeWindows() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (d_) XCloseDisplay(d_);
    }
    bool ok() const { return d_ != nullptr; }

    Window open(const std::string& title, const char* resName, const char* resClass, Dialog dialog = {},
                long pid = getpid()) {
        Window w = create(title, resName, resClass, pid);
        {
            std::lock_guard lock(m_);
            dialogs_[w] = dialog;
        }
        XMapWindow(d_, w);
        EXPECT_TRUE(eventually([&] { return viewable(w); })) << title;
        return w;
    }
    // What a window manager leaves of a minimised window: unmapped, WM_STATE Iconic. Without
    // the state it is a withdrawn window, which is not running.
    Window openUnmapped(const std::string& title, const char* resName, const char* resClass, bool iconic) {
        Window w = create(title, resName, resClass, getpid());
        if (iconic) {
            const Atom wmState = XInternAtom(d_, "WM_STATE", False);
            long state[2] = {IconicState, 0};
            XChangeProperty(d_, w, wmState, wmState, 32, PropModeReplace, reinterpret_cast<unsigned char*>(state), 2);
        }
        XSync(d_, False);
        return w;
    }
    // Minimised through the window manager, as the user's click does.
    void iconify(Window w) {
        XIconifyWindow(d_, w, DefaultScreen(d_));
        XSync(d_, False);
        EXPECT_TRUE(eventually([&] { return property(w, "WM_STATE", XInternAtom(d_, "WM_STATE", False)) ==
                                            std::optional<long>(IconicState); }));
    }
    void focus(Window w) {
        if (windowManagerRuns()) {
            XEvent ev{};
            ev.xclient.type = ClientMessage;
            ev.xclient.window = w;
            ev.xclient.message_type = XInternAtom(d_, "_NET_ACTIVE_WINDOW", False);
            ev.xclient.format = 32;
            ev.xclient.data.l[0] = 2;
            XSendEvent(d_, DefaultRootWindow(d_), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
            XSync(d_, False);
            EXPECT_TRUE(eventually([&] { return active() == w; }));
        } else {
            XSetInputFocus(d_, w, RevertToParent, CurrentTime);
            XSync(d_, False);
        }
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

    void run() {
        thread_ = std::thread([this] {
            while (!stop_) {
                openDueDialogs();
                pollfd p{ConnectionNumber(d_), POLLIN, 0};
                if (!XPending(d_) && poll(&p, 1, 10) <= 0) continue;
                while (XPending(d_)) {
                    XEvent ev;
                    XNextEvent(d_, &ev);
                    if (ev.type == MappingNotify) XRefreshKeyboardMapping(&ev.xmapping);
                    if (ev.type == MapNotify && isDialog(ev.xmap.window)) focus(ev.xmap.window);
                    if (ev.type != KeyPress) continue;
                    KeySym s = XLookupKeysym(&ev.xkey, (ev.xkey.state & ShiftMask) ? 1 : 0);
                    if (IsModifierKey(s)) continue;
                    std::lock_guard lock(m_);
                    received_[ev.xkey.window].push_back(describe(s, ev.xkey.state));
                    const Dialog& dialog = dialogs_[ev.xkey.window];
                    if (s == XK_r && !(ev.xkey.state & Mod1Mask) && dialog.kind != Dialog::Kind::NoDialog)
                        due_.push_back({ev.xkey.window, Clock::now() + std::chrono::milliseconds(dialog.delayMs)});
                }
            }
        });
    }
    std::vector<std::string> keysOf(Window w) {
        std::lock_guard lock(m_);
        return received_[w];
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

    Window create(const std::string& title, const char* resName, const char* resClass, long pid) {
        Window w = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 10, 10, 200, 100, 0, 0, 0);
        Xutf8SetWMProperties(d_, w, title.c_str(), title.c_str(), nullptr, 0, nullptr, nullptr, nullptr);
        XClassHint hint{const_cast<char*>(resName), const_cast<char*>(resClass)};
        XSetClassHint(d_, w, &hint);
        XChangeProperty(d_, w, XInternAtom(d_, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&pid), 1);
        XSelectInput(d_, w, KeyPressMask | StructureNotifyMask);
        return w;
    }
    bool isDialog(Window w) {
        std::lock_guard lock(m_);
        for (auto& [owner, dialog] : opened_)
            if (dialog == w) return true;
        return false;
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
            Window dialog = create("開く", hint.res_name, hint.res_class, getpid());
            XFree(hint.res_name);
            XFree(hint.res_class);
            {
                std::lock_guard lock(m_);
                if (dialogs_[owner].kind == Dialog::Kind::Owned) XSetTransientForHint(d_, dialog, owner);
                opened_[owner] = dialog;
            }
            XMapWindow(d_, dialog);  // focused once it is mapped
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
        if (s == XK_Return) return prefix + "Enter";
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
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex m_;
    std::map<Window, std::vector<std::string>> received_;
    std::map<Window, Dialog> dialogs_;
    std::map<Window, Window> opened_;  // owner -> the dialog it opened
    std::vector<Due> due_;
};

class X11ZodovServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
        ASSERT_TRUE(fake.ok());
    }
    XServer server;
    FakeWindows fake{server.name()};
};

std::vector<std::string> charsOf(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 4;
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}

const std::string kPath = "Z:\\tmp\\設定フォルダ\\a(1)[2]+%^~{}.jwf";

std::vector<std::string> pathAndEnter() {
    std::vector<std::string> want = charsOf(kPath);
    want.push_back("Enter");
    return want;
}

// The read keys as the write window sends them: the menu keys one by one to Zo_dov's window,
// then, once the dialog that "r" opens is in front, the path and Enter into the dialog.
void readThroughTheDialog(X11Zodov& control, FakeWindows& fake, Window zodov) {
    for (const KeyStroke& k : {KeyStroke::press("s", kAltMask), KeyStroke::press("f"), KeyStroke::press("r")})
        ASSERT_TRUE(control.sendKeys({k}));
    ASSERT_TRUE(eventually([&] { return control.dialogActive(); }));
    ASSERT_TRUE(control.sendKeys({KeyStroke::literal(kPath)}));
    ASSERT_TRUE(control.sendKeys({KeyStroke::press("Return")}));
    EXPECT_EQ(fake.keysOf(zodov), (std::vector<std::string>{"Alt+s", "f", "r"}));
    const Window dialog = fake.dialogOf(zodov);
    ASSERT_NE(dialog, 0u);
    EXPECT_EQ(fake.waitFor(dialog, pathAndEnter().size()), pathAndEnter());
}

TEST_F(X11ZodovServer, TypesTheReadKeysIntoTheVerifiedWindowOnly) {
    Window editor = fake.open("jw_win.jwf - editor", "editor", "Editor");
    Window zodov = fake.open("無題 - jw_win", "jw_win.exe", "Jw_win.exe");
    fake.focus(editor);
    fake.run();
    const std::vector<KeySym> keymap = fake.keymap();
    {
        X11Zodov control(server.name());
        ASSERT_TRUE(control.connected());
        EXPECT_FALSE(control.sendKeys({KeyStroke::literal("x")}));  // nothing activated yet
        EXPECT_TRUE(control.isRunning("jw_win"));
        ASSERT_TRUE(control.activate("jw_win"));
        EXPECT_FALSE(control.dialogActive());

        const Strokes strokes{KeyStroke::press("s", kAltMask), KeyStroke::press("f"), KeyStroke::press("r"),
                              KeyStroke::literal(kPath), KeyStroke::press("Return")};
        ASSERT_TRUE(control.sendKeys(strokes));

        std::vector<std::string> want{"Alt+s", "f", "r"};
        for (auto& c : pathAndEnter()) want.push_back(c);
        EXPECT_EQ(fake.waitFor(zodov, want.size()), want);
        EXPECT_TRUE(fake.keysOf(editor).empty());
        EXPECT_NE(fake.keymap(), keymap);  // the spare codes still carry their characters
    }
    EXPECT_EQ(fake.keymap(), keymap);  // and are given back at the end
}

TEST_F(X11ZodovServer, NothingIsTypedWhenZodovIsMissingOrNotInFront) {
    Window editor = fake.open("jw_win.jwf - editor", "editor", "Editor");
    fake.run();
    X11Zodov control(server.name());
    EXPECT_FALSE(control.isRunning("jw_win"));  // the title alone does not make it Zo_dov's
    EXPECT_FALSE(control.activate("jw_win"));
    EXPECT_FALSE(control.sendKeys({KeyStroke::literal("abc")}));

    Window zodov = fake.open("jw_win", "jw_win.exe", "Wine");
    ASSERT_TRUE(control.activate("jw_win"));
    fake.focus(editor);  // another window came to the front meanwhile
    EXPECT_FALSE(control.sendKeys({KeyStroke::literal("abc")}));
    EXPECT_FALSE(control.dialogActive());
    // A window of the same class but of another process is not this Zo_dov's.
    Window other = fake.open("開く", "jw_win.exe", "Wine", {}, getpid() + 1);
    fake.focus(other);
    EXPECT_FALSE(control.sendKeys({KeyStroke::literal("abc")}));
    EXPECT_FALSE(control.dialogActive());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(fake.keysOf(editor).empty());
    EXPECT_TRUE(fake.keysOf(zodov).empty());
    EXPECT_TRUE(fake.keysOf(other).empty());
}

class X11ZodovDialog : public X11ZodovServer, public ::testing::WithParamInterface<FakeDialog> {};

TEST_P(X11ZodovDialog, KeysFollowZodovIntoItsOwnDialog) {
    Window zodov = fake.open("無題 - jw_win", "jw_win.exe", "Wine", GetParam());
    fake.run();
    X11Zodov control(server.name());
    ASSERT_TRUE(control.activate("jw_win"));
    readThroughTheDialog(control, fake, zodov);
}

// Owned through WM_TRANSIENT_FOR and open at once; or only of the same program and process,
// and open after a while.
INSTANTIATE_TEST_SUITE_P(Dialogs, X11ZodovDialog,
                         ::testing::Values(FakeDialog{FakeDialog::Kind::Owned, 0},
                                           FakeDialog{FakeDialog::Kind::SameProgram, 500}));

TEST_F(X11ZodovServer, AMinimisedZodovRunsAndIsRestored) {
    Window editor = fake.open("editor", "editor", "Editor");
    fake.focus(editor);
    fake.run();
    X11Zodov control(server.name());
    fake.openUnmapped("jw_win", "jw_win.exe", "Wine", false);
    EXPECT_FALSE(control.isRunning("jw_win"));  // withdrawn: its program has closed it

    Window zodov = fake.openUnmapped("無題 - jw_win", "jw_win.exe", "Wine", true);
    EXPECT_TRUE(control.isRunning("jw_win"));
    ASSERT_TRUE(control.activate("jw_win"));
    EXPECT_TRUE(fake.viewable(zodov));
    ASSERT_TRUE(control.sendKeys({KeyStroke::literal("ok")}));
    EXPECT_EQ(fake.waitFor(zodov, 2), (std::vector<std::string>{"o", "k"}));
    EXPECT_TRUE(fake.keysOf(editor).empty());
}

TEST_F(X11ZodovServer, UnderAWindowManager) {
    if (!std::filesystem::exists("/usr/bin/openbox")) GTEST_SKIP() << "openbox is not installed";
    WindowManager wm(server.name());
    ASSERT_TRUE(wm.running()) << "openbox did not start";
    Window editor = fake.open("editor", "editor", "Editor");
    Window zodov = fake.open("無題 - jw_win", "jw_win.exe", "Wine", {FakeWindows::Dialog::Kind::Owned, 300});
    fake.run();
    fake.iconify(zodov);
    fake.focus(editor);

    X11Zodov control(server.name());
    EXPECT_TRUE(control.isRunning("jw_win"));
    ASSERT_TRUE(control.activate("jw_win"));  // through _NET_ACTIVE_WINDOW, which restores it
    EXPECT_EQ(fake.active(), zodov);
    readThroughTheDialog(control, fake, zodov);
    EXPECT_TRUE(fake.keysOf(editor).empty());
}

}  // namespace
}  // namespace platform::x11
