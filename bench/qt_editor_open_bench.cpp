// Opening an editor window through the Qt backend, from the double-click in the key list to the
// window closed again: the AutoSaveDir editor looks a Windows folder up on this machine, through
// the Wine prefix's drive links, each time it opens.
#include <benchmark/benchmark.h>

#include <QTimer>
#include <string>

#include "catalogue/catalogue.h"
#include "editors/general/A12_ASDir_OVSave.h"
#include "platform/forms/grid.h"
#include "qt_bench.h"

namespace {

// Selects the major item that lists the key and then the key, as a user clicks them.
bool selectKey(pelko::A00_MAIN& main, const std::string& key) {
    for (int item = 0; item < main.List1.listCount(); ++item) {
        main.List1.setListIndex(item);
        if (const int index = listIndexOf(main.List2, key); index >= 0) {
            main.List2.setListIndex(index);
            return true;
        }
    }
    return false;
}

void BM_QtOpenTheAutoSaveDirEditor(benchmark::State& s) {
    useOffscreenApplication();
    ShownMainWindow shown;
    pelko::A00_MAIN& main = shown.main();
    const int row = pelko::findKeyRow(main.MSFlexGrid1, "AutoSaveDir");
    main.MSFlexGrid1.setTextMatrix(row, pelko::kColRead, "C:\\JWW\\自動保存");
    if (!selectKey(main, "AutoSaveDir")) return s.SkipWithError("AutoSaveDir is in no major item");
    // Cancelled as soon as it shows, so that every opening starts from the same read value.
    QTimer cancel;
    cancel.setInterval(0);
    QObject::connect(&cancel, &QTimer::timeout, [&shown] {
        if (auto* editor = shown.forms().find<pelko::A12_ASDir_OVSave>(); editor && editor->visible())
            editor->Cm編集終了[1].click();
    });
    cancel.start();
    for (auto _ : s) main.List2.doubleClick();
}
BENCHMARK(BM_QtOpenTheAutoSaveDirEditor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
