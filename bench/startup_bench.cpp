// Measures building the settings catalogue and the whole headless start-up of the main window.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "app/A00_MAIN.h"
#include "catalogue/catalogue.h"
#include "editors/framework/A00_k.h"
#include "editors/framework/highlight.h"
#include "platform/forms/grid.h"
#include "platform/headless/headless_backend.h"

namespace {

// The form, grid and list are made anew in each iteration, so every build starts on empty controls
// and their construction is timed with it; the width 8565 is the main window's grid width.
void BM_BuildCatalogue(benchmark::State& s) {
    platform::HeadlessBackend backend;
    for (auto _ : s) {
        platform::Forms forms(backend);
        platform::Form form(forms, "A00_MAIN");
        platform::FlexGrid grid(form, "MSFlexGrid1");
        platform::ListBox list(form, "List1");
        grid.setWidth(8565);
        auto built = pelko::buildCatalogue(grid, list);
        benchmark::DoNotOptimize(built.gcomRow);
    }
}
BENCHMARK(BM_BuildCatalogue);

void BM_MainWindowStartUp(benchmark::State& s) {
    // The folder has a random name under the temporary directory and is kept over all iterations.
    // The first start-up makes the ini folder and the position file in it, so every later start-up
    // finds them and restores the position instead of writing it.
    const auto dir = std::filesystem::temp_directory_path() / ("pelko-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    platform::HeadlessBackend backend;
    // The start-up asks whether to choose a settings file: いいえ.
    backend.onModalAlways("A00_k", [](platform::Form& f) { static_cast<pelko::A00_k&>(f).Com[1].click(); });
    for (auto _ : s) {
        platform::Forms forms(backend);
        pelko::ProgramState state;
        state.programDir = dir;
        pelko::Context ctx{forms, backend, state};
        auto& main = forms.get<pelko::A00_MAIN>(ctx);
        benchmark::DoNotOptimize(main.List2.listCount());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MainWindowStartUp);

// The catalogue is built once; each iteration tints the same grid again and turns redrawing back
// on.
void BM_TintValueCells(benchmark::State& s) {
    platform::HeadlessBackend backend;
    platform::Forms forms(backend);
    platform::Form form(forms, "A00_MAIN");
    platform::FlexGrid grid(form, "MSFlexGrid1");
    platform::ListBox list(form, "List1");
    pelko::buildCatalogue(grid, list);
    for (auto _ : s) {
        pelko::TintValueCells(grid);
        grid.setRedraw(true);
    }
}
BENCHMARK(BM_TintValueCells);

}  // namespace

BENCHMARK_MAIN();
