// Measures opening and cancelling the sky-map editors headless.
#include "editor_bench.h"

namespace {

// Each iteration opens TNKZ_SET on the value string given here and then cancels it.
void BM_OpenCancel_X01_TNKZ_SET(benchmark::State& s) { bench::openAndCancel(s, "TNKZ_SET", "25 1001 1 987 1010 100 99 10009 500"); }
BENCHMARK(BM_OpenCancel_X01_TNKZ_SET)->Unit(benchmark::kMicrosecond);

// Named for a range of keys, it opens only TNKN_SET, the last key the name spans.
void BM_OpenCancel_X02_TNK3_NM1_TO_TNKN_SET(benchmark::State& s) {
    bench::openAndCancel(s, "TNKN_SET", "□^w,,○^w,,[,],<,>");
}
BENCHMARK(BM_OpenCancel_X02_TNK3_NM1_TO_TNKN_SET)->Unit(benchmark::kMicrosecond);

}  // namespace
