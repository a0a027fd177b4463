#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "qt_fixture.h"
#include "support/script_faults.h"

// After Qt: the X11 headers define macros that Qt's headers would trip over.
#include "support/x_session.h"

namespace {

// The windows of forms unloaded during a test are deleted later; they go when the test ends,
// not inside some event loop of the next test (a dialog's, whose parent they might be). So do
// the timers the test left waiting.
class FlushDeferredDeletes : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QObjectList waiting = qt_test::testScope().children();
        qDeleteAll(waiting);
    }
};

// The exit code that CTest counts as a skip, not a failure: the tools are optional.
constexpr int kSkipped = 77;

// Why tests skipped, each reason once: CTest names a skipped entry, never why.
void sayWhySkipped(const ::testing::UnitTest& run) {
    std::set<std::string> said;
    for (int s = 0; s < run.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *run.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestResult& result = *suite.GetTestInfo(t)->result();
            for (int p = 0; p < result.total_part_count(); ++p) {
                const ::testing::TestPartResult& part = result.GetTestPartResult(p);
                if (part.skipped() && said.insert(part.message()).second) std::printf("Skipped: %s\n", part.message());
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // With --under-window-manager the tests run on an X server of their own with openbox
    // managing the windows, as on a desktop (--under-window-manager=metacity names another
    // manager); otherwise they drive real widgets without a display.
    std::unique_ptr<pelko::testing::XServer> server;
    std::unique_ptr<pelko::testing::WindowManager> windowManager;
    constexpr const char* kOption = "--under-window-manager";
    if (argc > 1 && std::strncmp(argv[1], kOption, std::strlen(kOption)) == 0 &&
        (argv[1][std::strlen(kOption)] == '\0' || argv[1][std::strlen(kOption)] == '=')) {
        const std::string program = argv[1][std::strlen(kOption)] == '=' ? argv[1] + std::strlen(kOption) + 1 : "openbox";
        for (int i = 1; i + 1 <= argc; ++i) argv[i] = argv[i + 1];
        --argc;
        for (const char* tool : {"Xvfb", program.c_str()}) {
            if (!pelko::testing::onPath(tool)) {
                std::printf("Skipped: %s is not on PATH\n", tool);
                return kSkipped;
            }
        }
        server = std::make_unique<pelko::testing::XServer>();
        if (server->name().empty()) {
            std::fprintf(stderr, "Xvfb did not start\n");
            return 1;
        }
        windowManager = std::make_unique<pelko::testing::WindowManager>(server->name(), program.c_str());
        if (!windowManager->running()) {
            std::fprintf(stderr, "%s did not start\n", program.c_str());
            return 1;
        }
        qputenv("DISPLAY", QByteArray::fromStdString(server->name()));
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        ::testing::UnitTest::GetInstance()->listeners().Append(new FlushDeferredDeletes);
        pelko::testing::failTestsOnScriptFaults();
        result = RUN_ALL_TESTS();
    }
    // On a server of its own every test may skip for want of a tool (Wine beside Xvfb): then the
    // run is a skip for CTest too, not a pass.
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    if (server && run.skipped_test_count() > 0) sayWhySkipped(run);
    if (server && result == 0 && run.test_to_run_count() > 0 && run.skipped_test_count() == run.test_to_run_count())
        return kSkipped;
    return result;
}
