#include "editors/general/A07_S_COMM_4.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"

namespace pelko {
namespace {

using Editor = A07_S_COMM_4;
constexpr const char* kDefault = "0 0 0 0 1 0 00 0 10";

class CrossCursorEditorTest : public testing::EditorFixture {
protected:
    void openAndKeep(const std::function<void(Editor&)>& check = {}) {
        EditorFixture::openAndKeep<Editor>("S_COMM_4", check);
    }
};

TEST_F(CrossCursorEditorTest, StartTextsAndWrittenTexts) {
    struct Case {
        const char* start;
        const char* written;
    };
    const Case cases[] = {
        {"", kDefault},
        {"2 1 1 1 3 1 12 1 30", "2 1 1 1 3 1 12 1 30"},
        {"3 1", "3 1 0 0 1 0 00 0 10"},  // fewer fields: the rest keep their opening values
        // The two-digit field: tens box and ones list.
        {"0 0 0 0 1 0 13 0 10", "0 0 0 0 1 0 13 0 10"},
        {"0 0 0 0 1 0 3 0 10", "0 0 0 0 1 0 03 0 10"},
        {"0 0 0 0 1 0 23 0 10", "0 0 0 0 1 0 23 0 10"},
        {"0 0 0 0 1 0 33 1 20", "0 0 0 0 1 0 33 1 20"},   // a tens digit of 3 stays as read
        {"0 0 0 0 1 0 130 1 20", "0 0 0 0 1 0 130 1 20"},  // and so do three characters
        {"0 0 0 0 1 0 1x 1", "0 0 0 0 1 0 1x 1 10"},
        // The dot range is one token; a surplus field is ignored, not run into its number.
        {"0 0 0 0 1 0 0 0 4", "0 0 0 0 1 0 00 0 4"},  // below the slider: as read
        {"0 0 0 0 1 0 0 0 31", "0 0 0 0 1 0 00 0 31"},
        {"0 0 0 0 1 0 0 0 10.5", "0 0 0 0 1 0 00 0 10.5"},
        {"0 0 0 0 1 0 0 0 12 5", "0 0 0 0 1 0 00 0 12"},
        {"0 0 0 0 1 0 0 0 1 5", "0 0 0 0 1 0 00 0 1"},
        // A token no list item has, or a number a box refuses or takes only rounded, stays as
        // read, and the fields after it are read.
        {"4 0 0 0 4 1", "4 0 0 0 4 1 00 0 10"},
        {"1 0.5 1.5 2.5 2", "1 0.5 1.5 2.5 2 0 00 0 10"},
        {"1 1 -1 1 2 1", "1 1 -1 1 2 1 00 0 10"},
        {"1 1 99999 1", "1 1 99999 1 1 0 00 0 10"},
        {"1 -1 1 1 1 1 -11 10 -10", "1 -1 1 1 1 1 -11 10 -10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(writtenAtOpening<Editor>("S_COMM_4", c.start), c.written);
    }
}

TEST_F(CrossCursorEditorTest, CaptionsFollowTheParsedValues) {
    setRead("S_COMM_4", "3 1 0 2 0 0 23 0 7");
    openAndKeep([&](Editor& e) {
        EXPECT_EQ(e.Cmクロス.text(), "3　範囲始点のみクロスラインカーソル");
        EXPECT_EQ(e.Ch属性.caption(), "1　表示のみのレイヤの属性取得する");
        EXPECT_EQ(e.Chサーチ.value(), 2);
        EXPECT_EQ(e.Chサーチ.caption(), "0　正順サーチ");  // grey shows the 0-caption
        EXPECT_EQ(e.Cmクロックメニュー.text(), "0　他コマンド毎のクロックメニュー");
        EXPECT_EQ(e.Chレイヤ切替.value(), 2);
        EXPECT_EQ(e.Cmレイヤ.text(), "3　全表示のみレイヤ化");
        EXPECT_EQ(e.L読取ドット.caption(), "7");
    });
}

TEST_F(CrossCursorEditorTest, ChangesWriteAtOnceAndCancelTakesThemBack) {
    edit<Editor>("S_COMM_4", [&](Editor& e) {
        EXPECT_EQ(written("S_COMM_4"), kDefault);
        e.Chレイヤ切替.click();
        EXPECT_EQ(e.Chレイヤ切替.caption(), "1　左AM6クロックメニューの属性取得時レイヤ非表示化への切替行わない");
        EXPECT_TRUE(e.List1.hasFocus());
        e.Cmレイヤ.select(2);
        e.Cmクロス.select(1);
        e.Ch寸法値.click();
        EXPECT_EQ(written("S_COMM_4"), "1 0 0 0 1 0 12 1 10");
        e.Sc読取ドット.setFocus();
        e.Sc読取ドット.scrollTo(25);
        EXPECT_EQ(e.L読取ドット.caption(), "25");
        EXPECT_TRUE(e.List1.hasFocus());  // the slider gives the focus away too
        EXPECT_EQ(written("S_COMM_4"), "1 0 0 0 1 0 12 1 25");
        EXPECT_EQ(m.L書出値.caption(), "1 0 0 0 1 0 12 1 25");
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written("S_COMM_4"), "");
    EXPECT_EQ(headerCell(0), "");
}

TEST_F(CrossCursorEditorTest, HoverHints) {
    openAndKeep([&](Editor& e) {
        const std::string dots = "デフォルト10ドット　環境設定ファイルでのみ設定可　環境ファイル書出しのとき、この数値は書出されない";
        e.Label2[1].mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), dots);
        e.Ch属性.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), dots);  // a control without a hint leaves the panel
        e.L1[0].mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "2または3を記述すると全レイヤ非表示を全レイヤ表示のみにする");
        e.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "");
        e.L読取ドット.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), dots);
    });
}

TEST_F(CrossCursorEditorTest, Explanation) {
    expectNotice();
    openAndKeep([](Editor& e) { e.Cm解説.click(); });
    ASSERT_EQ(lastNotice().lines.size(), 48u);
    EXPECT_EQ(lastNotice().lines[1], "◎一般設定");
    EXPECT_EQ(lastNotice().lines[40], "S_COMM_4 =    0    0    0    0    1    0    0    0   10 ");
    EXPECT_EQ(lastNotice().lines[47], "");
}

}  // namespace
}  // namespace pelko
