// The program beside Zo_dov's Win32 stand-in under Wine (tests/support/wine_zodov.h): the
// stand-in's read dialog, opened from its menu, must get the written file's path, mostly from a
// program folder whose name the keyboard cannot type, so that the path goes over by paste.
// Runs on an X server under a window manager (QtZodovUnderWine), where Wine and the stand-in
// are there.
//
// Each apply prints what tests/wine/repeat_apply.sh gathers over many runs, never a check: how
// long after its menu command the stand-in's dialog showed, and the longest stretch in which
// the program's windows did not answer (a timer of the program's thread did not run); with
// PELKO_IDLE_PROBE_MS set, first the same of the program left idle that long, the yardstick of
// what the machine's load alone costs.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "qt_zodov_fixture.h"
#include "writer/zodov_control.h"

// After Qt: the X11 headers define macros that Qt's headers would trip over.
#include "support/fake_zodov.h"
#include "support/scoped_env.h"
#include "support/wine_zodov.h"

#include <X11/extensions/XTest.h>

namespace qt_test {
namespace {

namespace fs = std::filesystem;
using pelko::testing::eventually;
using pelko::testing::ScopedEnv;

// Japanese and a blank, as the program folders of most users of Zo_dov are named.
constexpr const char* kFolderName = "図面 設定";

class QtWineZodovTest : public QtZodovFixture {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
        if (const std::string why = pelko::testing::wineSkipReason(PELKO_WINE_STANDIN); !why.empty())
            GTEST_SKIP() << why;
        pelko::testing::adoptDetachedDescendants();
        folder = dir / kFolderName;
        fs::create_directories(folder);
        state.programDir = folder;
        prefix = std::make_unique<pelko::testing::WinePrefix>(PELKO_WINE_TEMPLATE, dir / "prefix");
        ASSERT_TRUE(prefix->ok()) << "no Wine prefix could be made";
        // The program starts Zo_dov in the same prefix, as quiet.
        for (const std::string& e : prefix->env()) {
            const auto eq = e.find('=');
            env.push_back(std::make_unique<ScopedEnv>(e.substr(0, eq).c_str(), e.substr(eq + 1)));
        }
    }
    void TearDown() override {
        appForms.reset();
        prefix.reset();
    }

    bool startStandin(const std::string& tag, const fs::path& in = {}) {
        return pelko::testing::startWineStandin(*prefix, PELKO_WINE_STANDIN, in.empty() ? folder : in, tag) &&
               eventually([&] { return backend.zodov().isRunning(pelko::kZodovTitle); });
    }

    // Nobody owns the clipboard: a window that takes it and goes leaves it so.
    static void emptyClipboard() {
        Display* d = XOpenDisplay(std::getenv("DISPLAY"));
        ASSERT_NE(d, nullptr);
        const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
        XSetSelectionOwner(d, clipboard, w, CurrentTime);
        XDestroyWindow(d, w);
        XSync(d, False);
        EXPECT_EQ(XGetSelectionOwner(d, clipboard), static_cast<Window>(None));
        XCloseDisplay(d);
    }

    // 設定を即反映 in the write window, which is closed after it; `asClicked` runs right after
    // the click, at the first moment the program lets its events run.
    Answered apply(pelko::A00_MAIN& m, std::function<void()> asClicked = nullptr) {
        return inWriteWindow(m, [this, asClicked](pelko::A00_WRIT& w) {
            EXPECT_TRUE(w.Co反映.enabled());
            if (const char* idle = std::getenv("PELKO_IDLE_PROBE_MS")) {
                const Unanswered probe("while idle");
                QTest::qWait(std::atoi(idle));
            }
            // The user's click brings the write window to the front before it presses the button.
            userBringsForward(backend.windowOf(w)->winId());
            if (asClicked) QTimer::singleShot(0, &testScope(), asClicked);
            {
                const Unanswered probe("during the apply");
                QTest::mouseClick(button(w.Co反映), Qt::LeftButton);
            }
            QTest::mouseClick(button(w.Command1), Qt::LeftButton);
            printDialogTime();
        });
    }

    // Brings the window to the front as the user's click does, and waits until it is there.
    static void userBringsForward(WId window) {
        Display* d = XOpenDisplay(std::getenv("DISPLAY"));
        ASSERT_NE(d, nullptr);
        pelko::testing::requestActivation(d, window, pelko::testing::wine_detail::windowManagerRuns(d));
        XCloseDisplay(d);
        EXPECT_TRUE(QTest::qWaitFor([&] { return activeWindow() == window; }, 10000));
    }

    // The longest time between two runs of a timer of the program's thread while it lives, up
    // to a notice: how long the windows did not answer. Making and showing the notice is no
    // wait on Zo_dov.
    class Unanswered {
    public:
        explicit Unanswered(const char* when) : when_(when) {
            timer_.setTimerType(Qt::PreciseTimer);
            timer_.setInterval(1);
            QObject::connect(&timer_, &QTimer::timeout, [this] {
                if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) return timer_.stop();
                longest_ = std::max(longest_, clock_.restart());
            });
            clock_.start();
            timer_.start();
        }
        ~Unanswered() {
            if (timer_.isActive()) longest_ = std::max(longest_, clock_.elapsed());
            std::printf("[ MEASURED ] longest unanswered %s: %lld ms\n", when_, static_cast<long long>(longest_));
        }
        Unanswered(const Unanswered&) = delete;
        Unanswered& operator=(const Unanswered&) = delete;

    private:
        const char* when_;
        QTimer timer_;
        QElapsedTimer clock_;
        qint64 longest_ = 0;
    };

    // How long the stand-in's last read dialog took to show after its menu command.
    void printDialogTime() {
        const auto shown = pelko::testing::standinEvents(folder, "dialog");
        if (!shown.empty() && shown.back().size() > 2)
            std::printf("[ MEASURED ] read dialog shown after: %s ms\n", shown.back()[2].c_str());
    }

    // The paths the stand-in's dialog returned, in order.
    std::vector<std::string> readPaths(std::size_t atLeast) {
        std::vector<std::string> paths;
        eventually([&] {
            paths.clear();
            for (const auto& line : pelko::testing::standinEvents(folder, "read"))
                paths.push_back(line.size() > 2 ? line[2] : "");
            return paths.size() >= atLeast;
        });
        return paths;
    }

    // The apply ended with no notice, in the stand-in's read of "temp.jwf".
    void expectTempRead(const Answered& answers) {
        EXPECT_EQ(answers.notices, std::vector<Notice>{}) << (answers.texts.empty() ? "" : answers.texts[0]);
        EXPECT_EQ(readPaths(1), std::vector<std::string>{backend.zodov().zodovPath((folder / "temp.jwf").string())});
    }

    // The program folder becomes one of ASCII names, beside another settings file whose name
    // begins with the first letter of the path to read, as Zo_dov sees it.
    void useAsciiFolderBesideAnotherSettingsFile() {
        folder = dir / "settings";
        fs::create_directories(folder);
        state.programDir = folder;
        const std::string temp = backend.zodov().zodovPath((folder / "temp.jwf").string());
        ASSERT_TRUE(backend.zodov().typesText(temp)) << temp;
        const std::string other =
            std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(temp[0])))) + "_other.jwf";
        std::ofstream(folder / other, std::ios::binary) << "S_COMM_1 = 0 0\r\n";
    }

    // The characters that reached the stand-in's main window instead of its dialog.
    std::vector<std::string> keysIntoTheMainWindow() {
        std::vector<std::string> keys;
        for (const auto& line : pelko::testing::standinEvents(folder, "key")) keys.push_back(line.back());
        return keys;
    }

    fs::path folder;
    std::unique_ptr<pelko::testing::WinePrefix> prefix;
    std::vector<std::unique_ptr<ScopedEnv>> env;
};

TEST_F(QtWineZodovTest, AppliedFromAJapaneseFolderWithAnEmptyClipboardZodovReadsTheFile) {
    ASSERT_TRUE(startStandin("z"));
    auto& m = openMainWindow();
    emptyClipboard();
    const Answered answers = apply(m);
    EXPECT_EQ(answers.notices, std::vector<Notice>{}) << (answers.texts.empty() ? "" : answers.texts[0]);
    const std::string temp = backend.zodov().zodovPath((folder / "temp.jwf").string());
    EXPECT_EQ(readPaths(1), std::vector<std::string>{temp});
    EXPECT_EQ(keysIntoTheMainWindow(), std::vector<std::string>{});
}

// After the program's own copy, the clipboard's owner is the program's toolkit, which cannot
// answer while the keys go out; the path arrives all the same, and the copy is given back.
TEST_F(QtWineZodovTest, AppliedAfterTheProgramsOwnCopyZodovReadsTheFile) {
    ASSERT_TRUE(startStandin("z"));
    auto& m = openMainWindow();
    const std::string copied = copyMajorItems(m);
    const Answered answers = apply(m);
    expectTempRead(answers);
    EXPECT_EQ(pelko::testing::clipboardOf(std::getenv("DISPLAY")), copied);
}

// Two Zo_dov: the one the user brought forward last reads the values, whichever it is.
TEST_F(QtWineZodovTest, AppliedWithTwoZodovRunningTheOneBroughtForwardLastReadsTheFile) {
    ASSERT_TRUE(startStandin("a"));
    ASSERT_TRUE(startStandin("b"));
    auto& m = openMainWindow();
    const std::string temp = backend.zodov().zodovPath((folder / "temp.jwf").string());
    std::vector<std::vector<std::string>> want;
    for (const char* last : {"a", "b"}) {
        SCOPED_TRACE(last);
        ASSERT_TRUE(pelko::testing::activateStandin(last));
        const Answered answers = apply(m);
        EXPECT_EQ(answers.notices, std::vector<Notice>{}) << (answers.texts.empty() ? "" : answers.texts[0]);
        want.push_back({"read", last, temp});
        eventually([&] { return pelko::testing::standinEvents(folder, "read").size() >= want.size(); });
        EXPECT_EQ(pelko::testing::standinEvents(folder, "read"), want);
    }
    EXPECT_EQ(keysIntoTheMainWindow(), std::vector<std::string>{});
}

// A Return held down through the apply (the user's, say) repeats into the window in front: held
// before the click, or pressed right after it (at the first moment the program lets its events
// run), it is let go before Zo_dov comes forward. None of it reaches Zo_dov's main window.
TEST_F(QtWineZodovTest, AppliedWithReturnHeldNoKeyReachesZodovsMainWindow) {
    ASSERT_TRUE(startStandin("z"));
    auto& m = openMainWindow();
    Display* d = XOpenDisplay(std::getenv("DISPLAY"));
    ASSERT_NE(d, nullptr);
    const KeyCode returnKey = XKeysymToKeycode(d, XK_Return);
    const auto press = [&] {
        XTestFakeKeyEvent(d, returnKey, True, CurrentTime);
        XSync(d, False);
    };
    const std::string temp = backend.zodov().zodovPath((folder / "temp.jwf").string());
    for (const bool beforeTheClick : {true, false}) {
        SCOPED_TRACE(beforeTheClick ? "held before the click" : "pressed right after the click");
        if (beforeTheClick) {
            press();
            // Long enough for the key to repeat.
            QTest::qWait(800);
        }
        const Answered answers = apply(m, beforeTheClick ? std::function<void()>() : press);
        XTestFakeKeyEvent(d, returnKey, False, CurrentTime);
        XSync(d, False);
        EXPECT_EQ(answers.notices, std::vector<Notice>{}) << (answers.texts.empty() ? "" : answers.texts[0]);
        EXPECT_EQ(readPaths(beforeTheClick ? 1 : 2), (std::vector<std::string>(beforeTheClick ? 1 : 2, temp)));
        EXPECT_EQ(keysIntoTheMainWindow(), std::vector<std::string>{});
    }
    XCloseDisplay(d);
}

// The compatibility layer's first dialog in a process can take longer than a loaded desktop's
// other waits (here held up 6 s): the first apply to a Zo_dov just started waits for it, and
// the path goes in when it comes.
TEST_F(QtWineZodovTest, TheFirstApplyToAZodovJustStartedWaitsForItsSlowDialog) {
    ScopedEnv slow("PELKO_STANDIN_DIALOG_DELAY_MS", "6000");
    ASSERT_TRUE(startStandin("z"));
    auto& m = openMainWindow();
    const Answered answers = apply(m);
    expectTempRead(answers);
}

// While the program waits for a slow first dialog, the user clicks into the program's main
// window beside Zo_dov's: the window manager then keeps the dialog, which asks for the front
// after that click, from taking it, and shows it behind the program's window. The program
// brings it forward and the path goes in, instead of waiting for it to come by itself.
TEST_F(QtWineZodovTest, ADialogThatShowsBehindAfterTheUsersClickIsBroughtForward) {
    ScopedEnv slow("PELKO_STANDIN_DIALOG_DELAY_MS", "8000");
    ASSERT_TRUE(startStandin("z"));
    auto& m = openMainWindow();
    bool clicked = false;
    const Answered answers = apply(m, [&] {
        QTimer::singleShot(2000, &testScope(), [&] {
            // A place of the main window that Zo_dov's window, with a frame round it, leaves free.
            const pelko::testing::ScreenRect zodov = pelko::testing::standinPlace("z");
            const QRect main = backend.windowOf(m)->frameGeometry().adjusted(20, 40, -20, -20);
            for (const QPoint p : {main.bottomRight(), main.bottomLeft(), main.topRight()}) {
                const pelko::testing::ScreenRect framed{zodov.x - 10, zodov.y - 40, zodov.width + 20, zodov.height + 50};
                if (clicked || framed.contains(p.x(), p.y())) continue;
                pelko::testing::clickAt(p.x(), p.y());
                clicked = true;
            }
        });
    });
    EXPECT_TRUE(clicked);
    expectTempRead(answers);
}

// A click into the dialog's file list as it shows takes the keyboard focus from its name box:
// the dialog stays in front, but a paste there asks nothing. The name box's key, which goes
// before the path, gives the focus back, and the path goes in.
TEST_F(QtWineZodovTest, ADialogWhoseFocusLeftTheNameBoxTakesThePathOnceItIsBack) {
    ScopedEnv list("PELKO_STANDIN_FOCUS_ON_LIST", "1");
    ASSERT_TRUE(startStandin("z"));
    auto& m = openMainWindow();
    const Answered answers = apply(m);
    EXPECT_EQ(pelko::testing::standinEvents(folder, "focus").size(), 1u);
    expectTempRead(answers);
    EXPECT_EQ(keysIntoTheMainWindow(), std::vector<std::string>{});
}

// A path of ASCII names (a folder the keyboard could type) goes over as a paste as well: with
// the dialog's keyboard focus on its file list, typed characters would select files there by
// their first letters, and Enter would open the one selected, here another settings file of the
// folder whose name begins with the path's first letter. The path goes into the name box all
// the same, and Zo_dov reads the file it names, in a plain and in the Japanese locale, whose
// dialog names its box "ファイル名(N):".
TEST_F(QtWineZodovTest, AnAsciiPathGoesIntoTheNameBoxThoughTheDialogsFocusIsOnItsFileList) {
    ScopedEnv list("PELKO_STANDIN_FOCUS_ON_LIST", "1");
    useAsciiFolderBesideAnotherSettingsFile();
    auto& m = openMainWindow();
    for (const char* locale : {"C.UTF-8", "ja_JP.UTF-8"}) {
        SCOPED_TRACE(locale);
        ScopedEnv lang("LANG", locale);
        fs::remove(folder / "standin.log");
        ASSERT_TRUE(startStandin("z"));
        const Answered answers = apply(m);
        EXPECT_EQ(pelko::testing::standinEvents(folder, "focus").size(), 1u);
        expectTempRead(answers);
        EXPECT_EQ(keysIntoTheMainWindow(), std::vector<std::string>{});
        prefix->stopAll();
    }
}

// A dialog without the name box's key (a translation or template that lacks it) whose keyboard
// focus is on its file list: the name box's key does nothing there, and a typed path's first
// letter would select another settings file, which Enter would open. Nothing there asks for the
// pasted path, so Enter stays unsent: Zo_dov reads no file, the notice says that the dialog did
// not take the name, and no key of the program's moved the list's selection, which would put a
// file's name into the name box.
TEST_F(QtWineZodovTest, ADialogWithoutTheNameBoxKeyReadsNoOtherFile) {
    ScopedEnv list("PELKO_STANDIN_FOCUS_ON_LIST", "1");
    ScopedEnv noKey("PELKO_STANDIN_NO_NAME_KEY", "1");
    useAsciiFolderBesideAnotherSettingsFile();
    ASSERT_TRUE(startStandin("z"));
    auto& m = openMainWindow();
    const Answered answers = apply(m);
    EXPECT_EQ(pelko::testing::standinEvents(folder, "nokey").size(), 1u);
    EXPECT_EQ(pelko::testing::standinEvents(folder, "focus").size(), 1u);
    ASSERT_EQ(answers.notices.size(), 1u);
    EXPECT_TRUE(answers.texts[0].starts_with(
        "反映は失敗しました。\nZo_dov の読込ダイアログが、貼り付けたファイル名を受け取りませんでした。\n"
        "送ったのは、読込メニューのキーとファイル名までで、Enter は送っていません。\n"
        "Zo_dov の読込ダイアログは、ファイル名を受け取らないまま開いています。\n"))
        << answers.texts[0];
    EXPECT_EQ(pelko::testing::standinEvents(folder, "read"), (std::vector<std::vector<std::string>>{}));
    EXPECT_EQ(pelko::testing::standinEvents(folder, "name"), (std::vector<std::vector<std::string>>{}));
    EXPECT_EQ(keysIntoTheMainWindow(), std::vector<std::string>{});
}

// On a loaded desktop the compatibility layer handles each key a while after it arrived (here
// 400 ms each; a typed path of a hundred characters would take forty seconds): the path goes in
// as one paste, Enter goes once the name box has asked for it, and the dialog has time to take
// Enter. Zo_dov reads the file, and no notice comes over the dialog while it takes keys.
TEST_F(QtWineZodovTest, ADialogSlowToTakeEachKeyReadsTheFile) {
    ScopedEnv slow("PELKO_STANDIN_KEY_DELAY_MS", "400");
    useAsciiFolderBesideAnotherSettingsFile();
    ASSERT_TRUE(startStandin("z"));
    auto& m = openMainWindow();
    expectTempRead(apply(m));
    EXPECT_EQ(keysIntoTheMainWindow(), std::vector<std::string>{});
}

// Zo_dov ends (killed, say) while its dialog takes the path: its dialog goes with it, and the
// notice says that Zo_dov ended instead of taking the closed dialog for a read.
TEST_F(QtWineZodovTest, AZodovThatEndsWhileItsDialogTakesThePathIsSaid) {
    ScopedEnv ends("PELKO_STANDIN_ENDS_WITH_NAME", "1");
    ASSERT_TRUE(startStandin("z"));
    auto& m = openMainWindow();
    const Answered answers = apply(m);
    EXPECT_EQ(pelko::testing::standinEvents(folder, "end").size(), 1u);
    ASSERT_EQ(answers.notices.size(), 1u);
    EXPECT_EQ(answers.notices[0].title, "■　反映作業失敗のお知らせ");
    EXPECT_TRUE(answers.texts[0].starts_with("反映は失敗しました。\n読込の途中で Zo_dov が終了しました。\n"))
        << answers.texts[0];
    EXPECT_EQ(pelko::testing::standinEvents(folder, "read"), (std::vector<std::vector<std::string>>{}));
}

// A Zo_dov started from another program folder is another installation: writing with "start
// afterwards" starts this folder's, which reads the file, and the other reads nothing.
TEST_F(QtWineZodovTest, StartedAfterWritingBesideAnotherFoldersZodovThisFoldersReadsTheFile) {
    const fs::path other = dir / "他の フォルダ";
    fs::create_directories(other);
    ASSERT_TRUE(startStandin("other", other));
    fs::copy_file(PELKO_WINE_STANDIN, folder / "Jw_win.exe");
    const std::vector<Notice> notices = writeStartingZodov();
    EXPECT_EQ(notices, (std::vector<Notice>{{"■　保存完了のお知らせ", true}}));
    EXPECT_EQ(readPaths(1), std::vector<std::string>{backend.zodov().zodovPath((folder / "jw_win.jwf").string())});
    EXPECT_EQ(pelko::testing::standinEvents(folder, "start").size(), 1u);
    EXPECT_EQ(pelko::testing::standinEvents(other, "read"), (std::vector<std::vector<std::string>>{}));
    EXPECT_EQ(pelko::testing::standinEvents(other, "key"), (std::vector<std::vector<std::string>>{}));
}

// With none running, the written file's folder starts its Zo_dov, in the Japanese locale that
// the README asks for, which reads the file through its dialog.
TEST_F(QtWineZodovTest, StartedAfterWritingFromAJapaneseFolderZodovReadsTheFile) {
    fs::copy_file(PELKO_WINE_STANDIN, folder / "Jw_win.exe");
    ScopedEnv lang("LANG", "ja_JP.UTF-8");
    emptyClipboard();
    const std::vector<Notice> notices = writeStartingZodov();
    EXPECT_EQ(notices, (std::vector<Notice>{{"■　保存完了のお知らせ", true}}));
    EXPECT_EQ(readPaths(1), std::vector<std::string>{backend.zodov().zodovPath((folder / "jw_win.jwf").string())});
    EXPECT_EQ(keysIntoTheMainWindow(), std::vector<std::string>{});
}

}  // namespace
}  // namespace qt_test
