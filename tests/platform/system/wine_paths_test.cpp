#include "platform/system/wine_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scoped_env.h"
#include "support/test_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using pelko::testing::ScopedEnv;

// A prefix as the compatibility layer lays it out: "dosdevices" with one link per drive, the
// "C:" drive a folder beside it, "Z:" the whole file system; "d::" a raw device (no drive),
// "e:" a link to a folder that is not there.
class WinePathsTest : public ::testing::Test {
protected:
    WinePathsTest() {
        root = pelko::testing::freshTestFolder("pelko-wine-");
        prefix = root / "prefix";
        fs::create_directories(prefix / "dosdevices");
        fs::create_directories(prefix / "drive_c" / "JWW" / "自動保存");
        fs::create_symlink("../drive_c", prefix / "dosdevices" / "c:");
        fs::create_symlink("/", prefix / "dosdevices" / "z:");
        fs::create_symlink("/dev/null", prefix / "dosdevices" / "d::");
        fs::create_symlink("../missing", prefix / "dosdevices" / "e:");
    }
    ~WinePathsTest() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string c(const std::string& rest = {}) const { return (prefix / "drive_c").string() + rest; }

    fs::path root, prefix;
};

TEST_F(WinePathsTest, OurPathsOnTheDriveThatHoldsThemMostClosely) {
    const WinePaths paths(prefix);
    const struct {
        std::string ours;
        std::string zodov;
    } cases[] = {
        {c("/JWW/自動保存"), "C:\\JWW\\自動保存"},
        {c("/JWW/自動保存/"), "C:\\JWW\\自動保存"},
        {c(), "C:\\"},
        {c("/JWW/新規/a b.jwf"), "C:\\JWW\\新規\\a b.jwf"},  // not there yet: its folder's drive
        {(prefix / "dosdevices" / "c:" / "JWW").string(), "C:\\JWW"},  // reached through the link
        {c("/JWW/../JWW/./自動保存"), "C:\\JWW\\自動保存"},
        {"/tmp/設定 フォルダ/a.jwf", "Z:\\tmp\\設定 フォルダ\\a.jwf"},
        {"/", "Z:\\"},
    };
    for (const auto& k : cases) EXPECT_EQ(paths.windowsPath(k.ours), k.zodov) << k.ours;

    // Without a drive for "/", a path outside the drives has the layer's own form.
    fs::remove(prefix / "dosdevices" / "z:");
    EXPECT_EQ(paths.windowsPath("/tmp/a.jwf"), "\\\\?\\unix\\tmp\\a.jwf");
    EXPECT_EQ(paths.windowsPath(c("/JWW")), "C:\\JWW");
}

TEST_F(WinePathsTest, ZodovPathsComeBackThroughTheDriveLinks) {
    const WinePaths paths(prefix);
    const struct {
        std::string zodov;
        std::string ours;
    } cases[] = {
        {"C:\\JWW\\自動保存", c("/JWW/自動保存")},
        {"c:\\jww\\自動保存\\", c("/JWW/自動保存")},  // names match without case, as on Zo_dov's side
        {"C:/JWW/新規", c("/JWW/新規")},               // not there: as named
        {"C:", c()},
        {"C:\\JWW\\..\\..\\..", c()},  // never above the drive
        {"Z:\\home\\u\\設定", "/home/u/設定"},
        {"z:\\", "/"},
        {"/home/u/bat", "/home/u/bat"},  // a path of ours stays
        {"D:\\x", ""},                   // a raw device, no drive
        {"E:\\x", ""},                   // its folder is not there
        {"Q:\\x", ""},                   // no such drive
        {"C:relative", ""},
        {"\\\\server\\share", ""},
        {"", ""},
    };
    for (const auto& k : cases) EXPECT_EQ(paths.hostPath(k.zodov), k.ours) << k.zodov;
    for (const std::string& ours : {c("/JWW/自動保存"), std::string("/tmp/設定 フォルダ")})
        EXPECT_EQ(paths.hostPath(paths.windowsPath(ours)), ours);
}

// A prefix that maps no drives (the layer never ran): the whole file system is its "Z:" drive.
TEST_F(WinePathsTest, WithoutDriveLinksTheZDriveIsEverything) {
    for (const WinePaths& paths : {WinePaths(root / "nothing"), WinePaths(fs::path())}) {
        EXPECT_EQ(paths.windowsPath("/home/u/設定/a.jwf"), "Z:\\home\\u\\設定\\a.jwf");
        EXPECT_EQ(paths.hostPath("Z:\\home\\u\\設定"), "/home/u/設定");
        EXPECT_EQ(paths.hostPath("z:\\"), "/");
        EXPECT_EQ(paths.hostPath("Z:"), "/");
        EXPECT_EQ(paths.hostPath("C:\\Zo_dov"), "");
        EXPECT_EQ(paths.hostPath(""), "");
    }
}

TEST_F(WinePathsTest, APrefixHoldingTheProgramFolderComesBeforeTheEnvironments) {
    const fs::path program = prefix / "drive_c" / "JWW";
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere);
    ScopedEnv home("HOME", "/home/u");
    {
        ScopedEnv wine("WINEPREFIX", "/opt/prefix");
        EXPECT_EQ(winePrefixFor(program), prefix);
        EXPECT_EQ(winePrefixFor(prefix / "drive_c" / "JWW" / "自動保存" / ""), prefix);
        EXPECT_EQ(winePrefixFor(elsewhere), "/opt/prefix");
    }
    // Unset or empty: the default prefix.
    for (const std::optional<std::string>& none : {std::optional<std::string>(), std::optional<std::string>("")}) {
        ScopedEnv wine("WINEPREFIX", none);
        EXPECT_EQ(winePrefixFor(elsewhere), "/home/u/.wine");
    }
}

}  // namespace
}  // namespace platform
