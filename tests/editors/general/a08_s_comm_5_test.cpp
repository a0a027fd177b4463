/*
 * Tests the S_COMM_5 editor, whose nine fields all default to 0. The table checks that refused or
 * decimal tokens are written as read, while a non-number becomes 0. Holds are per field: a field
 * kept as read stays so until its own control moves. Captions set in the design stay until the
 * first change. A later test checks that hovering over Cbズーム moves the note panel Frame1, and that
 * Label2 lifts it only while zoom is 1. Cancel and the explanation notice are covered too.
 */
#include "editors/general/A08_S_COMM_5.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"

namespace pelko {
namespace {

using Editor = A08_S_COMM_5;
// The written text for an empty start text, and the source of missing fields.
constexpr const char* kZeros = "0 0 0 0 0 0 0 0 0";

class FigureOptionsEditorTest : public testing::EditorFixture {
protected:
    // Binds the fixture's generic helper to this editor's key, so each test passes only its check.
    void openAndKeep(const std::function<void(Editor&)>& check = {}) {
        EditorFixture::openAndKeep<Editor>("S_COMM_5", check);
    }
};

TEST_F(FigureOptionsEditorTest, StartTextsAndWrittenTexts) {
    struct Case {
        const char* start;
        const char* written;
    };
    const Case cases[] = {
        {"", kZeros},
        {"1 2", "1 2 0 0 0 0 0 0 0"},
        {"1  1   1 1 1 2 1 1 1", "1 1 1 1 1 2 1 1 1"},
        {"0 0 0 0 0 0 5 1 1", "0 0 0 0 0 0 5 1 1"},   // a refused box stays as read
        {"0 3 0 0 0 00 1 0 0", "0 3 0 0 0 00 1 0 0"},  // and so does a digit no cycle caption has
        {"2 0 2", "2 0 2 0 0 0 0 0 0"},
        {"0.6 0 2.5 x", "0.6 0 2.5 0 0 0 0 0 0"},  // decimals stay as read; no number reads 0
        {"-1 2", "-1 2 0 0 0 0 0 0 0"},
        {"-1 1 1 1 1 1 1 1 1", "-1 1 1 1 1 1 1 1 1"},
        {"0 0 0 0 0 0 0 0 1 1", "0 0 0 0 0 0 0 0 1"},  // the last field is one token; the tenth is ignored
        {"0 0 0 0 0 0 0 0 1 ", "0 0 0 0 0 0 0 0 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(writtenAtOpening<Editor>("S_COMM_5", c.start), c.written);
    }
}

// A field held as read is written so until its own control moves; the other holds stay.
TEST_F(FigureOptionsEditorTest, MovingAControlEndsTheHoldOfItsFieldAlone) {
    // Fields 1 and 7 are held at -1 and 5. Clicking Ch線色 changes field 3 only. Ch位置指示 ends the
    // hold of field 1 and writes 1, then 0. Field 7 stays 5 throughout.
    setRead("S_COMM_5", "-1 1 1 1 1 1 5 1 1");
    openAndKeep([&](Editor& e) {
        EXPECT_EQ(written("S_COMM_5"), "-1 1 1 1 1 1 5 1 1");
        e.Ch線色.click();
        EXPECT_EQ(written("S_COMM_5"), "-1 1 0 1 1 1 5 1 1");
        e.Ch位置指示.click();
        EXPECT_EQ(written("S_COMM_5"), "1 1 0 1 1 1 5 1 1");
        e.Ch位置指示.click();
        EXPECT_EQ(written("S_COMM_5"), "0 1 0 1 1 1 5 1 1");
    });
    EXPECT_EQ(written("S_COMM_5"), "0 1 0 1 1 1 5 1 1");
}

TEST_F(FigureOptionsEditorTest, DesignCaptionsStayUntilTheFirstChange) {
    setRead("S_COMM_5", "2 2 0 1");
    openAndKeep([&](Editor& e) {
        // A field value of 2 is the grey state, which still shows the caption for 0.
        EXPECT_EQ(e.Ch位置指示.caption(), "0　文字コマンドのとき文字入力後に文字位置指示");  // grey: the 0-caption
        EXPECT_EQ(e.Cbレイヤ.caption(), "2　元レイヤ　　　　");
        EXPECT_EQ(e.Ch線色.caption(), "0 図形の線色設定　元線色");
        EXPECT_EQ(e.Ch線種.caption(), "1　図形の線種設定　書込み種色");
        e.Ch線色.click();
        e.Ch線色.click();
        // Two clicks bring the value back to 0, but the caption is now the one the code sets, not
        // the design text read just above.
        EXPECT_EQ(e.Ch線色.caption(), "0　図形の線色設定　元線色");
        EXPECT_EQ(e.Cbズーム.caption(), "0　使用しない");
    });
}

TEST_F(FigureOptionsEditorTest, ClicksWriteAtOnceAndCancelTakesThemBack) {
    setWritten("S_COMM_5", "1 1");
    edit<Editor>("S_COMM_5", [&](Editor& e) {
        // Opening normalises "1 1" to nine fields before any click.
        EXPECT_EQ(written("S_COMM_5"), "1 1 0 0 0 0 0 0 0");
        e.Cbレイヤ.click();
        EXPECT_EQ(e.Cbレイヤ.caption(), "2　元レイヤ　　　　");
        // Cbレイヤ cycles 1, 2, 0 and writes at each step.
        e.Cbレイヤ.click();
        EXPECT_EQ(e.Cbレイヤ.caption(), "0　書込みレイヤ　　");
        e.Cbズーム.click();
        e.ChYen.click();
        EXPECT_EQ(e.ChYen.caption(), "1 数値入力のときの[\\]の値・機能 数値\\ = 数値×1000");
        e.Ch円.click();
        EXPECT_TRUE(e.List1.hasFocus());
        EXPECT_EQ(written("S_COMM_5"), "1 0 0 0 1 1 0 0 1");
        EXPECT_EQ(m.L書出値.caption(), "1 0 0 0 1 1 0 0 1");
        e.Cm編集終了[1].click();
    });
    // Cancel returns the row to the text written before the edit began.
    EXPECT_EQ(written("S_COMM_5"), "1 1");
    EXPECT_EQ(headerCell(0), "");
}

TEST_F(FigureOptionsEditorTest, ArrowKeyNotesShowOnlyForZoomOne) {
    openAndKeep([&](Editor& e) {
        EXPECT_EQ(e.Frame1.top(), 3240);
        e.Cbズーム.mouseMove(10, 10);
        EXPECT_EQ(e.Frame1.top(), 3200);
        // A click alone does not move the panel; it only moves on the next pointer move.
        e.Cbズーム.click();  // to 1: the panel waits for the next pointer move
        EXPECT_EQ(e.Frame1.top(), 3200);
        e.Label2.mouseMove(10, 10);
        // With zoom at 1, hovering over Label2 lifts Frame1 to top 1000 and fills Lmes.
        EXPECT_EQ(e.Frame1.top(), 1000);
        EXPECT_EQ(e.Lmes.caption().substr(0, e.Lmes.caption().find('\r')), "【 使用する場合 】");
        e.Frame1.mouseMove(10, 10);
        EXPECT_EQ(e.Frame1.top(), 3200);
        e.Cbズーム.mouseMove(10, 10);
        e.mouseMove(10, 10);
        EXPECT_EQ(e.Frame1.top(), 3200);
        e.Cbズーム.click();  // to 2
        e.Cbズーム.mouseMove(10, 10);
        // With zoom at 2, hovering leaves the panel at 3200.
        EXPECT_EQ(e.Frame1.top(), 3200);
    });
}

TEST_F(FigureOptionsEditorTest, Explanation) {
    expectNotice();
    openAndKeep([](Editor& e) { e.Cm解説.click(); });
    ASSERT_EQ(lastNotice().lines.size(), 43u);
    EXPECT_EQ(lastNotice().lines[1], "◎一般設定");
    EXPECT_EQ(lastNotice().lines[40], "S_COMM_5 =    0    0    0    0    0    0    0    0    0 ");
    EXPECT_EQ(lastNotice().lines[42], "");
}

}  // namespace
}  // namespace pelko
