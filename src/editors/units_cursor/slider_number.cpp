/*
 * Converts a number between its text and a set of slider values: one slider per two-digit integer
 * group, plus an optional hundredths slider. composeSliderText builds the text from group values,
 * and splitSliderText cuts a text into them. SliderNumber applies both to a form's scroll bars,
 * composing when a slider changes and splitting when a label is selected. canShow checks that a
 * text survives the round trip before it is split; placeNearest handles texts that do not. Each
 * SliderVariant fixes the group count, the top group's range, the hundredths, the end stop and the
 * ProgramState flag that stops a compose.
 */
#include "editors/units_cursor/slider_number.h"

#include <cmath>
#include <utility>

#include "editors/framework/fields.h"
#include "platform/forms/flag_guard.h"
#include "platform/text/cp932.h"
#include "platform/text/number.h"

namespace pelko {

namespace text = platform::text;

// How far a bar moves on a page click.
constexpr int kLargeChange = 10;

// The top weight is 10000, so the ceiling is 100 × 10000 + 9999 plus .99, which is 1009999.99.
const SliderVariant kUnitSliders{
    .integerGroups = 3,
    .topMax = 100,
    .hundredths = true,
    .endStop = false,
    .guard = SliderVariant::Guard::Loading,
    .designValues = {0, 10, 0, 0},
    .captions = {"百万以下：", "一万未満：", "百未満：", "小数："},
};

// Two groups give the top a weight of 100, so the end stop 100 × 100 is 10000.
const SliderVariant kMeshSliders{
    .integerGroups = 2,
    .topMax = 100,
    .hundredths = true,
    .endStop = true,
    .guard = SliderVariant::Guard::LoadingOrSet,
    .designValues = {0, 5, 0, 0},
    .captions = {"一万以下：", "百未満：", "小数：", ""},
};

// The end stop is 300 × 10000 = 3000000. The variant has no hundredths, and with Guard::Set a
// compose still runs while loading.
const SliderVariant kLayerScaleSliders{
    .integerGroups = 3,
    .topMax = 300,
    .hundredths = false,
    .endStop = true,
    .guard = SliderVariant::Guard::Set,
    .designValues = {0, 0, 5, 0},
    .captions = {"三百万以下：", "一万未満：", "百未満：", ""},
};

namespace {

// The decimals after the point as hundredths, read as a fraction: "5" and "500" are 50, "05"
// and "050" are 5. Nothing for decimals that are not all digits or that hold more than two
// significant ones ("001" is a thousandth, not a hundredth).
std::optional<int> hundredthsOf(std::string_view decimals) {
    if (decimals.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    while (!decimals.empty() && decimals.back() == '0') decimals.remove_suffix(1);
    if (decimals.size() > 2) return std::nullopt;
    int n = 0;
    for (std::size_t i = 0; i < 2; ++i) n = n * 10 + (i < decimals.size() ? decimals[i] - '0' : 0);
    return n;
}

}  // namespace

std::string endStopText(const SliderVariant& v) {
    return v.endStop ? std::to_string(v.topMax * v.topWeight()) : std::string();
}

std::string composeSliderText(const SliderVariant& v, std::span<const int> groups, int hundredths) {
    // At the end stop the lower groups are ignored: top 300 with any lower values composes
    // "3000000".
    if (v.endStop && !groups.empty() && groups[0] == v.topMax) return endStopText(v);
    std::string integer;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const bool lowest = i + 1 == groups.size();
        // Leading zero groups are skipped, the first nonzero one is written plain and every later
        // one as two digits. So {0, 12, 5} gives "1205", and {0, 0, 0} gives "0" through the
        // lowest group.
        if (integer.empty()) {
            if (groups[i] != 0) integer = std::to_string(groups[i]);
            else if (lowest) integer = "0";
        } else {
            integer += text::twoDigits(groups[i]);
        }
    }
    if (!v.hundredths) return integer;
    // With hundredths 7 the text becomes "1205.07".
    return integer + "." + text::twoDigits(hundredths);
}

SliderSplit splitSliderText(const SliderVariant& v, std::string_view t) {
    SliderSplit out;
    std::string integer(t);
    // Without a point the hundredths are 0. With one, only the part before the first "." is
    // grouped, and decimals that do not fit leave the hundredths empty and set decimalsFit false.
    if (v.hundredths) {
        const std::size_t point = t.find('.');
        if (point == std::string_view::npos) {
            out.hundredths = 0;
        } else {
            out.hundredths = hundredthsOf(t.substr(point + 1));
            out.decimalsFit = out.hundredths.has_value();
            integer = std::string(t.substr(0, point));
        }
    }
    auto number = [](std::string_view digits) -> int { return fieldNumber(digits); };
    const std::size_t length = text::charCount(integer);
    auto& g = out.groups;
    const int groups = v.integerGroups;
    const std::size_t lowest = static_cast<std::size_t>(groups - 1);
    // One or two digits fill the lowest group and zero the rest; three or four fill the lowest two
    // ("1205" gives 12 and 5). Five to seven digits with three groups fill all three. Five with
    // two groups put the top three digits in the top group ("10000" gives 100 and 0). Any other
    // length, empty included, leaves every group without a value.
    if (length == 1 || length == 2) {
        for (std::size_t i = 0; i < lowest; ++i) g[i] = 0;
        g[lowest] = number(integer);
    } else if (length == 3 || length == 4) {
        if (groups == 3) g[0] = 0;
        g[lowest - 1] = number(text::charLeft(integer, length - 2));
        g[lowest] = number(text::charRight(integer, 2));
    } else if (groups == 3 && length >= 5 && length <= 7) {
        g[0] = number(text::charLeft(integer, length - 4));
        g[1] = number(text::charMid(integer, length - 3, 2));
        g[2] = number(text::charRight(integer, 2));
    } else if (groups == 2 && length == 5) {
        g[0] = number(text::charLeft(integer, 3));
        g[1] = number(text::charRight(integer, 2));
    }
    return out;
}

SliderNumber::SliderNumber(const SliderVariant& variant, ProgramState& st, std::vector<platform::ScrollBar*> bars,
                           std::vector<platform::Label*> captions)
    : v_(variant), st_(st), bars_(std::move(bars)), captions_(std::move(captions)) {}

void SliderNumber::design() {
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        // Only the top group runs to topMax; the lower groups and the hundredths run to 99.
        const int max = i == 0 ? v_.topMax : 99;
        bars_[i]->setRange(0, max);
        bars_[i]->setSmallChange(1);
        bars_[i]->setLargeChange(kLargeChange);
        bars_[i]->setValue(v_.designValues[i]);
    }
    for (std::size_t i = 0; i < captions_.size(); ++i) captions_[i]->setCaption(std::string(v_.captions[i]));
}

platform::ScrollBar* SliderNumber::hundredthsBar() const {
    return v_.hundredths ? bars_[static_cast<std::size_t>(v_.integerGroups)] : nullptr;
}

bool SliderNumber::atEndStop() const { return v_.endStop && groupValue(0) == v_.topMax; }

std::optional<std::string> SliderNumber::compose() {
    using Guard = SliderVariant::Guard;
    const bool loading = st_.LoadingFlag == kTrue, guarded = st_.SetGuard == kTrue;
    if ((v_.guard == Guard::Loading && loading) || (v_.guard == Guard::LoadingOrSet && (loading || guarded)) ||
        (v_.guard == Guard::Set && guarded))
        return std::nullopt;

    // At the end stop the lower sliders go to 0 under SetGuard, so a SetGuard-guarded Change they
    // raise does not compose again. The text is the end stop either way.
    if (atEndStop()) {
        platform::FlagGuard guard(st_.SetGuard);
        for (std::size_t i = 1; i < bars_.size(); ++i) bars_[i]->setValue(0);
    }
    std::vector<int> groups;
    for (int i = 0; i < v_.integerGroups; ++i) groups.push_back(groupValue(i));
    platform::ScrollBar* h = hundredthsBar();
    // A variant without hundredths passes 0, which composeSliderText does not use.
    return composeSliderText(v_, groups, h ? h->value() : 0);
}

void SliderNumber::split(std::string_view t) {
    const SliderSplit s = splitSliderText(v_, t);
    // Decimals that do not fit throw before any slider is touched.
    if (v_.hundredths && !s.decimalsFit) throw platform::InvalidValue("more decimals than the sliders hold");
    if (platform::ScrollBar* h = hundredthsBar(); h && s.hundredths) h->setValue(*s.hundredths);
    // A group the split gives no value keeps its bar's position.
    for (int i = 0; i < v_.integerGroups; ++i)
        if (const auto& g = s.groups[static_cast<std::size_t>(i)]) bars_[static_cast<std::size_t>(i)]->setValue(*g);
}

void SliderNumber::placeNearest(std::string_view t) {
    if (t.find_first_of("0123456789") == std::string_view::npos) return;
    double value = 0;
    try {
        value = text::leadingNumber(t);
    } catch (const text::Overflow&) {
        return;
    }
    if (!std::isfinite(value)) return;
    const long long scale = v_.hundredths ? 100 : 1;
    const long long weight = v_.topWeight();
    const long long topNumber = v_.topMax * weight;
    // The largest number: the end stop, or the top group at its end with every lower one at 99.
    const long long most = v_.endStop ? topNumber * scale : (topNumber + weight - 1) * scale + (scale - 1);
    const double scaled = text::roundHalfEven(value * static_cast<double>(scale));
    // Clamps to 0..most: "-4" places 0, and "5000000" on the layer scale places 3000000. "12.345"
    // scales to 1234.5, which rounds to even 1234: hundredths 34, integer 12.
    const long long units = scaled <= 0 ? 0 : scaled >= static_cast<double>(most) ? most : static_cast<long long>(scaled);
    const long long integer = units / scale;
    if (platform::ScrollBar* h = hundredthsBar()) h->setValue(static_cast<int>(units % scale));
    // The groups of two digits from the lowest, the top one taking what is left.
    long long rest = integer;
    // 3000000 leaves 0 in both lower groups and 300 in the top one.
    for (int i = v_.integerGroups - 1; i > 0; --i) {
        bars_[static_cast<std::size_t>(i)]->setValue(static_cast<int>(rest % 100));
        rest /= 100;
    }
    bars_[0]->setValue(static_cast<int>(rest));
}

bool SliderNumber::canShow(std::string_view t) const {
    const std::optional<double> wanted = text::boundedNumericValue(t);
    if (!wanted) return false;
    SliderSplit s;
    try {
        s = splitSliderText(v_, t);
    } catch (const text::Overflow&) {
        return false;
    }
    if (!s.decimalsFit) return false;
    std::vector<int> groups;
    for (int i = 0; i < v_.integerGroups; ++i) {
        // Groups the split leaves alone count at their bar's current value, as split() would leave
        // them.
        const int g = s.groups[static_cast<std::size_t>(i)].value_or(groupValue(i));
        if (!bars_[static_cast<std::size_t>(i)]->inRange(g)) return false;
        groups.push_back(g);
    }
    int hundredths = 0;
    if (platform::ScrollBar* h = hundredthsBar()) {
        hundredths = s.hundredths.value_or(h->value());
        if (!h->inRange(hundredths)) return false;
    }
    // "3000001" splits into 300, 0 and 1, all in range, but the end stop composes "3000000", so it
    // cannot be shown.
    const std::optional<double> shown = text::numericValue(composeSliderText(v_, groups, hundredths));
    // Both texts read by the same correctly rounded conversion: equal numbers give equal
    // values, and a text with a digit more than the sliders hold never matches.
    return shown && *shown == *wanted;
}

}  // namespace pelko
