#include "editors/linetype_colour/H02_LTYPE_HC.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"

namespace pelko {
namespace {

using Editor = H02_LTYPE_HC;
constexpr const char* kDefault = "1 1 0 2 1 0";

class LineTypeOptionsEditorTest : public testing::EditorFixture {};

TEST_F(LineTypeOptionsEditorTest, StartTextsAndTextsWrittenAtOpening) {
    struct Case {
        const char* start;
        const char* written;
    };
    const Case cases[] = {
        {"", kDefault},
        {"1    1    0    2    1    0", kDefault},
        // A short text sets the controls it reaches; the others keep their preselection.
        {"3", "3 1 0 2 1 0"},
        {"3 4", "3 4 0 2 1 0"},
        {"9 8 1 7 6", "9 8 1 7 6 0"},
        {"1 1 1 2 1 1", "1 1 1 2 1 1"},
        {"5 5 2 5 5 2", "5 5 2 5 5 2"},
        // A list field that names no item ends the parse: later fields keep their state.
        {"1 10 1 2 1 0", "1 10 1 2 1 0"},  // no item: as read
        {"01 2 1", "01 2 1 2 1 0"},
        {"2 3 1 0 5 1", "2 3 1 0 5 1"},
        // A check-box number other than 0, 1 or 2 ends the parse too.
        {"4 4 3 4 4 1", "4 4 3 4 4 1"},
        {"4 4 99999 4 4 1", "4 4 99999 4 4 1"},
        // The style: its number selects a caption; any other number leaves the design one.
        {"1 1 0 2 1 2", "1 1 0 2 1 2"},
        {"1 1 0 2 1 1.4", "1 1 0 2 1 1.4"},
        {"1 1 0 2 1 7", "1 1 0 2 1 7"},
        {"1 1 0 2 1 x", "1 1 0 2 1 x"},
        // A surplus field after the style never turns into another style.
        {"1 1 0 2 1 0 1", kDefault},
        {"1 1 0 2 1 2 0", "1 1 0 2 1 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(writtenAtOpening<Editor>("LTYPE_HC", c.start), c.written);
    }
}

TEST_F(LineTypeOptionsEditorTest, CaptionsFollowTheValue) {
    writtenAtOpening<Editor>("LTYPE_HC", "1 1 1 2 1 1", [](Editor& e) {
        EXPECT_EQ(e.Ch鎖線.value(), 1);
        EXPECT_EQ(e.Ch鎖線.caption(), "1　点・鎖線ピッチの自動調節描画 調節なし");
        EXPECT_EQ(e.CBスタイル.caption(), "1　線の端点スタイル　四角");
        EXPECT_EQ(e.Cmb[2].text(), "2");
    });
    // The grey state shows the caption of 0 and is written as 2.
    writtenAtOpening<Editor>("LTYPE_HC", "1 1 2 2 1 2", [](Editor& e) {
        EXPECT_EQ(e.Ch鎖線.value(), 2);
        EXPECT_EQ(e.Ch鎖線.caption(), "0　点・鎖線ピッチの自動調節描画 自動調節");
        EXPECT_EQ(e.CBスタイル.caption(), "2　線の端点スタイル　平");
    });
}

TEST_F(LineTypeOptionsEditorTest, ChangesWriteAtOnceAndCancelRestores) {
    setRead("LTYPE_HC", "");
    setWritten("LTYPE_HC", "");
    edit<Editor>("LTYPE_HC", [&](Editor& e) {
        EXPECT_EQ(headerCell(7), "◎線種設定");
        EXPECT_EQ(written("LTYPE_HC"), kDefault);
        EXPECT_EQ(m.L書出値.caption(), kDefault);
        EXPECT_EQ(e.Cmb[0].listCount(), 9);
        e.Cmb[1].select(6);
        EXPECT_TRUE(e.List1.hasFocus());
        EXPECT_EQ(written("LTYPE_HC"), "1 7 0 2 1 0");
        e.Ch鎖線.click();
        EXPECT_EQ(e.Ch鎖線.caption(), "1　点・鎖線ピッチの自動調節描画 調節なし");
        EXPECT_EQ(written("LTYPE_HC"), "1 7 1 2 1 0");
        const char* afterClicks[] = {"1 7 1 2 1 1", "1 7 1 2 1 2", "1 7 1 2 1 0"};
        for (const char* text : afterClicks) {
            e.CBスタイル.click();
            EXPECT_EQ(written("LTYPE_HC"), text);
        }
        EXPECT_EQ(e.CBスタイル.caption(), "0　線の端点スタイル　丸");
        EXPECT_EQ(m.L書出値.caption(), "1 7 1 2 1 0");
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written("LTYPE_HC"), "");
    EXPECT_EQ(headerCell(7), "");

    setWritten("LTYPE_HC", "2 2 0 2 2 2");
    edit<Editor>("LTYPE_HC", [&](Editor& e) {
        e.Cmb[3].select(0);
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(written("LTYPE_HC"), "2 2 0 2 1 2");
}

TEST_F(LineTypeOptionsEditorTest, Explanation) {
    expectNotice();
    openAndKeep<Editor>("LTYPE_HC", [](Editor& e) { e.Cm解説.click(); });
    ASSERT_EQ(lastNotice().lines.size(), 24u);
    EXPECT_EQ(lastNotice().caption, "◎線種設定　クリックで消えます");
    EXPECT_EQ(lastNotice().lines[3], "        ①範囲選択仮線の線種No.(1～9)");
    EXPECT_EQ(lastNotice().lines[20], "            ↓   ↓   ↓   ↓   ↓   ↓");
    EXPECT_EQ(lastNotice().lines[21], "LTYPE_HC =   1    1    0    2    1    0 ");
}

}  // namespace
}  // namespace pelko
