// Start to the first window: the program started as a user starts it, from the fork before its
// exec until the X server maps its first window (the start-up question), beside a bare Qt
// program that shows one window with a line of text (bare_window/). The two start in turn, so
// that a shared machine's load weighs on both alike; the counters are the medians of each and
// their ratio, of the time to the map and of the processor time each used (to its end just
// after the map). The argument is how many drawings lie in the program folder, as in Zo_dov's
// folder, which the program shares.
//
// Needs an X server (DISPLAY), as the program does: run it on Xvfb, with a window manager if
// wished. With PELKO_BENCH_CALLGRIND=1 every start runs under callgrind, which dumps its counts
// when the first window is asked to map (xcb_map_window): the counters then give the
// instructions executed to there, the loader's included, and the times are callgrind's.
// PELKO_BENCH_PROGRAM names another build of the program to start (an earlier one, to compare).
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "median.h"
#include "support/x_session.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool underCallgrind() {
    const char* v = std::getenv("PELKO_BENCH_CALLGRIND");
    return v && *v && std::string(v) != "0";
}

// A program folder of its own: the executable linked in (the program folder is the folder of
// the executable) and the drawings beside it.
class ProgramFolder {
public:
    ProgramFolder(const fs::path& exe, int drawings)
        : dir_(fs::temp_directory_path() / ("pelko-bench-start-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(dir_);
        std::error_code ec;
        fs::create_hard_link(exe, dir_ / exe.filename(), ec);
        if (ec) fs::copy_file(exe, dir_ / exe.filename());
        for (int i = 0; i < drawings; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "drawing%05d.jww", i);
            std::ofstream(dir_ / name, std::ios::binary) << "JwwData.";
        }
    }
    ~ProgramFolder() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;
    fs::path exe(const fs::path& original) const { return dir_ / original.filename(); }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

// One start to the first mapped window on the display: its time, and under callgrind the
// instructions counted to the map request. The started program is killed at once after.
struct Start {
    double seconds = 0;
    double cpuSeconds = 0;  // the program's own, to its end just after the map: less swayed by the load
    double instructions = 0;
};

class FirstWindowWatch {
public:
    FirstWindowWatch() : display_(XOpenDisplay(nullptr)) {
        if (!display_) return;
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        XSync(display_, False);
        // The child is a Qt program on the X server, whatever platform the benchmarks in this
        // process chose for themselves.
        for (char** e = environ; *e; ++e)
            if (std::string_view(*e).rfind("QT_QPA_PLATFORM=", 0) != 0) env_.emplace_back(*e);
        env_.emplace_back("QT_QPA_PLATFORM=xcb");
    }
    ~FirstWindowWatch() {
        if (display_) XCloseDisplay(display_);
    }
    FirstWindowWatch(const FirstWindowWatch&) = delete;
    FirstWindowWatch& operator=(const FirstWindowWatch&) = delete;
    bool ok() const { return display_ != nullptr; }

    std::optional<Start> run(const fs::path& exe, const fs::path& scratch) {
        while (XPending(display_)) {
            XEvent ev;
            XNextEvent(display_, &ev);
        }
        const std::string program = exe.string();
        const std::string out = "--callgrind-out-file=" + (scratch / "callgrind.out").string();
        std::vector<const char*> argv;
        if (underCallgrind()) {
            for (const char* a : {"valgrind", "--tool=callgrind", "--dump-before=xcb_map_window", "--dump-instr=no"})
                argv.push_back(a);
            argv.push_back(out.c_str());
        }
        argv.push_back(program.c_str());
        argv.push_back(nullptr);
        std::vector<const char*> env;
        for (const std::string& e : env_) env.push_back(e.c_str());
        env.push_back(nullptr);

        const Clock::time_point t0 = Clock::now();
        const pid_t pid = pelko::testing::x_session_detail::spawnGuarded(argv.data(), env.data());
        if (pid <= 0) return std::nullopt;
        const bool mapped = waitForMap(underCallgrind() ? 120000 : 10000);
        const Clock::time_point t1 = Clock::now();
        kill(-pid, SIGKILL);
        rusage used{};
        wait4(pid, nullptr, 0, &used);
        if (!mapped) return std::nullopt;
        const auto secs = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        Start s{std::chrono::duration<double>(t1 - t0).count(), secs(used.ru_utime) + secs(used.ru_stime), 0};
        if (underCallgrind()) {
            // The first dump holds everything from the start to the map request.
            const fs::path dump = scratch / "callgrind.out.1";
            std::ifstream in(dump);
            for (std::string line; std::getline(in, line);)
                if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0)
                    s.instructions = std::stod(line.substr(line.find(':') + 1));
            std::error_code ec;
            for (const auto& f : fs::directory_iterator(scratch, ec))
                if (f.path().filename().string().rfind("callgrind.out", 0) == 0) fs::remove(f.path(), ec);
            if (s.instructions <= 0) return std::nullopt;
        }
        return s;
    }

private:
    bool waitForMap(int timeoutMs) {
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < end) {
            while (XPending(display_)) {
                XEvent ev;
                XNextEvent(display_, &ev);
                if (ev.type == MapNotify) return true;
            }
            pollfd p{ConnectionNumber(display_), POLLIN, 0};
            poll(&p, 1, 50);
        }
        return false;
    }

    Display* display_;
    std::vector<std::string> env_;
};

void BM_StartToFirstWindow(benchmark::State& s) {
    if (!std::getenv("DISPLAY")) {
        s.SkipWithError("needs an X server: set DISPLAY (Xvfb)");
        return;
    }
    FirstWindowWatch watch;
    if (!watch.ok()) {
        s.SkipWithError("cannot open the X display");
        return;
    }
    const char* other = std::getenv("PELKO_BENCH_PROGRAM");
    const fs::path program = other && *other ? fs::path(other) : fs::path(PELKO_PROGRAM);
    const ProgramFolder pelko(program, static_cast<int>(s.range(0)));
    const ProgramFolder bare(PELKO_BARE_WINDOW, 0);
    const fs::path pelkoExe = pelko.exe(program), bareExe = bare.exe(PELKO_BARE_WINDOW);
    // The first start makes the program's own files ("ini", its window positions, the launcher):
    // the starts measured are a user's everyday ones.
    if (!watch.run(pelkoExe, pelko.dir()) || !watch.run(bareExe, bare.dir())) {
        s.SkipWithError("no window was mapped");
        return;
    }
    std::vector<double> pelkoMs, bareMs, pelkoCpuMs, bareCpuMs, pelkoIr, bareIr;
    bool bareFirst = true;
    for (auto _ : s) {
        std::optional<Start> p, b;
        if (bareFirst) b = watch.run(bareExe, bare.dir());
        p = watch.run(pelkoExe, pelko.dir());
        if (!bareFirst) b = watch.run(bareExe, bare.dir());
        bareFirst = !bareFirst;
        if (!p || !b) {
            s.SkipWithError("no window was mapped");
            return;
        }
        s.SetIterationTime(p->seconds);
        pelkoMs.push_back(p->seconds * 1e3);
        bareMs.push_back(b->seconds * 1e3);
        pelkoCpuMs.push_back(p->cpuSeconds * 1e3);
        bareCpuMs.push_back(b->cpuSeconds * 1e3);
        pelkoIr.push_back(p->instructions);
        bareIr.push_back(b->instructions);
    }
    s.counters["pelko_ms"] = median(pelkoMs);
    s.counters["bare_ms"] = median(bareMs);
    s.counters["time_ratio"] = median(pelkoMs) / median(bareMs);
    s.counters["pelko_cpu_ms"] = median(pelkoCpuMs);
    s.counters["bare_cpu_ms"] = median(bareCpuMs);
    s.counters["cpu_ratio"] = median(pelkoCpuMs) / median(bareCpuMs);
    if (underCallgrind()) {
        s.counters["pelko_Ir"] = median(pelkoIr);
        s.counters["bare_Ir"] = median(bareIr);
        s.counters["Ir_ratio"] = median(pelkoIr) / median(bareIr);
    }
}
BENCHMARK(BM_StartToFirstWindow)
    ->Arg(0)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(underCallgrind() ? 3 : 31);

}  // namespace
