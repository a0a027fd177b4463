/*
 * Tests the editor for the LD2_RV and RD2_RV rows of twelve hour switches. Each test seeds the
 * read and written texts, opens the editor on one key with a script that clicks controls, then
 * reads the written grid rows back. The tests cover how start texts are completed, the box
 * captions, which row a click writes, cancel restoring both rows, and row selection on hover.
 */
#include "editors/general/A02_LRD2_RD2.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"
#include "editors/framework/highlight.h"

namespace pelko {
namespace {

using Editor = A02_LRD2_RD2;
// The text written for a key that has no start text.
constexpr const char* kAllOn = "1 1 1 1 1 1 1 1 1 1 1 1";

class HourSwitchEditorTest : public testing::EditorFixture {};

// Opening on LD2_RV also completes RD2_RV. Missing fields become 1 up to twelve and a thirteenth
// is dropped. A token that is not 0 or 1 keeps its place, but a text with an empty first token
// stays exactly as read.
TEST_F(HourSwitchEditorTest, StartTextsAndWrittenTexts) {
    struct Case {
        const char* start;
        const char* written;
    };
    const Case cases[] = {
        {"", kAllOn},
        {"0 1 0", "0 1 0 1 1 1 1 1 1 1 1 1"},
        {"0   0    1 0 0 0 0 0 0 0 0 0 1 1", "0 0 1 0 0 0 0 0 0 0 0 0"},  // a thirteenth field is dropped
        {" 0 0", " 0 0"},                                                // an empty first token: the text as read
        {"0 x 0", "0 x 0 1 1 1 1 1 1 1 1 1"},                             // a token that is no number: as read
        {"2 0.5 1.5", "2 0.5 1.5 1 1 1 1 1 1 1 1 1"},                     // decimals as read; 2 is the grey state
        {"0 3", "0 3 1 1 1 1 1 1 1 1 1 1"},
        {"-1", "-1 1 1 1 1 1 1 1 1 1 1 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        setRead("RD2_RV", c.start);
        setWritten("RD2_RV", "");
        edit<Editor>("LD2_RV", [](Editor& e) { e.Cm編集終了[0].click(); });
        EXPECT_EQ(written("RD2_RV"), c.written);
        EXPECT_EQ(written("LD2_RV"), kAllOn);
    }
}

// A box caption shows its hour and 有効 or 無効, with the grey state 2 shown as 無効. A click writes
// only its own key's row. Cancel restores both rows to their earlier written texts and clears the
// header mark.
TEST_F(HourSwitchEditorTest, BoxesWriteTheirOwnKeyAndCancelRestoresBoth) {
    setWritten("LD2_RV", "0  0");
    setRead("RD2_RV", "2");
    edit<Editor>("RD2_RV", [&](Editor& e) {
        EXPECT_EQ(e.ChL[1].caption(), " 1 時無効");
        EXPECT_EQ(e.ChR[0].caption(), " 0 時無効");
        EXPECT_EQ(e.ChR[11].caption(), "11 時有効");
        e.ChR[11].click();
        EXPECT_EQ(e.ChR[11].caption(), "11 時無効");
        EXPECT_EQ(written("RD2_RV"), "2 1 1 1 1 1 1 1 1 1 1 0");
        EXPECT_EQ(written("LD2_RV"), "0 0 1 1 1 1 1 1 1 1 1 1");
        EXPECT_EQ(m.L書出値.caption(), "2 1 1 1 1 1 1 1 1 1 1 0");
        setWritten("LD2_RV", "mark");
        e.ChR[0].click();
        EXPECT_EQ(written("LD2_RV"), "mark");  // only the changed key's row is written
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written("LD2_RV"), "0  0");
    EXPECT_EQ(written("RD2_RV"), "");
    EXPECT_EQ(headerCell(0), "");
}

// A frame selects its row only after the pointer has been over the form itself, so the first entry
// straight into the frame selects nothing.
TEST_F(HourSwitchEditorTest, EnteringAFrameSelectsItsRowOnce) {
    edit<Editor>("LD2_RV", [&](Editor& e) {
        TintValueCells(m.MSFlexGrid1);
        e.Fr[1].mouseMove(10, 10);
        EXPECT_FALSE(rowShownWhite("RD2_RV"));  // not armed yet
        e.mouseMove(10, 10);
        e.Fr[1].mouseMove(10, 10);
        EXPECT_TRUE(rowShownWhite("RD2_RV"));
        EXPECT_EQ(m.L書出値.caption(), kAllOn);
        e.Fr[0].mouseMove(10, 10);
        EXPECT_FALSE(rowShownWhite("LD2_RV"));
        e.mouseMove(10, 10);
        e.Fr[0].mouseMove(10, 10);
        EXPECT_TRUE(rowShownWhite("LD2_RV"));
        e.Cm編集終了[0].click();
    });
}

TEST_F(HourSwitchEditorTest, Explanation) {
    expectNotice();
    edit<Editor>("LD2_RV", [](Editor& e) {
        e.Cm解説.click();
        e.Cm編集終了[0].click();
    });
    ASSERT_EQ(lastNotice().lines.size(), 13u);
    EXPECT_EQ(lastNotice().lines[1], "◎一般設定");
    EXPECT_EQ(lastNotice().lines[12], "");
}

}  // namespace
}  // namespace pelko
