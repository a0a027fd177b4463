// Opening and cancelling the unit, cross-line cursor, scale-mark, zoom and layer-scale editors.
#include "editor_bench.h"

namespace {

// Each of these calls gives openAndCancel the key alone, without the value string that the text
// and sky-map editor calls pass.
void BM_OpenCancel_B01_R_STR0_00(benchmark::State& s) { bench::openAndCancel(s, "R_STR0_00"); }
BENCHMARK(BM_OpenCancel_B01_R_STR0_00)->Unit(benchmark::kMicrosecond);

void BM_OpenCancel_C01_R_CROSS_SET(benchmark::State& s) { bench::openAndCancel(s, "R_CROSS_SET"); }
BENCHMARK(BM_OpenCancel_C01_R_CROSS_SET)->Unit(benchmark::kMicrosecond);

void BM_OpenCancel_E01_S_MESH_0(benchmark::State& s) { bench::openAndCancel(s, "S_MESH_0"); }
BENCHMARK(BM_OpenCancel_E01_S_MESH_0)->Unit(benchmark::kMicrosecond);

void BM_OpenCancel_F01_ZOOM(benchmark::State& s) { bench::openAndCancel(s, "ZOOM"); }
BENCHMARK(BM_OpenCancel_F01_ZOOM)->Unit(benchmark::kMicrosecond);

void BM_OpenCancel_G01_LAYSCALE(benchmark::State& s) { bench::openAndCancel(s, "LAYSCALE"); }
BENCHMARK(BM_OpenCancel_G01_LAYSCALE)->Unit(benchmark::kMicrosecond);

}  // namespace
