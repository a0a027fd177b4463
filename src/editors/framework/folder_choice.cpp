/*
 * Runs the folder dialog for a FolderChoice until the user cancels or a folder is refused or
 * taken, opening on the kept folder or, when none is kept, the program folder. A path ending in
 * '/' brings a message and opens the dialog again. A line break or the caller's refusal returns ""
 * through tell. A folder that is taken is saved with KeptFolderSave only when code page 932 can
 * encode its name.
 */
#include "editors/framework/folder_choice.h"

#include "editors/framework/free_text.h"
#include "jwf/ini_files.h"
#include "platform/system/folder_dialog.h"
#include "platform/text/cp932.h"
#include "state/messages.h"

namespace pelko {

namespace {

void tell(Context& ctx, const FolderChoice& choice, const std::string& text) {
    // A caller's hint replaces the exclamation message box.
    if (choice.hint) {
        choice.hint(text);
        return;
    }
    platform::MessageRequest m;
    m.title = choice.refusalTitle;
    m.text = text;
    m.buttons = platform::MsgButtons::Ok;
    m.icon = platform::MsgIcon::Exclamation;
    ctx.backend.messageBox(m);
}

}  // namespace

std::string chooseFolder(Context& ctx, const FolderChoice& choice) {
    std::string start = KeptFolderLoad(ctx.state, choice.keptIn);
    if (start.empty()) start = ctx.state.programDir.string();
    for (;;) {
        platform::FolderBrowser browse;
        browse.SetBrowseTitle(choice.title);
        browse.SetBrowseOwner(0);
        browse.SetBrowseStart(start);
        browse.SetBrowseFlags(0);
        browse.SetBrowseStatus(kTrue);
        const std::string chosen = browse.SelectFolder(ctx.backend);
        if (chosen.empty()) return {};
        // A path ending in '/' is treated as a root; the loop opens the dialog again from the same
        // start folder.
        if (chosen.back() == '/') {
            platform::MessageRequest m;
            m.title = choice.refusalTitle;
            m.text = "自動保存フォルダはルートを指定出来ません";
            m.buttons = platform::MsgButtons::Ok;
            ctx.backend.messageBox(m);
            continue;
        }
        // Checked before anything is kept, so a refused folder leaves no trace.
        std::string refusal;
        // A line break is refused in freeTextRefusal's wording, and the caller's check is then not
        // asked.
        if (chosen.find_first_of("\r\n") != std::string::npos) refusal = freeTextRefusal(chosen, '\n');
        else if (choice.refusal) refusal = choice.refusal(chosen);
        if (!refusal.empty()) {
            tell(ctx, choice, refusal);
            return {};
        }
        if (std::string bad; !platform::text::canEncodeCp932(chosen, &bad)) {
            if (choice.notKept)
                choice.notKept("フォルダ名の「" + bad + "」は Shift-JIS にない文字なので、次回のために記憶しません");
        } else if (auto r = KeptFolderSave(ctx.state, choice.keptIn, chosen); !r.ok) {
            // A failed save is reported, and the folder is still returned below.
            reportFileError(ctx.backend, iniPath(ctx.state, choice.keptIn).string(), r.error);
        }
        return chosen;
    }
}

}  // namespace pelko
