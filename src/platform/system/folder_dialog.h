#pragma once
// The folder dialog with a preselected start folder. A caller sets the five settings, then
// asks for the folder:
//
//     platform::FolderBrowser browse;
//     browse.SetBrowseTitle("保存フォルダを指定");
//     browse.SetBrowseOwner(0);
//     browse.SetBrowseStart(startFolder);
//     browse.SetBrowseFlags(0);
//     browse.SetBrowseStatus(-1);
//     std::string folder = browse.SelectFolder(backend);  // "" when cancelled
#include <cstdint>
#include <string>

namespace platform {

class Backend;

// Flags of the dialog, as the callers pass them.
inline constexpr std::uint32_t kBrowseOnlyFileSystem = 0x1;
inline constexpr std::uint32_t kBrowseStatusText = 0x4;
inline constexpr std::uint32_t kBrowseForComputer = 0x1000;

class FolderBrowser {
public:
    void SetBrowseTitle(std::string title) { BrowseTitle = std::move(title); }
    // Owner window of the dialog; 0 for none (the backend places the dialog over the program).
    void SetBrowseOwner(std::intptr_t owner) { BrowseOwner = owner; }
    void SetBrowseStart(std::string folder) { BrowseStart = std::move(folder); }
    void SetBrowseFlags(std::uint32_t flags) { BrowseInfoFlags = flags; }
    // Non-zero: the dialog's status line shows the path of the selected folder.
    void SetBrowseStatus(short on) { BrowseStatusOn = on; }

    // Shows the dialog with the start folder selected. The chosen folder's path, or "" when
    // the user cancelled. With kBrowseForComputer the folder's display name instead.
    std::string SelectFolder(Backend& backend);

    std::string BrowseTitle;
    std::intptr_t BrowseOwner = 0;
    std::string BrowseStart;
    std::uint32_t BrowseInfoFlags = 0;
    short BrowseStatusOn = 0;
};

}  // namespace platform
