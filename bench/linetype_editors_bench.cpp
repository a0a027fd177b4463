// Measures opening and cancelling the line-type pattern and line-type options editors headless.
#include "editor_bench.h"

namespace {

void BM_OpenCancel_H01_LTYPE(benchmark::State& s) { bench::openAndCancel(s, "LTYPE_R3"); }
BENCHMARK(BM_OpenCancel_H01_LTYPE)->Unit(benchmark::kMicrosecond);

void BM_OpenCancel_H02_LTYPE_HC(benchmark::State& s) { bench::openAndCancel(s, "LTYPE_HC"); }
BENCHMARK(BM_OpenCancel_H02_LTYPE_HC)->Unit(benchmark::kMicrosecond);

}  // namespace
