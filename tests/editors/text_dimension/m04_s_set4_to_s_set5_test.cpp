/*
 * Checks the editor that edits the S_SET4 switch fields and the S_SET5 angle list together. Each
 * test seeds read and written values through the fixture, opens the editor on one key, and
 * inspects its controls inside a callback while the form is open, then checks the texts written
 * back. The start cases pin how each text is parsed and normalised or kept as read. Later tests
 * drive switches, slot buttons and the angle scroll bar, following the written values and the main
 * window's shown row and labels. The last test covers cancel, hover highlights and the explanation
 * notice.
 */
#include "editors/text_dimension/M04_S_SET4_TO_S_SET5.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"
#include "editors/framework/highlight.h"

namespace pelko {
namespace {

using Editor = M04_S_SET4_TO_S_SET5;
using platform::rgb;

class SSetAngleEditorTest : public testing::EditorFixture {
protected:
    // Empties both written values so anything written afterwards comes from the editor's opening;
    // check runs while the editor is open, and key picks the double-clicked row, S_SET5 unless a
    // test asks for S_SET4.
    void open(const char* set4, const char* set5, const std::function<void(Editor&)>& check = {},
              const std::string& key = "S_SET5") {
        setRead("S_SET4", set4);
        setRead("S_SET5", set5);
        setWritten("S_SET4", "");
        setWritten("S_SET5", "");
        openAndKeep<Editor>(key, check);
    }
    // A press on a slot button, as a person makes it: MouseDown, then Click.
    static void pick(Editor& e, int slot) {
        // Slot indices are zero-based, so pick(e, 1) selects the second angle, matching SelIndex 1
        // and Ls[1].
        e.Opb[static_cast<std::size_t>(slot)].mouseDown(10, 10);
        e.Opb[static_cast<std::size_t>(slot)].click();
    }
    // Tests compare this with a ten-entry vector: slots are enabled up to and including the one
    // holding the first zero, so "30 10 45" enables four.
    static std::vector<bool> selectable(const Editor& e) {
        std::vector<bool> out;
        for (const auto& b : e.Opb) out.push_back(b.enabled());
        return out;
    }
};

TEST_F(SSetAngleEditorTest, StartTextsAndWrittenTexts) {
    struct Case {
        const char* set4;
        const char* set5;
        const char* written4;
        const char* written5;
    };
    // An empty S_SET4 gives the default with packed "00", an empty S_SET5 the four default angles,
    // eleven angles are cut to ten, and the list stops at the first zero, so "30 0 45" writes "30"
    // and "0" writes nothing.
    const Case cases[] = {
        {"", "", "00 0 4 0 0 0", "30 45 -30 -45"},
        {"10 1 2 3 1 1", "15", "10 1 2 3 1 1", "15"},
        {"1 0 4 0 0 0", "1 2 3 4 5 6 7 8 9 10 11", "01 0 4 0 0 0", "1 2 3 4 5 6 7 8 9 10"},
        {"00 0 7 0 0 0", "30 0 45", "00 0 7 0 0 0", "30"},         // 7 decimals are refused: as read
        {"00 0 4 5 1 1", "10   20", "00 0 4 5 1 1", "10 20"},      // no caption for 5: as read; the rest is read
        {"21 2 6 2 2 2 9", "30 0.0 45", "21 2 6 2 2 2", "30 0.0 45"},  // grey boxes; a seventh field is ignored
        {"11 3 6", "0", "11 3 6 0 0 0", ""},
        {"100 1", "22.5 400 abc", "100 1 4 0 0 0", "22.5 400 abc"},  // more than two packed digits: as read
        // A sign or another character among the packed digits: as read.
        {"-1 0 4 0 0 0", "", "-1 0 4 0 0 0", "30 45 -30 -45"},
        {"a1 1 4 0 0 0", "", "a1 1 4 0 0 0", "30 45 -30 -45"},
        {"1- 1 4 0 0 0", "", "1- 1 4 0 0 0", "30 45 -30 -45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.set4) + " / " + c.set5);
        // The written-value label must already show the S_SET5 text while the editor is open,
        // since open double-clicks S_SET5 by default.
        open(c.set4, c.set5, [&](Editor&) { EXPECT_EQ(m.L書出値.caption(), c.written5); });
        EXPECT_EQ(written("S_SET4"), c.written4);
        EXPECT_EQ(written("S_SET5"), c.written5);
    }
}

TEST_F(SSetAngleEditorTest, SwitchesShowTheirValues) {
    // The packed first field "10" splits into digits 1 and 0, each driving its own switch; the
    // later fields feed the decimals label, the change-mode button and two more switches.
    open("10 1 2 3 1 1", "", [&](Editor& e) {
        EXPECT_EQ(e.Ch選択.caption(), "1　範囲選択の属性選択のとき、寸法図形を寸法線種・色により選択する");
        EXPECT_EQ(e.Ch図形化.caption(), "0　寸法図形化　しない");
        EXPECT_EQ(e.Ch継続.caption(), "1　前に書いた寸法線角度　継続する");
        EXPECT_EQ(e.L小数桁数.caption(), "2");
        EXPECT_EQ(e.CB変更時.caption(), "3　寸法値変更時　寸法設定内容に変更、寸法図形の解除");
        EXPECT_EQ(e.Ch端点読取.caption(), "1　寸法コマンドのとき文字端点を読取らない");
        EXPECT_EQ(e.Ch寸法設定.caption(), "1　寸法図形の複写･パラメトリック変形等の時、現寸法設定に変更");
        // The change-mode button writes S_SET4 at each click and wraps from 3 to 0, so field four
        // turns from 3 to 0.
        e.CB変更時.click();
        EXPECT_EQ(e.CB変更時.caption(), "0　指定なし");
        EXPECT_EQ(written("S_SET4"), "10 1 2 0 1 1");
        EXPECT_EQ(m.L書出値.caption(), "10 1 2 0 1 1");
        // The second packed digit toggles 0 to 1 and the decimals bar sets 6, giving "11 1 6 0 1
        // 1", and focus returns to the main list.
        e.Ch図形化.click();
        e.Sc小数桁数.scrollTo(6);
        EXPECT_EQ(written("S_SET4"), "11 1 6 0 1 1");
        EXPECT_TRUE(e.List1.hasFocus());
    });
    open("00 0 4 0 0 0", "", [&](Editor& e) {
        EXPECT_EQ(e.CB変更時.caption(), "0　指定無し");  // a parsed 0 is worded so
        // A parsed 0 shows one wording and a cycled 0 another; four clicks pass 1, 2, 3 and back
        // to 0, so the written text ends equal to the opening one.
        for (const char* next : {"1　寸法値変更時　寸法設定内容に変更", "2　寸法値変更時　寸法図形の解除",
                                 "3　寸法値変更時　寸法設定内容に変更、寸法図形の解除", "0　指定なし"}) {
            e.CB変更時.click();
            EXPECT_EQ(e.CB変更時.caption(), next);
        }
        EXPECT_EQ(written("S_SET4"), "00 0 4 0 0 0");
    });
}

TEST_F(SSetAngleEditorTest, TheSlotListEndsAtTheFirstZero) {
    // Slot 2 holds the end mark 0, so only two slots are enabled; the selected slot is near white
    // and the end slot pink.
    open("", "15", [&](Editor& e) {
        EXPECT_EQ(e.Ls[1].caption(), "0");
        EXPECT_EQ(selectable(e), (std::vector<bool>{true, true, false, false, false, false, false, false, false, false}));
        EXPECT_EQ(e.Sch.value(), 15);
        EXPECT_EQ(e.Ls[0].backColor(), rgb(250, 250, 250));
        EXPECT_EQ(e.Ls[1].backColor(), rgb(255, 190, 250));
    });
    open("", "30 0 45", [&](Editor& e) {
        EXPECT_EQ(selectable(e), (std::vector<bool>{true, true, false, false, false, false, false, false, false, false}));
        EXPECT_EQ(e.Ls[2].backColor(), rgb(255, 190, 250));
        // Picking the zero slot selects it and greys the first slot; setting it to 10 joins 45
        // back into the list, enabling four slots.
        pick(e, 1);
        EXPECT_EQ(state.SelIndex, 1);
        EXPECT_EQ(e.Ls[1].backColor(), rgb(250, 250, 250));
        EXPECT_EQ(e.Ls[0].backColor(), rgb(224, 224, 224));
        e.Sch.scrollTo(10);
        EXPECT_EQ(written("S_SET5"), "30 10 45");
        EXPECT_EQ(selectable(e), (std::vector<bool>{true, true, true, true, false, false, false, false, false, false}));
    });
    // Every slot after the angles read holds the end mark: no design angle comes back.
    open("", "10 20", [&](Editor& e) {
        EXPECT_EQ(e.Ls[3].caption(), "0");
        // Slot 3 holds the end mark; giving it 5 appends a third angle.
        pick(e, 2);
        e.Sch.scrollTo(5);
        EXPECT_EQ(written("S_SET5"), "10 20 5");
        EXPECT_EQ(m.L書出値.caption(), "10 20 5");
        // Slot 1 at 0 empties the list to write.
        pick(e, 0);
        EXPECT_EQ(state.ShowRow, findKeyRow(m.MSFlexGrid1, "S_SET5"));
        // Zero in the first slot ends the list at once so nothing is written, yet the later angles
        // stay and return when slot 1 gets -359.
        e.Sch.scrollTo(0);
        EXPECT_EQ(written("S_SET5"), "");
        EXPECT_EQ(selectable(e)[1], false);
        e.Sch.scrollTo(-359);
        EXPECT_EQ(written("S_SET5"), "-359 20 5");
    });
}

TEST_F(SSetAngleEditorTest, ClickingAnAngleSlotShowsSSet5InTheMainWindow) {
    open("01 0 4 0 0 0", "30 45", [&](Editor& e) {
        // A change of S_SET4 shows S_SET4; the press on a slot then shows S_SET5.
        e.Ch継続.click();
        EXPECT_EQ(m.L書出値.caption(), "01 1 4 0 0 0");
        pick(e, 1);
        EXPECT_EQ(state.ShowRow, findKeyRow(m.MSFlexGrid1, "S_SET5"));
        EXPECT_EQ(m.L書出値.caption(), "30 45");
        // The default-value label follows the shown row, so it shows S_SET5's read text.
        EXPECT_EQ(m.L既定値.caption(), read("S_SET5"));
    }, "S_SET4");
}

TEST_F(SSetAngleEditorTest, AnglesTheBarCannotHoldStayAsRead) {
    // Angles stay as text: 22.5 puts the bar on 22, 400 is out of range and leaves the bar, abc
    // puts it on 0, and each text is written as read until the bar moves on its slot, as 300
    // replacing 400 shows.
    open("", "22.5 400 abc 45", [&](Editor& e) {
        EXPECT_EQ(e.Sch.value(), 22);  // the number rounded, the text kept
        EXPECT_EQ(e.Ls[0].caption(), "22.5");
        pick(e, 1);
        EXPECT_EQ(e.Sch.value(), 22);  // 400 is beyond the bar: it stays where it was
        EXPECT_EQ(e.Ls[1].caption(), "400");
        pick(e, 2);
        EXPECT_EQ(e.Sch.value(), 0);
        EXPECT_EQ(written("S_SET5"), "22.5 400 abc 45");
        pick(e, 1);
        e.Sch.scrollTo(300);
        EXPECT_EQ(written("S_SET5"), "22.5 300 abc 45");
    });
}

TEST_F(SSetAngleEditorTest, HoverCancelAndExplanation) {
    // After cancel S_SET4 must be back at this text and S_SET5 empty, though both are changed
    // inside the editor.
    setWritten("S_SET4", "01 0 4 0 0 0");
    expectNotice();
    edit<Editor>("S_SET4", [&](Editor& e) {
        EXPECT_EQ(m.L書出値.caption(), "01 0 4 0 0 0");
        TintValueCells(m.MSFlexGrid1);
        // Hovering frame 1 shows the S_SET5 row white and sets the written-value label to size 12;
        // hovering frame 0 sets the default label to 20.
        e.mouseMove(10, 10);
        e.Fr[1].mouseMove(10, 10);
        EXPECT_TRUE(rowShownWhite("S_SET5"));
        EXPECT_EQ(m.L書出値.font().size, 12);
        e.mouseMove(10, 10);
        e.Fr[0].mouseMove(10, 10);
        EXPECT_EQ(m.L既定値.font().size, 20);
        // Cancel must undo this switch change and the fourth angle set to 90.
        e.Ch継続.click();
        pick(e, 3);
        e.Sch.scrollTo(90);
        EXPECT_EQ(written("S_SET5"), "30 45 -30 90");
        e.Cm解説.click();
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written("S_SET4"), "01 0 4 0 0 0");
    EXPECT_EQ(written("S_SET5"), "");
    EXPECT_EQ(headerCell(13), "");
    const auto& lines = lastNotice().lines;
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[1], "◎寸法設定");
    EXPECT_EQ(lines[3], "S_SET4 =  0      0      4      0      0      0");
    EXPECT_EQ(lines[28], "S_SET5 = 30  45  -30  -45 ");
    EXPECT_EQ(lines[30], "");
}

}  // namespace
}  // namespace pelko
