#include "jwf/launcher_bat.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "support/app_fixture.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

class LauncherBatTest : public testing::AppFixture {
protected:
    static std::string launcher(const std::string& startLine) {
        return platform::text::toCp932("@REM Pelko起動\r\n@echo off\r\nREM #jww\r\nREM #cd\r\nREM #e\r\n"
                                       "del jwc_temp.txt\r\n" +
                                       startLine + "\r\n");
    }
};

// Zo_dov runs the launcher under the compatibility layer, where only "start /unix" starts a
// program of this system; a path the command interpreter would split or expand is quoted
// behind an empty window title, and "%" doubled.
TEST_F(LauncherBatTest, StartsTheExecutableByItsOwnPath) {
    const struct {
        const char* folder;
        std::string startLine;
    } cases[] = {
        {"プログラム", "start /unix " + (dir / "プログラム" / "pelko").string()},
        {"my tools", "start \"\" /unix \"" + (dir / "my tools" / "pelko").string() + "\""},
        {"a&b", "start \"\" /unix \"" + (dir / "a&b" / "pelko").string() + "\""},
        {"100%", "start /unix " + dir.string() + "/100%%/pelko"},
    };
    for (const auto& c : cases) {
        const fs::path program = dir / c.folder;
        fs::create_directories(program);
        ASSERT_TRUE(LauncherBatWrite(program).ok) << c.folder;
        EXPECT_EQ(readBytes(program / "Pelko.bat"), launcher(c.startLine)) << c.folder;
    }
}

TEST_F(LauncherBatTest, AFolderCodePage932CannotHoldIsRefusedByItsCharacter) {
    const fs::path program = dir / "café";
    fs::create_directories(program);
    const auto r = LauncherBatWrite(program);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("é"), std::string::npos) << r.error;
    EXPECT_FALSE(fs::exists(program / "Pelko.bat"));
}

// The launcher of earlier versions, which started a "pelko.exe" that is not there, is replaced;
// anything else in its place is the user's and stays.
TEST_F(LauncherBatTest, OnlyTheEarlierVersionsLauncherIsReplaced) {
    const std::string current = launcher("start /unix " + (dir / "pelko").string());
    const struct {
        std::string before;
        std::string after;
    } cases[] = {
        {launcher("start pelko.exe"), current},
        {launcher("start pelko.exe") + "REM mine\r\n", launcher("start pelko.exe") + "REM mine\r\n"},
        {"my own\n", "my own\n"},
    };
    for (const auto& c : cases) {
        writeBytes(dir / "Pelko.bat", c.before);
        ASSERT_TRUE(LauncherBatWrite(dir).ok);
        EXPECT_EQ(readBytes(dir / "Pelko.bat"), c.after);
    }
}

}  // namespace
}  // namespace pelko
