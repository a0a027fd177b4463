#pragma once
// Values fixed when the program is built.
#include <string_view>

namespace pelko {

// The maker's web page that the main window's "Web" button opens. It is only ever taken from
// here, never from a file the user can edit.
inline constexpr std::string_view kMakerWebPageUrl = "https://example.com/pelko/";

}  // namespace pelko
