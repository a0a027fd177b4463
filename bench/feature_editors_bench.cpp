// Measures opening and cancelling the feature editors of the last major items headless.
#include "editor_bench.h"

namespace {

// The read value becomes the editor's start text, written before the key is selected, so every
// double-click opens the editor already filled.
void BM_OpenCancel_V01_WD_COM(benchmark::State& s) { bench::openAndCancel(s, "WD_COM", "1 0 1 0 1 0 -1"); }
BENCHMARK(BM_OpenCancel_V01_WD_COM)->Unit(benchmark::kMicrosecond);

void BM_OpenCancel_W01_AC_COM(benchmark::State& s) { bench::openAndCancel(s, "AC_COM", "2 255 0 0 0 0 255 1"); }
BENCHMARK(BM_OpenCancel_W01_AC_COM)->Unit(benchmark::kMicrosecond);

void BM_OpenCancel_Y01_JWW_USER(benchmark::State& s) {
    // REF_FILE is opened, but prepare first fills JWW_USER's read value; it runs after REF_FILE's
    // own start text is written and before the key is selected and double-clicked.
    bench::openAndCancel(s, "REF_FILE", "ref.txt", [](pelko::A00_MAIN& m) {
        m.MSFlexGrid1.setTextMatrix(pelko::findKeyRow(m.MSFlexGrid1, "JWW_USER"), pelko::kColRead, "user1,user2");
    });
}
BENCHMARK(BM_OpenCancel_Y01_JWW_USER)->Unit(benchmark::kMicrosecond);

}  // namespace
