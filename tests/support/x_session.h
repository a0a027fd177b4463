#pragma once
// An X server of the test's own, Xvfb on a display number it picks itself, and a real window
// manager (openbox) on it. Both end with the object that started them, and with the test's
// process however that ends.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

extern char** environ;

namespace pelko::testing {

namespace x_session_detail {

// Starts a program in a process group of its own with its output silenced; 0 when it could not
// be started. keepFd is a descriptor the program inherits (all others opened close-on-exec do
// not reach it). However this process ends, even killed by CTest at its timeout, the kernel
// kills the program with it: a hung test never leaves a server behind that keeps the run
// waiting. The parent is the thread that starts it, so start it from one that lives as long.
inline pid_t spawnGuarded(const char* const* argv, const char* const* env, int keepFd = -1) {
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) return 0;
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec: other threads may hold locks.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);  // the parent is already gone
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);
        execvpe(argv[0], const_cast<char* const*>(argv), const_cast<char* const*>(env));
        _exit(127);
    }
    // Set here too, so that the group exists before stop() may signal it.
    setpgid(pid, pid);
    return pid;
}

// Ends the program and everything in its process group: asked first, killed when it does not
// go within a few seconds.
inline void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(-pid, SIGTERM);
    for (int i = 0; i < 500; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) != 0) {
            kill(-pid, SIGKILL);  // whatever it started
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace x_session_detail

// Whether a program can be started by its name, found on PATH as execvpe finds it; tests that
// need Xvfb or openbox skip where they are not installed instead of failing.
inline bool onPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest(path);
    while (true) {
        const size_t colon = rest.find(':');
        std::string dir(rest.substr(0, colon));
        if (dir.empty()) dir = ".";
        if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) return false;
        rest.remove_prefix(colon + 1);
    }
}

// Programs that a process of this one starts detached (the program under test starting Zo_dov)
// become children of this process when their own parent ends, instead of leaving the process
// tree: a test runner that ends the tree at its timeout ends them too.
inline void adoptDetachedDescendants() { prctl(PR_SET_CHILD_SUBREAPER, 1); }

// Xvfb on a free display; name() is ":N", empty when the server did not start.
class XServer {
public:
    explicit XServer(const char* screen = "1024x768x24") {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp", nullptr};
        pid_ = x_session_detail::spawnGuarded(argv, environ, fds[1]);
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (pid_ && poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    ~XServer() { x_session_detail::stop(pid_); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = 0;
    std::string name_;
};

// A window manager (openbox unless another is named; metacity draws a taller title bar)
// managing the display; running() once it has announced itself on the root window.
class WindowManager {
public:
    explicit WindowManager(const std::string& display, const char* program = "openbox") {
        const std::string displayVar = "DISPLAY=" + display;
        const char* env[] = {displayVar.c_str(), "HOME=/nonexistent", nullptr};
        const char* argv[] = {program, "--sm-disable", nullptr};
        pid_ = x_session_detail::spawnGuarded(argv, env);
        if (!pid_) return;
        Display* d = XOpenDisplay(display.c_str());
        if (!d) return;
        const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
        for (int i = 0; i < 500 && !running_; ++i) {
            Atom type;
            int format;
            unsigned long count, after;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                                   &after, &data) == Success &&
                count == 1)
                running_ = true;
            if (data) XFree(data);
            if (!running_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Openbox announces itself before it has finished starting, and a window mapped in
        // that time stays unmapped for good. Until a window of our own is mapped, the request
        // is made again.
        if (running_) running_ = managesAWindow(d);
        XCloseDisplay(d);
    }
    ~WindowManager() { x_session_detail::stop(pid_); }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    bool running() const { return running_; }

private:
    static bool managesAWindow(Display* d) {
        const Window probe = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
        bool mapped = false;
        for (int i = 0; i < 3000 && !mapped; ++i) {
            if (i % 50 == 0) {
                XMapWindow(d, probe);
                XSync(d, False);
            }
            XWindowAttributes attrs{};
            mapped = XGetWindowAttributes(d, probe, &attrs) && attrs.map_state == IsViewable;
            if (!mapped) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        XDestroyWindow(d, probe);
        XSync(d, False);
        return mapped;
    }

    pid_t pid_ = 0;
    bool running_ = false;
};

}  // namespace pelko::testing
