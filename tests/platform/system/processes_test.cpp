#include "platform/system/processes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_folder.h"

extern char** environ;

namespace platform {
namespace {

namespace fs = std::filesystem;

class ProcessesTest : public ::testing::Test {
protected:
    ProcessesTest() {
        dir = pelko::testing::freshTestFolder("pelko-processes-");
    }
    ~ProcessesTest() override {
        for (pid_t pid : pids) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        fs::remove_all(dir);
    }
    // "sleep" under another name, waiting: a process whose executable bears that name.
    pid_t sleepAs(const std::string& name) {
        const fs::path copy = dir / name;
        fs::copy_file("/bin/sleep", copy);
        const std::string program = copy.string();
        const char* argv[] = {program.c_str(), "60", nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return 0;
        pids.push_back(pid);
        // Until the process runs its new executable.
        for (int i = 0; i < 500 && fs::read_symlink("/proc/" + std::to_string(pid) + "/exe") != copy; ++i)
            usleep(10000);
        return pid;
    }
    fs::path dir;
    std::vector<pid_t> pids;
};

TEST_F(ProcessesTest, ProcessesOfTheCompatibilityLayer) {
    const struct {
        const char* executable;
        bool layer;
    } cases[] = {{"wine", true},   {"wine64", true},     {"wine-preloader", true},
                 {"wine64-preloader", true}, {"jw_win.exe", false}, {"notwine", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.executable);
        const pid_t pid = sleepAs(c.executable);
        ASSERT_NE(pid, 0);
        EXPECT_EQ(runsCompatibilityLayer(pid), c.layer);
    }
    EXPECT_FALSE(runsCompatibilityLayer(getpid()));
    EXPECT_FALSE(runsCompatibilityLayer(0));
    EXPECT_FALSE(runsCompatibilityLayer(1 << 30));
}

// A file this process maps is found in its memory map, also under another name of the same
// file (a link); a file it does not map, or one that is not there, is not.
TEST_F(ProcessesTest, AFileTheProcessMaps) {
    const fs::path mapped = dir / "プログラム フォルダ" / "Jw_win.exe", other = dir / "other.exe";
    fs::create_directories(mapped.parent_path());
    std::ofstream(mapped) << "MZ mapped";
    std::ofstream(other) << "MZ other";
    fs::create_symlink(mapped, dir / "link.exe");
    const int fd = open(mapped.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    void* at = mmap(nullptr, 9, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    ASSERT_NE(at, MAP_FAILED);
    EXPECT_TRUE(mapsFile(getpid(), mapped));
    EXPECT_TRUE(mapsFile(getpid(), dir / "link.exe"));
    EXPECT_FALSE(mapsFile(getpid(), other));
    EXPECT_FALSE(mapsFile(getpid(), dir / "missing.exe"));
    EXPECT_FALSE(mapsFile(0, mapped));
    munmap(at, 9);
    EXPECT_FALSE(mapsFile(getpid(), mapped));
}

}  // namespace
}  // namespace platform
