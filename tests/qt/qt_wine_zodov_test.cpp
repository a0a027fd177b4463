// The program beside Zo_dov's Win32 stand-in under Wine (tests/support/wine_zodov.h): the
// program's Win32 reader runs the stand-in's menu 設定 → 環境設定ファイル → 読込み and puts the
// written file's path into its read dialog through Windows' own calls, mostly from a program
// folder of Japanese names and a blank. Nothing is typed through the X server and the user's
// clipboard is never touched. Runs on an X server under a window manager (QtZodovUnderWine),
// where Wine, the stand-in and the reader are there.
//
// Each apply prints what tests/wine/repeat_apply.sh gathers over many runs, never a check: how
// long after its menu command the stand-in's dialog showed, and the longest stretch in which
// the program's windows did not answer (a timer of the program's thread did not run); with
// PELKO_IDLE_PROBE_MS set, first the same of the program left idle that long, the yardstick of
// what the machine's load alone costs.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <algorithm>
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
#include "support/other_clipboard.h"
#include "support/scoped_env.h"
#include "support/wine_zodov.h"

#include <X11/extensions/XTest.h>

namespace qt_test {
namespace {

namespace fs = std::filesystem;
using pelko::testing::ClipForm;
using pelko::testing::eventually;
using pelko::testing::OtherClipboard;
using pelko::testing::ScopedEnv;
using Lines = std::vector<std::vector<std::string>>;

// Japanese and a blank, as the program folders of most users of Zo_dov are named.
constexpr const char* kFolderName = "図面 設定";

class QtWineZodovTest : public QtZodovFixture {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
        if (const std::string why = pelko::testing::wineSkipReason(PELKO_WINE_STANDIN); !why.empty())
            GTEST_SKIP() << why;
        if (!fs::exists(PELKO_ZODOV_READER))
            GTEST_SKIP() << "the Win32 reader " << PELKO_ZODOV_READER << " is not built (no MinGW cross compiler)";
        backend.setZodovReader(PELKO_ZODOV_READER);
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

    static std::string display() { return std::getenv("DISPLAY"); }

    // Nobody owns the clipboard: a window that takes it and goes leaves it so.
    static void emptyClipboard() {
        Display* d = XOpenDisplay(display().c_str());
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
    // the click, at the first moment the program lets its events run. Whether Zo_dov's window was
    // the active one as the apply had ended is kept in zodovInFront.
    Answered apply(pelko::A00_MAIN& m, std::function<void()> asClicked = nullptr, const std::string& tag = "z") {
        return inWriteWindow(m, [this, asClicked, tag](pelko::A00_WRIT& w) {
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
            zodovInFront = zodovIsActive(tag);
            QTest::mouseClick(button(w.Command1), Qt::LeftButton);
            printDialogTime();
        });
    }

    // Whether the stand-in's window of that tag, or a window of its process over it (a dialog, a
    // message of its own), is the active one.
    static bool zodovIsActive(const std::string& tag) {
        Display* d = XOpenDisplay(display().c_str());
        if (!d) return false;
        const Window zodov = pelko::testing::standinWindow(d, tag);
        const auto active = static_cast<Window>(activeWindow());
        const auto pid = [d](Window w) {
            return pelko::testing::wine_detail::property32s(d, w, "_NET_WM_PID", XA_CARDINAL);
        };
        const bool inFront = zodov && active && (active == zodov || (!pid(zodov).empty() && pid(active) == pid(zodov)));
        XCloseDisplay(d);
        return inFront;
    }

    // Brings the window to the front as the user's click does, and waits until it is there.
    static void userBringsForward(WId window) {
        Display* d = XOpenDisplay(display().c_str());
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

    std::string temp() { return backend.zodov().zodovPath((folder / "temp.jwf").string()); }

    // The apply ended with no notice, in the stand-in's read of "temp.jwf", and Zo_dov in front.
    void expectTempRead(const Answered& answers) {
        EXPECT_EQ(answers.notices, std::vector<Notice>{}) << (answers.texts.empty() ? "" : answers.texts[0]);
        EXPECT_EQ(readPaths(1), std::vector<std::string>{temp()});
        // Zo_dov opened it and read it through.
        Lines loaded;
        eventually([&] { return (loaded = pelko::testing::standinEvents(folder, "loaded")).size() >= 1; });
        ASSERT_EQ(loaded.size(), 1u);
        EXPECT_NE(loaded[0].back(), "-1");
        EXPECT_TRUE(zodovInFront);
    }

    // The apply ended with one notice beginning so, and the stand-in read nothing.
    void expectNotice(const Answered& answers, const std::string& begins) {
        ASSERT_EQ(answers.notices.size(), 1u);
        EXPECT_EQ(answers.notices[0].title, "■　反映作業失敗のお知らせ");
        EXPECT_TRUE(answers.texts[0].starts_with("反映は失敗しました。\n" + begins)) << answers.texts[0];
        EXPECT_EQ(pelko::testing::standinEvents(folder, "read"), Lines{});
    }

    // The program folder becomes one of ASCII names, beside another settings file (kOtherFile),
    // one for a dialog's file list to pick.
    void useAsciiFolderBesideAnotherSettingsFile() {
        folder = dir / "settings";
        fs::create_directories(folder);
        state.programDir = folder;
        std::ofstream(folder / kOtherFile, std::ios::binary) << "S_COMM_1 = 0 0\r\n";
    }
    static constexpr const char* kOtherFile = "other.jwf";

    // The characters that reached the stand-in's main window as keys.
    std::vector<std::string> keysIntoTheMainWindow() {
        std::vector<std::string> keys;
        for (const auto& line : pelko::testing::standinEvents(folder, "key")) keys.push_back(line.back());
        return keys;
    }

    fs::path folder;
    std::unique_ptr<pelko::testing::WinePrefix> prefix;
    std::vector<std::unique_ptr<ScopedEnv>> env;
    bool zodovInFront = false;
};

// The first apply to a Zo_dov just started, from a folder of Japanese names and a blank: Zo_dov
// reads the file and comes forward; no key reaches it, and the clipboard, empty, stays so.
TEST_F(QtWineZodovTest, AppliedFromAJapaneseFolderWithAnEmptyClipboardZodovReadsTheFile) {
    ASSERT_TRUE(startStandin("z"));
    auto& m = openMainWindow();
    emptyClipboard();
    pelko::testing::ClipboardOwners owners(display());
    expectTempRead(apply(m));
    EXPECT_EQ(keysIntoTheMainWindow(), std::vector<std::string>{});
    EXPECT_EQ(owners.seen(), std::vector<Window>{None});
}

// The user's clipboard, a text or an image, has the same owner throughout the apply and holds
// the same bytes in every form after it, and after the program's windows have gone.
TEST_F(QtWineZodovTest, TheUsersClipboardIsLeftAsItWas) {
    ASSERT_TRUE(startStandin("z"));
    const std::vector<ClipForm> text{{"UTF8_STRING", "UTF8_STRING", 8, "利用者のコピー\tC:\\JWW\\a.jww"},
                                     {"text/plain;charset=utf-8", "text/plain;charset=utf-8", 8, "利用者のコピー"}};
    const std::vector<ClipForm> image{
        {"image/png", "image/png", 8, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01", 20)}};
    auto& m = openMainWindow();
    for (const auto& forms : {text, image}) {
        SCOPED_TRACE(forms[0].target);
        OtherClipboard user(display());
        ASSERT_TRUE(user.own(forms));
        const std::vector<ClipForm> before = pelko::testing::clipboardContents(display());
        ASSERT_EQ(before.size(), forms.size() + 1);  // and the list of its forms
        fs::remove(folder / "standin.log");
        {
            pelko::testing::ClipboardOwners owners(display());
            expectTempRead(apply(m));
            EXPECT_EQ(owners.seen(), std::vector<Window>{user.window()});
        }
        EXPECT_EQ(pelko::testing::clipboardContents(display()), before);
    }
    // The program's windows go, as the program ends: the clipboard was never the program's.
    OtherClipboard user(display());
    ASSERT_TRUE(user.own(text));
    const std::vector<ClipForm> before = pelko::testing::clipboardContents(display());
    fs::remove(folder / "standin.log");
    expectTempRead(apply(m));
    appForms.reset();
    QTest::qWait(200);
    EXPECT_EQ(pelko::testing::clipboardOwner(display()), user.window());
    EXPECT_EQ(pelko::testing::clipboardContents(display()), before);
}

// Another program takes the clipboard while the apply waits for a slow dialog (the user copies
// there): its copy is what the clipboard holds after the apply, and nobody else took it.
TEST_F(QtWineZodovTest, ACopyMadeInAnotherProgramDuringAnApplyIsKept) {
    ScopedEnv slow("PELKO_STANDIN_DIALOG_DELAY_MS", "3000");
    ASSERT_TRUE(startStandin("z"));
    auto& m = openMainWindow();
    OtherClipboard before(display()), during(display());
    ASSERT_TRUE(before.own({{"UTF8_STRING", "UTF8_STRING", 8, "前のコピー"}}));
    const ClipForm copied{"UTF8_STRING", "UTF8_STRING", 8, "適用中のコピー"};
    pelko::testing::ClipboardOwners owners(display());
    const Answered answers = apply(m, [&] { QTimer::singleShot(1000, &testScope(), [&] { during.own({copied}); }); });
    expectTempRead(answers);
    EXPECT_EQ(owners.seen(), (std::vector<Window>{before.window(), during.window()}));
    EXPECT_EQ(pelko::testing::clipboardForm(display(), "UTF8_STRING"), copied);
}

// A clipboard history manager, which fetches every new clipboard at once, finds nothing new
// from the program during an apply: the path never goes over the clipboard. A copy the user
// makes during the first apply (its dialog slow) is what the manager keeps and the clipboard
// holds after it; the next apply leaves the clipboard as it was.
TEST_F(QtWineZodovTest, AClipboardHistoryManagerFindsNothingNewDuringAnApply) {
    ScopedEnv slow("PELKO_STANDIN_DIALOG_DELAY_MS", "3000");
    ScopedEnv list("PELKO_STANDIN_FOCUS_ON_LIST", "1");
    ScopedEnv pick("PELKO_STANDIN_PICK_FILE", "other");
    useAsciiFolderBesideAnotherSettingsFile();
    ASSERT_TRUE(startStandin("z"));
    auto& m = openMainWindow();
    OtherClipboard user(display()), during(display());
    pelko::testing::ClipboardHistory history(display());
    ASSERT_TRUE(history.ok());
    ASSERT_TRUE(user.own({{"UTF8_STRING", "UTF8_STRING", 8, "履歴に残るコピー"}}));
    ASSERT_TRUE(eventually([&] { return history.entries().size() == 1; })) << history.entries().size();
    const ClipForm copied{"UTF8_STRING", "UTF8_STRING", 8, "適用中のコピー"};
    expectTempRead(apply(m, [&] { QTimer::singleShot(1000, &testScope(), [&] { during.own({copied}); }); }));
    EXPECT_EQ(history.entries(), (std::vector<std::string>{"履歴に残るコピー", "適用中のコピー"}));
    EXPECT_EQ(pelko::testing::clipboardForm(display(), "UTF8_STRING"), copied);

    const std::vector<ClipForm> before = pelko::testing::clipboardContents(display());
    fs::remove(folder / "standin.log");
    expectTempRead(apply(m));
    EXPECT_EQ(history.entries(), (std::vector<std::string>{"履歴に残るコピー", "適用中のコピー"}));
    EXPECT_EQ(pelko::testing::clipboardContents(display()), before);
}

// Two Zo_dov: the one the user brought forward last reads the values, whichever it is.
TEST_F(QtWineZodovTest, AppliedWithTwoZodovRunningTheOneBroughtForwardLastReadsTheFile) {
    ASSERT_TRUE(startStandin("a"));
    ASSERT_TRUE(startStandin("b"));
    auto& m = openMainWindow();
    Lines want;
    for (const char* last : {"a", "b"}) {
        SCOPED_TRACE(last);
        ASSERT_TRUE(pelko::testing::activateStandin(last));
        const Answered answers = apply(m, nullptr, last);
        EXPECT_EQ(answers.notices, std::vector<Notice>{}) << (answers.texts.empty() ? "" : answers.texts[0]);
        EXPECT_TRUE(zodovInFront);
        want.push_back({"read", last, temp()});
        eventually([&] { return pelko::testing::standinEvents(folder, "read").size() >= want.size(); });
        EXPECT_EQ(pelko::testing::standinEvents(folder, "read"), want);
    }
    EXPECT_EQ(keysIntoTheMainWindow(), std::vector<std::string>{});
}

// A Return held down through the apply (the user's, say), held before the click or pressed right
// after it (at the first moment the program lets its events run), is let go before Zo_dov comes
// forward: none of it reaches Zo_dov's main window.
TEST_F(QtWineZodovTest, AppliedWithReturnHeldNoKeyReachesZodovsMainWindow) {
    ASSERT_TRUE(startStandin("z"));
    auto& m = openMainWindow();
    Display* d = XOpenDisplay(display().c_str());
    ASSERT_NE(d, nullptr);
    const KeyCode returnKey = XKeysymToKeycode(d, XK_Return);
    const auto press = [&] {
        XTestFakeKeyEvent(d, returnKey, True, CurrentTime);
        XSync(d, False);
    };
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
        EXPECT_EQ(readPaths(beforeTheClick ? 1 : 2), (std::vector<std::string>(beforeTheClick ? 1 : 2, temp())));
        EXPECT_EQ(keysIntoTheMainWindow(), std::vector<std::string>{});
    }
    XCloseDisplay(d);
}

// The compatibility layer's first dialog in a process can take long on a loaded desktop (here
// held up 6 s): the first apply to a Zo_dov just started waits for it, and the path goes in
// when it comes.
TEST_F(QtWineZodovTest, TheFirstApplyToAZodovJustStartedWaitsForItsSlowDialog) {
    ScopedEnv slow("PELKO_STANDIN_DIALOG_DELAY_MS", "6000");
    ASSERT_TRUE(startStandin("z"));
    auto& m = openMainWindow();
    expectTempRead(apply(m));
}

// While the program waits for a slow first dialog, the user clicks the program's main window
// again and again, also as the dialog shows and after: the dialog's place in front makes no
// difference, and Zo_dov reads the file. The clicks begin once Zo_dov has taken the menu command
// (a click while a menu is open closes it, as on Windows: the next test).
TEST_F(QtWineZodovTest, ASlowFirstDialogReadsTheFileWhileTheUserClicksTheProgramsWindows) {
    ScopedEnv slow("PELKO_STANDIN_DIALOG_DELAY_MS", "8000");
    ASSERT_TRUE(startStandin("z"));
    auto& m = openMainWindow();
    int clicks = 0;
    QTimer clicking;
    const Answered answers = apply(m, [&] {
        // A place of the main window that Zo_dov's window, with a frame round it, leaves free.
        const pelko::testing::ScreenRect zodov = pelko::testing::standinPlace("z");
        const pelko::testing::ScreenRect framed{zodov.x - 10, zodov.y - 40, zodov.width + 20, zodov.height + 50};
        const QRect main = backend.windowOf(m)->frameGeometry().adjusted(20, 40, -20, -20);
        QPoint at;
        for (const QPoint p : {main.bottomRight(), main.bottomLeft(), main.topRight()})
            if (at.isNull() && !framed.contains(p.x(), p.y())) at = p;
        if (at.isNull()) return;
        QObject::connect(&clicking, &QTimer::timeout, [&, at] {
            if (!clicks && pelko::testing::standinEvents(folder, "asked").empty()) return;
            pelko::testing::clickAt(at.x(), at.y());
            ++clicks;
        });
        clicking.start(150);
    });
    clicking.stop();
    EXPECT_GT(clicks, 40);
    EXPECT_EQ(answers.notices, std::vector<Notice>{}) << (answers.texts.empty() ? "" : answers.texts[0]);
    EXPECT_EQ(readPaths(1), std::vector<std::string>{temp()});
}

// The user clicks while the reader opens Zo_dov's menu, which a click can close: on a label of
// the write window, which only brings it forward, on Zo_dov's own window, or on both in turn;
// every 150 ms from the press for 3 s, or once as a level of the menu opens. The reader opens
// the menu again wherever it closed, and every apply reads the file with no notice.
TEST_F(QtWineZodovTest, ClicksWhileZodovsMenuOpensChangeNothing) {
    enum class On { Program, Zodov, Both };
    struct Clicks {
        const char* name;
        On on;
        const char* whenOpens;  // the menu level whose opening sets off a single click; none: a burst
    };
    const Clicks cases[] = {
        {"every 150 ms on the write window", On::Program, nullptr},
        {"every 150 ms on Zo_dov's window", On::Zodov, nullptr},
        {"every 150 ms on both", On::Both, nullptr},
        {"once on the write window as 設定 opens", On::Program, "settings"},
        {"once on the write window as 環境設定ファイル opens", On::Program, "file"},
        {"once on Zo_dov's window as 設定 opens", On::Zodov, "settings"},
        {"once on Zo_dov's window as 環境設定ファイル opens", On::Zodov, "file"},
    };
    ScopedEnv trace("PELKO_STANDIN_TRACE", "1");
    // How often a menu's loop of the stand-in's began.
    const auto menuLoops = [this] {
        std::size_t n = 0;
        for (const auto& line : pelko::testing::standinEvents(folder, "msg"))
            n += line.back().starts_with("WM_ENTERMENULOOP ");
        return n;
    };
    ASSERT_TRUE(startStandin("z"));
    auto& m = openMainWindow();
    std::size_t reads = 0;
    for (const Clicks& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0;
        QTimer clicking;
        QElapsedTimer since;
        const std::size_t loopsBefore = menuLoops();
        const Answered answers = apply(m, [&] {
            // A label of the write window, and a place of Zo_dov's window that the program's
            // windows leave free.
            const QWidget* write = QApplication::activeWindow();
            ASSERT_NE(write, nullptr);
            QPoint onProgram;
            for (const QLabel* label : write->findChildren<QLabel*>())
                if (onProgram.isNull() && label->isVisible() && label->width() > 20 && label->height() > 8)
                    onProgram = label->mapToGlobal(label->rect().center());
            ASSERT_FALSE(onProgram.isNull()) << "the write window shows no label";
            const pelko::testing::ScreenRect zodov = pelko::testing::standinPlace("z");
            QPoint onZodov;
            for (int y = zodov.y + zodov.height - 10; onZodov.isNull() && y > zodov.y + 40; y -= 20)
                for (int x = zodov.x + 10; onZodov.isNull() && x < zodov.x + zodov.width - 10; x += 20) {
                    bool covered = false;
                    for (const QWidget* top : QApplication::topLevelWidgets())
                        covered = covered || (top->isVisible() && top->frameGeometry().contains(x, y));
                    if (!covered) onZodov = QPoint(x, y);
                }
            ASSERT_FALSE(c.on != On::Program && onZodov.isNull()) << "no place of Zo_dov's window shows";
            const std::size_t opened = pelko::testing::standinEvents(folder, "popup").size();
            since.start();
            QObject::connect(&clicking, &QTimer::timeout, [&, onProgram, onZodov, opened] {
                if (c.whenOpens) {
                    const Lines popups = pelko::testing::standinEvents(folder, "popup");
                    bool now = false;
                    for (std::size_t i = opened; i < popups.size(); ++i) now = now || popups[i].back() == c.whenOpens;
                    if (!now) return;
                    clicking.stop();
                } else if (since.elapsed() > 3000) {
                    return clicking.stop();
                } else {
                    clicking.setInterval(150);
                }
                const bool zodovsTurn = c.on == On::Zodov || (c.on == On::Both && clicks % 2 == 1);
                const QPoint at = zodovsTurn ? onZodov : onProgram;
                pelko::testing::clickAt(at.x(), at.y());
                ++clicks;
            });
            clicking.start(c.whenOpens ? 2 : 0);
        });
        clicking.stop();
        EXPECT_GE(clicks, 1);
        // A click on Zo_dov's window closes its open menu: the bursts made the reader open it again.
        if (!c.whenOpens && c.on != On::Program) {
            EXPECT_GT(menuLoops() - loopsBefore, 1u);
        }
        EXPECT_EQ(answers.notices, std::vector<Notice>{}) << (answers.texts.empty() ? "" : answers.texts[0]);
        ++reads;
        EXPECT_EQ(readPaths(reads), std::vector<std::string>(reads, temp()));
        EXPECT_EQ(keysIntoTheMainWindow(), std::vector<std::string>{});
    }
}

// A click anywhere while Zo_dov's menu opens closes the menu, as on Windows (here the stand-in's
// menu closes once, before the character meant for 設定's level or for 環境設定ファイル's, which
// is 読込み's): the reader opens it again, Zo_dov reads the file, and the character meant for the
// closed menu reaches Zo_dov as no key.
class QtWineZodovMenuTest : public QtWineZodovTest {
protected:
    void closesOnTheWay(const char* where, const std::vector<std::string>& levels) {
        ScopedEnv closes("PELKO_STANDIN_CLOSES_MENU", where);
        ASSERT_TRUE(startStandin("z"));
        auto& m = openMainWindow();
        expectTempRead(apply(m));
        EXPECT_EQ(pelko::testing::standinEvents(folder, "closedmenu").size(), 1u);
        std::vector<std::string> opened;
        for (const auto& line : pelko::testing::standinEvents(folder, "popup")) opened.push_back(line.back());
        EXPECT_EQ(opened, levels);
        EXPECT_EQ(keysIntoTheMainWindow(), std::vector<std::string>{});
    }
};

TEST_F(QtWineZodovMenuTest, AMenuThatClosesOnTheWayIsOpenedAgain) {
    closesOnTheWay("1", {"settings", "settings", "file"});
}

TEST_F(QtWineZodovMenuTest, ASubmenuThatClosesBeforeReadIsChosenIsOpenedAgain) {
    closesOnTheWay("submenu", {"settings", "file", "settings", "file"});
}

// A dialog that gives its file list the keyboard focus as it shows, a file of the folder picked
// there (its name in the name box), reads the file the program names, not the one picked.
TEST_F(QtWineZodovTest, ADialogWithTheFocusOnItsListAndAFilePickedReadsTheFile) {
    ScopedEnv list("PELKO_STANDIN_FOCUS_ON_LIST", "1");
    ScopedEnv pick("PELKO_STANDIN_PICK_FILE", "other");
    useAsciiFolderBesideAnotherSettingsFile();
    ASSERT_TRUE(startStandin("z"));
    auto& m = openMainWindow();
    expectTempRead(apply(m));
    EXPECT_EQ(pelko::testing::standinEvents(folder, "focus").size(), 1u);
    const Lines picked = pelko::testing::standinEvents(folder, "picked");
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], (std::vector<std::string>{"picked", "z", kOtherFile}));
    EXPECT_EQ(keysIntoTheMainWindow(), std::vector<std::string>{});
}

// A path of ASCII names in a dialog whose focus is on its file list, in a locale's dialog: the
// path goes into the name box and Zo_dov reads the file it names.
class QtWineZodovLocaleTest : public QtWineZodovTest {
protected:
    void readInLocale(const char* locale) {
        ScopedEnv list("PELKO_STANDIN_FOCUS_ON_LIST", "1");
        ScopedEnv lang("LANG", locale);
        useAsciiFolderBesideAnotherSettingsFile();
        ASSERT_TRUE(startStandin("z"));
        auto& m = openMainWindow();
        expectTempRead(apply(m));
        EXPECT_EQ(pelko::testing::standinEvents(folder, "focus").size(), 1u);
        EXPECT_EQ(keysIntoTheMainWindow(), std::vector<std::string>{});
    }
};

TEST_F(QtWineZodovLocaleTest, AnAsciiPathIsReadInThePlainLocale) { readInLocale("C.UTF-8"); }

TEST_F(QtWineZodovLocaleTest, AnAsciiPathIsReadInTheJapaneseLocale) {
    if (const std::string why = pelko::testing::japaneseLocaleSkipReason(); !why.empty()) GTEST_SKIP() << why;
    readInLocale("ja_JP.UTF-8");
}

// A program folder of Japanese names, and the program and Zo_dov started in a locale that is not
// a UTF-8 one: the reader runs in C.UTF-8, but Zo_dov cannot name the file. Nothing is read, and
// the notice says that the locale is why, without asking for the file to be read in Zo_dov's
// dialog, which cannot name it either.
TEST_F(QtWineZodovLocaleTest, AJapaneseFolderInALocaleThatIsNotUtfEightIsSaidToBeWhy) {
    ScopedEnv plain("LC_ALL", "C");
    // Wine starts no program from a folder of Japanese names in that locale: Zo_dov's is another.
    const fs::path zodovFolder = dir / "zodov";
    fs::create_directories(zodovFolder);
    ASSERT_TRUE(startStandin("z", zodovFolder));
    auto& m = openMainWindow();
    const Answered answers = apply(m);
    ASSERT_EQ(answers.notices.size(), 1u);
    const std::string& text = answers.texts[0];
    std::printf("[ MEASURED ] notice: %s\n", text.c_str());
    EXPECT_TRUE(text.starts_with("反映は失敗しました。\n")) << text;
    EXPECT_NE(text.find("\nUTF-8 でないロケールでは、wine は日本語などの名前のフォルダにあるファイルを扱えません。"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("ダイアログで次のファイルを読み込むか"), std::string::npos) << text;
    EXPECT_EQ(pelko::testing::standinEvents(zodovFolder, "read"), Lines{});
}

// A dialog without the name box's key (another translation or template) takes the path all the
// same, its focus on its file list and another file picked there: the reader sets its name box
// by its number, not by a key, and Zo_dov reads the file the program names.
TEST_F(QtWineZodovTest, ADialogWithoutTheNameBoxKeyReadsTheFile) {
    ScopedEnv list("PELKO_STANDIN_FOCUS_ON_LIST", "1");
    ScopedEnv pick("PELKO_STANDIN_PICK_FILE", "other");
    ScopedEnv noKey("PELKO_STANDIN_NO_NAME_KEY", "1");
    useAsciiFolderBesideAnotherSettingsFile();
    ASSERT_TRUE(startStandin("z"));
    auto& m = openMainWindow();
    expectTempRead(apply(m));
    EXPECT_EQ(pelko::testing::standinEvents(folder, "nokey").size(), 1u);
    EXPECT_EQ(pelko::testing::standinEvents(folder, "picked").size(), 1u);
}

// A dialog of Zo_dov's own, with a name box and an OK button, open beside its main window before
// the apply: only the read dialog that 読込み opens takes the path, and the other keeps its box.
TEST_F(QtWineZodovTest, ADialogOpenBeforeTheMenuCommandIsNotTheReadDialog) {
    ScopedEnv other("PELKO_STANDIN_OTHER_DIALOG", "1");
    ASSERT_TRUE(startStandin("z"));
    auto& m = openMainWindow();
    expectTempRead(apply(m));
    EXPECT_EQ(pelko::testing::standinEvents(folder, "other"), (Lines{{"other", "z"}}));
}

// A dialog without a name box the reader knows reads nothing: the notice says so, and where to
// read the file by hand.
TEST_F(QtWineZodovTest, ADialogWithoutANameBoxReadsNothingAndSaysSo) {
    ScopedEnv noBox("PELKO_STANDIN_NO_NAME_BOX", "1");
    ASSERT_TRUE(startStandin("z"));
    auto& m = openMainWindow();
    const Answered answers = apply(m);
    EXPECT_EQ(pelko::testing::standinEvents(folder, "nobox").size(), 1u);
    expectNotice(answers, "Zo_dov の読込ダイアログ「環境設定ファイル読込み」にファイル名の欄が見つからないため");
    EXPECT_NE(answers.texts[0].find("\n" + temp() + "\n"), std::string::npos) << answers.texts[0];
}

// On a loaded desktop the compatibility layer handles each message a while after it arrived (here
// 400 ms each): the menu waits for each level to open, and Zo_dov reads the file.
TEST_F(QtWineZodovTest, AZodovSlowToTakeEachMessageReadsTheFile) {
    ScopedEnv slow("PELKO_STANDIN_KEY_DELAY_MS", "400");
    useAsciiFolderBesideAnotherSettingsFile();
    ASSERT_TRUE(startStandin("z"));
    auto& m = openMainWindow();
    expectTempRead(apply(m));
    EXPECT_EQ(keysIntoTheMainWindow(), std::vector<std::string>{});
}

// Zo_dov ends (killed, say) at each step of the read: the notice says that it ended, and where,
// never that it read the file.
TEST_F(QtWineZodovTest, AZodovThatEndsAtEachStepIsSaid) {
    const struct {
        const char* step;
        const char* says;
    } steps[] = {
        {"menu", "読込の途中で Zo_dov が終了しました。\nZo_dov は、読込のメニューを開いている間に終了し"},
        {"submenu", "読込の途中で Zo_dov が終了しました。\nZo_dov は、読込のメニューを開いている間に終了し"},
        {"dialog", "読込の途中で Zo_dov が終了しました。\nZo_dov は、読込ダイアログが開くのを待つ間に終了し"},
        {"name", "読込の途中で Zo_dov が終了しました。\nZo_dov は、読込ダイアログにファイル名を入れている間に終了し"},
        // Killed as its dialog takes the file, Zo_dov and its dialog go at once: whether it read
        // the file cannot be told (or the process is found gone before its dialog).
        {"ok", "Zo_dov の読込ダイアログが閉じるのと同時に、Zo_dov が終了しました。"},
    };
    const std::string endedAtOk = "読込の途中で Zo_dov が終了しました。\nZo_dov は、読込ダイアログの OK を押した後";
    auto& m = openMainWindow();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        ScopedEnv ends("PELKO_STANDIN_ENDS_AT", s.step);
        fs::remove(folder / "standin.log");
        ASSERT_TRUE(startStandin("z"));
        const Answered answers = apply(m);
        EXPECT_EQ(pelko::testing::standinEvents(folder, "end"), (Lines{{"end", "z", s.step}}));
        const bool foundEndedFirst = std::string(s.step) == "ok" && !answers.texts.empty() &&
                                     answers.texts[0].starts_with("反映は失敗しました。\n" + endedAtOk);
        expectNotice(answers, foundEndedFirst ? endedAtOk : s.says);
    }
}

// Zo_dov ending a moment after it read the file (its dialog closed after OK) has read it: no
// notice.
TEST_F(QtWineZodovTest, AZodovThatEndsAMomentAfterItReadTheFileHasRead) {
    ScopedEnv ends("PELKO_STANDIN_ENDS_AFTER_READ_MS", "100");
    ASSERT_TRUE(startStandin("z"));
    auto& m = openMainWindow();
    const Answered answers = apply(m);
    EXPECT_EQ(answers.notices, std::vector<Notice>{}) << (answers.texts.empty() ? "" : answers.texts[0]);
    EXPECT_EQ(readPaths(1), std::vector<std::string>{temp()});
    EXPECT_TRUE(eventually([&] { return pelko::testing::standinEvents(folder, "end").size() == 1; }));
}

// A window of Zo_dov's own that disables its main window (a question of its) keeps the reader out:
// nothing is read, the notice names the window and what it asks, and Zo_dov comes forward after
// the notice with its question in front.
TEST_F(QtWineZodovTest, AZodovShowingAWindowOfItsOwnReadsNothingAndSaysSo) {
    ScopedEnv own("PELKO_STANDIN_OWN_WINDOW", "1");
    ASSERT_TRUE(startStandin("z"));
    ASSERT_TRUE(eventually([&] { return pelko::testing::standinEvents(folder, "own").size() == 1; }));
    auto& m = openMainWindow();
    const Answered answers = apply(m);
    expectNotice(answers, "Zo_dov で次のウィンドウが開いているため、設定ファイルの読込操作は行っていません。\n"
                          "「jw_win」\n図面を保存しますか？\n");
    EXPECT_TRUE(zodovInFront);
    EXPECT_EQ(keysIntoTheMainWindow(), std::vector<std::string>{});
}

// A Zo_dov that will not read the file it is given shows a message of its own instead: the notice
// says what it showed, nothing was read, and Zo_dov comes forward after the notice.
TEST_F(QtWineZodovTest, AMessageInsteadOfAReadIsSaid) {
    ScopedEnv refuses("PELKO_STANDIN_REFUSES_FILE", "1");
    ASSERT_TRUE(startStandin("z"));
    auto& m = openMainWindow();
    const Answered answers = apply(m);
    EXPECT_EQ(pelko::testing::standinEvents(folder, "refused").size(), 1u);
    expectNotice(answers, "Zo_dov は、ファイルを読み込まずに次のメッセージを出しました。\n「環境設定ファイル読込み」\n"
                          "この環境設定ファイルは読み込めません。\n");
    // Zo_dov comes forward after the notice, its message in front.
    EXPECT_TRUE(zodovInFront);
}

// A dialog that returns the file to a Zo_dov that never opens it (it refused the name) read
// nothing: the notice says so, and where to read the file by hand.
TEST_F(QtWineZodovTest, ADialogClosedWithoutZodovOpeningTheFileReadsNothingAndSaysSo) {
    ScopedEnv nothing("PELKO_STANDIN_READS_NOTHING", "1");
    ASSERT_TRUE(startStandin("z"));
    auto& m = openMainWindow();
    const Answered answers = apply(m);
    EXPECT_EQ(readPaths(1), std::vector<std::string>{temp()});
    EXPECT_EQ(pelko::testing::standinEvents(folder, "loaded"), Lines{});
    ASSERT_EQ(answers.notices.size(), 1u);
    EXPECT_EQ(answers.notices[0].title, "■　反映作業失敗のお知らせ");
    EXPECT_TRUE(answers.texts[0].starts_with(
        "反映は失敗しました。\nZo_dov は、設定ファイルを読み込まずに読込ダイアログを閉じました。設定ファイルは読み込んでいません。\n"
        "Zo_dov のメニュー「設定」→「環境設定ファイル」→「読込み」で、次のファイルを読み込んでください。\n" +
        temp() + "\n"))
        << answers.texts[0];
    EXPECT_TRUE(zodovInFront);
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
    EXPECT_EQ(pelko::testing::standinEvents(other, "read"), Lines{});
    EXPECT_EQ(pelko::testing::standinEvents(other, "key"), Lines{});
}

// With none running, the written file's folder starts its Zo_dov, in the Japanese locale it is
// run in, which reads the file through its dialog; then a second write reads into the one
// running, and none more is started.
TEST_F(QtWineZodovTest, StartedAfterWritingFromAJapaneseFolderZodovReadsTheFile) {
    if (const std::string why = pelko::testing::japaneseLocaleSkipReason(); !why.empty()) GTEST_SKIP() << why;
    fs::copy_file(PELKO_WINE_STANDIN, folder / "Jw_win.exe");
    ScopedEnv lang("LANG", "ja_JP.UTF-8");
    emptyClipboard();
    auto& m = openMainWindow();
    const std::string written = backend.zodov().zodovPath((folder / "jw_win.jwf").string());
    for (std::size_t round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const std::vector<Notice> notices = writeStartingZodov(&m);
        EXPECT_EQ(notices, (std::vector<Notice>{{"■　保存完了のお知らせ", true}}));
        EXPECT_EQ(readPaths(round), std::vector<std::string>(round, written));
        EXPECT_EQ(pelko::testing::standinEvents(folder, "start").size(), 1u);
    }
    EXPECT_EQ(keysIntoTheMainWindow(), std::vector<std::string>{});
}

// A test that runs Wine in the Japanese locale skips, saying why, where the locale is missing; a
// machine without it is played by PELKO_WINE_NO_JAPANESE_LOCALE.
TEST(WineJapaneseLocale, ATestThatNeedsItSaysWhyWhereItIsMissing) {
    const locale_t l = newlocale(LC_ALL_MASK, "ja_JP.UTF-8", static_cast<locale_t>(nullptr));
    if (l) freelocale(l);
    EXPECT_EQ(pelko::testing::japaneseLocaleSkipReason().empty(), l != static_cast<locale_t>(nullptr));
    ScopedEnv hidden("PELKO_WINE_NO_JAPANESE_LOCALE", "1");
    EXPECT_EQ(pelko::testing::japaneseLocaleSkipReason(), "the locale ja_JP.UTF-8 is hidden (PELKO_WINE_NO_JAPANESE_LOCALE)");
}

}  // namespace
}  // namespace qt_test
