#pragma once
// The value of a cursor-glyph key (R_CROSS_ST1 to R_CROSS_ST30): the start and end point of one
// line, x1 y1 x2 y2, in glyph units.
#include <string>
#include <string_view>

namespace pelko {

// The glyph value with its fields apart. The comment mode of the writer right-aligns each field
// in a cell of three characters, and a field that fills its cell touches the one before it where
// it begins with "-" after a digit ("0-20  5" for 0 -20 5), as Zo_dov's own files lay glyphs out.
// A "-" right after a digit therefore begins the next field (glyphFieldsSplitAt): a blank is put
// before it. Other texts stay as they are.
std::string separateGlyphCells(std::string_view value);

// Whether a glyph value's fields split between the characters `before` and `at` where no blank
// stands between them: a "-" right after a digit begins a field of its own.
constexpr bool glyphFieldsSplitAt(char before, char at) { return at == '-' && before >= '0' && before <= '9'; }

}  // namespace pelko
