#include "platform/system/zodov_reader.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

extern char** environ;

namespace platform {

namespace fs = std::filesystem;
namespace zr = zodov_reader;

namespace {

// The reader prints one short line; whatever else comes out is kept up to this, for no more.
constexpr std::size_t kOutputCap = 64 * 1024;
constexpr int kPollMs = 50;
// How often a reader that the compatibility layer could not start is run.
constexpr int kRunAttempts = 3;
// Whether this build made the reader (with the MinGW cross compiler): one that is missing then
// was moved or deleted from beside the program.
#ifdef PELKO_ZODOV_READER_BUILT
constexpr bool kReaderBuilt = true;
#else
constexpr bool kReaderBuilt = false;
#endif

bool beyondAscii(std::string_view s) {
    for (const unsigned char c : s)
        if (c >= 0x80) return true;
    return false;
}

bool localeIsUtf8(const char* name) {
    const locale_t l = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr));
    // A locale the system lacks is the C locale to the compatibility layer too.
    if (!l) return false;
    std::string codeset = nl_langinfo_l(CODESET, l);
    freelocale(l);
    std::string plain;
    for (const char c : codeset)
        if (c != '-' && c != '_') plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return plain == "utf8";
}

// Our environment with the entries given set (replacing ours of the same names).
std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& set) {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        const std::string_view entry = *e;
        bool replaced = false;
        for (const auto& [name, value] : set)
            replaced = replaced || (entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=');
        if (!replaced) env.emplace_back(entry);
    }
    for (const auto& [name, value] : set) env.push_back(name + "=" + value);
    return env;
}

void readAvailable(int fd, std::string& out) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            out.append(buffer, static_cast<std::size_t>(std::min<std::size_t>(static_cast<std::size_t>(n),
                                                                                 kOutputCap - std::min(kOutputCap, out.size()))));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return;  // nothing more for now (EAGAIN), or every writer has closed it
    }
}

// Whether a file is opened, by any process, from the watch's making on (inotify). Where the
// system or the file system gives no watch, nothing is known (`watching` false).
class OpenWatch {
public:
    explicit OpenWatch(const std::string& file) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0 && inotify_add_watch(fd_, file.c_str(), IN_OPEN) < 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~OpenWatch() {
        if (fd_ >= 0) close(fd_);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool watching() const { return fd_ >= 0; }

    // Takes the events queued so far; whether the file was opened. A queue that overflowed may
    // have lost the open, and counts as one.
    bool opened() {
        alignas(inotify_event) char buffer[4096];
        while (fd_ >= 0) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                opened_ = opened_ || (event->mask & (IN_OPEN | IN_Q_OVERFLOW)) != 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return opened_;
    }

    // Waits until the file is opened, at most `ms`; whether it was.
    bool waitForOpen(int ms) {
        using Clock = std::chrono::steady_clock;
        const auto until = Clock::now() + std::chrono::milliseconds(std::max(0, ms));
        while (!opened()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0) return false;
            pollfd p{fd_, POLLIN, 0};
            poll(&p, 1, static_cast<int>(left));
        }
        return true;
    }

private:
    int fd_;
    bool opened_ = false;
};

}  // namespace

std::optional<fs::path> findOnPath(std::string_view name, std::string_view pathList) {
    while (true) {
        const std::size_t colon = pathList.find(':');
        const std::string_view dir = pathList.substr(0, colon);
        if (!dir.empty()) {
            const fs::path candidate = fs::path(dir) / name;
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        if (colon == std::string_view::npos) return std::nullopt;
        pathList.remove_prefix(colon + 1);
    }
}

bool environmentLocaleIsUtf8() { return localeIsUtf8(""); }

std::size_t utf16Length(std::string_view utf8) {
    std::size_t n = 0;
    for (const unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte
        n += c >= 0xF0 ? 2 : 1;
    }
    return n;
}

std::string charactersWindowsRefuses(std::string_view windowsPath) {
    windowsPath.remove_prefix(windowsPath.starts_with("\\\\?\\") ? 4 : std::min<std::size_t>(2, windowsPath.size()));
    std::string found;
    for (const char c : windowsPath)
        if ((static_cast<unsigned char>(c) < 0x20 || std::string_view("<>:\"|?*").find(c) != std::string_view::npos) &&
            found.find(c) == std::string::npos)
            found += c;
    return found;
}

ZodovReadResult ZodovReader::read(const ZodovReadRequest& request) const {
    // A reader the compatibility layer could not start (its line of beginning missing) did
    // nothing to Zo_dov: it is run again, a few times, as the layer may fail to start a program
    // while its server or desktop of the prefix comes or goes.
    ZodovReadResult result;
    for (int run = 1; run <= kRunAttempts; ++run) {
        std::string output;
        result = runOnce(request, output);
        if (result.run != ZodovReaderRun::NoReport || zr::beganIn(output)) break;
    }
    return result;
}

ZodovReadResult ZodovReader::runOnce(const ZodovReadRequest& request, std::string& output) const {
    ZodovReadResult out;
    out.reader = reader_.string();
    out.readerBuilt = kReaderBuilt;
    std::error_code ec;
    if (!fs::is_regular_file(reader_, ec)) {
        out.run = ZodovReaderRun::Missing;
        return out;
    }
    const char* pathEnv = std::getenv("PATH");
    const std::optional<fs::path> wine = findOnPath("wine", pathEnv ? pathEnv : "");
    if (!wine) {
        out.run = ZodovReaderRun::NoWine;
        return out;
    }

    const bool start = !request.startExecutable.empty();
    // The paths as Zo_dov is given them. One that no Windows program can open is said before
    // anything is run: Zo_dov would refuse it only after its read dialog, or open another file.
    std::vector<std::string> windows;
    if (start) windows.push_back(paths_.windowsPath(request.startExecutable.string()));
    windows.push_back(paths_.windowsPath(request.file));
    for (const std::string& path : windows) {
        if (!charactersWindowsRefuses(path).empty()) out.run = ZodovReaderRun::PathCharacters;
        else if (utf16Length(path) >= kMaxWindowsPath) out.run = ZodovReaderRun::PathTooLong;
        else continue;
        out.path = path;
        return out;
    }
    std::vector<std::string> args{wine->string(), reader_.string(), start ? "start" : "apply"};
    for (const std::string& path : windows) args.push_back(zr::hexArgument(path));

    std::vector<std::pair<std::string, std::string>> set;
    if (!paths_.prefix().empty()) set.emplace_back("WINEPREFIX", paths_.prefix().string());
    // The user's locale stays the one Zo_dov is started in, and is most likely the one the user
    // started a running Zo_dov in: where it cannot name the paths, neither can Zo_dov, whatever
    // locale the reader ran in.
    const bool utf8 = environmentLocaleIsUtf8();
    if (!utf8 && !start && localeIsUtf8("C.UTF-8")) set.emplace_back("LC_ALL", "C.UTF-8");
    out.localeCannotNamePaths = !utf8 && (beyondAscii(reader_.string()) || beyondAscii(request.file) ||
                                          beyondAscii(request.startExecutable.string()));
    std::vector<std::string> env = environmentWith(set);

    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    // Zo_dov's dialog may close without Zo_dov reading the file (it refused the name): a report
    // of a read counts only where Zo_dov opened the file. The watch is made before the reader
    // runs, so that no open is missed.
    OpenWatch watch(request.file);

    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        out.run = ZodovReaderRun::NotRun;
        return out;
    }
    // No input; its line through the pipe; its complaints where ours go. From the root folder,
    // whose name every locale can convert.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addchdir_np(&actions, "/");
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    const int from = pipeFds[0];
    if (spawned != 0) {
        close(from);
        out.run = ZodovReaderRun::NotRun;
        return out;
    }
    fcntl(from, F_SETFL, fcntl(from, F_GETFL) | O_NONBLOCK);

    // Until the reader has ended, not until its output does: a program it starts may hold the
    // pipe as long as it runs.
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(boundMs_);
    int status = 0;
    for (;;) {
        pollfd p{from, POLLIN, 0};
        poll(&p, 1, kPollMs);
        readAvailable(from, output);
        watch.opened();  // so that the watch's queue never overflows
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) break;
        if (ended < 0 && errno != EINTR) {
            status = -1;
            break;
        }
        if (Clock::now() >= deadline) {
            kill(pid, SIGKILL);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            close(from);
            out.run = ZodovReaderRun::Overran;
            return out;
        }
    }
    readAvailable(from, output);
    close(from);

    out.exitCode = status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::optional<zr::Report> report = zr::parseReport(output);
    if (report && out.exitCode == zr::exitCode(report->outcome)) {
        out.report = *report;
        out.run = ZodovReaderRun::Reported;
        // The dialog closed: Zo_dov read the file only where it opened it, which it may do a
        // moment after its dialog has gone (within the bound's share for it). Without a watch,
        // the closed dialog counts, as the reader tells it. A dialog that went as Zo_dov ended is
        // a read where Zo_dov opened the file, as one whose Zo_dov ended a moment after it read;
        // an ended Zo_dov opens nothing more, and is not waited for.
        const bool running = report->outcome == zr::Outcome::Read;
        if ((running || report->outcome == zr::Outcome::EndedAsDialogClosed) && watch.watching()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (watch.waitForOpen(running ? static_cast<int>(std::min<long long>(zr::kOpenWaitMs, left)) : 0))
                out.report.outcome = zr::Outcome::Read;
            else if (report->outcome == zr::Outcome::Read)
                out.run = ZodovReaderRun::NotOpened;
        }
    } else {
        out.run = ZodovReaderRun::NoReport;
    }
    return out;
}

}  // namespace platform
