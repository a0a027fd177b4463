#pragma once
// SliderNumber: a number entered with horizontal sliders, one slider for each group of two
// decimal digits, so that a number of up to seven integer digits can be set exactly. The
// composed number lives in a label of the form; the sliders only show the number being edited.
// Three windows use it, each with its own variant: the unit's mm value (three integer groups
// and hundredths), the two scale-mark intervals (two integer groups, hundredths and an end
// stop at 10000) and the sixteen layer-group denominators (three integer groups, an end stop
// at 3000000).
//
// The form keeps its HSs_Change handler: it asks compose() for the text and puts it into the
// label it edits; the selection handlers of the forms that share the sliders between several
// labels call split() on the selected label's text.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/context.h"
#include "platform/forms/control.h"

namespace pelko {

struct SliderVariant {
    // Which flag makes a compose return at once. Every variant holds SetGuard while the end
    // stop sets the other sliders to 0.
    enum class Guard {
        Loading,       // LoadingFlag
        LoadingOrSet,  // LoadingFlag or SetGuard
        Set,           // SetGuard only: while loading it composes, the form does not write
    };
    int integerGroups;  // 2 or 3; the lowest has weight 1, each one above 100 times more
    int topMax;         // the top group runs 0..topMax, the lower ones 0..99
    bool hundredths;    // one more slider for two decimals
    bool endStop;       // the top group at topMax stands for exactly topMax × its weight
    Guard guard;
    // Design values and captions, top integer group first, then the hundredths.
    std::array<int, 4> designValues;
    std::array<std::string_view, 4> captions;

    int sliders() const { return integerGroups + (hundredths ? 1 : 0); }
    long topWeight() const { return integerGroups == 3 ? 10000 : 100; }
};

// The mm value of R_STR0_00: 0.00 to 1009999.99, no end stop.
extern const SliderVariant kUnitSliders;
// The S_MESH_0 intervals: 0.00 to 9999.99, and 10000.
extern const SliderVariant kMeshSliders;
// The LAYSCALE denominators: 0 to 2999999, and 3000000.
extern const SliderVariant kLayerScaleSliders;

// What a split gives the sliders: a group without a value stays where it is.
struct SliderSplit {
    std::optional<int> hundredths;
    std::array<std::optional<int>, 3> groups;  // top first; integerGroups of them are used
    // False for decimals that the hundredths slider cannot hold (more than two significant
    // ones, or not digits); the hundredths then have no value.
    bool decimalsFit = true;
};

// The text of the sliders' number: the integer in plain decimal and, with hundredths, "."
// and two digits ("0.05", "1000.00"); at the end stop exactly "10000" or "3000000".
// `groups` holds the integer groups top first.
std::string composeSliderText(const SliderVariant& v, std::span<const int> groups, int hundredths);

// The text the sliders compose at their end stop ("10000", "3000000"); empty for a variant
// without one.
std::string endStopText(const SliderVariant& v);

// The values that the text of a number gives the sliders: the decimals after the first "."
// read as a fraction (trailing zeros do not count: "5", "50" and "500" are 50 hundredths, "05"
// and "050" are 5), the integer text in groups of two digits from the right by its length; a
// length the sliders have no groups for leaves the integer groups as they are. Values are the
// leading numbers of the digit groups, halves to even; a number beyond 16 bits throws
// platform::text::Overflow. Range is not checked here.
SliderSplit splitSliderText(const SliderVariant& v, std::string_view text);

class SliderNumber {
public:
    // bars: the integer groups top first, then the hundredths slider; captions: the labels
    // beside them in the same order.
    SliderNumber(const SliderVariant& variant, ProgramState& st, std::vector<platform::ScrollBar*> bars,
                 std::vector<platform::Label*> captions);

    // Ranges, steps, design values and the captions beside the sliders.
    void design();

    // The compose of HSs_Change: the text for the label, or nothing when the variant's guard
    // holds. At the end stop the other sliders go to 0 (their own Change does nothing).
    std::optional<std::string> compose();

    // Sets the sliders to the number's text, the hundredths first, then the integer groups from
    // the top. A value a slider cannot take (decimals it cannot hold included) throws
    // platform::InvalidValue, a number beyond 16 bits platform::text::Overflow; the sliders set
    // before it keep their new values.
    void split(std::string_view text);

    // For a number the sliders cannot show: puts them on the number they can that lies
    // nearest it (rounded to their last digit, halves to even, within their range), as a bar
    // stands on the step nearest a value it refuses, so that a slider moves from there. A
    // text with no digit leaves them where they are.
    void placeNearest(std::string_view text);

    // Whether split() would show exactly the number of the text: every group in range and the
    // sliders then composing the same number. A label read from a key text may hold a number
    // the sliders cannot show (negative, too large, not a number); such a label is left alone.
    bool canShow(std::string_view text) const;

private:
    int groupValue(int i) const { return bars_[static_cast<std::size_t>(i)]->value(); }
    platform::ScrollBar* hundredthsBar() const;
    bool atEndStop() const;

    const SliderVariant& v_;
    ProgramState& st_;
    std::vector<platform::ScrollBar*> bars_;
    std::vector<platform::Label*> captions_;
};

}  // namespace pelko
