/*
 * Tests the LAYSCALE editor, whose sixteen fields each hold one group's scale. A field of 1 or
 * more is shown as the fraction 1/n, and a field below 1 as m/1, with m its rounded reciprocal.
 * Pressing a group's OpLs button loads that scale into Scs and the three HSs sliders, and moving
 * those rewrites the field. Enlargements are written with reciprocalText so that an opened value
 * reads back unchanged, and scales the controls cannot show stay as read.
 */
#include "editors/units_cursor/G01_LAYSCALE.h"

#include <gtest/gtest.h>

#include "editors/editor_fixture.h"
#include "editors/framework/fields.h"

namespace pelko {
namespace {

using Editor = G01_LAYSCALE;
constexpr const char* kKey = "LAYSCALE";
constexpr const char* kDefault = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 100 1";

class LayerScaleEditorTest : public testing::EditorFixture {
protected:
    std::string opened(const std::string& start, const std::function<void(Editor&)>& check = {}) {
        return writtenAtOpening<Editor>(kKey, start, check);
    }
    // Lists the slider values top first, HSs[2] down to HSs[0], so a scale of 250 reads {0, 2,
    // 50}.
    static std::vector<int> sliders(const Editor& e) { return {e.HSs[2].value(), e.HSs[1].value(), e.HSs[0].value()}; }
    static std::string fraction(const Editor& e, int g) {
        return e.L子[static_cast<std::size_t>(g)].caption() + "/" + e.L母[static_cast<std::size_t>(g)].caption();
    }
    static void press(Editor& e, int g) {
        e.OpLs[static_cast<std::size_t>(g)].mouseDown(10, 10);
        e.OpLs[static_cast<std::size_t>(g)].click();
    }
};

TEST(ReciprocalTextTest, EnlargementsAreWrittenFromSinglePrecision) {
    const std::pair<int, const char*> cases[] = {
        {1, "1"},          {2, "0.5"},   {3, "0.33333334"}, {4, "0.25"},       {5, "0.2"},
        {6, "0.16666667"}, {7, "0.14285714"}, {8, "0.125"}, {9, "0.11111111"}, {10, "0.1"},
        {50, "0.01999999"}, {64, "0.015625"}, {99, "0.01010101"}, {100, "0.00999999"},
    };
    for (const auto& [m, t] : cases) EXPECT_EQ(reciprocalText(m), t) << m;
}

// Worked through: 0.3 has the reciprocal 3.33, which rounds to 3 and is written back as
// 0.33333334. A seventeenth field is dropped, and a field that is not a number or is 0.0 is
// written as 0.
TEST_F(LayerScaleEditorTest, StartTextsAndWrittenTexts) {
    struct Case {
        const char* start;
        const char* written;
    };
    const Case cases[] = {
        {"", kDefault},
        {"0.5 0.25 3", "0.5 0.25 3 0 0 0 0 0 0 0 0 0 0 0 100 1"},
        {"0.4", "0.5 0 0 0 0 0 0 0 0 0 0 0 0 0 100 1"},  // 1/0.4 = 2.5, halves to even: 2/1
        {"0.3", "0.33333334 0 0 0 0 0 0 0 0 0 0 0 0 0 100 1"},
        {"1.0 100.5", "1 100.5 0 0 0 0 0 0 0 0 0 0 0 0 100 1"},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"},
        {"abc 0.0", kDefault},
        // Scales the window cannot show stand as read: negative ones, enlargements above 100,
        // denominators beyond the sliders.
        {"-3 -0.5 0.005 3000001 12345678", "-3 -0.5 0.005 3000001 12345678 0 0 0 0 0 0 0 0 0 100 1"},
        {"2 1e400 3", "2 1e400 3 0 0 0 0 0 0 0 0 0 0 0 100 1"},  // beyond a double: as read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(opened(c.start), c.written);
    }
}

// Opens the enlargements 1 to 100 sixteen at a time, with the last batch padded with 100. Each
// must show as m/1, and the written text must equal the opened one.
TEST_F(LayerScaleEditorTest, EveryEnlargementReadsBackAsItself) {
    for (int first = 1; first <= 100; first += 16) {
        std::vector<std::string> texts;
        for (int m = first; m < first + 16; ++m) texts.push_back(reciprocalText(std::min(m, 100)));
        const std::string value = joinFields(texts);
        EXPECT_EQ(opened(value, [&](Editor& e) {
            for (int g = 0; g < 16; ++g)
                EXPECT_EQ(fraction(e, g), std::to_string(std::min(first + g, 100)) + "/1") << texts[static_cast<std::size_t>(g)];
        }), value);
    }
}

// Group 0 holds 250, so the sliders show 2 and 50 with Scs at 1, and the selected group's labels
// are lighter than the others'. Group 2 holds 0.33333334: its enlargement 3 goes to Scs, and the
// sliders show the 1 below it.
TEST_F(LayerScaleEditorTest, SelectingAGroupLoadsItsScaleIntoTheSliders) {
    setRead(kKey, "250 3000000 0.33333334 0.005 0 0 0 0 0 0 0 0 0 0 100 1");
    openAndKeep<Editor>(kKey, [&](Editor& e) {
        EXPECT_EQ(sliders(e), (std::vector<int>{0, 2, 50}));
        EXPECT_EQ(e.Scs.value(), 1);
        EXPECT_EQ(e.L子[0].backColor(), platform::rgb(250, 250, 250));
        EXPECT_EQ(e.L母[1].backColor(), platform::rgb(224, 224, 224));
        press(e, 1);
        EXPECT_EQ(sliders(e), (std::vector<int>{300, 0, 0}));
        EXPECT_EQ(e.L母[1].backColor(), platform::rgb(250, 250, 250));
        press(e, 2);
        EXPECT_EQ(e.Scs.value(), 3);
        EXPECT_EQ(sliders(e), (std::vector<int>{0, 0, 1}));
        press(e, 3);  // 1/0.005 cannot be shown: Scs and the sliders stay
        EXPECT_EQ(fraction(e, 3), "1/0.005");
        EXPECT_EQ(e.Scs.value(), 3);
        EXPECT_EQ(sliders(e), (std::vector<int>{0, 0, 1}));
        EXPECT_TRUE(e.List1.hasFocus());
        // Selecting changes no label.
        EXPECT_EQ(written(kKey), "250 3000000 0.33333334 0.005 0 0 0 0 0 0 0 0 0 0 100 1");
    });
}

// The sliders compose the group's denominator, so 300 on the top gives 3000000. Scs sets the
// numerator: 3 writes the reciprocal of 3 and puts the sliders on 1, while 0 gives 0/0, writes 0
// and zeroes the sliders. Double-clicking a group's button empties its scale to 0/0 but leaves the
// sliders where they are.
TEST_F(LayerScaleEditorTest, SlidersEnlargementAndDoubleClick) {
    setRead(kKey, "250");
    openAndKeep<Editor>(kKey, [&](Editor& e) {
        e.HSs[2].scrollTo(300);
        EXPECT_EQ(fraction(e, 0), "1/3000000");
        EXPECT_EQ(sliders(e), (std::vector<int>{300, 0, 0}));
        EXPECT_EQ(written(kKey), "3000000 0 0 0 0 0 0 0 0 0 0 0 0 0 100 1");
        e.HSs[0].scrollTo(7);  // snaps back at the end stop
        EXPECT_EQ(sliders(e), (std::vector<int>{300, 0, 0}));
        e.HSs[2].scrollTo(0);
        e.HSs[1].scrollTo(2);
        e.HSs[0].scrollTo(50);
        EXPECT_EQ(written(kKey), "250 0 0 0 0 0 0 0 0 0 0 0 0 0 100 1");
        e.Scs.scrollTo(3);
        EXPECT_EQ(fraction(e, 0), "3/1");
        EXPECT_EQ(sliders(e), (std::vector<int>{0, 0, 1}));
        EXPECT_EQ(written(kKey), "0.33333334 0 0 0 0 0 0 0 0 0 0 0 0 0 100 1");
        e.Scs.scrollTo(0);
        EXPECT_EQ(fraction(e, 0), "0/0");
        EXPECT_EQ(sliders(e), (std::vector<int>{0, 0, 0}));
        EXPECT_EQ(written(kKey), kDefault);
        press(e, 14);
        EXPECT_EQ(sliders(e), (std::vector<int>{0, 1, 0}));
        e.OpLs[14].doubleClick();
        EXPECT_EQ(fraction(e, 14), "0/0");
        EXPECT_EQ(sliders(e), (std::vector<int>{0, 1, 0}));
        EXPECT_EQ(written(kKey), "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1");
    });
}

// The row opens from the written text; cancelling returns it to "5 5" exactly and clears header
// cell 6.
TEST_F(LayerScaleEditorTest, CancelRestoresTheRowAndTheHeader) {
    setRead(kKey, "");
    setWritten(kKey, "5 5");
    edit<Editor>(kKey, [&](Editor& e) {
        EXPECT_EQ(written(kKey), "5 5 0 0 0 0 0 0 0 0 0 0 0 0 100 1");
        e.Scs.scrollTo(9);
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written(kKey), "5 5");
    EXPECT_EQ(headerCell(6), "");
}

TEST_F(LayerScaleEditorTest, Explanation) {
    expectNotice();
    openAndKeep<Editor>(kKey, [](Editor& e) { e.Cm解説.click(); });
    const auto& lines = lastNotice().lines;
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[1], "◎レイヤーグループごとのスケール設定");
    EXPECT_EQ(lines[10], "LAYSCALE = 0   0   0   0   0   0   0   0   0   0   0   0   0   0  100  1");
    EXPECT_EQ(lines[23], "");
}

}  // namespace
}  // namespace pelko
