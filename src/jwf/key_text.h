#pragma once
// The text of a key's value as the settings file holds it: cutting it into fields, reading a
// field as a number, the number texts the keys use, digit fields and the leading sign. These
// touch no control; the reader, the catalogue and every editor share them.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // The text not taken yet (valid until the next cut).
    std::string_view rest() const;
    // Takes the whole rest as one field and ends the cutting.
    std::string takeRest();

private:
    // Where the separator that ends the next field stands, or npos when the rest holds none.
    std::size_t nextSeparator() const;

    // The rest is text_[begin_, end_): cutting moves the bounds and never copies the rest, so
    // a value of any length is cut in one pass.
    std::string text_;
    std::size_t begin_ = 0;
    std::size_t end_;
    char separator_;
    bool ended_ = false;
};

// The text without the blanks (not tabs, not full-width blanks) at both ends.
std::string trimBlanks(std::string_view text);
// The same part of the text, not copied.
std::string_view trimmedBlanks(std::string_view text);
// The text without the blanks at its start: a field after a separator as the next reading
// takes it.
std::string trimLeadingBlanks(std::string_view text);

// The blank-separated fields of a value text: runs of half-width blanks separate them, blanks
// at the ends make no field, and a text of blanks only has none.
std::vector<std::string> valueFields(std::string_view text);
// How many valueFields the text has, counted without cutting them.
std::size_t valueFieldCount(std::string_view text);

// The text with its runs of half-width blanks made single and none at its ends: its
// valueFields joined as a key text is written, in one pass.
std::string singleBlanks(std::string_view text);

// Fields joined by single blanks, as every key text is written.
std::string joinFields(std::initializer_list<std::string> fields);
std::string joinFields(const std::vector<std::string>& fields);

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

// The first character of a caption or item text: the value it stands for.
std::string firstChar(std::string_view caption);

// ---- PackedDigits: a field of one digit per option, read right-aligned by its length.

// Whether the text is one or more of the digits 0 to 9 and nothing else (no sign, no blank).
bool allDigits(std::string_view text);

// The digits of a packed field of `width` options, highest first. A token of n characters
// (1 <= n <= width) sets only the lowest n options; the others, and every option of a token
// of any other length, are left unset (their controls keep their design values).
std::vector<std::optional<std::string>> unpackDigits(std::string_view token, int width);

// ---- The leading "-" of a number field.

struct SignedField {
    bool negative = false;
    std::string number;  // the field without its leading "-"
};
SignedField splitSign(std::string_view field);

}  // namespace pelko
