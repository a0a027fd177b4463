#pragma once
// Message boxes in the program's own style: a title beginning "■　" and a text that ends with
// a blank line and the right-aligned signature line.
#include <functional>
#include <string>
#include <string_view>

#include "platform/system/backend.h"

namespace pelko {

// The signature line: ideographic blanks, then "by Pelko".
std::string signatureLine(int blanks);

// Text, two line feeds, the signature line.
std::string signedText(const std::string& text, int blanks = 15);

// An OK box reporting that a file could not be created, read or written.
void reportFileError(platform::Backend& backend, const std::string& path, const std::string& reason);

// Runs the opening of a window (its load and show). A window whose load fails (a damaged file
// it reads, say) has been unloaded again by the forms registry; the failure is reported in an
// OK box naming the window, and the result is false. Nothing is left half open.
bool openWindow(platform::Backend& backend, std::string_view windowName, const std::function<void()>& open);

}  // namespace pelko
