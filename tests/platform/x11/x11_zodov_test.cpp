// gtest goes before the X11 headers, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include "platform/x11/x11_zodov.h"
#include "support/fake_zodov.h"
#include "support/pretend_layer.h"
#include "support/scoped_env.h"
#include "support/test_folder.h"
#include "support/x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

namespace platform::x11 {
namespace {

namespace fs = std::filesystem;
using pelko::testing::PretendLayer;
using pelko::testing::WindowManager;
using pelko::testing::XServer;

// Paths are converted with the drive links of the prefix given, and no converter is started: a
// "winepath" on the PATH would leave its mark.
TEST(X11ZodovText, PathsGoThroughThePrefixsDrivesWithoutStartingAConverter) {
    const fs::path dir = pelko::testing::freshTestFolder("pelko-x11-paths-");
    const fs::path prefix = dir / "prefix";
    fs::create_directories(prefix / "dosdevices");
    fs::create_directories(prefix / "drive_c" / "JWW" / "自動保存");
    fs::create_symlink("../drive_c", prefix / "dosdevices" / "c:");
    fs::create_symlink("/", prefix / "dosdevices" / "z:");
    fs::create_directories(dir / "bin");
    {
        std::ofstream script(dir / "bin" / "winepath");
        script << "#!/bin/sh\ntouch '" << (dir / "started").string() << "'\necho 'Q:\\x'\n";
    }
    fs::permissions(dir / "bin" / "winepath", fs::perms::owner_all);
    pelko::testing::ScopedEnv path("PATH", (dir / "bin").string());

    X11Zodov zodov(":0-none", prefix);
    const std::string saveDir = (prefix / "drive_c" / "JWW" / "自動保存").string();
    EXPECT_EQ(zodov.hostPath("C:\\JWW\\自動保存"), saveDir);
    EXPECT_EQ(zodov.zodovPath(saveDir), "C:\\JWW\\自動保存");
    EXPECT_EQ(zodov.zodovPath("/tmp/設定 フォルダ"), "Z:\\tmp\\設定 フォルダ");
    EXPECT_EQ(zodov.hostPath("/home/u/bat"), "/home/u/bat");
    EXPECT_FALSE(fs::exists(dir / "started"));
    fs::remove_all(dir);
}

using FakeWindows = pelko::testing::FakeZodov;
using pelko::testing::eventually;

class X11ZodovServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!pelko::testing::onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not on PATH";
        ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
        ASSERT_NE(zodovProcess, 0) << "the pretend compatibility layer did not start";
        ASSERT_TRUE(fake.ok());
    }
    XServer server;
    PretendLayer wine;
    // The process of the compatibility layer that runs Zo_dov: the fakes' windows are its.
    const pid_t zodovProcess = wine.run(wine.program());
    FakeWindows fake{server.name(), {}, zodovProcess};
};

// A key that goes down while Zo_dov is being brought forward (the user's, pressed a moment after
// the click) is let go before Zo_dov takes the focus: a key down then would repeat into its main
// window, and the layer would hand a modifier down then on to it as a key of its own.
TEST_F(X11ZodovServer, AKeyPressedAsZodovComesForwardIsLetGoBeforeItTakesTheFocus) {
    FakeWindows layer(server.name(), {.takesFocusItself = true, .takesFocusOnlyWhenAllowed = true}, zodovProcess);
    const Window zodov = layer.open("無題 - jw_win", "jw_win.exe", "Wine");
    layer.run();
    X11Zodov control(server.name());
    bool activated = false;
    std::thread bringing([&] { activated = control.activate("jw_win"); });
    // Zo_dov is asked to take the focus, and has not taken it yet.
    EXPECT_TRUE(eventually([&] { return layer.focusRequests() > 0; }));
    Display* d = fake.display();
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_Shift_L), True, CurrentTime);
    XSync(d, False);
    const auto keysDown = [d] {
        char keys[32];
        XQueryKeymap(d, keys);
        return std::any_of(std::begin(keys), std::end(keys), [](char k) { return k != 0; });
    };
    EXPECT_TRUE(eventually([&] { return !keysDown(); }));
    layer.allowFocus();
    bringing.join();
    ASSERT_TRUE(activated);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(layer.keysOf(zodov), std::vector<std::string>{});
}

// A Zo_dov whose process has ended runs no more, though a window of its may still be there.
TEST_F(X11ZodovServer, AZodovWhoseProcessEndedRunsNoMore) {
    const pid_t process = wine.run(wine.program());
    ASSERT_NE(process, 0);
    fake.open("無題 - jw_win", "jw_win.exe", "Wine", process);
    fake.run();
    X11Zodov control(server.name());
    EXPECT_TRUE(control.isRunning("jw_win"));
    kill(process, SIGKILL);
    EXPECT_TRUE(eventually([&] { return !control.isRunning("jw_win"); }));
    EXPECT_FALSE(control.activate("jw_win"));
}

// A Zo_dov of this program folder is told by the program its process runs: the layer maps the
// program from its file. Another folder's Zo_dov is not this folder's, though it lies on top.
TEST_F(X11ZodovServer, TheZodovOfThisProgramFolderAndNoOther) {
    const fs::path here = wine.program("ここ/Jw_win.exe"), there = wine.program("よそ/Jw_win.exe");
    const pid_t ours = wine.run(here), theirs = wine.run(there);
    ASSERT_NE(ours, 0);
    ASSERT_NE(theirs, 0);
    const Window mine = fake.open("無題 - jw_win", "jw_win.exe", "Wine", ours);
    const Window others = fake.open("無題 - jw_win", "jw_win.exe", "Wine", theirs);
    fake.run();
    ASSERT_TRUE(fake.focus(others));
    X11Zodov control(server.name());
    EXPECT_TRUE(control.isRunning("jw_win", {here}));
    EXPECT_FALSE(control.isRunning("jw_win", {wine.program("どこにもない/Jw_win.exe")}));
    ASSERT_TRUE(control.activate("jw_win", {here}));
    EXPECT_EQ(fake.active(), mine);
    ASSERT_TRUE(control.activate("jw_win", {there}));
    EXPECT_EQ(fake.active(), others);
}

// Only a window of Zo_dov's class shown by a process of the compatibility layer is Zo_dov's:
// neither a title alone nor the class on another program's window.
TEST_F(X11ZodovServer, NothingComesForwardWithoutAVerifiedZodovWindow) {
    const Window editor = fake.open("jw_win.jwf - editor", "editor", "Editor");
    fake.run();
    X11Zodov control(server.name());
    EXPECT_FALSE(control.isRunning("jw_win"));
    EXPECT_FALSE(control.activate("jw_win"));

    FakeWindows lookalike(server.name());
    const Window alike = lookalike.open("jw_win", "jw_win.exe", "jw_win.exe");
    lookalike.run();
    ASSERT_TRUE(fake.focus(editor));
    EXPECT_FALSE(control.isRunning("jw_win"));
    EXPECT_FALSE(control.activate("jw_win"));
    EXPECT_NE(fake.active(), alike);

    const Window zodov = fake.open("jw_win", "jw_win.exe", "Wine");
    ASSERT_TRUE(fake.focus(editor));
    ASSERT_TRUE(control.activate("jw_win"));
    EXPECT_EQ(fake.active(), zodov);
}

// Two Zo_dov: the one the user brought forward last comes forward again after the user went to
// another window, with a window manager (which keeps the stacking order in
// _NET_CLIENT_LIST_STACKING) or without one (the root's children).
class X11ZodovTwo : public X11ZodovServer, public ::testing::WithParamInterface<const char*> {};

TEST_P(X11ZodovTwo, TheZodovBroughtForwardLastComesForward) {
    std::optional<WindowManager> wm;
    if (*GetParam()) {
        if (!pelko::testing::onPath(GetParam())) GTEST_SKIP() << GetParam() << " is not on PATH";
        wm.emplace(server.name(), GetParam());
        ASSERT_TRUE(wm->running()) << GetParam() << " did not start";
    }
    const pid_t second = wine.run(wine.program());
    ASSERT_NE(second, 0);
    const Window first = fake.open("無題 - jw_win", "jw_win.exe", "jw_win.exe");
    const Window later = fake.open("無題 - jw_win", "jw_win.exe", "jw_win.exe", second);
    const Window editor = fake.open("editor", "editor", "Editor", getpid());
    fake.run();
    X11Zodov control(server.name());
    for (const Window last : {later, first, later}) {
        ASSERT_TRUE(fake.focus(last));
        ASSERT_TRUE(fake.focus(editor));
        ASSERT_TRUE(control.activate("jw_win"));
        EXPECT_EQ(fake.active(), last);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, X11ZodovTwo, ::testing::Values("", "openbox", "metacity"),
                         [](const auto& info) { return *info.param ? std::string(info.param) : std::string("None"); });

// A Zo_dov that shows a window of its own over its main window (a dialog, a message) comes
// forward with it: that window in front is Zo_dov's.
TEST_F(X11ZodovServer, AZodovWithADialogOfItsOwnComesForward) {
    if (!pelko::testing::onPath("openbox")) GTEST_SKIP() << "openbox is not on PATH";
    WindowManager wm(server.name());
    ASSERT_TRUE(wm.running()) << "openbox did not start";
    const Window zodov = fake.open("無題 - jw_win", "jw_win.exe", "Wine");
    const Window dialog = fake.open("開く", "jw_win.exe", "Wine", 0, zodov);
    const Window editor = fake.open("editor", "editor", "Editor", getpid());
    fake.run();
    ASSERT_TRUE(fake.focus(editor));
    X11Zodov control(server.name());
    ASSERT_TRUE(control.activate("jw_win"));
    EXPECT_TRUE(fake.active() == zodov || fake.active() == dialog) << fake.active();
}

TEST_F(X11ZodovServer, AMinimisedZodovRunsAndIsRestored) {
    Window editor = fake.open("editor", "editor", "Editor");
    ASSERT_TRUE(fake.focus(editor));
    fake.run();
    X11Zodov control(server.name());
    fake.openUnmapped("jw_win", "jw_win.exe", "Wine", false);
    EXPECT_FALSE(control.isRunning("jw_win"));  // withdrawn: its program has closed it

    Window zodov = fake.openUnmapped("無題 - jw_win", "jw_win.exe", "Wine", true);
    EXPECT_TRUE(control.isRunning("jw_win"));
    ASSERT_TRUE(control.activate("jw_win"));
    EXPECT_TRUE(fake.viewable(zodov));
    EXPECT_EQ(fake.active(), zodov);
}

TEST_F(X11ZodovServer, UnderAWindowManager) {
    if (!pelko::testing::onPath("openbox")) GTEST_SKIP() << "openbox is not on PATH";
    WindowManager wm(server.name());
    ASSERT_TRUE(wm.running()) << "openbox did not start";
    Window editor = fake.open("editor", "editor", "Editor");
    Window zodov = fake.open("無題 - jw_win", "jw_win.exe", "Wine");
    fake.run();
    ASSERT_TRUE(fake.iconify(zodov));
    ASSERT_TRUE(fake.focus(editor));

    X11Zodov control(server.name());
    EXPECT_TRUE(control.isRunning("jw_win"));
    ASSERT_TRUE(control.activate("jw_win"));  // through _NET_ACTIVE_WINDOW, which restores it
    EXPECT_EQ(fake.active(), zodov);
}

}  // namespace
}  // namespace platform::x11
