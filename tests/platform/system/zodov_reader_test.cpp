// The program's side of the Win32 reader: the line it reports on (zodov_reader_protocol.h), and
// the run under "wine" (zodov_reader.h), here a pretend "wine" that records how it was run and
// answers as told.
#include "platform/system/zodov_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/scoped_env.h"
#include "support/test_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
namespace zr = zodov_reader;
using pelko::testing::ScopedEnv;

// Every outcome and step, with texts that hold what the line escapes, comes back as it went.
TEST(ZodovReaderProtocol, AReportComesBackAsItWent) {
    for (std::size_t o = 0; o < zr::kOutcomeCount; ++o) {
        for (std::size_t s = 0; s < zr::kStepCount; ++s) {
            const zr::Report r{static_cast<zr::Outcome>(o), static_cast<zr::Step>(s), o % 2 == 0, s % 2 == 1,
                               "「線属性」\tタブ", "一行目\n二行目\r\\終わり\\"};
            const std::string line = zr::formatReport(r);
            EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
            EXPECT_EQ(zr::parseReport(line), r) << line;
        }
    }
    // Each outcome exits with a code of its own, 0 for a read.
    std::vector<int> codes;
    for (std::size_t o = 0; o < zr::kOutcomeCount; ++o) codes.push_back(zr::exitCode(static_cast<zr::Outcome>(o)));
    EXPECT_EQ(codes[0], 0);
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end());
}

// Only a whole line of the reader's counts, the last one; whatever else the process printed
// (Wine's complaints, a line cut short, a word it does not know) is passed over.
TEST(ZodovReaderProtocol, OnlyAWholeLineOfTheReadersCounts) {
    const std::string read = zr::formatReport({});
    const std::string ended = zr::formatReport({zr::Outcome::Ended, zr::Step::Ok, false, false, {}, {}});
    EXPECT_EQ(zr::parseReport("fixme:font:something\n" + read)->outcome, zr::Outcome::Read);
    EXPECT_EQ(zr::parseReport(read + ended)->outcome, zr::Outcome::Ended);
    EXPECT_EQ(zr::parseReport(ended + "noise\n")->outcome, zr::Outcome::Ended);
    const std::string bad[] = {
        "",
        "read\n",
        "pelko-zodov-reader\tread\t-\t0\t0\t\n",         // a field short
        "pelko-zodov-reader\tread\t-\t0\t0\t\t\tx\n",    // a field too many
        "pelko-zodov-reader\tgone\t-\t0\t0\t\t\n",       // an outcome it does not know
        "pelko-zodov-reader\tread\tlater\t0\t0\t\t\n",   // a step it does not know
        "pelko-zodov-reader\tread\t-\t2\t0\t\t\n",       // a flag neither 0 nor 1
        "other-reader\tread\t-\t0\t0\t\t\n",
        zr::formatBegin(),
    };
    for (const std::string& output : bad) EXPECT_EQ(zr::parseReport(output), std::nullopt) << output;
}

// The reader's arguments are hexadecimal digits whatever the path holds, and come back as it.
TEST(ZodovReaderProtocol, ArgumentsAreHexadecimalDataOnly) {
    const std::string path = "Z:\\tmp\\図面 設定\\\"a b\"&;$(x)\\temp.jwf";
    const std::string hex = zr::hexArgument(path);
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(zr::fromHexArgument(hex), path);
    EXPECT_EQ(zr::fromHexArgument("5A3A"), "Z:");
    for (const char* bad : {"5", "5g", "zz", "5a3"}) EXPECT_EQ(zr::fromHexArgument(bad), std::nullopt) << bad;
}

TEST(ZodovReaderProtocol, TitleRanks) {
    struct Case {
        const char* title;
        int rank;
    };
    const Case cases[] = {
        {"jw_win", 3}, {"JW_WIN", 3}, {"jw_win - 無題", 2}, {"無題 - jw_win", 1}, {"a jw_win b", 0}, {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(zr::titleMatchRank(c.title, "jw_win"), c.rank) << c.title;
}

TEST(FindOnPath, FirstExecutableFileInTheList) {
    const fs::path base = pelko::testing::freshTestFolder("pelko-path-");
    fs::create_directories(base / "a" / "wine");  // a folder of that name does not count
    fs::create_directories(base / "b");
    fs::create_directories(base / "c");
    {
        std::ofstream(base / "b" / "wine") << "x";  // not executable
        std::ofstream(base / "c" / "wine") << "x";
    }
    fs::permissions(base / "c" / "wine", fs::perms::owner_all);
    const std::string list = (base / "a").string() + "::" + (base / "b").string() + ":" + (base / "c").string();
    EXPECT_EQ(findOnPath("wine", list), base / "c" / "wine");
    EXPECT_EQ(findOnPath("wine", (base / "b").string()), std::nullopt);
    EXPECT_EQ(findOnPath("wine", ""), std::nullopt);
    fs::remove_all(base);
}

TEST(ZodovReaderLocale, UtfEightLocalesAreToldFromOthers) {
    ScopedEnv all("LC_ALL", "C");
    EXPECT_FALSE(environmentLocaleIsUtf8());
    ScopedEnv utf8("LC_ALL", "C.UTF-8");
    EXPECT_TRUE(environmentLocaleIsUtf8());
}

// A pretend "wine" first on the PATH: it writes its working folder, its arguments and the
// environment the reader is run in into "wine.log" and counts its runs in "runs"; its first
// PRETEND_FAILS runs end at once with 1, as a layer that could not start the reader; then it
// prints PRETEND_OUTPUT and exits with PRETEND_EXIT, after PRETEND_SLEEP seconds; with
// PRETEND_BACKGROUND set, a process it leaves behind holds its output for five seconds and then
// makes that file. It reads the file PRETEND_OPENS names before it ends, as Zo_dov reads the file
// it is given; the one PRETEND_OPENS_LATER names, a second after it ended.
class ZodovReaderRunTest : public ::testing::Test {
protected:
    ZodovReaderRunTest() {
        fs::create_directories(dir / "bin");
        {
            std::ofstream script(dir / "bin" / "wine");
            script << "#!/bin/sh\n"
                      "{ pwd; for a in \"$@\"; do echo \"$a\"; done; echo \"WINEPREFIX=$WINEPREFIX\"; "
                      "echo \"LC_ALL=$LC_ALL\"; } > '"
                   << (dir / "wine.log").string()
                   << "'\n"
                      "echo run >> '"
                   << (dir / "runs").string()
                   << "'\n"
                      "if [ \"$(wc -l < '"
                   << (dir / "runs").string()
                   << "')\" -le \"${PRETEND_FAILS:-0}\" ]; then exit 1; fi\n"
                      "if [ -n \"$PRETEND_BACKGROUND\" ]; then (sleep 5; touch \"$PRETEND_BACKGROUND\") 2>/dev/null & fi\n"
                      "if [ -n \"$PRETEND_OPENS\" ]; then cat \"$PRETEND_OPENS\" > /dev/null; fi\n"
                      "if [ -n \"$PRETEND_OPENS_LATER\" ]; then "
                      "(sleep 1; cat \"$PRETEND_OPENS_LATER\") > /dev/null 2>&1 < /dev/null & fi\n"
                      "printf '%b' \"$PRETEND_OUTPUT\"\n"
                      "if [ -n \"$PRETEND_SLEEP\" ]; then sleep \"$PRETEND_SLEEP\"; fi\n"
                      "exit \"${PRETEND_EXIT:-0}\"\n";
        }
        fs::permissions(dir / "bin" / "wine", fs::perms::owner_all);
        std::ofstream(reader) << "MZ";
        fs::create_directories(prefix);
    }
    ~ZodovReaderRunTest() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // How often the pretend wine ran.
    std::size_t runs() const {
        std::ifstream in(dir / "runs");
        std::size_t n = 0;
        for (std::string line; std::getline(in, line);) ++n;
        return n;
    }
    // The lines of the pretend wine's log.
    std::vector<std::string> logged() const {
        std::ifstream in(dir / "wine.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    static std::string windows(const fs::path& p) { return WinePaths::fallbackWindowsPath(p.string()); }

    const fs::path dir = pelko::testing::freshTestFolder("pelko-reader-");
    const fs::path reader = dir / "pelko_zodov_reader.exe";
    const fs::path prefix = dir / "prefix";
    // Its own "wine" first, then the system's tools for the script.
    ScopedEnv path{"PATH", (dir / "bin").string() + ":/usr/bin:/bin"};
    ScopedEnv utf8{"LC_ALL", "C.UTF-8"};
};

// The reader runs through the "wine" on the PATH from the root folder, in the prefix given, its
// arguments the mode and the paths as Zo_dov sees them, hex-encoded; its report is read.
TEST_F(ZodovReaderRunTest, TheReaderRunsThroughWineWithItsArgumentsAsData) {
    const std::string file = (dir / "図面 設定" / "temp.jwf").string();
    const fs::path exe = dir / "図面 設定" / "Jw_win.exe";
    ScopedEnv output("PRETEND_OUTPUT", "fixme:something\\n" + zr::formatReport({}));
    const ZodovReader run(reader, WinePaths(prefix));
    ZodovReadResult r = run.read({file, {}});
    EXPECT_EQ(r.run, ZodovReaderRun::Reported);
    EXPECT_TRUE(r.read());
    EXPECT_EQ(r.reader, reader.string());
    EXPECT_EQ(logged(), (std::vector<std::string>{"/", reader.string(), "apply", zr::hexArgument(windows(file)),
                                                  "WINEPREFIX=" + prefix.string(), "LC_ALL=C.UTF-8"}));

    r = run.read({file, exe});
    EXPECT_TRUE(r.read());
    EXPECT_EQ(logged(), (std::vector<std::string>{"/", reader.string(), "start", zr::hexArgument(windows(exe)),
                                                  zr::hexArgument(windows(file)), "WINEPREFIX=" + prefix.string(),
                                                  "LC_ALL=C.UTF-8"}));
}

// How a run that tells nothing of Zo_dov ends: no reader, no wine, no report, a report its exit
// code does not go with, a reader beyond its bound.
TEST_F(ZodovReaderRunTest, ARunThatTellsNothingIsSaidSo) {
    const ZodovReadRequest request{(dir / "temp.jwf").string(), {}};
    const ZodovReadResult missing = ZodovReader(dir / "missing.exe", WinePaths(prefix)).read(request);
    EXPECT_EQ(missing.run, ZodovReaderRun::Missing);
    // Whether the build made it: a reader missing then was moved away.
    EXPECT_EQ(missing.readerBuilt, PELKO_ZODOV_READER_MADE != 0);
    {
        ScopedEnv nowhere("PATH", (dir / "nothing").string());
        EXPECT_EQ(ZodovReader(reader, WinePaths(prefix)).read(request).run, ZodovReaderRun::NoWine);
    }
    const ZodovReader run(reader, WinePaths(prefix), 2000);
    {
        ScopedEnv exit("PRETEND_EXIT", "53");
        const ZodovReadResult r = run.read(request);
        EXPECT_EQ(r.run, ZodovReaderRun::NoReport);
        EXPECT_EQ(r.exitCode, 53);
    }
    {
        // A read said with the exit code of another outcome is no report.
        ScopedEnv output("PRETEND_OUTPUT", zr::formatReport({}));
        ScopedEnv exit("PRETEND_EXIT", std::to_string(zr::exitCode(zr::Outcome::Ended)));
        EXPECT_EQ(run.read(request).run, ZodovReaderRun::NoReport);
    }
    {
        ScopedEnv output("PRETEND_OUTPUT", zr::formatReport({zr::Outcome::Message, zr::Step::Ok, false, false,
                                                             "読込み", "ファイルが見つかりません。"}));
        ScopedEnv exit("PRETEND_EXIT", std::to_string(zr::exitCode(zr::Outcome::Message)));
        const ZodovReadResult r = run.read(request);
        EXPECT_EQ(r.run, ZodovReaderRun::Reported);
        EXPECT_EQ(r.report.text, "ファイルが見つかりません。");
    }
    {
        ScopedEnv slow("PRETEND_SLEEP", "30");
        EXPECT_EQ(run.read(request).run, ZodovReaderRun::Overran);
    }
}

// A path no Windows program can open, the settings file's or the executable's to start, is said
// before the reader runs: one of 260 characters or more as Windows counts them (UTF-16 units), or
// one with a character Windows does not allow in a name. One of 259 characters is run.
TEST_F(ZodovReaderRunTest, APathWindowsCannotOpenIsSaidBeforeTheReaderRuns) {
    ScopedEnv output("PRETEND_OUTPUT", zr::formatReport({}));
    // A file in the test folder whose Windows path has `length` UTF-16 units: "temp", then as
    // many of `pad` (of `units` units each) as fit, an "a" for what is left, then ".jwf".
    const auto fileOf = [&](std::size_t length, const std::string& pad, std::size_t units = 1) {
        std::string name = "temp";
        std::size_t n = windows(dir / "temp.jwf").size();
        for (; n + units <= length; n += units) name += pad;
        if (n < length) name += "a";
        return (dir / (name + ".jwf")).string();
    };
    struct Case {
        const char* what;
        std::string file;
        fs::path start;
        ZodovReaderRun run;
        std::string path;  // the path at fault, as Zo_dov would see it
    };
    const fs::path exe = dir / "Jw_win.exe";
    const std::vector<Case> cases{
        {"259 characters", fileOf(259, "a"), {}, ZodovReaderRun::Reported, ""},
        {"260 characters", fileOf(260, "a"), {}, ZodovReaderRun::PathTooLong, windows(fileOf(260, "a"))},
        // Three bytes each, one unit each.
        {"259 characters of Japanese names", fileOf(259, "図"), {}, ZodovReaderRun::Reported, ""},
        // Four bytes each, two units each.
        {"260 units of characters beyond the plane", fileOf(260, "😀", 2), {}, ZodovReaderRun::PathTooLong,
         windows(fileOf(260, "😀", 2))},
        {"a double quote", (dir / "a\"b" / "temp.jwf").string(), {}, ZodovReaderRun::PathCharacters,
         windows(dir / "a\"b" / "temp.jwf")},
        {"an asterisk", (dir / "a*" / "temp.jwf").string(), {}, ZodovReaderRun::PathCharacters,
         windows(dir / "a*" / "temp.jwf")},
        {"a question mark", (dir / "a?" / "temp.jwf").string(), {}, ZodovReaderRun::PathCharacters,
         windows(dir / "a?" / "temp.jwf")},
        {"a line break", (dir / "a\nb" / "temp.jwf").string(), {}, ZodovReaderRun::PathCharacters,
         windows(dir / "a\nb" / "temp.jwf")},
        {"the executable to start", (dir / "temp.jwf").string(), dir / "a|b" / "Jw_win.exe",
         ZodovReaderRun::PathCharacters, windows(dir / "a|b" / "Jw_win.exe")},
        {"the executable's path too long", (dir / "temp.jwf").string(), fileOf(300, "a"),
         ZodovReaderRun::PathTooLong, windows(fileOf(300, "a"))},
        {"a folder of Japanese names and blanks", (dir / "図面 設定 & 100%" / "temp.jwf").string(), exe,
         ZodovReaderRun::Reported, ""},
    };
    const ZodovReader run(reader, WinePaths(prefix));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir / "runs");
        const ZodovReadResult r = run.read({c.file, c.start});
        EXPECT_EQ(r.run, c.run);
        EXPECT_EQ(r.path, c.path);
        EXPECT_EQ(runs(), c.run == ZodovReaderRun::Reported ? 1u : 0u);
    }
    // The paths are as long as they are named for.
    EXPECT_EQ(utf16Length(windows(fileOf(259, "a"))), 259u);
    EXPECT_EQ(utf16Length(windows(fileOf(259, "図"))), 259u);
    EXPECT_EQ(utf16Length(windows(fileOf(260, "😀", 2))), 260u);
}

// A report that the read dialog closed counts only where Zo_dov opened the file, during the run or
// a moment after it; where the file cannot be watched, the report counts as it is. A dialog that
// went as Zo_dov ended is a read where the file was opened.
TEST_F(ZodovReaderRunTest, AReadCountsOnlyWhereZodovOpenedTheFile) {
    const fs::path file = dir / "temp.jwf";
    enum class Opens { Never, During, Later };
    struct Case {
        const char* what;
        zr::Outcome reported;
        Opens opens;
        bool fileThere;
        ZodovReaderRun run;
        zr::Outcome outcome;
    };
    using O = zr::Outcome;
    const Case cases[] = {
        {"read, opened during the run", O::Read, Opens::During, true, ZodovReaderRun::Reported, O::Read},
        {"read, opened a moment after", O::Read, Opens::Later, true, ZodovReaderRun::Reported, O::Read},
        {"read, never opened", O::Read, Opens::Never, true, ZodovReaderRun::NotOpened, O::Read},
        {"read of a file that cannot be watched", O::Read, Opens::Never, false, ZodovReaderRun::Reported, O::Read},
        {"ended as the dialog closed, opened", O::EndedAsDialogClosed, Opens::During, true, ZodovReaderRun::Reported,
         O::Read},
        {"ended as the dialog closed, never opened", O::EndedAsDialogClosed, Opens::Never, true,
         ZodovReaderRun::Reported, O::EndedAsDialogClosed},
        {"a message, the file opened by another", O::Message, Opens::During, true, ZodovReaderRun::Reported, O::Message},
    };
    const ZodovReader run(reader, WinePaths(prefix));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        if (c.fileThere) std::ofstream(file) << "S_COMM_1 = 0 0\r\n";
        ScopedEnv output("PRETEND_OUTPUT", zr::formatReport({c.reported, zr::Step::Ok, false, false, {}, {}}));
        ScopedEnv exit("PRETEND_EXIT", std::to_string(zr::exitCode(c.reported)));
        ScopedEnv during("PRETEND_OPENS", c.opens == Opens::During ? file.string() : "");
        ScopedEnv later("PRETEND_OPENS_LATER", c.opens == Opens::Later ? file.string() : "");
        const ZodovReadResult r = run.read({file.string(), {}});
        EXPECT_EQ(r.run, c.run);
        EXPECT_EQ(r.report.outcome, c.outcome);
        EXPECT_EQ(r.read(), c.run == ZodovReaderRun::Reported && c.outcome == O::Read);
    }
}

// The characters Windows refuses in a name, each once, in their order; the drive's colon and
// the prefix of a path no drive holds are no name.
TEST(ZodovReaderPaths, CharactersWindowsRefuses) {
    EXPECT_EQ(charactersWindowsRefuses("C:\\a\\b.jwf"), "");
    EXPECT_EQ(charactersWindowsRefuses("\\\\?\\unix\\tmp\\temp.jwf"), "");
    EXPECT_EQ(charactersWindowsRefuses("Z:\\a\"b*c?\"\\<x>|y:z\\temp.jwf"), "\"*?<>|:");
    EXPECT_EQ(charactersWindowsRefuses("\\\\?\\unix\\a?\\t\tb"), "?\t");
}

// A reader the layer could not start (no line of its beginning) did nothing to Zo_dov, and runs
// again, three runs at most; one that began and then ended without a report is not run again.
TEST_F(ZodovReaderRunTest, AReaderThatNeverBeganRunsAgain) {
    const ZodovReadRequest request{(dir / "temp.jwf").string(), {}};
    const ZodovReader run(reader, WinePaths(prefix));
    {
        ScopedEnv fails("PRETEND_FAILS", "2");
        ScopedEnv output("PRETEND_OUTPUT", zr::formatBegin() + zr::formatReport({}));
        EXPECT_TRUE(run.read(request).read());
        EXPECT_EQ(runs(), 3u);
    }
    fs::remove(dir / "runs");
    {
        ScopedEnv fails("PRETEND_FAILS", "5");
        const ZodovReadResult r = run.read(request);
        EXPECT_EQ(r.run, ZodovReaderRun::NoReport);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(runs(), 3u);
    }
    fs::remove(dir / "runs");
    {
        ScopedEnv output("PRETEND_OUTPUT", zr::formatBegin());
        ScopedEnv exit("PRETEND_EXIT", "1");
        EXPECT_EQ(run.read(request).run, ZodovReaderRun::NoReport);
        EXPECT_EQ(runs(), 1u);
    }
}

// A program the reader starts (Zo_dov) may hold its output as long as it runs: the run ends with
// the reader, not with its output.
TEST_F(ZodovReaderRunTest, TheRunEndsWithTheReaderNotItsOutput) {
    const fs::path done = dir / "background-done";
    ScopedEnv background("PRETEND_BACKGROUND", done.string());
    ScopedEnv output("PRETEND_OUTPUT", zr::formatReport({}));
    const ZodovReadResult r = ZodovReader(reader, WinePaths(prefix)).read({(dir / "temp.jwf").string(), {}});
    EXPECT_TRUE(r.read());
    EXPECT_FALSE(fs::exists(done));
}

// In a locale that is not a UTF-8 one, the reader that only applies runs in C.UTF-8, so that
// Wine can name a folder of Japanese names; the one that may start Zo_dov runs in the user's
// locale, which Zo_dov inherits. Either says that Wine cannot name such paths in that locale:
// neither can a Zo_dov started in it.
TEST_F(ZodovReaderRunTest, ALocaleThatIsNotUtfEight) {
    ScopedEnv plain("LC_ALL", "C");
    ScopedEnv output("PRETEND_OUTPUT", zr::formatReport({}));
    const std::string japanese = (dir / "図面 設定" / "temp.jwf").string();
    const ZodovReader run(reader, WinePaths(prefix));
    ZodovReadResult r = run.read({japanese, {}});
    EXPECT_TRUE(r.read());
    EXPECT_EQ(logged().back(), "LC_ALL=C.UTF-8");
    // A Zo_dov the user started in this locale cannot name the file either.
    EXPECT_TRUE(r.localeCannotNamePaths);
    r = run.read({(dir / "temp.jwf").string(), {}});
    EXPECT_FALSE(r.localeCannotNamePaths);

    r = run.read({japanese, dir / "Jw_win.exe"});
    EXPECT_EQ(logged().back(), "LC_ALL=C");
    EXPECT_TRUE(r.localeCannotNamePaths);
    r = run.read({(dir / "temp.jwf").string(), dir / "Jw_win.exe"});
    EXPECT_FALSE(r.localeCannotNamePaths);
}

}  // namespace
}  // namespace platform
