// "Jw_win.exe" for the tests that let the program start Zo_dov: a pretend Zo_dov window on
// $DISPLAY whose "r" opens a file dialog. Every key that a window of it receives goes as a line
// "main<TAB>key" or "dialog<TAB>key" into "standin.log" in its working folder, rewritten whole
// after each key. Once the dialog has Enter it closes the dialog (but for a dialog that ignores
// Enter) and goes on running, as Zo_dov does after reading a file.
//
// Environment: PELKO_STANDIN_START_MS, the time it takes to show its window;
// PELKO_STANDIN_DIALOG_MS, the time "r" takes to open the dialog; PELKO_STANDIN_FOCUS_STAYS,
// PELKO_STANDIN_IGNORE_REMAP, PELKO_STANDIN_KEYS_LATE_MS, PELKO_STANDIN_IGNORE_PASTE and
// PELKO_STANDIN_IGNORE_ENTER set the modes of FakeZodov.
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

    pelko::testing::FakeZodovModes modes;
    modes.focusStaysOnOwner = envInt("PELKO_STANDIN_FOCUS_STAYS", 0) != 0;
    modes.ignoresRemappedKeys = envInt("PELKO_STANDIN_IGNORE_REMAP", 0) != 0;
    modes.handlesKeysAfterMs = envInt("PELKO_STANDIN_KEYS_LATE_MS", 0);
    modes.ignoresPaste = envInt("PELKO_STANDIN_IGNORE_PASTE", 0) != 0;
    modes.ignoresEnter = envInt("PELKO_STANDIN_IGNORE_ENTER", 0) != 0;
    // A program under the compatibility layer takes a while to show its window.
    std::this_thread::sleep_for(std::chrono::milliseconds(envInt("PELKO_STANDIN_START_MS", 0)));
    pelko::testing::FakeZodov zodov(display, modes);
    if (!zodov.ok()) return 2;
    const Window main = zodov.open("無題 - jw_win", "jw_win.exe", "Wine",
                                   {pelko::testing::FakeDialog::Kind::Owned, envInt("PELKO_STANDIN_DIALOG_MS", 0)});
    if (!main) return 2;
    zodov.run();

    std::size_t written = static_cast<std::size_t>(-1);
    for (;;) {
        const Window dialog = zodov.dialogOf(main);
        const auto mainKeys = zodov.keysOf(main);
        const auto dialogKeys = dialog ? zodov.keysOf(dialog) : std::vector<std::string>{};
        if (mainKeys.size() + dialogKeys.size() != written) {
            written = mainKeys.size() + dialogKeys.size();
            {
                std::ofstream out("standin.log.tmp", std::ios::binary | std::ios::trunc);
                for (const auto& k : mainKeys) out << "main\t" << k << "\n";
                for (const auto& k : dialogKeys) out << "dialog\t" << k << "\n";
            }
            std::filesystem::rename("standin.log.tmp", "standin.log");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
