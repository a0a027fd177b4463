#pragma once
// What every editor reads and writes of a key text: cutting a text into fields,
// reading a field as a number, captions that begin with their value digit (DigitCaption),
// buttons that step through a fixed list of captions (CycleButton), fields that pack one
// digit per option (PackedDigits) and the leading "-" that a check box switches.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class CheckBox;
class ComboBox;
class CommandButton;
}  // namespace platform

namespace pelko {

// Cuts a key text into fields from the front. A field is the text before the first
// separator; the rest is what follows it, trimmed of blanks at both ends, so a run of blanks
// counts as one separator. When the rest holds no separator the whole rest is the last field.
// A text that begins with a blank gives an empty first field.
//
//     FieldCutter f(text);
//     first.setValue(fieldNumber(f.next()));
//     if (f.atEnd()) return;           // that was the last field present
//     second.setValue(fieldNumber(f.next()));
//     ...
//     LastLabel.setCaption(f.takeRest());  // a final field that keeps its inner blanks
class FieldCutter {
public:
    explicit FieldCutter(std::string text, char separator = ' ');
    // Whether the last field present has been taken.
    bool atEnd() const { return ended_; }
    // Whether the next field is the last one (the rest holds no separator).
    bool lastField() const;
    // Takes the next field; after the last one it gives "".
    std::string next();
    // The text not taken yet.
    const std::string& rest() const { return rest_; }
    // Takes the whole rest as one field and ends the cutting.
    std::string takeRest();

private:
    std::string rest_;
    char separator_;
    bool ended_ = false;
};

// The text without the blanks (not tabs, not full-width blanks) at both ends.
std::string trimBlanks(std::string_view text);

// A field read as a number: the number it begins with (blanks inside skipped, no number
// reads 0), to the nearest whole number with halves to even. Throws platform::text::Overflow
// outside -32768..32767, which ends a parse like a refused control value.
short fieldNumber(std::string_view field);

// The number a caption or label shows, for handlers that must not fail: as fieldNumber, but
// a text that cannot be read as a number gives nothing.
std::optional<long> captionNumber(std::string_view text);

// A text as the number format "000" gives it (digits = 3): a text that is a number as a whole
// becomes a whole number (halves away from zero) of at least `digits` digits, "-" before a
// negative one; any other text stays as it is.
std::string zeroPadded(std::string_view text, int digits);

// One character read as a hexadecimal digit: 0-9 and A-F in either case; 0 for any other.
int hexDigit(std::string_view character);
// 0..15 as one upper-case hexadecimal digit.
std::string hexDigitText(int value);

// ---- DigitCaption: a caption that begins with its value digit, a blank and the wording.

// The first character of a caption or item text: the value it stands for.
std::string firstChar(std::string_view caption);

struct DigitCaptions {
    std::string_view on;   // value 1
    std::string_view off;  // value 0, and the grey value 2
};
// Gives a check box the caption of its value.
void showDigitCaption(platform::CheckBox& box, const DigitCaptions& captions);
// A check box's value as a key text writes it: its digit (0, 1, or 2 for grey).
std::string boxValue(const platform::CheckBox& box);

// ---- CycleButton: a graphical button that steps through a fixed list of captions.

using CycleCaptions = std::span<const std::string_view>;
// The user's click: the caption becomes the next one of the list after the one that begins
// with the same character (the last is followed by the first). A caption whose first
// character begins no list entry stays.
void cycleCaption(platform::CommandButton& button, CycleCaptions captions);
// Puts the caption whose first character is the token; false, and nothing changes, when the
// token names no caption of the list.
bool setCycleCaption(platform::CommandButton& button, CycleCaptions captions, std::string_view token);

// ---- PackedDigits: a field of one digit per option, read right-aligned by its length.

// The digits of a packed field of `width` options, highest first. A token of n characters
// (1 <= n <= width) sets only the lowest n options; the others, and every option of a token
// of any other length, are left unset (their controls keep their design values).
std::vector<std::optional<std::string>> unpackDigits(std::string_view token, int width);

// A packed field of two check boxes read by its ends: a token of one character sets only the
// ones box; a longer one sets the tens box from its first character and the ones box from its
// last (characters between are not read). A refused value throws as the box does.
void setTensAndOnes(platform::CheckBox& tens, platform::CheckBox& ones, std::string_view token);

// ---- The sign box: a check box "Chー値" that puts a "-" before a number.

struct SignedField {
    bool negative = false;
    std::string number;  // the field without its leading "-"
};
SignedField splitSign(std::string_view field);
// "-" before the text while the box is ticked.
std::string withSign(const platform::CheckBox& minus, const std::string& text);

// ---- Lists

// Selects the item whose text equals the token; platform::InvalidValue when none does (an
// empty token included), which ends a parse.
void selectItemText(platform::ComboBox& list, std::string_view token);

// Fills a list with the texts and selects item `selected` (its Click runs as for any
// selection).
void fillItems(platform::ComboBox& list, std::span<const std::string_view> items, int selected);
// Selects the item whose first character is the token, as a digit names its item; false, and
// the selection stays, when the token is not one character or begins no item.
bool selectItemByFirstChar(platform::ComboBox& list, std::string_view token);

// Fields joined by single blanks, as every key text is written.
std::string joinFields(std::initializer_list<std::string> fields);
std::string joinFields(const std::vector<std::string>& fields);

}  // namespace pelko
