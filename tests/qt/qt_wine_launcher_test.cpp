// The launcher "Pelko.bat" run as Zo_dov runs an external command, by Wine's command interpreter
// in the launcher's own folder, on an X server (where Wine shows its boxes). Runs as
// QtZodovUnderWine where Wine is there.
#include <locale.h>
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "jwf/launcher_bat.h"

// After Qt: the X11 headers define macros that Qt's headers would trip over.
#include "support/fake_zodov.h"
#include "support/test_folder.h"
#include "support/wine_zodov.h"

namespace {

namespace fs = std::filesystem;
using pelko::testing::eventually;

// The locales Wine is run in: the Japanese one the README asks for, and one without Japanese.
std::vector<std::string> utf8Locales() {
    std::vector<std::string> out;
    for (const char* name : {"ja_JP.UTF-8", "C.UTF-8"}) {
        if (locale_t l = newlocale(LC_ALL_MASK, name, nullptr)) {
            freelocale(l);
            out.emplace_back(name);
        }
    }
    return out;
}

class QtWineLauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
        if (const std::string why = pelko::testing::wineSkipReason(); !why.empty()) GTEST_SKIP() << why;
        locales = utf8Locales();
        if (locales.empty()) GTEST_SKIP() << "no UTF-8 locale (scripts/setup wine generates ja_JP.UTF-8)";
        dir = pelko::testing::freshTestFolder("pelko-launcher-");
        prefix = std::make_unique<pelko::testing::WinePrefix>(PELKO_WINE_TEMPLATE, dir / "prefix");
        ASSERT_TRUE(prefix->ok()) << "no Wine prefix could be made";
    }
    void TearDown() override {
        prefix.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // A program folder as the program leaves it: its launcher, and in place of the program a
    // script that records the path it was started by.
    fs::path programFolder(const std::string& name) {
        const fs::path folder = dir / name;
        fs::create_directories(folder);
        EXPECT_TRUE(pelko::LauncherBatWrite(folder).ok);
        const fs::path program = folder / pelko::kProgramExeName;
        std::ofstream(program) << "#!/bin/sh\nreadlink -f \"$0\" >> '" << log().string() << "'\n";
        fs::permissions(program, fs::perms::owner_all);
        return folder;
    }

    fs::path log() const { return dir / "started.log"; }
    std::vector<std::string> started() const {
        std::vector<std::string> lines;
        std::ifstream in(log());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // "wine cmd /c Pelko.bat" in the folder, in the locale; false when it had not ended after a
    // minute (it is ended then, with every Wine program of the prefix). With a working folder
    // the launcher is named by its whole path (on Wine's drive Z:, the root) from there.
    bool runLauncher(const fs::path& folder, const std::string& locale, const fs::path& workingFolder = {}) {
        std::string bat = "Pelko.bat";
        if (!workingFolder.empty()) {
            bat = "Z:" + (folder / bat).string();
            std::replace(bat.begin(), bat.end(), '/', '\\');
        }
        const fs::path cwd = workingFolder.empty() ? folder : workingFolder;
        const pid_t pid = pelko::testing::startInPrefix(*prefix, cwd, {"wine", "cmd", "/c", bat},
                                                        {"LANG=" + locale, "LC_ALL=" + locale});
        if (pid < 0) return false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (std::chrono::steady_clock::now() < end) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        prefix->stopAll();
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return false;
    }

    std::vector<std::string> locales;
    fs::path dir;
    std::unique_ptr<pelko::testing::WinePrefix> prefix;
};

// The launcher starts the program beside it: in the folder it was written in, after that
// folder was moved, and in a copy of it (not the program of the folder copied from). The
// folders' names are Japanese with a blank, as most users of Zo_dov name them.
TEST_F(QtWineLauncherTest, StartsTheProgramBesideItAfterAMoveAndInACopy) {
    for (const std::string& locale : locales) {
        SCOPED_TRACE(locale);
        fs::remove(log());
        const fs::path written = programFolder("図面 設定");
        ASSERT_TRUE(runLauncher(written, locale));
        EXPECT_TRUE(eventually([&] { return started().size() == 1; }));
        EXPECT_EQ(started(), std::vector<std::string>{(written / "pelko").string()});

        const fs::path moved = dir / "移した 設定";
        fs::rename(written, moved);
        ASSERT_TRUE(runLauncher(moved, locale)) << "the launcher did not end after the move";
        EXPECT_TRUE(eventually([&] { return started().size() == 2; }));

        const fs::path copy = dir / "写し 設定";
        fs::copy(moved, copy, fs::copy_options::recursive);
        ASSERT_TRUE(runLauncher(copy, locale)) << "the launcher did not end in the copy";
        EXPECT_TRUE(eventually([&] { return started().size() == 3; }));

        // Started from elsewhere, it still starts the program beside it.
        ASSERT_TRUE(runLauncher(copy, locale, dir)) << "the launcher did not end when started from elsewhere";
        EXPECT_TRUE(eventually([&] { return started().size() == 4; }));
        EXPECT_EQ(started(), (std::vector<std::string>{(written / "pelko").string(), (moved / "pelko").string(),
                                                       (copy / "pelko").string(), (copy / "pelko").string()}));
        fs::remove_all(moved);
        fs::remove_all(copy);
    }
}

// Without the program beside it the launcher starts nothing and ends: Wine's box about a
// program it cannot find, which nobody sees, would keep the command interpreter (and Zo_dov's
// external command) waiting.
TEST_F(QtWineLauncherTest, WithoutTheProgramItEnds) {
    const fs::path folder = programFolder("図面 設定");
    fs::remove(folder / pelko::kProgramExeName);
    for (const std::string& locale : locales) {
        SCOPED_TRACE(locale);
        EXPECT_TRUE(runLauncher(folder, locale)) << "the launcher did not end";
    }
    EXPECT_EQ(started(), std::vector<std::string>{});
}

}  // namespace
