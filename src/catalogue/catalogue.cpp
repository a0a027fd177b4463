/*
 * Builds the main window's settings grid from kMajorItemTable and finds rows in it by text.
 * buildCatalogue lays out one header row per major item, followed by one row per key. A header row
 * holds its caption in column 2, a "#" in column 0 and an empty key cell. isHeaderRow, findKeyRow,
 * findHeaderRow and ClearGridValues rely on that empty key cell to tell header rows from key rows.
 * headerRowOf works out the same rows from the table alone. KeyRows, settingRows and storeSettings
 * place many imported settings into the read column in one pass.
 */
#include "catalogue/catalogue.h"

#include <unordered_map>

#include "platform/forms/control.h"
#include "platform/forms/grid.h"
#include "platform/text/number.h"

namespace pelko {

namespace {
constexpr platform::Color kReadTextColor = platform::rgb(0, 0, 240);
constexpr platform::Color kWriteTextColor = platform::rgb(255, 0, 0);
}  // namespace

// Splits on single blanks, so an empty keys text, as for item::ExternalCommandKeys, gives no keys.
// For "HATCH_0 HATCH_1" the blank at 7 gives "HATCH_0"; then no blank is left and "HATCH_1" ends
// the list. The views point into the constexpr table, and .at throws std::out_of_range for k
// outside 0 to 31.
std::vector<std::string_view> majorItemKeys(int k) {
    std::vector<std::string_view> out;
    std::string_view keys = kMajorItemTable.at(static_cast<std::size_t>(k)).keys;
    while (!keys.empty()) {
        std::size_t sp = keys.find(' ');
        out.push_back(keys.substr(0, sp));
        if (sp == std::string_view::npos) break;
        keys.remove_prefix(sp + 1);
    }
    return out;
}

// Row 1 is item 0's header, and each earlier item adds its header and its keys. Item 0 has 20
// keys, so headerRowOf(1) is 1 + 21 = 22, and headerRowOf(24) is 219.
int headerRowOf(int k) {
    int row = 1;
    for (int i = 0; i < k; ++i) row += 1 + static_cast<int>(majorItemKeys(i).size());
    return row;
}

// Splits what the mark column, the key column and the scroll-bar room leave between the two value
// columns: a 9000 grid gives (9000 - 220 - 1500 - 300) / 2 = 3490.
int valueColumnWidth(int gridWidth) {
    double share = (gridWidth - kKeyColWidth - kMarkColWidth - kScrollBarRoom) / 2.0;
    return static_cast<int>(platform::text::roundHalfEven(share));
}

CatalogueBuild buildCatalogue(platform::FlexGrid& grid, platform::ListBox& list1) {
    CatalogueBuild out;
    list1.clear();
    for (const MajorItem& item : kMajorItemTable) list1.addItem(std::string(item.caption));
    // List entry k and itemHeaders[k] belong to kMajorItemTable[k], since the list is filled in
    // table order.
    out.itemHeaders.resize(static_cast<std::size_t>(list1.listCount()));

    // The grid is drawn once, when it is whole, not after each of its cells.
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    // 300 rows give room while filling. setRows(row + 1) below trims them to what the table uses:
    // 290, with 32 header rows and 257 key rows.
    grid.setRows(300);
    grid.setCols(4);
    grid.setFixedRows(1);
    grid.setFixedCols(2);
    const int share = valueColumnWidth(grid.width());
    grid.setColWidth(kColMark, kMarkColWidth);
    grid.setColWidth(kColKey, kKeyColWidth);
    grid.setColWidth(kColRead, share);
    grid.setColWidth(kColWrite, share);
    grid.setRowHeight(0, 300);
    for (int c = 0; c < 4; ++c) {
        grid.setRow(0);
        grid.setCol(c);
        grid.setCellAlignment(platform::kGridCenterCenter);
    }
    grid.setTextMatrix(0, kColRead, "既定値");
    grid.setTextMatrix(0, kColWrite, "書出値");

    int row = 0;
    int keyCount = 0;
    for (std::size_t k = 0; k < kMajorItemTable.size(); ++k) {
        ++row;
        std::string caption(kMajorItemTable[k].caption);
        // Header rows get a caption and a "#" but nothing in the key column, which is what
        // isHeaderRow tests.
        grid.setTextMatrix(row, kColRead, caption);
        out.itemHeaders[k] = caption;
        grid.setTextMatrix(row, kColMark, "#");
        for (std::string_view key : majorItemKeys(static_cast<int>(k))) {
            ++row;
            grid.setTextMatrix(row, kColKey, std::string(key));
            ++keyCount;
            // gcomRow stays 0 if no key is GCOM_100; with the shown table it is 219 + 9 = 228.
            if (key == "GCOM_100") out.gcomRow = row;
        }
    }
    grid.setTextMatrix(0, kColKey, std::to_string(keyCount) + "コマンド数");
    grid.setRows(row + 1);

    grid.setColAlignment(kColMark, platform::kGridCenterCenter);
    grid.setColAlignment(kColKey, platform::kGridCenterCenter);
    grid.setColAlignment(kColRead, platform::kGridLeftCenter);
    grid.setColAlignment(kColWrite, platform::kGridLeftCenter);
    // Colours are set cell by cell through the current row and column, header rows included.
    for (int r = 1; r < grid.rows(); ++r) {
        grid.setRow(r);
        grid.setCol(kColRead);
        grid.setCellForeColor(kReadTextColor);
        grid.setCol(kColWrite);
        grid.setCellForeColor(kWriteTextColor);
    }
    // Restores the redraw state the grid had on entry rather than forcing it on.
    grid.setRedraw(redraw);
    return out;
}

int findKeyRow(const platform::FlexGrid& grid, std::string_view key) {
    if (key.empty()) return 0;  // header rows have an empty key cell
    for (int r = 1; r < grid.rows(); ++r)
        if (grid.textMatrix(r, kColKey) == key) return r;
    return 0;
}

int findHeaderRow(const platform::FlexGrid& grid, std::string_view caption) {
    // Only header rows count: a key's read value may well equal a caption.
    if (caption.empty()) return 0;
    for (int r = 1; r < grid.rows(); ++r)
        if (isHeaderRow(grid, r) && grid.textMatrix(r, kColRead) == caption) return r;
    return 0;
}

bool isHeaderRow(const platform::FlexGrid& grid, int row) {
    // Row 0 and rows outside the grid are never header rows, so callers may pass any row number.
    return row >= 1 && row < grid.rows() && grid.textMatrix(row, kColKey).empty();
}

void ClearGridValues(platform::FlexGrid& grid) {
    for (int r = 1; r < grid.rows(); ++r) {
        grid.setRow(r);
        grid.setCol(kColRead);
        grid.setCellBackColor(platform::qbColor(15));
        grid.setCol(kColWrite);
        grid.setCellBackColor(platform::qbColor(15));
        grid.setTextMatrix(r, kColWrite, "");
        // Header rows lose only their value to write; their caption and "#" mark stay.
        if (isHeaderRow(grid, r)) continue;
        grid.setTextMatrix(r, kColRead, "");
        grid.setTextMatrix(r, kColMark, "");
    }
}

KeyRows::KeyRows(const platform::FlexGrid& grid) {
    for (int r = 1; r < grid.rows(); ++r) {
        const std::string& key = grid.textMatrix(r, kColKey);
        // try_emplace keeps the first row of a key that appears twice, as findKeyRow's top-down
        // search does. Header rows, whose key cell is empty, are not stored, so row("") gives 0.
        if (!key.empty()) rows_.try_emplace(key, r);
    }
}

int KeyRows::row(std::string_view key) const {
    const auto it = rows_.find(key);
    return it == rows_.end() ? 0 : it->second;
}

std::vector<int> settingRows(const platform::FlexGrid& grid, const std::vector<JwfSetting>& settings) {
    // One pass over the grid instead of a search per setting: a file may hold thousands of lines.
    const KeyRows keys(grid);
    std::vector<int> rows;
    rows.reserve(settings.size());
    // rows[i] belongs to settings[i]; a key no row holds gives 0.
    for (const JwfSetting& s : settings) rows.push_back(keys.row(s.key));
    return rows;
}

void storeSettings(platform::FlexGrid& grid, std::vector<JwfSetting>& settings, const std::vector<int>& rows) {
    // Stops at the shorter of the two vectors; a setting whose row is 0 keeps its value untouched.
    for (std::size_t i = 0; i < settings.size() && i < rows.size(); ++i)
        if (rows[i] != 0) grid.setTextMatrix(rows[i], kColRead, std::move(settings[i].value));
}

}  // namespace pelko
