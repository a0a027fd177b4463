#include "platform/system/backend.h"

#include <algorithm>

#include "platform/text/cp932.h"

namespace platform {

TextExtent Backend::measureText(const Font& font, const std::string& text) {
    // A half-width cell is half the font size wide, a line a little over the size high.
    std::size_t widest = 0, lines = 1, start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
            widest = std::max(widest, text::sjisLength(std::string_view(text).substr(start, i - start)));
            if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
            if (i < text.size()) ++lines;
            start = i + 1;
        }
    }
    const double cell = font.size * 10.0;  // twips: size / 2 points x 20
    return {static_cast<int>(static_cast<double>(widest) * cell), static_cast<int>(static_cast<double>(lines) * font.size * 24.0)};
}

}  // namespace platform
