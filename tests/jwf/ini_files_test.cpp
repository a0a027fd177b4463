#include "jwf/ini_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "jwf/form_pos.h"
#include "support/app_fixture.h"

namespace pelko {
namespace {

namespace text = platform::text;

class IniFilesTest : public testing::AppFixture {
protected:
    void SetUp() override {
        state.IniDir = dir / "ini";
        state.RuVIniPath = state.IniDir / "RuV.ini";
    }
};

// A damaged ini file of the program's own (NULs left by a crash, bytes code page 932 cannot
// read) is rewritten without its damaged lines: a line that cannot be written back as it was
// read never blocks the rewrite, which would otherwise fail at every close.
TEST_F(IniFilesTest, EveryRewrittenFileDropsTheLinesItCannotWriteBack) {
    const std::string damage = std::string(6, '\0') + "\r\n\x82\r\nab\xff" "cd\r\n";
    struct Case {
        const char* file;
        std::string before;
        std::function<text::WriteResult(ProgramState&)> rewrite;
        std::string after;
    };
    const Case cases[] = {
        {"RuV.ini", "A00_MAIN,1200,800\r\n" + damage + "A00_WRIT,300,-450\r\n",
         [](ProgramState& st) {
             st.FormPosName = "A00_WRIT";
             EXPECT_TRUE(FormPosLoad(st).ok);
             EXPECT_EQ(st.FormPosTop, 300);
             st.FormPosTop = 5;
             st.FormPosLeft = 6;
             return FormPosSave(st);
         },
         "A00_MAIN,1200,800\r\nA00_WRIT,5,6\r\n"},
        // A window without a line has one appended to the damaged file, then rewritten.
        {"RuV.ini", damage,
         [](ProgramState& st) {
             st.FormPosName = "A00_MAIN";
             EXPECT_TRUE(FormPosLoad(st).ok);
             st.FormPosTop = 7;
             return FormPosSave(st);
         },
         "A00_MAIN,7,1000\r\n"},
        {"Use.ini", text::toCp932("佐藤\r\n") + damage + text::toCp932("鈴木\r\n"),
         [](ProgramState& st) {
             const auto authors = AuthorsLoad(st);
             EXPECT_TRUE(authors.ok);
             EXPECT_EQ(authors.value, (std::vector<std::string>{"佐藤", "鈴木"}));
             return AuthorsPutLast(st, "山田");
         },
         text::toCp932("佐藤\r\n鈴木\r\n山田\r\n")},
        {"Mfs.ini", damage + "4000\r\n",
         [](ProgramState& st) {
             EXPECT_TRUE(GridHeightLoad(st).ok);
             return GridHeightSave(st, 3100);
         },
         "3100\r\n"},
        {"Tkf.ini", damage,
         [](ProgramState& st) {
             EXPECT_TRUE(LastJwfLoad(st).ok);
             return LastJwfSave(st, "/home/u/jw_win.jwf");
         },
         "/home/u/jw_win.jwf\r\n"},
        {"jFo.ini", damage,
         [](ProgramState& st) {
             KeptFolderLoad(st, kWriteFolderIni);
             return KeptFolderSave(st, kWriteFolderIni, "/home/u/図面");
         },
         text::toCp932("/home/u/図面\r\n")},
        {"Fol.ini", damage,
         [](ProgramState& st) {
             KeptFolderLoad(st, kCommandFolderIni);
             return KeptFolderSave(st, kCommandFolderIni, "/home/u/bin");
         },
         "/home/u/bin\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto path = state.IniDir / c.file;
        writeBytes(path, c.before);
        const text::WriteResult r = c.rewrite(state);
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_EQ(readBytes(path), c.after);
        std::filesystem::remove(path);
    }
}

// A text editor may save an ini file with a UTF-8 byte-order mark: every ini file is read past
// it, so that its first line is read (not taken for garbage, dropped or passed by) and the file
// written back holds what it held, without the mark.
TEST_F(IniFilesTest, EveryIniFileIsReadPastAByteOrderMark) {
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        const char* file;
        std::string before;  // after the mark
        std::function<text::WriteResult(ProgramState&)> readAndRewrite;
        std::string after;
    };
    const Case cases[] = {
        {"RuV.ini", "A00_MAIN,1200,800\r\nA00_WRIT,300,-450\r\n",
         [](ProgramState& st) {
             st.FormPosName = "A00_MAIN";
             EXPECT_TRUE(FormPosLoad(st).ok);
             EXPECT_EQ(st.FormPosTop, 1200);
             EXPECT_EQ(st.FormPosLeft, 800);
             st.FormPosTop = 5;
             return FormPosSave(st);
         },
         "A00_MAIN,5,800\r\nA00_WRIT,300,-450\r\n"},
        {"Use.ini", text::toCp932("佐藤\r\n鈴木\r\n"),
         [](ProgramState& st) {
             EXPECT_EQ(AuthorsLoad(st).value, (std::vector<std::string>{"佐藤", "鈴木"}));
             return AuthorsPutLast(st, "山田");
         },
         text::toCp932("佐藤\r\n鈴木\r\n山田\r\n")},
        {"Mfs.ini", "4000\r\n",
         [](ProgramState& st) {
             EXPECT_EQ(GridHeightLoad(st).value, 4000);
             return GridHeightSave(st, 3100);
         },
         "3100\r\n"},
        {"Tkf.ini", "/home/u/a.jwf\r\n",
         [](ProgramState& st) {
             EXPECT_EQ(LastJwfLoad(st).value, "/home/u/a.jwf");
             return LastJwfSave(st, "/home/u/b.jwf");
         },
         "/home/u/b.jwf\r\n"},
        {"jFo.ini", text::toCp932("/home/u/図面\r\n"),
         [](ProgramState& st) {
             EXPECT_EQ(KeptFolderLoad(st, kWriteFolderIni), "/home/u/図面");
             return KeptFolderSave(st, kWriteFolderIni, "/home/u/out");
         },
         "/home/u/out\r\n"},
        {"Fol.ini", "/home/u/bin\r\n",
         [](ProgramState& st) {
             EXPECT_EQ(KeptFolderLoad(st, kCommandFolderIni), "/home/u/bin");
             return KeptFolderSave(st, kCommandFolderIni, "/home/u/sbin");
         },
         "/home/u/sbin\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto path = state.IniDir / c.file;
        writeBytes(path, bom + c.before);
        const text::WriteResult r = c.readAndRewrite(state);
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_EQ(readBytes(path), c.after);
        std::filesystem::remove(path);
    }
}

// Runs act(0) and act(1) at the same moment, each in a child process of its own as two instances
// of one program folder run (the second one there when the instance lock could not be taken):
// both wait for one signal, so that their reads and writes meet. Whether both said they succeeded.
bool bothAtOnce(const std::function<bool(int)>& act) {
    int go[2];
    if (::pipe(go) != 0) return false;
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
        children[i] = ::fork();
        if (children[i] < 0) return false;
        if (children[i] == 0) {
            char c;
            (void)!::read(go[0], &c, 1);
            std::_Exit(act(i) ? 0 : 1);
        }
    }
    (void)!::write(go[1], "gg", 2);
    bool bothSaidSo = true;
    for (pid_t child : children) {
        int status = 0;
        bothSaidSo = ::waitpid(child, &status, 0) == child && bothSaidSo && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    ::close(go[0]);
    ::close(go[1]);
    return bothSaidSo;
}

// Two instances add their authors at the same moment: when both say the list was updated, it
// holds both names, the older ones kept before them.
TEST_F(IniFilesTest, TwoInstancesAddingAuthorsAtOnceKeepBoth) {
    constexpr int kRounds = 50;
    int lost = 0;
    for (int round = 0; round < kRounds; ++round) {
        writeCp932(state.IniDir / "Use.ini", "佐藤\r\n");
        ASSERT_TRUE(bothAtOnce([&](int i) { return AuthorsPutLast(state, "author " + std::to_string(i)).ok; }))
            << "round " << round;
        std::vector<std::string> names = AuthorsLoad(state).value;
        ASSERT_FALSE(names.empty()) << "round " << round;
        ASSERT_EQ(names.front(), "佐藤") << "round " << round;
        std::sort(names.begin() + 1, names.end());
        if (names != std::vector<std::string>{"佐藤", "author 0", "author 1"}) ++lost;
    }
    EXPECT_EQ(lost, 0) << "rounds of " << kRounds << " that lost an author";
}

// Two instances open a window each that has no line in "RuV.ini" yet and close it at another
// place, at the same moment: when both say so, the file holds both windows' places, and the line
// of the window that was there before.
TEST_F(IniFilesTest, TwoInstancesKeepingWindowPlacesAtOnceKeepBoth) {
    constexpr int kRounds = 50;
    int lost = 0;
    for (int round = 0; round < kRounds; ++round) {
        writeBytes(state.RuVIniPath, "A00_MAIN,5,6\r\n");
        ASSERT_TRUE(bothAtOnce([&](int i) {
            state.FormPosName = "A00_W" + std::to_string(i);
            if (!FormPosLoad(state).ok) return false;
            state.FormPosTop = 100 + i;
            state.FormPosLeft = 200 + i;
            return FormPosSave(state).ok;
        })) << "round " << round;
        const std::string kept = readBytes(state.RuVIniPath);
        ASSERT_TRUE(kept.starts_with("A00_MAIN,5,6\r\n")) << "round " << round << ": " << kept;
        if (kept != "A00_MAIN,5,6\r\nA00_W0,100,200\r\nA00_W1,101,201\r\n" &&
            kept != "A00_MAIN,5,6\r\nA00_W1,101,201\r\nA00_W0,100,200\r\n")
            ++lost;
    }
    EXPECT_EQ(lost, 0) << "rounds of " << kRounds << " that lost a window's place";
}

}  // namespace
}  // namespace pelko
