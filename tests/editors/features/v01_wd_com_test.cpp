#include "editors/features/V01_WD_COM.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"

namespace pelko {
namespace {

using Editor = V01_WD_COM;
constexpr int kItem = 27;

class TemporaryCommandEditorTest : public testing::EditorFixture {};

TEST_F(TemporaryCommandEditorTest, StartTextsAndWrittenTexts) {
    struct Case {
        const char* start;
        const char* written;
    };
    const Case cases[] = {
        {"", "0 0 0 0 0 0 0"},
        {"1", "1 0 0 0 0 0 0"},
        {"1 0 0 1 0 0 -1", "1 0 0 1 0 0 -1"},
        // The return box writes only -1 and 0: any other number stays as read.
        {"0 0 0 0 0 0 1", "0 0 0 0 0 0 1"},
        {"0 0 0 0 0 0 -5", "0 0 0 0 0 0 -5"},
        {"1 1 1 1 1 1 0.5", "1 1 1 1 1 1 0.5"},
        {"0 0 0 0 0 0 -1.0", "0 0 0 0 0 0 -1"},
        {"1  1 0", "1 1 0 0 0 0 0"},
        {"0 0 0 0 0 0 0 1", "0 0 0 0 0 0 0"},  // a surplus field is ignored, not read into field 7
        {"0 0 0 0 0 0 1 0", "0 0 0 0 0 0 1"},
        {"1 1 -1 0 0 1 0", "1 1 -1 0 0 1 0"},  // a refused field stays as read; the later ones are read
        {"1 3 1", "1 3 1 0 0 0 0"},
        // A box would take a number with decimals only rounded.
        {"1.5 1 1 1 1 1 0", "1.5 1 1 1 1 1 0"},
        {"1 1 1 1 1 1.5 0", "1 1 1 1 1 1.5 0"},
        {"1 1 1 1 1 1 10", "1 1 1 1 1 1 10"},
        {"2 0 0 0 0 1 2", "2 0 0 0 0 1 2"},    // grey in fields 1 to 6 is kept; field 7 stays as read
        {"x y 1", "0 0 1 0 0 0 0"},            // a text without a number reads 0
        {"1 1 1 1 1 1 99999", "1 1 1 1 1 1 99999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(writtenAtOpening<Editor>("WD_COM", c.start), c.written);
    }
}

// A box's click ends the hold of its own field; the other held fields stay as read.
TEST_F(TemporaryCommandEditorTest, ClickingABoxEndsTheHoldOfItsFieldAlone) {
    setRead("WD_COM", "1.5 1 1 1 1 1 1");
    openAndKeep<Editor>("WD_COM", [&](Editor& e) {
        EXPECT_EQ(e.Ch[6].value(), 0);
        e.Ch[6].click();
        EXPECT_EQ(written("WD_COM"), "1.5 1 1 1 1 1 -1");
        e.Ch[6].click();
        EXPECT_EQ(written("WD_COM"), "1.5 1 1 1 1 1 0");
        e.Ch[0].click();
        EXPECT_EQ(written("WD_COM"), "1 1 1 1 1 1 0");
    });
}

TEST_F(TemporaryCommandEditorTest, CaptionsFollowTheBoxes) {
    setRead("WD_COM", "1 0 2 0 0 0 0");
    openAndKeep<Editor>("WD_COM", [&](Editor& e) {
        EXPECT_EQ(e.Ch[0].caption(), "1 包絡");
        EXPECT_EQ(e.Ch[1].caption(), "0 消去");
        EXPECT_EQ(e.Ch[2].value(), 2);
        EXPECT_EQ(e.Ch[2].caption(), "0 伸縮");  // grey shows the 0-caption
        // The return box keeps its design caption until it is clicked.
        EXPECT_EQ(e.Ch[6].caption(), " 0　割込み前のレイヤと線色・種に戻らない");
        e.Ch[6].click();
        EXPECT_EQ(e.Ch[6].caption(), "-1 割込み前のレイヤと線色・種に戻る");
        e.Ch[6].click();
        EXPECT_EQ(e.Ch[6].caption(), " 0 割込み前のレイヤと線色・種に戻らない");
        EXPECT_EQ(e.caption(), "◎標準クロックメニューにより選択した包絡、消去、伸縮、複線、中心線");
        EXPECT_EQ(e.Cm編集終了[1].toolTipText(),
                  " 大項目：◎標準クロックメニューにより選択した包絡、消去、伸縮、複線、中心線および文字コマンドを一時的に使用し、"
                  "元のコマンドにもどる設定 ");
    });
}

TEST_F(TemporaryCommandEditorTest, ClicksWriteAtOnceAndCancelRestores) {
    edit<Editor>("WD_COM", [&](Editor& e) {
        EXPECT_EQ(written("WD_COM"), "0 0 0 0 0 0 0");
        EXPECT_EQ(headerCell(kItem).empty(), false);
        e.Ch[3].click();
        EXPECT_TRUE(e.List1.hasFocus());
        e.Ch[6].click();
        EXPECT_EQ(written("WD_COM"), "0 0 0 1 0 0 -1");
        EXPECT_EQ(m.L書出値.caption(), "0 0 0 1 0 0 -1");
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written("WD_COM"), "");
    EXPECT_EQ(headerCell(kItem), "");

    // 編集終了 keeps the row; a header cell that was filled before stays on キャンセル.
    setWritten("WD_COM", "1 1 1 1 1 1 -1");
    openAndKeep<Editor>("WD_COM", [](Editor& e) { e.Ch[0].click(); });
    EXPECT_EQ(written("WD_COM"), "0 1 1 1 1 1 -1");
    const std::string header = headerCell(kItem);
    EXPECT_FALSE(header.empty());
    edit<Editor>("WD_COM", [](Editor& e) {
        e.Ch[1].click();
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written("WD_COM"), "0 1 1 1 1 1 -1");
    EXPECT_EQ(headerCell(kItem), header);
}

TEST_F(TemporaryCommandEditorTest, Explanation) {
    expectNotice();
    openAndKeep<Editor>("WD_COM", [](Editor& e) { e.Cm解説.click(); });
    ASSERT_EQ(lastNotice().lines.size(), 19u);
    EXPECT_EQ(lastNotice().lines[1], "◎標準クロックメニューにより選択した包絡、消去、伸縮、複線、中心線および");
    EXPECT_EQ(lastNotice().lines[12], "WD_COM =   0     0     0     0     0     0    0");
    EXPECT_EQ(lastNotice().lines[18], "");
    EXPECT_EQ(lastNotice().selected, 1);
    EXPECT_EQ(lastNotice().caption, "◎標準クロックメニューにより選択した包絡、消去、伸縮、複線、中心線　クリックで消えます");
}

}  // namespace
}  // namespace pelko
