#pragma once
// The folder buttons of the write window and of the external-command editor: the folder dialog
// opens on the folder kept in a one-line file of the ini folder (the program folder when that
// file is missing, empty or unreadable); a drive's root is refused with a message and the
// dialog opens again; a folder the caller cannot take is refused with its hint; the folder
// chosen is kept in the file for the next time.
#include <functional>
#include <string>
#include <string_view>

#include "state/context.h"

namespace pelko {

struct FolderChoice {
    std::string title;         // the dialog's line above the folder tree
    std::string refusalTitle;  // the title of the messages that refuse a folder
    std::string_view keptIn;  // the file of the ini folder (jwf/ini_files.h)
    // Why the caller cannot take the folder ("" when it can); asked before anything is kept.
    std::function<std::string(const std::string& folder)> refusal = nullptr;
    // Shows why a folder was refused; without it a message box says so.
    std::function<void(std::string_view hint)> hint = nullptr;
    // Told why a folder taken is not kept for the next time; without it that goes unsaid.
    std::function<void(std::string_view hint)> notKept = nullptr;
};

// The folder chosen, or "" when the user cancelled or the folder was refused (the file then
// stays as it was). A folder whose name holds a line break is always refused: neither the
// one-line file nor the settings file could hold it. A folder the file cannot hold otherwise
// (a character code page 932 lacks) is taken but not kept; a file that cannot be written is
// reported, and the folder is still returned.
std::string chooseFolder(Context& ctx, const FolderChoice& choice);

}  // namespace pelko
