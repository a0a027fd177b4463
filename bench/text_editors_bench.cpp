// Measures opening and cancelling the text editors headless.
#include "editor_bench.h"

namespace {

using bench::openAndCancel;

void BM_OpenCancel_L01_MHEN(benchmark::State& s) { openAndCancel(s, "MHEN", "-1 \"$<ＭＳ ゴシック>/"); }
BENCHMARK(BM_OpenCancel_L01_MHEN)->Unit(benchmark::kMicrosecond);

}  // namespace
