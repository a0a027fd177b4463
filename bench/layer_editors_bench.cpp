// Measures opening and cancelling the layer table editor (the largest window, 65 keys) and
// the per-command layer editor headless.
#include "editor_bench.h"

namespace {

void BM_OpenCancel_R01_LAYNAM_COL_TYP(benchmark::State& s) { bench::openAndCancel(s, "LAYWID_5"); }
BENCHMARK(BM_OpenCancel_R01_LAYNAM_COL_TYP)->Unit(benchmark::kMicrosecond);

void BM_OpenCancel_S01_COM_LAY00_TO_COM_LAY41(benchmark::State& s) { bench::openAndCancel(s, "COM_LAY31"); }
BENCHMARK(BM_OpenCancel_S01_COM_LAY00_TO_COM_LAY41)->Unit(benchmark::kMicrosecond);

}  // namespace
