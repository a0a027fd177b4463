// The lock of a folder: one holder at a time, and every write into the folder and the start-up's
// clean-up of it meet it.
#include "platform/text/folder_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/text/textfile.h"
#include "support/held_by_a_child.h"
#include "support/test_folder.h"

namespace {

using namespace platform::text;
using pelko::testing::HeldByAChild;
namespace fs = std::filesystem;

class FolderLockTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = pelko::testing::freshTestFolder("pelko_folder_lock_"); }
    void TearDown() override {
        setFolderLockPatience(kFolderLockPatience);
        fs::remove_all(dir_);
    }
    fs::path put(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return dir_ / name;
    }
    std::string bytesOf(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path dir_;
};

// One holder at a time, whether the other is an object of this process or another process, and
// free again once a process that held it is killed; nothing is made in the folder, and a folder
// that is not there gives no lock.
TEST_F(FolderLockTest, AFolderLockHasOneHolderAndGoesWithItsProcess) {
    FolderLock first, second;
    ASSERT_EQ(first.acquire(dir_), LockState::Taken);
    EXPECT_EQ(second.acquire(dir_), LockState::HeldElsewhere);
    first.release();
    EXPECT_EQ(second.acquire(dir_), LockState::Taken);
    second.release();

    HeldByAChild child([&] { return (new FolderLock)->acquire(dir_) == LockState::Taken; });
    EXPECT_TRUE(child.took());
    EXPECT_EQ(first.acquire(dir_), LockState::HeldElsewhere);
    child.end(true);
    EXPECT_EQ(first.acquire(dir_), LockState::Taken);

    EXPECT_TRUE(fs::is_empty(dir_));
    EXPECT_EQ(second.acquire(dir_ / "missing"), LockState::Failed);
    EXPECT_EQ(second.error(), ENOENT);
    EXPECT_FALSE(second.held());
}

// While another instance holds the folder's lock past the wait, a write there makes no file and
// says why, and the start-up's clean-up leaves the folder as it is: a temporary file there may be
// that instance's write under way. Once the lock is free, both go on.
TEST_F(FolderLockTest, WritesAndTheCleanUpKeepOutWhileAnotherHoldsTheFolder) {
    constexpr std::string_view ours[] = {"Use.ini"};
    put("RuV.ini", "A00_MAIN,1000,1000\r\n");
    put(".pelko-Ab12Cd.tmp", "a write under way\r\n");
    put("Use.ini.tmpQw3rT9", "an earlier version's only copy\r\n");
    setFolderLockPatience(std::chrono::milliseconds(0));
    HeldByAChild other([&] { return (new FolderLock)->acquire(dir_) == LockState::Taken; });
    ASSERT_TRUE(other.took());

    for (const WriteResult& w : {writeCp932Lines(dir_ / "RuV.ini", {"A00_MAIN,5,5"}),
                                 writeCp932Text(dir_ / "Mfs.ini", "3100\r\n"),
                                 appendCp932Line(dir_ / "RuV.ini", "A00_k,5,5")}) {
        EXPECT_FALSE(w.ok);
        EXPECT_EQ(w.error, kFolderBusyReason);
    }
    EXPECT_TRUE(removeLeftoverTemporaries(dir_, ours).empty());
    EXPECT_EQ(bytesOf("RuV.ini"), "A00_MAIN,1000,1000\r\n");
    EXPECT_EQ(bytesOf(".pelko-Ab12Cd.tmp"), "a write under way\r\n");
    EXPECT_TRUE(fs::exists(dir_ / "Use.ini.tmpQw3rT9"));
    EXPECT_FALSE(fs::exists(dir_ / "Mfs.ini"));
    EXPECT_FALSE(fs::exists(dir_ / "Use.ini"));

    other.end(false);
    EXPECT_TRUE(appendCp932Line(dir_ / "RuV.ini", "A00_k,5,5").ok);
    EXPECT_EQ(bytesOf("RuV.ini"), "A00_MAIN,1000,1000\r\nA00_k,5,5\r\n");
    EXPECT_EQ(removeLeftoverTemporaries(dir_, ours), std::vector<fs::path>{dir_ / "Use.ini"});
    EXPECT_FALSE(fs::exists(dir_ / ".pelko-Ab12Cd.tmp"));
}

}  // namespace
