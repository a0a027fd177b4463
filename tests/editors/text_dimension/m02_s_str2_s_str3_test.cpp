/*
 * Tests the editor that edits S_STR2 and S_STR3 together. Opening on either key writes both. Each
 * key is parsed separately, so a refused field ends only that key's parse. Any control change
 * rewrites both keys and moves the grid's shown row to the key the control belongs to. Captions of
 * checkboxes and cycling buttons follow the values, including values outside a box's 0/1. A frame
 * highlights its key's grid row on mouse entry only after the pointer has passed over the form.
 */
#include "editors/text_dimension/M02_S_STR2_S_STR3.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"
#include "editors/framework/highlight.h"

namespace pelko {
namespace {

using Editor = M02_S_STR2_S_STR3;

class SStr2EditorTest : public testing::EditorFixture {};

// Table of read texts and what the opening writes for both keys. Unknown codes, fractions and
// refused fields stay as read, and missing S_STR3 fields default to 0.
TEST_F(SStr2EditorTest, StartTextsAndWrittenTexts) {
    struct Case {
        const char* str2;
        const char* str3;
        const char* written2;
        const char* written3;
    };
    const Case cases[] = {
        {"", "", "1 0 0 1 0", "0 0 0 0 0"},
        {"0 1 2 0 1", "1 1 1 1 1", "0 1 2 0 1", "1 1 1 1 1"},
        {"1 0 3 1 0", "", "1 0 3 1 0", "0 0 0 0 0"},     // no caption for 3: as read
        {"1 1 2", "", "1 1 2 1 0", "0 0 0 0 0"},
        // An angle unit that names no caption stays as read, whatever its first character.
        {"0 0 1 22 2", "", "0 0 1 22 2", "0 0 0 0 0"},
        {"1 1 1 1.5 1", "", "1 1 1 1.5 1", "0 0 0 0 0"},
        {"1 1 1 10 1", "", "1 1 1 10 1", "0 0 0 0 0"},
        {"1 0 2 2 1.5", "", "1 0 2 2 1.5", "0 0 0 0 0"},  // a fraction: as read
        {"2 2 0 0 0", "2 0 2 0 2", "2 2 0 0 0", "2 0 2 0 2"},
        // A refused field ends its own key's parse; the other key is still read.
        {"0 3 2 2 2", "1 1", "0 3 2 2 2", "1 1 0 0 0"},
        {"", "1 -1 1 1 1", "1 0 0 1 0", "1 -1 1 1 1"},
        {"", "0 0 0 0 0 0", "1 0 0 1 0", "0 0 0 0 0"},
        {"", "0 0 0 0 1 1", "1 0 0 1 0", "0 0 0 0 1"},  // a sixth field is ignored
        {"", "1   1    0 1", "1 0 0 1 0", "1 1 0 1 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.str2) + " / " + c.str3);
        setRead("S_STR2", c.str2);
        setRead("S_STR3", c.str3);
        setWritten("S_STR2", "");
        setWritten("S_STR3", "");
        // The editor opens on S_STR3, yet S_STR2 is written too; the label shows the S_STR3 value.
        openAndKeep<Editor>("S_STR3", [&](Editor&) { EXPECT_EQ(m.L書出値.caption(), c.written3); });
        EXPECT_EQ(written("S_STR2"), c.written2);
        EXPECT_EQ(written("S_STR3"), c.written3);
    }
}

TEST_F(SStr2EditorTest, CaptionsFollowTheValues) {
    setRead("S_STR2", "2 1 1 2 1");
    setRead("S_STR3", "1 1 1 1 2");
    openAndKeep<Editor>("S_STR2", [&](Editor& e) {
        EXPECT_EQ(e.Chカンマ.caption(), "1　寸法値の( , )表示　有");  // grey, with the ticked caption
        EXPECT_EQ(e.Ch0表示.caption(), "1　小数点下位0表示 　有");
        EXPECT_EQ(e.Cbパイ表示.caption(), "1　(R)(φ)表示 前");
        EXPECT_EQ(e.Cb角度単位.caption(), "2　角度単位　度単位追加無");
        EXPECT_EQ(e.Cb表示桁.caption(), "1　表示桁以下切り捨て");
        EXPECT_EQ(e.Ch寸法カンマ.caption(), "1 寸法の スペース");
        EXPECT_EQ(e.Ch寸法ドット.caption(), "1 寸法の｢ . ｣ 全角");
        EXPECT_EQ(e.Ch補正.caption(), "1　文字方向無補正　無");
        // A read 2 leaves this checkbox grey with value 2, under the caption of the ticked state.
        EXPECT_EQ(e.Ch補正.value(), 2);
    });
    setWritten("S_STR2", "");
    setWritten("S_STR3", "");
    setRead("S_STR3", "");
    openAndKeep<Editor>("S_STR2", [&](Editor& e) {
        // With nothing read for S_STR3, the dot box shows its design caption. It differs by one
        // space from the caption set after two clicks.
        EXPECT_EQ(e.Ch寸法ドット.caption(), "0 寸法の｢ . ｣半角");  // the design caption
        e.Ch寸法ドット.click();
        e.Ch寸法ドット.click();
        EXPECT_EQ(e.Ch寸法ドット.caption(), "0 寸法の｢ . ｣ 半角");
    });
}

TEST_F(SStr2EditorTest, EveryChangeWritesBothKeysAndShowsItsOwn) {
    setRead("S_STR2", "1 0 0 1 0");
    setRead("S_STR3", "0 0 0 0 0");
    edit<Editor>("S_STR2", [&](Editor& e) {
        EXPECT_EQ(m.L書出値.caption(), "1 0 0 1 0");
        EXPECT_TRUE(rowShownWhite("S_STR2"));
        // The marker on S_STR2 is replaced after a click on an S_STR3 control, which shows that
        // both keys are written.
        setWritten("S_STR2", "mark");
        e.Ch補正.click();
        EXPECT_EQ(written("S_STR3"), "0 0 0 0 1");
        EXPECT_EQ(written("S_STR2"), "1 0 0 1 0");
        // The shown row and both value labels switch to S_STR3, the key of the clicked control.
        EXPECT_EQ(state.ShowRow, findKeyRow(m.MSFlexGrid1, "S_STR3"));
        EXPECT_EQ(m.L書出値.caption(), "0 0 0 0 1");
        EXPECT_EQ(m.L既定値.caption(), "0 0 0 0 0");
        EXPECT_TRUE(rowShownWhite("S_STR3"));
        EXPECT_TRUE(e.List1.hasFocus());

        e.Cbパイ表示.click();
        EXPECT_EQ(e.Cbパイ表示.caption(), "1　(R)(φ)表示 前");
        e.Cbパイ表示.click();
        e.Cbパイ表示.click();
        // The pie button cycles through three values: three clicks from 0 come back to 0.
        EXPECT_EQ(e.Cbパイ表示.caption(), "0　(R)(φ)表示 無");
        e.Cb角度単位.click();
        e.Cb表示桁.click();
        e.Cb表示桁.click();
        e.Chカンマ.click();
        EXPECT_EQ(e.Chカンマ.caption(), "0　寸法値の( , )表示　無");
        // Traced from "1 0 0 1 0": the comma box goes 1 to 0, the pie field returns to 0, the
        // angle unit goes 1 to 2, and the digit field goes 0, 1, 2.
        EXPECT_EQ(written("S_STR2"), "0 0 0 2 2");
        EXPECT_EQ(m.L書出値.caption(), "0 0 0 2 2");
        EXPECT_TRUE(rowShownWhite("S_STR2"));
        // Cancel clears both keys and header cell 13.
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written("S_STR2"), "");
    EXPECT_EQ(written("S_STR3"), "");
    EXPECT_EQ(headerCell(13), "");
}

TEST_F(SStr2EditorTest, EnteringAFrameShowsItsKeyOnceAndExplanation) {
    setWritten("S_STR3", "1 1 1 1 1");
    expectNotice();
    openAndKeep<Editor>("S_STR2", [&](Editor& e) {
        // Tinting the value cells means a white row can only come from the frame's highlight.
        TintValueCells(m.MSFlexGrid1);
        e.Fr[1].mouseMove(10, 10);
        EXPECT_FALSE(rowShownWhite("S_STR3"));  // not armed yet
        // Passing over the form arms the frames, so the next frame entry highlights its key.
        e.mouseMove(10, 10);
        e.Fr[1].mouseMove(10, 10);
        EXPECT_TRUE(rowShownWhite("S_STR3"));
        EXPECT_EQ(m.L書出値.caption(), "1 1 1 1 1");
        e.Cm解説.click();
    });
    const auto& lines = lastNotice().lines;
    // The explanation has 20 lines, with each key's layout quoted under the section title.
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[1], "◎寸法設定");
    EXPECT_EQ(lines[7], "S_STR2 =       1               0                   0             1       0   ");
    EXPECT_EQ(lines[15], "            1:全角      1:｢ｽﾍﾟｰｽ｣    1:全角       1:全角    1:補正　無し");
    EXPECT_EQ(lines[17], "S_STR3 =       0           0            0            0         0             ");
    EXPECT_EQ(lines[19], "");
}

}  // namespace
}  // namespace pelko
