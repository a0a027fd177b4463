/*
 * Answers the main window's questions about a selected key row. It picks the font size for the
 * row's large value labels from fixed key lists. It finds the header rows around the row by
 * walking the grid with isHeaderRow. It also holds the explanation lines shown for the major item
 * that has no keys.
 */
#include "catalogue/navigation.h"

#include <algorithm>

#include "catalogue/catalogue.h"
#include "platform/forms/grid.h"

namespace pelko {

namespace {

constexpr std::array<std::string_view, 10> kSize9{"GCOM_100", "GCOM_110", "GCOM_120", "GCOM_130", "GCOM_140",
                                                  "GCOM_150", "GCOM_160", "GCOM_170", "GCOM_180", "GCOM_190"};
constexpr std::array<std::string_view, 6> kSize10{"AutoSaveDir", "LAYSCALE", "MWIDE", "MHIGH", "MDIST", "MPEN"};
constexpr std::array<std::string_view, 10> kSize12{"LD_AM", "LD_PM", "RD_AM", "RD_PM", "LD2_AM",
                                                   "LD2_PM", "RD2_AM", "RD2_PM", "S_SET5", "MOFST"};
constexpr std::array<std::string_view, 8> kSize18{"S_MESH_0", "S_STR1", "COM_LAY01", "COM_LAY11",
                                                  "COM_LAY21", "COM_LAY31", "COM_LAY41", "TNKZ_SET"};

// A linear search; the lists hold at most ten keys.
template <std::size_t N>
bool listed(const std::array<std::string_view, N>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The per-layer keys: LAYNAM_N, and LAYNAM_, LAYCOL_, LAYWID_, LAYTYP_ with a hexadecimal digit.
bool isLayerKey(std::string_view key) {
    constexpr std::array<std::string_view, 4> kPrefixes{"LAYNAM_", "LAYCOL_", "LAYWID_", "LAYTYP_"};
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    // LAYNAM_N is the one per-layer key whose last character is not a hexadecimal digit.
    if (key == "LAYNAM_N") return true;
    // Takes only a prefix plus exactly one upper-case digit: LAYCOL_A passes, while LAYCOL_a and
    // LAYCOL_10 do not.
    for (std::string_view p : kPrefixes)
        if (key.size() == p.size() + 1 && key.starts_with(p) && kDigits.find(key.back()) != std::string_view::npos)
            return true;
    return false;
}

}  // namespace

// Seventeen lines, blank ones at both ends included, for item::ExternalCommandKeys, whose keys
// text is empty.
const std::array<std::string_view, 17> kDirectExtCmdComment{
    "",
    "◎キーによる外部変形の直接実行",
    "",
    "  AUTOモードのカスタマイズクロックメニューで使用する外部変形用バッチファイル",
    "  名を設定してある場合、",
    "   [Ctrl]＋[A]～[Z]キーにより外部変形番号[100～125]",
    "   [Ctrl]＋[Shift]＋[A]～[Z]キーにより外部変形番号[150～175]",
    "  のバッチファイル名の外部変形が直接実行できます。",
    "  また、[A]～[Z]キー、[Shift]＋[A]～[Z]キーまたは[F2]～[F9]キーに",
    "  コマンド番号として[1100～1199]を設定すると、「コマンド番号 - 1000」に対する",
    "  外部変形番号[100～199]のバッチファイル名の外部変形が直接実行できます。",
    "  また、一度使用した外部変形用バッチファイルは[1200]の記述で再度実行できま",
    "  す。",
    "※メニューの[CTrl]+[P]等を使用する場合は、[CTrl]+[P]等の外部変形用",
    "  バッチファイル名をNULL「\"」にしてください。",
    "",
    "",
};

// The lists are disjoint, so the order of the tests only decides which list a key is found in. A
// key in none of them, such as ZOOM, gets 20.
double keyLabelFontSize(std::string_view key) {
    if (listed(kSize9, key)) return 9;
    if (listed(kSize10, key)) return 10;
    if (listed(kSize12, key) || isLayerKey(key)) return 12;
    if (listed(kSize18, key)) return 18;
    return 20;
}

// Walks upward. From a header row it finds the previous item's header. From the GCOM_100 row 228
// it finds 219; from row 1 it finds 0.
int headerRowAbove(const platform::FlexGrid& grid, int keyRow) {
    for (int r = keyRow - 1; r >= 1; --r)
        if (isHeaderRow(grid, r)) return r;
    return 0;
}

// From header row 219 it gives 238. From the last header row, 288, it gives the row count, 290, so
// callers can use the result as an end row.
int nextHeaderRowBelow(const platform::FlexGrid& grid, int row) {
    for (int r = row + 1; r < grid.rows(); ++r)
        if (isHeaderRow(grid, r)) return r;
    return grid.rows();
}

int firstWriteValueRow(const platform::FlexGrid& grid) {
    for (int r = 1; r < grid.rows(); ++r)
        if (!isHeaderRow(grid, r) && !grid.textMatrix(r, kColWrite).empty()) return r;
    return 0;
}

}  // namespace pelko
