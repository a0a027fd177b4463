#pragma once
// Free text that goes into a key field (a batch-file name, a folder, a layer name, a unit
// text): a line break, the key's field separator or a character that code page 932 cannot hold
// would garble the settings file or shift every later field on the next read, so such text is
// refused with a hint in the status bar.
#include <functional>
#include <string>
#include <string_view>

namespace platform {
class ComboBox;
class TextBox;
}

namespace pelko {

// The hint that says why the text cannot go into a field separated by `separator`, or "" when
// it can.
std::string freeTextRefusal(std::string_view text, char separator);

// A text box (or the edit field of a combo box) of free text whose key has one or more field
// separators: what the user types is checked at once, and a refused change is taken back.
class FreeText {
public:
    using Hint = std::function<void(std::string_view)>;
    // Why a change cannot be taken ("" when it can), from what it brought in and the whole new text.
    using Check = std::function<std::string(std::string_view inserted, std::string_view text)>;
    // separators: the characters that cut the key's fields (for example " ,"; "" for a key
    // that is one free text, which refuses only line breaks and characters code page 932
    // cannot hold); hint: shows why
    // a change was refused.
    FreeText(platform::TextBox& box, std::string separators, Hint hint);
    FreeText(platform::ComboBox& box, std::string separators, Hint hint);
    // A box whose text is checked otherwise (a file name, say).
    FreeText(platform::TextBox& box, Check check, Hint hint);

    // The box's design text, set from the form's constructor (before its Change is wired).
    void setDesignText(std::string text);

    // Sets the box's text from code: the Change it raises takes the text as it stands.
    void setByCode(std::string text);

    // Call first in the box's Change handler; true when the change may be written. A text set
    // by code (setByCode, or any text while `loading`: a parse) is taken as it stands. A user's
    // change that brings in a refused character is taken back (the box gets the last accepted
    // text again, whose own Change returns false too) and the hint says why.
    bool accept(bool loading = false);

private:
    // Who sets the box's text now: the user, code (setByCode), or this check taking a refused
    // change back.
    enum class Setter { User, Code, TakingBack };
    void setAs(Setter setter, std::string text);
    std::function<std::string()> text_;
    std::function<void(std::string)> setText_;
    Check check_;
    Hint hint_;
    std::string accepted_;
    Setter setter_ = Setter::User;
};

}  // namespace pelko
