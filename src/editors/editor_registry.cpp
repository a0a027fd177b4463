// The editor windows the edit dispatch can show: one row each in kEditors (form, the keys or
// major items it edits, its hand-over, how it opens), with the hand-overs above the table. A
// new editor window is one row here, and a hand-over of its own when no shared one fits.
//
// A hand-over fills the hand-over variables of ProgramState from the grid before the editor
// opens: the header row of each major item of the group (marked when its value to write is
// empty), the rows of the keys and their start texts, the place of the double-clicked key, and
// the row the grid scrolls to.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/major_items.h"
#include "editors/framework/edit_dispatch.h"
#include "editors/framework/fields.h"
#include "editors/general/A01_S_COMM_0_RV_C.h"
#include "editors/general/A02_LRD2_RD2.h"
#include "editors/general/A03_COM_RV01_TO_COM_RV41.h"
#include "editors/general/A04_S_COMM_1.h"
#include "editors/general/A05_S_COMM_2.h"
#include "editors/general/A06_S_COMM_3.h"
#include "editors/general/A07_S_COMM_4.h"
#include "editors/general/A08_S_COMM_5.h"
#include "editors/general/A09_S_COMM_6.h"
#include "editors/general/A10_S_COMM_7.h"
#include "editors/general/A11_S_COMM_8.h"
#include "editors/general/A12_ASDir_OVSave.h"
#include "editors/units_cursor/B01_R_STR0_00.h"
#include "editors/units_cursor/C01_R_CROSS_SET.h"
#include "editors/units_cursor/D01_R_CROSS_ST.h"
#include "editors/units_cursor/E01_S_MESH_0.h"
#include "editors/units_cursor/F01_ZOOM.h"
#include "editors/units_cursor/G01_LAYSCALE.h"
#include "editors/linetype_colour/H01_LTYPE.h"
#include "editors/linetype_colour/H02_LTYPE_HC.h"
#include "editors/linetype_colour/I01_LCOLLOR.h"
#include "editors/linetype_colour/J01_PCOLLOR.h"
#include "editors/text_dimension/K01_MSET.h"
#include "editors/text_dimension/L01_MHEN.h"
#include "editors/text_dimension/L02_MWIDE_MPEN.h"
#include "editors/text_dimension/L03_MOFST.h"
#include "editors/text_dimension/M01_S_STR1.h"
#include "editors/text_dimension/M02_S_STR2_S_STR3.h"
#include "editors/text_dimension/M03_S_SET1_TO_S_SET3.h"
#include "editors/text_dimension/M04_S_SET4_TO_S_SET5.h"
#include "editors/coordinate_hatch/N01_ZF_SET_CU_SET.h"
#include "editors/coordinate_hatch/P01_MS_SET_HATCH.h"
#include "editors/layers/R01_LAYNAM_COL_TYP.h"
#include "editors/layers/S01_COM_LAY00_TO_COM_LAY41.h"
#include "editors/commands/T01_LD_RD.h"
#include "editors/commands/T02_GCOM.h"
#include "editors/commands/U01_KEY.h"
#include "editors/features/V01_WD_COM.h"
#include "editors/features/W01_AC_COM.h"
#include "editors/features/X01_TNKZ_SET.h"
#include "editors/features/X02_TNK3_NM1_TO_TNKN_SET.h"
#include "editors/features/Y01_JWW_USER.h"

namespace pelko {

namespace {

namespace handover {

// ---- General settings, units, cursor, mesh and zoom.

void A01_S_COMM_0_RV_C(HandOver& h) {
    h.header(item::General, 1);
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
    h.header(item::General, 1);
    h.st.EditBaseRow = h.row("LD2_RV");
    h.st.EditValue[1] = h.start(h.row("LD2_RV"));
    h.st.EditValue[2] = h.start(h.row("RD2_RV"));
}

void A03_COM_RV01_TO_COM_RV41(HandOver& h) {
    h.header(item::General, 1);
    const int r = h.row("COM_RV01");
    h.st.EditBaseRow = r;
    h.consecutive(r, 5);
    h.top(r - 4);
}

void oneGeneralKey(HandOver& h) {
    h.header(item::General, 1);
    h.top(h.st.HeaderRow[1]);
    h.keyRowOnly();
}

void A11_S_COMM_8(HandOver& h) {
    h.header(item::General, 1);
    h.top(h.st.HeaderRow[1]);
    h.st.EditRow[1] = h.row("S_COMM_8");
    h.st.EditValue[1] = h.start(h.st.EditRow[1]);
    h.st.EditRow[2] = h.row("S_COMM_9");
    h.st.EditValue[2] = h.start(h.st.EditRow[2]);
}

void A12_ASDir_OVSave(HandOver& h) {
    h.header(item::General, 1);
    const int a = h.row("AutoSaveDir");
    h.st.EditBaseRow = h.st.EditRow[1] = a;
    h.st.EditValue[1] = h.start(a);
    h.st.EditRow[2] = h.row("OldVerSave");
    h.st.EditValue[2] = h.start(h.st.EditRow[2]);
    h.top(a - 18);
}

void B01_R_STR0_00(HandOver& h) {
    h.header(item::OtherUnits, 1);
    h.keyRowOnly();
    h.top(h.st.KeyRow - 1);
}

void C01_R_CROSS_SET(HandOver& h) {
    h.header(item::CrossCursor, 1);
    h.keyRowOnly();
}

void D01_R_CROSS_ST(HandOver& h) {
    h.header(item::CrossCursorGlyphs, 1);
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
    h.header(item::ScaleMarks, 1);
    h.keyRowOnly();
}

void F01_ZOOM(HandOver& h) {
    h.header(item::Zoom, 1);
    h.keyRowOnly();
}

void G01_LAYSCALE(HandOver& h) {
    h.header(item::LayerGroupScales, 1);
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

void H01_LTYPE(HandOver& h) { listGroup(h, item::LineTypes, "LTYPE_02", 17); }

void H02_LTYPE_HC(HandOver& h) {
    h.header(item::LineTypes, 1);
    h.keyRowOnly();
    h.top(h.st.KeyRow - 18);
}

void I01_LCOLLOR(HandOver& h) { listGroup(h, item::ScreenColours, "LCOLLOR_1", 15); }

void J01_PCOLLOR(HandOver& h) {
    h.header(item::PrinterDpi, 1);
    h.header(item::PrinterColours, 2);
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

void K01_MSET(HandOver& h) { oneTextKey(h, item::TextOptions, 1); }
void L01_MHEN(HandOver& h) { oneTextKey(h, item::TextSizes, 1); }

void L02_MWIDE_MPEN(HandOver& h) {
    h.header(item::TextSizes, 1);
    const int r = h.row("MWIDE");
    h.st.EditBaseRow = h.st.EditRow[1] = r;
    for (int i = 0; i < 4; ++i) h.st.EditValue[static_cast<std::size_t>(i + 1)] = h.start(r + i);
    h.top(r - 2);
}

void L03_MOFST(HandOver& h) { oneTextKey(h, item::TextSizes, 6); }
void M01_S_STR1(HandOver& h) { oneTextKey(h, item::Dimensions, 1); }

void M02_S_STR2_S_STR3(HandOver& h) {
    h.header(item::Dimensions, 1);
    h.top(h.st.HeaderRow[1]);
    const int r = h.row("S_STR2");
    h.st.EditBaseRow = r;
    h.consecutive(r, 2);
}

// The dimension groups, like the colour groups, take each key's start from its own row: a key
// with only a read value keeps it when another key of the group has a value to write.
void dimensionList(HandOver& h, std::string_view firstKey, int count) {
    h.header(item::Dimensions, 1);
    h.top(h.st.HeaderRow[1]);
    const int r = h.row(firstKey);
    h.st.EditBaseRow = h.st.EditRow[1] = r;
    h.st.EditValues = h.starts(r, count);
}

void M03_S_SET1_TO_S_SET3(HandOver& h) { dimensionList(h, "S_SET1", 3); }
void M04_S_SET4_TO_S_SET5(HandOver& h) { dimensionList(h, "S_SET4", 2); }

// The first key of a group of several items, right under its item's header: its row into
// EditRow1 and EditBaseRow, its start text into EditValue1, the grid scrolled to the header.
void firstKeyOfItems(HandOver& h, int item, std::string_view key) {
    h.header(item, 1);
    const int r = h.row(key);
    h.st.EditRow[1] = h.st.EditBaseRow = r;
    h.top(r - 1);
    h.st.EditValue[1] = h.start(r);
}

void N01_ZF_SET_CU_SET(HandOver& h) {
    firstKeyOfItems(h, item::CoordinateFile, "ZF_SET");
    h.st.EditRow[2] = h.row("SL_SET");
    h.header(item::SelectCopyMove, 2);
    h.st.EditValue[2] = h.start(h.st.EditRow[2]);
    h.st.EditRow[3] = h.row("CU_SET");
    h.header(item::Measurement, 3);
    h.st.EditValue[3] = h.start(h.st.EditRow[3]);
}

void P01_MS_SET_HATCH(HandOver& h) {
    firstKeyOfItems(h, item::TextTally, "MS_SET");
    const int h0 = h.row("HATCH_0");
    h.header(item::Hatch, 2);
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
    const int h1 = h.walkUpToHeader(st.KeyRow, item::LayerNames);
    h.mark(h1, item::LayerNames, 1);
    st.EditRow[1] = h1 + 1;
    st.EditValue[1] = h.start(st.EditRow[1]);
    st.EditValues = h.starts(st.EditRow[1] + 1, 16);
    h.mark(st.EditRow[1] + 17, item::LayerColours, 2);
    st.EditRow[2] = st.EditRow[1] + 18;
    st.EditValues2 = h.starts(st.EditRow[2], 16);
    h.mark(st.EditRow[2] + 16, item::LayerWidths, 3);
    st.EditRow[3] = st.EditRow[2] + 17;
    st.EditValues3 = h.starts(st.EditRow[3], 16);
    h.mark(st.EditRow[3] + 16, item::LayerLineTypes, 4);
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
    h.header(item::CommandLayers, 1);
    const int r = h.row("COM_LAY00");
    h.consecutive(r, 6);
    h.top(r - 1);
}

// ---- Command assignment and the feature keys of the last major items.

// The clock menus and the external commands: count rows from the first key, the clicked one
// preselected; both scroll the item's header to the top.
void commandRows(HandOver& h, std::string_view firstKey, int count, int topOffset) {
    h.header(item::ClockMenusAndBatches, 1);
    const int r = h.row(firstKey);
    h.consecutive(r, count);
    h.top(r - topOffset);
    h.pick(r, count);
}

void T01_LD_RD(HandOver& h) { commandRows(h, "LD_AM", 8, 1); }
void T02_GCOM(HandOver& h) { commandRows(h, "GCOM_100", 10, 9); }

void U01_KEY(HandOver& h) {
    ProgramState& st = h.st;
    const int h1 = h.walkUpToHeader(st.KeyRow, item::KeyCustomisation);
    h.mark(h1, item::KeyCustomisation, 1);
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

void V01_WD_COM(HandOver& h) { oneFeatureKey(h, item::TemporaryCommands); }
void W01_AC_COM(HandOver& h) { oneFeatureKey(h, item::AutoClockMenu); }
void X01_TNKZ_SET(HandOver& h) { oneFeatureKey(h, item::SkyMap); }

void X02_TNK3_NM1_TO_TNKN_SET(HandOver& h) {
    // Only EditRow1: the editor addresses the other two rows from it.
    h.header(item::SkyMap, 1);
    const int r = h.row("TNK3_NM1");
    h.st.EditRow[1] = r;
    for (int i = 0; i < 3; ++i) h.st.EditValue[static_cast<std::size_t>(i + 1)] = h.start(r + i);
    h.top(r - 1);
}

void Y01_JWW_USER(HandOver& h) {
    h.header(item::OverwriteLimit, 1);
    h.header(item::TextFileReference, 2);
    const int user = h.row("JWW_USER");
    h.st.EditRow[1] = user;
    h.st.EditValue[1] = h.start(user);
    h.st.EditRow[2] = h.row("REF_FILE");
    h.st.EditValue[2] = h.start(h.st.EditRow[2]);
    h.top(user - 1);
}

}  // namespace handover

// Registers an editor window under its class name, which is its form name.
#define EDITOR(Form) .form = #Form, .open = &openEditorWindow<Form>

// One row per editor window, in the order the keys are tested: the first row that lists a key
// wins.
constexpr std::array<EditorEntry, 42> kEditors{{
    {EDITOR(A01_S_COMM_0_RV_C), .keys = "S_COMM_0 COM_RV_C", .handOver = handover::A01_S_COMM_0_RV_C},
    {EDITOR(A02_LRD2_RD2), .keys = "LD2_RV RD2_RV", .handOver = handover::A02_LRD2_RD2},
    {EDITOR(A03_COM_RV01_TO_COM_RV41), .keys = "COM_RV01 COM_RV11 COM_RV21 COM_RV31 COM_RV41",
     .handOver = handover::A03_COM_RV01_TO_COM_RV41},
    {EDITOR(A04_S_COMM_1), .keys = "S_COMM_1", .handOver = handover::oneGeneralKey},
    {EDITOR(A05_S_COMM_2), .keys = "S_COMM_2", .handOver = handover::oneGeneralKey},
    {EDITOR(A06_S_COMM_3), .keys = "S_COMM_3", .handOver = handover::oneGeneralKey},
    {EDITOR(A07_S_COMM_4), .keys = "S_COMM_4", .handOver = handover::oneGeneralKey},
    {EDITOR(A08_S_COMM_5), .keys = "S_COMM_5", .handOver = handover::oneGeneralKey},
    {EDITOR(A09_S_COMM_6), .keys = "S_COMM_6", .handOver = handover::oneGeneralKey},
    {EDITOR(A10_S_COMM_7), .keys = "S_COMM_7", .handOver = handover::oneGeneralKey},
    {EDITOR(A11_S_COMM_8), .keys = "S_COMM_8 S_COMM_9", .handOver = handover::A11_S_COMM_8},
    {EDITOR(A12_ASDir_OVSave), .keys = "AutoSaveDir OldVerSave", .handOver = handover::A12_ASDir_OVSave},
    {EDITOR(B01_R_STR0_00), .keys = "R_STR0_00", .handOver = handover::B01_R_STR0_00},
    {EDITOR(C01_R_CROSS_SET), .keys = "R_CROSS_SET", .handOver = handover::C01_R_CROSS_SET},
    {EDITOR(D01_R_CROSS_ST), .items = majorItems(item::CrossCursorGlyphs), .handOver = handover::D01_R_CROSS_ST},
    {EDITOR(E01_S_MESH_0), .keys = "S_MESH_0", .handOver = handover::E01_S_MESH_0},
    {EDITOR(F01_ZOOM), .keys = "ZOOM", .handOver = handover::F01_ZOOM},
    {EDITOR(G01_LAYSCALE), .keys = "LAYSCALE", .handOver = handover::G01_LAYSCALE},
    {EDITOR(H01_LTYPE),
     .keys = "LTYPE_02 LTYPE_03 LTYPE_04 LTYPE_05 LTYPE_06 LTYPE_07 LTYPE_08 LTYPE_09 LTYPE_R1 LTYPE_R2 LTYPE_R3 "
             "LTYPE_R4 LTYPE_R5 LTYPE_L1 LTYPE_L2 LTYPE_L3 LTYPE_L4",
     .handOver = handover::H01_LTYPE},
    {EDITOR(H02_LTYPE_HC), .keys = "LTYPE_HC", .handOver = handover::H02_LTYPE_HC},
    {EDITOR(I01_LCOLLOR), .items = majorItems(item::ScreenColours), .handOver = handover::I01_LCOLLOR},
    {EDITOR(J01_PCOLLOR), .items = majorItems(item::PrinterDpi, item::PrinterColours), .handOver = handover::J01_PCOLLOR},
    {EDITOR(K01_MSET), .keys = "MSET", .handOver = handover::K01_MSET},
    {EDITOR(L01_MHEN), .keys = "MHEN", .handOver = handover::L01_MHEN},
    {EDITOR(L02_MWIDE_MPEN), .keys = "MWIDE MHIGH MDIST MPEN", .handOver = handover::L02_MWIDE_MPEN},
    {EDITOR(L03_MOFST), .keys = "MOFST", .handOver = handover::L03_MOFST},
    {EDITOR(M01_S_STR1), .keys = "S_STR1", .handOver = handover::M01_S_STR1},
    {EDITOR(M02_S_STR2_S_STR3), .keys = "S_STR2 S_STR3", .handOver = handover::M02_S_STR2_S_STR3},
    {EDITOR(M03_S_SET1_TO_S_SET3), .keys = "S_SET1 S_SET2 S_SET3", .handOver = handover::M03_S_SET1_TO_S_SET3},
    {EDITOR(M04_S_SET4_TO_S_SET5), .keys = "S_SET4 S_SET5", .handOver = handover::M04_S_SET4_TO_S_SET5},
    {EDITOR(N01_ZF_SET_CU_SET), .keys = "ZF_SET CU_SET SL_SET", .handOver = handover::N01_ZF_SET_CU_SET},
    {EDITOR(P01_MS_SET_HATCH), .keys = "MS_SET", .items = majorItems(item::Hatch), .handOver = handover::P01_MS_SET_HATCH},
    {EDITOR(R01_LAYNAM_COL_TYP),
     .items = majorItems(item::LayerNames, item::LayerColours, item::LayerWidths, item::LayerLineTypes),
     .handOver = handover::R01_LAYNAM_COL_TYP},
    {EDITOR(S01_COM_LAY00_TO_COM_LAY41), .items = majorItems(item::CommandLayers),
     .handOver = handover::S01_COM_LAY00_TO_COM_LAY41},
    {EDITOR(T01_LD_RD), .keys = "LD_AM LD_PM RD_AM RD_PM LD2_AM LD2_PM RD2_AM RD2_PM", .handOver = handover::T01_LD_RD},
    {EDITOR(T02_GCOM),
     .keys = "GCOM_100 GCOM_110 GCOM_120 GCOM_130 GCOM_140 GCOM_150 GCOM_160 GCOM_170 GCOM_180 GCOM_190",
     .handOver = handover::T02_GCOM},
    {EDITOR(U01_KEY), .items = majorItems(item::KeyCustomisation), .handOver = handover::U01_KEY},
    {EDITOR(V01_WD_COM), .keys = "WD_COM", .handOver = handover::V01_WD_COM},
    {EDITOR(W01_AC_COM), .keys = "AC_COM", .handOver = handover::W01_AC_COM},
    {EDITOR(X01_TNKZ_SET), .keys = "TNKZ_SET", .handOver = handover::X01_TNKZ_SET},
    {EDITOR(X02_TNK3_NM1_TO_TNKN_SET), .keys = "TNK3_NM1 TNK3_NM2 TNKN_SET",
     .handOver = handover::X02_TNK3_NM1_TO_TNKN_SET},
    {EDITOR(Y01_JWW_USER), .keys = "JWW_USER REF_FILE", .handOver = handover::Y01_JWW_USER},
}};

#undef EDITOR

}  // namespace

std::span<const EditorEntry> registeredEditors() { return kEditors; }

}  // namespace pelko
