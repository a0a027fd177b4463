#pragma once
// Free text that goes into a key field (a batch-file name, a folder, a layer name): a line
// break, the key's field separator or a character that code page 932 cannot hold would garble
// the settings file or shift every later field on the next read, so such text is refused with
// a hint in the status bar.
#include <string>
#include <string_view>

namespace pelko {

// The hint that says why the text cannot go into a field separated by `separator`, or "" when
// it can.
std::string freeTextRefusal(std::string_view text, char separator);

}  // namespace pelko
