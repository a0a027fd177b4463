#pragma once
// The value of a cursor-glyph key (R_CROSS_ST1 to R_CROSS_ST30): the start and end point of one
// line, x1 y1 x2 y2, in glyph units.
#include <string>
#include <string_view>

namespace pelko {

// The glyph value with its fields apart. The comment mode of the writer right-aligns each field
// in a cell of three characters with nothing between the cells, so a three-character field
// such as "-20" touches the one before it ("0-20  5" for 0 -20 5). A "-" right after a digit
// therefore begins the next field: a blank is put before it. Other texts stay as they are.
std::string separateGlyphCells(std::string_view value);

}  // namespace pelko
