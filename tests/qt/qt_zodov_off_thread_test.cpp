// The calls to Zo_dov on a thread of their own (platform/qt/zodov_off_thread.h): one at a time,
// under the input hold, whatever the events that their waits let run ask meanwhile.
#include <QGuiApplication>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/qt/zodov_off_thread.h"
#include "qt_fixture.h"

namespace qt_test {
namespace {

// A Zo_dov whose look for its window takes a while, and that counts the looks running at once.
// The first look lasts until a second has been asked for, and a little beyond.
class SlowZodov : public platform::ZodovWindow {
public:
    std::atomic<bool> firstBegun{false};
    std::atomic<bool> secondAsked{false};
    std::atomic<int> running{0};
    std::atomic<int> most{0};
    std::mutex m;
    std::vector<std::string> order;

    using ZodovWindow::activate;
    using ZodovWindow::isRunning;
    bool isRunning(const std::string& title, const platform::ZodovSought&) override {
        most = std::max(most.load(), ++running);
        if (title == "first") {
            firstBegun = true;
            for (int i = 0; i < 1000 && !secondAsked; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        {
            const std::lock_guard lock(m);
            order.push_back(title);
        }
        --running;
        return true;
    }
    bool activate(const std::string&, const platform::ZodovSought&) override { return false; }
    platform::ZodovReadResult readFile(const platform::ZodovReadRequest&) override { return {}; }
    std::string zodovPath(const std::string& path) override { return path; }
    std::string hostPath(const std::string& path) override { return path; }
};

// A call made while another waits on Zo_dov (from an event that wait let run, as a window's
// activation asks whether Zo_dov runs) waits for that one to end, and the input stays held,
// with the wait cursor, through both.
TEST_F(QtWindowsTest, ACallToZodovMadeWhileAnotherRunsWaitsForItsEnd) {
    auto inner = std::make_unique<SlowZodov>();
    SlowZodov& zodov = *inner;
    platform::qt::ZodovOffThread off(std::move(inner), backend);
    std::optional<bool> second;
    std::optional<Qt::CursorShape> cursor;
    QTimer::singleShot(0, &testScope(), [&] {
        if (const QCursor* c = QGuiApplication::overrideCursor()) cursor = c->shape();
        for (int i = 0; i < 1000 && !zodov.firstBegun; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        zodov.secondAsked = true;
        second = off.isRunning("second");
    });
    EXPECT_TRUE(off.isRunning("first"));
    EXPECT_EQ(second, true);
    EXPECT_EQ(zodov.most, 1);
    EXPECT_EQ(zodov.order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(cursor, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace qt_test
