// Writes of another instance beside this program's starts: a start cleans up after the writes
// that a kill cut short in the program folder and in "ini", and must leave alone the temporary
// file of a write still under way there.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/A00_MAIN.h"
#include "jwf/ini_files.h"
#include "support/app_fixture.h"
#include "writer/backups.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

// The gate of a held write's child process: it stops before the first call of the name given,
// tells the parent so and waits until it is let go.
const char* gHoldAt = nullptr;
int gHeld = -1;
int gGo = -1;

int holdAtTheCall(const char* call) {
    if (gHoldAt && std::string_view(call) == gHoldAt) {
        gHoldAt = nullptr;
        (void)!::write(gHeld, "h", 1);
        char c;
        (void)!::read(gGo, &c, 1);
    }
    return 0;
}

// A write in a child process, held before its file-system call `call` (the rename that puts its
// new file in place, by when its temporary file is whole) until it is let go.
class HeldWrite {
public:
    HeldWrite(const char* call, const std::function<platform::text::WriteResult()>& write) {
        EXPECT_EQ(::pipe(held_), 0);
        EXPECT_EQ(::pipe(go_), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            gHoldAt = call;
            gHeld = held_[1];
            gGo = go_[0];
            platform::text::setFileCallGate(holdAtTheCall);
            const platform::text::WriteResult r = write();
            if (!r.ok) std::fprintf(stderr, "the held write failed: %s\n", r.error.c_str());
            std::_Exit(r.ok ? 0 : 1);
        }
        char c = 0;
        reached_ = pid_ > 0 && ::read(held_[0], &c, 1) == 1;
    }
    ~HeldWrite() {
        (void)finish();
        for (int fd : {held_[0], held_[1], go_[0], go_[1]}) ::close(fd);
    }
    HeldWrite(const HeldWrite&) = delete;
    HeldWrite& operator=(const HeldWrite&) = delete;

    // Whether the write got as far as the call it is held at.
    bool reached() const { return reached_; }
    // Lets the write go on to its end: whether it succeeded.
    bool finish() {
        if (pid_ <= 0) return false;
        (void)!::write(go_[1], "g", 1);
        int status = 0;
        EXPECT_EQ(::waitpid(pid_, &status, 0), pid_);
        pid_ = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    int held_[2] = {-1, -1};
    int go_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool reached_ = false;
};

class WritesBesideStartsTest : public testing::AppFixture {
protected:
    A00_MAIN& start() { return forms->get<A00_MAIN>(ctx); }
    // The temporary files of writes in the folder.
    static std::vector<std::string> temporaries(const fs::path& folder) {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(folder))
            if (const std::string n = e.path().filename().string();
                platform::text::isTemporaryName(n, platform::text::kTemporarySuffix))
                found.push_back(n);
        return found;
    }
    // A first start makes the program's own files, so that a later start writes none of them.
    void startOnce() {
        start().Cm終了.click();
        backend.messages.clear();
    }
};

// Two writes of another instance, one of a settings file in the program folder and one of an ini
// file, each with its new text whole under its temporary name: a start cleans up neither folder
// under them, and both writes end well.
TEST_F(WritesBesideStartsTest, AStartLeavesTheTemporaryFilesOfWritesUnderWayAlone) {
    startOnce();
    HeldWrite settings("rename", [&] { return JwfCommit(dir / "pelko.jwf", {"NEW"}, false); });
    HeldWrite authors("rename", [&] { return AuthorsPutLast(state, "taro"); });
    ASSERT_TRUE(settings.reached());
    ASSERT_TRUE(authors.reached());
    const auto inProgramFolder = temporaries(dir);
    const auto inIni = temporaries(dir / "ini");
    ASSERT_EQ(inProgramFolder.size(), 1u);
    ASSERT_EQ(inIni.size(), 1u);

    A00_MAIN& m = start();
    EXPECT_EQ(temporaries(dir), inProgramFolder);
    EXPECT_EQ(temporaries(dir / "ini"), inIni);
    EXPECT_TRUE(settings.finish());
    EXPECT_TRUE(authors.finish());
    EXPECT_EQ(readBytes(dir / "pelko.jwf"), "NEW\r\n");
    EXPECT_EQ(readBytes(dir / "ini" / "Use.ini"), "taro\r\n");
    EXPECT_TRUE(backend.messages.empty());
    m.Cm終了.click();
    EXPECT_TRUE(temporaries(dir).empty());
    EXPECT_TRUE(temporaries(dir / "ini").empty());
}

// How many writes of two other instances fail beside many starts: not part of the suite. With
// PELKO_WRITES_BESIDE_STARTS="N M", N writes (half of a settings file in the program folder,
// half of an ini file) are spread over M starts, each in a process of its own.
TEST_F(WritesBesideStartsTest, CountFailedWritesBesideStarts) {
    const char* asked = std::getenv("PELKO_WRITES_BESIDE_STARTS");
    int writes = 0, starts = 0;
    if (!asked || std::sscanf(asked, "%d %d", &writes, &starts) != 2 || writes < 2 || starts < 1)
        GTEST_SKIP() << "a measurement: PELKO_WRITES_BESIDE_STARTS=\"N M\"";
    // Once the settings file is there, the start-up asks whether to read it: キャンセル.
    backend.onModalAlways("A00_k", [](platform::Form& f) {
        auto& notice = dynamic_cast<A00_k&>(f);
        notice.Com[notice.Com[2].visible() ? 2 : 1].click();
    });
    startOnce();
    struct Shared {
        std::atomic<int> started;
        std::atomic<int> failed;
        char firstReason[512];
    };
    void* mem = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mem, MAP_FAILED);
    auto* shared = new (mem) Shared{};

    auto writer = [&](const std::function<platform::text::WriteResult(int)>& write) {
        const pid_t pid = ::fork();
        if (pid != 0) return pid;
        const int mine = writes / 2;
        for (int i = 0; i < mine; ++i) {
            while (shared->started.load() < static_cast<long long>(i) * starts / mine)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (const auto r = write(i); !r.ok && shared->failed.fetch_add(1) == 0)
                std::snprintf(shared->firstReason, sizeof shared->firstReason, "%s", r.error.c_str());
        }
        std::_Exit(0);
    };
    struct Writers {
        std::vector<pid_t> pids;
        // Ended however the test ends, so that none is left waiting for starts.
        ~Writers() {
            for (pid_t pid : pids) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        }
    } writers;
    const pid_t settings =
        writer([&](int i) { return JwfCommit(dir / "pelko.jwf", {"S_COMM_0 = " + std::to_string(i)}, false); });
    writers.pids.push_back(settings);
    const pid_t authors = writer([&](int i) { return AuthorsPutLast(state, "author " + std::to_string(i)); });
    writers.pids.push_back(authors);
    const auto began = std::chrono::steady_clock::now();
    int startNotices = 0;
    for (int i = 0; i < starts; ++i) {
        start().Cm終了.click();
        if (startNotices == 0 && !backend.messages.empty())
            std::printf("a start said: %s\n", backend.messages[0].text.c_str());
        startNotices += static_cast<int>(backend.messages.size());
        backend.messages.clear();
        shared->started.fetch_add(1);
    }
    for (pid_t pid : writers.pids) {
        int status = 0;
        EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    }
    writers.pids.clear();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%d of %d writes failed beside %d starts (%.1f s), which showed %d notices%s%s\n",
                shared->failed.load(), writes / 2 * 2, starts, seconds, startNotices,
                shared->failed.load() ? "; the first failure: " : "", shared->firstReason);
    ::munmap(mem, sizeof(Shared));
}

}  // namespace
}  // namespace pelko
