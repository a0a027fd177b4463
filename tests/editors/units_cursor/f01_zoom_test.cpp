/*
 * Drives the ZOOM editor through the editor fixture. Each start text is opened and the text
 * written at opening is compared; then its scroll bars, option buttons, list and check boxes are
 * moved, and the written row is checked after each step. The cases show missing fields filled from
 * kDefault, the last field written as a sign and two digits, and any field a control refuses kept
 * as read. Further tests cover the warning that follows S_COMM_5, cancelling, and the explanation
 * notice.
 */
#include "editors/units_cursor/F01_ZOOM.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"

namespace pelko {
namespace {

using Editor = F01_ZOOM;
constexpr const char* kKey = "ZOOM";
// Also the text written for an empty start text. A shorter one keeps its own leading fields and
// takes the rest from here, so "5 6" becomes "5 6 0 0 10 0.5 1.5 100 00".
constexpr const char* kDefault = "0 0 0 0 10 0.5 1.5 100 00";

class ZoomEditorTest : public testing::EditorFixture {
protected:
    std::string opened(const std::string& start, const std::function<void(Editor&)>& check = {}) {
        return writtenAtOpening<Editor>(kKey, start, check);
    }
};

TEST_F(ZoomEditorTest, StartTextsAndWrittenTexts) {
    struct Case {
        const char* start;
        const char* written;
    };
    // Fields six and seven are tenths on a bar. 1.50 lands on 15 tenths and is written 1.5, while
    // 0.55 and 0.25 fall between tenths and stay as read. A last field of one digit gains a zero,
    // so 1 becomes 01 and -2 becomes -02.
    const Case cases[] = {
        {"", kDefault},
        {"1 2 3 4 10 0.5 1.5 100 -11", "1 2 3 4 10 0.5 1.5 100 -11"},
        {"0 0 0 0 10 0.5 1.5 100 1", "0 0 0 0 10 0.5 1.5 100 01"},
        {"0 0 0 0 10 0.5", kDefault},
        {"0 0 0 0 30 0.5 1.5 50 11", "0 0 0 0 30 0.5 1.5 50 11"},  // 50 is below twice 30: as read
        {"0 0 0 0 40 0.5 1.5 100 11", "0 0 0 0 40 0.5 1.5 100 11"},
        {"12 x 0 0 10 0.5 1.5 100 0", "12 x 0 0 10 0.5 1.5 100 00"},  // codes are texts
        {"0 0 0 0 10 0.25 1.55 100 10", "0 0 0 0 10 0.25 1.55 100 10"},  // between a bar's tenths
        {"0 0 0 0 10 0.55 1.50 100 10", "0 0 0 0 10 0.55 1.5 100 10"},
        {"1 1 1 1 51 0.5 1.5 100 1", "1 1 1 1 51 0.5 1.5 100 01"},  // past the bar's end
        {"5 6", "5 6 0 0 10 0.5 1.5 100 00"},
        {"0 0 0 0 10 0.5 1.5 100 11 5", "0 0 0 0 10 0.5 1.5 100 11"},  // what follows is ignored
        // ⑨ is a sign and two digits: any other character stays as read.
        {"0 0 0 0 10 0.5 1.5 100 -", "0 0 0 0 10 0.5 1.5 100 -"},
        {"0 0 0 0 10 0.5 1.5 100 a1", "0 0 0 0 10 0.5 1.5 100 a1"},
        {"0 0 0 0 10 0.5 1.5 100 -a", "0 0 0 0 10 0.5 1.5 100 -a"},
        {"0 0 0 0 10 0.5 1.5 100 1-", "0 0 0 0 10 0.5 1.5 100 1-"},
        {"0 0 0 0 10 0.5 1.5 100 a", "0 0 0 0 10 0.5 1.5 100 a"},
        {"0 0 0 0 10 0.5 1.5 100 -2", "0 0 0 0 10 0.5 1.5 100 -02"},
        {"0 0 0 0 10 1.1 1.5 100 1", "0 0 0 0 10 1.1 1.5 100 01"},  // 11 tenths: refused, as read
        {"0 0 0 0 1 0.5", "0 0 0 0 1 0.5 1.5 100 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(opened(c.start), c.written);
    }
    opened("1 2 3 4 10 0.5 1.5 100 -11", [](Editor& e) {
        EXPECT_EQ(e.Ch逆方向.caption(), "逆方向画面拡大・縮小する");
        EXPECT_EQ(e.Ch範囲表示.caption(), "1 レイヤ（ｸﾞﾙｰﾌﾟ）一覧表を現在の画面表示と同じ範囲で表示する");
        EXPECT_EQ(e.Ch拡大縮小.caption(), "1　マウスホイールによる画面拡大・縮小　可能");
        // Whatever the fields hold, the list opens on the first direction's design item.
        EXPECT_TRUE(e.Opz[0].value());
        EXPECT_EQ(e.Cmズーム.listIndex(), 0);
    });
}

// Moving Sc移動 to 40 raises Sc移行's minimum to twice that, 80, and pushes the eighth field up to it.
// Moving back to 10 lowers the minimum to 50, not 20, and leaves the value at 80. At the end, the
// sixth field steps from 5 tenths to 10, written 1.0, and Sc拡大縮小率 at 50 writes 5.0.
TEST_F(ZoomEditorTest, TheJumpDistanceStaysAtLeastTwiceTheDragRange) {
    setRead(kKey, "0 0 0 0 10 0.5 1.5 50 0");
    openAndKeep<Editor>(kKey, [&](Editor& e) {
        e.Sc移動.scrollTo(40);
        EXPECT_EQ(e.Sc移行.min(), 80);
        EXPECT_EQ(e.L移行.caption(), "80");
        EXPECT_EQ(written(kKey), "0 0 0 0 40 0.5 1.5 80 00");
        e.Sc移動.scrollTo(10);
        EXPECT_EQ(e.Sc移行.min(), 50);
        EXPECT_EQ(written(kKey), "0 0 0 0 10 0.5 1.5 80 00");
        e.Sc移行.scrollTo(50);
        e.Sc拡大縮小率.scrollTo(50);
        e.Sc移動率.stepBy(5);
        EXPECT_EQ(written(kKey), "0 0 0 0 10 1.0 5.0 50 00");
    });
}

// Each Opz button shows one field's code in Cmズーム. Opz[2] shows the third field's 3. Opz[1] shows
// the second field's 12, which has no item, so the list stands at -1. Selecting an item writes its
// index into the shown field, and Ch逆方向 puts a minus before the last field.
TEST_F(ZoomEditorTest, DirectionsAndOperations) {
    setRead(kKey, "1 12 3 4 10 0.5 1.5 100 0");
    openAndKeep<Editor>(kKey, [&](Editor& e) {
        e.Opz[2].click();
        EXPECT_EQ(e.Cmズーム.listIndex(), 3);
        EXPECT_TRUE(e.List1.hasFocus());
        e.Cmズーム.select(5);
        EXPECT_EQ(written(kKey), "1 12 5 4 10 0.5 1.5 100 00");
        e.Opz[1].click();  // a code outside 0 to 9 shows no item and stays
        EXPECT_EQ(e.Cmズーム.listIndex(), -1);
        EXPECT_EQ(written(kKey), "1 12 5 4 10 0.5 1.5 100 00");
        e.Cmズーム.select(9);
        e.Ch逆方向.click();
        EXPECT_EQ(written(kKey), "1 9 5 4 10 0.5 1.5 100 -00");
    });
}

// The warning label and L移動率's tooltip appear together. S_COMM_5's written value is used when
// present and its read value otherwise. The warning shows when that value's sixth field is other
// than 1, and not at all when neither value exists.
TEST_F(ZoomEditorTest, WarningFollowsTheArrowKeyZoomOfS_COMM_5) {
    struct Case {
        const char* written;
        const char* read;
        bool warned;
    };
    const Case cases[] = {
        {"0 0 0 0 0 0 1 1 1", "", true},
        {"0 0 0 0 0 1 1 1 1", "0 0 0 0 0 0", false},
        {"0 0 0 0 0 2", "", true},
        {"", "", false},
        {"", "0 0 0 0 0 0 0 0 0", true},  // no value to write: the value read counts
        {"", "0 0 0 0 0 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.written) + " / " + c.read);
        setWritten("S_COMM_5", c.written);
        setRead("S_COMM_5", c.read);
        openAndKeep<Editor>(kKey, [&](Editor& e) {
            EXPECT_EQ(e.Lmes.visible(), c.warned);
            EXPECT_EQ(e.L移動率.toolTipText().empty(), !c.warned);
        });
    }
}

// While editing, the row shows the normalised text, with 2 as 2.0 and 1 as 01. Cm編集終了[1] then puts
// the written text back exactly and empties header cell 5.
TEST_F(ZoomEditorTest, CancelRestoresTheRowAndTheHeader) {
    setWritten(kKey, "1 1 1 1 20 0.3 2 200 1");
    edit<Editor>(kKey, [&](Editor& e) {
        EXPECT_EQ(written(kKey), "1 1 1 1 20 0.3 2.0 200 01");
        EXPECT_EQ(headerCell(5), "◎ズーム操作の設定");
        e.Sc移動.scrollTo(50);
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written(kKey), "1 1 1 1 20 0.3 2 200 1");
    EXPECT_EQ(headerCell(5), "");
}

TEST_F(ZoomEditorTest, Explanation) {
    expectNotice();
    openAndKeep<Editor>(kKey, [](Editor& e) { e.Cm解説.click(); });
    const auto& lines = lastNotice().lines;
    ASSERT_EQ(lines.size(), 44u);
    EXPECT_EQ(lines[1], "◎ズーム操作の設定");
    EXPECT_EQ(lines[36], "ZOOM    =     0    0    0    0   10  0.5  1.5  100    0 ");
    EXPECT_EQ(lines[43], "");
}

}  // namespace
}  // namespace pelko
