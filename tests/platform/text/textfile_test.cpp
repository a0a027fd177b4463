#include "platform/text/textfile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <grp.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/test_folder.h"

namespace {

using namespace platform::text;
namespace fs = std::filesystem;

class TextFile : public ::testing::Test {
protected:
    void SetUp() override { dir_ = pelko::testing::freshTestFolder("pelko_textfile_"); }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path put(const std::string& name, const std::string& bytes) {
        const fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    static std::string bytesOf(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<fs::path> entries() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename());
        return out;
    }

    fs::path dir_;
};

TEST_F(TextFile, LineEndsOfEveryKindReadAlike) {
    const std::vector<std::string> expected = {"#◎", "", "A = 1"};
    const char* variants[] = {
        "#\x81\x9D\r\n\r\nA = 1\r\n",  // CR LF with a final line end
        "#\x81\x9D\n\nA = 1\n",        // LF only
        "#\x81\x9D\r\n\nA = 1",        // mixed, no final line end
    };
    for (const char* bytes : variants) {
        SCOPED_TRACE(bytes);
        const ReadResult r = readCp932Lines(put("a.jwf", bytes));
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.lines, expected);
        EXPECT_FALSE(r.hadInvalidBytes);
    }
    const ReadResult empty = readCp932Lines(put("empty.jwf", ""));
    EXPECT_TRUE(empty.ok);
    EXPECT_TRUE(empty.lines.empty());
    // A lone CR ends a line too, so no value ever holds one; CRs before an LF end the line with
    // it, so a file saved with CR CR LF reads as the same lines.
    const struct {
        const char* bytes;
        std::vector<std::string> lines;
    } crCases[] = {
        {"S_COMM_1 = 1 2\r3 4\r\n", {"S_COMM_1 = 1 2", "3 4"}},
        {"a\rb\r\n\rc\nd\r", {"a", "b", "", "c", "d"}},
        {"#A-Read0 =\r\r\nMSET = 1 0\r\r\n\r\r\nEND\r\r\n", {"#A-Read0 =", "MSET = 1 0", "", "END"}},
        {"x\r\r\r\ny", {"x", "y"}},
        {"a\r\r\rb", {"a", "", "", "b"}},  // a run of lone CRs: each ends a line
        {"\r\r", {"", ""}},
        {"abcdefghij\rklmnopqrstuvw\r\r\nxyz\r\r\r\r\r\r\r\r\r\n0123456789abcdef\n", {"abcdefghij", "klmnopqrstuvw", "xyz", "0123456789abcdef"}},
    };
    for (const auto& c : crCases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(readCp932Lines(put("cr.jwf", c.bytes)).lines, c.lines);
        EXPECT_EQ(splitLines(c.bytes), c.lines);
    }
}

// Lines short and long (a long one is searched for its end otherwise than a short one), in texts
// of one kind of line end and of every kind in turn: cut where they were joined.
TEST_F(TextFile, LinesOfEveryLengthSplitWhereverTheyEnd) {
    const std::string ends[] = {"\r\n", "\n", "\r", "\r\r\n"};
    std::vector<std::string> lines;
    for (const std::size_t length : {1u, 7u, 8u, 9u, 31u, 32u, 33u, 39u, 40u, 41u, 100u, 1000u, 5u, 3000u, 2u})
        lines.push_back(std::string(length, static_cast<char>('a' + lines.size())));
    for (std::size_t kinds = 1; kinds <= 4; ++kinds)
        for (std::size_t first = 0; first < 4; ++first) {
            std::string text;
            for (std::size_t i = 0; i < lines.size(); ++i) text += lines[i] + ends[(first + i % kinds) % 4];
            SCOPED_TRACE(std::to_string(kinds) + " kinds from " + testing::PrintToString(ends[first]));
            EXPECT_EQ(splitLines(text), lines);
            text.resize(text.size() - ends[(first + (lines.size() - 1) % kinds) % 4].size());
            EXPECT_EQ(splitLines(text), lines);
        }
}

TEST_F(TextFile, InvalidBytesAreFlagged) {
    const ReadResult r = readCp932Lines(put("bad.jwf", "ok\r\nx\x81\r\n"));
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.hadInvalidBytes);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0], "ok");
}

TEST_F(TextFile, ReadFailuresGiveAReason) {
    const ReadResult missing = readCp932Lines(dir_ / "none.jwf");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, "ファイルが見つかりません");
    const ReadResult folder = readCp932Lines(dir_);
    EXPECT_FALSE(folder.ok);
    EXPECT_EQ(folder.error, "フォルダーです");
    const ReadResult underFile = readCp932Lines(put("plain", "x") / "child.jwf");
    EXPECT_FALSE(underFile.ok);
    EXPECT_FALSE(underFile.error.empty());
}

TEST_F(TextFile, WritesCp932WithCrLfAndReplacesTheOldFile) {
    const fs::path p = put("out.jwf", "old content that is longer than the new one\r\n");
    const WriteResult w = writeCp932Lines(p, {"#◎一般設定", "", "ｱ = ～"});
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(bytesOf(p), "#\x81\x9D\x88\xEA\x94\xCA\x90\xDD\x92\xE8\r\n\r\n\xB1 = \x81\x60\r\n");
    EXPECT_EQ(entries(), std::vector<fs::path>{"out.jwf"});  // no temporary left behind
    EXPECT_EQ(readCp932Lines(p).lines, (std::vector<std::string>{"#◎一般設定", "", "ｱ = ～"}));

    ASSERT_TRUE(writeCp932Text(p, "a\r\nb").ok);
    EXPECT_EQ(bytesOf(p), "a\r\nb");
    ASSERT_TRUE(writeCp932Lines(p, {}).ok);
    EXPECT_EQ(bytesOf(p), "");
}

TEST_F(TextFile, ControlBytesSurviveAReadAndAWrite) {
    const std::string bytes = "KEY = a\x1A" "b\x1C" "c\x7F\x90\xDD\x1A\r\n";
    const fs::path p = put("ctl.jwf", bytes);
    const ReadResult r = readCp932Lines(p);
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.hadInvalidBytes);
    ASSERT_TRUE(writeCp932Lines(p, r.lines).ok);
    EXPECT_EQ(bytesOf(p), bytes);
}

TEST_F(TextFile, UnencodableTextWritesNothing) {
    const fs::path p = put("keep.jwf", "old\r\n");
    const WriteResult w = writeCp932Lines(p, {"fine", "bad 😀 line"});
    EXPECT_FALSE(w.ok);
    EXPECT_NE(w.error.find("😀"), std::string::npos);
    EXPECT_EQ(bytesOf(p), "old\r\n");
    EXPECT_EQ(entries(), std::vector<fs::path>{"keep.jwf"});

    EXPECT_FALSE(appendCp932Line(p, "ㄅ").ok);
    EXPECT_EQ(bytesOf(p), "old\r\n");
}

TEST_F(TextFile, FailedWriteLeavesTheOldFile) {
    const fs::path p = put("keep.jwf", "old\r\n");
    // The target's folder cannot be created: its parent is a regular file.
    const WriteResult underFile = writeCp932Lines(p / "x.jwf", {"new"});
    EXPECT_FALSE(underFile.ok);
    EXPECT_FALSE(underFile.error.empty());
    EXPECT_FALSE(writeCp932Lines(dir_ / "missing" / "x.jwf", {"new"}).ok);
    EXPECT_FALSE(appendCp932Line(dir_ / "missing" / "x.ini", "new").ok);
    // A folder in the target's place is not replaced.
    fs::create_directory(dir_ / "sub");
    EXPECT_FALSE(writeCp932Lines(dir_ / "sub", {"new"}).ok);
    EXPECT_TRUE(fs::is_directory(dir_ / "sub"));

    EXPECT_EQ(bytesOf(p), "old\r\n");
    EXPECT_EQ(entries().size(), 2u);  // keep.jwf and sub, no temporaries
}

TEST_F(TextFile, AShortWriteIsCaughtBeforeTheOldFileIsReplaced) {
    const fs::path p = put("keep.jwf", "old\r\n");
    const std::vector<std::string> lines(200, "S_COMM_0 = 1 0 5");
    // A child process whose files may not grow beyond 1000 bytes: the write stops part way,
    // as on a full disk.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
        const WriteResult r = writeCp932Lines(p, lines);
        _exit(!r.ok && r.error == "ファイルが大きすぎます" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write was not refused with the reason of its errno";
    EXPECT_EQ(bytesOf(p), "old\r\n");
    EXPECT_EQ(entries(), std::vector<fs::path>{"keep.jwf"});  // the partial temporary is gone
}

TEST_F(TextFile, AFullDiskIsNamed) {
    const struct {
        int err;
        const char* reason;
    } cases[] = {{ENOSPC, "ディスクの空きがありません"},
                 {EDQUOT, "ディスクの空きがありません"},
                 {EROFS, "読み取り専用です"},
                 {EACCES, "書き込みの権限がありません"},
                 {ENOENT, "フォルダーが見つかりません"}};
    for (const auto& c : cases) EXPECT_EQ(writeErrorReason(c.err), c.reason) << c.err;
    EXPECT_NE(writeErrorReason(EXDEV).find(std::to_string(EXDEV)), std::string::npos);
}

TEST_F(TextFile, AReadOnlyFileIsNeitherReplacedNorAppendedTo) {
    const fs::path p = put("keep.jwf", "old\r\n");
    fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_TRUE(isReadOnlyFile(p));
    const WriteResult replaced = writeCp932Lines(p, {"new"});
    EXPECT_FALSE(replaced.ok);
    EXPECT_EQ(replaced.error, "読み取り専用です");
    const WriteResult appended = appendCp932Line(p, "new");
    EXPECT_FALSE(appended.ok);
    EXPECT_EQ(appended.error, "読み取り専用です");
    EXPECT_EQ(bytesOf(p), "old\r\n");
    EXPECT_EQ(entries(), std::vector<fs::path>{"keep.jwf"});
    // Neither a missing file nor a folder is a read-only file.
    EXPECT_FALSE(isReadOnlyFile(dir_ / "none.jwf"));
    EXPECT_FALSE(isReadOnlyFile(dir_));
}

TEST_F(TextFile, AppendAddsOneCrLfLine) {
    const fs::path p = dir_ / "RuV.ini";
    ASSERT_TRUE(appendCp932Line(p, "A00_MAIN,120,-45").ok);
    ASSERT_TRUE(appendCp932Line(p, "作成").ok);
    EXPECT_EQ(bytesOf(p), "A00_MAIN,120,-45\r\n\x8D\xEC\x90\xAC\r\n");
    // A last line without a line end gets one first; a CR or LF end is left as it is.
    for (const char* before : {"A00_k,5,6", "A00_k,5,6\r", "A00_k,5,6\n"}) {
        SCOPED_TRACE(before);
        const std::string end = std::string(before).ends_with("6") ? "\r\n" : "";
        std::ofstream(p, std::ios::binary | std::ios::trunc) << before;
        ASSERT_TRUE(appendCp932Line(p, "A00_MAIN,1000,1000").ok);
        EXPECT_EQ(bytesOf(p), std::string(before) + end + "A00_MAIN,1000,1000\r\n");
    }
}

// Files that never end or never open: a reader must neither wait for them nor read them into
// memory. Each read runs in a child that an alarm ends, so a read that blocks fails the test
// instead of hanging it.
TEST_F(TextFile, SpecialAndHugeFilesAreRefusedWithoutWaiting) {
    const fs::path fifo = dir_ / "RuV.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path zero = dir_ / "zero.jwf";
    fs::create_symlink("/dev/zero", zero);
    const fs::path huge = dir_ / "huge.jwf";
    std::ofstream(huge, std::ios::binary) << "A-Read\r\n";
    fs::resize_file(huge, kMaxReadBytes + 1);
    const fs::path limit = put("limit.jwf", "");
    fs::resize_file(limit, kMaxReadBytes);

    const struct {
        fs::path path;
        const char* reason;
    } cases[] = {
        {fifo, "通常のファイルではありません（パイプやデバイスは読みません）"},
        {zero, "通常のファイルではありません（パイプやデバイスは読みません）"},
        {huge, "ファイルが大きすぎます（読めるのは 16 MB まで）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.filename().string());
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ::alarm(10);
            const ReadResult lines = readCp932Lines(c.path);
            const BytesRead bytes = readFileBytes(c.path);
            _exit(!lines.ok && lines.error == c.reason && !bytes.ok && bytes.error == c.reason ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the read did not end";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the file was not refused with its reason";
    }
    // A file of exactly the limit is read.
    const BytesRead atLimit = readFileBytes(limit);
    EXPECT_TRUE(atLimit.ok) << atLimit.error;
    EXPECT_EQ(atLimit.bytes.size(), kMaxReadBytes);
}

// The temporary file of a write is created afresh beside its target: whatever is planted under
// the names a writer might use is never followed or overwritten, and the target never becomes a
// link.
TEST_F(TextFile, PlantedLinksBesideTheTargetAreNeverFollowed) {
    const fs::path victim = put("victim", "precious\r\n");
    const fs::path target = put("jw_win.jwf", "old\r\n");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                    fs::perm_options::replace);
    for (const char* planted : {"jw_win.jwf.tmp0", "jw_win.jwf.tmp1", "jw_win.jwf.new", "RuV.ini.tmp0"})
        fs::create_symlink(victim, dir_ / planted);

    ASSERT_TRUE(writeCp932Lines(target, {"new"}).ok);
    ASSERT_TRUE(appendCp932Line(dir_ / "RuV.ini", "A00_MAIN,1000,1000").ok);
    EXPECT_EQ(bytesOf(victim), "precious\r\n");
    EXPECT_EQ(bytesOf(target), "new\r\n");
    EXPECT_FALSE(fs::is_symlink(target));
    // The new file keeps the permissions of the one it replaced; a new file gets those of any
    // file made now.
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(static_cast<mode_t>(fs::status(dir_ / "RuV.ini").permissions()), 0666 & ~mask);
    EXPECT_EQ(entries().size(), 7u);  // victim, jw_win.jwf, RuV.ini and the four links

    // Each temporary file is new, of its own name, for its owner alone.
    const TemporaryFile a = createTemporaryBeside(target);
    const TemporaryFile b = createTemporaryBeside(target);
    ASSERT_GE(a.fd, 0);
    ASSERT_GE(b.fd, 0);
    ::close(a.fd);
    ::close(b.fd);
    EXPECT_NE(a.path, b.path);
    EXPECT_TRUE(isTemporaryName(a.path.filename().string(), kTemporarySuffix)) << a.path;
    EXPECT_EQ(a.path.parent_path(), dir_);
    EXPECT_EQ(fs::status(a.path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// A name of up to 255 bytes (the longest a folder entry takes) is written like any other: the
// temporary file's name does not grow with it.
TEST_F(TextFile, FilesWithTheLongestNamesAreWritten) {
    for (const std::size_t length : {246u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'a') + ".jwf";
        const fs::path p = put(name, "old\r\n");
        const WriteResult w = writeCp932Lines(p, {"new"});
        ASSERT_TRUE(w.ok) << w.error;
        EXPECT_EQ(bytesOf(p), "new\r\n");
        ASSERT_TRUE(appendCp932Line(p, "more").ok);
        EXPECT_EQ(bytesOf(p), "new\r\nmore\r\n");
        EXPECT_EQ(entries(), std::vector<fs::path>{name});
        fs::remove(p);
    }
}

// A rewritten file that another user shares keeps its owner and group where this user may keep
// them; where not, the write still succeeds.
TEST_F(TextFile, ARewrittenFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "files of another owner take root to set up";
    const fs::path p = put("jw_win.jwf", "old\r\n");
    ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0);
    ASSERT_TRUE(writeCp932Lines(p, {"new"}).ok);
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);

    // A user who may give the file to no one: it becomes theirs, and the text is written.
    ASSERT_EQ(::chown(p.c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(p.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
    EXPECT_EXIT(
        {
            if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
                ::setresuid(65534, 65534, 65534) != 0)
                std::_Exit(3);
            std::_Exit(writeCp932Lines(p, {"theirs"}).ok ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(bytesOf(p), "theirs\r\n");
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    EXPECT_EQ(entries(), std::vector<fs::path>{"jw_win.jwf"});
}

// A NUL is read as an undecodable byte: shown as U+FFFD and flagged, so that it is named and can
// never be written back.
TEST_F(TextFile, NulBytesReadAsUndecodableBytes) {
    constexpr char kBytes[] = "S_COMM_0 = 1\0 2\r\nK\0EY = 3\r\nok = 4\r\n";
    const ReadResult r = readCp932Lines(put("nul.jwf", std::string(kBytes, sizeof kBytes - 1)));
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.hadInvalidBytes);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"S_COMM_0 = 1\uFFFD 2", "K\uFFFDEY = 3", "ok = 4"}));
    EXPECT_FALSE(writeCp932Lines(dir_ / "out.jwf", r.lines).ok);
}

// What writes cut short by a kill leave: the temporary file of an unfinished write goes (its
// target holds its old text), a link of that name as a link; an earlier version's, of a file the
// program writes there, takes its target's name when that is missing and otherwise stays; nothing
// else in the folder is touched, such as another program's files of the same pattern.
TEST_F(TextFile, LeftoversOfWritesCutShortAreCleanedUp) {
    constexpr std::string_view ours[] = {"jw_win.jwf", "pelko.jwf"};
    put("jw_win.jwf", "old\r\n");
    put(".pelko-Ab12Cd.tmp", "unfinished\r\n");
    put("jw_win.jwf.tmpQw3rT9", "never took its place\r\n");
    put("old.jwf", "a user's settings\r\n");
    put("old.jwf.tmpBackup", "a user's file of that shape\r\n");
    put("pelko.jwf.tmpZx81Yu", "the only copy\r\n");
    put("notes.tmp123", "not ours");
    put("drawing.jww", "another program's file");
    put("drawing.jww.tmpQw3rT9", "another program's write");
    put("report.doc.tmpZx81Yu", "another program's only copy");
    put(".pelko-short.tmp", "not of our making");
    put(".pelko-Ab12Cd.k9", "a marker of the backup chain");
    fs::create_symlink("jw_win.jwf", dir_ / ".pelko-Lnk123.tmp");
    fs::create_directory(dir_ / ".pelko-Dir123.tmp");
    const std::vector<fs::path> recovered = removeLeftoverTemporaries(dir_, ours);
    EXPECT_EQ(recovered, std::vector<fs::path>{dir_ / "pelko.jwf"});
    EXPECT_EQ(bytesOf(dir_ / "jw_win.jwf"), "old\r\n");
    EXPECT_EQ(bytesOf(dir_ / "pelko.jwf"), "the only copy\r\n");
    std::vector<fs::path> left = entries();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<fs::path>{".pelko-Ab12Cd.k9", ".pelko-Dir123.tmp", ".pelko-short.tmp", "drawing.jww",
                                           "drawing.jww.tmpQw3rT9", "jw_win.jwf", "jw_win.jwf.tmpQw3rT9", "notes.tmp123",
                                           "old.jwf", "old.jwf.tmpBackup", "pelko.jwf", "report.doc.tmpZx81Yu"}));
    EXPECT_EQ(leftoverNames(dir_, ours).size(), 4u) << "only the names it may act on";
}

// Without the folder's lock (a file system that keeps none), a temporary file of ours may be a
// write under way of another instance that could not lock either: it stays. An earlier version's
// only copy of a file is still recovered; the program makes such names no more.
TEST_F(TextFile, WithoutTheFolderLockTemporaryFilesStay) {
    constexpr std::string_view ours[] = {"pelko.jwf"};
    put(".pelko-Ab12Cd.tmp", "a write under way\r\n");
    put("pelko.jwf.tmpZx81Yu", "the only copy\r\n");
    const LeftoversCleaned cleaned = cleanLeftovers(dir_, leftoverNames(dir_, ours), ours, false);
    EXPECT_EQ(cleaned.recovered, std::vector<fs::path>{dir_ / "pelko.jwf"});
    EXPECT_EQ(bytesOf(dir_ / ".pelko-Ab12Cd.tmp"), "a write under way\r\n");
    EXPECT_EQ(bytesOf(dir_ / "pelko.jwf"), "the only copy\r\n");
}

// The folder whose temporary files are taken away at the rename (by something that keeps no lock).
fs::path gTakenFrom;

int takeTheTemporaryFile(const char* call) {
    if (std::string_view(call) == "rename")
        for (const auto& e : fs::directory_iterator(gTakenFrom))
            if (isTemporaryName(e.path().filename().string(), kTemporarySuffix)) fs::remove(e.path());
    return 0;
}

// A write whose temporary file is taken away before it takes the target's place says so, not that
// the folder is missing, and the target keeps its text.
TEST_F(TextFile, ATemporaryFileTakenAwayIsNamedAndTheTargetStays) {
    const fs::path p = put("pelko.jwf", "old\r\n");
    gTakenFrom = dir_;
    setFileCallGate(takeTheTemporaryFile);
    const WriteResult w = writeCp932Lines(p, {"new"});
    setFileCallGate(nullptr);
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.error, kTemporaryGoneReason);
    EXPECT_EQ(bytesOf(p), "old\r\n");
    EXPECT_EQ(entries(), std::vector<fs::path>{"pelko.jwf"});
}

// Only the exact shape an earlier version gave the temporary file of one of the program's own
// files is ever taken for the only copy of that file: a user's file that merely looks like one
// stays where it is, its target still missing.
TEST_F(TextFile, OnlyAnEarlierTemporaryFileOfOurOwnFilesTakesItsTargetsName) {
    constexpr std::string_view ours[] = {"RuV.ini", "Use.ini"};
    struct Case {
        const char* name;
        const char* text;
        bool recovered;
    };
    const Case cases[] = {
        {"Use.ini.tmpAbC123", "author\r\n", true},
        {"Lone.ini.tmpAbC123", "a user's file\r\n", false},
        {"use.ini.tmpAbC123", "another name\r\n", false},
        {"Use.ini.tmp000001", "", false},  // made and never filled
        {"Use.ini.tmpAbC12", "five characters\r\n", false},
        {"Use.ini.tmpAbC1234", "seven characters\r\n", false},
        {"Use.ini.tmpAb-123", "not chosen by mkostemp\r\n", false},
        {"Use.ini.tmp3", "another shape\r\n", false},
        {"Use.ini.new", "another shape\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::path& e : entries()) fs::remove(dir_ / e);
        put(c.name, c.text);
        const fs::path target = dir_ / std::string_view(c.name).substr(0, std::string_view(c.name).find(".tmp"));
        const std::vector<fs::path> recovered = removeLeftoverTemporaries(dir_, ours);
        if (c.recovered) {
            EXPECT_EQ(recovered, std::vector<fs::path>{target});
            EXPECT_EQ(entries(), std::vector<fs::path>{target.filename()});
            EXPECT_EQ(bytesOf(target), c.text);
        } else {
            EXPECT_TRUE(recovered.empty());
            EXPECT_EQ(entries(), std::vector<fs::path>{c.name});
            EXPECT_EQ(bytesOf(dir_ / c.name), c.text);
        }
    }
}

TEST_F(TextFile, ALineBreakInsideALineWritesNothing) {
    const fs::path p = put("keep.jwf", "old\r\n");
    for (const char* line : {"memo\r\nS_COMM_1 = 9", "a\nb", "a\rb"}) {
        SCOPED_TRACE(line);
        const WriteResult w = writeCp932Lines(p, {"fine", line});
        EXPECT_FALSE(w.ok);
        EXPECT_EQ(w.error, "行の中に改行があります");
        EXPECT_FALSE(appendCp932Line(p, line).ok);
    }
    EXPECT_EQ(bytesOf(p), "old\r\n");
    EXPECT_EQ(entries(), std::vector<fs::path>{"keep.jwf"});
}

// One line of a converted text replaced: the text is the one those lines convert to, whatever
// the line's length; a line that cannot be written makes the text refuse its write.
TEST(Cp932LinesTest, OneLineIsReplacedInPlace) {
    const std::vector<std::string> lines = {"#A-Read0", "", "# 更新日時：09:00", "S_COMM_0 = ｱ"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const std::string line : {"", "# 更新日時：令和8年 12:01", "x"}) {
            Cp932Lines text = Cp932Lines::encode(lines);
            text.replaceLine(i, line);
            std::vector<std::string> expected = lines;
            expected[i] = line;
            EXPECT_EQ(text.bytes(), Cp932Lines::encode(expected).bytes()) << i << " " << line;
        }
    }
    for (const char* refused : {"a\nb", "é"}) {
        Cp932Lines text = Cp932Lines::encode(lines);
        text.replaceLine(1, refused);
        EXPECT_FALSE(text.ok()) << refused;
    }
    Cp932Lines text = Cp932Lines::encode(lines);
    EXPECT_THROW(text.replaceLine(lines.size(), "x"), std::out_of_range);
}

}  // namespace
