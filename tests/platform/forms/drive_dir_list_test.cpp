// The drive list and the folder list: which drives a machine offers, which drive holds a path,
// and how the folder list moves, lists and refuses folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/headless/headless_backend.h"
#include "support/test_folder.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// mountRoots reads each line of the mount table as space-separated fields and keeps the second
// one, the mount point. As the cases show, "/" always comes first, even for an empty table. After
// it come, in table order, only points at or under /media or /mnt, matched by whole path
// component: /mediaplayer is left out, /mnt itself is kept. The escape \040 becomes a space, a
// trailing separator is dropped before duplicates are removed, and a line too short to have a
// mount point is skipped.
TEST(MountRoots, RootFirstThenMountsUnderMediaAndMnt) {
    struct Case {
        const char* what;
        const char* table;
        Strings roots;
    };
    const Case cases[] = {
        {"empty table", "", {"/"}},
        {"system mounts only", "/dev/vda / ext4 rw 0 0\nproc /proc proc rw 0 0\ntmpfs /tmp tmpfs rw 0 0\n", {"/"}},
        {"removable and mounted",
         "/dev/sdb1 /media/kai/USB\\040STICK vfat rw 0 0\n/dev/vda / ext4 rw 0 0\n/dev/sdc1 /mnt/data ext4 rw 0 0\n",
         {"/", "/media/kai/USB STICK", "/mnt/data"}},
        {"a name that only begins like /media", "/dev/sdb1 /mediaplayer ext4 rw 0 0\n/dev/sdc1 /mnt ext4 rw 0 0\n",
         {"/", "/mnt"}},
        {"mounted twice, trailing separator", "a /mnt/x ext4 rw 0 0\nb /mnt/x/ ext4 rw 0 0\n", {"/", "/mnt/x"}},
        {"a short line", "garbage\n", {"/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mountRoots(c.table), c.roots);
    }
    // On the real machine, whatever is mounted, the list of roots must still start with "/".
    EXPECT_EQ(fileSystemRoots().front(), "/");
}

class FolderLists : public ::testing::Test {
protected:
    FolderLists() {
        dir = pelko::testing::freshTestFolder("pelko-dirlist-");
        // create_directories makes "c" and "c/deep" in one call; the list must never show
        // ".hidden", and "file.txt" checks that files are left out too.
        for (const char* sub : {"b", "A", "c/deep", ".hidden"}) fs::create_directories(dir / sub);
        std::ofstream(dir / "file.txt") << "x";
    }
    ~FolderLists() override {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(dir, ec);
    }
    // With no argument this gives the folder itself with no trailing separator, which is the form
    // the lists report after they drop one.
    std::string at(const std::string& sub = "") const { return sub.empty() ? dir.string() : (dir / sub).string(); }

    // Members are built in declaration order, so the backend exists before forms, and forms before
    // form.
    HeadlessBackend backend;
    Forms forms{backend};
    Form form{forms, "F"};
    fs::path dir;
};

TEST_F(FolderLists, DriveOfAPathIsTheLongestDriveThatHoldsIt) {
    DriveListBox drives(form, "Drive1");
    drives.setDrives({"/mnt/data", "/media/usb"});
    // "/" is put first even though setDrives was not given it, so later indices count from it.
    ASSERT_EQ(drives.drives(), (Strings{"/", "/mnt/data", "/media/usb"}));
    int changes = 0;
    drives.onChange = [&] { ++changes; };
    struct Case {
        const char* path;
        const char* drive;  // "" refused
        int changes;
    };
    // Changes count only a move to a different drive. "/media/usb/" stays on the drive already
    // chosen (0). "/media/usbstick" is not inside /media/usb, so it falls to "/" (1).
    // "/mnt/data/../data/x" resolves to a path inside /mnt/data, already chosen (0).
    // Windows-style, relative and empty paths are refused.
    const Case cases[] = {
        {"/media/usb/photos/2024", "/media/usb", 1},
        {"/media/usb/", "/media/usb", 0},
        {"/media/usbstick", "/", 1},
        {"/mnt/data", "/mnt/data", 1},
        {"/mnt/data/../data/x", "/mnt/data", 0},
        {"C:\\JWW", "", 0},
        {"relative/folder", "", 0},
        {"", "", 0},
        {"/", "/", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string before = drives.drive();
        changes = 0;
        // An empty expected drive marks a refused path, which must throw and leave the selection
        // unchanged.
        if (*c.drive == '\0') {
            EXPECT_THROW(drives.setDrive(c.path), InvalidValue);
            EXPECT_EQ(drives.drive(), before);
        } else {
            drives.setDrive(c.path);
            EXPECT_EQ(drives.drive(), c.drive);
        }
        EXPECT_EQ(changes, c.changes);
    }
    // The user's pick raises Change; a drive that went away leaves the selection on "/".
    changes = 0;
    // Index 2 is "/media/usb" in {"/", "/mnt/data", "/media/usb"}; index 3 is past the end.
    drives.select(2);
    EXPECT_EQ(drives.drive(), "/media/usb");
    EXPECT_EQ(changes, 1);
    EXPECT_THROW(drives.select(3), InvalidValue);
    // "/media/usb" is gone from the new list, so the selection falls back to "/".
    drives.setDrives({"/mnt/data"});
    EXPECT_EQ(drives.drive(), "/");
    // On "/" the current folder is the process's working directory; on another drive it is that
    // drive's root, not the path passed to setDrive.
    EXPECT_EQ(drives.currentFolder(), fs::current_path().string());
    drives.setDrive("/mnt/data/x");
    EXPECT_EQ(drives.currentFolder(), "/mnt/data");
}

TEST_F(FolderLists, FolderListShowsTheChainAndTheVisibleSubfolders) {
    DirListBox list(form, "Dir1");
    EXPECT_EQ(list.path(), fs::current_path().string());
    int changes = 0;
    list.onChange = [&] { ++changes; };
    // The trailing separator is removed, and moving from the working directory raises Change once.
    list.setPath(at() + "/");
    EXPECT_EQ(list.path(), at());
    EXPECT_EQ(changes, 1);

    const auto& e = list.entries();
    const int cur = list.currentEntry();
    // The entries are the chain from "/" down to the current folder (indices 0 to cur), then its
    // three visible subfolders.
    ASSERT_EQ(static_cast<int>(e.size()), cur + 4);
    // Each chain entry's depth equals its index, so the root has depth 0 and the current folder
    // has depth cur.
    EXPECT_EQ(e.front(), (DirListBox::Entry{"/", "/", 0, true}));
    EXPECT_EQ(e[static_cast<std::size_t>(cur)], (DirListBox::Entry{at(), dir.filename().string(), cur, true}));
    // Subfolders in name order without regard to case; files and hidden folders are left out.
    Strings names;
    for (std::size_t i = static_cast<std::size_t>(cur) + 1; i < e.size(); ++i) {
        names.push_back(e[i].name);
        EXPECT_EQ(e[i].depth, cur + 1);
        EXPECT_EQ(e[i].path, at(e[i].name));
    }
    EXPECT_EQ(names, (Strings{"A", "b", "c"}));
}

TEST_F(FolderLists, FolderListMovesOnlyToFoldersItCanShow) {
    DirListBox list(form, "Dir1");
    list.setPath(at());
    int changes = 0;
    list.onChange = [&] { ++changes; };
    struct Case {
        std::string folder;
        std::string path;  // afterwards
        int changes;
        bool throws;
    };
    const std::vector<Case> cases = {
        {at("c/deep"), at("c/deep"), 1, false},
        {at("c/deep/.."), at("c"), 1, false},
        {at("c"), at("c"), 0, false},
        {at("missing"), at("c"), 0, true},
        {at("file.txt"), at("c"), 0, true},
        {"C:\\JWW", at("c"), 0, true},
        {"", at("c"), 0, true},
        {"/", "/", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        changes = 0;
        // canShow must agree with setPath: true exactly when setPath does not throw.
        EXPECT_EQ(DirListBox::canShow(c.folder), !c.throws);
        if (c.throws) EXPECT_THROW(list.setPath(c.folder), InvalidValue);
        else list.setPath(c.folder);
        EXPECT_EQ(list.path(), c.path);
        EXPECT_EQ(changes, c.changes);
    }
    // At "/" the chain is the root alone, so the current entry is index 0.
    EXPECT_EQ(list.currentEntry(), 0);
}

TEST_F(FolderLists, OpeningAnEntryMovesTheList) {
    DirListBox list(form, "Dir1");
    list.setPath(at("c"));
    Strings seen;
    list.onChange = [&] { seen.push_back(list.path()); };
    const int cur = list.currentEntry();
    // cur still indexes "c" from the list as it was. In the list at c/deep, cur-1 is the test
    // folder, so the second open goes to the parent of "c".
    list.open(cur + 1);  // "deep"
    list.open(cur - 1);  // the parent of "c"
    EXPECT_EQ(seen, (Strings{at("c/deep"), at()}));
    EXPECT_THROW(list.open(static_cast<int>(list.entries().size())), InvalidValue);

    // A subfolder removed since the list was read: the list is read again, the path stays.
    fs::remove_all(dir / "b");
    // Back at the test folder, the subfolders sorted after cur are A, b, c, so b is at cur+2.
    const int b = list.currentEntry() + 2;
    ASSERT_EQ(list.entries()[static_cast<std::size_t>(b)].name, "b");
    // Opening a folder that is gone raises no Change and keeps the path. The list is read again,
    // leaving only A and c, hence cur+3 entries.
    list.open(b);
    EXPECT_EQ(list.path(), at());
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(list.entries().size(), static_cast<std::size_t>(list.currentEntry()) + 3);
}

}  // namespace
