#pragma once
// Comment mode: the values to write merged into the comment template. Every template line is
// kept as a comment, and each key's own setting line goes right under the template line that
// names it, its value laid out under the columns of the template's value.
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FlexGrid;
}

namespace pelko {

// A line of the template file as the template holds it: lines already commented stay, others
// get "#" in front and lose the first blank after their "=", so the value keeps its columns.
std::string TemplateLine(std::string_view fileLine);

// Whether a template line can carry a key: no 「 or ｢, an "=", and at most 12 characters
// (blanks trimmed) before the first "=".
bool isSettingLine(std::string_view line);

// Whether the key is a word of the line's key part (the text up to its first "="), a run of
// letters, digits and "_", so that R_CROSS_ST1 does not match a line of R_CROSS_ST10.
bool keyPartNames(std::string_view line, std::string_view key);

// Lays out a value under the columns of the template text (the text after the template
// line's "="); leadingBlank tells whether that text began with a blank.
std::string SP調整(std::string_view templateText, bool leadingBlank, std::string_view value);

// A colour value with its first three fields joined by single blanks, the rest kept as it is.
std::string ColourRejoin(std::string_view value);

// The line of a line-text glyph key: each field, as the glyph editor cuts them
// (separateGlyphCells), right-aligned in three characters, a field that fills its cell or runs
// beyond it set against the one before it only where the editor cuts them apart again (a "-"
// after a digit), else one blank apart.
std::string GlyphLine(std::string_view key, std::string_view value);

// Appends the template to out (which already holds the A-Read line and the header) and
// inserts the line of every catalogue key with a value to write. removeTemplateLines drops
// the template line a key's line was built from. Keys the template does not name are not
// written; disable marks play no part. The keys the inserted lines set go to keys when given,
// and to rows the rows whose values the lines hold, every character as the value reads it.
void CommentModeBody(const std::vector<std::string>& templateLines, const platform::FlexGrid& grid,
                     bool removeTemplateLines, std::vector<std::string>& out,
                     std::vector<std::string>* keys = nullptr, std::vector<int>* rows = nullptr);

// The keys of `keys` that CommentModeBody would write no line for whatever their value: the
// template has no line to place it under.
std::vector<std::string> keysWithoutTemplateLine(const std::vector<std::string>& templateLines,
                                                 const std::vector<std::string>& keys);

}  // namespace pelko
