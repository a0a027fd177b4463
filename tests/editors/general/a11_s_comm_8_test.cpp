/*
 * Tests the A11_S_COMM_8 editor, which handles the S_COMM_8 and S_COMM_9 keys together. Opening on
 * either key writes both of them, controls rewrite them at once, and Cm編集終了[1] restores both. The
 * pointer's height over the form picks whose row is shown. Hovering over checkboxes sets
 * status-bar hints and moves Frame1 between two heights. The tests seed both keys, open the editor
 * on one of them, and check both written texts when the script returns.
 */
#include "editors/general/A11_S_COMM_8.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"
#include "editors/framework/highlight.h"

namespace pelko {
namespace {

using Editor = A11_S_COMM_8;
// Texts written when S_COMM_8 is read empty.
constexpr const char* kDefault8 = "000 0 11 0 000 0 0 0 0";
// Texts written when S_COMM_9 is read empty.
constexpr const char* kDefault9 = "0 9 1192";

class SComm8EditorTest : public testing::EditorFixture {
protected:
    // Shorthand for edit<Editor>, so the cases name only the key to open on.
    void open(const std::string& key, const std::function<void(Editor&)>& script) { edit<Editor>(key, script); }
};

TEST_F(SComm8EditorTest, StartTextsAndWrittenTexts) {
    struct Case {
        const char* comm8;
        const char* comm9;
        const char* written8;
        const char* written9;
    };
    // First field of S_COMM_8: a value the controls take is padded to three digits, so "1" becomes
    // "001", while a longer text such as "1234" is kept. Transparency (the third field of
    // S_COMM_9): a number is padded to four digits, so "50" becomes "0050". A one-digit third
    // field of S_COMM_8 sets only the ones digit: "0" is written as "10". A missing S_COMM_9 field
    // makes that key fall back to kDefault9.
    const Case cases[] = {
        {"", "", kDefault8, kDefault9},
        {"1 5 11 3 101 1 0 1 1", "15 3 50", "001 5 11 3 101 1 0 1 1", "15 3 0050"},  // field 2 "0" or as read
        {"000 0 0", "15 3 0050", "000 0 10 0 000 0 0 0 0", "15 3 0050"},             // one digit: the ones option
        {"1234 0 11 2", "0 9 1300", "1234 0 11 2 000 0 0 0 0", "0 9 1300"},          // 300 refused, its text kept
        {"111 0 11 3 111 1 1 1", "0 5", "111 0 11 3 111 1 1 0 0", kDefault9},        // eight fields; 2 ends field 2
        {"111 0 11 3 111 1 1 1 1 0", "5", "111 0 11 3 111 1 1 1 1", kDefault9},      // ten fields; one field
        {"0 0 11 5 1 1", "300 9 1192", "000 0 11 5 001 0 0 0 0", "300 9 1192"},        // 6 without 7 is not read
        // A transparency of other characters or more digits stays as read.
        {"", "0 9 1192x", kDefault8, "0 9 1192x"},
        {"", "0 9 -5", kDefault8, "0 9 -5"},
        {"", "0 9 12", kDefault8, "0 9 0012"},
        {"2 0 01 -1 2", "7 3 2100 5", "002 0 01 -1 002 0 0 0 0", "7 3 2100"},         // grey; no colour; 4th dropped
        {"0 0 11 12 111", "7 3 abc", "000 0 11 12 111 0 0 0 0", "7 3 abc"},            // colour 12 refused: as read
        {"0 0 11 0 0 0 0 x 1", "  4   5  6 ", "000 0 11 0 000 0 0 x 1", "4 5 0006"},  // 8 must be a number
        {"-111 -1 100 10 111.5 -1 1.5 10 -1", "-1 10 10000", "-111 -1 100 10 111.5 -1 1.5 10 -1", "-1 10 10000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.comm8) + " / " + c.comm9);
        setRead("S_COMM_8", c.comm8);
        setRead("S_COMM_9", c.comm9);
        // The key opened on depends on whether comm8 is empty, so both ways of opening are run.
        // Either way both keys are written.
        open(*c.comm8 == '\0' ? "S_COMM_9" : "S_COMM_8", [](Editor& e) { e.Cm編集終了[0].click(); });
        EXPECT_EQ(written("S_COMM_8"), c.written8);
        EXPECT_EQ(written("S_COMM_9"), c.written9);
        // Both written texts are cleared so the next case starts from its read texts alone.
        setWritten("S_COMM_8", "");
        setWritten("S_COMM_9", "");
    }
}

// A transparency text of other characters or more digits stays as read, so that the editor
// opened on what it wrote writes it again unchanged.
TEST_F(SComm8EditorTest, ARefusedTransparencyTextRoundTrips) {
    // Each start text is one the transparency field keeps as read, including a carriage return
    // inside it and a leading zero beyond four digits.
    const std::pair<const char*, const char*> cases[] = {
        {"0 9 1300x", "0 9 1300x"}, {"0 9 1192\rJIPS", "0 9 1192\rJIPS"}, {"0 0 -1.09", "0 0 -1.09"}, {"0 9 00050", "0 9 00050"}};
    for (const auto& [start, written9] : cases) {
        SCOPED_TRACE(start);
        setRead("S_COMM_9", start);
        open("S_COMM_9", [](Editor& e) { e.Cm編集終了[0].click(); });
        const std::string first = written("S_COMM_9");
        EXPECT_EQ(first, written9);
        // The first output is read back with nothing written, so the second opening starts from
        // that output alone. Writing it again unchanged shows there is no drift.
        setRead("S_COMM_9", first);
        setWritten("S_COMM_9", "");
        open("S_COMM_9", [](Editor& e) { e.Cm編集終了[0].click(); });
        EXPECT_EQ(written("S_COMM_9"), first);
        setWritten("S_COMM_8", "");
        setWritten("S_COMM_9", "");
    }
}

TEST_F(SComm8EditorTest, ChangesWriteBothRowsAndCancelRestoresThem) {
    // S_COMM_8 is seeded only as written, and the editor is opened through S_COMM_9, the other
    // key.
    setWritten("S_COMM_8", "1 0 11");
    open("S_COMM_9", [&](Editor& e) {
        EXPECT_EQ(e.Ch基準線.caption(), "1　表示のみレイヤの基準線の読取り状態変更可");
        e.Ch保存.click();
        EXPECT_EQ(e.Ch保存.caption(), "0　寸法設定のファイルへの保存　無保存");
        EXPECT_TRUE(e.List1.hasFocus());
        // Clicking Ch保存 turns the third field from 11 to 01, writes the rest of S_COMM_8 from
        // defaults, and moves focus to List1.
        EXPECT_EQ(written("S_COMM_8"), "001 0 01 0 000 0 0 0 0");
        // L書出値 shows the S_COMM_9 row, the one the editor was opened on, not the row just changed.
        EXPECT_EQ(m.L書出値.caption(), kDefault9);  // the row double-clicked is shown
        e.Cm文字色.select(3);
        // HSc[2] sets the transparency to 5, shown as "005". In the key the leading 1 of 1192 is
        // kept and the last three digits replaced, giving 1005.
        e.HSc[2].scrollTo(5);
        EXPECT_EQ(e.L透過率.caption(), "005");
        e.HSc[0].stepBy(10);
        EXPECT_EQ(written("S_COMM_8"), "001 0 01 3 000 0 0 0 0");
        // HSc[0] stepped by 10 raises S_COMM_9's first field from 0 to 10.
        EXPECT_EQ(written("S_COMM_9"), "10 9 1005");
        e.Cm編集終了[1].click();
    });
    // After the cancel, S_COMM_8 is back to its seeded text and S_COMM_9 to empty, since nothing
    // was written for it before opening.
    EXPECT_EQ(written("S_COMM_8"), "1 0 11");
    EXPECT_EQ(written("S_COMM_9"), "");
    EXPECT_EQ(headerCell(0), "");
}

TEST_F(SComm8EditorTest, PointerHeightPicksTheRowAndHintsShow) {
    setRead("S_COMM_9", "1 2 1003");
    open("S_COMM_8", [&](Editor& e) {
        TintValueCells(m.MSFlexGrid1);
        // y 3599 is still over the S_COMM_8 row and y 3600 is the first height over the S_COMM_9
        // row.
        e.mouseMove(100, 3599);
        EXPECT_TRUE(rowShownWhite("S_COMM_8"));
        EXPECT_FALSE(rowShownWhite("S_COMM_9"));
        e.mouseMove(100, 3600);
        EXPECT_TRUE(rowShownWhite("S_COMM_9"));
        // Once the S_COMM_9 row is picked, both labels show its read text "1 2 1003".
        EXPECT_EQ(m.L書出値.caption(), "1 2 1003");
        EXPECT_EQ(m.L既定値.caption(), "1 2 1003");

        const std::string displayOnly =
            "AUTOモードクロックメニューとキーコマンドに［74］の設定により表示のみレイヤの読取状態を変更できるようになる";
        e.Ch読取点.mouseMove(10, 10);
        // Ch読取点 and Ch尺度変更 share one hint, but only Ch尺度変更 raises Frame1 from 6500 to 600 and
        // fills Lmes.
        EXPECT_EQ(e.StBar.panelText(), displayOnly);
        EXPECT_EQ(e.Frame1.top(), 6500);
        e.Ch尺度変更.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), displayOnly);
        EXPECT_EQ(e.Frame1.top(), 600);
        EXPECT_EQ(e.Lmes.caption().substr(0, 4), "\r※");
        e.Label7[4].mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "環境設定ファイルでのみ指定可");
        EXPECT_EQ(e.Frame1.top(), 600);  // the panel stays until the background or itself
        e.Frame1.mouseMove(10, 10);
        EXPECT_EQ(e.Frame1.top(), 6500);
        e.Frame2.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "");
        e.Cm編集終了[0].click();
    });
}

TEST_F(SComm8EditorTest, Explanation) {
    expectNotice();
    open("S_COMM_8", [](Editor& e) {
        e.Cm解説.click();
        e.Cm編集終了[0].click();
    });
    const auto& lines = lastNotice().lines;
    // The explanation has 73 lines, with the group heading second and the first item fourth.
    ASSERT_EQ(lines.size(), 73u);
    EXPECT_EQ(lines[1], "◎一般設定");
    EXPECT_EQ(lines[3], "    ①表示のみレイヤの読取状態変更");
    EXPECT_EQ(lines.back(), "");
}

}  // namespace
}  // namespace pelko
