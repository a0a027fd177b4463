// Measures opening and cancelling the clock-menu, external-command and key editors headless.
#include "editor_bench.h"

namespace {

void BM_OpenCancel_T01_LD_RD(benchmark::State& s) { bench::openAndCancel(s, "RD_PM"); }
BENCHMARK(BM_OpenCancel_T01_LD_RD)->Unit(benchmark::kMicrosecond);

void BM_OpenCancel_T02_GCOM(benchmark::State& s) { bench::openAndCancel(s, "GCOM_150"); }
BENCHMARK(BM_OpenCancel_T02_GCOM)->Unit(benchmark::kMicrosecond);

void BM_OpenCancel_U01_KEY(benchmark::State& s) { bench::openAndCancel(s, "KEY_G"); }
BENCHMARK(BM_OpenCancel_U01_KEY)->Unit(benchmark::kMicrosecond);

}  // namespace
