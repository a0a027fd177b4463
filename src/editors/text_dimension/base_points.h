#pragma once
// The nine base points of a text, as the text editors' lists name them: the digit Zo_dov
// numbers the point with, a full-width blank, and where the point lies.
#include <string_view>

namespace pelko {

inline constexpr std::string_view kBasePointItems[] = {
    "1　左下", "2　中下", "3　右下", "4　左中", "5　中中", "6　右中", "7　左上", "8　中上", "9　右上",
};

}  // namespace pelko
