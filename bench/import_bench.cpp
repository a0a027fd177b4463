// Measures reading settings files into the main window: one that sets every key of the
// catalogue, and the shapes that must stay linear (many JWW_USER lines, one very long value, many
// distinct keys with unreadable bytes).
// A file the reader refuses is reported in a message box, which the headless backend answers.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/A00_MAIN.h"
#include "catalogue/catalogue.h"
#include "catalogue/value_set.h"
#include "headless_program.h"
#include "jwf/import_jwf.h"
#include "platform/text/textfile.h"

namespace {

// Writes the settings file (the lines in code page 932, or the bytes as they are) and reads it
// into a headless main window once per iteration.
void readEachIteration(benchmark::State& s, const std::vector<std::string>& lines, const std::string& bytes = {}) {
    bench::HeadlessProgram program;
    const auto file = program.dir / "bench.jwf";
    if (bytes.empty()) platform::text::writeCp932Lines(file, lines);
    else std::ofstream(file, std::ios::binary) << bytes;
    program.state.Read.JwfPath = file.string();
    for (auto _ : s) benchmark::DoNotOptimize(pelko::ImportJwf(program.ctx, program.main()));
}

void BM_ImportFullJwf(benchmark::State& s) {
    std::vector<std::string> lines{"#A-Read0 ====", "# 作 成 者：bench", "# メ　　モ：all keys"};
    for (int k = 0; k < pelko::kMajorItemCount; ++k)
        for (std::string_view key : pelko::majorItemKeys(k)) {
            std::string_view value = pelko::OldValueDefaults(key);
            lines.push_back(std::string(key) + " = " + std::string(value.empty() ? "1 2  3" : value));
        }
    lines.push_back("END");
    s.counters["keys"] = static_cast<double>(lines.size() - 4);
    readEachIteration(s, lines);
}
BENCHMARK(BM_ImportFullJwf);

// Every JWW_USER line adds to one list, as long as the longest value taken.
void BM_ImportManyJwwUserLines(benchmark::State& s) {
    std::vector<std::string> lines;
    for (int i = 0; i < s.range(0); ++i) lines.push_back("JWW_USER = u  " + std::to_string(i % 10));
    s.counters["lines"] = static_cast<double>(s.range(0));
    readEachIteration(s, lines);
}
BENCHMARK(BM_ImportManyJwwUserLines)->Arg(3000)->Arg(6000)->Unit(benchmark::kMillisecond);

// The longest value taken, in fields of a few characters, cut into fields as it is normalised;
// and a value of 7 MB (a file of 14 MB, within the read limit), which the reader refuses.
void BM_ImportLongValueLine(benchmark::State& s) {
    std::string value;
    while (value.size() + 8 < static_cast<std::size_t>(s.range(0))) value += "12  345 ";
    s.counters["bytes"] = static_cast<double>(value.size());
    readEachIteration(s, {"S_COMM_0 = " + value, "LCOLLOR_1 = " + value});
}
BENCHMARK(BM_ImportLongValueLine)->Arg(pelko::kMaxJwfValueChars)->Arg(7 << 20)->Unit(benchmark::kMillisecond);

// Many distinct keys whose values hold a byte code page 932 cannot decode, beside one known key:
// each is collected once for the read notice.
void BM_ImportManyUnreadableKeys(benchmark::State& s) {
    std::string bytes = "ZOOM = 1 \x81\r\n";
    for (int i = 0; i < s.range(0); ++i) bytes += "BAD_" + std::to_string(i) + " = \x81\r\n";
    s.counters["keys"] = static_cast<double>(s.range(0));
    readEachIteration(s, {}, bytes);
}
BENCHMARK(BM_ImportManyUnreadableKeys)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
