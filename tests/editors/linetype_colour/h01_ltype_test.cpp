#include "editors/linetype_colour/H01_LTYPE.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "editors/editor_fixture.h"
#include "editors/framework/highlight.h"

namespace pelko {
namespace {

using Editor = H01_LTYPE;
using platform::rgb;

// Grid order.
const std::array<std::string, 17> kKeys{"LTYPE_02", "LTYPE_03", "LTYPE_04", "LTYPE_05", "LTYPE_06", "LTYPE_07",
                                        "LTYPE_08", "LTYPE_09", "LTYPE_R1", "LTYPE_R2", "LTYPE_R3", "LTYPE_R4",
                                        "LTYPE_R5", "LTYPE_L1", "LTYPE_L2", "LTYPE_L3", "LTYPE_L4"};

// The strip of a pattern given as 32 bits, highest first.
std::string strip(std::string_view bits, bool random) {
    std::string out;
    for (char b : bits) out += b == '1' ? (random ? "’" : "━") : (random ? "，" : "　");
    return out;
}

class LineTypeEditorTest : public testing::EditorFixture {
protected:
    void clearAll() {
        for (const std::string& k : kKeys) {
            setRead(k, "");
            setWritten(k, "");
        }
        m.MSFlexGrid1.setTextMatrix(headerRowOf(7), kColWrite, "");
    }
};

TEST_F(LineTypeEditorTest, EveryStartTextEmptyWritesTheDefaults) {
    clearAll();
    const std::array<const char*, 17> defaults{
        "99999999 4 1 10",   "c3c3c3c3 8 1 10",   "e7e7e7e7 8 1 10",   "f99ff99f 16 1 10",  "fff99fff 32 1 10",
        "f24ff24f 16 1 10",  "fff24fff 32 1 10",  "22222222 4 1",      "ccb2b32a 1 3 1 5",  "ccb2b32a 1 4 1 10",
        "ccb2b32a 2 5 2 15", "ccb2b32a 2 6 2 20", "ccb2b32a 2 7 2 25", "fff99fff 32 2 20",  "fff24fff 32 2 20",
        "fffe7fff 32 2 20",  "fffe7fff 32 4 40",
    };
    openAndKeep<Editor>("LTYPE_02");
    for (std::size_t g = 0; g < kKeys.size(); ++g) EXPECT_EQ(written(kKeys[g]), defaults[g]) << kKeys[g];
}

TEST_F(LineTypeEditorTest, StartTextsAndTextsWrittenAtOpening) {
    struct Case {
        const char* key;
        const char* start;
        const char* written;
    };
    const Case cases[] = {
        {"LTYPE_02", "  99999999   4  1   10 ", "99999999 4 1 10"},
        // A pattern is written in lower case and is never all zero.
        {"LTYPE_02", "FFFF00aB 4 1 10", "ffff00ab 4 1 10"},
        {"LTYPE_03", "00000000 8 1 10", "00000001 8 1 10"},
        // A numbered type without its printer pitch keeps the pitch of its design cell.
        {"LTYPE_03", "c3c3c3c3 8 1", "c3c3c3c3 8 1 10"},
        // Anything after the last number is ignored.
        {"LTYPE_04", "e7e7e7e7 8 1 10 5", "e7e7e7e7 8 1 10"},
        {"LTYPE_09", "22222222 4 1 10", "22222222 4 1"},
        {"LTYPE_R5", "ccb2b32a 16 16 160 160 7", "ccb2b32a 16 16 160 160"},
        {"LTYPE_L2", "12345678 30 3 30 1", "12345678 30 3 30"},
        // Cells the bars cannot show, and patterns that are not eight hexadecimal digits,
        // are written as read.
        {"LTYPE_05", "f99ff99f 04 0 200", "f99ff99f 04 0 200"},
        {"LTYPE_06", "9999 x 1 10", "9999 x 1 10"},
        {"LTYPE_07", "123456789 16 1 10", "123456789 16 1 10"},
        {"LTYPE_08", "fff24ffg 32 1 10", "fff24ffg 32 1 10"},
        // Too few fields for the kind: the fields read so far are kept, the rest of the row
        // keeps its design cells.
        {"LTYPE_06", "12345678", "fff99fff 32 1 10"},
        {"LTYPE_07", "12345678 5", "12345678 16 1 10"},
        {"LTYPE_L1", "12345678 16 3", "12345678 16 2 20"},
        {"LTYPE_R2", "aaaaaaaa 2 5 3", "aaaaaaaa 2 5 1 10"},
        {"LTYPE_L4", "abcdef01 8 3 30", "abcdef01 8 3 30"},
        {"LTYPE_L4", "abcdef01", "fffe7fff 32 4 40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " \"" + c.start + "\"");
        clearAll();
        EXPECT_EQ(writtenAtOpening<Editor>(c.key, c.start), c.written);
    }
}

TEST_F(LineTypeEditorTest, EachKeyStartsFromItsOwnColumnAndParsesOnItsOwn) {
    clearAll();
    // A bad auxiliary line and a short LTYPE_R1 leave every later key as read.
    setRead("LTYPE_09", "22222222 4 1 10");
    setRead("LTYPE_R1", "ccb2b32a 1");
    setRead("LTYPE_R2", "0f0f0f0f 3 4 5 6");
    setWritten("LTYPE_L3", "11111111 5 6 7");
    setRead("LTYPE_L3", "22222222 1 1 1");
    setRead("LTYPE_L4", "33333333 9 9 99");
    openAndKeep<Editor>("LTYPE_L4");
    EXPECT_EQ(written("LTYPE_09"), "22222222 4 1");
    EXPECT_EQ(written("LTYPE_R1"), "ccb2b32a 1 3 1 5");
    EXPECT_EQ(written("LTYPE_R2"), "0f0f0f0f 3 4 5 6");
    EXPECT_EQ(written("LTYPE_L3"), "11111111 5 6 7");
    EXPECT_EQ(written("LTYPE_L4"), "33333333 9 9 99");
    EXPECT_EQ(written("LTYPE_02"), "99999999 4 1 10");
}

TEST_F(LineTypeEditorTest, SelectingARowShowsItOnTheBarsAndTheStrip) {
    clearAll();
    setRead("LTYPE_05", "f99ff99f 04 1 10");
    setRead("LTYPE_06", "fff99fff 40 3 10");
    edit<Editor>("LTYPE_R3", [&](Editor& e) {
        // The double-clicked random line is selected.
        EXPECT_TRUE(e.Ops[14].value());
        EXPECT_EQ(e.LLRD.caption(), "[LTYPE_R3]");
        EXPECT_EQ(e.Lsen.caption(), strip("11001100101100101011001100101010", true));
        const char* digits[] = {"c", "c", "b", "2", "b", "3", "2", "a"};
        for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(e.Lt[i].caption(), digits[i]);
        EXPECT_EQ(e.sc[0].value(), 0xcc);
        EXPECT_EQ(e.sc[3].value(), 0x2a);
        EXPECT_TRUE(e.sc[6].enabled());
        EXPECT_TRUE(e.sc[7].enabled());
        EXPECT_EQ(e.sc[4].max(), 16);
        EXPECT_EQ(e.sc[5].value(), 5);
        EXPECT_EQ(e.Lc[14].backColor(), rgb(250, 250, 250));
        EXPECT_EQ(e.Lc[13].backColor(), rgb(224, 224, 224));
        EXPECT_EQ(m.L書出値.caption(), "ccb2b32a 2 5 2 15");

        TintValueCells(m.MSFlexGrid1);
        e.Ops[7].click();
        EXPECT_TRUE(rowShownWhite("LTYPE_09"));
        EXPECT_EQ(e.LLRD.caption(), "[LTYPE_09]");
        EXPECT_FALSE(e.sc[6].enabled());
        EXPECT_FALSE(e.sc[7].enabled());
        EXPECT_EQ(e.sc[4].max(), 32);
        EXPECT_EQ(e.lf(0)->backColor(), rgb(224, 224, 224));
        EXPECT_EQ(e.Ld[7].backColor(), rgb(250, 250, 250));

        e.Ops[0].click();
        EXPECT_EQ(e.Lsen.caption(), strip("10011001100110011001100110011001", false));
        EXPECT_TRUE(e.sc[7].enabled());
        EXPECT_FALSE(e.sc[6].enabled());

        // Selecting never rewrites a cell: "04" stays, and so does a number the bar cannot
        // take, whose bar stays where it was.
        e.Ops[3].click();
        EXPECT_EQ(e.sc[4].value(), 4);
        EXPECT_EQ(written("LTYPE_05"), "f99ff99f 04 1 10");
        e.Ops[4].click();
        EXPECT_EQ(e.sc[4].value(), 4);
        EXPECT_EQ(e.sc[5].value(), 3);
        EXPECT_EQ(written("LTYPE_06"), "fff99fff 40 3 10");
        e.Cm編集終了[0].click();
    });
}

TEST_F(LineTypeEditorTest, MovingTheBarsWritesTheSelectedRow) {
    clearAll();
    setRead("LTYPE_05", "f99ff99f 04 1 10");
    setRead("LTYPE_08", "9999 32 1 10");
    edit<Editor>("LTYPE_02", [&](Editor& e) {
        // A byte bar rewrites the digits, the strip and the row at every step of a drag.
        e.sc[0].scrollTo(0x9a);
        EXPECT_EQ(written("LTYPE_02"), "9a999999 4 1 10");
        EXPECT_EQ(e.Lt[1].caption(), "a");
        EXPECT_EQ(e.Lb[0].caption(), "9a 99 99 99");
        EXPECT_TRUE(e.List1.hasFocus());
        // All four bytes at 0: the last one goes back to 1.
        for (std::size_t i = 0; i < 4; ++i) e.sc[i].scrollTo(0);
        EXPECT_EQ(e.sc[3].value(), 1);
        EXPECT_EQ(written("LTYPE_02"), "00000001 4 1 10");
        EXPECT_EQ(e.Lsen.caption(), strip("00000000000000000000000000000001", false));
        e.sc[4].scrollTo(7);
        e.sc[7].stepBy(10);
        EXPECT_EQ(written("LTYPE_02"), "00000001 7 1 20");
        EXPECT_EQ(m.L書出値.caption(), "00000001 7 1 20");

        // A number bar rewrites only its own cell.
        e.Ops[3].click();
        e.sc[5].scrollTo(3);
        EXPECT_EQ(written("LTYPE_05"), "f99ff99f 04 3 10");
        e.sc[4].scrollTo(5);
        EXPECT_EQ(written("LTYPE_05"), "f99ff99f 5 3 10");

        // A pattern read as it stood stays until a byte bar of its row moves.
        e.Ops[6].click();
        e.sc[5].scrollTo(2);
        EXPECT_EQ(written("LTYPE_08"), "9999 32 2 10");
        e.sc[1].scrollTo(0x11);
        EXPECT_EQ(written("LTYPE_08"), "99110099 32 2 10");

        // The random line's printer amplitude has its own bar.
        e.Ops[12].click();
        e.sc[6].scrollTo(120);
        EXPECT_EQ(written("LTYPE_R1"), "ccb2b32a 1 3 120 5");
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(written("LTYPE_02"), "00000001 7 1 20");
}

TEST_F(LineTypeEditorTest, CancelRestoresAll17Rows) {
    clearAll();
    setWritten("LTYPE_03", "c3c3c3c3 8 1 10");
    setRead("LTYPE_L1", "fff99fff 32 2 20");
    edit<Editor>("LTYPE_03", [&](Editor& e) {
        EXPECT_EQ(headerCell(7), "◎線種設定");
        EXPECT_EQ(written("LTYPE_R5"), "ccb2b32a 2 7 2 25");
        e.sc[2].scrollTo(1);
        EXPECT_EQ(written("LTYPE_03"), "c3c301c3 8 1 10");
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written("LTYPE_03"), "c3c3c3c3 8 1 10");
    for (const std::string& k : kKeys) {
        if (k != "LTYPE_03") { EXPECT_EQ(written(k), "") << k; }
    }
    EXPECT_EQ(headerCell(7), "");
}

TEST_F(LineTypeEditorTest, Explanation) {
    expectNotice();
    openAndKeep<Editor>("LTYPE_02", [](Editor& e) { e.Cm解説.click(); });
    ASSERT_EQ(lastNotice().lines.size(), 42u);
    EXPECT_EQ(lastNotice().caption, "◎線種設定　クリックで消えます");
    EXPECT_EQ(lastNotice().lines[1], "◎線種設定");
    EXPECT_EQ(lastNotice().lines[39], "LTYPE_L4 = fffe7fff        32         4        40");
    EXPECT_EQ(lastNotice().lines[41], "");
}

}  // namespace
}  // namespace pelko
