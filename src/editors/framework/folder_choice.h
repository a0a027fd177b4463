#pragma once
// The folder buttons of the write window and of the external-command editor: the folder dialog
// opens on the folder kept in a one-line file of the ini folder (the program folder when that
// file is missing, empty or unreadable); a drive's root is refused with a message and the
// dialog opens again; the folder chosen is kept in the file for the next time.
#include <filesystem>
#include <string>

#include "state/context.h"

namespace pelko {

struct FolderChoice {
    std::string title;         // the dialog's line above the folder tree
    std::string refusalTitle;  // the title of the message that refuses a root
    std::filesystem::path keptIn;
};

// The folder chosen, or "" when the user cancelled (the file then stays as it was). A file
// that cannot be written is reported; the folder is still returned.
std::string chooseFolder(Context& ctx, const FolderChoice& choice);

}  // namespace pelko
