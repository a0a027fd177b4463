#include "jwf/glyph_line.h"

namespace pelko {

std::string separateGlyphCells(std::string_view value) {
    std::string out;
    out.reserve(value.size() + 4);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '-' && i > 0 && value[i - 1] >= '0' && value[i - 1] <= '9') out += ' ';
        out += c;
    }
    return out;
}

}  // namespace pelko
