#include "writer/backups.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

#include "support/app_fixture.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

class BackupTest : public testing::AppFixture {
protected:
    // Every file of the chain in the folder, by name, with its content (a folder as "(folder)", a
    // link as "(link) " and the content it leads to).
    std::map<std::string, std::string> chain() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(dir))
            files[e.path().filename().string()] = e.is_symlink()     ? "(link) " + readBytes(e.path())
                                                  : e.is_directory() ? "(folder)"
                                                                     : readBytes(e.path());
        return files;
    }
    // The kill-point tests stop thousands of writes, each syncing the folder: in memory where
    // the system has such a folder, since a kill (not a power cut) is what they stand for.
    void useFolderInMemory() {
        std::error_code ec;
        if (!fs::is_directory("/dev/shm", ec)) return;
        fs::remove_all(dir);
        dir = fs::path("/dev/shm") / dir.filename();
        fs::create_directories(dir);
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
        ASSERT_TRUE(rotation.run(dir / ".pelko-Test00.tmp"));
        EXPECT_EQ(readBytes(dir / "jw_win.jwf"), was("jw_win.jwf"));
        EXPECT_EQ(readBytes(dir / "0_jw_win.jwf"), was("jw_win.jwf"));
        rotation.undo();
    }
    EXPECT_EQ(chain(), before);
    // A rotation that is neither kept nor undone puts the files back when it ends.
    {
        JwfBackupRotate rotation(dir);
        ASSERT_TRUE(rotation.run(dir / ".pelko-Test00.tmp"));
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
// state, every backup under its own number, with nothing left over. Chains whose neighbours hold
// equal texts, with a gap, with a linked jw_win.jwf, and each on a file system without hard links
// (the gate refuses them, as such a system does).
int gKillAt = 0;
int gCalls = 0;
bool gNoHardLinks = false;
int killAtTheChosenCall(const char* call) {
    if (++gCalls == gKillAt) std::_Exit(0);
    return gNoHardLinks && std::string_view(call) == "link" ? EPERM : 0;
}

// Runs f in a child process stopped before its n-th file-system call: whether it was stopped
// (false when it ran to its end).
bool stoppedAt(int n, bool noHardLinks, const std::function<void()>& f) {
    const pid_t child = ::fork();
    if (child == 0) {
        gKillAt = n;
        gNoHardLinks = noHardLinks;
        platform::text::setFileCallGate(killAtTheChosenCall);
        f();
        std::_Exit(1);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(BackupTest, AKillAtAnyFileSystemCallLeavesTheOldOrTheNewStateWhole) {
    struct Case {
        const char* what;
        bool target;
        std::vector<int> backups;
        bool withoutHardLinksToo = false;
        std::map<std::string, std::string> equal = {};  // a file given the text of another
        bool linked = false;                            // jw_win.jwf a link to a file elsewhere
    };
    const Case cases[] = {
        {"a full chain", true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"a gap at 3", true, {0, 1, 2, 4, 5}},
        {"0 to 8", true, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"the file alone", true, {}, true},
        {"no jw_win.jwf yet", false, {}},
        {"a full chain of equal neighbours",
         true,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         true,
         {{"0_jw_win.jwf", "jw_win.jwf"}, {"4_jw_win.jwf", "3_jw_win.jwf"}, {"9_jw_win.jwf", "8_jw_win.jwf"}}},
        {"equal neighbours below a gap at 3",
         true,
         {0, 1, 2, 4},
         true,
         {{"1_jw_win.jwf", "0_jw_win.jwf"}, {"2_jw_win.jwf", "0_jw_win.jwf"}}},
        {"a linked jw_win.jwf and a full chain", true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false, {}, true},
        {"a linked jw_win.jwf and a gap at 2", true, {0, 1}, true, {}, true},
    };
    useFolderInMemory();
    const fs::path outside = dir.parent_path() / (dir.filename().string() + "-linked.jwf");
    int killPoints = 0;
    for (const bool noHardLinks : {false, true}) {
        for (const Case& c : cases) {
            if (noHardLinks && !c.withoutHardLinksToo) continue;
            SCOPED_TRACE(std::string(c.what) + (noHardLinks ? ", without hard links" : ""));
            auto prepare = [&] {
                for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
                if (c.linked) {
                    writeBytes(outside, "the linked file\r\n");
                    fs::create_symlink(outside, dir / "jw_win.jwf");
                } else if (c.target) {
                    put("jw_win.jwf");
                }
                for (int n : c.backups) put(JwfBackupName(n));
                for (const auto& [name, like] : c.equal) writeBytes(dir / name, readBytes(dir / like));
            };
            prepare();
            const auto oldState = chain();
            ASSERT_FALSE(stoppedAt(0, noHardLinks, [&] { (void)JwfCommit(dir / "jw_win.jwf", {"NEW"}, c.target); }));
            const auto newState = chain();
            ASSERT_EQ(newState.at("jw_win.jwf"), "NEW\r\n");
            std::set<std::string> oldTexts;
            for (const auto& [name, bytes] : oldState)
                oldTexts.insert(bytes.starts_with("(link) ") ? bytes.substr(7) : bytes);

            for (int n = 1;; ++n) {
                SCOPED_TRACE("stopped before call " + std::to_string(n));
                prepare();
                if (!stoppedAt(n, noHardLinks, [&] { std::_Exit(JwfCommit(dir / "jw_win.jwf", {"NEW"}, c.target).ok ? 1 : 2); })) {
                    EXPECT_EQ(chain(), newState);
                    break;
                }
                ++killPoints;

                const auto left = chain();
                if (c.target) {
                    ASSERT_TRUE(left.contains("jw_win.jwf"));
                    EXPECT_TRUE(left.at("jw_win.jwf") == oldState.at("jw_win.jwf") || left.at("jw_win.jwf") == "NEW\r\n");
                }
                for (const auto& [name, bytes] : oldState) EXPECT_TRUE(left.contains(name)) << "a hole at " << name;
                std::set<std::string> texts;
                for (const auto& [name, bytes] : left) texts.insert(bytes.starts_with("(link) ") ? bytes.substr(7) : bytes);
                for (const std::string& t : oldTexts) EXPECT_TRUE(texts.contains(t)) << "lost: " << t;

                JwfRecoverRotation(dir);
                const auto recovered = chain();
                EXPECT_TRUE(recovered == oldState || recovered == newState) << ::testing::PrintToString(recovered);
                if (::testing::Test::HasFailure()) {
                    fs::remove(outside);
                    return;
                }
            }
        }
    }
    fs::remove(outside);
    EXPECT_GT(killPoints, 500);
}

// The recovery itself may be killed at any of its calls: the next start goes on from where it
// stopped, and the folder ends in the old or the new state. The write is stopped once at each
// step its marker records, the recovery then at each of its own calls.
TEST_F(BackupTest, AKillDuringTheRecoveryIsRecoveredAtTheNextStart) {
    useFolderInMemory();
    struct Case {
        const char* what;
        std::vector<int> backups;
        bool noHardLinks;
        std::set<std::string> records;  // the records to stop the write at
    };
    const std::set<std::string> everyStepOfAGapAt4 = {"",    ".g4s4", ".g4s3", ".g4s2",          ".g4s1",
                                                      ".g4s0", ".g4n waiting", ".g4n in place"};
    const Case cases[] = {
        // The steps in between are those of the gap.
        {"a full chain", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false, {".k9s9", ".k9s0", ".k9n waiting"}},
        {"a gap at 4", {0, 1, 2, 3}, false, everyStepOfAGapAt4},
        {"a gap at 4, without hard links", {0, 1, 2, 3}, true, everyStepOfAGapAt4},
    };
    int pairs = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto prepare = [&] {
            for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
            put("jw_win.jwf");
            for (int n : c.backups) put(JwfBackupName(n));
            // Equal neighbours, which only the marker's record tells apart.
            writeBytes(dir / "2_jw_win.jwf", was("1_jw_win.jwf"));
        };
        auto write = [&] { (void)JwfCommit(dir / "jw_win.jwf", {"NEW"}, true); };
        // The record of the marker in the folder ("" for none); the new file it names, as waiting
        // or in place.
        auto marker = [&] {
            for (const auto& e : fs::directory_iterator(dir)) {
                const std::string name = e.path().filename().string();
                if (!name.starts_with(".pelko-") || name.ends_with(".tmp")) continue;
                const std::string record = name.substr(13);
                if (record[3] != 'n') return record;
                const bool waiting = fs::exists(dir / (".pelko-" + record.substr(4) + ".tmp"));
                return record.substr(0, 4) + (waiting ? " waiting" : " in place");
            }
            return std::string();
        };
        prepare();
        const auto oldState = chain();
        ASSERT_FALSE(stoppedAt(0, c.noHardLinks, write));
        const auto newState = chain();
        std::set<std::string> recordsSeen;
        for (int n = 1;; ++n) {
            prepare();
            if (!stoppedAt(n, c.noHardLinks, write)) break;
            if (!c.records.contains(marker()) || !recordsSeen.insert(marker()).second) continue;
            // What the kill left, kept under second names: the recovery only ever renames and
            // unlinks the files it finds, so linking them back gives the same folder again, its
            // files' shared identities included.
            const fs::path kept = dir.string() + "-kept";
            fs::remove_all(kept);
            fs::create_directory(kept);
            for (const auto& e : fs::directory_iterator(dir)) fs::create_hard_link(e.path(), kept / e.path().filename());
            const std::string record = marker();
            for (int m = 1;; ++m) {
                SCOPED_TRACE("write stopped before call " + std::to_string(n) + " (" + record + "), recovery before call " +
                             std::to_string(m));
                for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
                for (const auto& e : fs::directory_iterator(kept)) fs::create_hard_link(e.path(), dir / e.path().filename());
                ++pairs;
                const bool stopped = stoppedAt(m, c.noHardLinks, [&] { (void)JwfRecoverRotation(dir); });
                JwfRecoverRotation(dir);
                const auto recovered = chain();
                EXPECT_TRUE(recovered == oldState || recovered == newState) << ::testing::PrintToString(recovered);
                if (::testing::Test::HasFailure()) break;
                if (!stopped) break;
            }
            fs::remove_all(kept);
            if (::testing::Test::HasFailure()) return;
        }
        EXPECT_EQ(recordsSeen, c.records);
    }
    EXPECT_GT(pairs, 150);
}

// A marker never stays for good: a backup taken away by hand after a kill leaves nothing to put
// back in its place, and the recovery goes on past it.
TEST_F(BackupTest, ABackupTakenAwayAfterAKillDoesNotHoldTheRecoveryUp) {
    useFolderInMemory();
    auto prepare = [&] {
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        put("jw_win.jwf");
        for (int n = 0; n <= 9; ++n) put(JwfBackupName(n));
    };
    auto markerName = [&] {
        for (const auto& e : fs::directory_iterator(dir))
            if (const std::string n = e.path().filename().string(); n.starts_with(".pelko-") && !n.ends_with(".tmp"))
                return n.substr(13);
        return std::string();
    };
    for (int n = 1;; ++n) {
        prepare();
        ASSERT_TRUE(stoppedAt(n, false, [&] { (void)JwfCommit(dir / "jw_win.jwf", {"NEW"}, true); }));
        if (markerName() != ".k9s4") continue;
        // 7 held the old 6 at this point: that text is gone, and slot 6 keeps what it holds.
        fs::remove(dir / "7_jw_win.jwf");
        JwfRecoverRotation(dir);
        const auto files = chain();
        EXPECT_EQ(files.size(), 11u) << ::testing::PrintToString(files);
        EXPECT_EQ(files.at("jw_win.jwf"), was("jw_win.jwf"));
        for (int k : {0, 1, 2, 3, 4, 5, 7, 8, 9}) EXPECT_EQ(files.at(JwfBackupName(k)), was(JwfBackupName(k))) << k;
        break;
    }
}

// A rotation of an earlier version, killed after jw_win.jwf had moved to 0_ and the oldest
// backup had gone under a hidden name: the new text comes back as jw_win.jwf, and the oldest
// backup goes back to its slot where that is free; where it is not, the hidden file stays.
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

    // Slot 9 taken: every hidden copy stays, whatever it holds; an empty one never takes a slot.
    writeBytes(dir / ".9_jw_win.jwf.tmpPo09Iu", "the only copy\r\n");
    writeBytes(dir / ".9_jw_win.jwf.tmpLk87Jh", was("9_jw_win.jwf"));
    writeBytes(dir / ".8_jw_win.jwf.tmpMn65Bv", "");
    fs::remove(dir / "8_jw_win.jwf");
    const auto before = chain();
    EXPECT_TRUE(JwfRecoverRotation(dir).empty());
    EXPECT_EQ(chain(), before);
}

TEST_F(BackupTest, WriteIntoAFolderThatIsAFileFails) {
    put("blocker");
    EXPECT_FALSE(JwfCommit(dir / "blocker" / "pelko.jwf", {"x"}, false).ok);
    EXPECT_FALSE(JwfCommit(dir / "missing" / "jw_win.jwf", {"x"}, true).ok);
    EXPECT_EQ(chain(), (std::map<std::string, std::string>{{"blocker", was("blocker")}}));
}

}  // namespace
}  // namespace pelko
