#pragma once
// The font field that ends the MHEN and S_STR1 values: a double-quote character, "$<", the
// face name, ">", and "/" when the text is italic ("$<ＭＳ ゴシック>/" after the quote).
#include <optional>
#include <string>
#include <string_view>

namespace pelko {

// The font field for a face, upright or italic.
std::string composeFontField(std::string_view face, bool italic);

struct FontFieldText {
    // The last character of the field is "/".
    bool italic = false;
    // The characters after the first "<" up to the first ">" that follows it; nothing when the
    // field has no "<" or no ">" after it (the field does not read). The quote and "$" before
    // the "<" are not examined.
    std::optional<std::string> face;
};

// Reads a font field; the text is trimmed of blanks first.
FontFieldText readFontField(std::string_view field);

// Whether a face can be offered for the font field: one that code page 932 cannot hold could
// not be written into the settings file, and a quote, "<" or ">" in it would not read back
// as the same face.
bool offerableFace(std::string_view face);

}  // namespace pelko
