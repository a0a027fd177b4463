// "Jw_win.exe" for the tests that find and bring forward a Zo_dov of the program folder without
// Wine: a pretend Zo_dov window on $DISPLAY, whose process maps the program's file as the
// compatibility layer's does. PELKO_STANDIN_START_MS is the time it takes to show its window.
//
// Each start adds its process id as a line to "standin.pid" in its working folder.
//
// Started under the compatibility layer's name (a copy named "wine"), it plays the layer too:
// "wine PROGRAM" maps the file PROGRAM into its memory as the layer maps the Windows program
// it runs, and is then that program. With PELKO_STANDIN_NO_WINDOW set it shows no window and
// only waits: a process of the layer for the windows of a FakeZodov inside a test to name.
//
// It never outlives the test that caused it: its output goes nowhere (it holds no pipe of the
// test runner), it ends with the X server's connection (Xlib's default), and after a minute;
// the tests end it by the process ids it leaves.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/fake_zodov.h"

namespace {

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

}  // namespace

// Maps the whole file for the rest of the process, as the layer maps a program it runs.
bool mapProgram(const char* program) {
    const int fd = open(program, O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0 || st.st_size == 0) return false;
    const void* at = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    return at != MAP_FAILED;
}

int main(int argc, char** argv) {
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
    }
    alarm(60);
    if (argc > 0 && std::filesystem::path(argv[0]).filename().string().starts_with("wine")) {
        if (argc < 2 || !mapProgram(argv[1])) return 2;
        if (envInt("PELKO_STANDIN_NO_WINDOW", 0)) {
            for (;;) pause();
        }
    }
    // One line for each start.
    std::ofstream("standin.pid", std::ios::app) << getpid() << "\n";
    const char* display = std::getenv("DISPLAY");
    if (!display) return 2;

    // A program under the compatibility layer takes a while to show its window.
    std::this_thread::sleep_for(std::chrono::milliseconds(envInt("PELKO_STANDIN_START_MS", 0)));
    pelko::testing::FakeZodov zodov(display);
    if (!zodov.ok() || !zodov.open("無題 - jw_win", "jw_win.exe", "Wine")) return 2;
    zodov.run();
    for (;;) pause();
}
