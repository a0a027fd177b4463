#pragma once
// The settings catalogue: the main window's grid, one header row per major item followed by
// one row per key. Column 0 is the disable mark, 1 the key, 2 the value read, 3 the value to
// write. Rows are fixed once built; keys and headers are found by text.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalogue/major_items.h"
#include "jwf/import_jwf.h"

namespace platform {
class FlexGrid;
class ListBox;
}

namespace pelko {

enum CatalogueColumn : int { kColMark = 0, kColKey = 1, kColRead = 2, kColWrite = 3 };

inline constexpr int kMarkColWidth = 220;
inline constexpr int kKeyColWidth = 1500;
inline constexpr int kScrollBarRoom = 300;

// The keys of major item k, in grid order.
std::vector<std::string_view> majorItemKeys(int k);
// Grid row of major item k's header row, from the table (the rows never move).
int headerRowOf(int k);

struct CatalogueBuild {
    std::vector<std::string> itemHeaders;  // caption of each major item's header row
    int gcomRow = 0;                       // row of the first external-command key
};

// Fills List1 with the captions and builds the grid: headings, header and key rows, column
// widths, alignments and text colours.
CatalogueBuild buildCatalogue(platform::FlexGrid& grid, platform::ListBox& list1);

// Width of each of the two value columns for a grid of the given width.
int valueColumnWidth(int gridWidth);

// Row of the key (whole text, case matters), or 0 when no row holds it.
int findKeyRow(const platform::FlexGrid& grid, std::string_view key);
// Header row whose caption (column 2) equals the text, or 0.
int findHeaderRow(const platform::FlexGrid& grid, std::string_view caption);
// Header rows are the rows without a key; row 0 holds the headings.
bool isHeaderRow(const platform::FlexGrid& grid, int row);

// Empties the read values of the key rows, the values to write and the disable marks, and
// paints the value cells white. Header rows keep their caption.
void ClearGridValues(platform::FlexGrid& grid);

// The rows of the catalogue's keys, for finding many keys in one pass; the first row of a key
// wins, as in findKeyRow. The keys are views of the grid's key cells: it lives no longer than
// they stay as they are.
class KeyRows {
public:
    explicit KeyRows(const platform::FlexGrid& grid);
    // The key's row, or 0 when no row holds it.
    int row(std::string_view key) const;

private:
    std::unordered_map<std::string_view, int> rows_;
};

// The row of each setting's key, or 0 for a key no row has; the first row of a key wins, as in
// findKeyRow.
std::vector<int> settingRows(const platform::FlexGrid& grid, const std::vector<JwfSetting>& settings);

// Moves each setting's value into column 2 of its row (as settingRows gives them), leaving the
// setting's value empty; the settings of row 0 are dropped.
void storeSettings(platform::FlexGrid& grid, std::vector<JwfSetting>& settings, const std::vector<int>& rows);

}  // namespace pelko
