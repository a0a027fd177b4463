// Measures opening and cancelling the text editors headless.
#include "editor_bench.h"

namespace {

using bench::openAndCancel;

void BM_OpenCancel_L01_MHEN(benchmark::State& s) { openAndCancel(s, "MHEN", "-1 \"$<ＭＳ ゴシック>/"); }
BENCHMARK(BM_OpenCancel_L01_MHEN)->Unit(benchmark::kMicrosecond);

void BM_OpenCancel_K01_MSET(benchmark::State& s) { openAndCancel(s, "MSET", "3 1 4 700 48 -100 12 5 1"); }
BENCHMARK(BM_OpenCancel_K01_MSET)->Unit(benchmark::kMicrosecond);

void BM_OpenCancel_L02_MWIDE_MPEN(benchmark::State& s) { openAndCancel(s, "MDIST", "-1.5 0 0.5 0.5 0.5 1 1 1 1 1"); }
BENCHMARK(BM_OpenCancel_L02_MWIDE_MPEN)->Unit(benchmark::kMicrosecond);

void BM_OpenCancel_L03_MOFST(benchmark::State& s) { openAndCancel(s, "MOFST", "1 -1.0 0.0 0.0 -1.0 0.0 1.0 1"); }
BENCHMARK(BM_OpenCancel_L03_MOFST)->Unit(benchmark::kMicrosecond);

}  // namespace
