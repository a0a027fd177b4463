// Measures opening and cancelling the coordinate, selection, measurement and hatch editors
// headless.
#include "editor_bench.h"

namespace {

using bench::openAndCancel;

void BM_OpenCancel_N01_ZF_SET_CU_SET(benchmark::State& s) { openAndCancel(s, "SL_SET", "210 3 1011 1 1 1"); }
BENCHMARK(BM_OpenCancel_N01_ZF_SET_CU_SET)->Unit(benchmark::kMicrosecond);

void BM_OpenCancel_P01_MS_SET_HATCH(benchmark::State& s) { openAndCancel(s, "HATCH_3", "30 250.5 1.25 1"); }
BENCHMARK(BM_OpenCancel_P01_MS_SET_HATCH)->Unit(benchmark::kMicrosecond);

}  // namespace
