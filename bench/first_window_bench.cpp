// Start to the painted window: the program started as a user starts it, from the fork before its
// exec until its first window (the start-up question) is on the screen, painted, beside a bare Qt
// program that shows the same question in the same face and window size (bare_window/). The two
// start in turn, so that a shared machine's load weighs on both alike; the counters are the
// medians of each and their ratio: of the time to the painted window (and to the map), and of
// the processor time each used (to its end just after the painted window; its kernel share
// apart), its page faults and its peak memory; beside them the median and quartiles of the
// time's and the processor time's ratio within each pair, which a changing load sways least,
// and the median ratio of page faults within each pair. Where a page fault is dear (a virtual
// machine whose page tables the host keeps), the faults decide much of the processor time. The
// argument is how many drawings lie in the program folder, as in Zo_dov's folder, which the
// program shares.
//
// When the window is painted is told from the window's pixels as the X server holds them: the
// first start of each program (which also makes the program's own files) is watched until its
// window has been still for a second, and what its window then shows is the finished frame; a
// measured start is painted when its window's pixels, read from the server after each change
// the DAMAGE extension reports and once at the map, equal that frame. The same test serves both
// programs, with or without a window manager.
//
// Needs an X server (DISPLAY), as the program does: run it on Xvfb, with a window manager if
// wished. With PELKO_BENCH_CALLGRIND=1 every start runs under callgrind, which dumps its counts
// when the first window is asked to map (xcb_map_window) and after each flush of a window's
// backing store to the server (QBackingStore::flush); after each flush's dump the window's pixels
// are read, and the instructions to the flush that put the finished frame there are the painted
// figure, the loader's included. The times are then callgrind's. PELKO_BENCH_PROGRAM names
// another build of the program to start (an earlier one, to compare); PELKO_BENCH_STARTS the
// number of paired starts (31, under callgrind 3).
//
// Measured with 61 paired starts and no drawings, on Xvfb without a window manager, on an 8-core
// virtual machine whose load average (1 min) fell from 12 to 1 meanwhile, six runs: the paired
// median ratio of processor time 1.04-1.08 (the median of the six 1.06), of page faults 1.095-1.096
// (1,815-1,818 against 1,657), of the time to the painted window 1.08-1.11, peak memory 1.08 (31.8
// against 29.5 MB). The build before XTest was loaded at its first use and the start's functions
// were laid out together gave, three runs beside those: processor time 1.06-1.10, page faults
// 1.113-1.114 (1,844-1,848), the painted window 1.07-1.14, peak memory 1.12. Both programs load the
// same libraries (Qt loads ICU; the dynamic linker does 10,933 relocations against 10,660): what
// the program's start still faults in beyond the bare program's is its own code, data and heap.
// Linking it as a position-dependent executable spared 11 faults (0.6 %): not worth losing address
// randomisation.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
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

// A window's pixels as the X server holds them.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<char> pixels;
    bool operator==(const Frame&) const = default;
    // A window nothing was drawn into yet shows one colour (the server's background).
    bool plain() const {
        const size_t pixel = pixels.size() / std::max<size_t>(1, static_cast<size_t>(width) * height);
        for (size_t i = pixel; i + pixel <= pixels.size(); i += pixel)
            if (std::memcmp(&pixels[i], pixels.data(), pixel) != 0) return false;
        return true;
    }
};

// One start to the painted window: its times and, under callgrind, the instructions counted to
// the map request and to the flush that put the finished frame on the server. The started
// program is killed at once after.
struct Start {
    double mapSeconds = 0;
    double paintSeconds = 0;
    double cpuSeconds = 0;  // the program's own, to its end just after the painted window
    double sysSeconds = 0;  // the kernel's share of it
    double faults = 0;      // page faults (minor and major) to that end
    double peakMegabytes = 0;
    double mapInstructions = 0;
    double paintInstructions = 0;
};

// The counts of one callgrind dump, once the file is whole.
struct Dump {
    bool atMap = false;
    double instructions = 0;
};

std::optional<Dump> readDump(const fs::path& file) {
    std::ifstream in(file);
    Dump d;
    bool whole = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("desc: Trigger:", 0) == 0) d.atMap = line.find("xcb_map_window") != std::string::npos;
        if (line.rfind("totals:", 0) == 0) {
            d.instructions = std::stod(line.substr(line.find(':') + 1));
            whole = true;
        }
    }
    if (!whole) return std::nullopt;
    return d;
}

class FirstWindowWatch {
public:
    FirstWindowWatch() : display_(XOpenDisplay(nullptr)) {
        if (!display_) return;
        int errorBase = 0, major = 0, minor = 0;
        if (!XDamageQueryExtension(display_, &damageEvent_, &errorBase) ||
            !XDamageQueryVersion(display_, &major, &minor)) {
            XCloseDisplay(display_);
            display_ = nullptr;
            return;
        }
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

    // The first start: the frame the window shows once it has been still for a second.
    std::optional<Frame> finishedFrame(const fs::path& exe, const fs::path& scratch) {
        const pid_t pid = spawn(exe, scratch, false);
        if (pid <= 0) return std::nullopt;
        std::optional<Frame> frame;
        if (const Window client = waitForMap(10000)) {
            const Damage damage = XDamageCreate(display_, client, XDamageReportNonEmpty);
            const Clock::time_point end = Clock::now() + std::chrono::seconds(20);
            while (Clock::now() < end && waitForDamage(damage, 1000)) {
            }
            frame = capture(client);
        }
        end(pid);
        if (frame && frame->plain()) return std::nullopt;
        return frame;
    }

    std::optional<Start> run(const fs::path& exe, const fs::path& scratch, const Frame& finished) {
        const bool counting = underCallgrind();
        // Under callgrind the dumps are watched from before the start.
        const int notify = counting ? inotify_init1(IN_NONBLOCK | IN_CLOEXEC) : -1;
        if (counting && (notify < 0 || inotify_add_watch(notify, scratch.c_str(), IN_CREATE) < 0)) return std::nullopt;
        const Clock::time_point t0 = Clock::now();
        const pid_t pid = spawn(exe, scratch, counting);
        Start s;
        bool painted = false;
        if (pid > 0 && counting) {
            painted = countToFrame(pid, notify, scratch, finished, s);
        } else if (pid > 0) {
            if (const Window client = waitForMap(10000)) {
                s.mapSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
                const Damage damage = XDamageCreate(display_, client, XDamageReportNonEmpty);
                painted = watchForFrame(client, damage, finished);
                s.paintSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
            }
        }
        if (notify >= 0) close(notify);
        if (pid <= 0) return std::nullopt;
        const rusage used = end(pid);
        const auto secs = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        s.cpuSeconds = secs(used.ru_utime) + secs(used.ru_stime);
        s.sysSeconds = secs(used.ru_stime);
        s.faults = static_cast<double>(used.ru_minflt + used.ru_majflt);
        s.peakMegabytes = static_cast<double>(used.ru_maxrss) / 1024;  // kilobytes on Linux
        if (counting) s.mapSeconds = s.paintSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
        std::error_code ec;
        for (const auto& f : fs::directory_iterator(scratch, ec))
            if (f.path().filename().string().rfind("callgrind.out", 0) == 0) fs::remove(f.path(), ec);
        if (!painted) return std::nullopt;
        return s;
    }

private:
    pid_t spawn(const fs::path& exe, const fs::path& scratch, bool counting) {
        while (XPending(display_)) {
            XEvent ev;
            XNextEvent(display_, &ev);
        }
        const std::string program = exe.string();
        const std::string out = "--callgrind-out-file=" + (scratch / "callgrind.out.%p").string();
        std::vector<const char*> argv;
        if (counting) {
            for (const char* a : {"valgrind", "--tool=callgrind", "--dump-before=xcb_map_window",
                                  "--dump-after=QBackingStore::flush*", "--dump-instr=no"})
                argv.push_back(a);
            argv.push_back(out.c_str());
        }
        argv.push_back(program.c_str());
        argv.push_back(nullptr);
        std::vector<const char*> env;
        for (const std::string& e : env_) env.push_back(e.c_str());
        env.push_back(nullptr);
        return pelko::testing::x_session_detail::spawnGuarded(argv.data(), env.data());
    }

    static rusage end(pid_t pid) {
        kill(-pid, SIGKILL);
        rusage used{};
        wait4(pid, nullptr, 0, &used);
        return used;
    }

    // The program's window: the mapped top-level window itself or, where a window manager
    // mapped its frame, the window inside it that carries a class.
    Window clientOf(Window w) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        const bool hasClass = XGetWindowProperty(display_, w, XA_WM_CLASS, 0, 0, False, AnyPropertyType, &type,
                                                 &format, &items, &after, &data) == Success &&
                              type != None;
        if (data) XFree(data);
        if (hasClass) return w;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, w, &root, &parent, &children, &count)) return 0;
        Window found = 0;
        for (unsigned i = 0; i < count && !found; ++i) found = clientOf(children[i]);
        if (children) XFree(children);
        return found;
    }

    Window waitForMap(int timeoutMs) {
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < end) {
            while (XPending(display_)) {
                XEvent ev;
                XNextEvent(display_, &ev);
                if (ev.type == MapNotify) return clientOf(ev.xmap.window);
            }
            pollfd p{ConnectionNumber(display_), POLLIN, 0};
            poll(&p, 1, 50);
        }
        return 0;
    }

    // Whether the window changed within the time; the change is taken, so the next one reports.
    // A damage object goes with its window, when the program ends.
    bool waitForDamage(Damage damage, int timeoutMs) {
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            while (XPending(display_)) {
                XEvent ev;
                XNextEvent(display_, &ev);
                if (ev.type == damageEvent_ + XDamageNotify &&
                    reinterpret_cast<const XDamageNotifyEvent&>(ev).damage == damage) {
                    XDamageSubtract(display_, damage, None, None);
                    return true;
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0) return false;
            pollfd p{ConnectionNumber(display_), POLLIN, 0};
            poll(&p, 1, static_cast<int>(std::min<long long>(left, 50)));
        }
    }

    std::optional<Frame> capture(Window w) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(display_, w, &a) || a.width <= 0 || a.height <= 0) return std::nullopt;
        XImage* image = XGetImage(display_, w, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                                  AllPlanes, ZPixmap);
        if (!image) return std::nullopt;
        Frame f{a.width, a.height, {}};
        f.pixels.assign(image->data, image->data + static_cast<size_t>(image->bytes_per_line) * image->height);
        XDestroyImage(image);
        return f;
    }

    // Timed: the pixels are read at the map and after each change until they are the frame.
    bool watchForFrame(Window client, Damage damage, const Frame& finished) {
        XSync(display_, False);
        const Clock::time_point end = Clock::now() + std::chrono::seconds(10);
        for (;;) {
            if (capture(client) == finished) return true;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0 || !waitForDamage(damage, static_cast<int>(left))) return false;
        }
    }

    // Under callgrind: each dump file is created after the flush (or before the map) that
    // triggers it, and the program writes the dump before it goes on, so the moment a flush's
    // dump appears the server holds that flush's pixels and no later flush can have followed.
    // The program is stopped there while its window is read; the dumps up to the first after
    // which the window shows the frame are the painted count.
    bool countToFrame(pid_t pid, int notify, const fs::path& scratch, const Frame& finished, Start& s) {
        // Dumps of the started process are "callgrind.out.PID.N" (a child it forks writes one
        // without a number when it ends).
        std::string prefix;
        const Clock::time_point end = Clock::now() + std::chrono::seconds(180);
        Window client = 0;
        int paintedDump = 0;
        while (!paintedDump && Clock::now() < end) {
            while (!client && XPending(display_)) {
                XEvent ev;
                XNextEvent(display_, &ev);
                if (ev.type == MapNotify) client = clientOf(ev.xmap.window);
            }
            alignas(inotify_event) char buffer[4096];
            const ssize_t n = read(notify, buffer, sizeof buffer);
            for (ssize_t at = 0; n > 0 && at < n && !paintedDump;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
                const std::string name = e->len ? std::string(e->name) : std::string();
                const size_t dot = name.rfind('.');
                if (!client || name.rfind("callgrind.out.", 0) != 0 || dot <= 14 || dot + 1 == name.size()) continue;
                kill(pid, SIGSTOP);
                if (capture(client) == finished) {
                    prefix = name.substr(0, dot + 1);
                    paintedDump = std::stoi(name.substr(dot + 1));
                }
                kill(pid, SIGCONT);
            }
            pollfd p[2] = {{ConnectionNumber(display_), POLLIN, 0}, {notify, POLLIN, 0}};
            if (!paintedDump) poll(p, 2, 50);
        }
        if (!paintedDump) return false;
        // The dumps are whole soon after; only then are their counts there to read.
        double counted = 0;
        for (int i = 1; i <= paintedDump && Clock::now() < end;) {
            const std::optional<Dump> dump = readDump(scratch / (prefix + std::to_string(i)));
            if (!dump) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            counted += dump->instructions;
            if (dump->atMap && s.mapInstructions == 0) s.mapInstructions = counted;
            ++i;
        }
        s.paintInstructions = counted;
        return s.mapInstructions > 0 && s.paintInstructions > 0;
    }

    Display* display_;
    int damageEvent_ = 0;
    std::vector<std::string> env_;
};

// PELKO_BENCH_STARTS sets how many paired starts each argument makes (a loaded machine needs
// more for a steady median).
int pairedStarts() {
    const char* v = std::getenv("PELKO_BENCH_STARTS");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : underCallgrind() ? 3 : 31;
}

void BM_StartToPaintedWindow(benchmark::State& s) {
    if (!std::getenv("DISPLAY")) {
        s.SkipWithError("needs an X server: set DISPLAY (Xvfb)");
        return;
    }
    FirstWindowWatch watch;
    if (!watch.ok()) {
        s.SkipWithError("cannot open the X display, or it has no DAMAGE extension");
        return;
    }
    const char* other = std::getenv("PELKO_BENCH_PROGRAM");
    const fs::path program = other && *other ? fs::path(other) : fs::path(PELKO_PROGRAM);
    const ProgramFolder pelko(program, static_cast<int>(s.range(0)));
    const ProgramFolder bare(PELKO_BARE_WINDOW, 0);
    const fs::path pelkoExe = pelko.exe(program), bareExe = bare.exe(PELKO_BARE_WINDOW);
    // The first start makes the program's own files ("ini", its window positions, the launcher),
    // so that the starts measured are a user's everyday ones, and shows each window's frame.
    const std::optional<Frame> pelkoFrame = watch.finishedFrame(pelkoExe, pelko.dir());
    const std::optional<Frame> bareFrame = watch.finishedFrame(bareExe, bare.dir());
    if (!pelkoFrame || !bareFrame) {
        s.SkipWithError("no painted window was seen");
        return;
    }
    if (pelkoFrame->width != bareFrame->width || pelkoFrame->height != bareFrame->height) {
        s.SkipWithError("the bare program's window is not the size of the program's first window");
        return;
    }
    std::vector<double> pelkoMs, bareMs, pelkoMapMs, bareMapMs, pelkoCpuMs, bareCpuMs;
    std::vector<double> pelkoSysMs, bareSysMs, pelkoFaults, bareFaults, pelkoPeakMb, barePeakMb;
    std::vector<double> pelkoIr, bareIr, pelkoMapIr, bareMapIr, pairRatios, cpuPairRatios, faultPairRatios;
    bool bareFirst = true;
    for (auto _ : s) {
        std::optional<Start> p, b;
        if (bareFirst) b = watch.run(bareExe, bare.dir(), *bareFrame);
        p = watch.run(pelkoExe, pelko.dir(), *pelkoFrame);
        if (!bareFirst) b = watch.run(bareExe, bare.dir(), *bareFrame);
        bareFirst = !bareFirst;
        if (!p || !b) {
            s.SkipWithError("no painted window was seen");
            return;
        }
        s.SetIterationTime(p->paintSeconds);
        pelkoMs.push_back(p->paintSeconds * 1e3);
        bareMs.push_back(b->paintSeconds * 1e3);
        pelkoMapMs.push_back(p->mapSeconds * 1e3);
        bareMapMs.push_back(b->mapSeconds * 1e3);
        pelkoCpuMs.push_back(p->cpuSeconds * 1e3);
        bareCpuMs.push_back(b->cpuSeconds * 1e3);
        pelkoSysMs.push_back(p->sysSeconds * 1e3);
        bareSysMs.push_back(b->sysSeconds * 1e3);
        pelkoFaults.push_back(p->faults);
        bareFaults.push_back(b->faults);
        pelkoPeakMb.push_back(p->peakMegabytes);
        barePeakMb.push_back(b->peakMegabytes);
        pairRatios.push_back(p->paintSeconds / b->paintSeconds);
        cpuPairRatios.push_back(p->cpuSeconds / b->cpuSeconds);
        faultPairRatios.push_back(p->faults / b->faults);
        pelkoIr.push_back(p->paintInstructions);
        bareIr.push_back(b->paintInstructions);
        pelkoMapIr.push_back(p->mapInstructions);
        bareMapIr.push_back(b->mapInstructions);
    }
    s.counters["pelko_ms"] = median(pelkoMs);
    s.counters["bare_ms"] = median(bareMs);
    s.counters["time_ratio"] = median(pelkoMs) / median(bareMs);
    s.counters["map_ratio"] = median(pelkoMapMs) / median(bareMapMs);
    // Each pair started within a second, under nearly the same load: the ratios of the pairs
    // and their spread tell whether the ratio of the medians can be trusted on a busy machine.
    s.counters["pair_ratio"] = median(pairRatios);
    s.counters["pair_ratio_q1"] = quantile(pairRatios, 0.25);
    s.counters["pair_ratio_q3"] = quantile(pairRatios, 0.75);
    s.counters["pelko_cpu_ms"] = median(pelkoCpuMs);
    s.counters["bare_cpu_ms"] = median(bareCpuMs);
    s.counters["cpu_ratio"] = median(pelkoCpuMs) / median(bareCpuMs);
    // Processor time is what a busy machine sways most; within a pair far less.
    s.counters["cpu_pair_ratio"] = median(cpuPairRatios);
    s.counters["cpu_pair_ratio_q1"] = quantile(cpuPairRatios, 0.25);
    s.counters["cpu_pair_ratio_q3"] = quantile(cpuPairRatios, 0.75);
    s.counters["pelko_sys_ms"] = median(pelkoSysMs);
    s.counters["bare_sys_ms"] = median(bareSysMs);
    // Page faults hardly depend on the load: each is a page of the program, its libraries or its
    // heap touched for the first time (a file's pages mapped several at a time).
    s.counters["pelko_faults"] = median(pelkoFaults);
    s.counters["bare_faults"] = median(bareFaults);
    s.counters["fault_pair_ratio"] = median(faultPairRatios);
    s.counters["pelko_peak_mb"] = median(pelkoPeakMb);
    s.counters["bare_peak_mb"] = median(barePeakMb);
    s.counters["peak_ratio"] = median(pelkoPeakMb) / median(barePeakMb);
    if (underCallgrind()) {
        s.counters["pelko_Ir"] = median(pelkoIr);
        s.counters["bare_Ir"] = median(bareIr);
        s.counters["Ir_ratio"] = median(pelkoIr) / median(bareIr);
        s.counters["map_Ir_ratio"] = median(pelkoMapIr) / median(bareMapIr);
    }
}
BENCHMARK(BM_StartToPaintedWindow)
    ->Arg(0)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(pairedStarts());

}  // namespace
