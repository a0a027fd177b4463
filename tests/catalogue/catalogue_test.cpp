/*
 * Tests that building the catalogue fills a grid and the major-item list box into a fixed layout
 * of 290 rows and four columns, each item's header row followed by its key rows. The fixture
 * creates a headless backend, a form, the grid and the list, sets the grid width and one list
 * entry, and then calls buildCatalogue. The tests then check the resulting layout against kLayout.
 * They also check the lookups that search it, the text colours, and that the view is drawn only
 * once.
 */
#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/headless/headless_backend.h"

namespace pelko {
namespace {

// The rows of one major item. A firstKeyRow of 0 marks an item with no keys, which is item 26 in
// kLayout.
struct ItemRows {
    int index, header, firstKeyRow, lastKeyRow;
    const char* firstKey;
    const char* lastKey;
};

// Row layout of the catalogue: header row, key rows and first and last key of each item.
constexpr ItemRows kLayout[] = {
    {0, 1, 2, 21, "S_COMM_0", "OldVerSave"},       {1, 22, 23, 23, "R_STR0_00", "R_STR0_00"},
    {2, 24, 25, 25, "R_CROSS_SET", "R_CROSS_SET"}, {3, 26, 27, 56, "R_CROSS_ST1", "R_CROSS_ST30"},
    {4, 57, 58, 58, "S_MESH_0", "S_MESH_0"},       {5, 59, 60, 60, "ZOOM", "ZOOM"},
    {6, 61, 62, 62, "LAYSCALE", "LAYSCALE"},       {7, 63, 64, 81, "LTYPE_02", "LTYPE_HC"},
    {8, 82, 83, 97, "LCOLLOR_1", "LCOLLOR_M"},     {9, 98, 99, 99, "P_dpi", "P_dpi"},
    {10, 100, 101, 109, "PCOLLOR_1", "PCOLLOR_G"}, {11, 110, 111, 111, "MSET", "MSET"},
    {12, 112, 113, 118, "MHEN", "MOFST"},          {13, 119, 120, 127, "S_STR1", "S_SET5"},
    {14, 128, 129, 129, "ZF_SET", "ZF_SET"},       {15, 130, 131, 131, "SL_SET", "SL_SET"},
    {16, 132, 133, 133, "CU_SET", "CU_SET"},       {17, 134, 135, 135, "MS_SET", "MS_SET"},
    {18, 136, 137, 142, "HATCH_0", "HATCH_5"},     {19, 143, 144, 160, "LAYNAM_N", "LAYNAM_F"},
    {20, 161, 162, 177, "LAYCOL_0", "LAYCOL_F"},   {21, 178, 179, 194, "LAYWID_0", "LAYWID_F"},
    {22, 195, 196, 211, "LAYTYP_0", "LAYTYP_F"},   {23, 212, 213, 218, "COM_LAY00", "COM_LAY41"},
    {24, 219, 220, 237, "LD_AM", "GCOM_190"},      {25, 238, 239, 275, "N_KEY", "KEY76"},
    {26, 276, 0, 0, "", ""},                       {27, 277, 278, 278, "WD_COM", "WD_COM"},
    {28, 279, 280, 280, "AC_COM", "AC_COM"},       {29, 281, 282, 285, "TNKZ_SET", "TNKN_SET"},
    {30, 286, 287, 287, "JWW_USER", "JWW_USER"},   {31, 288, 289, 289, "REF_FILE", "REF_FILE"},
};

// Members are constructed in declaration order, and each control takes the one above it, so
// backend, forms and form must stay ahead of the grid and the list.
class CatalogueTest : public ::testing::Test {
protected:
    platform::HeadlessBackend backend;
    platform::Forms forms{backend};
    platform::Form form{forms, "A00_MAIN"};
    platform::FlexGrid grid{form, "MSFlexGrid1"};
    platform::ListBox list1{form, "List1"};
    CatalogueBuild built;

    void SetUp() override {
        // The width is set before the build because the two value columns share what is left of
        // it.
        grid.setWidth(8565);
        // After the build the list holds exactly 32 captions at indexes 0 to 31, so this entry
        // does not survive as a 33rd.
        list1.addItem("大項目");
        built = buildCatalogue(grid, list1);
    }
};

TEST_F(CatalogueTest, GridShapeAndHeadings) {
    EXPECT_EQ(grid.rows(), 290);
    EXPECT_EQ(grid.cols(), 4);
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(grid.fixedCols(), 2);
    EXPECT_EQ(grid.textMatrix(0, 0), "");
    // The 257 in this heading equals the number of distinct keys counted in
    // EveryRowMatchesTheItemLayout.
    EXPECT_EQ(grid.textMatrix(0, 1), "257コマンド数");
    EXPECT_EQ(grid.textMatrix(0, 2), "既定値");
    EXPECT_EQ(grid.textMatrix(0, 3), "書出値");
    EXPECT_EQ(grid.rowHeight(0), 300);
    EXPECT_EQ(grid.colWidth(0), 220);
    EXPECT_EQ(grid.colWidth(1), 1500);
    // (8565 - 1500 - 220 - 300) / 2 = 3272.5, a half going to the even neighbour.
    EXPECT_EQ(grid.colWidth(2), 3272);
    EXPECT_EQ(grid.colWidth(3), 3272);
    // The heading cells are all centred, while the value columns are left-aligned for every other
    // row.
    for (int c = 0; c < 4; ++c) EXPECT_EQ(grid.shownAlignment(0, c), platform::kGridCenterCenter);
    EXPECT_EQ(grid.colAlignment(0), platform::kGridCenterCenter);
    EXPECT_EQ(grid.colAlignment(1), platform::kGridCenterCenter);
    EXPECT_EQ(grid.colAlignment(2), platform::kGridLeftCenter);
    EXPECT_EQ(grid.colAlignment(3), platform::kGridLeftCenter);
    EXPECT_EQ(valueColumnWidth(8567), 3274);  // 3273.5 rounds to even
}

// Walks kLayout in order with expectedNextRow, so each header must directly follow the previous
// item's last row. The 289 rows after the heading are then covered with no gap. They are 32
// headers plus 257 key rows, and the set of keys catches any repeat.
TEST_F(CatalogueTest, EveryRowMatchesTheItemLayout) {
    ASSERT_EQ(list1.listCount(), 32);
    ASSERT_EQ(built.itemHeaders.size(), 32u);
    std::set<std::string> keys;
    int expectedNextRow = 1;
    for (const ItemRows& item : kLayout) {
        SCOPED_TRACE(item.index);
        EXPECT_EQ(item.header, expectedNextRow);
        EXPECT_EQ(headerRowOf(item.index), item.header);
        // Header row: "#", no key, the caption, nothing to write.
        EXPECT_EQ(grid.textMatrix(item.header, 0), "#");
        EXPECT_EQ(grid.textMatrix(item.header, 1), "");
        const std::string& caption = grid.textMatrix(item.header, 2);
        EXPECT_EQ(caption.rfind("◎", 0), 0u);
        EXPECT_EQ(grid.textMatrix(item.header, 3), "");
        EXPECT_EQ(list1.list(item.index), caption);
        EXPECT_EQ(built.itemHeaders[static_cast<std::size_t>(item.index)], caption);
        EXPECT_EQ(findHeaderRow(grid, caption), item.header);
        EXPECT_TRUE(isHeaderRow(grid, item.header));
        expectedNextRow = item.header + 1;
        // An item without keys leaves expectedNextRow at header + 1, so the next header must come
        // straight after.
        if (item.firstKeyRow == 0) continue;
        EXPECT_EQ(item.firstKeyRow, item.header + 1);
        EXPECT_EQ(grid.textMatrix(item.firstKeyRow, 1), item.firstKey);
        EXPECT_EQ(grid.textMatrix(item.lastKeyRow, 1), item.lastKey);
        // The key count equals the row span, e.g. item 3 has 56 - 27 + 1 = 30 keys, R_CROSS_ST1 to
        // R_CROSS_ST30.
        EXPECT_EQ(majorItemKeys(item.index).size(), static_cast<std::size_t>(item.lastKeyRow - item.firstKeyRow + 1));
        for (int r = item.firstKeyRow; r <= item.lastKeyRow; ++r) {
            const std::string& key = grid.textMatrix(r, 1);
            EXPECT_FALSE(key.empty());
            // insert reports false in .second when the key is already in the set.
            EXPECT_TRUE(keys.insert(key).second) << "duplicate key " << key;
            EXPECT_EQ(grid.textMatrix(r, 0), "");
            EXPECT_EQ(grid.textMatrix(r, 2), "");
            EXPECT_EQ(grid.textMatrix(r, 3), "");
            EXPECT_EQ(findKeyRow(grid, key), r);
            EXPECT_FALSE(isHeaderRow(grid, r));
        }
        expectedNextRow = item.lastKeyRow + 1;
    }
    EXPECT_EQ(expectedNextRow, 290);
    EXPECT_EQ(keys.size(), 257u);
}

TEST_F(CatalogueTest, ExternalCommandRowsAndTextColours) {
    // Rows 228 to 237 are the last ten key rows of item 24, GCOM_100 to GCOM_190 in steps of 10.
    EXPECT_EQ(built.gcomRow, 228);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(grid.textMatrix(228 + i, 1), "GCOM_1" + std::to_string(i) + "0");
    // The check starts at row 1, so header rows must show the same colours as key rows.
    for (int r = 1; r < grid.rows(); ++r) {
        EXPECT_EQ(grid.shownForeColor(r, 2), platform::rgb(0, 0, 240)) << r;
        EXPECT_EQ(grid.shownForeColor(r, 3), platform::rgb(255, 0, 0)) << r;
    }
}

TEST_F(CatalogueTest, SearchesFindOnlyWholeKnownTexts) {
    // Item 26 has no keys: its header row is followed by the next header row.
    EXPECT_EQ(grid.textMatrix(276, 2), "◎キーによる外部変形の直接実行");
    EXPECT_TRUE(isHeaderRow(grid, 277));
    EXPECT_TRUE(majorItemKeys(26).empty());
    EXPECT_EQ(findKeyRow(grid, "S_COMM_10"), 0);   // a key of a newer file version
    EXPECT_EQ(findKeyRow(grid, "s_comm_0"), 0);    // case matters
    EXPECT_EQ(findKeyRow(grid, "R_CROSS_ST1"), 27);
    EXPECT_EQ(findKeyRow(grid, ""), 0);            // header rows hold no key
    EXPECT_EQ(findKeyRow(grid, "REF_FILE"), 289);
    // A read value that equals a caption does not make a key row a header row.
    grid.setTextMatrix(2, 2, "◎一般設定");
    // Row 2 still holds the caption after row 1 is cleared, yet the search gives 0. Only header
    // rows are matched, and 0 means not found.
    EXPECT_EQ(findHeaderRow(grid, "◎一般設定"), 1);
    grid.setTextMatrix(1, 2, "");
    EXPECT_EQ(findHeaderRow(grid, "◎一般設定"), 0);
}

// The view of the grid is refreshed once, when the catalogue is whole, and the caller's redraw
// setting is kept: a grid whose redraw is off stays off and is not drawn at all.
TEST(CatalogueBuildTest, GridIsDrawnOnceWhenWhole) {
    // Each pass builds its own controls, so the second build does not start from a grid that
    // already holds a catalogue.
    for (const bool redrawBefore : {true, false}) {
        SCOPED_TRACE(redrawBefore);
        platform::HeadlessBackend backend;
        platform::Forms forms{backend};
        platform::Form form{forms, "A00_MAIN"};
        platform::FlexGrid grid{form, "MSFlexGrid1"};
        platform::ListBox list1{form, "List1"};
        grid.setWidth(8565);
        grid.setRedraw(redrawBefore);
        // What each refresh would draw in the last row: its key and the colour of its value.
        std::vector<std::string> drawnLastCells;
        grid.viewUpdate = [&] {
            const int last = grid.rows() - 1;
            // A refresh made before the grid has its columns is recorded as "narrow", so an early
            // draw shows up as an extra entry.
            drawnLastCells.push_back(grid.cols() <= kColWrite ? std::string("narrow")
                                     : grid.textMatrix(last, kColKey) + "|" + std::to_string(grid.shownForeColor(last, kColWrite)));
        };
        buildCatalogue(grid, list1);
        // The redraw setting the caller had is restored after the build.
        EXPECT_EQ(grid.redraw(), redrawBefore);
        const std::vector<std::string> expected =
            redrawBefore ? std::vector<std::string>{"REF_FILE|" + std::to_string(platform::rgb(255, 0, 0))}
                         : std::vector<std::string>{};
        EXPECT_EQ(drawnLastCells, expected);
    }
}

}  // namespace
}  // namespace pelko
