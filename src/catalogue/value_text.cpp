/*
 * Splits a value text into fields: trims its end blanks, returns none when nothing is left, else
 * cuts with FieldCutter until its end.
 */
#include "catalogue/value_text.h"

#include "editors/framework/fields.h"

namespace pelko {

std::vector<std::string> valueFields(std::string_view text) {
    std::vector<std::string> fields;
    const std::string trimmed = trimBlanks(text);
    if (trimmed.empty()) return fields;
    FieldCutter cut(trimmed);
    while (!cut.atEnd()) fields.push_back(cut.next());
    return fields;
}

}  // namespace pelko
