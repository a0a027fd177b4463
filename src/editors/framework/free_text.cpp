#include "editors/framework/free_text.h"

#include "platform/text/cp932.h"

namespace pelko {

std::string freeTextRefusal(std::string_view text, char separator) {
    if (text.find_first_of("\r\n") != std::string_view::npos) return "改行は入力できません";
    if (text.find(separator) != std::string_view::npos)
        return separator == ' ' ? "空白は区切り記号なので入力できません"
                                : "「" + std::string(1, separator) + "」は区切り記号なので入力できません";
    std::string bad;
    if (!platform::text::canEncodeCp932(text, &bad)) return "「" + bad + "」は環境設定ファイルに書けない文字なので入力できません";
    return {};
}

}  // namespace pelko
