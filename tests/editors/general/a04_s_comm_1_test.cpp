#include "editors/general/A04_S_COMM_1.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"

namespace pelko {
namespace {

using Editor = A04_S_COMM_1;
constexpr const char* kKey = "S_COMM_1";
constexpr const char* kDefault = "30 0 0 0 0 00 000 000 1";
constexpr const char* kHint5 = "「*.BK2～ *.BK5」 の BakUpファイル作成、A,Bﾄﾞﾗｲﾌﾞ には *.BAK ファイルのみ作成";
constexpr const char* kHintMinus3 = "「*.BK2 ～ *.BK3」 の BakUpファイル作成、A,Bﾄﾞﾗｲﾌﾞの BakUpファイルは作成しない";

class DailySettingsEditorTest : public testing::EditorFixture {};

TEST_F(DailySettingsEditorTest, StartTextsAndWrittenTexts) {
    struct Case {
        const char* start;
        const char* written;
        const char* hint;  // the status bar after opening
    };
    const Case cases[] = {
        {"", kDefault, ""},
        {"45 1 0 1 0 21 101 011 -3", "45 1 0 1 0 21 101 011 -3", kHintMinus3},
        {"60 1", "60 1 0 0 0 00 000 000 1", ""},
        {"30.5 0 0 0 0 0 0 0 1", "30.5 0 0 0 0 00 000 000 1", ""},  // off the slider's step: as read
        {"31.5   1    1", "31.5 1 1 0 0 00 000 000 1", ""},
        // A refused interval stays as read, and the fields after it are read.
        {"0 1 1 1 1 21 111 111 5", "0 1 1 1 1 21 111 111 5", kHint5},
        {"1001 1 1 1 1 21 111 111 5", "1001 1 1 1 1 21 111 111 5", kHint5},
        {"-30 1 1 1 1 11 111 111 1", "-30 1 1 1 1 11 111 111 1", ""},
        {"30 1 1 1 1 -11 11.5 1000 1.5", "30 1 1 1 1 -11 11.5 1000 1.5", ""},
        // Field 6: one character is the ones only; else first and last digit. A field of other
        // characters, of three, or with a digit no control has stays as read.
        {"30 0 0 0 0 1", "30 0 0 0 0 01 000 000 1", ""},
        {"30 0 0 0 0 2", "30 0 0 0 0 02 000 000 1", ""},  // the grey state
        {"30 0 0 0 0 x1 101", "30 0 0 0 0 x1 101 000 1", ""},
        {"30 0 0 0 0 251 101", "30 0 0 0 0 251 101 000 1", ""},
        {"30 0 0 0 0 13 101", "30 0 0 0 0 13 101 000 1", ""},  // ones 3 is refused
        // Fields 7 and 8 are read right-aligned; a longer one stays as read.
        {"30 0 0 0 0 00 1 1 1", "30 0 0 0 0 00 001 001 1", ""},
        {"30 0 0 0 0 00 10 10 1", "30 0 0 0 0 00 010 010 1", ""},
        {"30 0 0 0 0 00 0101 111 1", "30 0 0 0 0 00 0101 111 1", ""},
        {"30 0 0 0 0 00 131 111 5", "30 0 0 0 0 00 131 111 5", kHint5},
        // Field 9 is one token; a surplus field is ignored, not run into its number.
        {"30 0 0 0 0 00 000 000 12", "30 0 0 0 0 00 000 000 12", ""},
        {"30 0 0 0 0 00 000 000 4 0", "30 0 0 0 0 00 000 000 4",
         "「*.BK2～ *.BK4」 の BakUpファイル作成、A,Bﾄﾞﾗｲﾌﾞ には *.BAK ファイルのみ作成"},
        {"30 0 0 0 0 00 000 000 0 4", "30 0 0 0 0 00 000 000 0", "BakUpファイルを作成しない"},
        {"30 0 0 0 0 00 000 000 0", "30 0 0 0 0 00 000 000 0", "BakUpファイルを作成しない"},
        {"30 0 0 0 0 00 000 000 -1", "30 0 0 0 0 00 000 000 -1",
         "「*.BAK」 のBakUpファイル作成、A,Bﾄﾞﾗｲﾌﾞの BakUpファイルは作成しない"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        std::string hint;
        EXPECT_EQ(writtenAtOpening<Editor>(kKey, c.start, [&](Editor& e) { hint = e.StBar.panelText(); }), c.written);
        EXPECT_EQ(hint, c.hint);
    }
}

TEST_F(DailySettingsEditorTest, ParsedControlsShowTheirValues) {
    setRead(kKey, "45 1 0 1 0 21 101 011 -03");
    openAndKeep<Editor>(kKey, [&](Editor& e) {
        EXPECT_EQ(e.Lセーブ.caption(), "45");
        EXPECT_EQ(e.Cbクリアー.caption(), "2　１回のみでクリアーする");
        EXPECT_EQ(e.Ch仮点.caption(), "1　読取り点に仮点表示");
        EXPECT_EQ(e.Ch左クロック.caption(), "0 AMに戻す");  // never changed: still the design caption
        EXPECT_EQ(e.Lバックアップ.caption(), "-03");       // the label keeps the text as read
        EXPECT_EQ(e.StBar.panelText(), kHintMinus3);
    });
    EXPECT_EQ(written(kKey), "45 1 0 1 0 21 101 011 -3");
}

TEST_F(DailySettingsEditorTest, ControlsWriteAtOnce) {
    openAndKeep<Editor>(kKey, [&](Editor& e) {
        e.Scセーブ.scrollTo(120);
        EXPECT_EQ(e.Lセーブ.caption(), "120");
        EXPECT_EQ(written(kKey), "120 0 0 0 0 00 000 000 1");
        EXPECT_FALSE(e.List1.hasFocus());  // sliders keep the focus

        e.Ch消去.click();
        EXPECT_EQ(e.Ch消去.caption(), "1　消去部分の再表示をする");
        EXPECT_EQ(written(kKey), "120 0 0 0 0 00 001 000 1");
        EXPECT_TRUE(e.List1.hasFocus());
        e.Ch矢印キー.click();
        e.Ch矢印キー.click();
        EXPECT_EQ(e.Ch矢印キー.caption(), "0　複写･パラメトリック変形のとき数値位置入力を矢印キーで確定無");

        // The cycle button steps 0, 1, 2 and back, writing at each step.
        const char* const steps[] = {"10", "20", "00"};
        for (const char* tens : steps) {
            e.Cbクリアー.click();
            EXPECT_EQ(written(kKey), std::string("120 0 0 0 0 ") + tens + " 001 000 1");
        }
        EXPECT_EQ(e.Cbクリアー.caption(), "0　クリアーしない");

        e.Scバックアップ.scrollTo(-9);
        EXPECT_EQ(written(kKey), "120 0 0 0 0 00 001 000 -9");
        EXPECT_EQ(e.StBar.panelText(), "「*.BK2 ～ *.BK9」 の BakUpファイル作成、A,Bﾄﾞﾗｲﾌﾞの BakUpファイルは作成しない");
        EXPECT_EQ(m.L書出値.caption(), "120 0 0 0 0 00 001 000 -9");
    });
    EXPECT_EQ(written(kKey), "120 0 0 0 0 00 001 000 -9");
}

TEST_F(DailySettingsEditorTest, HoverHints) {
    openAndKeep<Editor>(kKey, [&](Editor& e) {
        e.Cbクリアー.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "環境設定ファイルでのみ設定可");
        e.Ch仮点.mouseMove(10, 10);  // no hint of its own: the text stays
        EXPECT_EQ(e.StBar.panelText(), "環境設定ファイルでのみ設定可");
        e.Frame2.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "");
        e.L6[1].mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "「*.BAK」 のBakUpファイル作成");
        e.Ch矢印キー.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "｢S_COMM_5］の矢印・PageUp・Down・Homeキーでズーム操作の使用を参照");
        e.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "");
    });
}

TEST_F(DailySettingsEditorTest, CancelRestoresTheRowAndTheHeader) {
    setWritten(kKey, "45   1");
    edit<Editor>(kKey, [&](Editor& e) {
        EXPECT_EQ(written(kKey), "45 1 0 0 0 00 000 000 1");
        EXPECT_EQ(headerCell(0), "◎一般設定");
        e.Ch線色.click();
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written(kKey), "45   1");
    EXPECT_EQ(headerCell(0), "");
}

TEST_F(DailySettingsEditorTest, Explanation) {
    expectNotice();
    openAndKeep<Editor>(kKey, [](Editor& e) { e.Cm解説.click(); });
    ASSERT_EQ(lastNotice().lines.size(), 55u);
    EXPECT_EQ(lastNotice().lines[1], "◎一般設定");
    EXPECT_EQ(lastNotice().lines[45], "S_COMM_1 =   30    0    0    0    0    0    0    0    1 ");
    EXPECT_EQ(lastNotice().lines[54], "");
    EXPECT_EQ(lastNotice().selected, 1);
}

}  // namespace
}  // namespace pelko
