// A very long value in the main window through the Qt backend (offscreen): clicking between its
// key and a short one, each click followed by the window drawn whole, as the screen would show
// it. The value is put into the catalogue directly, so that any length can be measured.
#include <benchmark/benchmark.h>

#include <QWidget>
#include <string>

#include "catalogue/catalogue.h"
#include "platform/forms/grid.h"
#include "qt_bench.h"

namespace {

// A value of the benchmark's length in fields of one digit, and the row of S_COMM_0 that takes it.
struct LongValue {
    explicit LongValue(benchmark::State& s, platform::FlexGrid& grid) : row(pelko::findKeyRow(grid, "S_COMM_0")) {
        text.reserve(static_cast<std::size_t>(s.range(0)) + 2);
        while (text.size() < static_cast<std::size_t>(s.range(0))) text += "1 ";
        s.counters["chars"] = static_cast<double>(text.size());
    }
    std::string text;
    int row;
};

void BM_QtClickRowsOfALongValue(benchmark::State& s) {
    useOffscreenApplication();
    ShownMainWindow shown;
    pelko::A00_MAIN& main = shown.main();
    const LongValue value(s, main.MSFlexGrid1);
    main.MSFlexGrid1.setTextMatrix(value.row, pelko::kColRead, value.text);
    main.MSFlexGrid1.setTextMatrix(value.row, pelko::kColWrite, value.text);
    const int longKey = listIndexOf(main.List2, "S_COMM_0");
    const int shortKey = listIndexOf(main.List2, "S_COMM_1");
    if (longKey < 0 || shortKey < 0) s.SkipWithError("the keys are not in the first major item");
    for (auto _ : s) {
        for (int index : {longKey, shortKey}) {
            main.List2.setListIndex(index);
            benchmark::DoNotOptimize(shown.window()->grab());
        }
    }
}
BENCHMARK(BM_QtClickRowsOfALongValue)->Arg(4 << 20)->Arg(32000)->Arg(4000)->Arg(10)->Unit(benchmark::kMillisecond);

// 値セット with a long read value: taken over into the values to write, the grid tinted and drawn.
void BM_QtValueSetOfALongValue(benchmark::State& s) {
    useOffscreenApplication();
    ShownMainWindow shown;
    pelko::A00_MAIN& main = shown.main();
    const LongValue value(s, main.MSFlexGrid1);
    for (auto _ : s) {
        s.PauseTiming();
        main.MSFlexGrid1.setTextMatrix(value.row, pelko::kColRead, value.text);
        main.MSFlexGrid1.setTextMatrix(value.row, pelko::kColWrite, "");
        main.Cm値セット.setEnabled(true);
        s.ResumeTiming();
        main.Cm値セット.click();
        benchmark::DoNotOptimize(shown.window()->grab());
    }
}
BENCHMARK(BM_QtValueSetOfALongValue)->Arg(4 << 20)->Arg(32000)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
