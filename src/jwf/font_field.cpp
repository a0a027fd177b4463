/*
 * Builds the font field and reads it back. composeFontField writes the quote, "$<", the face, ">"
 * and an optional "/". readFontField takes the field apart, and offerableFace admits only faces
 * that survive both steps.
 */
#include "jwf/font_field.h"

#include "platform/text/cp932.h"

namespace pelko {

std::string composeFontField(std::string_view face, bool italic) {
    std::string field = "\"$<";
    field += face;
    field += italic ? ">/" : ">";
    return field;
}

FontFieldText readFontField(std::string_view field) {
    const std::size_t first = field.find_first_not_of(' ');
    // Trimming comes before the "/" test, so "$<A>/ " still reads italic; a field of blanks alone
    // becomes empty.
    field = first == std::string_view::npos ? std::string_view{} : field.substr(first, field.find_last_not_of(' ') - first + 1);
    FontFieldText out;
    // Italic is read even from a field without brackets, whose face stays unset.
    out.italic = !field.empty() && field.back() == '/';
    const std::size_t open = field.find('<');
    if (open == std::string_view::npos) return out;
    const std::size_t close = field.find('>', open + 1);
    if (close == std::string_view::npos) return out;
    out.face = std::string(field.substr(open + 1, close - open - 1));
    return out;
}

bool offerableFace(std::string_view face) {
    return !face.empty() && face.find_first_of("\"<>") == std::string_view::npos && platform::text::canEncodeCp932(face);
}

}  // namespace pelko
