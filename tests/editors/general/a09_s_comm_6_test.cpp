/*
 * Tests the S_COMM_6 editor, whose nine fields hold counts, cycle buttons, an idle-time slider and
 * a two-digit item field. The table checks that an out-of-range or off-step idle time is kept, and
 * that a token without a cycle caption is kept. It also checks that field 8 is padded or kept as
 * read depending on whether its digits name list items. Later tests check that parsed values reach
 * the captions, that each control writes at once and Cancel undoes it all, and that hovering over
 * Chキー moves the note panel Frame1.
 */
#include "editors/general/A09_S_COMM_6.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"

namespace pelko {
namespace {

using Editor = A09_S_COMM_6;
// Field 8 is written with two digits, and field 5 is the idle time in the slider's units.
constexpr const char* kDefault = "100 0 0 0 60 0 0 00 0";

class PasteAndTimeEditorTest : public testing::EditorFixture {
protected:
    // Binds the fixture's open helper to the S_COMM_6 key.
    void openAndKeep(const std::function<void(Editor&)>& check = {}) {
        EditorFixture::openAndKeep<Editor>("S_COMM_6", check);
    }
};

TEST_F(PasteAndTimeEditorTest, StartTextsAndWrittenTexts) {
    struct Case {
        const char* start;
        const char* written;
    };
    // For field 8, "3" becomes "03" and "5" becomes "05". "6", "46" and "123" are written as read
    // because a digit or the length fits no item. "12" with field 9 missing gets 0 appended.
    const Case cases[] = {
        {"", kDefault},
        {"50", "50 0 0 0 60 0 0 00 0"},
        {"0 1", "0 1 0 0 60 0 0 00 0"},
        {"101 1", "101 1 0 0 60 0 0 00 0"},
        {"1 2 1 1 3600 1 1 45 1", "1 2 1 1 3600 1 1 45 1"},
        // A token the cycle button has no caption for stays as read.
        {"100 1", "100 1 0 0 60 0 0 00 0"},
        {"100 3 1", "100 3 1 0 60 0 0 00 0"},
        {"100 00 1", "100 00 1 0 60 0 0 00 0"},
        // The idle time: out of range, or off the slider's step, stays as read.
        {"100 0 0 0 5 1 1 11 1", "100 0 0 0 5 1 1 11 1"},
        {"100 0 0 0 60.5 1", "100 0 0 0 60.5 1 0 00 0"},
        {"100 0 0 0 60.6", "100 0 0 0 60.6 0 0 00 0"},
        {"-100 10 -1 1.5 -60 1 1 -11 1", "-100 10 -1 1.5 -60 1 1 -11 1"},
        // The item field: one digit is the spreadsheet's, two give first and last. Another
        // field, or a digit no item has, stays as read.
        {"100 0 0 0 60 0 0 3 1", "100 0 0 0 60 0 0 03 1"},
        {"100 0 0 0 60 0 0 123 1", "100 0 0 0 60 0 0 123 1"},
        {"100 0 0 0 60 0 0 5 1", "100 0 0 0 60 0 0 05 1"},
        {"100 0 0 0 60 0 0 6 1", "100 0 0 0 60 0 0 6 1"},
        {"100 0 0 0 60 0 0 50 1", "100 0 0 0 60 0 0 50 1"},
        {"100 0 0 0 60 0 0 46 1", "100 0 0 0 60 0 0 46 1"},
        {"100 0 0 0 60 0 0 12", "100 0 0 0 60 0 0 12 0"},
        // The last field is one token; a surplus field is ignored, not run into its number.
        {"100 0 0 0 60 0 0 00 1 0", "100 0 0 0 60 0 0 00 1"},
        {"100 0 0 0 60 0 0 00 2", "100 0 0 0 60 0 0 00 2"},
        {"100 0 2 -1 60", "100 0 2 -1 60 0 0 00 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // The trace names the start text when a case fails.
        EXPECT_EQ(writtenAtOpening<Editor>("S_COMM_6", c.start), c.written);
    }
}

TEST_F(PasteAndTimeEditorTest, CaptionsFollowTheParsedValues) {
    setRead("S_COMM_6", "30 1 2 0 120");
    openAndKeep([&](Editor& e) {
        EXPECT_EQ(e.L回数.caption(), "30");
        EXPECT_EQ(e.Cbレイヤ.caption(), "1　貼付けの作図レイヤ設定　元レイヤグループ");
        // Field 3 is 2, the grey state, so Ch線色 shows the caption for 0.
        EXPECT_EQ(e.Ch線色.value(), 2);
        EXPECT_EQ(e.Ch線色.caption(), "0　貼付けの作図線色設定　元線色");
        EXPECT_EQ(e.L未操作時間.caption(), "120");
    });
    // Clears the row the first opening wrote before the second start text is set.
    setWritten("S_COMM_6", "");
    setRead("S_COMM_6", "30 7");
    // 7 has no caption on Cbレイヤ, so the button keeps its 0-caption while the field is written as
    // read.
    openAndKeep([&](Editor& e) { EXPECT_EQ(e.Cbレイヤ.caption(), "0　貼付けの作図レイヤ設定　書込みレイヤ"); });
}

TEST_F(PasteAndTimeEditorTest, ChangesWriteAtOnceAndCancelTakesThemBack) {
    setWritten("S_COMM_6", "20 2");
    edit<Editor>("S_COMM_6", [&](Editor& e) {
        EXPECT_EQ(written("S_COMM_6"), "20 2 0 0 60 0 0 00 0");
        // Focus is placed on the slider first, to show that scrolling does not move it away.
        e.Sc未操作時間.setFocus();
        e.Sc未操作時間.scrollTo(600);
        EXPECT_TRUE(e.Sc未操作時間.hasFocus());  // sliders keep the focus
        e.Sc回数.scrollTo(99);
        // Sc回数 sets field 1 and Sc未操作時間 sets field 5, both written immediately.
        EXPECT_EQ(written("S_COMM_6"), "99 2 0 0 600 0 0 00 0");
        e.Cbレイヤ.click();
        EXPECT_EQ(e.Cbレイヤ.caption(), "0　貼付けの作図レイヤ設定　書込みレイヤ　　");
        EXPECT_TRUE(e.List1.hasFocus());
        e.Cm測定コマンド.select(4);
        // The list indices 4 and 5 become the tens and ones of field 8, giving "45"; Chステータス sets
        // field 7.
        e.Cb表計算.select(5);
        e.Chステータス.click();
        EXPECT_EQ(written("S_COMM_6"), "99 0 0 0 600 0 1 45 0");
        e.Chキー.click();
        EXPECT_EQ(e.Chキー.caption(), "1　AUTOモードでキーコマンドを使用する");
        EXPECT_EQ(written("S_COMM_6"), "99 0 0 0 600 0 1 45 1");
        EXPECT_EQ(m.L書出値.caption(), "99 0 0 0 600 0 1 45 1");
        e.Cm編集終了[1].click();
    });
    // Cancel restores the short text "20 2" exactly and empties header cell 0.
    EXPECT_EQ(written("S_COMM_6"), "20 2");
    EXPECT_EQ(headerCell(0), "");
}

TEST_F(PasteAndTimeEditorTest, KeyCommandNotePanel) {
    openAndKeep([&](Editor& e) {
        EXPECT_EQ(e.Frame1.top(), 3480);
        e.Chキー.mouseMove(10, 10);
        // Hovering over Chキー lifts Frame1 to top 100 and fills Lmes with the note.
        EXPECT_EQ(e.Frame1.top(), 100);
        EXPECT_EQ(e.Lmes.caption().substr(0, e.Lmes.caption().find('\r')),
                  "※この設定はAUTOモードでコマンドと外部変形のみが有効同一のコマンドキーを２回押すと");
        e.Frame1.mouseMove(10, 10);
        // Leaving by way of Frame1 parks the panel at 3500, not at its opening 3480.
        EXPECT_EQ(e.Frame1.top(), 3500);
        e.Chキー.mouseMove(10, 10);
        e.mouseMove(10, 10);
        // Moving from Chキー onto the form keeps the panel at 3500.
        EXPECT_EQ(e.Frame1.top(), 3500);
    });
}

TEST_F(PasteAndTimeEditorTest, Explanation) {
    expectNotice();
    openAndKeep([](Editor& e) { e.Cm解説.click(); });
    ASSERT_EQ(lastNotice().lines.size(), 42u);
    EXPECT_EQ(lastNotice().lines[1], "◎一般設定");
    EXPECT_EQ(lastNotice().lines[25], "S_COMM_6 =  100    0    0    0   60    0    0    0    0 ");
    EXPECT_EQ(lastNotice().lines[41], "");
}

}  // namespace
}  // namespace pelko
