#pragma once
// What the main window's key selection and deletion need of the catalogue: the size of the
// large value labels per key, the explanation shown for the major item without keys, and the
// walks from a key row to its major item's header rows.
#include <array>
#include <string_view>

namespace platform {
class FlexGrid;
}

namespace pelko {

// Font size in points of the large labels L既定値 and L書出値 while the key is selected:
// smaller for keys with long values.
double keyLabelFontSize(std::string_view key);

// The explanation list of the major item without keys, shown for its entry "コメント".
extern const std::array<std::string_view, 17> kDirectExtCmdComment;

// The header row of the major item that holds the key row, or 0.
int headerRowAbove(const platform::FlexGrid& grid, int keyRow);
// The next header row below the row, or the grid's row count when none follows.
int nextHeaderRowBelow(const platform::FlexGrid& grid, int row);
// The first key row that has a value to write, or 0. Header rows never count, whatever their
// column 3 holds.
int firstWriteValueRow(const platform::FlexGrid& grid);

}  // namespace pelko
