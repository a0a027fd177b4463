/*
 * Checks the editor for R_CROSS_SET, a text of six fields. Opening normalises the start text,
 * keeps fields its controls refuse as read, drops anything after the sixth field and writes the
 * result. Further tests drive the cycle button, the two sliders and the switches, each writing at
 * once, then check hover hints, cancel and the explanation notice.
 */
#include "editors/units_cursor/C01_R_CROSS_SET.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"

namespace pelko {
namespace {

using Editor = C01_R_CROSS_SET;
constexpr const char* kKey = "R_CROSS_SET";
// Field order, as the tests show: two switches, the cycle value, the width slider, the base-length
// slider and a last switch.
constexpr const char* kDefault = "1 1 1 3 6 0";

class ScaledCrossCursorEditorTest : public testing::EditorFixture {
protected:
    // Returns the text written at opening, so each case needs only its start and expected strings.
    std::string opened(const std::string& start, const std::function<void(Editor&)>& check = {}) {
        return writtenAtOpening<Editor>(kKey, start, check);
    }
};

TEST_F(ScaledCrossCursorEditorTest, StartTextsAndWrittenTexts) {
    struct Case {
        const char* start;
        const char* written;
    };
    // Missing fields take the defaults, so "0 0" gains "1 3 6 0", and a run of blanks still
    // separates fields, keeping 8 as the fifth.
    const Case cases[] = {
        {"", kDefault},
        {"0 0", "0 0 1 3 6 0"},
        {"1 1 2 60 6 1", "1 1 2 60 6 1"},       // the slider refuses 60: it stays as read
        {"1 1 1 3 6 0 1", kDefault},           // what follows the last field is ignored
        {"2 1 0 50 2 2", "2 1 0 50 2 2"},      // grey boxes
        {"1 1 7 3 6 0", "1 1 7 3 6 0"},        // 7 names no caption: it stays as read
        {"0 1 x 10 20 1", "0 1 x 10 20 1"},
        {"1 1 1 3 1 1", "1 1 1 3 1 1"},
        {"1 1 1 3  8", "1 1 1 3 8 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(opened(c.start), c.written);
    }
    // A switch read as 2 shows its 0 caption while the field is written as read.
    opened("2 0 3 4 5 1", [](Editor& e) {
        EXPECT_EQ(e.Ch目盛付.caption(), "0　目盛付クロスラインカーソルを設定しない");
        EXPECT_EQ(e.Ch実寸法.caption(), "0　クロスラインカーソルの目盛を用紙寸法に設定する");
        EXPECT_EQ(e.Cb最小桁.caption(), "3　クロスラインカーソルの1目盛の最小表示小数桁");
        EXPECT_EQ(e.Ch調整.caption(), "1　距離・座標位置を目盛最小単位に調整しない");
        EXPECT_EQ(e.L最小巾.caption(), "4");
    });
}

TEST_F(ScaledCrossCursorEditorTest, CycleButtonStepsAndWritesAtEveryClick) {
    // A field 3 other than 0 to 3 leaves the design caption.
    opened("1 1 x 3 6 0", [&](Editor& e) {
        // The design caption differs by one character from the cycled one; from x the first click
        // writes 2, so the cycle starts from the design value 1 and wraps 3 to 0.
        EXPECT_EQ(e.Cb最小桁.caption(), "1　クロスラインカーソルの1目盛の最小表示少数桁");
        const char* expected[] = {"1 1 2 3 6 0", "1 1 3 3 6 0", "1 1 0 3 6 0", "1 1 1 3 6 0"};
        for (const char* w : expected) {
            e.Cb最小桁.click();
            EXPECT_EQ(written(kKey), w);
            EXPECT_TRUE(e.List1.hasFocus());
        }
        EXPECT_EQ(e.Cb最小桁.caption(), "1　クロスラインカーソルの1目盛の最小表示小数桁");
    });
}

TEST_F(ScaledCrossCursorEditorTest, DraggingASliderWritesEveryStep) {
    openAndKeep<Editor>(kKey, [&](Editor& e) {
        // Each slider step writes the fifth field, and the main window's label shows it at once.
        for (int v = 7; v <= 9; ++v) {
            e.Sc基準長.scrollTo(v);
            EXPECT_EQ(written(kKey), "1 1 1 3 " + std::to_string(v) + " 0");
            EXPECT_EQ(m.L書出値.caption(), written(kKey));
        }
        // The step adds to the current width: 3 plus 10 gives 13.
        e.Sc最小巾.stepBy(10);
        EXPECT_EQ(written(kKey), "1 1 1 13 9 0");
        e.Ch調整.click();
        EXPECT_EQ(written(kKey), "1 1 1 13 9 1");
    });
}

TEST_F(ScaledCrossCursorEditorTest, HoverHints) {
    openAndKeep<Editor>(kKey, [&](Editor& e) {
        // Both L1 labels share the width hint; after each hover, the form clears the panel.
        const std::pair<platform::Control*, const char*> hints[] = {
            {&e.Cb最小桁, "(0～3)        標準:1(0.1)"},
            {&e.L1[0], "最小幅(2～50ﾄﾞｯﾄ)   標準:3"},
            {&e.L1[1], "最小幅(2～50ﾄﾞｯﾄ)   標準:3"},
            {&e.L2[1], "表示基準長さ(2～50ﾄﾞｯﾄ)   標準:6"},
        };
        for (const auto& [control, hint] : hints) {
            control->mouseMove(10, 10);
            EXPECT_EQ(e.StBar.panelText(), hint) << control->name();
            e.mouseMove(10, 10);
            EXPECT_EQ(e.StBar.panelText(), "");
        }
        e.Ch目盛付.mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "");
    });
}

TEST_F(ScaledCrossCursorEditorTest, CancelEmptiesAValueToWriteThatWasEmpty) {
    setRead(kKey, "0 0 0 10 10 1");
    setWritten(kKey, "");
    edit<Editor>(kKey, [&](Editor& e) {
        // Opening fills the empty value to write with the read text; cancel must empty it again
        // and clear header cell 2.
        EXPECT_EQ(written(kKey), "0 0 0 10 10 1");
        EXPECT_EQ(headerCell(2), "◎目盛り付きクロスラインカーソルの設定");
        e.Ch目盛付.click();
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written(kKey), "");
    EXPECT_EQ(headerCell(2), "");
}

TEST_F(ScaledCrossCursorEditorTest, Explanation) {
    expectNotice();
    openAndKeep<Editor>(kKey, [](Editor& e) { e.Cm解説.click(); });
    const auto& lines = lastNotice().lines;
    ASSERT_EQ(lines.size(), 43u);
    EXPECT_EQ(lines[1], "◎目盛り付きクロスラインカーソルの設定");
    EXPECT_EQ(lines[40], "R_CROSS_SET = 1   1   1   3   6   0");
    EXPECT_EQ(lines[42], "");
}

}  // namespace
}  // namespace pelko
