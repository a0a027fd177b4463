// Measures opening and cancelling the text editors headless.
#include "editor_bench.h"

namespace {

using bench::openAndCancel;

// Each call names the key whose editor opens and a value string for it; a name that carries two
// keys opens only one of them, as the calls below show.
void BM_OpenCancel_L01_MHEN(benchmark::State& s) { openAndCancel(s, "MHEN", "-1 \"$<ＭＳ ゴシック>/"); }
BENCHMARK(BM_OpenCancel_L01_MHEN)->Unit(benchmark::kMicrosecond);

void BM_OpenCancel_K01_MSET(benchmark::State& s) { openAndCancel(s, "MSET", "3 1 4 700 48 -100 12 5 1"); }
BENCHMARK(BM_OpenCancel_K01_MSET)->Unit(benchmark::kMicrosecond);

// Named for MWIDE and MPEN, this one opens the MDIST key.
void BM_OpenCancel_L02_MWIDE_MPEN(benchmark::State& s) { openAndCancel(s, "MDIST", "-1.5 0 0.5 0.5 0.5 1 1 1 1 1"); }
BENCHMARK(BM_OpenCancel_L02_MWIDE_MPEN)->Unit(benchmark::kMicrosecond);

void BM_OpenCancel_L03_MOFST(benchmark::State& s) { openAndCancel(s, "MOFST", "1 -1.0 0.0 0.0 -1.0 0.0 1.0 1"); }
BENCHMARK(BM_OpenCancel_L03_MOFST)->Unit(benchmark::kMicrosecond);

void BM_OpenCancel_M01_S_STR1(benchmark::State& s) { openAndCancel(s, "S_STR1", "-3 2 1.25 1 1 \"$<ＭＳ ゴシック>/"); }
BENCHMARK(BM_OpenCancel_M01_S_STR1)->Unit(benchmark::kMicrosecond);

// Of S_STR2 and S_STR3, only S_STR3 is opened.
void BM_OpenCancel_M02_S_STR2_S_STR3(benchmark::State& s) { openAndCancel(s, "S_STR3", "1 0 1 1 1"); }
BENCHMARK(BM_OpenCancel_M02_S_STR2_S_STR3)->Unit(benchmark::kMicrosecond);

// Of the range S_SET1 to S_SET3, only the first, S_SET1, is opened.
void BM_OpenCancel_M03_S_SET1_TO_S_SET3(benchmark::State& s) { openAndCancel(s, "S_SET1", "25 13 9 1 2.5"); }
BENCHMARK(BM_OpenCancel_M03_S_SET1_TO_S_SET3)->Unit(benchmark::kMicrosecond);

// Of S_SET4 to S_SET5, only the last, S_SET5, is opened, on ten values.
void BM_OpenCancel_M04_S_SET4_TO_S_SET5(benchmark::State& s) {
    openAndCancel(s, "S_SET5", "30 45 22.5 -30 -45 60 90 -60 -90 15");
}
BENCHMARK(BM_OpenCancel_M04_S_SET4_TO_S_SET5)->Unit(benchmark::kMicrosecond);

}  // namespace
