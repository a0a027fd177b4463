#pragma once
// Message boxes in the program's own style: a title beginning "■　" and a text that ends with
// a blank line and the right-aligned signature line.
#include <string>

#include "platform/system/backend.h"

namespace pelko {

// The signature line: ideographic blanks, then "by Pelko".
std::string signatureLine(int blanks);

// Text, two line feeds, the signature line.
std::string signedText(const std::string& text, int blanks = 15);

// An OK box reporting that a file could not be created, read or written.
void reportFileError(platform::Backend& backend, const std::string& path, const std::string& reason);

}  // namespace pelko
