/*
 * Tests the editor for the S_COMM_2 row by comparing the text read at opening with the text it
 * writes back. That row has nine space-separated fields. The case table checks how each field is
 * normalised: short rows are filled from the default, a one-digit field 3 is padded to two digits,
 * and refused or unreadable tokens are written as read. The other tests check that parsed values
 * reach the controls and that every control change rewrites the row and the L書出値 mirror at once.
 * They also cover hover hints that depend on checkbox state, Cancel restoring the raw row, and the
 * explanation notice.
 */
#include "editors/general/A05_S_COMM_2.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"

namespace pelko {
namespace {

using Editor = A05_S_COMM_2;
constexpr const char* kKey = "S_COMM_2";
// The written text when nothing is read; a short start text such as "1 50" takes its missing
// fields from here, giving "1 50 00 0 0 0 0 0 0".
constexpr const char* kDefault = "0 100 00 0 0 0 0 0 0";
// Expected status text once Chー値 is ticked and field 2 turns negative, as "1 40" becomes "1 -40".
constexpr const char* kWidthUnit =
    "プリンタ出力の線幅を単位1/Nmm単位で画面表示 & プリンタ出力の線幅を単位1/Nmm単位でプリンタ出力";
// Expected status text when the width in field 2 is positive again, as after scrolling Sc最大幅 to 7.
constexpr const char* kWidthDots = "線幅をドット単位で画面表示 & プリンタ出力の線幅を ピクセル単位でプリンタ出力";
// Hover text of Label1[1] while field 1 holds its default 0.
constexpr const char* kWidthOff = "画面描画（上のチェックを付けると）（①に｢1｣を指定したとき有効）";

class LineWidthEditorTest : public testing::EditorFixture {};

TEST_F(LineWidthEditorTest, StartTextsAndWrittenTexts) {
    struct Case {
        const char* start;
        const char* written;
    };
    // Each start text must produce the written text beside it; the fields after a refused one are
    // still parsed.
    const Case cases[] = {
        {"", kDefault},
        {"1 -25 71 1 0 1 0 1 1", "1 -25 71 1 0 1 0 1 1"},
        {"1 50", "1 50 00 0 0 0 0 0 0"},
        {"2 100 00 0 0 0 0 0 0", "2 100 00 0 0 0 0 0 0"},  // the grey state
        // Field 2: a refused width stays as read, and the fields after it are read.
        {"1 0 71 1 1 1 1 1 1", "1 0 71 1 1 1 1 1 1"},
        {"1 101 71 1 1 1 1 1 1", "1 101 71 1 1 1 1 1 1"},
        {"1 -0 71 1 1 1 1 1 1", "1 -0 71 1 1 1 1 1 1"},
        {"1 100.5 71 1 1 1 1 1 1", "1 100.5 71 1 1 1 1 1 1"},
        {"-1 1000 -11 10 1.5 1 1 1 1", "-1 1000 -11 10 1.5 1 1 1 1"},
        // Field 3: one digit is the background only; else first and last. Another field, or
        // a digit no control has, stays as read.
        {"0 100 1 0 0 0 0 0 0", "0 100 01 0 0 0 0 0 0"},
        {"0 100 15 1 1 1 1 1 1", "0 100 15 1 1 1 1 1 1"},
        {"0 100 x1 1", "0 100 x1 1 0 0 0 0 0"},
        {"0 100 921 1", "0 100 921 1 0 0 0 0 0"},
        // Field 9 is one token; a surplus field is ignored, not run into its number.
        {"0 100 00 0 0 0 0 0 0 1", kDefault},
        {"0 100 00 0 0 0 0 0 1 0", "0 100 00 0 0 0 0 0 1"},
        {"1 1 1 1 1 3", "1 1 01 1 1 3 0 0 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // SCOPED_TRACE names the start text, so a failing row of the table can be found.
        EXPECT_EQ(writtenAtOpening<Editor>(kKey, c.start), c.written);
    }
}

TEST_F(LineWidthEditorTest, ParsedControlsShowTheirValues) {
    setRead(kKey, "1 -25 71 1 0 1 0 1 1");
    openAndKeep<Editor>(kKey, [&](Editor& e) {
        // Field 2 is -25, so the sign box is ticked and the label keeps the minus sign; "71" picks
        // item 7 of Cm基準点 for the tens.
        EXPECT_EQ(e.Chー値.value(), 1);
        EXPECT_EQ(e.L最大幅.caption(), "-25");
        EXPECT_EQ(e.Cm基準点.text(), "7　左上");
        EXPECT_EQ(e.Ch1ドット.caption(), "1　線幅の描画　2ﾄﾞｯﾄ幅以上の線を画面表示倍率に比例して1ﾄﾞｯﾄ～最大幅で表示");
        EXPECT_EQ(e.StBar.panelText(), "");  // nothing is explained while loading
    });
}

// Starting from "1 40", each click of Chー値 flips the sign of field 2. The slider then sets its
// size to 7. In field 3 the tens comes from the list index 3 and the ones from Ch背景色, giving "31".
// Ch上書 sets field 9, and Ch1ドット clears field 1 from 1 to 0.
TEST_F(LineWidthEditorTest, ControlsWriteAtOnce) {
    setRead(kKey, "1 40");
    openAndKeep<Editor>(kKey, [&](Editor& e) {
        e.Chー値.click();
        EXPECT_EQ(written(kKey), "1 -40 00 0 0 0 0 0 0");
        EXPECT_EQ(e.StBar.panelText(), kWidthUnit);
        EXPECT_TRUE(e.List1.hasFocus());

        e.Chー値.click();
        e.Sc最大幅.scrollTo(7);
        EXPECT_EQ(e.L最大幅.caption(), "7");
        EXPECT_EQ(e.StBar.panelText(), kWidthDots);
        EXPECT_EQ(written(kKey), "1 7 00 0 0 0 0 0 0");

        e.Cm基準点.select(3);
        e.Ch背景色.click();
        e.Ch上書.click();
        EXPECT_EQ(written(kKey), "1 7 31 0 0 0 0 0 1");
        e.Ch1ドット.click();
        EXPECT_EQ(written(kKey), "0 7 31 0 0 0 0 0 1");
        EXPECT_EQ(m.L書出値.caption(), "0 7 31 0 0 0 0 0 1");
    });
    EXPECT_EQ(written(kKey), "0 7 31 0 0 0 0 0 1");
}

TEST_F(LineWidthEditorTest, HoverHintsFollowTheBoxes) {
    openAndKeep<Editor>(kKey, [&](Editor& e) {
        e.Label1[1].mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), kWidthOff);
        e.Label5[1].mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "環境設定ファイルへの書出しは行えない");
        e.Ch1ドット.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "");
        // Ch1ドット has a hint only after its click has changed it from its opening value.
        e.Ch1ドット.click();
        e.Ch1ドット.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "画面表示倍率が1.0のときが基準になる");
        e.L最大幅.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), kWidthDots);
        e.Ch背景色.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "");
        e.Ch背景色.click();
        e.Ch背景色.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "背景色が白の場合は無効");
        // A control without a hint leaves the previous status text in place instead of clearing
        // it.
        e.Cm基準点.mouseMove(10, 10);  // no hint of its own: the text stays
        EXPECT_EQ(e.StBar.panelText(), "背景色が白の場合は無効");
        e.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "");
    });
}

// Opening normalises "1   50" to nine fields at once; Cancel puts back the raw text, spaces
// included, and empties header cell 0.
TEST_F(LineWidthEditorTest, CancelRestoresTheRowAndTheHeader) {
    setWritten(kKey, "1   50");
    edit<Editor>(kKey, [&](Editor& e) {
        EXPECT_EQ(written(kKey), "1 50 00 0 0 0 0 0 0");
        e.Ch円.click();
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written(kKey), "1   50");
    EXPECT_EQ(headerCell(0), "");
}

TEST_F(LineWidthEditorTest, Explanation) {
    expectNotice();
    openAndKeep<Editor>(kKey, [](Editor& e) { e.Cm解説.click(); });
    ASSERT_EQ(lastNotice().lines.size(), 56u);
    EXPECT_EQ(lastNotice().lines[1], "◎一般設定");
    // The default appears in the notice in fixed-width columns, with field 3 shown as a single 0.
    EXPECT_EQ(lastNotice().lines[48], "S_COMM_2 =    0  100    0    0    0    0    0    0    0 ");
    EXPECT_EQ(lastNotice().lines[55], "");
    EXPECT_EQ(lastNotice().caption, "◎一般設定　クリックで消えます");
}

}  // namespace
}  // namespace pelko
