#include "editors/framework/folder_choice.h"

#include "platform/system/folder_dialog.h"
#include "platform/text/textfile.h"
#include "state/messages.h"

namespace pelko {

std::string chooseFolder(Context& ctx, const FolderChoice& choice) {
    std::string start = ctx.state.programDir.string();
    std::error_code ec;
    if (std::filesystem::exists(choice.keptIn, ec)) {
        auto read = platform::text::readCp932Lines(choice.keptIn);
        if (read.ok && !read.lines.empty() && !read.lines.front().empty()) start = read.lines.front();
    }
    for (;;) {
        platform::FolderBrowser browse;
        browse.SetBrowseTitle(choice.title);
        browse.SetBrowseOwner(0);
        browse.SetBrowseStart(start);
        browse.SetBrowseFlags(0);
        browse.SetBrowseStatus(kTrue);
        const std::string chosen = browse.SelectFolder(ctx.backend);
        if (chosen.empty()) return {};
        if (chosen.back() == '/') {
            platform::MessageRequest m;
            m.title = choice.refusalTitle;
            m.text = "自動保存フォルダはルートを指定出来ません";
            m.buttons = platform::MsgButtons::Ok;
            ctx.backend.messageBox(m);
            continue;
        }
        if (auto r = platform::text::writeCp932Lines(choice.keptIn, {chosen}); !r.ok)
            reportFileError(ctx.backend, choice.keptIn.string(), r.error);
        return chosen;
    }
}

}  // namespace pelko
