/*
 * Empties a list box, then adds each installed family that code page 932 can encode, through
 * FontEnumProc.
 */
#include "platform/system/font_enum.h"

#include "platform/forms/control.h"
#include "platform/system/backend.h"
#include "platform/text/cp932.h"

namespace platform {

int FontEnumProc(const std::string& faceName, ListBox& target) {
    // Cuts the name at its first NUL; a name without one stays whole.
    target.addItem(faceName.substr(0, faceName.find('\0')));
    return -1;
}

void EnumFonts(Backend& backend, ListBox& target) {
    target.clear();
    for (const std::string& family : backend.fontFamilies()) {
        if (!text::canEncodeCp932(family)) continue;
        if (FontEnumProc(family, target) == 0) break;
    }
}

}  // namespace platform
