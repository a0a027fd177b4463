#pragma once
// The help of every catalogue key as the key-help popup shows it: the popup's size, where its
// title starts, and the body lines that name each field of the value by its circled number.
#include <span>
#include <string_view>

namespace pelko {

// The two rows that also resize the popup's body label.
enum class BodyResize { None, Width, Height };

struct KeyHelpRow {
    std::string_view key;
    int width;              // popup width in twips
    int height;             // popup height in twips
    int titleLeft;          // left edge of the title label in twips
    std::string_view body;  // the body lines joined by CR LF
    BodyResize bodyResize = BodyResize::None;
};

// One row per catalogue key, in catalogue order.
std::span<const KeyHelpRow> keyHelpTable();

// The row of a key (exact, case-sensitive match), or nullptr for a name that is no catalogue key.
const KeyHelpRow* findKeyHelp(std::string_view key);

}  // namespace pelko
