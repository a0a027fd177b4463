// Start-up through the Qt backend on the offscreen platform: building the catalogue into the
// main window's real grid and list widgets, and loading the whole main window up to the
// question that its start-up asks. Qt's font database is filled by the first run of the
// process and not counted again afterwards.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <random>

#include "app/A00_MAIN.h"
#include "catalogue/catalogue.h"
#include "editors/framework/A00_k.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/qt/qt_backend.h"
#include "qt_bench.h"

namespace {

// The main window's grid and major-item list, with their widgets.
class CatalogueForm : public platform::Form {
public:
    explicit CatalogueForm(platform::Forms& forms) : Form(forms, "A00_MAIN") {
        setWidth(8850);
        setHeight(8000);
        grid.move(120, 600, 8565, 5000);
        list1.move(120, 5700, 3000, 1500);
    }
    platform::FlexGrid grid{*this, "MSFlexGrid1"};
    platform::ListBox list1{*this, "List1"};
};

void BM_QtBuildCatalogue(benchmark::State& s) {
    useOffscreenApplication();
    platform::qt::QtBackend backend;
    platform::Forms forms(backend);
    auto& form = forms.get<CatalogueForm>(forms);
    for (auto _ : s) {
        auto built = pelko::buildCatalogue(form.grid, form.list1);
        benchmark::DoNotOptimize(built.gcomRow);
    }
}
BENCHMARK(BM_QtBuildCatalogue)->Unit(benchmark::kMillisecond);

void BM_QtMainWindowStartUp(benchmark::State& s) {
    useOffscreenApplication();
    const auto dir = std::filesystem::temp_directory_path() / ("pelko-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    for (auto _ : s) {
        platform::qt::QtBackend backend;
        platform::Forms forms(backend);
        pelko::ProgramState state;
        state.programDir = dir;
        pelko::Context ctx{forms, backend, state};
        // The start-up asks whether to choose a settings file: いいえ, once its window is up.
        QTimer answer;
        answer.setInterval(0);
        QObject::connect(&answer, &QTimer::timeout, [&forms] {
            if (auto* k = forms.find<pelko::A00_k>(); k && k->visible()) k->Com[1].click();
        });
        answer.start();
        auto& main = forms.get<pelko::A00_MAIN>(ctx);
        answer.stop();
        benchmark::DoNotOptimize(main.List2.listCount());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_QtMainWindowStartUp)->Unit(benchmark::kMillisecond);

}  // namespace
