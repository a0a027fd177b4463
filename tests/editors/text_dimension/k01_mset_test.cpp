/*
 * Tests for the K01_MSET editor of the nine-field MSET value. A table of start texts checks what
 * is written as soon as the editor opens. The other tests check how the controls show a read
 * value, how each change is written at once and how cancelling puts back what was there. They also
 * check that moving a control ends the hold on a field kept as read, and cover the hints and the
 * explanation notice. Every test goes through the shared editor fixture's setRead, setWritten,
 * edit, openAndKeep and written helpers.
 */
#include "editors/text_dimension/K01_MSET.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"

namespace pelko {
namespace {

using Editor = K01_MSET;
// Nine fields written when MSET is read empty; missing trailing fields take their values from
// here, so "5 9" is written as "5 9 4 700 48 100 0 0 0".
constexpr const char* kDefault = "3 1 4 700 48 100 0 0 0";

class MsetEditorTest : public testing::EditorFixture {};

// Each case opens the editor on its start text and compares what is written with no user action,
// showing which fields are rewritten (a leading zero, a ninth field that reads as 0, "-" with its
// blanks) and which stay exactly as read.
TEST_F(MsetEditorTest, StartTextsAndWrittenTexts) {
    struct Case {
        const char* start;
        const char* written;
    };
    // The ninth field is written as 0 when it reads as the number 0, so "00" and "0.0" both give
    // kDefault.
    const Case cases[] = {
        {"", kDefault},
        {"3 1 4 700 48 -100 12 5 1", "3 1 4 700 48 -100 12 5 1"},
        {"0 5 0 700 48 100 1 -1 0", "0 5 0 700 48 100 1 -1 0"},
        {"5 9", "5 9 4 700 48 100 0 0 0"},
        {"3 1 4 700 48 100 10", "3 1 4 700 48 100 10 0 0"},
        {"11 1 4 700 48 100 1 1 1", "11 1 4 700 48 100 1 1 1"},
        {"3 1 4 700 48 100 02 0 0", "3 1 4 700 48 100 2 0 0"},  // read by both digits
        {"3 1 4 700 48 100 11 10 1", "3 1 4 700 48 100 11 10 1"},
        {"3 1 4 700 48 100 1 11 1", "3 1 4 700 48 100 1 11 1"},  // 11 is refused: as read
        {"3 1 4 700 48 100 0 0 0 7", kDefault},                 // a tenth field is ignored
        {"3 1 4 700 48 100 0 0 1 0", "3 1 4 700 48 100 0 0 1"},
        {"3 1 4 700 48 100 0 0 00", kDefault},  // field 9 is off when it reads as the number 0
        {"3 1 4 700 48 100 0 0 0.0", kDefault},
        // Any other number, a fraction or a number past a bar's end stays as read, and the
        // later fields are still read.
        {"3 1 4 700 48 100 0 0 0.5", "3 1 4 700 48 100 0 0 0.5"},
        {"3 1 4 700 48 100 0 0 1e999", "3 1 4 700 48 100 0 0 1e999"},
        {"3 1 4 700 48 100 1 1 -1", "3 1 4 700 48 100 1 1 -1"},
        {"3 1 4 700 48 100 1 1 2", "3 1 4 700 48 100 1 1 2"},
        {"3 1 4 700 48 100 -1 1 1", "3 1 4 700 48 100 -1 1 1"},  // a tens digit that is neither 0 nor 1
        {"3 1 4 700 48 100 21 1 1", "3 1 4 700 48 100 21 1 1"},
        {"3 1.5 4.5 700 48 100.5 1 1.5 1", "3 1.5 4.5 700 48 100.5 1 1.5 1"},
        {"11 5 0", "11 5 0 700 48 100 0 0 0"},                   // refused fields stay as read
        {"3 0 2 900", "3 0 2 900 48 100 0 0 0"},                 // base point 0: as read
        {"3 10 2", "3 10 2 700 48 100 0 0 0"},
        {"3 1 5 900", "3 1 5 900 48 100 0 0 0"},
        {"2 3 1 600 50 - 250 1", "2 3 1 600 50 -250 1 0 0"},     // "-" and its blanks go
        {"2 3 1 600 50 2x5 1", "2 3 1 600 50 2x5 1 0 0"},         // a width followed by more must be a number
        {"2 3 1 600 50 25x", "2 3 1 600 50 25 0 0 0"},            // the last field reads its leading number
        {"2 3 1 600 50 100 5 3", "2 3 1 600 50 100 5 3 0"},       // a drawing digit of no caption: as read
    };
    // All cases share one EXPECT_EQ, so SCOPED_TRACE names the start text of a failing case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // writtenAtOpening opens the editor on c.start and returns the MSET text written by that
        // opening alone.
        EXPECT_EQ(writtenAtOpening<Editor>("MSET", c.start), c.written);
    }
}

// Fields held as read keep the controls as designed; moving one ends the hold of its field alone.
TEST_F(MsetEditorTest, MovingAHeldControlEndsItsHoldAlone) {
    // Field 2 is 0, field 7 is -1, field 8 is the fraction 1.5 and field 9 is 10, none of which
    // the controls take.
    setRead("MSET", "3 0 4 700 48 100 -1 1.5 10");
    setWritten("MSET", "");
    edit<Editor>("MSET", [&](Editor& e) {
        EXPECT_EQ(e.Cm設定基準.text(), "1　左下");
        EXPECT_EQ(e.Ch最後.value(), 0);
        EXPECT_EQ(e.Cb文字描画.caption(), "0　文字の輪郭等を背景色で描画する指定無し");
        EXPECT_EQ(e.L範囲増.caption(), "1.5");
        EXPECT_EQ(e.Ch書込角度.value(), 0);
        // While no held field has been touched, the written text is the read text field for field.
        EXPECT_EQ(written("MSET"), "3 0 4 700 48 100 -1 1.5 10");
        e.Cb文字描画.click();
        // Clicking Cb文字描画 replaces field 7 alone with 1; the held 1.5 and 10 after it are
        // untouched.
        EXPECT_EQ(written("MSET"), "3 0 4 700 48 100 1 1.5 10");
        e.Ch書込角度.click();
        // Clicking Ch書込角度 writes 1 in place of field 9's 10, while field 8's 1.5 stays.
        EXPECT_EQ(written("MSET"), "3 0 4 700 48 100 1 1.5 1");
        e.Cm設定基準.select(4);
        // Item 4 of Cm設定基準 writes 5 into field 2; field 8, which no control has moved, still reads
        // 1.5.
        EXPECT_EQ(written("MSET"), "3 5 4 700 48 100 1 1.5 1");
        // Cm編集終了[0] closes keeping the written text, as the check after edit returns shows.
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(written("MSET"), "3 5 4 700 48 100 1 1.5 1");
}

TEST_F(MsetEditorTest, ControlsShowTheValueRead) {
    // Field 6 is negative and fields 7 and 8 are 12 and 5.
    setRead("MSET", "3 1 4 700 48 -100 12 5 1");
    openAndKeep<Editor>("MSET", [&](Editor& e) {
        EXPECT_EQ(e.Chー値.caption(), "画像ファイルをファイル名のみで指定する");
        EXPECT_EQ(e.Lgサイズ.caption(), "-100");
        // Field 7's 12 splits into Ch最後's tens digit 1 and the units digit 2 that Cb文字描画's caption
        // shows.
        EXPECT_EQ(e.Ch最後.value(), 1);
        EXPECT_EQ(e.Cb文字描画.caption(), "2　文字列範囲を背景色で描画する");
        // Sc範囲増 stands one above field 8: 5 shows as 6 here, -1 as 0 in the second opening, and
        // scrolling to 11 writes 10 in the change test.
        EXPECT_EQ(e.Sc範囲増.value(), 6);
        EXPECT_EQ(e.L範囲増.caption(), "5");
        EXPECT_EQ(e.Ch書込角度.caption(), "1　文字の書込角度を継続する");
        EXPECT_EQ(e.Lab[1]->backColor(), platform::rgb(0, 96, 249));
    });
    // With field 1 read as 0, Ops[0] is set and the four size controls below are disabled.
    setRead("MSET", "0 5 0 700 48 100 1 -1 0");
    // Clears what the first opening wrote, so this opening starts with nothing written.
    setWritten("MSET", "");
    openAndKeep<Editor>("MSET", [&](Editor& e) {
        EXPECT_EQ(e.Cm設定基準.text(), "5　中中");
        EXPECT_TRUE(e.Ops[0].value());
        for (platform::Control* c : std::initializer_list<platform::Control*>{&e.Swサイズ, &e.Shサイズ, &e.Lwサイズ, &e.Lhサイズ})
            EXPECT_FALSE(c->enabled()) << c->name();
        EXPECT_EQ(e.Sc範囲増.value(), 0);
    });
}

TEST_F(MsetEditorTest, ChangesWriteAtOnceAndCancelRestores) {
    setRead("MSET", "");
    setWritten("MSET", "");
    edit<Editor>("MSET", [&](Editor& e) {
        EXPECT_EQ(written("MSET"), kDefault);
        // From field 7's 0, three clicks bring Cb文字描画 back to its 0 caption, so it steps through
        // three captions; the fourth click writes 1.
        for (int i = 0; i < 3; ++i) e.Cb文字描画.click();
        EXPECT_EQ(e.Cb文字描画.caption(), "0　文字の輪郭等を背景色で描画する指定無し");
        e.Cb文字描画.click();
        EXPECT_EQ(written("MSET"), "3 1 4 700 48 100 1 0 0");
        e.Chー値.click();
        // After Chー値 has been clicked, Sgサイズ at 250 is shown and written in field 6 as -250.
        e.Sgサイズ.scrollTo(250);
        EXPECT_EQ(e.Lgサイズ.caption(), "-250");
        e.Ch最後.click();
        e.Sc範囲増.scrollTo(11);
        e.Sc設定文字.setFocus();
        e.Sc設定文字.scrollTo(0);
        EXPECT_TRUE(e.Sc設定文字.hasFocus());  // the text-kind bar keeps the focus
        e.Cm設定基準.select(8);
        e.Ops[1].click();
        e.Swサイズ.scrollTo(5000);
        e.Ch書込角度.click();
        EXPECT_TRUE(e.List1.hasFocus());
        // Field 7 is 11 from Ch最後's tens digit and Cb文字描画's 1, field 8 is 10 from Sc範囲増 at 11, and
        // field 9 is 1 from Ch書込角度.
        EXPECT_EQ(written("MSET"), "0 9 1 5000 48 -250 11 10 1");
        EXPECT_EQ(m.L書出値.caption(), "0 9 1 5000 48 -250 11 10 1");
        // Cm編集終了[1] cancels: the written text goes back to empty and header cell 11 is cleared.
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written("MSET"), "");
    EXPECT_EQ(headerCell(11), "");
}

TEST_F(MsetEditorTest, HintsAndExplanation) {
    // Called before opening, so that lastNotice below can read the notice raised by the Cm解説
    // click.
    expectNotice();
    openAndKeep<Editor>("MSET", [&](Editor& e) {
        // Hovering a control puts its hint in StBar's panel; hovering the form itself empties the
        // panel.
        e.Label7[1].mouseMove(10, 10);
        EXPECT_TRUE(e.StBar.panelText().starts_with("文字ｺﾏﾝﾄﾞで基準点変更ﾎﾞﾀﾝを右ｸﾘｯｸすると"));
        e.L設定文字.mouseMove(10, 10);
        EXPECT_TRUE(e.StBar.panelText().starts_with("文字ｺﾏﾝﾄﾞで文字種変更ﾎﾞﾀﾝを右ｸﾘｯｸすると"));
        e.Frame2.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "1 以上は右エリアで横サイズ、縦サイズを指定");
        e.Chー値.mouseMove(10, 10);
        EXPECT_TRUE(e.StBar.panelText().starts_with("ファイル名のみで画像ファイル指定する場合"));
        e.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "");
        EXPECT_EQ(e.Cm編集終了[1].toolTipText(), " 大項目：◎右クリック設定文字種・設定基準点・文字入力ダイアログのサイズ ");
        e.Cm解説.click();
    });
    const auto& lines = lastNotice().lines;
    ASSERT_EQ(lines.size(), 52u);
    EXPECT_EQ(lines[1], "◎右クリック設定文字種・設定基準点・文字入力ダイアログのサイズ、");
    EXPECT_EQ(lines[49], "MSET  =    3    1    4  700  48  100   0   0   0");
    EXPECT_EQ(lines[51], "");
    EXPECT_EQ(lastNotice().caption,
              "◎右クリック設定文字種・設定基準点・文字入力ダイアログのサイズ、画像データ読込横サイズ、　クリックで消えます");
}

}  // namespace
}  // namespace pelko
