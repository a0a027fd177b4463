#include "jwf/launcher_bat.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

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

// A launcher this program wrote for another folder (the program folder was moved or copied) and
// the one of earlier versions, which started a "pelko.exe" that is not there, are replaced;
// this folder's is not written again, and anything the user changed stays as it is.
TEST_F(LauncherBatTest, OnlyALauncherOfOursForAnotherFolderIsReplaced) {
    const std::string current = launcher("start /unix " + (dir / "pelko").string());
    const struct {
        const char* name;
        std::optional<std::string> before;  // none: no file
        bool replaced;
    } cases[] = {
        {"absent", std::nullopt, true},
        {"this folder's", current, false},
        {"another folder's", launcher("start /unix /mnt/old/Zo_dov/pelko"), true},
        {"another folder's, quoted", launcher("start \"\" /unix \"/mnt/old place/pelko\""), true},
        {"another folder's, with a percent", launcher("start /unix /mnt/100%%/pelko"), true},
        {"another folder's, Japanese", launcher("start /unix /mnt/図面/pelko"), true},
        {"earlier versions'", launcher("start pelko.exe"), true},
        {"a line added", launcher("start /unix /mnt/old/pelko") + "REM mine\r\n", false},
        {"an argument added", launcher("start /unix /mnt/old/pelko --x"), false},
        {"another program", launcher("start /unix /mnt/old/pelko2"), false},
        {"a relative path", launcher("start /unix pelko"), false},
        {"a lone percent", launcher("start /unix /mnt/100%/pelko"), false},
        {"a blank inside unquoted", launcher("start /unix /mnt/old place/pelko"), false},
        {"the head changed", launcher("start /unix /mnt/old/pelko").replace(0, 1, "R"), false},
        {"LF line ends", platform::text::toCp932("@REM Pelko起動\n@echo off\nREM #jww\nREM #cd\nREM #e\n"
                                                 "del jwc_temp.txt\nstart /unix /mnt/old/pelko\n"),
         false},
        {"the user's own", "my own\n", false},
    };
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(48);
    for (const auto& c : cases) {
        const fs::path bat = dir / "Pelko.bat";
        fs::remove(bat);
        if (c.before) {
            writeBytes(bat, *c.before);
            fs::last_write_time(bat, past);
        }
        ASSERT_TRUE(LauncherBatWrite(dir).ok) << c.name;
        EXPECT_EQ(readBytes(bat), c.replaced ? current : *c.before) << c.name;
        if (!c.replaced) {
            EXPECT_EQ(fs::last_write_time(bat), past) << c.name << ": written again";
        }
    }
}

}  // namespace
}  // namespace pelko
