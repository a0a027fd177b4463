// The single-instance lock: one holder per lock file, between processes as between lock objects
// of one process, whatever the environment; a name that is no lock file is never followed.
#include "platform/system/single_instance.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/held_by_a_child.h"
#include "support/test_folder.h"

namespace {

using pelko::testing::HeldByAChild;

using platform::InstanceLock;
using platform::SingleInstanceLock;
namespace fs = std::filesystem;
using State = InstanceLock::State;

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = pelko::testing::freshTestFolder("pelko_lock_"); }
    void TearDown() override {
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(SingleInstanceTest, SecondHolderFailsUntilTheFirstReleases) {
    const fs::path lock = dir_ / "pelko.lock";
    SingleInstanceLock first, second;
    ASSERT_EQ(first.acquire(lock).state, State::Taken);
    EXPECT_EQ(second.acquire(lock).state, State::HeldElsewhere);
    EXPECT_EQ(second.acquire(lock).state, State::HeldElsewhere);

    SingleInstanceLock other;
    EXPECT_EQ(other.acquire(dir_ / "other.lock").state, State::Taken);  // another folder's lock is free

    first.release();
    EXPECT_EQ(second.acquire(lock).state, State::Taken);
    EXPECT_EQ(first.acquire(lock).state, State::HeldElsewhere);
    {
        SingleInstanceLock scoped;
        second.release();
        ASSERT_EQ(scoped.acquire(lock).state, State::Taken);
    }
    EXPECT_EQ(first.acquire(lock).state, State::Taken);  // the lock went with the object
}

// Two processes started with different runtime and temporary folders lock the same file; the
// lock goes with the process that held it.
TEST_F(SingleInstanceTest, AnotherProcessIsKeptOutWhateverItsEnvironment) {
    const fs::path lock = dir_ / "pelko.lock";
    HeldByAChild child([&] {
        ::setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
        ::setenv("TMPDIR", "/etc/hostname", 1);
        return (new SingleInstanceLock)->acquire(lock).state == State::Taken;
    });
    EXPECT_TRUE(child.took());
    ::unsetenv("XDG_RUNTIME_DIR");
    SingleInstanceLock mine;
    EXPECT_EQ(mine.acquire(lock).state, State::HeldElsewhere);
    child.end(false);
    EXPECT_EQ(mine.acquire(lock).state, State::Taken);
}

// Neither a link nor anything but a plain file is ever taken for the lock: the lock fails with
// the reason, and nothing is made where a link points.
TEST_F(SingleInstanceTest, ANameThatIsNoLockFileFailsWithAReason) {
    const fs::path lock = dir_ / "pelko.lock";
    const fs::path target = dir_ / "target.txt";
    struct Case {
        const char* what;
        void (*prepare)(const fs::path& lock, const fs::path& target);
        const char* reason;
    };
    const Case cases[] = {
        {"dangling link", [](const fs::path& l, const fs::path& t) { fs::create_symlink(t, l); }, "リンク"},
        {"link to a file",
         [](const fs::path& l, const fs::path& t) {
             std::ofstream(t) << "kept";
             fs::create_symlink(t, l);
         },
         "リンク"},
        {"link loop", [](const fs::path& l, const fs::path&) { fs::create_symlink(l.filename(), l); }, "リンク"},
        {"folder", [](const fs::path& l, const fs::path&) { fs::create_directory(l); }, "フォルダー"},
        {"named pipe", [](const fs::path& l, const fs::path&) { ASSERT_EQ(::mkfifo(l.c_str(), 0600), 0); },
         "通常のファイルではありません"},
        {"a file as the folder", [](const fs::path& l, const fs::path&) { std::ofstream(l.parent_path() / "x") << ""; },
         "フォルダーが見つかりません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(lock);
        fs::remove(target);
        c.prepare(lock, target);
        const fs::path asked = std::string(c.what) == "a file as the folder" ? dir_ / "x" / "pelko.lock" : lock;
        SingleInstanceLock mine;
        const InstanceLock r = mine.acquire(asked);
        EXPECT_EQ(r.state, State::Failed);
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
        if (fs::exists(target)) {
            std::ifstream in(target);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
        }
        EXPECT_FALSE(std::string(c.what) == "dangling link" && fs::exists(target));
        fs::remove(dir_ / "x");
    }
}

// In a shared program folder the lock file belongs to whoever started first; another user who
// may only read it still locks the same file.
TEST_F(SingleInstanceTest, TheLockFileOfAnotherUserStillLocks) {
    if (::geteuid() != 0) GTEST_SKIP() << "a second user takes root to set up";
    const fs::path lock = dir_ / "pelko.lock";
    SingleInstanceLock first;
    ASSERT_EQ(first.acquire(lock).state, State::Taken);
    ASSERT_EQ(::chmod(lock.c_str(), 0644), 0);
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    EXPECT_EXIT(
        {
            if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
                ::setresuid(65534, 65534, 65534) != 0)
                std::_Exit(3);
            SingleInstanceLock second;
            // The inherited descriptor shares this process's lock: it is left alone.
            const InstanceLock held = second.acquire(lock);
            std::_Exit(held.state == State::HeldElsewhere ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
