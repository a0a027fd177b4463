#include "state/messages.h"

namespace pelko {

std::string signatureLine(int blanks) {
    std::string s;
    for (int i = 0; i < blanks; ++i) s += "　";
    return s + "by Pelko";
}

std::string signedText(const std::string& text, int blanks) {
    return text + "\n\n" + signatureLine(blanks);
}

void reportFileError(platform::Backend& backend, const std::string& path, const std::string& reason) {
    platform::MessageRequest m;
    m.title = "■　ファイルの書込・読込エラー";
    m.text = signedText(path + "\n\nこのファイルを処理できませんでした。\n" + reason);
    m.buttons = platform::MsgButtons::Ok;
    m.icon = platform::MsgIcon::Exclamation;
    backend.messageBox(m);
}

}  // namespace pelko
