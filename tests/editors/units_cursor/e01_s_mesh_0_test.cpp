#include "editors/units_cursor/E01_S_MESH_0.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"

namespace pelko {
namespace {

using Editor = E01_S_MESH_0;
constexpr const char* kKey = "S_MESH_0";
constexpr const char* kDefault = "0 0 5.00 5.00 15 0";

class ScaleMarkEditorTest : public testing::EditorFixture {
protected:
    std::string opened(const std::string& start, const std::function<void(Editor&)>& check = {}) {
        return writtenAtOpening<Editor>(kKey, start, check);
    }
    static std::vector<int> sliders(const Editor& e) { return {e.HSs[2].value(), e.HSs[1].value(), e.HSs[0].value()}; }
    // The user presses the option button of an interval.
    static void press(Editor& e, int i) {
        e.O間隔[static_cast<std::size_t>(i)].mouseDown(10, 10);
        e.O間隔[static_cast<std::size_t>(i)].click();
    }
};

TEST_F(ScaleMarkEditorTest, StartTextsAndWrittenTexts) {
    struct Case {
        const char* start;
        const char* written;
    };
    const Case cases[] = {
        {"", kDefault},
        {"3 1 10 20 30 1", "3 1 10.00 20.00 30 1"},
        {"1 0 2.5 2.5 15 0", "1 0 2.50 2.50 15 0"},
        {"2 0 5", "2 0 5.00 5.00 15 0"},
        {"2 0 7", "2 0 7.00 5.00 15 0"},  // an interval that is the last field is still read
        {"0 0 5 5", kDefault},
        // The end stop's own text stays, so that the editor's output reads back as itself.
        {"0 0 10000 10000.00 15 0", "0 0 10000 10000.00 15 0"},
        {"0 0 10000.0 10000.5 15 0", "0 0 10000.00 10000.50 15 0"},
        {"2 2 5 5 15 2", "2 2 5.00 5.00 15 2"},  // grey boxes
        {"6 1 7 5 15 1", "6 1 7.00 5.00 15 1"},  // the list refuses 6: it stays as read
        {"-1 1 7 5 15 1", "-1 1 7.00 5.00 15 1"},  // -1 leaves the list without a selection: as read
        {"0 0 7 8 4 1", "0 0 7.00 8.00 4 1"},    // the slider refuses 4: it stays as read
        {"0 0 5 5 15 1 1", "0 0 5.00 5.00 15 1"},  // what follows the last field is ignored
        {"0 0 -5 20000 15 0", "0 0 -5.00 20000.00 15 0"},  // beyond the sliders: kept as read
        {"0 0 abc 5 15 0", "0 0 abc 5.00 15 0"},
        // More decimals than the label shows: kept as read, not rounded to 0.00.
        {"0 0 0.001 12.345 15 0", "0 0 0.001 12.345 15 0"},
        {"0 0 5.050 0.10 15 0", "0 0 5.05 0.10 15 0"},  // trailing zeros lose nothing
        {"0 0 1e999 5 15 0", "0 0 1e999 5.00 15 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(opened(c.start), c.written);
    }
}

TEST_F(ScaleMarkEditorTest, OpeningShowsTheXIntervalInTheSliders) {
    opened("0 0 10000 5 15 0", [](Editor& e) {
        EXPECT_EQ(sliders(e), (std::vector<int>{100, 0, 0}));
        EXPECT_TRUE(e.O間隔[0].value());
        EXPECT_EQ(e.Cm目盛.listIndex(), 0);
    });
    opened("3 1 12.34 5 15 1", [](Editor& e) {
        EXPECT_EQ(sliders(e), (std::vector<int>{0, 12, 34}));
        EXPECT_EQ(e.Ch目盛読取.caption(), "1　目盛り点の読取【無】の設定　【無】");
        EXPECT_EQ(e.Ch実寸法指定.caption(), "1　目盛り間隔実寸法指定");
        EXPECT_EQ(e.L最小間隔.caption(), "15");
    });
    // An interval the sliders cannot show leaves them at their design values.
    opened("0 0 -5 5 15 0", [](Editor& e) { EXPECT_EQ(sliders(e), (std::vector<int>{0, 5, 0})); });
}

TEST_F(ScaleMarkEditorTest, EndStopAndSwitchingIntervals) {
    setRead(kKey, "0 0 10000.00 5 15 0");
    openAndKeep<Editor>(kKey, [&](Editor& e) {
        press(e, 1);
        EXPECT_EQ(sliders(e), (std::vector<int>{0, 5, 0}));
        EXPECT_EQ(written(kKey), "0 0 10000.00 5.00 15 0");
        press(e, 0);  // the split composes: the end stop's own text
        EXPECT_EQ(e.L間隔[0].caption(), "10000");
        EXPECT_EQ(written(kKey), "0 0 10000 5.00 15 0");
        press(e, 1);
        e.HSs[2].scrollTo(100);
        EXPECT_EQ(sliders(e), (std::vector<int>{100, 0, 0}));
        EXPECT_EQ(written(kKey), "0 0 10000 10000 15 0");
        e.HSs[1].scrollTo(40);  // snaps back while the top stands at its end
        EXPECT_EQ(sliders(e), (std::vector<int>{100, 0, 0}));
        EXPECT_EQ(e.L間隔[1].caption(), "10000");
        e.HSs[2].scrollTo(12);
        e.HSs[0].scrollTo(5);
        EXPECT_EQ(written(kKey), "0 0 10000 1200.05 15 0");
        EXPECT_FALSE(e.List1.hasFocus());
    });
}

TEST_F(ScaleMarkEditorTest, SwitchingKeepsTheOtherIntervalAndTheKeyboardSwitchesToo) {
    setRead(kKey, "0 0 12.34 5 15 0");
    openAndKeep<Editor>(kKey, [&](Editor& e) {
        press(e, 1);
        EXPECT_EQ(sliders(e), (std::vector<int>{0, 5, 0}));
        EXPECT_EQ(e.L間隔[1].caption(), "5.00");
        EXPECT_EQ(written(kKey), "0 0 12.34 5.00 15 0");
        EXPECT_TRUE(e.HSs[1].hasFocus());
        e.O間隔[0].click();  // the keyboard: no mouse press
        EXPECT_EQ(state.SelIndex, 0);
        EXPECT_EQ(sliders(e), (std::vector<int>{0, 12, 34}));
        e.HSs[1].stepBy(1);
        EXPECT_EQ(written(kKey), "0 0 13.34 5.00 15 0");
    });
}

TEST_F(ScaleMarkEditorTest, AnIntervalWithMoreDecimalsStaysUntilASliderMoves) {
    setRead(kKey, "0 0 0.001 5 15 0");
    openAndKeep<Editor>(kKey, [&](Editor& e) {
        EXPECT_EQ(e.L間隔[0].caption(), "0.001");
        EXPECT_EQ(sliders(e), (std::vector<int>{0, 5, 0}));
        press(e, 1);
        press(e, 0);
        EXPECT_EQ(written(kKey), "0 0 0.001 5.00 15 0");
        e.HSs[0].scrollTo(1);
        EXPECT_EQ(written(kKey), "0 0 5.01 5.00 15 0");
    });
}

TEST_F(ScaleMarkEditorTest, AnIntervalBeyondTheSlidersStaysUntilASliderMoves) {
    setRead(kKey, "0 0 5 -3 15 0");
    openAndKeep<Editor>(kKey, [&](Editor& e) {
        e.HSs[1].scrollTo(7);
        press(e, 1);
        EXPECT_EQ(sliders(e), (std::vector<int>{0, 7, 0}));
        EXPECT_EQ(written(kKey), "0 0 7.00 -3.00 15 0");
        e.HSs[0].scrollTo(50);
        EXPECT_EQ(written(kKey), "0 0 7.00 7.50 15 0");
    });
}

TEST_F(ScaleMarkEditorTest, ListBoxesAndMinimumDistanceWrite) {
    openAndKeep<Editor>(kKey, [&](Editor& e) {
        e.Cm目盛.select(4);
        EXPECT_EQ(written(kKey), "4 0 5.00 5.00 15 0");
        e.Ch目盛読取.click();
        EXPECT_TRUE(e.HSs[1].hasFocus());
        e.Sc最小間隔.scrollTo(20);
        EXPECT_EQ(written(kKey), "4 1 5.00 5.00 20 0");
        e.Sc最小間隔.scrollTo(21);
        EXPECT_EQ(e.L最小間隔.caption(), "21");
        e.Ch実寸法指定.click();
        EXPECT_EQ(written(kKey), "4 1 5.00 5.00 21 1");
    });
}

// A list without a selection composes what its first item composes: choosing that item is
// still the user's change and ends the hold.
TEST_F(ScaleMarkEditorTest, ChoosingTheFirstMarkEndsTheHoldOfARefusedMark) {
    for (const char* marks : {"-1", "6"}) {
        SCOPED_TRACE(marks);
        setRead(kKey, std::string(marks) + " 1 5 5 15 1");
        setWritten(kKey, "");
        openAndKeep<Editor>(kKey, [&](Editor& e) {
            EXPECT_EQ(written(kKey), std::string(marks) + " 1 5.00 5.00 15 1");
            e.Cm目盛.select(0);
            EXPECT_EQ(written(kKey), "0 1 5.00 5.00 15 1");
        });
    }
}

TEST_F(ScaleMarkEditorTest, CancelRestoresTheRowAndTheHeader) {
    setWritten(kKey, "1 1 2 3 20 1");
    edit<Editor>(kKey, [&](Editor& e) {
        EXPECT_EQ(written(kKey), "1 1 2.00 3.00 20 1");
        e.HSs[2].scrollTo(100);
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written(kKey), "1 1 2 3 20 1");
    EXPECT_EQ(headerCell(4), "");
}

TEST_F(ScaleMarkEditorTest, Explanation) {
    expectNotice();
    openAndKeep<Editor>(kKey, [](Editor& e) { e.Cm解説.click(); });
    const auto& lines = lastNotice().lines;
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[1], "◎目盛り設定");
    EXPECT_EQ(lines[16], "S_MESH_0 =    0    0    5    5   15    0");
    EXPECT_EQ(lines[18], "");
}

}  // namespace
}  // namespace pelko
