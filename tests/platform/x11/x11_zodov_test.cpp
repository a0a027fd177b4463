// gtest goes before the X11 headers, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include "platform/x11/x11_zodov.h"
#include "support/fake_zodov.h"
#include "support/other_clipboard.h"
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
#include <atomic>
#include <iterator>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace platform::x11 {
namespace {

namespace fs = std::filesystem;
using Strokes = std::vector<KeyStroke>;
using Clock = std::chrono::steady_clock;
using pelko::testing::ClipForm;
using pelko::testing::OtherClipboard;
using pelko::testing::PretendLayer;
using pelko::testing::WindowManager;
using pelko::testing::XServer;

TEST(X11ZodovText, TitleRanks) {
    struct Case {
        const char* title;
        int rank;
    };
    const Case cases[] = {
        {"jw_win", 3}, {"JW_WIN", 3}, {"jw_win - 無題", 2}, {"無題 - jw_win", 1}, {"a jw_win b", 0}, {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(X11Zodov::titleMatchRank(c.title, "jw_win"), c.rank) << c.title;
}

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
using pelko::testing::FakeDialog;
using pelko::testing::charsOf;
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

const std::string kPath = "Z:\\tmp\\設定フォルダ\\a(1)[2]+%^~{}.jwf";

// What reaches the dialog: the name box's key, the path, Enter.
std::vector<std::string> pathAndEnter() {
    std::vector<std::string> want{"Alt+n"};
    for (const std::string& c : charsOf(kPath)) want.push_back(c);
    want.push_back("Enter");
    return want;
}

// The read keys as the write window sends them: the menu keys one by one to Zo_dov's window,
// then, once the dialog that "r" opens is in front, the name box's key, the path and Enter into
// the dialog.
void readThroughTheDialog(X11Zodov& control, FakeWindows& fake, Window zodov, std::vector<std::string> before = {}) {
    for (const KeyStroke& k : {KeyStroke::press("s", kAltMask), KeyStroke::press("f"), KeyStroke::press("r")})
        ASSERT_TRUE(control.sendKeys({k}));
    ASSERT_TRUE(eventually([&] { return control.dialogActive(); }));
    ASSERT_TRUE(control.sendKeys({KeyStroke::press("n", kAltMask)}));
    ASSERT_TRUE(control.sendKeys({KeyStroke::literal(kPath)}));
    ASSERT_TRUE(control.dialogActive());
    EXPECT_TRUE(control.dialogOpen());
    ASSERT_TRUE(control.sendKeys({KeyStroke::press("Return")}));
    for (const char* k : {"Alt+s", "f", "r"}) before.push_back(k);
    EXPECT_EQ(fake.keysOf(zodov), before);
    const Window dialog = fake.dialogOf(zodov);
    ASSERT_NE(dialog, 0u);
    EXPECT_EQ(fake.waitFor(dialog, pathAndEnter().size()), pathAndEnter());
    // Enter closed it.
    EXPECT_TRUE(eventually([&] { return !control.dialogOpen(); }));
}

TEST_F(X11ZodovServer, TypesTheReadKeysIntoTheVerifiedWindowOnly) {
    Window editor = fake.open("jw_win.jwf - editor", "editor", "Editor");
    Window zodov = fake.open("無題 - jw_win", "jw_win.exe", "Jw_win.exe");
    ASSERT_TRUE(fake.focus(editor));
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
                              KeyStroke::press("n", kAltMask), KeyStroke::literal(kPath), KeyStroke::press("Return")};
        ASSERT_TRUE(control.sendKeys(strokes));

        std::vector<std::string> want{"Alt+s", "f", "r"};
        for (auto& c : pathAndEnter()) want.push_back(c);
        EXPECT_EQ(fake.waitFor(zodov, want.size()), want);
        EXPECT_TRUE(fake.keysOf(editor).empty());
    }
    // The path's characters beyond the keyboard map went through the clipboard, not through
    // key codes given other characters.
    EXPECT_EQ(fake.keymap(), keymap);
}

// Like the compatibility layer: a program that reads the keyboard map once, so that a key code
// given another character later types nothing.
TEST_F(X11ZodovServer, AJapanesePathArrivesWholeWhereRemappedKeyCodesAreIgnored) {
    FakeWindows layer(server.name(), {.ignoresRemappedKeys = true}, zodovProcess);
    Window zodov = layer.open("無題 - jw_win", "jw_win.exe", "Wine", {FakeDialog::Kind::Owned, 0});
    layer.run();
    Display* d = layer.display();
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    X11Zodov control(server.name());
    ASSERT_TRUE(control.activate("jw_win"));
    // Plain ASCII is typed: the clipboard stays as it was.
    EXPECT_TRUE(control.typesText("Z:\\tmp\\a(1).jwf"));
    EXPECT_FALSE(control.typesText(kPath));
    ASSERT_TRUE(control.sendKeys({KeyStroke::literal("ok")}));
    EXPECT_EQ(layer.waitFor(zodov, 2), (std::vector<std::string>{"o", "k"}));
    EXPECT_EQ(XGetSelectionOwner(d, clipboard), 0u);
    // A pasted stroke goes over through the clipboard whatever it holds.
    ASSERT_TRUE(control.sendKeys({KeyStroke::pasted("ok")}));
    EXPECT_EQ(layer.waitFor(zodov, 4), (std::vector<std::string>{"o", "k", "o", "k"}));
    EXPECT_NE(XGetSelectionOwner(d, clipboard), 0u);
    control.restoreClipboard();
    layer.clearKeys();
    readThroughTheDialog(control, layer, zodov);
}

// Like the layer, a program with a clipboard of its own, which takes note of a new owner a while
// after the change and until then pastes from what it knew: from an empty clipboard, nothing.
// The path waits until Zo_dov has taken note (one Ctrl+V). A Ctrl+V that asked for nothing is
// said so, with no other key after it (Home and Shift+End would move a file list's selection),
// and the path pasted once more arrives once.
TEST_F(X11ZodovServer, APastedPathWaitsUntilZodovHasTakenNoteOfTheClipboard) {
    const struct {
        const char* what;
        pelko::testing::FakeZodovModes modes;
        int sends;  // how many sends of the path it takes
    } cases[] = {
        {"takes note late", {.ignoresRemappedKeys = true, .noticesOwnerAfterMs = 600}, 1},
        {"misses the first paste", {.ignoresRemappedKeys = true, .missesFirstPaste = true}, 2},
    };
    Display* d = fake.display();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(XGetSelectionOwner(d, XInternAtom(d, "CLIPBOARD", False)), 0u);
        FakeWindows layer(server.name(), c.modes, zodovProcess);
        const Window zodov = layer.open("無題 - jw_win", "jw_win.exe", "Wine");
        layer.run();
        X11Zodov control(server.name());
        ASSERT_TRUE(control.activate("jw_win"));
        for (int send = 1; send < c.sends; ++send)
            EXPECT_EQ(control.sendKeys({KeyStroke::literal(kPath)}).end, platform::SendEnd::NotAskedFor);
        EXPECT_TRUE(control.sendKeys({KeyStroke::literal(kPath)}));
        EXPECT_EQ(layer.waitFor(zodov, charsOf(kPath).size()), charsOf(kPath));
        control.restoreClipboard();
    }
}

const ClipForm kUsersText{"UTF8_STRING", "UTF8_STRING", 8, "利用者の文字"};
const ClipForm kImage{"image/png", "image/png", 8, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01", 20)};
// A form only its program knows, of 32-bit items.
const ClipForm kOwnForm{"application/x-drawing-marks", "INTEGER", 32, std::string("\x01\0\0\0\xff\xff\xff\xff", 8)};

// A path the keyboard cannot type borrows the clipboard. Afterwards the user's clipboard is on
// it again in every form its owner offered (an image without any text too), given to a program
// that pastes while this one makes no call at all, whether or not Zo_dov took the path; a
// clipboard that was empty is left empty, and one that another program took meanwhile stays
// that program's.
TEST_F(X11ZodovServer, TheClipboardIsGivenBackInEveryFormAfterAPastedPath) {
    Display* d = fake.display();
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    const struct {
        bool pastes;
        std::vector<ClipForm> forms;
    } cases[] = {{true, {kUsersText}}, {false, {kUsersText}}, {true, {}}, {true, {kImage}},
                 {true, {kImage, kOwnForm, kUsersText}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pastes ? "pasted, " : "not pasted, ") + std::to_string(c.forms.size()) + " forms");
        OtherClipboard user(server.name());
        if (!c.forms.empty()) { ASSERT_TRUE(user.own(c.forms)); }
        FakeWindows layer(server.name(), {.ignoresRemappedKeys = true, .ignoresPaste = !c.pastes}, zodovProcess);
        const Window zodov = layer.open("無題 - jw_win", "jw_win.exe", "Wine");
        layer.run();
        X11Zodov control(server.name());
        ASSERT_TRUE(control.activate("jw_win"));
        EXPECT_EQ(static_cast<bool>(control.sendKeys({KeyStroke::literal(kPath)})), c.pastes);
        if (c.pastes) { EXPECT_EQ(layer.waitFor(zodov, charsOf(kPath).size()), charsOf(kPath)); }
        control.restoreClipboard();
        for (const ClipForm& form : c.forms)
            EXPECT_EQ(pelko::testing::clipboardForm(server.name(), form.target), form) << form.target;
        if (c.forms.empty()) { EXPECT_EQ(XGetSelectionOwner(d, clipboard), 0u); }
        if (c.forms.size() == 1 && c.forms[0] == kImage) {
            // No text: the path is not left behind in any form.
            EXPECT_EQ(pelko::testing::clipboardForm(server.name(), "UTF8_STRING"), (ClipForm{"UTF8_STRING", "", 0, {}}));
        }
    }

    FakeWindows layer(server.name(), {.ignoresRemappedKeys = true}, zodovProcess);
    layer.open("無題 - jw_win", "jw_win.exe", "Wine");
    layer.run();
    X11Zodov control(server.name());
    ASSERT_TRUE(control.activate("jw_win"));
    ASSERT_TRUE(control.sendKeys({KeyStroke::literal(kPath)}));
    const Window other = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, clipboard, other, CurrentTime);
    XSync(d, False);
    control.restoreClipboard();
    EXPECT_EQ(XGetSelectionOwner(d, clipboard), other);
}

// A pasted path that nothing asks for while Zo_dov stays in front (its focus is on something that
// does not paste) is told apart from keys that found another window in front, and no key but
// Ctrl+V reaches Zo_dov. Pasted again after another program took the clipboard, it does not take
// the clipboard back, and the send says so: that program's text stays, also when the kept
// contents go back.
TEST_F(X11ZodovServer, APasteNothingTookIsToldApartFromAWindowThatLeftTheFront) {
    using platform::SendEnd;
    Window editor = fake.open("editor", "editor", "Editor");
    FakeWindows layer(server.name(), {.ignoresRemappedKeys = true, .ignoresPaste = true}, zodovProcess);
    const Window zodov = layer.open("無題 - jw_win", "jw_win.exe", "Wine");
    layer.run();
    fake.run();
    X11Zodov control(server.name());
    ASSERT_TRUE(control.activate("jw_win"));
    const platform::SendResult notAsked = control.sendKeys({KeyStroke::literal(kPath)});
    EXPECT_EQ(notAsked.end, SendEnd::NotAskedFor);
    EXPECT_EQ(notAsked.keys, 1u);  // Ctrl+V
    EXPECT_EQ(control.sendKeys({KeyStroke::pasted("ok")}).end, SendEnd::NotAskedFor);
    ASSERT_TRUE(control.sendKeys({KeyStroke::press("x")}));
    EXPECT_EQ(layer.waitFor(zodov, 1), std::vector<std::string>{"x"});

    OtherClipboard user(server.name());
    ASSERT_TRUE(user.own({kUsersText}));
    EXPECT_EQ(control.sendKeys({KeyStroke::literal(kPath)}).end, SendEnd::ClipboardTaken);
    EXPECT_EQ(pelko::testing::clipboardForm(server.name(), kUsersText.target), kUsersText);
    control.restoreClipboard();
    EXPECT_EQ(pelko::testing::clipboardForm(server.name(), kUsersText.target), kUsersText);

    ASSERT_TRUE(fake.focus(editor));
    for (const char* text : {"ok", kPath.c_str()}) {
        SCOPED_TRACE(text);
        const platform::SendResult refused = control.sendKeys({KeyStroke::literal(text)});
        EXPECT_EQ(refused.end, SendEnd::LeftTheFront);
        EXPECT_EQ(refused.keys, 0u);
    }
    control.restoreClipboard();
    EXPECT_TRUE(fake.keysOf(editor).empty());
    EXPECT_EQ(layer.keysOf(zodov), std::vector<std::string>{"x"});
}

// A clipboard that cannot be read whole (its owner leaves a form unanswered) is not taken: the
// path is not pasted, nothing is typed, and the clipboard stays its owner's.
TEST_F(X11ZodovServer, AClipboardThatCannotBeReadWholeIsNotTaken) {
    OtherClipboard user(server.name());
    ASSERT_TRUE(user.own({kImage, kUsersText}, {"image/png"}));
    FakeWindows layer(server.name(), {.ignoresRemappedKeys = true}, zodovProcess);
    const Window zodov = layer.open("無題 - jw_win", "jw_win.exe", "Wine");
    layer.run();
    X11Zodov control(server.name());
    ASSERT_TRUE(control.activate("jw_win"));
    EXPECT_FALSE(control.sendKeys({KeyStroke::literal(kPath)}));
    Display* d = fake.display();
    EXPECT_EQ(XGetSelectionOwner(d, XInternAtom(d, "CLIPBOARD", False)), user.window());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(layer.keysOf(zodov).empty());
}

// When the program ends, what it gave back goes to the desktop's clipboard manager, which keeps
// it after the program is gone.
TEST_F(X11ZodovServer, TheGivenBackClipboardGoesToTheClipboardManagerAtTheEnd) {
    OtherClipboard manager(server.name());
    ASSERT_TRUE(manager.manage());
    {
        OtherClipboard user(server.name());
        ASSERT_TRUE(user.own({kImage, kUsersText}));
        FakeWindows layer(server.name(), {.ignoresRemappedKeys = true}, zodovProcess);
        const Window zodov = layer.open("無題 - jw_win", "jw_win.exe", "Wine");
        layer.run();
        X11Zodov control(server.name());
        ASSERT_TRUE(control.activate("jw_win"));
        ASSERT_TRUE(control.sendKeys({KeyStroke::literal(kPath)}));
        EXPECT_EQ(layer.waitFor(zodov, charsOf(kPath).size()), charsOf(kPath));
        control.restoreClipboard();
    }  // this program ends, and so do Zo_dov and the program the clipboard came from
    EXPECT_EQ(manager.saves(), 1);
    EXPECT_EQ(pelko::testing::clipboardForm(server.name(), "image/png"), kImage);
    EXPECT_EQ(pelko::testing::clipboardForm(server.name(), "UTF8_STRING"), kUsersText);
}

// The read keys reach the dialog whatever the layer does with the input focus and whatever key
// is down when they go out.
TEST_F(X11ZodovServer, TheReadKeysReachTheDialog) {
    const struct {
        const char* what;
        pelko::testing::FakeZodovModes modes;
        FakeDialog dialog;
        KeySym held;  // pressed before, and left down
    } cases[] = {
        // Left down by another program, or the user's Return that started the sending, held: it
        // would make Enter a repeat that the dialog ignores, or add its modifier to the keys
        // typed. Every key arrives as a fresh press, and no repeat of the held Return reaches
        // Zo_dov.
        {"a Return left down", {}, {FakeDialog::Kind::Owned, 0}, XK_Return},
        {"a Shift left down", {}, {FakeDialog::Kind::Owned, 0}, XK_Shift_L},
        // A program that maps its dialog at once but gives it the input focus only a while
        // later: a key sent meanwhile would reach its main window, so the dialog is given the
        // focus first.
        {"the dialog focused late", {.focusesDialogAfterMs = 1000}, {FakeDialog::Kind::Owned, 0}, 0},
        // Without a window manager the layer gives its menu the input focus; once "R" has chosen
        // the item, the menu closes a while later, the focus falls back to the root window, and
        // the dialog shows without it. The menu is no dialog to type the path into, and the
        // dialog gets the focus.
        {"the menu takes the focus", {.focusStaysOnOwner = true, .menuClosesAfterMs = 150},
         {FakeDialog::Kind::Owned, 300}, 0},
        // Without a window manager the layer's windows take no input focus from others: the
        // focus set on them leaves their keys with the window the layer made active before (none
        // here), and they are lost. Asked to take the focus (WM_TAKE_FOCUS), as a window manager
        // asks, Zo_dov's window and then its dialog become the layer's active window.
        {"asked to take the focus",
         {.focusStaysOnOwner = true, .menuClosesAfterMs = 150, .takesFocusItself = true},
         {FakeDialog::Kind::Owned, 300}, 0},
    };
    Display* d = fake.display();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.held) {
            // Pressed through XTest on this display, and left down.
            XTestFakeKeyEvent(d, XKeysymToKeycode(d, c.held), True, CurrentTime);
            XSync(d, False);
        }
        FakeWindows layer(server.name(), c.modes, zodovProcess);
        const Window zodov = layer.open("無題 - jw_win", "jw_win.exe", "Wine", c.dialog);
        layer.run();
        X11Zodov control(server.name());
        ASSERT_TRUE(control.activate("jw_win"));
        readThroughTheDialog(control, layer, zodov);
    }
}

// A key that goes down while Zo_dov is being brought forward (the user's, pressed a moment after
// the click) is let go before Zo_dov takes the focus: a key down then would repeat into its main
// window, and the layer would hand a modifier down then on to it as a key of its own.
TEST_F(X11ZodovServer, AKeyPressedAsZodovComesForwardIsLetGoBeforeItTakesTheFocus) {
    FakeWindows layer(server.name(), {.takesFocusItself = true, .takesFocusOnlyWhenAllowed = true}, zodovProcess);
    const Window zodov = layer.open("無題 - jw_win", "jw_win.exe", "Wine", {FakeDialog::Kind::Owned, 0});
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
    readThroughTheDialog(control, layer, zodov);
}

// A key the user presses once Zo_dov is in front (the Return that follows the click a moment
// later, held) reaches Zo_dov's main window as one press; it is let go as the keys go out, not
// waited for while it repeats into Zo_dov.
TEST_F(X11ZodovServer, AKeyHeldIntoZodovIsLetGoBeforeItRepeats) {
    FakeWindows layer(server.name(), {}, zodovProcess);
    const Window zodov = layer.open("無題 - jw_win", "jw_win.exe", "Wine", {FakeDialog::Kind::Owned, 0});
    layer.run();
    X11Zodov control(server.name());
    ASSERT_TRUE(control.activate("jw_win"));
    Display* d = fake.display();
    const KeyCode returnKey = XKeysymToKeycode(d, XK_Return);
    XTestFakeKeyEvent(d, returnKey, True, CurrentTime);
    XSync(d, False);
    ASSERT_EQ(layer.waitFor(zodov, 1), std::vector<std::string>{"Enter"});
    readThroughTheDialog(control, layer, zodov, {"Enter"});
    XTestFakeKeyEvent(d, returnKey, False, CurrentTime);
    XSync(d, False);
}

// A Zo_dov whose process has ended runs no more, though a window of its may still be there: a
// dialog that closed with it read nothing.
TEST_F(X11ZodovServer, AZodovWhoseProcessEndedRunsNoMore) {
    const pid_t process = wine.run(wine.program());
    ASSERT_NE(process, 0);
    fake.open("無題 - jw_win", "jw_win.exe", "Wine", {}, process);
    fake.run();
    X11Zodov control(server.name());
    EXPECT_FALSE(control.stillRunning());  // none activated
    ASSERT_TRUE(control.activate("jw_win"));
    EXPECT_TRUE(control.stillRunning());
    kill(process, SIGKILL);
    EXPECT_TRUE(eventually([&] { return !control.stillRunning(); }));
}

// A Zo_dov is told by its process: the program's own start, or a process that one started (the
// compatibility layer's), and never another Zo_dov, even one whose title matches better.
TEST_F(X11ZodovServer, TheWindowOfTheProcessStartedAndNoOther) {
    const pid_t started = wine.run(wine.program()), another = wine.run(wine.program());
    ASSERT_NE(started, 0);
    ASSERT_NE(another, 0);
    const Window mine = fake.open("無題 - jw_win", "jw_win.exe", "Wine", {}, started);
    const Window others = fake.open("jw_win", "jw_win.exe", "Wine", {}, another);
    fake.run();
    X11Zodov control(server.name());
    EXPECT_TRUE(control.isRunning("jw_win", {started, {}}));
    EXPECT_FALSE(control.isRunning("jw_win", {started + 100000, {}}));
    ASSERT_TRUE(control.activate("jw_win", {started, {}}));
    EXPECT_EQ(fake.active(), mine);
    ASSERT_TRUE(control.activate("jw_win", {another, {}}));
    EXPECT_EQ(fake.active(), others);
    // This process started both: either is its, and the better title wins.
    ASSERT_TRUE(control.activate("jw_win", {getpid(), {}}));
    EXPECT_EQ(fake.active(), others);
}

// A Zo_dov of this program folder is told by the program its process runs: the layer maps the
// program from its file. Another folder's Zo_dov is not this folder's, though it lies on top.
TEST_F(X11ZodovServer, TheZodovOfThisProgramFolderAndNoOther) {
    const fs::path here = wine.program("ここ/Jw_win.exe"), there = wine.program("よそ/Jw_win.exe");
    const pid_t ours = wine.run(here), theirs = wine.run(there);
    ASSERT_NE(ours, 0);
    ASSERT_NE(theirs, 0);
    const Window mine = fake.open("無題 - jw_win", "jw_win.exe", "Wine", {}, ours);
    const Window others = fake.open("無題 - jw_win", "jw_win.exe", "Wine", {}, theirs);
    fake.run();
    ASSERT_TRUE(fake.focus(others));
    X11Zodov control(server.name());
    EXPECT_TRUE(control.isRunning("jw_win", {0, here}));
    EXPECT_FALSE(control.isRunning("jw_win", {0, wine.program("どこにもない/Jw_win.exe")}));
    ASSERT_TRUE(control.activate("jw_win", {0, here}));
    EXPECT_EQ(fake.active(), mine);
    ASSERT_TRUE(control.activate("jw_win", {0, there}));
    EXPECT_EQ(fake.active(), others);
    // The process started, and running this folder's program.
    EXPECT_TRUE(control.isRunning("jw_win", {getpid(), here}));
    EXPECT_FALSE(control.isRunning("jw_win", {theirs, here}));
}

// Without a window manager the layer maps the dialog above Zo_dov's main window but leaves
// the input focus on the main window, which passes the keys on to the dialog.
TEST_F(X11ZodovServer, WithoutAWindowManagerTheDialogAboveZodovIsInFrontThoughTheFocusStays) {
    FakeWindows layer(server.name(), {.focusStaysOnOwner = true}, zodovProcess);
    Window zodov = layer.open("無題 - jw_win", "jw_win.exe", "Wine", {FakeDialog::Kind::Owned, 200});
    layer.run();
    X11Zodov control(server.name());
    ASSERT_TRUE(control.activate("jw_win"));
    EXPECT_FALSE(control.dialogActive());

    // Owned by Zo_dov and above it, but of another process: not Zo_dov's dialog.
    Display* d = fake.display();
    Window stranger = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 50, 50, 0, 0, 0);
    XSetTransientForHint(d, stranger, zodov);
    long otherPid = getpid() + 1;
    XChangeProperty(d, stranger, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&otherPid), 1);
    XMapRaised(d, stranger);
    ASSERT_TRUE(eventually([&] { return fake.viewable(stranger); }));
    EXPECT_FALSE(control.dialogActive());
    XDestroyWindow(d, stranger);
    XSync(d, False);

    readThroughTheDialog(control, layer, zodov);
}

TEST_F(X11ZodovServer, NothingIsTypedWhenZodovIsMissingOrNotInFront) {
    Window editor = fake.open("jw_win.jwf - editor", "editor", "Editor");
    fake.run();
    X11Zodov control(server.name());
    EXPECT_FALSE(control.isRunning("jw_win"));  // the title alone does not make it Zo_dov's
    EXPECT_FALSE(control.activate("jw_win"));
    EXPECT_FALSE(control.sendKeys({KeyStroke::literal("abc")}));

    // Zo_dov's class and title on a window of a program that is not the compatibility layer's.
    FakeWindows lookalike(server.name());
    const Window alike = lookalike.open("jw_win", "jw_win.exe", "jw_win.exe");
    lookalike.run();
    ASSERT_TRUE(lookalike.focus(alike));
    EXPECT_FALSE(control.isRunning("jw_win"));
    EXPECT_FALSE(control.activate("jw_win"));
    EXPECT_FALSE(control.sendKeys({KeyStroke::literal("abc")}));

    Window zodov = fake.open("jw_win", "jw_win.exe", "Wine");
    ASSERT_TRUE(control.activate("jw_win"));
    EXPECT_EQ(fake.active(), zodov);
    ASSERT_TRUE(fake.focus(editor));  // another window came to the front meanwhile
    EXPECT_FALSE(control.sendKeys({KeyStroke::literal("abc")}));
    EXPECT_FALSE(control.dialogActive());
    // A window of the same class but of another process is not this Zo_dov's.
    Window other = fake.open("開く", "jw_win.exe", "Wine", {}, wine.run(wine.program()));
    ASSERT_TRUE(fake.focus(other));
    EXPECT_FALSE(control.sendKeys({KeyStroke::literal("abc")}));
    EXPECT_FALSE(control.dialogActive());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(fake.keysOf(editor).empty());
    EXPECT_TRUE(fake.keysOf(zodov).empty());
    EXPECT_TRUE(fake.keysOf(other).empty());
    EXPECT_TRUE(lookalike.keysOf(alike).empty());
}

// Two Zo_dov: the one the user brought forward last reads, with a window manager (which keeps
// the stacking order in _NET_CLIENT_LIST_STACKING) or without one (the root's children).
class X11ZodovTwo : public X11ZodovServer, public ::testing::WithParamInterface<const char*> {};

TEST_P(X11ZodovTwo, TheZodovBroughtForwardLastGetsTheKeys) {
    std::optional<WindowManager> wm;
    if (*GetParam()) {
        if (!pelko::testing::onPath(GetParam())) GTEST_SKIP() << GetParam() << " is not on PATH";
        wm.emplace(server.name(), GetParam());
        ASSERT_TRUE(wm->running()) << GetParam() << " did not start";
    }
    const pid_t second = wine.run(wine.program());
    ASSERT_NE(second, 0);
    const Window first = fake.open("無題 - jw_win", "jw_win.exe", "jw_win.exe", {FakeDialog::Kind::Owned, 0});
    FakeWindows other(server.name(), {}, second);
    const Window later = other.open("無題 - jw_win", "jw_win.exe", "jw_win.exe", {FakeDialog::Kind::Owned, 0});
    fake.run();
    other.run();
    X11Zodov control(server.name());
    for (const Window last : {later, first, later}) {
        ASSERT_TRUE(fake.focus(last));
        ASSERT_TRUE(control.activate("jw_win"));
        ASSERT_TRUE(control.sendKeys({KeyStroke::literal("ok")}));
        FakeWindows& read = last == first ? fake : other;
        FakeWindows& left = last == first ? other : fake;
        EXPECT_EQ(read.waitFor(last, 2), (std::vector<std::string>{"o", "k"}));
        EXPECT_TRUE(left.keysOf(last == first ? later : first).empty());
        // Each round starts afresh.
        fake.clearKeys();
        other.clearKeys();
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, X11ZodovTwo, ::testing::Values("", "openbox", "metacity"),
                         [](const auto& info) { return *info.param ? std::string(info.param) : std::string("None"); });

// A dialog that Zo_dov opened but that another window covers is found open, and brought in front.
TEST_F(X11ZodovServer, ADialogLeftBehindIsFoundAndBroughtForward) {
    for (const char* manager : {"", "openbox"}) {
        SCOPED_TRACE(*manager ? manager : "no window manager");
        std::optional<WindowManager> wm;
        if (*manager) {
            if (!pelko::testing::onPath(manager)) continue;
            wm.emplace(server.name(), manager);
            ASSERT_TRUE(wm->running());
        }
        FakeWindows layer(server.name(), {}, zodovProcess);
        const Window zodov = layer.open("無題 - jw_win", "jw_win.exe", "Wine", {FakeDialog::Kind::Owned, 0});
        const Window editor = layer.open("editor", "editor", "Editor", {}, getpid());
        layer.run();
        X11Zodov control(server.name());
        ASSERT_TRUE(control.activate("jw_win"));
        EXPECT_FALSE(control.dialogOpen());
        EXPECT_FALSE(control.bringDialogForward());
        ASSERT_TRUE(control.sendKeys({KeyStroke::press("r")}));
        ASSERT_TRUE(eventually([&] { return layer.dialogOf(zodov) != 0; }));
        const Window dialog = layer.dialogOf(zodov);
        ASSERT_TRUE(eventually([&] { return layer.viewable(dialog); }));
        // The layer hands the focus to its new dialog on its own; only once its request has gone
        // does the editor take the focus away, or the window manager may act on that request
        // last. The dialog may be active before it: the window manager activates it as it maps.
        ASSERT_TRUE(eventually([&] { return layer.dialogFocused(dialog); }));
        ASSERT_TRUE(layer.focus(editor));
        EXPECT_TRUE(control.dialogOpen());
        EXPECT_TRUE(control.bringDialogForward());
        EXPECT_EQ(layer.active(), dialog);
        ASSERT_TRUE(control.sendKeys({KeyStroke::press("Return")}));
        EXPECT_TRUE(eventually([&] { return !control.dialogOpen(); }));
    }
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
    ASSERT_TRUE(fake.focus(editor));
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
    if (!pelko::testing::onPath("openbox")) GTEST_SKIP() << "openbox is not on PATH";
    WindowManager wm(server.name());
    ASSERT_TRUE(wm.running()) << "openbox did not start";
    Window editor = fake.open("editor", "editor", "Editor");
    Window zodov = fake.open("無題 - jw_win", "jw_win.exe", "Wine", {FakeWindows::Dialog::Kind::Owned, 300});
    fake.run();
    ASSERT_TRUE(fake.iconify(zodov));
    ASSERT_TRUE(fake.focus(editor));

    X11Zodov control(server.name());
    EXPECT_TRUE(control.isRunning("jw_win"));
    ASSERT_TRUE(control.activate("jw_win"));  // through _NET_ACTIVE_WINDOW, which restores it
    EXPECT_EQ(fake.active(), zodov);
    readThroughTheDialog(control, fake, zodov);
    EXPECT_TRUE(fake.keysOf(editor).empty());
}

}  // namespace
}  // namespace platform::x11
