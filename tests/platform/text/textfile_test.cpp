#include "platform/text/textfile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace platform::text;
namespace fs = std::filesystem;

class TextFile : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(::testing::TempDir()) / (std::string("pelko_textfile_") + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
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
    // In a settings file only CR LF and LF end a line; a lone CR stays in its line.
    EXPECT_EQ(readCp932Lines(put("cr.jwf", "a\rb\r\n")).lines, std::vector<std::string>{"a\rb"});
    // The program's own files take a lone CR as a line end too.
    EXPECT_EQ(readCp932Lines(put("cr.ini", "a\rb\r\n\rc\nd\r"), LoneCr::EndsLine).lines,
              (std::vector<std::string>{"a", "b", "", "c", "d"}));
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
    // Every write to /dev/full fails with ENOSPC.
    const WriteResult full = appendCp932Line("/dev/full", "A00_MAIN,120,-45");
    EXPECT_FALSE(full.ok);
    EXPECT_EQ(full.error, "ディスクの空きがありません");

    const struct {
        int err;
        const char* reason;
    } cases[] = {{EDQUOT, "ディスクの空きがありません"},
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

}  // namespace
