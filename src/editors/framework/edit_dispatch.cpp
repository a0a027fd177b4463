#include "editors/framework/edit_dispatch.h"

#include <array>
#include <vector>

#include "catalogue/catalogue.h"
#include "editors/framework/fields.h"
#include "platform/forms/grid.h"
#include "state/messages.h"

namespace pelko {

namespace {

// The grid as a group reads it while it hands over. Start text of a row: its value to write,
// or its read value when that is empty.
struct HandOver {
    ProgramState& st;
    platform::FlexGrid& grid;

    std::string text(int row, int col) const {
        if (row < 1 || row >= grid.rows()) return {};
        return grid.textMatrix(row, col);
    }
    std::string start(int row) const {
        std::string w = text(row, kColWrite);
        return w.empty() ? text(row, kColRead) : w;
    }
    // The column a group handed over as one list reads all its keys from, decided once on
    // one row of the group.
    int groupColumn(int row) const { return text(row, kColWrite).empty() ? kColRead : kColWrite; }
    std::vector<std::string> column(int first, int count, int col) const {
        std::vector<std::string> out;
        for (int j = 0; j < count; ++j) out.push_back(text(first + j, col));
        return out;
    }
    std::vector<std::string> starts(int first, int count) const {
        std::vector<std::string> out;
        for (int j = 0; j < count; ++j) out.push_back(start(first + j));
        return out;
    }
    int row(std::string_view key) const { return findKeyRow(grid, key); }
    const std::string& caption(int k) const { return st.ItemHeaders.at(static_cast<std::size_t>(k)); }

    // Header row of major item k into HeaderRow[slot]. An empty value-to-write cell receives
    // the caption (which makes the writer put the item's comment block) and the mark that lets
    // キャンセル take it back; a header that already has one is left alone.
    void mark(int headerRow, int k, int slot) {
        if (headerRow < 1) return;
        st.HeaderRow[static_cast<std::size_t>(slot)] = headerRow;
        if (text(headerRow, kColWrite).empty()) {
            grid.setTextMatrix(headerRow, kColWrite, caption(k));
            st.HeaderMarked[static_cast<std::size_t>(slot)] = kTrue;
        }
    }
    void header(int k, int slot) { mark(findHeaderRow(grid, caption(k)), k, slot); }
    // The header of item k found by walking up from a row of its keys.
    int walkUpToHeader(int from, int k) const {
        for (int r = from; r >= 1; --r)
            if (isHeaderRow(grid, r) && text(r, kColRead) == caption(k)) return r;
        return 0;
    }
    void top(int row) {
        if (row >= grid.fixedRows() && row < grid.rows()) grid.setTopRow(row);
    }
    // PickIndex: the place of the double-clicked key among count rows from first.
    bool pick(int first, int count) {
        if (st.KeyRow < first || st.KeyRow >= first + count) return false;
        st.PickIndex = st.KeyRow - first;
        return true;
    }
    // A group of one key: the double-clicked row.
    void keyRowOnly() {
        st.EditRow[1] = st.KeyRow;
        st.EditValue[1] = start(st.KeyRow);
    }
    // Rows r .. r+count-1 into EditRow1.. and EditValue1.., each start text by its own row.
    void consecutive(int r, int count) {
        for (int i = 0; i < count; ++i) {
            st.EditRow[static_cast<std::size_t>(i + 1)] = r + i;
            st.EditValue[static_cast<std::size_t>(i + 1)] = start(r + i);
        }
    }
};

namespace handover {

// ---- General settings, units, cursor, mesh and zoom.

void A01_S_COMM_0_RV_C(HandOver& h) {
    h.header(0, 1);
    h.top(h.st.HeaderRow[1]);
    const int r = h.row("S_COMM_0");
    h.st.EditBaseRow = h.st.EditRow[1] = r;
    h.st.EditValue[1] = h.start(r);
    const int c = h.row("COM_RV_C");
    h.st.EditRow[2] = c;
    h.st.EditValue[2] = h.start(c);
}

void A02_LRD2_RD2(HandOver& h) {
    // Both keys, whichever was double-clicked; the editor addresses them from EditBaseRow.
    h.header(0, 1);
    h.st.EditBaseRow = h.row("LD2_RV");
    h.st.EditValue[1] = h.start(h.row("LD2_RV"));
    h.st.EditValue[2] = h.start(h.row("RD2_RV"));
}

void A03_COM_RV01_TO_COM_RV41(HandOver& h) {
    h.header(0, 1);
    const int r = h.row("COM_RV01");
    h.st.EditBaseRow = r;
    h.consecutive(r, 5);
    h.top(r - 4);
}

void oneGeneralKey(HandOver& h) {
    h.header(0, 1);
    h.top(h.st.HeaderRow[1]);
    h.keyRowOnly();
}

void A11_S_COMM_8(HandOver& h) {
    h.header(0, 1);
    h.top(h.st.HeaderRow[1]);
    h.st.EditRow[1] = h.row("S_COMM_8");
    h.st.EditValue[1] = h.start(h.st.EditRow[1]);
    h.st.EditRow[2] = h.row("S_COMM_9");
    h.st.EditValue[2] = h.start(h.st.EditRow[2]);
}

void A12_ASDir_OVSave(HandOver& h) {
    h.header(0, 1);
    const int a = h.row("AutoSaveDir");
    h.st.EditBaseRow = h.st.EditRow[1] = a;
    h.st.EditValue[1] = h.start(a);
    h.st.EditRow[2] = h.row("OldVerSave");
    h.st.EditValue[2] = h.start(h.st.EditRow[2]);
    h.top(a - 18);
}

void B01_R_STR0_00(HandOver& h) {
    h.header(1, 1);
    h.keyRowOnly();
    h.top(h.st.KeyRow - 1);
}

void C01_R_CROSS_SET(HandOver& h) {
    h.header(2, 1);
    h.keyRowOnly();
}

void D01_R_CROSS_ST(HandOver& h) {
    h.header(3, 1);
    const int r = h.row("R_CROSS_ST1");
    h.st.EditRow[1] = r;
    h.top(r - 1);
    // The lines in use, in order, from the column decided on the first line's row. Lines
    // after an empty row are handed over too: the editor writes back all 30 rows, so a line
    // it was not given would be erased.
    const int col = h.groupColumn(r);
    std::vector<std::string> lines;
    for (const std::string& t : h.column(r, 30, col))
        if (!t.empty()) lines.push_back(t);
    h.st.LoopK = static_cast<int>(lines.size());
    if (!lines.empty()) {
        h.st.EditValues = std::move(lines);
        h.st.LoopJ = h.st.LoopK;
    }
}

void E01_S_MESH_0(HandOver& h) {
    h.header(4, 1);
    h.keyRowOnly();
}

void F01_ZOOM(HandOver& h) {
    h.header(5, 1);
    h.keyRowOnly();
}

void G01_LAYSCALE(HandOver& h) {
    h.header(6, 1);
    h.keyRowOnly();
}

// ---- Line types, colours, text, dimensions, coordinates, hatch and layers.

// A group handed over as one list of count keys from firstKey's row, each key starting from
// its own value to write, else its read value. One column for the whole group would lose read
// values (a key without a value to write starting from its default because another key has
// one) and overwrite values to write.
void listGroup(HandOver& h, int item, std::string_view firstKey, int count) {
    h.header(item, 1);
    const int r = h.row(firstKey);
    h.st.EditBaseRow = h.st.EditRow[1] = r;
    h.st.EditValues = h.starts(r, count);
    h.top(r - 1);
    h.pick(r, count);
}

void H01_LTYPE(HandOver& h) { listGroup(h, 7, "LTYPE_02", 17); }

void H02_LTYPE_HC(HandOver& h) {
    h.header(7, 1);
    h.keyRowOnly();
    h.top(h.st.KeyRow - 18);
}

void I01_LCOLLOR(HandOver& h) { listGroup(h, 8, "LCOLLOR_1", 15); }

void J01_PCOLLOR(HandOver& h) {
    h.header(9, 1);
    h.header(10, 2);
    const int dpi = h.row("P_dpi");
    h.st.EditRow[1] = dpi;
    h.top(dpi - 1);
    const int first = h.row("PCOLLOR_1");
    h.st.EditRow[2] = h.st.EditBaseRow = first;
    h.st.EditValue[1] = h.start(dpi);
    h.st.EditValues = h.starts(first, 9);
    h.pick(first, 9);
}

void oneTextKey(HandOver& h, int item, int topOffset) {
    h.header(item, 1);
    h.keyRowOnly();
    h.top(h.st.KeyRow - topOffset);
}

void K01_MSET(HandOver& h) { oneTextKey(h, 11, 1); }
void L01_MHEN(HandOver& h) { oneTextKey(h, 12, 1); }

void L02_MWIDE_MPEN(HandOver& h) {
    h.header(12, 1);
    const int r = h.row("MWIDE");
    h.st.EditBaseRow = h.st.EditRow[1] = r;
    for (int i = 0; i < 4; ++i) h.st.EditValue[static_cast<std::size_t>(i + 1)] = h.start(r + i);
    h.top(r - 2);
}

void L03_MOFST(HandOver& h) { oneTextKey(h, 12, 6); }
void M01_S_STR1(HandOver& h) { oneTextKey(h, 13, 1); }

void M02_S_STR2_S_STR3(HandOver& h) {
    h.header(13, 1);
    h.top(h.st.HeaderRow[1]);
    const int r = h.row("S_STR2");
    h.st.EditBaseRow = r;
    h.consecutive(r, 2);
}

// The dimension groups, like the colour groups, take each key's start from its own row: a key
// with only a read value keeps it when another key of the group has a value to write.
void dimensionList(HandOver& h, std::string_view firstKey, int count) {
    h.header(13, 1);
    h.top(h.st.HeaderRow[1]);
    const int r = h.row(firstKey);
    h.st.EditBaseRow = h.st.EditRow[1] = r;
    h.st.EditValues = h.starts(r, count);
}

void M03_S_SET1_TO_S_SET3(HandOver& h) { dimensionList(h, "S_SET1", 3); }
void M04_S_SET4_TO_S_SET5(HandOver& h) { dimensionList(h, "S_SET4", 2); }

void N01_ZF_SET_CU_SET(HandOver& h) {
    h.header(14, 1);
    const int zf = h.row("ZF_SET");
    h.st.EditRow[1] = h.st.EditBaseRow = zf;
    h.top(zf - 1);
    h.st.EditValue[1] = h.start(zf);
    h.st.EditRow[2] = h.row("SL_SET");
    h.header(15, 2);
    h.st.EditValue[2] = h.start(h.st.EditRow[2]);
    h.st.EditRow[3] = h.row("CU_SET");
    h.header(16, 3);
    h.st.EditValue[3] = h.start(h.st.EditRow[3]);
}

void P01_MS_SET_HATCH(HandOver& h) {
    h.header(17, 1);
    const int ms = h.row("MS_SET");
    h.st.EditRow[1] = h.st.EditBaseRow = ms;
    h.top(ms - 1);
    h.st.EditValue[1] = h.start(ms);
    const int h0 = h.row("HATCH_0");
    h.header(18, 2);
    h.st.EditRow[2] = h0;
    h.st.EditValue[2] = h.start(h0);
    // Each hatch row from its own row, as in listGroup: HATCH_0's column would put defaults
    // over read rows, or read values over edited ones.
    h.st.EditValues = h.starts(h0 + 1, 5);
    if (h.pick(h0 + 1, 5)) h.st.PickFound = kTrue;
}

void R01_LAYNAM_COL_TYP(HandOver& h) {
    ProgramState& st = h.st;
    // Four blocks of 16 keys, each under its own header; the first header is found by
    // walking up from the double-clicked key, the others follow block by block.
    const int h1 = h.walkUpToHeader(st.KeyRow, 19);
    h.mark(h1, 19, 1);
    st.EditRow[1] = h1 + 1;
    st.EditValue[1] = h.start(st.EditRow[1]);
    st.EditValues = h.starts(st.EditRow[1] + 1, 16);
    h.mark(st.EditRow[1] + 17, 20, 2);
    st.EditRow[2] = st.EditRow[1] + 18;
    st.EditValues2 = h.starts(st.EditRow[2], 16);
    h.mark(st.EditRow[2] + 16, 21, 3);
    st.EditRow[3] = st.EditRow[2] + 17;
    st.EditValues3 = h.starts(st.EditRow[3], 16);
    h.mark(st.EditRow[3] + 16, 22, 4);
    st.EditRow[4] = st.EditRow[3] + 17;
    st.EditValues4 = h.starts(st.EditRow[4], 16);
    for (int first : {st.EditRow[1] + 1, st.EditRow[2], st.EditRow[3], st.EditRow[4]})
        if (h.pick(first, 16)) st.PickFound = kTrue;
    if (st.EditKey == "LAYNAM_N") {
        st.PickIndex = 0;
        st.PickFound = kFalse;
    }
}

void S01_COM_LAY00_TO_COM_LAY41(HandOver& h) {
    h.header(23, 1);
    const int r = h.row("COM_LAY00");
    h.consecutive(r, 6);
    h.top(r - 1);
}

// ---- Command assignment and the feature keys of the last major items.

// The clock menus and the external commands: count rows from the first key, the clicked one
// preselected; both scroll the item's header to the top.
void commandRows(HandOver& h, std::string_view firstKey, int count, int topOffset) {
    h.header(24, 1);
    const int r = h.row(firstKey);
    h.consecutive(r, count);
    h.top(r - topOffset);
    h.pick(r, count);
}

void T01_LD_RD(HandOver& h) { commandRows(h, "LD_AM", 8, 1); }
void T02_GCOM(HandOver& h) { commandRows(h, "GCOM_100", 10, 9); }

void U01_KEY(HandOver& h) {
    ProgramState& st = h.st;
    const int h1 = h.walkUpToHeader(st.KeyRow, 25);
    h.mark(h1, 25, 1);
    const int nKey = h1 + 1;
    st.EditRow[1] = st.EditBaseRow = nKey;
    st.EditValue[1] = h.start(nKey);
    for (int i = 0; i < 34; ++i) {
        const int row = nKey + 1 + i;
        // Command number alone, then with Shift. A single field is the key's own number; the
        // editor puts its default in the empty Shift entry.
        FieldCutter f(trimBlanks(h.start(row)));
        auto& entry = st.KeyTable[static_cast<std::size_t>(i)];
        entry[0] = f.next();
        entry[1] = f.takeRest();
        if (row == st.KeyRow) {
            st.PickFound = kTrue;
            st.PickIndex = i;
        }
    }
    st.EditRow[2] = nKey + 35;
    st.EditValue[2] = trimBlanks(h.start(st.EditRow[2]));
    st.EditRow[3] = nKey + 36;
    st.EditValue[3] = trimBlanks(h.start(st.EditRow[3]));
}

void oneFeatureKey(HandOver& h, int item) {
    h.header(item, 1);
    h.keyRowOnly();
    h.top(h.st.KeyRow - 1);
}

void V01_WD_COM(HandOver& h) { oneFeatureKey(h, 27); }
void W01_AC_COM(HandOver& h) { oneFeatureKey(h, 28); }
void X01_TNKZ_SET(HandOver& h) { oneFeatureKey(h, 29); }

void X02_TNK3_NM1_TO_TNKN_SET(HandOver& h) {
    // Only EditRow1: the editor addresses the other two rows from it.
    h.header(29, 1);
    const int r = h.row("TNK3_NM1");
    h.st.EditRow[1] = r;
    for (int i = 0; i < 3; ++i) h.st.EditValue[static_cast<std::size_t>(i + 1)] = h.start(r + i);
    h.top(r - 1);
}

void Y01_JWW_USER(HandOver& h) {
    h.header(30, 1);
    h.header(31, 2);
    const int user = h.row("JWW_USER");
    h.st.EditRow[1] = user;
    h.st.EditValue[1] = h.start(user);
    h.st.EditRow[2] = h.row("REF_FILE");
    h.st.EditValue[2] = h.start(h.st.EditRow[2]);
    h.top(user - 1);
}

}  // namespace handover

struct EditGroup {
    std::string_view form;
    std::string_view keys{};  // separated by single blanks
    std::array<int, 4> items{-1, -1, -1, -1};  // and every key of these major items
    void (*handOver)(HandOver&) = nullptr;
};

bool listed(std::string_view key, std::string_view keys) {
    while (!keys.empty()) {
        const std::size_t sp = keys.find(' ');
        if (keys.substr(0, sp) == key) return true;
        if (sp == std::string_view::npos) break;
        keys.remove_prefix(sp + 1);
    }
    return false;
}

bool holds(const EditGroup& g, std::string_view key) {
    if (key.empty()) return false;
    if (listed(key, g.keys)) return true;
    for (int k : g.items)
        if (k >= 0)
            for (std::string_view itemKey : majorItemKeys(k))
                if (itemKey == key) return true;
    return false;
}

// The groups in the order the keys are tested; the first group that lists a key wins.
const std::array<EditGroup, 42> kEditGroups{{
    {.form = "A01_S_COMM_0_RV_C", .keys = "S_COMM_0 COM_RV_C", .handOver = handover::A01_S_COMM_0_RV_C},
    {.form = "A02_LRD2_RD2", .keys = "LD2_RV RD2_RV", .handOver = handover::A02_LRD2_RD2},
    {.form = "A03_COM_RV01_TO_COM_RV41", .keys = "COM_RV01 COM_RV11 COM_RV21 COM_RV31 COM_RV41",
     .handOver = handover::A03_COM_RV01_TO_COM_RV41},
    {.form = "A04_S_COMM_1", .keys = "S_COMM_1", .handOver = handover::oneGeneralKey},
    {.form = "A05_S_COMM_2", .keys = "S_COMM_2", .handOver = handover::oneGeneralKey},
    {.form = "A06_S_COMM_3", .keys = "S_COMM_3", .handOver = handover::oneGeneralKey},
    {.form = "A07_S_COMM_4", .keys = "S_COMM_4", .handOver = handover::oneGeneralKey},
    {.form = "A08_S_COMM_5", .keys = "S_COMM_5", .handOver = handover::oneGeneralKey},
    {.form = "A09_S_COMM_6", .keys = "S_COMM_6", .handOver = handover::oneGeneralKey},
    {.form = "A10_S_COMM_7", .keys = "S_COMM_7", .handOver = handover::oneGeneralKey},
    {.form = "A11_S_COMM_8", .keys = "S_COMM_8 S_COMM_9", .handOver = handover::A11_S_COMM_8},
    {.form = "A12_ASDir_OVSave", .keys = "AutoSaveDir OldVerSave", .handOver = handover::A12_ASDir_OVSave},
    {.form = "B01_R_STR0_00", .keys = "R_STR0_00", .handOver = handover::B01_R_STR0_00},
    {.form = "C01_R_CROSS_SET", .keys = "R_CROSS_SET", .handOver = handover::C01_R_CROSS_SET},
    {.form = "D01_R_CROSS_ST", .items = {3, -1, -1, -1}, .handOver = handover::D01_R_CROSS_ST},
    {.form = "E01_S_MESH_0", .keys = "S_MESH_0", .handOver = handover::E01_S_MESH_0},
    {.form = "F01_ZOOM", .keys = "ZOOM", .handOver = handover::F01_ZOOM},
    {.form = "G01_LAYSCALE", .keys = "LAYSCALE", .handOver = handover::G01_LAYSCALE},
    {.form = "H01_LTYPE",
     .keys = "LTYPE_02 LTYPE_03 LTYPE_04 LTYPE_05 LTYPE_06 LTYPE_07 LTYPE_08 LTYPE_09 LTYPE_R1 LTYPE_R2 LTYPE_R3 "
             "LTYPE_R4 LTYPE_R5 LTYPE_L1 LTYPE_L2 LTYPE_L3 LTYPE_L4",
     .handOver = handover::H01_LTYPE},
    {.form = "H02_LTYPE_HC", .keys = "LTYPE_HC", .handOver = handover::H02_LTYPE_HC},
    {.form = "I01_LCOLLOR", .items = {8, -1, -1, -1}, .handOver = handover::I01_LCOLLOR},
    {.form = "J01_PCOLLOR", .items = {9, 10, -1, -1}, .handOver = handover::J01_PCOLLOR},
    {.form = "K01_MSET", .keys = "MSET", .handOver = handover::K01_MSET},
    {.form = "L01_MHEN", .keys = "MHEN", .handOver = handover::L01_MHEN},
    {.form = "L02_MWIDE_MPEN", .keys = "MWIDE MHIGH MDIST MPEN", .handOver = handover::L02_MWIDE_MPEN},
    {.form = "L03_MOFST", .keys = "MOFST", .handOver = handover::L03_MOFST},
    {.form = "M01_S_STR1", .keys = "S_STR1", .handOver = handover::M01_S_STR1},
    {.form = "M02_S_STR2_S_STR3", .keys = "S_STR2 S_STR3", .handOver = handover::M02_S_STR2_S_STR3},
    {.form = "M03_S_SET1_TO_S_SET3", .keys = "S_SET1 S_SET2 S_SET3", .handOver = handover::M03_S_SET1_TO_S_SET3},
    {.form = "M04_S_SET4_TO_S_SET5", .keys = "S_SET4 S_SET5", .handOver = handover::M04_S_SET4_TO_S_SET5},
    {.form = "N01_ZF_SET_CU_SET", .keys = "ZF_SET CU_SET SL_SET", .handOver = handover::N01_ZF_SET_CU_SET},
    {.form = "P01_MS_SET_HATCH", .keys = "MS_SET", .items = {18, -1, -1, -1}, .handOver = handover::P01_MS_SET_HATCH},
    {.form = "R01_LAYNAM_COL_TYP", .items = {19, 20, 21, 22}, .handOver = handover::R01_LAYNAM_COL_TYP},
    {.form = "S01_COM_LAY00_TO_COM_LAY41", .items = {23, -1, -1, -1}, .handOver = handover::S01_COM_LAY00_TO_COM_LAY41},
    {.form = "T01_LD_RD", .keys = "LD_AM LD_PM RD_AM RD_PM LD2_AM LD2_PM RD2_AM RD2_PM", .handOver = handover::T01_LD_RD},
    {.form = "T02_GCOM",
     .keys = "GCOM_100 GCOM_110 GCOM_120 GCOM_130 GCOM_140 GCOM_150 GCOM_160 GCOM_170 GCOM_180 GCOM_190",
     .handOver = handover::T02_GCOM},
    {.form = "U01_KEY", .items = {25, -1, -1, -1}, .handOver = handover::U01_KEY},
    {.form = "V01_WD_COM", .keys = "WD_COM", .handOver = handover::V01_WD_COM},
    {.form = "W01_AC_COM", .keys = "AC_COM", .handOver = handover::W01_AC_COM},
    {.form = "X01_TNKZ_SET", .keys = "TNKZ_SET", .handOver = handover::X01_TNKZ_SET},
    {.form = "X02_TNK3_NM1_TO_TNKN_SET", .keys = "TNK3_NM1 TNK3_NM2 TNKN_SET",
     .handOver = handover::X02_TNK3_NM1_TO_TNKN_SET},
    {.form = "Y01_JWW_USER", .keys = "JWW_USER REF_FILE", .handOver = handover::Y01_JWW_USER},
}};

const EditGroup* groupOf(std::string_view key) {
    for (const EditGroup& g : kEditGroups)
        if (holds(g, key)) return &g;
    return nullptr;
}

}  // namespace

std::string_view editorFormOf(std::string_view key) {
    const EditGroup* g = groupOf(key);
    return g ? g->form : std::string_view{};
}

std::string EditDispatch(Context& ctx, platform::FlexGrid& grid, std::string_view key) {
    const EditGroup* g = groupOf(key);
    if (!g) return {};
    HandOver h{ctx.state, grid};
    g->handOver(h);
    const std::string form(g->form);
    const EditorFactory* editor = builtInEditor(form);
    if (auto it = ctx.state.Editors.find(form); it != ctx.state.Editors.end()) editor = &it->second;
    // An editor whose load fails is reported and gone; the caller's refresh follows as after
    // any closing.
    if (editor) openWindow(ctx.backend, form, [&] { (*editor)(ctx); });
    return form;
}

}  // namespace pelko
