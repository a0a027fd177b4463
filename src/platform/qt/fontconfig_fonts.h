#pragma once
// The installed fonts as fontconfig knows them: the families, and the font fontconfig chooses
// for a face asked for in a character set. Japanese (Shift-JIS) is the "ja" language.
#include <string>
#include <vector>

#include "platform/system/backend.h"

namespace platform::qt {

// One name per family, sorted: the family's Japanese name where it has one, else its first.
std::vector<std::string> fontconfigFamilies();

// The font fontconfig matches for the face in the character set: the asked name when the
// matched font carries it among its names, else the matched font's name; the Shift-JIS
// character set only when the font covers Japanese.
FontMatch fontconfigMatch(const std::string& face, int charset);

// The family fontconfig matches for the face asked for Latin text ("en"), whatever the locale:
// under a Japanese locale a generic family such as "Sans Serif" goes to a Japanese face.
std::string fontconfigLatinFamily(const std::string& face);

}  // namespace platform::qt
