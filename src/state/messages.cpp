/*
 * Builds the program's message texts and boxes. signedText adds the signature line to a text.
 * NameList gathers names up to a limit and counts the rest. The report functions and openWindow
 * show OK boxes through the backend's messageBox. openWindow catches a std::exception thrown while
 * opening, tells the backend through windowFailed, then reports it.
 */
#include "state/messages.h"

#include <exception>

namespace pelko {

std::string signatureLine(int blanks) {
    std::string s;
    for (int i = 0; i < blanks; ++i) s += "　";
    return s + "by Pelko";
}

std::string signedText(const std::string& text, int blanks) {
    return text + "\n\n" + signatureLine(blanks);
}

void NameList::add(const std::string& name) {
    // count_ grows even past the limit, so text() can tell how many more there are; names beyond
    // the limit add no text.
    if (++count_ > limit_) return;
    // With perLine 3, the fourth name (count_ 4, (4-1) % 3 == 0) begins a new line: "、\n" and the
    // indent.
    if (count_ == 1) text_ += indent_;
    else if (perLine_ > 0 && (count_ - 1) % perLine_ == 0) text_ += "、\n" + indent_;
    else text_ += "、";
    text_ += name;
}

std::string NameList::text() const {
    if (count_ <= limit_) return text_;
    const std::string more = "ほか " + std::to_string(count_ - limit_) + " " + unit_;
    // Names run in lines: the count takes a line of its own, so that it never lengthens a full one.
    if (perLine_ > 0) return text_ + (limit_ > 0 ? "\n" : "") + indent_ + more;
    // With limit 0 no name was added, so the count begins with the indent. With limit 2 and five
    // names: "A、B ほか 3 件".
    return text_ + (limit_ > 0 ? " " : indent_) + more;
}

void reportFileError(platform::Backend& backend, const std::string& path, const std::string& reason) {
    platform::MessageRequest m;
    m.title = "■　ファイルの書込・読込エラー";
    m.text = signedText(path + "\n\nこのファイルを処理できませんでした。\n" + reason);
    m.buttons = platform::MsgButtons::Ok;
    m.icon = platform::MsgIcon::Exclamation;
    backend.messageBox(m);
}

void reportNothingWritten(platform::Backend& backend, const std::string& path, const std::string& reason) {
    platform::MessageRequest m;
    m.title = "■　書出中止のお知らせ";
    m.text = signedText(path + "\n\n" + reason + "\n\n何も書き出していません。書出先のファイルはそのままです。");
    m.buttons = platform::MsgButtons::Ok;
    m.icon = platform::MsgIcon::Exclamation;
    backend.messageBox(m);
}

bool openWindow(platform::Backend& backend, std::string_view windowName, const std::function<void()>& open) {
    try {
        open();
        return true;
    } catch (const std::exception& e) {
        backend.windowFailed(windowName, e);
        platform::MessageRequest m;
        m.title = "■　ウィンドウを開けませんでした";
        m.text = signedText(std::string(windowName) + " を開けませんでした。\n" + e.what());
        m.buttons = platform::MsgButtons::Ok;
        m.icon = platform::MsgIcon::Exclamation;
        backend.messageBox(m);
        return false;
    }
}

}  // namespace pelko
