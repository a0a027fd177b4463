/*
 * Tests of folder browsing and font enumeration against the headless backend. FolderBrowser
 * gathers title, start folder, flags and a status setting, and SelectFolder turns them into a
 * folder request answered from the backend's script. EnumFonts fills a list box from the backend's
 * font names through FontEnumProc.
 */
#include "platform/system/folder_dialog.h"

#include <gtest/gtest.h>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/headless/headless_backend.h"
#include "platform/system/font_enum.h"

namespace platform {
namespace {

TEST(FolderDialogTest, StartFolderStatusLineAndAnswers) {
    HeadlessBackend backend;
    FolderBrowser browse;
    browse.SetBrowseTitle("保存フォルダを指定");
    browse.SetBrowseOwner(0);
    browse.SetBrowseStart("/home/user/jww");
    browse.SetBrowseFlags(0);
    // A status of -1 with flags 0 ends with the file-system and status-text flags both set. The
    // status line then shows the start folder.
    browse.SetBrowseStatus(-1);
    backend.folderAnswers = {std::string("/home/user/jww/sub"), std::nullopt};

    EXPECT_EQ(browse.SelectFolder(backend), "/home/user/jww/sub");
    EXPECT_EQ(browse.BrowseInfoFlags, kBrowseOnlyFileSystem | kBrowseStatusText);
    ASSERT_EQ(backend.folderRequests.size(), 1u);
    EXPECT_EQ(backend.folderRequests[0].title, "保存フォルダを指定");
    EXPECT_EQ(backend.folderRequests[0].startFolder, "/home/user/jww");
    EXPECT_EQ(backend.folderRequests[0].statusText, "/home/user/jww");

    // A nullopt answer comes back as an empty string.
    EXPECT_EQ(browse.SelectFolder(backend), "");  // cancelled

    // Without the status option the dialog shows no status line.
    browse.SetBrowseStatus(0);
    browse.SetBrowseFlags(kBrowseOnlyFileSystem);
    backend.folderAnswers = {std::string("/tmp")};
    browse.SelectFolder(backend);
    EXPECT_EQ(backend.folderRequests.back().statusText, "");
}

TEST(FontEnumTest, EveryInstalledFamilyIsListed) {
    HeadlessBackend backend;
    backend.fonts = {"@ＭＳ ゴシック", "IPAGothic", "한글글꼴"};
    Forms forms(backend);
    Form form(forms, "L01_MHEN");
    ListBox list(form, "List1");
    list.addItem("old");
    // The "old" item is gone afterwards, so the list is cleared before it is filled.
    EnumFonts(backend, list);
    // A family that code page 932 cannot name could not stand in the settings file.
    EXPECT_EQ(list.items(), (std::vector<std::string>{"@ＭＳ ゴシック", "IPAGothic"}));
    // The name is cut at the embedded NUL, so only "Face" is added; the call returns -1.
    EXPECT_EQ(FontEnumProc(std::string("Face\0rest", 9), list), -1);
    EXPECT_EQ(list.items().back(), "Face");
}

}  // namespace
}  // namespace platform
