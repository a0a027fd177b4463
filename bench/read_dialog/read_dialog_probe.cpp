// Starts the program's main window on the program folder named by its argument, answers the
// start-up question はい, so that the read dialog opens for the first time in the process as it
// does for a user, and prints what the opening took:
//   open_ms    from the call until the dialog has painted itself for the first time;
//   open_cpu_ms  the processor time the main thread used for that;
//   listed_ms  from the call until the folder's listing has reached the dialog;
//   busy_ms    the longest stretch the main thread was busy (a 1 ms timer's lateness) from the
//              first paint until the listing and every update after it are in;
// then closes the dialog. Under callgrind, the counts are dumped at the call
// (pelko_probe_opening), at the first paint (pelko_probe_opened) and when the dialog is filled
// (pelko_probe_filled), so that the second dump holds the opening and the third the filling.
#include <sys/resource.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/A00_MAIN.h"
#include "editors/framework/A00_k.h"
#include "platform/forms/form.h"
#include "platform/qt/qt_backend.h"
#include "state/context.h"

extern "C" {
__attribute__((noinline)) void pelko_probe_opening() { asm volatile(""); }
__attribute__((noinline)) void pelko_probe_opened() { asm volatile(""); }
__attribute__((noinline)) void pelko_probe_filled() { asm volatile(""); }
}

namespace {

// How long the dialog is watched after its listing arrived: the model sorts and the view lays
// the rows out in the turns of the event loop that follow.
constexpr int kSettleMs = 300;

// The processor time the calling thread has used, in milliseconds: less swayed by a busy machine
// than the time on the clock.
double threadCpuMs() {
    rusage used{};
    getrusage(RUSAGE_THREAD, &used);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    return ms(used.ru_utime) + ms(used.ru_stime);
}

class Watch : public QObject {
public:
    double startCpuMs = 0;
    explicit Watch(QElapsedTimer& clock) : clock_(clock) {
        qApp->installEventFilter(this);
        ticker_.setTimerType(Qt::PreciseTimer);
        ticker_.setInterval(1);
        connect(&ticker_, &QTimer::timeout, this, [this] {
            const qint64 now = clock_.nsecsElapsed();
            busyNs_ = std::max(busyNs_, now - lastTickNs_);
            lastTickNs_ = now;
        });
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        auto* d = qobject_cast<QFileDialog*>(o);
        if (!d) return false;
        // The dialog is shown before its event loop runs, so before the listing can arrive.
        if (e->type() == QEvent::Show && !dialog_) {
            dialog_ = d;
            if (auto* files = d->findChild<QFileSystemModel*>())
                connect(files, &QFileSystemModel::directoryLoaded, this, [this] { listed(); });
        }
        if (e->type() == QEvent::Paint && d == dialog_ && !openNs_) {
            openNs_ = -1;
            // The paint runs to its end, the children's too, before a timer fires.
            QTimer::singleShot(0, this, [this] { opened(); });
        }
        return false;
    }

    void print() const {
        std::printf("open_ms=%.3f open_cpu_ms=%.3f listed_ms=%.3f busy_ms=%.3f\n", openNs_ / 1e6, openCpuMs_, listedNs_ / 1e6,
                    busyNs_ / 1e6);
    }

private:
    void opened() {
        openNs_ = clock_.nsecsElapsed();
        openCpuMs_ = threadCpuMs() - startCpuMs;
        pelko_probe_opened();
        lastTickNs_ = clock_.nsecsElapsed();
        ticker_.start();
        if (listedNs_) QTimer::singleShot(kSettleMs, this, [this] { finish(); });
        // A dialog that never lists its folder is given up.
        QTimer::singleShot(20000, this, [this] { finish(); });
    }

    void listed() {
        if (listedNs_) return;
        listedNs_ = clock_.nsecsElapsed();
        if (openNs_ > 0) QTimer::singleShot(kSettleMs, this, [this] { finish(); });
    }

    void finish() {
        if (finished_) return;
        finished_ = true;
        // A stretch still running when the watch ends counts too.
        if (ticker_.isActive()) busyNs_ = std::max(busyNs_, clock_.nsecsElapsed() - lastTickNs_);
        ticker_.stop();
        pelko_probe_filled();
        if (dialog_) dialog_->reject();
    }

    QElapsedTimer& clock_;
    QPointer<QFileDialog> dialog_;
    QTimer ticker_;
    qint64 openNs_ = 0, listedNs_ = 0, busyNs_ = 0, lastTickNs_ = 0;
    double openCpuMs_ = 0;
    bool finished_ = false;
};

// The Qt backend, watched from the call of the open dialog on.
class ProbeBackend : public platform::qt::QtBackend {
public:
    std::optional<std::string> openFileDialog(const platform::OpenFileRequest& request) override {
        clock.start();
        watch.startCpuMs = threadCpuMs();
        pelko_probe_opening();
        auto chosen = QtBackend::openFileDialog(request);
        watch.print();
        std::fflush(stdout);
        // The program's own part of the measure ends here.
        std::_Exit(0);
        return chosen;
    }
    QElapsedTimer clock;
    Watch watch{clock};
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    ProbeBackend backend;
    platform::Forms forms(backend);
    pelko::ProgramState state;
    state.programDir = argv[1];
    pelko::Context ctx{forms, backend, state};
    // No "pelko.jwf": the start-up asks whether a settings file is to be chosen; はい.
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* k = forms.find<pelko::A00_k>(); k && k->visible()) {
            answer.stop();
            k->Com[0].click();
        }
    });
    answer.start();
    forms.get<pelko::A00_MAIN>(ctx);
    std::fprintf(stderr, "the read dialog did not open\n");
    return 1;
}
