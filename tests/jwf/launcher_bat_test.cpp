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
    static constexpr const char* kHead = "@REM Pelko起動\r\n@echo off\r\nREM #jww\r\nREM #cd\r\nREM #e\r\ndel jwc_temp.txt\r\n";
    // A launcher of the head and these last lines.
    static std::string launcher(const std::string& lastLines) { return platform::text::toCp932(kHead + lastLines); }
    // A launcher as earlier versions wrote it: the head and one start line.
    static std::string earlier(const std::string& startLine) { return launcher(startLine + "\r\n"); }
    static std::string current() {
        return launcher("cd /d \"%~dp0\"\r\nif exist pelko start \"\" /unix pelko\r\n");
    }
};

// The launcher names no folder, so that it starts the program beside it wherever the folder is
// moved or copied: it is the same in every folder, also in one whose name code page 932 cannot
// hold.
TEST_F(LauncherBatTest, StartsTheProgramBesideItInAnyFolder) {
    for (const char* folder : {"プログラム", "my tools", "a&b", "100%", "café"}) {
        const fs::path program = dir / folder;
        fs::create_directories(program);
        ASSERT_TRUE(LauncherBatWrite(program).ok) << folder;
        EXPECT_EQ(readBytes(program / "Pelko.bat"), current()) << folder;
    }
}

// The launchers of earlier versions hold nothing of the user's and are replaced, this folder's
// as well as another's (after a copy, one naming this folder would start this program from the
// copy); the current one is not written again, and anything the user changed stays as it is.
TEST_F(LauncherBatTest, OnlyALauncherOfEarlierVersionsIsReplaced) {
    const struct {
        const char* name;
        std::optional<std::string> before;  // none: no file
        bool replaced;
    } cases[] = {
        {"absent", std::nullopt, true},
        {"the current one", current(), false},
        {"this folder's by its path", earlier("start /unix " + (dir / "pelko").string()), true},
        {"another folder's", earlier("start /unix /mnt/old/Zo_dov/pelko"), true},
        {"another folder's, quoted", earlier("start \"\" /unix \"/mnt/old place/pelko\""), true},
        {"another folder's, with a percent", earlier("start /unix /mnt/100%%/pelko"), true},
        {"another folder's, Japanese", earlier("start /unix /mnt/図面/pelko"), true},
        {"the first versions'", earlier("start pelko.exe"), true},
        {"a line added", earlier("start /unix /mnt/old/pelko") + "REM mine\r\n", false},
        {"a line added to the current one", current() + "REM mine\r\n", false},
        {"an argument added", earlier("start /unix /mnt/old/pelko --x"), false},
        {"another program", earlier("start /unix /mnt/old/pelko2"), false},
        {"a relative path", earlier("start /unix pelko"), false},
        {"a lone percent", earlier("start /unix /mnt/100%/pelko"), false},
        {"a blank inside unquoted", earlier("start /unix /mnt/old place/pelko"), false},
        {"the head changed", earlier("start /unix /mnt/old/pelko").replace(0, 1, "R"), false},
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
        EXPECT_EQ(readBytes(bat), c.replaced ? current() : *c.before) << c.name;
        if (!c.replaced) {
            EXPECT_EQ(fs::last_write_time(bat), past) << c.name << ": written again";
        }
    }
}

}  // namespace
}  // namespace pelko
