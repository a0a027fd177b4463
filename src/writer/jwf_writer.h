#pragma once
// The settings file as the write window writes it: the A-Read line, the comment header, the
// body in plain mode (section comments and key lines in catalogue order) and the trailer.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jwf/jwf_header.h"
#include "platform/text/era_date.h"

namespace platform {
class FlexGrid;
}

namespace pelko {

// First line of the file for the A-Read token shown in the write window: the token, a blank
// and "=" up to 74 characters; nothing for any other text.
std::optional<std::string> AReadLine(std::string_view token);

struct JwfHeaderInfo {
    std::string folderText;  // folder written to, with its trailing separator
    std::string fileText;    // file name written to
    platform::text::DateTime when;
    std::string author;
    std::string memo;
};

// A text as a comment line carries it: a line break becomes a blank, and a character that code
// page 932 cannot hold (in a folder's name, say) becomes "?", since only a person reads it.
std::string JwfCommentText(std::string_view text);

// Why the value cannot go into a key line ("" when it can): a line break, a length the reader
// refuses (isOverlongSettingValue, which tells how long it is), or a character that code page 932 cannot hold or that could not be read; the reason
// names the key. inConvertedText: the value stands, every character as the value reads it, in
// a text that code page 932 was found to hold, so its characters are not looked up again.
std::string JwfValueRefusal(std::string_view key, std::string_view value, bool inConvertedText = false);
// The refusal of the first key row of the grid whose value to write is refused, or "". The rows
// in rowsInConvertedText have values that a text code page 932 holds carries (as the bodies
// below tell them): their characters are not looked up again.
std::string JwfValuesRefusal(const platform::FlexGrid& grid, const std::vector<int>& rowsInConvertedText = {});
// The refusal of the first line of a settings file to write that the reader would refuse for its
// length (jwfLineRefusal), or "": the author or the memo of the header beyond the bound, which
// names it and tells how long it is. A value within the bound is within it on every line that
// carries it, laid out under a comment template's columns or in a glyph line's cells as well:
// that its line reads again is held here all the same. lines: the whole file from its first
// line; wellFormed: they are well-formed UTF-8 (a text code page 932 was found to hold), which is
// counted faster.
std::string JwfLinesRefusal(const std::vector<std::string>& lines, bool wellFormed);

// The comment lines that follow the A-Read line, as kHeaderLayout lays them out (jwf/jwf_header.h,
// where the reader finds the author and the memo again); every text in
// them as JwfCommentText gives it, with an "A-Read" in it hidden from the auto-read marker
// (withAReadMarkerHidden).
std::vector<std::string> JwfHeaderBlock(const JwfHeaderInfo& info);
// The line of the header block that tells when the file was written, and its place in the block.
std::string JwfHeaderDateLine(const platform::text::DateTime& when);
inline constexpr std::size_t kHeaderDateLine =
    static_cast<std::size_t>(std::ranges::find(kHeaderLayout, HeaderLine::Date) - kHeaderLayout.begin());
static_assert(std::ranges::count(kHeaderLayout, HeaderLine::Date) == 1, "the header tells the time on one line");

// Comment lines that open a major item in plain mode.
std::vector<std::string> JwfSectionComment(std::string_view caption);

// " =" for the keys whose values Zo_dov takes verbatim (names, folders, files), else " = ".
std::string_view JwfKeySeparator(std::string_view key);

// A key line; a non-empty disable mark makes it a comment ("# KEY = value").
std::string JwfKeyLine(std::string_view mark, std::string_view key, std::string_view value);

// "END", comment lines and the closing banner.
std::vector<std::string> JwfTrailer();

// Plain-mode body: every catalogue row with a value to write, in grid order. A header row
// (a row without key) gives its section comment, a key row its key line and a "#" line. The keys
// the lines set (a disabled key's line is a comment) go to keys when given, and the rows whose
// values the lines hold to rows.
void PlainModeBody(const platform::FlexGrid& grid, std::vector<std::string>& out,
                   std::vector<std::string>* keys = nullptr, std::vector<int>* rows = nullptr);

// The pattern of the header's date line.
inline constexpr const char* kHeaderDatePattern = "ggge年 yyyy/mm/dd (mmmm) aaaa(dddd) hh:mm";

}  // namespace pelko
