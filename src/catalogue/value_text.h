#pragma once
// The fields of a key's value text as the catalogue's own procedures count and rebuild them.
#include <string>
#include <string_view>
#include <vector>

namespace pelko {

// The blank-separated fields of a value text: runs of half-width blanks separate them, blanks
// at the ends make no field, and a text of blanks only has none.
std::vector<std::string> valueFields(std::string_view text);

}  // namespace pelko
