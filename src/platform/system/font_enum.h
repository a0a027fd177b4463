#pragma once
// The installed font families, handed one by one to FontEnumProc, which adds each face name
// to the list box of the window being filled.
#include <string>

namespace platform {

class Backend;
class ListBox;

// Adds the face name (up to its first NUL) to the list; returns -1 so that the enumeration
// goes on.
int FontEnumProc(const std::string& faceName, ListBox& target);

// The calling protocol of a font list: empties the list, then hands every installed family to
// FontEnumProc. Families that code page 932 cannot name are left out, as the settings file
// could not hold them. Sorting the names into a form's own lists is the caller's work.
void EnumFonts(Backend& backend, ListBox& target);

}  // namespace platform
