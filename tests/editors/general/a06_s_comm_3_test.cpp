/*
 * Tests the S_COMM_3 editor, whose nine fields include a magnification and a two-digit
 * drawing-order field. The table checks that the magnification is written with two decimals when
 * it falls on the slider's hundredth step, and as read otherwise. It also checks that field 9
 * keeps a tens digit that has no effect as read, and that refused dot counts are kept. Further
 * tests follow Cb描画 as it drives the ones digit and enables Sc描画 for the tens, then cover
 * immediate writes, Cancel and the explanation notice.
 */
#include "editors/general/A06_S_COMM_3.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"

namespace pelko {
namespace {

using Editor = A06_S_COMM_3;
constexpr const char* kKey = "S_COMM_3";
// Field 7 is written with two decimals, so "1" is read back as "1.00".
constexpr const char* kDefault = "0 0 0 6 0 0 1.00 0 0";
// Expected hover text on Label4[1] while the ones digit of field 9 is 0 and the tens slider is
// disabled.
constexpr const char* kSolidOff = "「0　無指定、作図順または作図逆順」 を 1、2にすると設定が可能になります";

class TextDisplayEditorTest : public testing::EditorFixture {};

TEST_F(TextDisplayEditorTest, StartTextsAndWrittenTexts) {
    struct Case {
        const char* start;
        const char* written;
    };
    // Magnifications such as "1.234" or "400" lie off the hundredths slider, so they are written
    // exactly as read.
    const Case cases[] = {
        {"", kDefault},
        {"1 1 1 1000 1 1 2 1 62", "1 1 1 1000 1 1 2.00 1 62"},
        {"2 0 1", "2 0 1 6 0 0 1.00 0 0"},  // the grey state
        // The magnification in hundredths.
        {"0 0 0 6 0 0 1 0 0", kDefault},
        {"0 0 0 6 0 0 1.1 0 0", "0 0 0 6 0 0 1.10 0 0"},
        {"0 0 0 6 0 0 0.5 0 0", "0 0 0 6 0 0 0.50 0 0"},
        {"0 0 0 6 0 0 1.234 0 0", "0 0 0 6 0 0 1.234 0 0"},  // off the slider's step: as read
        {"0 0 0 6 0 0 1.005 0 0", "0 0 0 6 0 0 1.005 0 0"},
        {"1 1 1 8 1 1 0.4 1 11", "1 1 1 8 1 1 0.4 1 11"},
        {"1 1 1 8 1 1 2.5 1 11", "1 1 1 8 1 1 2.5 1 11"},
        {"1 1 1 8 1 1 400 1 11", "1 1 1 8 1 1 400 1 11"},  // beyond 16 bits once multiplied
        // A refused dot count stays as read, and the fields after it are read.
        {"1 1 1 1 1 1 1.5 1 11", "1 1 1 1 1 1 1.50 1 11"},
        {"1 1 1 1001 1 1 1.5 1 11", "1 1 1 1001 1 1 1.50 1 11"},
        {"-1 1.5 1 -6 10 1 -1.00 1 -1", "-1 1.5 1 -6 10 1 -1.00 1 -1"},
        {"1 1 1 8 1 1 1.5 1", "1 1 1 8 1 1 1.50 1 0"},
        // Field 9: the ones digit alone, or tens by the first and ones by the last character.
        {"0 0 0 6 0 0 1.00 0 0", kDefault},
        {"0 0 0 6 0 0 1.00 0 1", "0 0 0 6 0 0 1.00 0 01"},
        {"0 0 0 6 0 0 1.00 0 31", "0 0 0 6 0 0 1.00 0 31"},
        {"0 0 0 6 0 0 1.00 0 30", "0 0 0 6 0 0 1.00 0 30"},  // a tens beside 0: as read
        {"0 0 0 6 0 0 1.00 0 71", "0 0 0 6 0 0 1.00 0 71"},
        // A digit other than 0, 1 or 2 stays as read.
        {"0 0 0 6 0 0 1.00 0 35", "0 0 0 6 0 0 1.00 0 35"},
        {"0 0 0 6 0 0 1.00 0 0.5", "0 0 0 6 0 0 1.00 0 0.5"},
        {"0 0 0 6 0 0 1.00 0 21 5", "0 0 0 6 0 0 1.00 0 21"},  // a surplus field is ignored
    };
    // The trace names the start text of a failing case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(writtenAtOpening<Editor>(kKey, c.start), c.written);
    }
}

// Start "40": the ones digit is 0, so the slider is off and blank, yet tens 4 is kept. Clicks step
// the ones digit 1, 2, 0, 1. Scrolling to 6 at ones 2 writes "62". At ones 0 the field is written
// as "0", dropping the tens. The next click brings back 6 from the disabled slider, giving "61".
TEST_F(TextDisplayEditorTest, DrawingOrderFollowsTheCycleButton) {
    setRead(kKey, "0 0 0 6 0 0 1.00 0 40");
    openAndKeep<Editor>(kKey, [&](Editor& e) {
        EXPECT_EQ(written(kKey), "0 0 0 6 0 0 1.00 0 40");  // a tens beside 0 stays as read
        EXPECT_FALSE(e.Sc描画.enabled());
        EXPECT_EQ(e.L描画.caption(), "");
        e.Label4[1].mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), kSolidOff);

        e.Cb描画.click();
        EXPECT_EQ(written(kKey), "0 0 0 6 0 0 1.00 0 41");
        EXPECT_TRUE(e.Sc描画.enabled());
        // Clicking the cycle button does not refresh the status bar; only the next hover does.
        EXPECT_EQ(e.StBar.panelText(), kSolidOff);  // a click leaves the status text
        e.Label4[1].mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "4 ｿﾘｯﾄﾞ図形の描画（印刷）順は　レイヤ逆順・色番号正順");

        e.Cb描画.click();
        EXPECT_EQ(written(kKey), "0 0 0 6 0 0 1.00 0 42");
        e.Sc描画.scrollTo(6);
        EXPECT_EQ(written(kKey), "0 0 0 6 0 0 1.00 0 62");
        EXPECT_EQ(e.StBar.panelText(), "6 ｿﾘｯﾄﾞ図形の描画（印刷）順は　プリンタ出力方法設定順");

        e.Cb描画.click();
        EXPECT_EQ(written(kKey), kDefault);
        EXPECT_FALSE(e.Sc描画.enabled());
        e.Cb描画.click();
        EXPECT_EQ(written(kKey), "0 0 0 6 0 0 1.00 0 61");  // the slider kept its value
        EXPECT_TRUE(e.List1.hasFocus());
    });
}

TEST_F(TextDisplayEditorTest, ControlsWriteAtOnce) {
    openAndKeep<Editor>(kKey, [&](Editor& e) {
        // The slider counts in hundredths, so 105 shows as "1.05" and is written into field 7.
        e.Sc倍率.scrollTo(105);
        EXPECT_EQ(e.L倍率.caption(), "1.05");
        e.Sc切替ドット.scrollTo(100);
        EXPECT_EQ(written(kKey), "0 0 0 100 0 0 1.05 0 0");
        EXPECT_FALSE(e.List1.hasFocus());  // sliders keep the focus
        e.Ch切替.click();
        EXPECT_EQ(e.Ch切替.caption(), "1　線コマンドでマウスを左右または上下に４回移動すると水平垂直線と斜線とを切替する");
        EXPECT_TRUE(e.List1.hasFocus());
        e.Ch状態.click();
        // After Ch切替 and Ch状態 are clicked, fields 6 and 8 both read 1.
        EXPECT_EQ(written(kKey), "0 0 0 100 0 1 1.05 1 0");
        EXPECT_EQ(m.L書出値.caption(), "0 0 0 100 0 1 1.05 1 0");
        e.Cb描画.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(),
                  "画像・ｿﾘｯﾄﾞと他のデータとの描画順指定 1 、2を指定すると十の位が有効となり、ｿﾘｯﾄﾞ図形の印刷順は描画順と同じになる");
        e.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "");
    });
}

TEST_F(TextDisplayEditorTest, CancelRestoresTheRowAndTheHeader) {
    setWritten(kKey, "1  1");
    edit<Editor>(kKey, [&](Editor& e) {
        EXPECT_EQ(written(kKey), "1 1 0 6 0 0 1.00 0 0");
        e.Cb描画.click();
        e.Cm編集終了[1].click();
    });
    // Cancel restores the raw text, including its double space, and clears header cell 0.
    EXPECT_EQ(written(kKey), "1  1");
    EXPECT_EQ(headerCell(0), "");
}

TEST_F(TextDisplayEditorTest, Explanation) {
    expectNotice();
    openAndKeep<Editor>(kKey, [](Editor& e) { e.Cm解説.click(); });
    ASSERT_EQ(lastNotice().lines.size(), 49u);
    EXPECT_EQ(lastNotice().lines[1], "◎一般設定");
    // The default appears in the notice in fixed-width columns, with the magnification as "1.00".
    EXPECT_EQ(lastNotice().lines[34], "S_COMM_3 =    0    0    0    6    0    0  1.00    0    0");
    EXPECT_EQ(lastNotice().lines[48], "");
}

}  // namespace
}  // namespace pelko
