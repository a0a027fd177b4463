#include "writer/backups.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>

#include "platform/text/folder_lock.h"
#include "support/app_fixture.h"
#include "support/kill_points.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;
using testing::stoppedAt;
using testing::withHardLinks;

// The files the program writes in its folder under fixed names.
constexpr std::string_view kOurs[] = {"jw_win.jwf", "pelko.jwf", "Pelko.bat"};

class BackupTest : public testing::AppFixture {
protected:
    // Every file of the chain in the folder, by name, with its content (a folder as "(folder)", a
    // link as "(link) " and the content it leads to, anything else but a file as "(other)").
    std::map<std::string, std::string> chain() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(dir))
            files[e.path().filename().string()] = e.is_symlink()        ? "(link) " + readBytes(e.path())
                                                  : e.is_directory()    ? "(folder)"
                                                  : e.is_regular_file() ? readBytes(e.path())
                                                                        : "(other)";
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
    // The files a user sees: the chain without hidden names.
    std::map<std::string, std::string> visible() const {
        auto files = chain();
        std::erase_if(files, [](const auto& f) { return f.first.starts_with('.'); });
        return files;
    }
    std::string markerRecord() const { return testing::markerRecord(dir); }
    void put(const std::string& name) { writeBytes(dir / name, "content of " + name + "\r\n"); }
    // The folder anew: jw_win.jwf and the backups named, each file given the text of another where
    // `equal` says so.
    void putChain(const std::vector<int>& backups, const std::map<std::string, std::string>& equal = {}) {
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        put("jw_win.jwf");
        for (int n : backups) put(JwfBackupName(n));
        for (const auto& [name, like] : equal) writeBytes(dir / name, readBytes(dir / like));
    }
    // jw_win.jwf and backups 0 to 9, and a write of "NEW" over them killed as soon as its marker
    // records `record`.
    void fullChainCutShortAt(const std::string& record) {
        ASSERT_TRUE(testing::stopWhereTheMarkerRecords(
            dir, record,
            [&] { putChain({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}); },
            [&] { (void)JwfCommit(dir / "jw_win.jwf", {"NEW"}, true); }))
            << record;
    }
    static std::string was(const std::string& name) { return "content of " + name + "\r\n"; }
    // A write of "NEW2" as an earlier version made it, which moved the chain without looking for a
    // marker: the new text whole beside jw_win.jwf, the chain moved as it is moved now, the new
    // file in place, the marker of its own move gone.
    void earlierVersionsWrite() {
        const platform::text::TemporaryFile t = platform::text::createTemporaryBeside(dir / "jw_win.jwf");
        ASSERT_GE(t.fd, 0);
        ASSERT_EQ(::write(t.fd, "NEW2\r\n", 6), 6);
        ::close(t.fd);
        JwfBackupRotate rotation(dir);
        ASSERT_TRUE(rotation.run(t.path)) << rotation.error();
        fs::rename(t.path, dir / "jw_win.jwf");
        rotation.keep();
    }
    // The names of the backup chain's markers in the folder.
    std::vector<std::string> markers() const {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(dir))
            if (const std::string n = e.path().filename().string(); n.starts_with(".pelko-") && !n.ends_with(".tmp"))
                found.push_back(n);
        return found;
    }
    // The chain after one write of "NEW2" over jw_win.jwf and backups 0 to 9 as put.
    static std::map<std::string, std::string> fullChainRotatedOnce() {
        std::map<std::string, std::string> files{{"jw_win.jwf", "NEW2\r\n"}, {"0_jw_win.jwf", was("jw_win.jwf")}};
        for (int n = 1; n <= 9; ++n) files[JwfBackupName(n)] = was(JwfBackupName(n - 1));
        return files;
    }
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

                JwfRecoverRotation(dir, kOurs);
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
        // Equal neighbours, which only the marker's record tells apart.
        auto prepare = [&] { putChain(c.backups, {{"2_jw_win.jwf", "1_jw_win.jwf"}}); };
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
                const bool stopped = stoppedAt(m, c.noHardLinks, [&] { (void)JwfRecoverRotation(dir, kOurs); });
                JwfRecoverRotation(dir, kOurs);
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
    fullChainCutShortAt(".k9s4");
    // 7 held the old 6 at this point: that text is gone, and slot 6 keeps what it holds.
    fs::remove(dir / "7_jw_win.jwf");
    JwfRecoverRotation(dir, kOurs);
    const auto files = chain();
    EXPECT_EQ(files.size(), 11u) << ::testing::PrintToString(files);
    EXPECT_EQ(files.at("jw_win.jwf"), was("jw_win.jwf"));
    for (int k : {0, 1, 2, 3, 4, 5, 7, 8, 9}) EXPECT_EQ(files.at(JwfBackupName(k)), was(JwfBackupName(k))) << k;
}

// A write killed while it moved the chain, then a start that could not take the single-instance
// lock and so put nothing back, then the next write: that write settles the rotation cut short
// before its own moves the chain. At every kill point the second write succeeds, no marker is
// left, and the folder holds what the second write makes of the old state or of the first
// write's new state; the next start only removes what the first write left unfinished.
TEST_F(BackupTest, AWriteAfterARotationCutShortSettlesItFirst) {
    struct Case {
        const char* what;
        std::vector<int> backups;
        std::set<std::string> records;  // among the records the first write is stopped at
        bool noHardLinks = false;
        std::map<std::string, std::string> equal = {};  // a file given the text of another
    };
    const std::vector<int> full = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const Case cases[] = {
        {"a full chain", full, {".k9s9", ".k9s4", ".k9s0"}},
        {"a gap at 3", {0, 1, 2, 4, 5}, {".g3s3", ".g3s0"}},
        {"a full chain without hard links", full, {".k9s9", ".k9s0"}, true},
        {"a full chain of equal neighbours",
         full,
         {".k9s5", ".k9s0"},
         false,
         {{"0_jw_win.jwf", "jw_win.jwf"}, {"5_jw_win.jwf", "4_jw_win.jwf"}}},
    };
    useFolderInMemory();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto prepare = [&] { putChain(c.backups, c.equal); };
        auto first = [&] { (void)JwfCommit(dir / "jw_win.jwf", {"NEW"}, true); };
        auto second = [&] {
            platform::text::WriteResult r;
            withHardLinks(c.noHardLinks, [&] { r = JwfCommit(dir / "jw_win.jwf", {"NEW2"}, true); });
            return r;
        };
        prepare();
        ASSERT_TRUE(second().ok);
        const auto afterOld = chain();
        prepare();
        ASSERT_FALSE(stoppedAt(0, c.noHardLinks, first));
        ASSERT_TRUE(second().ok);
        const auto afterNew = chain();

        std::set<std::string> records;
        for (int n = 1;; ++n) {
            prepare();
            if (!stoppedAt(n, c.noHardLinks, first)) break;
            const std::string record = markerRecord();
            SCOPED_TRACE("first write stopped before call " + std::to_string(n) + " (" + record + ")");
            if (!record.empty()) records.insert(record.substr(0, record[3] == 's' ? 5 : 4));
            const auto r = second();
            ASSERT_TRUE(r.ok) << r.error;
            EXPECT_EQ(markerRecord(), "");
            const auto seen = visible();
            EXPECT_TRUE(seen == afterOld || seen == afterNew) << ::testing::PrintToString(seen);
            EXPECT_TRUE(JwfRecoverRotation(dir, kOurs).empty());
            const auto recovered = chain();
            EXPECT_TRUE(recovered == afterOld || recovered == afterNew) << ::testing::PrintToString(recovered);
            if (::testing::Test::HasFailure()) return;
        }
        for (const std::string& record : c.records) EXPECT_TRUE(records.contains(record)) << record;
    }
}

// An earlier version's write moved the chain over a rotation cut short without looking for its
// marker, so that the marker's record is older than the chain. The next start never puts such a
// record back where that would overwrite a text: no text the chain holds is lost, jw_win.jwf's
// previous text stays in backup 0, and nothing is left over. (A move that ran over a record can
// leave by chance the very picture of the step the record names, one text in two neighbouring
// slots; putting that back overwrites only the second copy of that text.)
TEST_F(BackupTest, ARecordOlderThanTheChainIsNeverPutBack) {
    useFolderInMemory();
    auto earlierWrite = [&](bool noHardLinks) { withHardLinks(noHardLinks, [&] { earlierVersionsWrite(); }); };
    const std::vector<int> full = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (const bool noHardLinks : {false, true}) {
        for (const std::vector<int>& backups : {full, std::vector<int>{0, 1, 2, 4, 5}}) {
            SCOPED_TRACE(std::to_string(backups.size()) + " backups" + (noHardLinks ? ", without hard links" : ""));
            for (int n = 1;; ++n) {
                putChain(backups);
                if (!stoppedAt(n, noHardLinks, [&] { (void)JwfCommit(dir / "jw_win.jwf", {"NEW"}, true); })) break;
                const std::string record = markerRecord();
                if (record.empty()) continue;
                SCOPED_TRACE("first write stopped before call " + std::to_string(n) + " (" + record + ")");
                earlierWrite(noHardLinks);
                const auto before = visible();
                JwfRecoverRotation(dir, kOurs);
                const auto after = chain();
                EXPECT_EQ(after, visible()) << "left over: " << ::testing::PrintToString(after);
                EXPECT_EQ(after.at("jw_win.jwf"), "NEW2\r\n");
                EXPECT_EQ(after.at("0_jw_win.jwf"), before.at("0_jw_win.jwf"));
                std::set<std::string> texts;
                for (const auto& [name, bytes] : after) texts.insert(bytes);
                for (const auto& [name, bytes] : before) EXPECT_TRUE(texts.contains(bytes)) << "lost: " << bytes;
                if (::testing::Test::HasFailure()) return;
            }
        }
    }

    // The first write stopped as it set out to move backup 3 (4 holds 3's text already), the
    // earlier version's write over it (4 and 5 now hold the old 3's text, 3 the old 2's; the old 8
    // went with that write's own move): the chain is kept as it is found. Putting the record back
    // would overwrite 3 with 4, and the old 2's text would be gone.
    fullChainCutShortAt(".k9s3");
    earlierWrite(false);
    std::map<std::string, std::string> kept{{"jw_win.jwf", "NEW2\r\n"}, {"0_jw_win.jwf", was("jw_win.jwf")}};
    for (int k = 1; k <= 9; ++k) kept[JwfBackupName(k)] = was(JwfBackupName(k <= 4 ? k - 1 : k - 2));
    EXPECT_EQ(visible(), kept);
    JwfRecoverRotation(dir, kOurs);
    EXPECT_EQ(chain(), kept);
}

// An earlier version's write killed while it moved the chain over a rotation cut short leaves two
// markers, the later one's record over the earlier one's. The next start puts the later one back
// first, whatever order the folder lists them in, and on the chain that makes, the earlier one:
// the folder is as it was before either write. Where the later move stopped at the very slot the
// earlier one had, neither names nor files tell the two apart: nothing is lost, but the two kept
// oldest backups may come back in either order.
TEST_F(BackupTest, TwoRotationsCutShortOneOverTheOtherAreBothPutBack) {
    useFolderInMemory();
    putChain({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    const auto before = chain();
    fullChainCutShortAt(".k9s3");
    const std::string earlier = markers().at(0);
    // The folder the first kill left, kept under second names: the writes and the recovery only
    // ever link, rename and unlink, so linking them back gives the same folder again.
    const fs::path kept = dir.string() + "-kept";
    fs::remove_all(kept);
    fs::create_directory(kept);
    for (const auto& e : fs::directory_iterator(dir)) fs::create_hard_link(e.path(), kept / e.path().filename());
    int overOneAnother = 0;
    for (int n = 1;; ++n) {
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        for (const auto& e : fs::directory_iterator(kept)) fs::create_hard_link(e.path(), dir / e.path().filename());
        if (!stoppedAt(n, false, [&] { earlierVersionsWrite(); })) break;
        // Once its new file has taken its name, the later write is complete (the case above).
        if (markers().size() != 2 || readBytes(dir / "jw_win.jwf") == "NEW2\r\n") continue;
        ++overOneAnother;
        SCOPED_TRACE("earlier version's write stopped before call " + std::to_string(n));
        // A name renamed last is listed first in a folder in memory: the earlier marker first, the
        // order in which it does not fit the chain yet.
        fs::rename(dir / earlier, dir / "moved");
        fs::rename(dir / "moved", dir / earlier);
        const bool sameStep = markers().at(0).substr(13) == markers().at(1).substr(13);
        JwfRecoverRotation(dir, kOurs);
        const auto after = chain();
        if (sameStep) {
            std::set<std::string> texts;
            for (const auto& [name, bytes] : after) texts.insert(bytes);
            EXPECT_EQ(after.size(), before.size()) << ::testing::PrintToString(after);
            for (const auto& [name, bytes] : before) EXPECT_TRUE(texts.contains(bytes)) << "lost: " << bytes;
        } else {
            EXPECT_EQ(after, before);
        }
        if (::testing::Test::HasFailure()) break;
    }
    fs::remove_all(kept);
    EXPECT_GT(overOneAnother, 0);
}

// While another instance moves the chain (it holds the folder's lock, here stopped halfway, past
// the time a write waits for it), a write moves nothing and says why, and a start leaves the
// folder as it is, that instance's marker and files included. Once the lock is free, the next
// write settles the move and goes on.
TEST_F(BackupTest, WhileAnotherInstanceMovesTheChainNothingTouchesIt) {
    useFolderInMemory();
    fullChainCutShortAt(".k9s4");
    platform::text::FolderLock other;
    ASSERT_EQ(other.acquire(dir), platform::text::LockState::Taken);
    const auto during = chain();
    platform::text::setFolderLockPatience(std::chrono::milliseconds(0));
    for (const bool rotate : {true, false}) {
        const auto r = JwfCommit(dir / "jw_win.jwf", {"NEW2"}, rotate);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, platform::text::kFolderBusyReason);
    }
    platform::text::setFolderLockPatience(platform::text::kFolderLockPatience);
    EXPECT_EQ(chain(), during);
    EXPECT_TRUE(JwfRecoverRotation(dir, kOurs).empty());
    EXPECT_EQ(chain(), during);

    other.release();
    ASSERT_TRUE(JwfCommit(dir / "jw_win.jwf", {"NEW2"}, true).ok);
    EXPECT_EQ(visible(), fullChainRotatedOnce());
}

// A rotation cut short that cannot be settled keeps the next write from moving the chain: nothing
// is written and the reason is given. Once the obstacle is gone, the write settles it and goes on.
TEST_F(BackupTest, ARotationCutShortThatCannotBeSettledStopsTheNextWrite) {
    struct Case {
        const char* what;
        int slot;  // the backup that an obstacle takes the place of, while the marker records .k9s4
        std::function<void(const fs::path&)> obstacle;
        const char* reason;
    };
    useFolderInMemory();
    const Case cases[] = {
        {"a backup that cannot be read", 4, [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "読めないため、確かめられません。"},
        {"a folder in the way of the put-back", 6, [](const fs::path& p) { fs::create_directory(p); },
         "元に戻せませんでした（"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fullChainCutShortAt(".k9s4");
        const fs::path blocked = dir / JwfBackupName(c.slot);
        const fs::path aside = dir.string() + "-aside";
        fs::rename(blocked, aside);
        c.obstacle(blocked);
        const auto r = JwfCommit(dir / "jw_win.jwf", {"NEW2"}, true);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("jw_win.jwf は書き換えていません。"), std::string::npos) << r.error;
        EXPECT_EQ(readBytes(dir / "jw_win.jwf"), was("jw_win.jwf"));
        EXPECT_NE(markerRecord(), "");

        fs::remove(blocked);
        fs::rename(aside, blocked);
        const auto again = JwfCommit(dir / "jw_win.jwf", {"NEW2"}, true);
        ASSERT_TRUE(again.ok) << again.error;
        EXPECT_EQ(visible(), fullChainRotatedOnce());
        EXPECT_EQ(markerRecord(), "");
    }
}

// Only the hidden name an earlier version's rotation made goes back into the chain: the oldest
// backup of a full chain set aside as ".9_jw_win.jwf.tmpXXXXXX". A file that only looks like it
// stays where it is, and the slot it names stays free.
TEST_F(BackupTest, OnlyTheNameAnEarlierRotationMadeGoesBackIntoTheChain) {
    struct Case {
        const char* name;
        const char* text;
        const char* slot;  // the slot it would take
        bool back;
    };
    const Case cases[] = {
        {".9_jw_win.jwf.tmpQw34Er", "set aside\r\n", "9_jw_win.jwf", true},
        {".3_jw_win.jwf.tmpABCDEF", "a look-alike\r\n", "3_jw_win.jwf", false},
        {".9_jw_win.jwf.tmpQw34E", "five characters\r\n", "9_jw_win.jwf", false},
        {".9_jw_win.jwf.tmpQw-4Er", "not mkostemp's\r\n", "9_jw_win.jwf", false},
        {".9_jw_win.jwf.replaced", "another shape\r\n", "9_jw_win.jwf", false},
        {".9_jw_win.jwf.tmpQw34Er", "", "9_jw_win.jwf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" holding \"") + c.text + "\"");
        putChain({0, 1, 2, 4, 5, 6, 7, 8});
        writeBytes(dir / c.name, c.text);
        auto expected = chain();
        if (c.back) {
            expected.erase(c.name);
            expected[c.slot] = c.text;
        }
        EXPECT_TRUE(JwfRecoverRotation(dir, kOurs).empty());
        EXPECT_EQ(chain(), expected);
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
    const auto recovered = JwfRecoverRotation(dir, kOurs);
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
    EXPECT_TRUE(JwfRecoverRotation(dir, kOurs).empty());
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
