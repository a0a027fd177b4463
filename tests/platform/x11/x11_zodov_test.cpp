// gtest goes before the X11 headers, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include "platform/x11/x11_zodov.h"
#include "support/x_session.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

namespace platform::x11 {
namespace {

using Strokes = std::vector<KeyStroke>;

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

using pelko::testing::XServer;

// A pretend Zo_dov: windows with a title and class, recording the keys each receives while a
// thread of its own handles the events, as a real program would.
class FakeWindows {
public:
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
    Window open(const std::string& title, const char* resName, const char* resClass) {
        Window w = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 10, 10, 200, 100, 0, 0, 0);
        Xutf8SetWMProperties(d_, w, title.c_str(), title.c_str(), nullptr, 0, nullptr, nullptr, nullptr);
        XClassHint hint{const_cast<char*>(resName), const_cast<char*>(resClass)};
        XSetClassHint(d_, w, &hint);
        XSelectInput(d_, w, KeyPressMask);
        XMapWindow(d_, w);
        waitViewable(w);
        return w;
    }
    void waitViewable(Window w) {
        XWindowAttributes attrs{};
        for (int i = 0; i < 1000; ++i) {
            if (XGetWindowAttributes(d_, w, &attrs) && attrs.map_state == IsViewable) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    void focus(Window w) {
        XSetInputFocus(d_, w, RevertToParent, CurrentTime);
        XSync(d_, False);
    }
    void run() {
        thread_ = std::thread([this] {
            while (!stop_) {
                pollfd p{ConnectionNumber(d_), POLLIN, 0};
                if (!XPending(d_) && poll(&p, 1, 20) <= 0) continue;
                while (XPending(d_)) {
                    XEvent ev;
                    XNextEvent(d_, &ev);
                    if (ev.type == MappingNotify) XRefreshKeyboardMapping(&ev.xmapping);
                    if (ev.type != KeyPress) continue;
                    KeySym s = XLookupKeysym(&ev.xkey, (ev.xkey.state & ShiftMask) ? 1 : 0);
                    if (IsModifierKey(s)) continue;
                    std::lock_guard lock(m_);
                    received_[ev.xkey.window].push_back(describe(s, ev.xkey.state));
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
        for (int i = 0; i < 1000 && keysOf(w).size() < n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return keysOf(w);
    }
    bool ok() const { return d_ != nullptr; }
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

        const std::string path = "Z:\\tmp\\設定フォルダ\\a(1)[2]+%^~{}.jwf";
        const Strokes strokes{KeyStroke::press("s", kAltMask), KeyStroke::press("f"), KeyStroke::press("r"),
                              KeyStroke::literal(path), KeyStroke::press("Return")};
        ASSERT_TRUE(control.sendKeys(strokes));

        std::vector<std::string> want{"Alt+s", "f", "r"};
        for (auto& c : charsOf(path)) want.push_back(c);
        want.push_back("Enter");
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
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(fake.keysOf(editor).empty());
    EXPECT_TRUE(fake.keysOf(zodov).empty());
}

}  // namespace
}  // namespace platform::x11
