// Measures opening and cancelling the screen colour and printer colour editors headless.
#include "editor_bench.h"

namespace {

void BM_OpenCancel_I01_LCOLLOR(benchmark::State& s) { bench::openAndCancel(s, "LCOLLOR_K"); }
BENCHMARK(BM_OpenCancel_I01_LCOLLOR)->Unit(benchmark::kMicrosecond);

void BM_OpenCancel_J01_PCOLLOR(benchmark::State& s) { bench::openAndCancel(s, "PCOLLOR_3"); }
BENCHMARK(BM_OpenCancel_J01_PCOLLOR)->Unit(benchmark::kMicrosecond);

}  // namespace
