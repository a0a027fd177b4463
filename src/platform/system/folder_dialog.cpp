#include "platform/system/folder_dialog.h"

#include <filesystem>

#include "platform/system/backend.h"

namespace platform {

std::string FolderBrowser::SelectFolder(Backend& backend) {
    if (BrowseInfoFlags == 0) BrowseInfoFlags = kBrowseOnlyFileSystem;
    if (BrowseStatusOn != 0) BrowseInfoFlags |= kBrowseStatusText;

    FolderRequest request;
    request.title = BrowseTitle;
    request.startFolder = BrowseStart;
    // The dialog opens on the start folder, so that is what the status line shows first.
    if (BrowseInfoFlags & kBrowseStatusText) request.statusText = BrowseStart;
    std::optional<std::string> chosen = backend.folderDialog(request);
    if (!chosen || chosen->empty()) return {};
    std::string path = chosen->substr(0, chosen->find('\0'));
    if (BrowseInfoFlags & kBrowseForComputer) {
        const std::filesystem::path p(path);
        return p.has_filename() ? p.filename().string() : path;
    }
    return path;
}

}  // namespace platform
