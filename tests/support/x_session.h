#pragma once
// An X server of the test's own, Xvfb on a display number it picks itself, and a real window
// manager (openbox) on it. Both end with the object that started them.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <string>
#include <thread>

extern char** environ;

namespace pelko::testing {

namespace x_session_detail {

// Starts a program with its output silenced; 0 when it could not be started.
// closeFd is a descriptor the child must not hold.
inline pid_t spawnQuiet(const char* const* argv, const char* const* env, int closeFd = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (closeFd >= 0) posix_spawn_file_actions_addclose(&actions, closeFd);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv),
                     const_cast<char* const*>(env)) != 0)
        pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

inline void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

}  // namespace x_session_detail

// Xvfb on a free display; name() is ":N", empty when the server did not start.
class XServer {
public:
    explicit XServer(const char* screen = "1024x768x24") {
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp", nullptr};
        pid_ = x_session_detail::spawnQuiet(argv, environ, fds[0]);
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

// Openbox managing the display; running() once it has announced itself on the root window.
class WindowManager {
public:
    explicit WindowManager(const std::string& display) {
        const std::string displayVar = "DISPLAY=" + display;
        const char* env[] = {displayVar.c_str(), "HOME=/nonexistent", nullptr};
        const char* argv[] = {"openbox", "--sm-disable", nullptr};
        pid_ = x_session_detail::spawnQuiet(argv, env);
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
