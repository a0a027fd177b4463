/*
 * Checks the three slider variants without an editor. composeSliderText joins the integer groups,
 * top first, and the hundredths into a number text. splitSliderText takes a text back apart into
 * optional groups and hundredths. SliderNumber::placeNearest moves real scroll bars on a headless
 * form to the nearest number they can hold. Unit sliders have three groups plus hundredths, mesh
 * sliders two groups plus hundredths, and layer-scale sliders three groups and no hundredths; the
 * last two have an end stop at the top.
 */
#include "editors/units_cursor/slider_number.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/headless/headless_backend.h"
#include "platform/text/number.h"
#include "state/context.h"

namespace pelko {
namespace {

// Slider values: the integer groups top first, then the hundredths (0 where a variant has none).
struct Sliders {
    std::vector<int> groups;
    int hundredths = 0;
};

// Each group below the top is worth two digits, so unit {1, 0, 5} is 1·10000 + 0·100 + 5 = 10005.
// The mesh top at 100 and the layer-scale top at 300 are end stops that write 10000 and 3000000,
// whatever the lower sliders hold.
TEST(SliderNumberTest, ComposeGivesThePlainNumberOfEachVariant) {
    struct Case {
        const SliderVariant* variant;
        Sliders sliders;
        const char* text;
    };
    const Case cases[] = {
        {&kUnitSliders, {{0, 10, 0}, 0}, "1000.00"},
        {&kUnitSliders, {{100, 0, 0}, 0}, "1000000.00"},
        {&kUnitSliders, {{100, 99, 99}, 99}, "1009999.99"},  // no end stop
        {&kUnitSliders, {{0, 3, 3}, 3}, "303.03"},
        {&kUnitSliders, {{0, 0, 0}, 5}, "0.05"},
        {&kUnitSliders, {{1, 0, 5}, 0}, "10005.00"},
        {&kMeshSliders, {{0, 3}, 3}, "3.03"},
        {&kMeshSliders, {{0, 0}, 0}, "0.00"},
        {&kMeshSliders, {{99, 99}, 99}, "9999.99"},
        {&kMeshSliders, {{100, 0}, 0}, "10000"},
        {&kMeshSliders, {{100, 7}, 50}, "10000"},  // the end stop stands for exactly 10000
        {&kLayerScaleSliders, {{0, 2, 5}, 0}, "205"},
        {&kLayerScaleSliders, {{1, 0, 0}, 0}, "10000"},
        {&kLayerScaleSliders, {{0, 0, 0}, 0}, "0"},
        {&kLayerScaleSliders, {{299, 99, 99}, 0}, "2999999"},
        {&kLayerScaleSliders, {{300, 5, 5}, 0}, "3000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(composeSliderText(*c.variant, c.sliders.groups, c.sliders.hundredths), c.text);
    }
}

TEST(SliderNumberTest, SplitSetsTheGroupsByTheLengthOfTheIntegerText) {
    // Compared through value_or, so it stands for a group the split left empty.
    constexpr int kStays = -1;  // the split leaves the slider as it is
    struct Case {
        const SliderVariant* variant;
        const char* text;
        Sliders sliders;
    };
    // The integer text is cut into two-digit groups from the right, and the top group takes the
    // rest: 303 gives 3 and 3, and 1000000 gives 100, 0, 0. When the top part is too long, as with
    // 12345678 for unit sliders or 123456 for mesh ones, or when there is no integer digit, every
    // group is left empty.
    const Case cases[] = {
        {&kUnitSliders, "0.05", {{0, 0, 0}, 5}},
        {&kUnitSliders, "12.5", {{0, 0, 12}, 50}},
        {&kUnitSliders, "12.05", {{0, 0, 12}, 5}},
        {&kUnitSliders, "1000", {{0, 10, 0}, 0}},
        {&kUnitSliders, "303.03", {{0, 3, 3}, 3}},
        {&kUnitSliders, "1000000", {{100, 0, 0}, 0}},
        {&kUnitSliders, "5.050", {{0, 0, 5}, 5}},  // decimals are a fraction: trailing zeros do not count
        {&kUnitSliders, "1000.500", {{0, 10, 0}, 50}},
        {&kUnitSliders, "7.", {{0, 0, 7}, 0}},
        {&kUnitSliders, "12345678.5", {{kStays, kStays, kStays}, 50}},
        {&kUnitSliders, ".5", {{kStays, kStays, kStays}, 50}},
        {&kMeshSliders, "5", {{0, 5}, 0}},
        {&kMeshSliders, "10000.00", {{100, 0}, 0}},
        {&kMeshSliders, "123.45", {{1, 23}, 45}},
        {&kMeshSliders, "123456", {{kStays, kStays}, 0}},
        {&kLayerScaleSliders, "250", {{0, 2, 50}, 0}},
        {&kLayerScaleSliders, "3000000", {{300, 0, 0}, 0}},
        {&kLayerScaleSliders, "1", {{0, 0, 1}, 0}},
        {&kLayerScaleSliders, "12345678", {{kStays, kStays, kStays}, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SliderSplit s = splitSliderText(*c.variant, c.text);
        for (std::size_t i = 0; i < c.sliders.groups.size(); ++i)
            EXPECT_EQ(s.groups[i].value_or(kStays), c.sliders.groups[i]) << "group " << i;
        // A variant without hundredths must give no hundredths value at all, not a zero.
        if (c.variant->hundredths) EXPECT_EQ(s.hundredths, c.sliders.hundredths);
        else EXPECT_FALSE(s.hundredths);
    }
    // Decimals the hundredths cannot hold: more than two significant ones, or not digits.
    for (const char* text : {"1.234", "1000.001", "1.99999", "5.5x", "5.-3"}) {
        SCOPED_TRACE(text);
        const SliderSplit s = splitSliderText(kUnitSliders, text);
        EXPECT_FALSE(s.decimalsFit);
        EXPECT_FALSE(s.hundredths);
    }
    EXPECT_TRUE(splitSliderText(kUnitSliders, "1.230").decimalsFit);
}

// A number the sliders cannot show puts them on the nearest one they can, within their range;
// a text with no digit leaves them where they are.
TEST(SliderNumberTest, PlaceNearestPutsTheSlidersOnTheNearestNumberTheyHold) {
    // Every bar is set to this before placeNearest, so an expected 7 shows that a bar was not
    // moved.
    constexpr int kStays = 7;  // where every slider stands before
    struct Case {
        const SliderVariant* variant;
        const char* text;
        Sliders sliders;
    };
    // Worked cases: -250 clamps to all zeros, and 12345678 puts every unit slider at its maximum.
    // 0.125 rounds half to even to 12 hundredths. 9999.996 rounds up to 10000.00, which mesh
    // sliders hold only as the end stop. Layer-scale sliders have no hundredths, so 123456.7
    // rounds to 123457, that is 12, 34, 57.
    const Case cases[] = {
        {&kUnitSliders, "-250", {{0, 0, 0}, 0}},
        {&kUnitSliders, "12345678", {{100, 99, 99}, 99}},
        {&kUnitSliders, "0.125", {{0, 0, 0}, 12}},  // halves to even
        {&kUnitSliders, "2.567", {{0, 0, 2}, 57}},
        {&kUnitSliders, "x", {{kStays, kStays, kStays}, kStays}},
        {&kMeshSliders, "12345", {{100, 0}, 0}},  // the end stop
        {&kMeshSliders, "9999.996", {{100, 0}, 0}},
        {&kMeshSliders, "-0.5", {{0, 0}, 0}},
        {&kLayerScaleSliders, "5000000", {{300, 0, 0}, 0}},
        {&kLayerScaleSliders, "2.5", {{0, 0, 2}, 0}},
        {&kLayerScaleSliders, "123456.7", {{12, 34, 57}, 0}},
    };
    // Four bars and four labels cover the largest variant. Each case hands SliderNumber only the
    // first sliders() of them, so used.back() is the hundredths bar wherever a variant has one.
    platform::HeadlessBackend backend;
    platform::Forms forms(backend);
    platform::Form form(forms, "F");
    std::array<platform::HScrollBar, 4> bars{platform::HScrollBar{form, "b", 0}, platform::HScrollBar{form, "b", 1},
                                             platform::HScrollBar{form, "b", 2}, platform::HScrollBar{form, "b", 3}};
    std::array<platform::Label, 4> labels{platform::Label{form, "l", 0}, platform::Label{form, "l", 1},
                                          platform::Label{form, "l", 2}, platform::Label{form, "l", 3}};
    ProgramState state;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const int n = c.variant->sliders();
        std::vector<platform::ScrollBar*> used;
        std::vector<platform::Label*> captions;
        for (int i = 0; i < n; ++i) {
            used.push_back(&bars[static_cast<std::size_t>(i)]);
            captions.push_back(&labels[static_cast<std::size_t>(i)]);
        }
        SliderNumber number(*c.variant, state, used, captions);
        number.design();
        // Set after design(), so the bars stand at kStays when placeNearest runs.
        for (platform::ScrollBar* bar : used) bar->setValue(kStays);
        number.placeNearest(c.text);
        for (std::size_t i = 0; i < c.sliders.groups.size(); ++i) EXPECT_EQ(used[i]->value(), c.sliders.groups[i]) << "group " << i;
        if (c.variant->hundredths) {
            EXPECT_EQ(used.back()->value(), c.sliders.hundredths);
        }
    }
}

}  // namespace
}  // namespace pelko
