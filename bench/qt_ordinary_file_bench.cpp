// The actions on a settings file of ordinary size (tests/data/jwf/full.jwf, every key set) through
// the Qt backend (offscreen), each with the window drawn after it, as the user waits for them:
// reading the file (dropped on the grid), 値セット, opening the write window, writing (書出開始,
// its notice answered) and opening every editor window on its first key. None of them is to
// keep the window from answering for longer than 100 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>

#include "catalogue/catalogue.h"
#include "editors/framework/edit_dispatch.h"
#include "editors/framework/editor_form.h"
#include "platform/forms/grid.h"
#include "qt_bench.h"
#include "writer/A00_WRIT.h"

namespace {

const std::string kFullJwf = std::string(PELKO_TEST_DATA) + "/jwf/full.jwf";

// Runs `act` on the named window each time it has shown, drawn whole first, as long as it lives.
class WhenShown {
public:
    WhenShown(ShownMainWindow& shown, std::string name, std::function<void(platform::Form&)> act) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [&shown, name, act] {
            platform::Form* f = shown.forms().find(name);
            QWidget* window = f && f->visible() ? shown.backend().windowOf(*f) : nullptr;
            if (!window || !window->isVisible()) return;
            benchmark::DoNotOptimize(window->grab());
            act(*f);
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

// Answers every message box as soon as it shows.
class MessageBoxesAnswered {
public:
    MessageBoxesAnswered() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

void read(ShownMainWindow& shown) {
    shown.main().MSFlexGrid1.dropFiles({kFullJwf});
    benchmark::DoNotOptimize(shown.window()->grab());
}

void BM_QtOrdinaryFileRead(benchmark::State& s) {
    useOffscreenApplication();
    ShownMainWindow shown;
    for (auto _ : s) read(shown);
}
BENCHMARK(BM_QtOrdinaryFileRead)->Unit(benchmark::kMillisecond);

void BM_QtOrdinaryFileValueSet(benchmark::State& s) {
    useOffscreenApplication();
    ShownMainWindow shown;
    read(shown);
    for (auto _ : s) {
        shown.main().Cm値セット.setEnabled(true);
        shown.main().Cm値セット.click();
        benchmark::DoNotOptimize(shown.window()->grab());
    }
}
BENCHMARK(BM_QtOrdinaryFileValueSet)->Unit(benchmark::kMillisecond);

// The write window opened after 値セット and, once drawn, closed again (とじる) or written from
// (書出開始 to "pelko.jwf").
void writeWindow(benchmark::State& s, bool write) {
    useOffscreenApplication();
    ShownMainWindow shown;
    read(shown);
    shown.main().Cm値セット.click();
    MessageBoxesAnswered answered;
    WhenShown act(shown, "A00_WRIT", [write](platform::Form& f) {
        auto& w = static_cast<pelko::A00_WRIT&>(f);
        if (!write) return w.Command1.click();
        w.Op0.setValue(true);
        w.Cm書出.click();
    });
    for (auto _ : s) {
        shown.main().Cm書出.setEnabled(true);
        shown.main().Cm書出.click();
    }
    if (write && !std::filesystem::exists(shown.programDir() / "pelko.jwf")) s.SkipWithError("nothing was written");
}

void BM_QtOrdinaryFileOpenWriteWindow(benchmark::State& s) { writeWindow(s, false); }
BENCHMARK(BM_QtOrdinaryFileOpenWriteWindow)->Unit(benchmark::kMillisecond);

void BM_QtOrdinaryFileWrite(benchmark::State& s) { writeWindow(s, true); }
BENCHMARK(BM_QtOrdinaryFileWrite)->Unit(benchmark::kMillisecond);

// Selects the major item that lists the key and then the key, as a user clicks them.
bool selectKey(pelko::A00_MAIN& main, std::string_view key) {
    for (int item = 0; item < main.List1.listCount(); ++item) {
        main.List1.setListIndex(item);
        if (const int index = listIndexOf(main.List2, std::string(key)); index >= 0) {
            main.List2.setListIndex(index);
            return true;
        }
    }
    return false;
}

// An editor window opened on the first key it edits, by a double-click in the key list, and
// cancelled once it is drawn.
void openEditor(benchmark::State& s, std::string_view form) {
    useOffscreenApplication();
    ShownMainWindow shown;
    read(shown);
    std::string_view key;
    for (int k = 0; k < pelko::kMajorItemCount && key.empty(); ++k)
        for (std::string_view candidate : pelko::majorItemKeys(k))
            if (pelko::editorFormOf(candidate) == form) {
                key = candidate;
                break;
            }
    if (key.empty() || !selectKey(shown.main(), key)) return s.SkipWithError("no key opens the editor");
    MessageBoxesAnswered answered;
    WhenShown cancel(shown, std::string(form),
                     [](platform::Form& f) { static_cast<pelko::EditorForm&>(f).Cm編集終了[1].click(); });
    for (auto _ : s) shown.main().List2.doubleClick();
}

const bool kEditorsRegistered = [] {
    for (const pelko::EditorEntry& e : pelko::registeredEditors()) {
        const std::string_view form = e.form;
        benchmark::RegisterBenchmark(("BM_QtOrdinaryFileOpenEditor/" + std::string(form)).c_str(),
                                     [form](benchmark::State& s) { openEditor(s, form); })
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
