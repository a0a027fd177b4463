// Measures opening and cancelling the cursor-glyph editor headless, with no glyph and with all
// 30 lines in the catalogue.
#include "editor_bench.h"

#include "platform/forms/grid.h"

namespace {

void BM_OpenCancel_D01_R_CROSS_ST(benchmark::State& s) {
    const int lines = static_cast<int>(s.range(0));
    bench::openAndCancel(s, "R_CROSS_ST1", {}, [lines](pelko::A00_MAIN& main) {
        const int first = pelko::findKeyRow(main.MSFlexGrid1, "R_CROSS_ST1");
        for (int i = 0; i < lines; ++i)
            main.MSFlexGrid1.setTextMatrix(first + i, pelko::kColRead, std::to_string(i % 7) + " -3 12 9");
    });
}
BENCHMARK(BM_OpenCancel_D01_R_CROSS_ST)->Arg(0)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
