#pragma once
// Zo_dov's Win32 stand-in ("Jw_win.exe", tests/wine/zodov_standin_win.cpp) run under Wine, for
// the tests that drive the program against the compatibility layer itself: its clipboard, its
// file dialog, its key handling.
//
// Every test gets a Wine prefix of its own (WinePrefix), so that its wineserver, and the end of
// it, concerns no other test or user. Making a prefix takes Wine half a minute and much space;
// so one is made once per build folder (PELKO_WINE_TEMPLATE, under a lock) and each test's
// prefix is a copy of it whose files are hard links, but for the registry files that Wine
// rewrites, which are copied.
//
// Where Wine or the stand-in is missing, wineSkipReason() says so and the tests skip; a test that
// runs Wine in the Japanese locale skips where that locale is missing (japaneseLocaleSkipReason).
#include <fcntl.h>
#include <locale.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/fake_zodov.h"
#include "support/x_session.h"

#include <X11/extensions/XTest.h>

namespace pelko::testing {

namespace wine_detail {

namespace fs = std::filesystem;

// Runs the program to its end with the environment added; its exit status, -1 when it could
// not be run.
inline int runWaiting(const std::vector<std::string>& args, const std::vector<std::string>& env,
                      const fs::path& dir = {}) {
    std::vector<std::string> all;
    for (char** e = environ; *e; ++e) all.emplace_back(*e);
    all.insert(all.end(), env.begin(), env.end());
    std::vector<const char*> argv, envp;
    for (const auto& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    for (const auto& e : all) envp.push_back(e.c_str());
    envp.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
        execvpe(argv[0], const_cast<char* const*>(argv.data()), const_cast<char* const*>(envp.data()));
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Quiet, and without the offers to install Wine's browser and .NET engines.
inline std::vector<std::string> quietEnv(const fs::path& prefix) {
    return {"WINEPREFIX=" + prefix.string(), "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml="};
}

// The prefix made once per build folder; false when it could not be made.
inline bool ensureTemplate(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir.parent_path(), ec);
    const fs::path lockPath = dir.string() + ".lock";
    const int lock = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0) return false;
    flock(lock, LOCK_EX);
    const fs::path done = dir / ".pelko-made";
    bool ok = fs::exists(done, ec);
    if (!ok) {
        fs::remove_all(dir, ec);
        ok = runWaiting({"wineboot", "-i"}, quietEnv(dir)) == 0 &&
             runWaiting({"wineserver", "-w"}, quietEnv(dir)) == 0 && fs::exists(dir / "system.reg", ec);
        if (ok) std::ofstream(done) << "made\n";
    }
    flock(lock, LOCK_UN);
    close(lock);
    return ok;
}

}  // namespace wine_detail

// Why Wine cannot run here; empty when it can.
inline std::string wineSkipReason() {
    if (!onPath("wine") || !onPath("wineserver") || !onPath("wineboot"))
        return "wine is not on PATH (scripts/setup wine installs it)";
    return {};
}

// Why the tests beside the stand-in cannot run here; empty when they can. With
// PELKO_WINE_STANDIN_HIDDEN set they run as in a build without the stand-in (the check of how
// their CTest entry reports the skip).
inline std::string wineSkipReason(const char* standinExe) {
    if (std::string why = wineSkipReason(); !why.empty()) return why;
    if (std::getenv("PELKO_WINE_STANDIN_HIDDEN"))
        return "the Win32 stand-in of Zo_dov is hidden (PELKO_WINE_STANDIN_HIDDEN)";
    if (standinExe && *standinExe && std::filesystem::exists(standinExe)) return {};
    // A build folder looks for the cross compiler as it is configured: one configured before the
    // compiler came knows none until it is configured again.
    if (onPath("x86_64-w64-mingw32-g++"))
        return "the Win32 stand-in of Zo_dov is not built, although the MinGW cross compiler is installed: configure "
               "the build folder again (cmake BUILD_DIR) and build";
    return "the Win32 stand-in of Zo_dov is not built: no MinGW cross compiler (scripts/setup installs it)";
}

// Why a test that runs Wine in the Japanese locale, "ja_JP.UTF-8", cannot run here; empty when it
// can. With PELKO_WINE_NO_JAPANESE_LOCALE set it answers as on a machine without that locale.
inline std::string japaneseLocaleSkipReason() {
    if (std::getenv("PELKO_WINE_NO_JAPANESE_LOCALE"))
        return "the locale ja_JP.UTF-8 is hidden (PELKO_WINE_NO_JAPANESE_LOCALE)";
    if (const locale_t l = newlocale(LC_ALL_MASK, "ja_JP.UTF-8", static_cast<locale_t>(nullptr))) {
        freelocale(l);
        return {};
    }
    return "the locale ja_JP.UTF-8 is missing (scripts/setup wine generates it)";
}

// A prefix of the test's own, copied from the build folder's; its Wine programs end with it.
class WinePrefix {
public:
    WinePrefix(const std::filesystem::path& templateDir, const std::filesystem::path& dir) : dir_(dir) {
        namespace fs = std::filesystem;
        if (!wine_detail::ensureTemplate(templateDir)) return;
        std::error_code ec;
        fs::remove_all(dir_, ec);
        fs::copy(templateDir, dir_,
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks | fs::copy_options::create_hard_links,
                 ec);
        if (ec) return;
        // Wine rewrites these, perhaps in place: each prefix has copies of its own.
        for (const fs::path& file : fs::directory_iterator(templateDir, ec)) {
            if (file.extension() != ".reg") continue;
            fs::remove(dir_ / file.filename(), ec);
            fs::copy_file(file, dir_ / file.filename(), ec);
            if (ec) return;
        }
        ok_ = true;
    }
    ~WinePrefix() {
        stopAll();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    WinePrefix(const WinePrefix&) = delete;
    WinePrefix& operator=(const WinePrefix&) = delete;

    bool ok() const { return ok_; }
    const std::filesystem::path& path() const { return dir_; }
    std::vector<std::string> env() const { return wine_detail::quietEnv(dir_); }
    // Ends every Wine program of the prefix, and its wineserver.
    void stopAll() {
        if (ok_) wine_detail::runWaiting({"wineserver", "-k"}, env());
    }

private:
    std::filesystem::path dir_;
    bool ok_ = false;
};

// The stand-in's log in its working folder: its lines, each split at the tabs.
inline std::vector<std::vector<std::string>> standinLog(const std::filesystem::path& folder) {
    std::ifstream in(folder / "standin.log", std::ios::binary);
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string f; std::getline(parts, f, '\t');) fields.push_back(f);
        lines.push_back(fields);
    }
    return lines;
}

// The lines of that event, in order.
inline std::vector<std::vector<std::string>> standinEvents(const std::filesystem::path& folder,
                                                           const std::string& event) {
    std::vector<std::vector<std::string>> out;
    for (auto& line : standinLog(folder))
        if (!line.empty() && line[0] == event) out.push_back(line);
    return out;
}

// Runs a program of the prefix ("wine" and its arguments) from the folder, with the
// environment added to the prefix's, detached from the test's output and ended with the prefix
// (or with this process); its process, -1 when it could not be started.
inline pid_t startInPrefix(const WinePrefix& prefix, const std::filesystem::path& folder,
                           const std::vector<std::string>& args, const std::vector<std::string>& addedEnv = {}) {
    const pid_t parent = getpid();
    std::vector<std::string> env = prefix.env();
    env.insert(env.end(), addedEnv.begin(), addedEnv.end());
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        setsid();
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        if (chdir(folder.c_str()) != 0) _exit(127);
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        execvp(argv[0], const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    return pid;
}

// Starts the stand-in from the folder (copied there as "Jw_win.exe"), as the user starts
// Zo_dov, with the tag its log lines carry; waits until its window has shown. False when it
// did not show within the wait.
inline bool startWineStandin(const WinePrefix& prefix, const char* standinExe, const std::filesystem::path& folder,
                             const std::string& tag, std::chrono::seconds wait = std::chrono::seconds(60)) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(folder / "Jw_win.exe", ec)) fs::copy_file(standinExe, folder / "Jw_win.exe", ec);
    const std::size_t before = standinEvents(folder, "start").size();
    if (startInPrefix(prefix, folder, {"wine", "Jw_win.exe", tag}) < 0) return false;
    const auto end = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < end) {
        if (standinEvents(folder, "start").size() > before) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

namespace wine_detail {

// The window's 32-bit property as a list; empty when it lacks it.
inline std::vector<unsigned long> property32s(Display* d, Window w, const char* name, Atom type) {
    Atom actual;
    int format;
    unsigned long count = 0, after;
    unsigned char* data = nullptr;
    std::vector<unsigned long> out;
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 4096, False, type, &actual, &format, &count, &after,
                           &data) == Success &&
        data && format == 32)
        out.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
    if (data) XFree(data);
    return out;
}

inline bool windowManagerRuns(Display* d) {
    return !property32s(d, DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
}

// The top-level windows: the window manager's list, or without one the root's children.
inline std::vector<Window> topLevelWindows(Display* d) {
    if (windowManagerRuns(d)) {
        const auto list = property32s(d, DefaultRootWindow(d), "_NET_CLIENT_LIST", XA_WINDOW);
        return {list.begin(), list.end()};
    }
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    std::vector<Window> out;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) out.assign(children, children + n);
    if (children) XFree(children);
    return out;
}

// Whether the input focus lies on the window or a child of it.
inline bool focusWithin(Display* d, Window w) {
    Window focus = 0;
    int revert;
    XGetInputFocus(d, &focus, &revert);
    while (focus && focus != PointerRoot) {
        if (focus == w) return true;
        Window root, parent, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d, focus, &root, &parent, &children, &n)) return false;
        if (children) XFree(children);
        focus = parent == root ? 0 : parent;
    }
    return false;
}

}  // namespace wine_detail

// The stand-in's main window of that tag on the display (its process was started with the tag
// as its argument); 0 when none shows.
inline Window standinWindow(Display* d, const std::string& tag) {
    for (Window w : wine_detail::topLevelWindows(d)) {
        Atom type;
        int format;
        unsigned long count = 0, after;
        unsigned char* data = nullptr;
        std::string title;
        if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                               XInternAtom(d, "UTF8_STRING", False), &type, &format, &count, &after, &data) == Success &&
            data)
            title.assign(reinterpret_cast<char*>(data), count);
        if (data) XFree(data);
        const auto pid = wine_detail::property32s(d, w, "_NET_WM_PID", XA_CARDINAL);
        if (title != "無題 - jw_win" || pid.empty() || pid[0] == 0) continue;
        // The layer keeps the program's arguments as its own: "Jw_win.exe", NUL, the tag, NUL.
        std::ifstream in("/proc/" + std::to_string(pid[0]) + "/cmdline", std::ios::binary);
        const std::string cmdline(std::istreambuf_iterator<char>(in), {});
        if (cmdline.find(std::string(1, '\0') + tag + std::string(1, '\0')) != std::string::npos) return w;
    }
    return 0;
}

// Brings the stand-in's window of that tag to the front as the user's click does: through the
// window manager, or without one raised and asked to take the focus; whether it became the
// active window (the one holding the focus).
inline bool activateStandin(const std::string& tag) {
    Display* d = XOpenDisplay(std::getenv("DISPLAY"));
    if (!d) return false;
    const Window w = standinWindow(d, tag);
    const bool managed = wine_detail::windowManagerRuns(d);
    bool active = false;
    // On a busy machine the request may come while the layer cannot take the focus yet: it is
    // made again each second.
    for (int i = 0; w && i < 1000 && !active; ++i) {
        if (i % 100 == 0) {
            // Without a window manager the layer makes its window active on a click; from
            // outside, the window is asked to take the focus.
            if (!managed) XRaiseWindow(d, w);
            requestActivation(d, w, managed);
        }
        if (managed) {
            const auto now = wine_detail::property32s(d, DefaultRootWindow(d), "_NET_ACTIVE_WINDOW", XA_WINDOW);
            active = !now.empty() && now[0] == w;
        } else {
            active = wine_detail::focusWithin(d, w);
        }
        if (!active) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XCloseDisplay(d);
    return active;
}

// A place on the screen, in pixels.
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// The stand-in's main window of that tag as it lies on the screen, its frame left out; empty
// when none shows.
inline ScreenRect standinPlace(const std::string& tag) {
    ScreenRect place;
    Display* d = XOpenDisplay(std::getenv("DISPLAY"));
    if (!d) return place;
    XWindowAttributes attrs{};
    Window child = 0;
    if (const Window w = standinWindow(d, tag); w && XGetWindowAttributes(d, w, &attrs) &&
                                                XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &place.x,
                                                                      &place.y, &child)) {
        place.width = attrs.width;
        place.height = attrs.height;
    }
    XCloseDisplay(d);
    return place;
}

// A click of the pointer's first button at that place of the screen, as the user clicks.
inline void clickAt(int x, int y) {
    Display* d = XOpenDisplay(std::getenv("DISPLAY"));
    if (!d) return;
    XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XSync(d, False);
    XCloseDisplay(d);
}

}  // namespace pelko::testing
