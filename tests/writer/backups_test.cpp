#include "writer/backups.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <set>

#include "support/app_fixture.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

class BackupTest : public testing::AppFixture {
protected:
    // Every file of the chain in the folder, by name, with its content (a folder as "(folder)").
    std::map<std::string, std::string> chain() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(dir))
            files[e.path().filename().string()] = e.is_directory() ? "(folder)" : readBytes(e.path());
        return files;
    }
    void put(const std::string& name) { writeBytes(dir / name, "content of " + name + "\r\n"); }
    static std::string was(const std::string& name) { return "content of " + name + "\r\n"; }
};

TEST_F(BackupTest, RotationFromEachStartState) {
    struct Case {
        const char* what;
        std::vector<int> backups;  // present before the write
        std::map<std::string, std::string> after;
    };
    const std::string fresh = "NEW\r\n";
    const Case cases[] = {
        {"no jw_win.jwf yet", {}, {{"jw_win.jwf", fresh}}},
        {"the file alone", {}, {{"jw_win.jwf", fresh}, {"0_jw_win.jwf", was("jw_win.jwf")}}},
        {"0 and 1",
         {0, 1},
         {{"jw_win.jwf", fresh}, {"0_jw_win.jwf", was("jw_win.jwf")}, {"1_jw_win.jwf", was("0_jw_win.jwf")},
          {"2_jw_win.jwf", was("1_jw_win.jwf")}}},
        {"0 and 2, a gap at 1",
         {0, 2},
         {{"jw_win.jwf", fresh}, {"0_jw_win.jwf", was("jw_win.jwf")}, {"1_jw_win.jwf", was("0_jw_win.jwf")},
          {"2_jw_win.jwf", was("2_jw_win.jwf")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        const bool target = std::string(c.what) != "no jw_win.jwf yet";
        if (target) put("jw_win.jwf");
        for (int n : c.backups) put(JwfBackupName(n));
        ASSERT_TRUE(JwfCommit(dir / "jw_win.jwf", {"NEW"}, target).ok);
        EXPECT_EQ(chain(), c.after);
    }
}

TEST_F(BackupTest, FullAndNearlyFullChains) {
    // 0 to 8: everything moves up one, 8 becomes 9.
    put("jw_win.jwf");
    for (int n = 0; n <= 8; ++n) put(JwfBackupName(n));
    EXPECT_EQ(JwfBackupFirstFree(dir), 9);
    ASSERT_TRUE(JwfCommit(dir / "jw_win.jwf", {"NEW"}, true).ok);
    auto files = chain();
    EXPECT_EQ(files.size(), 11u);
    EXPECT_EQ(files["0_jw_win.jwf"], was("jw_win.jwf"));
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(files[JwfBackupName(n)], was(JwfBackupName(n - 1))) << n;

    // 0 to 7 and 9, a gap at 8: 0 to 7 move up into it, 9 stays.
    for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    put("jw_win.jwf");
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 9}) put(JwfBackupName(n));
    EXPECT_EQ(JwfBackupFirstFree(dir), 8);
    ASSERT_TRUE(JwfCommit(dir / "jw_win.jwf", {"NEW"}, true).ok);
    files = chain();
    EXPECT_EQ(files.size(), 11u);
    EXPECT_EQ(files["jw_win.jwf"], "NEW\r\n");
    EXPECT_EQ(files["0_jw_win.jwf"], was("jw_win.jwf"));
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(files[JwfBackupName(n)], was(JwfBackupName(n - 1))) << n;
    EXPECT_EQ(files["9_jw_win.jwf"], was("9_jw_win.jwf"));

    // 0 to 9: the oldest is dropped.
    for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    put("jw_win.jwf");
    for (int n = 0; n <= 9; ++n) put(JwfBackupName(n));
    EXPECT_EQ(JwfBackupFirstFree(dir), -1);
    ASSERT_TRUE(JwfCommit(dir / "jw_win.jwf", {"NEW"}, true).ok);
    files = chain();
    EXPECT_EQ(files.size(), 11u);
    EXPECT_EQ(files["jw_win.jwf"], "NEW\r\n");
    EXPECT_EQ(files["0_jw_win.jwf"], was("jw_win.jwf"));
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(files[JwfBackupName(n)], was(JwfBackupName(n - 1))) << n;
}

TEST_F(BackupTest, AFailedWriteLeavesTheChainAsItWas) {
    put("jw_win.jwf");
    for (int n = 0; n <= 9; ++n) put(JwfBackupName(n));
    const auto before = chain();
    // A character code page 932 cannot hold: nothing may move.
    auto r = JwfCommit(dir / "jw_win.jwf", {"S_COMM_0 = 😀"}, true);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error, "");
    EXPECT_EQ(chain(), before);
    // A read-only jw_win.jwf is neither replaced nor moved into the chain.
    fs::permissions(dir / "jw_win.jwf", fs::perms::owner_write, fs::perm_options::remove);
    r = JwfCommit(dir / "jw_win.jwf", {"NEW"}, true);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "読み取り専用です");
    EXPECT_EQ(chain(), before);
    fs::permissions(dir / "jw_win.jwf", fs::perms::owner_write, fs::perm_options::add);

    // When the new file cannot take its name after the chain has moved, the moves are undone.
    // While the chain has moved, jw_win.jwf is still in place.
    {
        JwfBackupRotate rotation(dir);
        ASSERT_TRUE(rotation.run());
        EXPECT_EQ(readBytes(dir / "jw_win.jwf"), was("jw_win.jwf"));
        EXPECT_EQ(readBytes(dir / "0_jw_win.jwf"), was("jw_win.jwf"));
        rotation.undo();
    }
    EXPECT_EQ(chain(), before);
    // A rotation that is neither kept nor undone puts the files back when it ends.
    {
        JwfBackupRotate rotation(dir);
        ASSERT_TRUE(rotation.run());
    }
    EXPECT_EQ(chain(), before);
}

TEST_F(BackupTest, AFolderInTheChainIsNamedAndNothingMoves) {
    struct Case {
        const char* what;
        std::vector<int> files;
        int folder;
        bool written;
    };
    const Case cases[] = {
        {"the oldest slot of a full chain", {0, 1, 2, 3, 4, 5, 6, 7, 8}, 9, false},
        {"a slot below the gap", {0, 1, 2, 4, 5}, 3, false},
        {"the newest slot", {}, 0, false},
        {"a slot above the gap, which nothing touches", {0, 1, 3}, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        put("jw_win.jwf");
        for (int n : c.files) put(JwfBackupName(n));
        fs::create_directory(dir / JwfBackupName(c.folder));
        writeBytes(dir / JwfBackupName(c.folder) / "inside", "kept");
        const auto before = chain();
        // Twice: the first attempt must leave nothing behind that blocks the second.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const auto r = JwfCommit(dir / "jw_win.jwf", {"NEW"}, true);
            if (c.written) {
                ASSERT_TRUE(r.ok) << r.error;
                continue;
            }
            EXPECT_FALSE(r.ok);
            EXPECT_NE(r.error.find(JwfBackupName(c.folder) + " がフォルダーなので"), std::string::npos) << r.error;
            EXPECT_EQ(chain(), before);
        }
        EXPECT_EQ(readBytes(dir / JwfBackupName(c.folder) / "inside"), "kept");
    }
}

// The write is stopped before each of its file-system calls in turn, as a kill there would stop
// it (the process ends on the spot). At every such point jw_win.jwf holds the old or the new
// text whole, no backup slot that was filled is empty, and every text of the old state is still
// in the folder; after the next start's recovery the folder holds exactly the old or the new
// state, with nothing left over.
int gKillAt = 0;
int gCalls = 0;
void killAtTheChosenCall(const char*) {
    if (++gCalls == gKillAt) std::_Exit(0);
}

TEST_F(BackupTest, AKillAtAnyFileSystemCallLeavesTheOldOrTheNewStateWhole) {
    struct Case {
        const char* what;
        bool target;
        std::vector<int> backups;
    };
    const Case cases[] = {
        {"a full chain", true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"a gap at 3", true, {0, 1, 2, 4, 5}},
        {"0 to 8", true, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"the file alone", true, {}},
        {"no jw_win.jwf yet", false, {}},
    };
    int killPoints = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto prepare = [&] {
            for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
            if (c.target) put("jw_win.jwf");
            for (int n : c.backups) put(JwfBackupName(n));
        };
        prepare();
        const auto oldState = chain();
        ASSERT_TRUE(JwfCommit(dir / "jw_win.jwf", {"NEW"}, c.target).ok);
        const auto newState = chain();
        std::set<std::string> oldTexts;
        for (const auto& [name, bytes] : oldState) oldTexts.insert(bytes);

        for (int n = 1;; ++n) {
            SCOPED_TRACE("stopped before call " + std::to_string(n));
            prepare();
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                gKillAt = n;
                platform::text::setFileCallGate(killAtTheChosenCall);
                const bool ok = JwfCommit(dir / "jw_win.jwf", {"NEW"}, c.target).ok;
                std::_Exit(ok ? 1 : 2);  // not stopped: the write ran to its end
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            if (WEXITSTATUS(status) == 1) {
                EXPECT_EQ(chain(), newState);
                break;
            }
            ASSERT_EQ(WEXITSTATUS(status), 0) << "the write failed";
            ++killPoints;

            const auto left = chain();
            if (c.target) {
                ASSERT_TRUE(left.contains("jw_win.jwf"));
                EXPECT_TRUE(left.at("jw_win.jwf") == oldState.at("jw_win.jwf") || left.at("jw_win.jwf") == "NEW\r\n");
            }
            for (const auto& [name, bytes] : oldState) EXPECT_TRUE(left.contains(name)) << "a hole at " << name;
            std::set<std::string> texts;
            for (const auto& [name, bytes] : left) texts.insert(bytes);
            for (const std::string& t : oldTexts) EXPECT_TRUE(texts.contains(t)) << "lost: " << t;

            JwfRecoverRotation(dir);
            const auto recovered = chain();
            EXPECT_TRUE(recovered == oldState || recovered == newState) << ::testing::PrintToString(recovered);
            if (::testing::Test::HasFailure()) return;
        }
    }
    EXPECT_GT(killPoints, 80);
}

// A rotation of an earlier version, killed after jw_win.jwf had moved to 0_ and the oldest
// backup had gone under a hidden name: the new text comes back as jw_win.jwf, and the oldest
// backup goes back to its slot where that is free; where it is not, that only copy stays.
TEST_F(BackupTest, LeftoversOfAnEarlierVersionsRotationAreRecovered) {
    for (int n = 0; n <= 8; ++n) put(JwfBackupName(n));
    writeBytes(dir / "jw_win.jwf.tmpAb12Cd", "NEW\r\n");
    writeBytes(dir / ".9_jw_win.jwf.tmpQw34Er", was("9_jw_win.jwf"));
    writeBytes(dir / ".pelko-Zx56Cv.tmp", "unfinished\r\n");
    const auto recovered = JwfRecoverRotation(dir);
    EXPECT_EQ(recovered, std::vector<fs::path>{dir / "jw_win.jwf"});
    auto files = chain();
    EXPECT_EQ(files.size(), 11u);
    EXPECT_EQ(files["jw_win.jwf"], "NEW\r\n");
    EXPECT_EQ(files["9_jw_win.jwf"], was("9_jw_win.jwf"));

    // Slot 9 taken: the hidden copy is kept unless another name holds its text.
    writeBytes(dir / ".9_jw_win.jwf.tmpPo09Iu", "the only copy\r\n");
    writeBytes(dir / ".9_jw_win.jwf.tmpLk87Jh", was("9_jw_win.jwf"));
    writeBytes(dir / ".9_jw_win.jwf.tmpMn65Bv", "");
    EXPECT_TRUE(JwfRecoverRotation(dir).empty());
    files = chain();
    EXPECT_EQ(files.size(), 12u);
    EXPECT_EQ(files[".9_jw_win.jwf.tmpPo09Iu"], "the only copy\r\n");
}

TEST_F(BackupTest, WriteIntoAFolderThatIsAFileFails) {
    put("blocker");
    EXPECT_FALSE(JwfCommit(dir / "blocker" / "pelko.jwf", {"x"}, false).ok);
    EXPECT_FALSE(JwfCommit(dir / "missing" / "jw_win.jwf", {"x"}, true).ok);
    EXPECT_EQ(chain(), (std::map<std::string, std::string>{{"blocker", was("blocker")}}));
}

}  // namespace
}  // namespace pelko
