// Measures reading a settings file that sets every key of the catalogue.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "app/A00_MAIN.h"
#include "catalogue/catalogue.h"
#include "catalogue/value_set.h"
#include "editors/framework/A00_k.h"
#include "jwf/import_jwf.h"
#include "platform/headless/headless_backend.h"
#include "platform/text/textfile.h"

namespace {

void BM_ImportFullJwf(benchmark::State& s) {
    const auto dir = std::filesystem::temp_directory_path() / ("pelko-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    std::vector<std::string> lines{"#A-Read0 ====", "# 作 成 者：bench", "# メ　　モ：all keys"};
    for (int k = 0; k < pelko::kMajorItemCount; ++k)
        for (std::string_view key : pelko::majorItemKeys(k)) {
            std::string_view value = pelko::OldValueDefaults(key);
            lines.push_back(std::string(key) + " = " + std::string(value.empty() ? "1 2  3" : value));
        }
    lines.push_back("END");
    const auto file = dir / "all.jwf";
    platform::text::writeCp932Lines(file, lines);

    platform::HeadlessBackend backend;
    backend.onModalAlways("A00_k", [](platform::Form& f) { static_cast<pelko::A00_k&>(f).Com[1].click(); });
    platform::Forms forms(backend);
    pelko::ProgramState state;
    state.programDir = dir;
    pelko::Context ctx{forms, backend, state};
    auto& main = forms.get<pelko::A00_MAIN>(ctx);
    state.JwfPath = file.string();
    for (auto _ : s) benchmark::DoNotOptimize(pelko::ImportJwf(ctx, main));
    s.counters["keys"] = static_cast<double>(lines.size() - 4);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ImportFullJwf);

}  // namespace
