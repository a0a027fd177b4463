#pragma once
// The Qt application of the benchmarks that go through the Qt backend: one for the process, on
// the offscreen platform unless QT_QPA_PLATFORM names another.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <random>
#include <string>

#include "app/A00_MAIN.h"
#include "editors/framework/A00_k.h"
#include "platform/qt/qt_backend.h"

inline void useOffscreenApplication() {
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // The offscreen platform warns of every window hint it cannot pass on.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        static int argc = 1;
        static char name[] = "pelko_bench";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);  // lives as long as the process
    }();
    benchmark::DoNotOptimize(app);
}

inline int listIndexOf(const platform::ListBox& list, const std::string& text) {
    for (int i = 0; i < list.listCount(); ++i)
        if (list.list(i) == text) return i;
    return -1;
}

// The main window through the Qt backend (so Zo_dov and its paths are the real X11 ones), shown, with the start-up question answered いいえ.
class ShownMainWindow {
public:
    ShownMainWindow()
        : dir_(std::filesystem::temp_directory_path() / ("pelko-bench-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(dir_);
        state_.programDir = dir_;
        QTimer answer;
        answer.setInterval(0);
        QObject::connect(&answer, &QTimer::timeout, [this] {
            if (auto* k = forms_.find<pelko::A00_k>(); k && k->visible()) k->Com[1].click();
        });
        answer.start();
        main_ = &forms_.get<pelko::A00_MAIN>(ctx_);
        answer.stop();
        main_->show();
    }
    ~ShownMainWindow() {
        while (!forms_.loaded().empty()) forms_.unload(*forms_.loaded().back());
        std::filesystem::remove_all(dir_);
    }
    pelko::A00_MAIN& main() { return *main_; }
    QWidget* window() { return backend_.windowOf(*main_); }
    platform::Forms& forms() { return forms_; }
    platform::qt::QtBackend& backend() { return backend_; }
    const std::filesystem::path& programDir() const { return dir_; }

private:
    std::filesystem::path dir_;
    platform::qt::QtBackend backend_;
    platform::Forms forms_{backend_};
    pelko::ProgramState state_;
    pelko::Context ctx_{forms_, backend_, state_};
    pelko::A00_MAIN* main_ = nullptr;
};
