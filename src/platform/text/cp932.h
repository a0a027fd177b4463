#pragma once

// Code page 932 at the file boundary, and the character-based string helpers
// that the rest of the program uses on its UTF-8 strings.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::text {

// A character that code page 932 cannot hold. `character` is that character
// as UTF-8, `index` its 0-based position counted in characters.
class EncodeError : public std::runtime_error {
public:
    EncodeError(std::string character, std::size_t index);
    const std::string& character() const noexcept { return character_; }
    std::size_t index() const noexcept { return index_; }

private:
    std::string character_;
    std::size_t index_;
};

// UTF-8 -> code page 932. Throws EncodeError at the first character that has
// no code page 932 byte sequence; nothing is ever replaced by "?". The forms that
// Linux input methods give for 〜 ‖ − ¢ £ ¬ are written as code page 932's own
// (U+FF5E, U+2225, U+FF0D, U+FFE0, U+FFE1, U+FFE2).
std::string toCp932(std::string_view utf8);
// The same, appended to out; where it throws, out holds what it held before.
void appendCp932(std::string& out, std::string_view utf8);

// Whether toCp932 would succeed; when it would not and firstBad is given, the
// offending character (UTF-8) is stored there.
bool canEncodeCp932(std::string_view utf8, std::string* firstBad = nullptr);

// A text walked once for how code page 932 takes it: its characters (as charCount counts
// them) and whether the code page holds every one of them, else the first it cannot hold.
struct Cp932Fit {
    std::size_t chars = 0;
    bool fits = true;
    std::string firstBad;  // UTF-8
};
Cp932Fit cp932Fit(std::string_view utf8);

// The text with each character that code page 932 cannot hold replaced by "?". Only for texts
// that a person reads and nothing parses back (comment lines, a remembered start folder): a value
// the program or Zo_dov uses is never written so.
std::string unencodableAsQuestionMarks(std::string_view utf8);

struct Decoded {
    std::string text;      // UTF-8
    bool hadInvalidBytes;  // some bytes were replaced by U+FFFD
};

// What a NUL byte reads as: itself, or (in a file of text, which holds none) an unreadable byte.
enum class NulBytes { Kept, Unreadable };

// Code page 932 -> UTF-8. Bytes below 0x80 are ASCII, control bytes included.
// Invalid or unmapped bytes become U+FFFD and are flagged; decoding always runs
// to the end.
Decoded fromCp932(std::string_view bytes, NulBytes nul = NulBytes::Kept);
// The same into `text`, which it replaces (keeping its room, for a text decoded a piece at a time);
// true when some bytes were unreadable.
bool fromCp932Into(std::string& text, std::string_view bytes, NulBytes nul = NulBytes::Kept);

// Whether the text holds U+FFFD, what a byte that code page 932 cannot read is read as. Looked for
// by its middle byte, which Japanese text seldom holds: its first begins every half-width kana.
bool holdsReplacementChar(std::string_view utf8);

// Number of Shift-JIS bytes the text takes: 1 for ASCII and half-width
// katakana, 2 for the double-byte characters. A character that code page 932
// cannot hold counts as 2, the size it would take as a full-width character.
std::size_t sjisLength(std::string_view utf8);

// The longest leading part of the text that takes at most maxBytes Shift-JIS
// bytes (counted as sjisLength counts them); never cuts a character in two.
std::string sjisLeft(std::string_view utf8, std::size_t maxBytes);

// Character-based helpers (characters are Unicode code points of the UTF-8
// text). They follow the classic BASIC Left/Mid/Right: a count beyond the
// text is clamped, a Mid start past the end gives "", and a Mid start of 0
// throws std::invalid_argument as the classic Mid raises an error.
std::size_t charCount(std::string_view s);
// The same count for well-formed UTF-8, as every text fromCp932 gives is, eight bytes at a
// time: the bytes that begin a character. For any other text it is no count at all.
std::size_t charCountOfWellFormed(std::string_view utf8);
std::string charLeft(std::string_view s, std::size_t n);
std::string charMid(std::string_view s, std::size_t start1based,
                    std::size_t n = std::string_view::npos);
std::string charRight(std::string_view s, std::size_t n);

}  // namespace platform::text
