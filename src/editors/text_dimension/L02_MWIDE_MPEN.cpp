#include "editors/text_dimension/L02_MWIDE_MPEN.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"
#include "platform/forms/flag_guard.h"
#include "platform/text/number.h"

namespace pelko {

using platform::rgb;
namespace text = platform::text;

namespace {

constexpr int kKinds = 10;
constexpr std::string_view kBuiltinDefaults[] = {
    "2.0   2.5   3.0   4.0   5.0   6.0   7.0   8.0   9.0  10.0",
    "2.0   2.5   3.0   4.0   5.0   6.0   7.0   8.0   9.0  10.0",
    "0     0   0.5   0.5   0.5   1.0   1.0   1.0   1.0   1.0",
    "1     1     2     2     3     3     4     4     5     5",
};
// The labels' design captions: the defaults in the shown format.
constexpr std::string_view kDesign[4][kKinds] = {
    {"2.0", "2.5", "3.0", "4.0", "5.0", "6.0", "7.0", "8.0", "9.0", "10.0"},
    {"2.0", "2.5", "3.0", "4.0", "5.0", "6.0", "7.0", "8.0", "9.0", "10.0"},
    {"0.00", "0.00", "0.50", "0.50", "0.50", "1.00", "1.00", "1.00", "1.00", "1.00"},
    {"1", "1", "2", "2", "3", "3", "4", "4", "5", "5"},
};
constexpr const char* kKeyNames[] = {"[MWIDE]", "[MHIGH]", "[MDIST]", "[MPEN]"};
constexpr const char* kHeadings[] = {"巾", "高さ", "間隔", "ペンNo"};
constexpr platform::Color kHeadingBacks[] = {rgb(255, 192, 192), rgb(192, 192, 255), rgb(255, 224, 192),
                                              rgb(192, 255, 255)};
constexpr const char* kHeadingHints[] = {
    "文字種に対応する文字幅の既定値", "文字種に対応する文字高さの既定値",
    "文字種に対応する文字間隔の既定値 上→整数値 下→小数値", "文字種に対応するペンNoの既定値"};
constexpr const char* kKindHint = "文字種を選択";


constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎文字サイズ・文字色設定",
    "",
    "  文字サイズの既定値設定を記述します。",
    "",
    "  記述例",
    "  文字種類    [ 1]  [ 2]  [ 3]  [ 4]  [ 5]  [ 6]  [ 7]  [ 8]  [ 9]  [10] ",
    "  文字幅  (mm単位  0.1～500)",
    "MWIDE  =       2.0   2.5   3.0   4.0   5.0   6.0   7.0   8.0   9.0  10.0 ",
    "  文字高  (mm単位  0.1～500)",
    "MHIGH  =       2.0   2.5   3.0   4.0   5.0   6.0   7.0   8.0   9.0  10.0 ",
    "  文字間隔(mm単位  -100～500)",
    "MDIST  =         0     0   0.5   0.5   0.5   1.0   1.0   1.0   1.0   1.0 ",
    "  ペンＮｏ(1～9)   9 は補助文字",
    "MPEN   =         1     1     2     2     3     3     4     4     5     5 ",
    "",
    "",
};

// The key whose value a bar sets: the spacing has two bars.
int keyOfBar(int bar) { return bar <= 1 ? bar : bar <= 3 ? 2 : 3; }

// A field as its key shows it: widths and heights with one decimal, spacings with two, pen
// numbers as read; a field with more decimals than that, or that is not a number, stays as it is.
std::string shown(int key, const std::string& field) {
    if (key == 0 || key == 1) return text::formatFixedIfExact(field, 1);
    if (key == 2) return text::formatFixedIfExact(field, 2);
    return field;
}


}  // namespace

L02_MWIDE_MPEN::L02_MWIDE_MPEN(Context& ctx) : EditorForm(ctx, "L02_MWIDE_MPEN", "◎文字サイズ・文字色設定", 6200, 4960) {
    for (int k = 0; k < 4; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const int x = 1100 + k * 1250;
        designKeyName(Lkey[i], x, 60, 1190, 220, kKeyNames[k]);
        Lkey[i].setAlignment(platform::Alignment::Center);
        La[i].move(x, 300, 1190, 3360);
        La[i].setCaption(kHeadings[k]);
        La[i].setAlignment(platform::Alignment::Center);
        La[i].setBackColor(kHeadingBacks[k]);
        std::array<platform::Label, 10>& labels = column(k);
        for (int r = 0; r < kKinds; ++r) {
            platform::Label& l = labels[static_cast<std::size_t>(r)];
            l.move(x + 60, 600 + r * 300, 720, 270);
            l.setBorder(true);
            l.setAlignment(platform::Alignment::Center);
            l.setBackColor(kLightGrey);
            l.setCaption(std::string(kDesign[k][r]));
        }
    }
    La[2].setToolTipText(" - 上スクロールバーは整数値、下スクロールバーは小数値を設定します。 - ");
    for (int r = 0; r < kKinds; ++r) {
        platform::OptionButton& b = Opm[static_cast<std::size_t>(r)];
        b.move(120, 600 + r * 300, 900, 285);
        b.setCaption(r < 9 ? "文字種 " + std::to_string(r + 1) : "文字種10");
        b.setGraphical(true);
        b.setBackColor(kGrey);
    }
    Opm[0].setValue(true);

    VS[0].move(1100 + 850, 600, 255, 2970);
    designSlider(VS[0], 1, 5000, 1, 1);
    VS[1].move(2350 + 850, 600, 255, 2970);
    designSlider(VS[1], 1, 5000, 1, 1);
    VS[2].move(3600 + 850, 600, 255, 1440);
    designSlider(VS[2], -100, 499, 10, 0);
    VS[3].move(3600 + 850, 2130, 255, 1440);
    designSlider(VS[3], 0, 100, 10, 1);
    VS[4].move(4850 + 850, 600, 255, 2970);
    designSlider(VS[4], 1, 9, 1, 1);

    Cm解説.move(1100, 3760, 1300, 375);
    Cm編集終了[0].move(2500, 3760, 1300, 375);
    Cm編集終了[1].move(3900, 3760, 1300, 375);
    StBar.move(0, 4250, 6200, 300);
    useStatusBar(StBar);
    useHoverArming();
    List1.move(240, 5400, 735, 240);

    for (int r = 0; r < kKinds; ++r) {
        platform::OptionButton& b = Opm[static_cast<std::size_t>(r)];
        b.onClick = [this, r] { Opm_Click(r); };
        b.onMouseDown = [this, r](int, int, double, double) { Opm_Click(r); };
        b.onMouseMove = [this](int, int, double, double) { Opm_MouseMove(); };
    }
    for (int n = 0; n < 5; ++n) {
        platform::VScrollBar& bar = VS[static_cast<std::size_t>(n)];
        bar.onChange = bar.onScroll = [this, n] { VS_Change(n); };
    }
    for (int k = 0; k < 4; ++k) La[static_cast<std::size_t>(k)].onMouseMove = [this, k](int, int, double, double) { La_MouseMove(k); };
}

std::vector<int> L02_MWIDE_MPEN::keyRows() const {
    const int r = st_.EditRow[1];
    return {r, r + 1, r + 2, r + 3};
}

std::array<platform::Label, 10>& L02_MWIDE_MPEN::column(int key) {
    switch (key) {
        case 0: return L巾;
        case 1: return L高;
        case 2: return L間隔;
        default: return LPen;
    }
}

std::string L02_MWIDE_MPEN::keyText(int key) {
    std::vector<std::string> fields;
    for (const platform::Label& l : column(key)) fields.push_back(l.caption());
    return joinFields(fields);
}

void L02_MWIDE_MPEN::loadFields() {
    // Each key on its own: ten fields at the most, the surplus ignored; a short key keeps the
    // design captions of its later text kinds.
    for (int k = 0; k < 4; ++k) {
        parseKey([&] {
            const std::string start = trimBlanks(st_.EditValue[static_cast<std::size_t>(k + 1)]);
            FieldCutter f(startText(start, kBuiltinDefaults[k]));
            std::array<platform::Label, 10>& labels = column(k);
            for (int r = 0; r < kKinds && !f.atEnd(); ++r) labels[static_cast<std::size_t>(r)].setCaption(shown(k, f.next()));
        });
    }
}

void L02_MWIDE_MPEN::afterLoad() {
    ActiveKey = std::clamp(st_.KeyRow - st_.EditBaseRow, 0, 3);
    st_.ShowRow = st_.EditBaseRow + ActiveKey;
}

void L02_MWIDE_MPEN::loadWriteBack() {
    コマンドset();
    // Text kind 1 goes into the bars while the flag keeps them from writing.
    platform::FlagGuard loading(loadFlag());
    Opm_Click(0);
}

void L02_MWIDE_MPEN::コマンドset() {
    std::vector<std::pair<int, std::string>> rows;
    for (int k = 0; k < 4; ++k) rows.emplace_back(st_.EditRow[1] + k, keyText(k));
    writeKeys(rows);
}

void L02_MWIDE_MPEN::コマンド書込(int key) { writeKeys({{st_.EditRow[1] + key, keyText(key)}}); }

void L02_MWIDE_MPEN::色文字() {
    for (int k = 0; k < 4; ++k)
        for (int r = 0; r < kKinds; ++r)
            column(k)[static_cast<std::size_t>(r)].setBackColor(r == st_.SelIndex ? kChosenBack : kLightGrey);
    if (!loading()) moveFocusToSink();
}

// A value that its bar cannot take (out of range, between two steps) leaves the label as read
// until the user moves that bar; the bar stands on the step nearest it meanwhile, so that a
// step moves from there. A label that is no number leaves its bar where it is.
void L02_MWIDE_MPEN::Opm_Click(int index) {
    st_.SelIndex = index;
    const platform::FlagGuard barsLoading(BarsLoading);
    const auto i = static_cast<std::size_t>(index);
    auto number = [](const platform::Label& l) { return text::boundedNumericValue(l.caption()); };
    // The bar moved to the step nearest the label's value, the label kept as it stood; a key
    // whose label the bar's move rewrote is written again as it stands.
    bool rewritten[4] = {};
    auto nearest = [&](int key, platform::ScrollBar& bar, platform::Label& label, double v) {
        const std::string shown = label.caption();
        const double lo = std::min(bar.min(), bar.max()), hi = std::max(bar.min(), bar.max());
        const double step = std::clamp(text::roundHalfEven(v), lo, hi);
        bar.setValue(static_cast<int>(step));
        // A value on the bar shows as the bar gives it; another keeps its label.
        if (std::fabs(step - v) > 1e-6 && label.caption() != shown) {
            label.setCaption(shown);
            rewritten[key] = true;
        }
    };
    if (auto v = number(L巾[i])) nearest(0, VS[0], L巾[i], *v * 10);
    if (auto v = number(L高[i])) nearest(1, VS[1], L高[i], *v * 10);
    if (auto v = number(L間隔[i])) {
        // Whole and hundredths on two bars; 500.00 is 499 and 100 hundredths.
        const double h = std::clamp(text::roundHalfEven(*v * 100), -10000.0, 50000.0);
        double whole = std::floor(h / 100);
        double hundredths = h - 100 * whole;
        if (whole > 499) {
            whole = 499;
            hundredths = 100;
        }
        const std::string shown = L間隔[i].caption();
        VS[2].setValue(static_cast<int>(std::clamp(whole, -100.0, 499.0)));
        VS[3].setValue(static_cast<int>(hundredths));
        if (std::fabs(h - *v * 100) > 1e-6 && L間隔[i].caption() != shown) {
            L間隔[i].setCaption(shown);
            rewritten[2] = true;
        }
    }
    if (auto v = number(LPen[i])) nearest(3, VS[4], LPen[i], *v);
    if (!loading())
        for (int key = 0; key < 4; ++key)
            if (rewritten[key]) コマンド書込(key);
    色文字();
}

void L02_MWIDE_MPEN::VS_Change(int bar) {
    const int key = keyOfBar(bar);
    if (!BarsLoading && key != ActiveKey) {
        ActiveKey = key;
        st_.ShowRow = st_.EditBaseRow + key;
        showValueSizeOf(key);
    }
    const auto row = static_cast<std::size_t>(std::clamp(st_.SelIndex, 0, kKinds - 1));
    switch (key) {
        case 0: L巾[row].setCaption(text::formatFixed(VS[0].value() / 10.0, 1)); break;
        case 1: L高[row].setCaption(text::formatFixed(VS[1].value() / 10.0, 1)); break;
        case 2: L間隔[row].setCaption(text::formatFixed(VS[2].value() + VS[3].value() / 100.0, 2)); break;
        default: LPen[row].setCaption(std::to_string(VS[4].value())); break;
    }
    if (loading()) return;
    moveFocusToSink();
    selectRow(st_.ShowRow);
    コマンド書込(key);
}

void L02_MWIDE_MPEN::La_MouseMove(int column) {
    ActiveKey = column;
    showHint(kHeadingHints[column]);
    if (!takeHover()) return;
    selectRow(st_.EditBaseRow + column);
    showValueSizeOf(column);
}

void L02_MWIDE_MPEN::showValueSizeOf(int key) { setShownValueSize(key == 3 ? 20 : 12); }

void L02_MWIDE_MPEN::Opm_MouseMove() {
    showHint(kKindHint);
    st_.HoverArmed = kTrue;
}

KeyDiagram L02_MWIDE_MPEN::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
