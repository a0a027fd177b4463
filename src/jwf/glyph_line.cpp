/*
 * Inserts one blank wherever glyphFieldsSplitAt marks a boundary between adjacent characters, so
 * "5-3" becomes "5 -3".
 */
#include "jwf/glyph_line.h"

namespace pelko {

std::string separateGlyphCells(std::string_view value) {
    std::string out;
    out.reserve(value.size() + 4);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (i > 0 && glyphFieldsSplitAt(value[i - 1], c)) out += ' ';
        out += c;
    }
    return out;
}

}  // namespace pelko
