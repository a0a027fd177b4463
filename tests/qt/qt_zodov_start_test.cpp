// The program on a desktop beside a pretend Zo_dov, without Wine: the program's windows settle
// before Zo_dov comes forward, and a call to Zo_dov that waits lets the windows answer meanwhile.
// Runs on an X server only (under openbox in QtWindowsUnderOpenbox). The start after writing and
// the read through Zo_dov's own windows run beside Zo_dov's Win32 stand-in under Wine
// (qt_wine_zodov_test.cpp).
#include <QGuiApplication>
#include <QProcess>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "qt_zodov_fixture.h"

// After Qt: the X11 headers define macros that Qt's headers would trip over.
#include "support/fake_zodov.h"
#include "support/pretend_layer.h"
#include "support/scoped_env.h"
#include "support/x_session.h"

#include <X11/extensions/XTest.h>

namespace qt_test {
namespace {

namespace fs = std::filesystem;
using pelko::testing::ScopedEnv;

class QtZodovStartTest : public QtZodovFixture {
protected:
    QtZodovStartTest() { zodovIn(dir); }
    ~QtZodovStartTest() override {
        // Every pretend Zo_dov that is still waiting goes with the test.
        std::ifstream pids(dir / "standin.pid");
        for (pid_t p = 0; pids >> p;)
            if (p > 0) kill(p, SIGKILL);
    }

    // Zo_dov's program file in the folder, which the layer runs.
    static void zodovIn(const fs::path& folder) { std::ofstream(folder / "Jw_win.exe") << "MZ pretend Zo_dov"; }

    // The folder as the program folder with its pretend Zo_dov running, started through the
    // layer as the user would have; whether its window came.
    bool runZodovIn(const fs::path& folder) {
        pelko::testing::adoptDetachedDescendants();
        fs::create_directories(folder);
        zodovIn(folder);
        state.programDir = folder;
        path_ = std::make_unique<ScopedEnv>("PATH", layer.bin().string());
        return QProcess::startDetached(QString::fromStdString(layer.loader().string()),
                                       {QString::fromStdString((folder / "Jw_win.exe").string())},
                                       QString::fromStdString(folder.string())) &&
               pelko::testing::eventually([&] { return backend.zodov().isRunning("jw_win"); });
    }

    // The compatibility layer the program finds on the PATH (layer.bin()).
    pelko::testing::PretendLayer layer;

private:
    std::unique_ptr<ScopedEnv> path_;
};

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
