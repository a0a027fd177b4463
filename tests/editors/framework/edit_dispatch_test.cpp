#include "editors/framework/edit_dispatch.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"
#include "editors/framework/highlight.h"

namespace pelko {
namespace {

// What a recording editor saw when the dispatch showed it.
struct Shown {
    std::string form;
    ProgramState st;
    int topRow = 0;
};

class EditDispatchTest : public testing::EditorFixture {
protected:
    // Every editor of the table records instead of opening; `also` runs inside it (an editor
    // writing a value, for instance).
    void record(const std::string& form, std::function<void()> also = {}) {
        state.Editors[form] = [this, form, also](Context& c) {
            shown.push_back({form, c.state, m.MSFlexGrid1.topRow()});
            if (also) also();
        };
    }
    const Shown& last() const { return shown.back(); }
    std::vector<Shown> shown;
};

TEST_F(EditDispatchTest, EveryGroupHandsOver) {
    struct Case {
        const char* key;
        const char* form;
        std::vector<int> rows;     // EditRow1, EditRow2, ... as far as the group sets them
        int baseRow;               // EditBaseRow; 0: not checked
        int topRow;
        int pick;
        std::vector<int> headers;  // HeaderRow1, ... each marked
    };
    const Case cases[] = {
        {"S_COMM_0", "A01_S_COMM_0_RV_C", {2, 10}, 2, 1, 0, {1}},
        {"COM_RV_C", "A01_S_COMM_0_RV_C", {2, 10}, 2, 1, 0, {1}},
        {"RD2_RV", "A02_LRD2_RD2", {}, 3, 1, 0, {1}},
        {"COM_RV31", "A03_COM_RV01_TO_COM_RV41", {5, 6, 7, 8, 9}, 5, 1, 0, {1}},
        {"S_COMM_4", "A07_S_COMM_4", {14}, 0, 1, 0, {1}},
        {"S_COMM_9", "A11_S_COMM_8", {18, 19}, 0, 1, 0, {1}},
        {"OldVerSave", "A12_ASDir_OVSave", {20, 21}, 20, 2, 0, {1}},
        {"R_STR0_00", "B01_R_STR0_00", {23}, 0, 22, 0, {22}},
        {"R_CROSS_SET", "C01_R_CROSS_SET", {25}, 0, 24, 0, {24}},
        {"R_CROSS_ST5", "D01_R_CROSS_ST", {27}, 0, 26, 0, {26}},
        {"S_MESH_0", "E01_S_MESH_0", {58}, 0, 57, 0, {57}},
        {"ZOOM", "F01_ZOOM", {60}, 0, 59, 0, {59}},
        {"LAYSCALE", "G01_LAYSCALE", {62}, 0, 61, 0, {61}},
        {"LTYPE_R3", "H01_LTYPE", {64}, 64, 63, 10, {63}},
        {"LTYPE_HC", "H02_LTYPE_HC", {81}, 0, 63, 0, {63}},
        {"LCOLLOR_K", "I01_LCOLLOR", {83}, 83, 82, 11, {82}},
        {"PCOLLOR_G", "J01_PCOLLOR", {99, 101}, 101, 98, 8, {98, 100}},
        {"P_dpi", "J01_PCOLLOR", {99, 101}, 101, 98, 0, {98, 100}},
        {"MSET", "K01_MSET", {111}, 0, 110, 0, {110}},
        {"MHEN", "L01_MHEN", {113}, 0, 112, 0, {112}},
        {"MPEN", "L02_MWIDE_MPEN", {114}, 114, 112, 0, {112}},
        {"MOFST", "L03_MOFST", {118}, 0, 112, 0, {112}},
        {"S_STR1", "M01_S_STR1", {120}, 0, 119, 0, {119}},
        {"S_STR3", "M02_S_STR2_S_STR3", {121, 122}, 121, 119, 0, {119}},
        {"S_SET2", "M03_S_SET1_TO_S_SET3", {123}, 123, 119, 0, {119}},
        {"S_SET5", "M04_S_SET4_TO_S_SET5", {126}, 126, 119, 0, {119}},
        {"CU_SET", "N01_ZF_SET_CU_SET", {129, 131, 133}, 129, 128, 0, {128, 130, 132}},
        {"HATCH_3", "P01_MS_SET_HATCH", {135, 137}, 135, 134, 2, {134, 136}},
        {"LAYTYP_F", "R01_LAYNAM_COL_TYP", {144, 162, 179, 196}, 0, 195, 15, {143, 161, 178, 195}},
        {"COM_LAY21", "S01_COM_LAY00_TO_COM_LAY41", {213, 214, 215, 216, 217, 218}, 0, 212, 0, {212}},
        {"RD2_PM", "T01_LD_RD", {220, 221, 222, 223, 224, 225, 226, 227}, 0, 219, 7, {219}},
        {"GCOM_190", "T02_GCOM", {228, 229, 230, 231, 232, 233, 234, 235, 236, 237}, 0, 219, 9, {219}},
        {"KEYF9", "U01_KEY", {239, 274, 275}, 239, 238, 33, {238}},
        {"WD_COM", "V01_WD_COM", {278}, 0, 277, 0, {277}},
        {"AC_COM", "W01_AC_COM", {280}, 0, 279, 0, {279}},
        {"TNKZ_SET", "X01_TNKZ_SET", {282}, 0, 281, 0, {281}},
        {"TNKN_SET", "X02_TNK3_NM1_TO_TNKN_SET", {283}, 0, 282, 0, {281}},
        {"REF_FILE", "Y01_JWW_USER", {287, 289}, 0, 286, 0, {286, 288}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        record(c.form, [&] {
            for (int h : c.headers) EXPECT_EQ(m.MSFlexGrid1.textMatrix(h, kColWrite), m.MSFlexGrid1.textMatrix(h, kColRead));
        });
        state.PickIndex = 99;
        shown.clear();
        doubleClick(c.key);
        ASSERT_EQ(shown.size(), 1u);
        const ProgramState& s = last().st;
        EXPECT_EQ(last().form, c.form);
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(s.EditRow[i + 1], c.rows[i]) << "EditRow" << i + 1;
        }
        if (c.baseRow) {
            EXPECT_EQ(s.EditBaseRow, c.baseRow);
        }
        EXPECT_EQ(last().topRow, c.topRow);
        EXPECT_EQ(s.PickIndex, c.pick);
        for (std::size_t i = 0; i < c.headers.size(); ++i) {
            EXPECT_EQ(s.HeaderRow[i + 1], c.headers[i]);
            EXPECT_EQ(s.HeaderMarked[i + 1], kTrue);
        }
        EXPECT_EQ(s.EditKey, c.key);
        EXPECT_EQ(s.MajorIndex, itemOf(c.key));
        // The recording editor wrote nothing: the tail takes the header captions' values to
        // write as values too, so clear them for the next case.
        for (int h : c.headers) m.MSFlexGrid1.setTextMatrix(h, kColWrite, "");
    }
}

TEST_F(EditDispatchTest, StartTextsRowByRowOrByTheGroupsColumn) {
    for (const char* form : {"A01_S_COMM_0_RV_C", "H01_LTYPE", "I01_LCOLLOR", "J01_PCOLLOR", "M03_S_SET1_TO_S_SET3",
                             "M04_S_SET4_TO_S_SET5", "P01_MS_SET_HATCH", "R01_LAYNAM_COL_TYP"})
        record(form);
    setRead("S_COMM_0", "read");
    setRead("COM_RV_C", "41");
    setWritten("COM_RV_C", "23");
    doubleClick("COM_RV_C");
    EXPECT_EQ(last().st.EditValue[1], "read");
    EXPECT_EQ(last().st.EditValue[2], "23");

    // The line types and the colour groups take each key's start from its own row, whatever
    // the first key has.
    setRead("LTYPE_05", "read 05");
    setWritten("LTYPE_05", "write 05");
    setRead("LTYPE_L4", "read L4");
    doubleClick("LTYPE_05");
    EXPECT_EQ(last().st.EditValues.size(), 17u);
    EXPECT_EQ(last().st.EditValues[3], "write 05");
    EXPECT_EQ(last().st.EditValues[16], "read L4");
    EXPECT_EQ(last().st.PickIndex, 3);

    setWritten("P_dpi", "600");
    setRead("PCOLLOR_3", "read 3");
    setRead("PCOLLOR_4", "read 4");
    setWritten("PCOLLOR_4", "write 4");
    doubleClick("PCOLLOR_3");
    EXPECT_EQ(last().st.EditValue[1], "600");
    EXPECT_EQ(last().st.EditValues.size(), 9u);
    EXPECT_EQ(last().st.EditValues[2], "read 3");
    EXPECT_EQ(last().st.EditValues[3], "write 4");
    EXPECT_EQ(last().st.EditValues[0], "");
    setWritten("P_dpi", "");
    setRead("LCOLLOR_1", "read 1");
    setRead("LCOLLOR_5", "read 5");
    setWritten("LCOLLOR_M", "write M");
    doubleClick("LCOLLOR_M");
    EXPECT_EQ(last().st.EditValues.size(), 15u);
    EXPECT_EQ(last().st.EditValues[0], "read 1");
    EXPECT_EQ(last().st.EditValues[4], "read 5");
    EXPECT_EQ(last().st.EditValues[14], "write M");
    EXPECT_EQ(last().st.PickIndex, 14);
    setWritten("LCOLLOR_1", "write 1");
    doubleClick("LCOLLOR_1");
    EXPECT_EQ(last().st.EditValues[0], "write 1");
    EXPECT_EQ(last().st.EditValues[4], "read 5");

    // So do the dimension groups.
    setRead("S_SET1", "read 1");
    setRead("S_SET2", "read 2");
    setWritten("S_SET2", "write 2");
    setRead("S_SET3", "read 3");
    doubleClick("S_SET3");
    EXPECT_EQ(last().st.EditValues, (std::vector<std::string>{"read 1", "write 2", "read 3"}));
    setWritten("S_SET4", "write 4");
    setRead("S_SET5", "read 5");
    doubleClick("S_SET5");
    EXPECT_EQ(last().st.EditValues, (std::vector<std::string>{"write 4", "read 5"}));

    // The layer blocks are read row by row.
    setRead("LAYCOL_3", "5");
    setWritten("LAYWID_3", "2");
    setRead("LAYNAM_N", "names");
    doubleClick("LAYNAM_N");
    EXPECT_EQ(last().st.EditValue[1], "names");
    EXPECT_EQ(last().st.EditValues2[3], "5");
    EXPECT_EQ(last().st.EditValues3[3], "2");
    EXPECT_EQ(last().st.EditValues4.size(), 16u);
    EXPECT_EQ(last().st.PickIndex, 0);
    EXPECT_EQ(last().st.PickFound, kFalse);
    doubleClick("LAYCOL_0");
    EXPECT_EQ(last().st.PickFound, kTrue);

    // A mark left by one group is not seen by the next double-click.
    doubleClick("HATCH_3");
    EXPECT_EQ(last().st.PickFound, kTrue);
    doubleClick("MS_SET");
    EXPECT_EQ(last().st.PickFound, kFalse);
    EXPECT_EQ(last().st.PickIndex, 0);
}

TEST_F(EditDispatchTest, GlyphLinesAreHandedOverInOrderWithoutGaps) {
    record("D01_R_CROSS_ST");
    setRead("R_CROSS_ST1", "a");
    setRead("R_CROSS_ST3", "c");
    setWritten("R_CROSS_ST4", "written");  // another column than the one decided on line 1
    setRead("R_CROSS_ST30", "z");
    doubleClick("R_CROSS_ST3");
    EXPECT_EQ(last().st.LoopK, 3);
    EXPECT_EQ(last().st.LoopJ, 3);
    EXPECT_EQ(last().st.EditValues, (std::vector<std::string>{"a", "c", "z"}));

    // No line at all: the count is 0 and the list keeps what it held.
    for (const char* key : {"R_CROSS_ST1", "R_CROSS_ST3", "R_CROSS_ST30"}) setRead(key, "");
    setWritten("R_CROSS_ST4", "");
    m.MSFlexGrid1.setTextMatrix(headerRowOf(3), kColWrite, "");
    doubleClick("R_CROSS_ST1");
    EXPECT_EQ(last().st.LoopK, 0);
    EXPECT_EQ(last().st.EditValues, (std::vector<std::string>{"a", "c", "z"}));
}

TEST_F(EditDispatchTest, KeyCustomisationTable) {
    record("U01_KEY");
    setWritten("KEY_A", "  12   7  ");
    setRead("KEY_B", "12 7 9");
    setRead("KEY_D", "12");
    setRead("KEYSP", " 76 ");
    doubleClick("KEY_B");
    const ProgramState& s = last().st;
    EXPECT_EQ(s.KeyTable[0], (std::array<std::string, 2>{"12", "7"}));
    EXPECT_EQ(s.KeyTable[1], (std::array<std::string, 2>{"12", "7 9"}));
    EXPECT_EQ(s.KeyTable[2], (std::array<std::string, 2>{"", ""}));
    EXPECT_EQ(s.KeyTable[3], (std::array<std::string, 2>{"12", ""}));
    EXPECT_EQ(s.EditValue[2], "76");
    EXPECT_EQ(s.PickFound, kTrue);
    EXPECT_EQ(s.PickIndex, 1);
    doubleClick("KEYSP");
    EXPECT_EQ(last().st.PickFound, kFalse);
    EXPECT_EQ(last().st.PickIndex, 0);
}

TEST_F(EditDispatchTest, AHeaderWithItsCaptionIsLeftAlone) {
    record("V01_WD_COM");
    m.MSFlexGrid1.setTextMatrix(headerRowOf(27), kColWrite, "kept");
    doubleClick("WD_COM");
    EXPECT_EQ(last().st.HeaderMarked[1], kFalse);
    EXPECT_EQ(last().st.HeaderRow[1], headerRowOf(27));
    EXPECT_EQ(headerCell(27), "kept");
}

TEST_F(EditDispatchTest, HeadAndTail) {
    // Without any value to write the head tints the value cells and shows the key white.
    record("A04_S_COMM_1", [&] {
        EXPECT_EQ(m.MSFlexGrid1.shownBackColor(30, kColRead), kValueTint);
        EXPECT_TRUE(rowShownWhite("S_COMM_1"));
        EXPECT_FALSE(forms->isLoaded("A00_mes"));
        setWritten("S_COMM_1", "1 2");
    });
    m.List2.setHeight(5000);
    doubleClick("S_COMM_1");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(m.StBar.panelText(), "◎一般設定");
    EXPECT_EQ(m.List2.height(), 1635);
    EXPECT_EQ(m.List2.width(), 1700);
    EXPECT_EQ(state.HasWriteValues, kTrue);
    EXPECT_EQ(state.Refreshing, kFalse);
    EXPECT_TRUE(m.Cm書出.enabled());
    EXPECT_EQ(m.L書出値.caption(), "1 2");
    EXPECT_EQ(m.L書出値.toolTipText(), "1 2");
    EXPECT_FALSE(forms->isLoaded("A00_mes"));  // the refresh opens no key help

    // An editor that leaves nothing: everything goes white again and writing is off.
    record("A04_S_COMM_1", [&] {
        setWritten("S_COMM_1", "");
        m.MSFlexGrid1.setTextMatrix(headerRowOf(0), kColWrite, "");
    });
    doubleClick("S_COMM_1");
    EXPECT_EQ(state.HasWriteValues, kFalse);
    EXPECT_FALSE(m.Cm書出.enabled());
    EXPECT_EQ(m.Cm書出.backColor(), platform::kWhite);
    EXPECT_EQ(m.List2.backColor(), platform::kWhite);
    EXPECT_EQ(m.MSFlexGrid1.shownBackColor(30, kColRead), platform::kWhite);
    EXPECT_TRUE(m.MSFlexGrid1.redraw());

    // A header caption that the hand-over wrote counts as a value to write; the entry of the
    // item without keys opens nothing.
    shown.clear();
    state.Editors.clear();
    record("V01_WD_COM");
    doubleClick("WD_COM");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(state.EditRow[1], findKeyRow(m.MSFlexGrid1, "WD_COM"));
    EXPECT_EQ(headerCell(27), kMajorItemTable[27].caption);
    EXPECT_TRUE(m.Cm書出.enabled());
    m.List1.select(26);
    expectNotice();
    m.List2.select(0);  // "コメント" shows its explanation
    const std::size_t modals = backend.modalShows.size();
    m.List2.doubleClick();
    EXPECT_EQ(state.EditKey, "コメント");
    EXPECT_EQ(m.StBar.panelText(), kMajorItemTable[26].caption);
    m.List1.select(5);  // no key selected yet
    m.List2.doubleClick();
    EXPECT_EQ(state.EditKey, "");
    EXPECT_EQ(backend.modalShows.size(), modals);
}

TEST_F(EditDispatchTest, StartTextsOfTheHatchKeyAndFeatureGroups) {
    for (const char* form : {"P01_MS_SET_HATCH", "U01_KEY", "X02_TNK3_NM1_TO_TNKN_SET", "Y01_JWW_USER"}) record(form);

    // Each of the five hatch rows below HATCH_0 starts from its own value to write, else its
    // own read value, whatever HATCH_0 holds.
    setRead("HATCH_2", "read 2");
    setRead("HATCH_3", "read 3");
    setWritten("HATCH_3", "write 3");
    doubleClick("HATCH_3");
    ASSERT_EQ(last().st.EditValues.size(), 5u);
    EXPECT_EQ(last().st.EditValues, (std::vector<std::string>{"", "read 2", "write 3", "", ""}));
    setWritten("HATCH_0", "write 0");
    doubleClick("HATCH_2");
    EXPECT_EQ(last().st.EditValue[2], "write 0");
    EXPECT_EQ(last().st.EditValues, (std::vector<std::string>{"", "read 2", "write 3", "", ""}));
    EXPECT_EQ(last().st.PickIndex, 1);

    // The three rows of X02 each fall back on their own read value.
    setRead("TNK3_NM1", "read 1");
    setWritten("TNK3_NM1", "write 1");
    setRead("TNK3_NM2", "read 2");
    setRead("TNKN_SET", "read 3");
    setWritten("TNKN_SET", "write 3");
    doubleClick("TNKN_SET");
    EXPECT_EQ(last().st.EditRow[1], findKeyRow(m.MSFlexGrid1, "TNK3_NM1"));
    EXPECT_EQ(last().st.EditValue[1], "write 1");
    EXPECT_EQ(last().st.EditValue[2], "read 2");
    EXPECT_EQ(last().st.EditValue[3], "write 3");

    // KEY76 comes from its own row, trimmed, whatever N_KEY holds.
    setWritten("N_KEY", "1");
    setRead("KEY76", "  45 ");
    doubleClick("KEY_C");
    EXPECT_EQ(last().st.EditValue[1], "1");
    EXPECT_EQ(last().st.EditRow[3], findKeyRow(m.MSFlexGrid1, "KEY76"));
    EXPECT_EQ(last().st.EditValue[3], "45");
    setWritten("KEY76", " 30");
    doubleClick("N_KEY");
    EXPECT_EQ(last().st.EditValue[3], "30");

    // REF_FILE comes from its own row; a JWW_USER list is handed over whole.
    setWritten("JWW_USER", "a folder,b folder");
    setRead("REF_FILE", "ref.txt");
    doubleClick("REF_FILE");
    EXPECT_EQ(last().st.EditValue[1], "a folder,b folder");
    EXPECT_EQ(last().st.EditValue[2], "ref.txt");
    setWritten("JWW_USER", "");
    setRead("JWW_USER", "read user");
    setWritten("REF_FILE", "new.txt");
    doubleClick("JWW_USER");
    EXPECT_EQ(last().st.EditValue[1], "read user");
    EXPECT_EQ(last().st.EditValue[2], "new.txt");
}

TEST_F(EditDispatchTest, TheKeyListHasTheFocusAgainWhenTheEditorCloses) {
    // An editor may have moved the main window's focus (here to the major-item list).
    record("A04_S_COMM_1", [&] { m.List1.setFocus(); });
    doubleClick("S_COMM_1");
    EXPECT_TRUE(m.List2.hasFocus());
}

}  // namespace
}  // namespace pelko
