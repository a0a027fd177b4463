/*
 * Tests the A10_S_COMM_7 editor on its S_COMM_7 key. It checks what the editor writes when opened
 * on a given read text, how its controls rewrite the key at once, and that Cm編集終了[1] puts back the
 * text written before opening. It also checks which status-bar hints and explanation notice it
 * shows. Each test seeds the key with setRead or setWritten, drives the editor inside the edit
 * script, and checks written() once the script returns.
 */
#include "editors/general/A10_S_COMM_7.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"

namespace pelko {
namespace {

using Editor = A10_S_COMM_7;
constexpr const char* kDesign = "0 00 0 50 50 20 1 0 00";

class SComm7EditorTest : public testing::EditorFixture {};

TEST_F(SComm7EditorTest, StartTextsAndWrittenTexts) {
    // Each case pairs a read text with the text the editor writes when it is opened and closed
    // without changes.
    struct Case {
        const char* start;
        const char* written;
    };
    // An empty text takes the built-in default, whose fifth field is 100. A partial text instead
    // has its missing fields filled from "00 0 50 50 20 1 0 00", so "1" becomes "1 00 0 50 50 20 1
    // 0 00". One-digit second and ninth fields the controls accept are padded to two digits: "1"
    // is written as "01". A field the controls refuse, like 3 or "1x", is written as read.
    const Case cases[] = {
        {"", "0 00 0 50 100 20 1 0 00"},  // the built-in default
        {"1", "1 00 0 50 50 20 1 0 00"},
        {"0 1 1 60 70 30 0 1 1", "0 01 1 60 70 30 0 1 01"},
        {"0   10  1 1000 10 5 0 1 10", "0 10 1 1000 10 5 0 1 10"},
        {"0 3 1 60", "0 3 1 60 50 20 1 0 00"},        // the ones box refuses 3: as read
        {"0 1x", "0 1x 0 50 50 20 1 0 00"},             // no digit: as read
        {"1 11 1 5 70", "1 11 1 5 70 20 1 0 00"},        // 5 is below the parallel-line minimum: as read
        {"0 00 0 50.5 50.6 20 1 0", "0 00 0 50.5 50.6 20 1 0 00"},  // eight fields; decimals as read
        {"0 00 0 50 50 20 1 0 1 2 0", "0 00 0 50 50 20 1 0 01"},  // field 9 is one token; surplus ignored
        {"2 20 0 99999", "2 20 0 99999 50 20 1 0 00"},   // beyond 16 bits: as read
        {"-1 1 1 50 100 20 1 1 1", "-1 01 1 50 100 20 1 1 01"},
        {"10 -11 1.5 -50 100.5 20 -1 10 11.5", "10 -11 1.5 -50 100.5 20 -1 10 11.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // writtenAtOpening opens the editor on the start text and returns what it wrote for the
        // key. The trace above labels any failing case with that text.
        EXPECT_EQ(writtenAtOpening<Editor>("S_COMM_7", c.start), c.written);
    }
}

TEST_F(SComm7EditorTest, GreyBoxShowsItsZeroTextAndStaysTwo) {
    // Field 1 "2" is not one of Ch名表示's values, yet its caption shows the 0 text, while Ch属性 takes
    // the 2 of "20".
    setRead("S_COMM_7", "2 20");
    edit<Editor>("S_COMM_7", [&](Editor& e) {
        EXPECT_EQ(e.Ch名表示.caption(), "0　ステータスバーにレイヤグループ名を非表示");
        EXPECT_EQ(e.Ch属性.value(), 2);
        EXPECT_EQ(e.Chデータ区切.caption(), "1　２．５Ｄのデータ区切り( , )の前後にスペースを追加する");
        // Clicking Ch名表示 sets field 1 to 1 and switches its caption to the 1 text.
        e.Ch名表示.click();
        EXPECT_EQ(e.Ch名表示.caption(), "1　ステータスバーにレイヤグループ名を表示");
        e.Cm編集終了[0].click();
    });
    // Closing with Cm編集終了[0] keeps the edit, writes the missing fields from the defaults, and
    // leaves the second field "20" as read.
    EXPECT_EQ(written("S_COMM_7"), "1 20 0 50 50 20 1 0 00");
}

TEST_F(SComm7EditorTest, ControlsWriteAtOnceAndCancelRestores) {
    // Only a written text is seeded here. The check below shows that opening already expands it to
    // all nine fields.
    setWritten("S_COMM_7", "1");
    edit<Editor>("S_COMM_7", [&](Editor& e) {
        EXPECT_EQ(written("S_COMM_7"), "1 00 0 50 50 20 1 0 00");
        e.Ch種類.click();
        // Clicking Ch種類 hands the keyboard focus to List1.
        EXPECT_TRUE(e.List1.hasFocus());
        e.Ch属性.click();
        // One click on Ch属性 changes two fields: the second goes from 00 to 10 and the ninth from
        // 00 to 01.
        EXPECT_EQ(written("S_COMM_7"), "1 10 0 50 50 20 1 0 01");
        e.Sc25D.scrollTo(400);
        EXPECT_EQ(e.L25D.caption(), "400");
        // Sc25D sets the sixth field and its label L25D together, and the key is rewritten on each
        // move, not only on closing.
        EXPECT_EQ(written("S_COMM_7"), "1 10 0 50 50 400 1 0 01");
        EXPECT_EQ(m.L書出値.caption(), "1 10 0 50 50 400 1 0 01");
        // Sc複写 steps the fifth field by its amount: 50 + 100 = 150.
        e.Sc複写.stepBy(100);
        EXPECT_EQ(written("S_COMM_7"), "1 10 0 50 150 400 1 0 01");
        // state.EditValue[1] carries the same text as the key while the editor is open.
        EXPECT_EQ(state.EditValue[1], "1 10 0 50 150 400 1 0 01");
        // Cm編集終了[1] cancels: the key returns to the "1" written before opening, and header cell 0
        // is left empty.
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written("S_COMM_7"), "1");
    EXPECT_EQ(headerCell(0), "");
}

TEST_F(SComm7EditorTest, HintsAndExplanation) {
    // Called before opening so that the notice raised by Cm解説 can be read with lastNotice
    // afterwards.
    expectNotice();
    edit<Editor>("S_COMM_7", [&](Editor& e) {
        e.Ch名表示.mouseMove(10, 10);
        // Ch名表示's hover note appears only after the name is set to be shown, so the same hover is
        // repeated after the click.
        EXPECT_EQ(e.StBar.panelText(), "");  // the note only while the name is shown
        e.Ch名表示.click();
        e.Ch名表示.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "※表示画面の横幅が小さいときはステータスバーのメッセ－ジが一部表示されないことがある");
        e.Label1.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "環境設定ファイルでのみ指定可");
        e.Ch寸法表示.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "ステータスバーの表示がチカチカするとき「1」にする　（環境設定ファイルでのみ指定可）");
        e.mouseMove(10, 10);
        // Moving over the form itself clears the status-bar text.
        EXPECT_EQ(e.StBar.panelText(), "");
        e.Cm解説.click();
        e.Cm編集終了[0].click();
    });
    const auto& lines = lastNotice().lines;
    // The explanation has 52 lines, its second line is the group heading, and its last line is
    // empty.
    ASSERT_EQ(lines.size(), 52u);
    EXPECT_EQ(lines[1], "◎一般設定");
    EXPECT_EQ(lines.back(), "");
}

}  // namespace
}  // namespace pelko
