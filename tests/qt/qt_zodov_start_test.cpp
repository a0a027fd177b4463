// Starting Zo_dov after writing, on a desktop: the write window writes jw_win.jwf, closes, and
// starts "Jw_win.exe" through the compatibility layer (a pretend one, PretendLayer, which runs
// zodov_standin as Zo_dov); its read dialog must receive the path and Enter, whatever the
// program's own windows do while they settle. Runs on an X server only (under openbox in
// QtWindowsUnderOpenbox).
#include <QGuiApplication>
#include <QProcess>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "qt_zodov_fixture.h"

// After Qt: the X11 headers define macros that Qt's headers would trip over.
#include "support/fake_zodov.h"
#include "support/other_clipboard.h"
#include "support/pretend_layer.h"
#include "support/scoped_env.h"
#include "support/x_session.h"

#include <X11/extensions/XTest.h>

namespace qt_test {
namespace {

namespace fs = std::filesystem;
using pelko::testing::ScopedEnv;

// A program folder whose path the keyboard cannot type: it goes to Zo_dov through the clipboard.
constexpr const char* kJapaneseFolder = "設定フォルダ";

class QtZodovStartTest : public QtZodovFixture {
protected:
    QtZodovStartTest() { zodovIn(dir); }
    ~QtZodovStartTest() override {
        // Every pretend Zo_dov that is still waiting goes with the test.
        for (const fs::path& folder : {dir, dir / kJapaneseFolder}) {
            std::ifstream pids(folder / "standin.pid");
            for (pid_t p = 0; pids >> p;)
                if (p > 0) kill(p, SIGKILL);
        }
    }

    // Zo_dov's program file in the folder, which the layer runs.
    static void zodovIn(const fs::path& folder) { std::ofstream(folder / "Jw_win.exe") << "MZ pretend Zo_dov"; }

    // Starts the folder's Zo_dov through the layer, as the user would have before, and waits
    // for its window.
    bool startZodovIn(const fs::path& folder) {
        return QProcess::startDetached(QString::fromStdString(layer.loader().string()),
                                       {QString::fromStdString((folder / "Jw_win.exe").string())},
                                       QString::fromStdString(folder.string())) &&
               pelko::testing::eventually([&] { return backend.zodov().isRunning("jw_win"); });
    }

    // The folder, made, as the program folder with its pretend Zo_dov running.
    bool runZodovIn(const fs::path& folder) {
        pelko::testing::adoptDetachedDescendants();
        fs::create_directories(folder);
        zodovIn(folder);
        state.programDir = folder;
        path_ = std::make_unique<ScopedEnv>("PATH", layer.bin().string());
        return startZodovIn(folder);
    }

    // A window's title as the window manager shows it.
    static std::string titleOf(WId window) {
        Display* d = XOpenDisplay(std::getenv("DISPLAY"));
        if (!d) return {};
        std::string title;
        XTextProperty name;
        if (XGetWMName(d, window, &name) && name.value) {
            char** list = nullptr;
            int n = 0;
            if (Xutf8TextPropertyToTextList(d, &name, &list, &n) >= Success && list && n > 0) title = list[0];
            if (list) XFreeStringList(list);
            XFree(name.value);
        }
        XCloseDisplay(d);
        return title;
    }

    // The compatibility layer the program finds on the PATH (layer.bin()).
    pelko::testing::PretendLayer layer;

private:
    std::unique_ptr<ScopedEnv> path_;
};

// What the pretend Zo_dov's windows received: "main<TAB>key" and "dialog<TAB>key" lines.
std::vector<std::string> expectedLog(const std::string& zodovPath) {
    std::vector<std::string> lines{"main\tAlt+s", "main\tf", "main\tr", "dialog\tAlt+n"};
    for (const std::string& c : pelko::testing::charsOf(zodovPath)) lines.push_back("dialog\t" + c);
    lines.push_back("dialog\tEnter");
    return lines;
}

// Every request to the window manager to bring a window to the front, in order: a connection
// of its own hears them as the window manager does.
class ActivationRequests {
public:
    explicit ActivationRequests(const char* display) : d_(XOpenDisplay(display)) {
        if (!d_) return;
        XSelectInput(d_, DefaultRootWindow(d_), SubstructureNotifyMask);
        XSync(d_, False);
    }
    ~ActivationRequests() {
        if (d_) XCloseDisplay(d_);
    }
    struct Request {
        Window window;
        long source;  // 1 a program for itself, 2 on the user's behalf (how Zo_dov is brought forward)
    };
    // The requests made so far.
    std::vector<Request> take() {
        std::vector<Request> out;
        if (!d_) return out;
        XSync(d_, False);
        const Atom activate = XInternAtom(d_, "_NET_ACTIVE_WINDOW", False);
        while (XPending(d_)) {
            XEvent ev;
            XNextEvent(d_, &ev);
            if (ev.type == ClientMessage && ev.xclient.message_type == activate) out.push_back({ev.xclient.window, ev.xclient.data.l[0]});
        }
        return out;
    }
    bool ok() const { return d_ != nullptr; }

private:
    Display* d_;
};

TEST_F(QtZodovStartTest, StartingZodovAfterWritingReadsTheFileThroughItsDialog) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    // The pretend Zo_dov is started detached; it stays a descendant of this process, so that a
    // test runner ending this process at its timeout ends it too.
    pelko::testing::adoptDetachedDescendants();
    ScopedEnv path("PATH", layer.bin().string());
    ScopedEnv startDelay("PELKO_STANDIN_START_MS", "1500");
    ScopedEnv dialogDelay("PELKO_STANDIN_DIALOG_MS", "300");
    // Like the compatibility layer, it hands a key to the window in front when it gets to it:
    // a window of ours that takes the front meanwhile loses the key.
    ScopedEnv keysLate("PELKO_STANDIN_KEYS_LATE_MS", "500");

    ActivationRequests requests(std::getenv("DISPLAY"));
    ASSERT_TRUE(requests.ok());
    // The write window: jw_win.jwf, Zo_dov started afterwards; then OK to the completion notice.
    const std::vector<Notice> notices = writeStartingZodov();

    EXPECT_FALSE(appForms->isLoaded("A00_WRIT"));
    EXPECT_TRUE(fs::exists(dir / "jw_win.jwf"));
    const std::vector<std::string> want = expectedLog(backend.zodov().zodovPath((dir / "jw_win.jwf").string()));
    // Once Zo_dov has been brought forward, no window of ours asks for the front while its
    // dialog takes the keys.
    std::vector<ActivationRequests::Request> asked;
    std::optional<std::size_t> firstZodov;
    std::vector<std::string> got;
    pelko::testing::eventually([&] {
        for (const auto& r : requests.take()) {
            if (!firstZodov && r.source == 2) firstZodov = asked.size();
            asked.push_back(r);
        }
        got = linesOf(readFile(dir / "standin.log"));
        return !got.empty() && got.back() == "dialog\tEnter";
    });
    ASSERT_TRUE(firstZodov.has_value());
    const Window mainWindow = backend.windowOf(*appForms->find<pelko::A00_MAIN>())->winId();
    for (std::size_t i = *firstZodov; i < asked.size(); ++i) EXPECT_NE(asked[i].window, mainWindow) << "request " << i;
    EXPECT_EQ(got, want);
    EXPECT_EQ(notices, (std::vector<Notice>{{"■　保存完了のお知らせ", true}}));
}

// With a Zo_dov already running, writing with "start afterwards" starts no second one: the
// running one reads the written file, through its dialog. The path, which the keyboard cannot
// type, goes over through the clipboard, and the user's image is on the clipboard again after.
TEST_F(QtZodovStartTest, AZodovAlreadyRunningReadsTheWrittenFileAndNoneIsStarted) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    const fs::path folder = dir / kJapaneseFolder;
    ASSERT_TRUE(runZodovIn(folder));
    const char* display = std::getenv("DISPLAY");
    const pelko::testing::ClipForm image{"image/png", "image/png", 8, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)};
    pelko::testing::OtherClipboard user(display);
    ASSERT_TRUE(user.own({image}));
    const std::vector<Notice> notices = writeStartingZodov();

    const std::vector<std::string> want =
        expectedLog(backend.zodov().zodovPath((folder / "jw_win.jwf").string()));
    std::vector<std::string> got;
    pelko::testing::eventually([&] {
        got = linesOf(readFile(folder / "standin.log"));
        return !got.empty() && got.back() == "dialog\tEnter";
    });
    EXPECT_EQ(got, want);
    EXPECT_EQ(linesOf(readFile(folder / "standin.pid")).size(), 1u);  // the one running, no second
    EXPECT_EQ(notices, (std::vector<Notice>{{"■　保存完了のお知らせ", true}}));
    EXPECT_EQ(pelko::testing::clipboardForm(display, "image/png"), image);
}

// After the program's own copy the clipboard is the program's, held by its toolkit, which does
// not answer while the keys go out: the path still goes over by paste, and the copy is on the
// clipboard again afterwards.
TEST_F(QtZodovStartTest, AfterTheProgramsOwnCopyARunningZodovReadsTheWrittenFile) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    const fs::path folder = dir / kJapaneseFolder;
    ASSERT_TRUE(runZodovIn(folder));
    auto& m = openMainWindow();
    const std::string copied = copyMajorItems(m);
    const std::vector<Notice> notices = writeStartingZodov(&m);

    std::vector<std::string> got;
    pelko::testing::eventually([&] {
        got = linesOf(readFile(folder / "standin.log"));
        return !got.empty() && got.back() == "dialog\tEnter";
    });
    EXPECT_EQ(got, expectedLog(backend.zodov().zodovPath((folder / "jw_win.jwf").string())));
    EXPECT_EQ(notices, (std::vector<Notice>{{"■　保存完了のお知らせ", true}}));
    EXPECT_EQ(pelko::testing::clipboardOf(std::getenv("DISPLAY")), copied);
}

// A Zo_dov whose dialog does not take the Enter (one that arrived as a repeat, say) keeps it
// open with the path typed: the user is told so in front of Zo_dov's window, and once the
// notice is answered the dialog is in front of the program's windows.
TEST_F(QtZodovStartTest, ADialogLeftOpenIsSaidInFrontOfZodov) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    pelko::testing::adoptDetachedDescendants();
    ScopedEnv path("PATH", layer.bin().string());
    ScopedEnv ignoresEnter("PELKO_STANDIN_IGNORE_ENTER", "1");
    ASSERT_TRUE(startZodovIn(dir));
    const std::vector<Notice> notices = writeStartingZodov();
    EXPECT_EQ(notices, (std::vector<Notice>{{"■　保存完了のお知らせ", true}, {"■　Zo_dov 起動のお知らせ", true}}));
    const std::vector<std::string> log = linesOf(readFile(dir / "standin.log"));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "dialog\tEnter");
    // Once the program's own windows have settled, Zo_dov's dialog is still the one in front.
    QTest::qWait(500);
    EXPECT_EQ(titleOf(activeWindow()), "開く");
}

// A modal window that the window manager did not activate at its show (shown without a click of
// the user's, as here) leaves the input focus on the main window beneath it, and Qt hands the
// activation on to it whenever that focus moves: from Zo_dov, once it has come forward. Before
// Zo_dov comes forward the program's windows settle, and the write window holds the activation.
TEST_F(QtZodovStartTest, SettlingGivesTheActivationToTheModalWindowOpen) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    auto& m = openMainWindow();
    WId active = 0, write = 0;
    inWriteWindow(m, [&](pelko::A00_WRIT& w) {
        backend.settleWindows();
        write = backend.windowOf(w)->winId();
        active = activeWindow();
        QTest::mouseClick(button(w.Command1), Qt::LeftButton);
    });
    EXPECT_EQ(active, write);
}

// A call to Zo_dov that waits (here on a key held down before Zo_dov comes forward) runs on a
// thread of its own: meanwhile the program's thread runs its events, so that the windows paint
// and answer.
TEST_F(QtZodovStartTest, WhileACallToZodovWaitsTheWindowsAnswer) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    ASSERT_TRUE(runZodovIn(dir));
    openMainWindow();
    Display* d = XOpenDisplay(std::getenv("DISPLAY"));
    ASSERT_NE(d, nullptr);
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_Shift_L), True, CurrentTime);
    XSync(d, False);
    bool ran = false;
    QTimer::singleShot(0, &testScope(), [&ran] { ran = true; });
    // Waits for the key to go up, then lets it go.
    EXPECT_TRUE(backend.zodov().activate(pelko::kZodovTitle));
    EXPECT_TRUE(ran);
    XCloseDisplay(d);
}

}  // namespace
}  // namespace qt_test
