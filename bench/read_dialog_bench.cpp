// The read dialog's first opening in a process: the probe (read_dialog/) opens it, as the
// program's first read does, in a folder of its own holding the argument's number of drawings,
// and closes it when the folder is listed. Counters, the medians over the runs:
//   open_ms    the call to the dialog's first paint;
//   open_cpu_ms  the processor time of the main thread for it (less swayed by a busy machine);
//   busy_ms    the longest stretch the main thread is busy while the dialog fills (what a click
//              waits at most);
//   listed_ms  the call to the folder's listing in the dialog.
// The probe runs on QT_QPA_PLATFORM (offscreen when unset; "xcb" with DISPLAY for an X server).
// With PELKO_BENCH_CALLGRIND=1 each run is under callgrind and the counters are the
// instructions of the opening (open_Ir) and of the filling (fill_Ir) instead.
// A first run leaves Qt's dialog settings behind, as a user's earlier dialogs have.
// PELKO_BENCH_DIALOG_PROBE names another build of the probe (an earlier one, to compare).
#include <benchmark/benchmark.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "median.h"

namespace {

namespace fs = std::filesystem;

bool underCallgrind() {
    const char* v = std::getenv("PELKO_BENCH_CALLGRIND");
    return v && *v && std::string(v) != "0";
}

// A program folder with drawings, as Zo_dov's folder, which the program shares, holds them; and a
// folder of its own for Qt's settings.
class DrawingFolder {
public:
    explicit DrawingFolder(int drawings)
        : dir_(fs::temp_directory_path() / ("pelko-bench-dialog-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(dir_ / "drawings");
        fs::create_directories(dir_ / "config");
        for (int i = 0; i < drawings; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "drawing%05d.jww", i);
            std::ofstream(dir_ / "drawings" / name, std::ios::binary) << "JwwData.";
        }
    }
    ~DrawingFolder() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    DrawingFolder(const DrawingFolder&) = delete;
    DrawingFolder& operator=(const DrawingFolder&) = delete;
    fs::path drawings() const { return dir_ / "drawings"; }
    fs::path config() const { return dir_ / "config"; }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

struct Opening {
    std::map<std::string, double> figures;  // open_ms, open_cpu_ms, listed_ms, busy_ms; open_Ir, fill_Ir
};

double callgrindTotal(const fs::path& dump) {
    std::ifstream in(dump);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0) return std::stod(line.substr(line.find(':') + 1));
    return 0;
}

std::optional<Opening> openOnce(const DrawingFolder& folder) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (env.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty()) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(folder.config().string()));
    QStringList args;
    const char* other = std::getenv("PELKO_BENCH_DIALOG_PROBE");
    QString program = other && *other ? QString::fromLocal8Bit(other) : QStringLiteral(PELKO_READ_DIALOG_PROBE);
    const fs::path out = folder.dir() / "callgrind.out";
    if (underCallgrind()) {
        args << QStringLiteral("--tool=callgrind") << QStringLiteral("--dump-before=pelko_probe_opening")
             << QStringLiteral("--dump-before=pelko_probe_opened") << QStringLiteral("--dump-before=pelko_probe_filled")
             << QStringLiteral("--dump-instr=no") << QStringLiteral("--callgrind-out-file=") + QString::fromStdString(out.string())
             << program;
        program = QStringLiteral("valgrind");
    }
    args << QString::fromStdString(folder.drawings().string());
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(program, args);
    if (!probe.waitForFinished(underCallgrind() ? 600000 : 60000) || probe.exitCode() != 0) return std::nullopt;
    Opening o;
    static const QRegularExpression figure(QStringLiteral("(\\w+)=([0-9.]+)"));
    for (auto it = figure.globalMatch(QString::fromUtf8(probe.readAllStandardOutput())); it.hasNext();) {
        const auto m = it.next();
        o.figures[m.captured(1).toStdString()] = m.captured(2).toDouble();
    }
    for (const char* needed : {"open_ms", "listed_ms", "busy_ms"})
        if (!o.figures.contains(needed)) return std::nullopt;
    if (underCallgrind()) {
        // Dump 1: the start of the process; 2: the opening; 3: the filling.
        o.figures["open_Ir"] = callgrindTotal(out.string() + ".2");
        o.figures["fill_Ir"] = callgrindTotal(out.string() + ".3");
        std::error_code ec;
        for (const auto& f : fs::directory_iterator(folder.dir(), ec))
            if (f.path().filename().string().rfind("callgrind.out", 0) == 0) fs::remove(f.path(), ec);
        if (o.figures["open_Ir"] <= 0) return std::nullopt;
    }
    return o;
}

void BM_ReadDialogFirstOpening(benchmark::State& s) {
    const DrawingFolder folder(static_cast<int>(s.range(0)));
    if (!openOnce(folder)) {
        s.SkipWithError("the probe did not open the dialog");
        return;
    }
    std::map<std::string, std::vector<double>> runs;
    for (auto _ : s) {
        const std::optional<Opening> o = openOnce(folder);
        if (!o) {
            s.SkipWithError("the probe did not open the dialog");
            return;
        }
        s.SetIterationTime(o->figures.at("open_ms") / 1e3);
        for (const auto& [name, value] : o->figures) runs[name].push_back(value);
    }
    for (const auto& [name, values] : runs) {
        if (underCallgrind() != (name.ends_with("_Ir"))) continue;
        s.counters[name] = median(values);
    }
    if (!underCallgrind()) s.counters["busy_ms_max"] = *std::max_element(runs["busy_ms"].begin(), runs["busy_ms"].end());
}
BENCHMARK(BM_ReadDialogFirstOpening)
    ->Arg(0)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(underCallgrind() ? 3 : 15);

}  // namespace
