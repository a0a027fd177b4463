#include "editors/framework/free_text.h"

#include <utility>

#include "platform/forms/control.h"
#include "platform/forms/flag_guard.h"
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

namespace {

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// What a change put between the unchanged start and end of the text (whole characters).
std::string_view insertedPart(std::string_view before, std::string_view after) {
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
    while (head > 0 && head < after.size() && continuationByte(after[head])) --head;
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    while (tail > 0 && continuationByte(after[after.size() - tail])) --tail;
    return after.substr(head, after.size() - head - tail);
}

}  // namespace

namespace {

// The check of a key's free text: each separator, line breaks and what code page 932 cannot hold.
FreeText::Check separatorCheck(std::string separators) {
    // A key of one free field still refuses line breaks and what code page 932 cannot hold.
    if (separators.empty()) separators = "\n";
    return [separators](std::string_view inserted, std::string_view) {
        for (char separator : separators)
            if (std::string refused = freeTextRefusal(inserted, separator); !refused.empty()) return refused;
        return std::string();
    };
}

}  // namespace

FreeText::FreeText(platform::TextBox& box, Check check, Hint hint)
    : text_([&box] { return box.text(); }),
      setText_([&box](std::string t) { box.setText(std::move(t)); }),
      check_(std::move(check)),
      hint_(std::move(hint)),
      accepted_(box.text()) {}

FreeText::FreeText(platform::TextBox& box, std::string separators, Hint hint)
    : FreeText(box, separatorCheck(std::move(separators)), std::move(hint)) {}

FreeText::FreeText(platform::ComboBox& box, std::string separators, Hint hint)
    : text_([&box] { return box.text(); }),
      setText_([&box](std::string t) { box.setText(std::move(t)); }),
      check_(separatorCheck(std::move(separators))),
      hint_(std::move(hint)),
      accepted_(box.text()) {}

void FreeText::setDesignText(std::string t) {
    setText_(t);
    accepted_ = std::move(t);
}

void FreeText::setAs(Setter setter, std::string text) {
    const platform::FlagGuard setting(setter_, setter);
    setText_(std::move(text));
}

void FreeText::setByCode(std::string text) { setAs(Setter::Code, std::move(text)); }

bool FreeText::accept(bool loading) {
    if (setter_ == Setter::TakingBack) return false;
    const std::string text = text_();
    if (!loading && setter_ == Setter::User) {
        // Only what the user brought in is checked: a text read from the file keeps what it had.
        const std::string refused = check_(insertedPart(accepted_, text), text);
        if (!refused.empty()) {
            setAs(Setter::TakingBack, accepted_);
            if (hint_) hint_(refused);
            return false;
        }
    }
    accepted_ = text;
    return true;
}

}  // namespace pelko
