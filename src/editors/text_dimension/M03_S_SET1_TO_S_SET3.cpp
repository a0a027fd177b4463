/*
 * Edits S_SET1, S_SET2 and S_SET3, three consecutive rows starting at EditRow[1], each in its own
 * frame. Bars hold numbers as whole units, tenths or hundredths, and their value labels hold the
 * text written, so a field the parse cannot put on a bar is written back as read. The colour bars
 * can carry a line type as their tens digit, kept in step with the Ch種 boxes under the SetGuard
 * flag. A change writes only its own key: changed picks コマンド書込0, 1 or 2, which points ShowRow at
 * that row and writes through 書込. コマンドset composes and writes all three.
 */
#include "editors/text_dimension/M03_S_SET1_TO_S_SET3.h"

#include <algorithm>
#include <optional>
#include <string>

#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"
#include "platform/forms/flag_guard.h"
#include "platform/text/number.h"

namespace pelko {

namespace text = platform::text;

namespace {

// Fallback texts, one per key in row order; the bars' design values below are these numbers in bar
// units.
constexpr std::string_view kBuiltinDefaults[] = {"2 1 1 0 0.0", "3.0 15.0 0 0.75 0", "5.0 10.0 0.0 5.0 3.0 0.0"};

constexpr const char* kColourCaptions[] = {"寸法線色：", "引出線色：", "矢印・点色："};
constexpr const char* kLineTypeCaptions[] = {"寸法線種も設定", "引出線種も設定", "矢印点線種も設定"};
constexpr std::string_view kEnds[] = {"0　寸法線端部　点", "1　寸法線端部　矢印", "2　寸法線端部　逆矢印"};
constexpr DigitCaptions kBasePoint{"1　累進寸法基点　円", "0　累進寸法基点　実点", true};
constexpr DigitCaptions kTextHeight{"1　累進寸法文字高さ基準　中心", "0　累進寸法文字高さ基準　下端", true};
constexpr const char* kDistanceCaptions[] = {
    "指定1[＝(1)]基点からの引出し線始点位置：",
    "指定1[＝(1)]基点からの寸法線位置：",
    "指定2[＝(2)]基点からの引出し線始点位置：",
    "指定2[＝(2)]基点からの寸法線位置：",
    "指定[ - ]寸法点指示位置から引出し線始点位置までの間隔：",
    "逆矢印寸法線突出寸法：",
};

// The main window's value labels while a frame's key is shown: the long S_SET3 in smaller type.
constexpr double kShownSize = 20;
constexpr double kShownSizeLong = 16;

constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎寸法設定",
    "",
    "       　寸法線色・引出線色・矢印色（点色）を２桁にし、十の位に１～９を記述",
    "       すると寸法線・引出線・矢印の線種が記述した数値になる（１は省略可）。",
    "       　また、寸法設定ダイヤログの寸法線色・引出線色・矢印色（点色）の指定",
    "       のときも２桁にすることで同様に線種を指定できる。",
    "",
    "       ①寸法線色 ②引出線色  ③矢印・点色 ④寸法線端部          ⑤引出線の",
    "          (1～9)    (1～9)       (1～9) (0:点 1:矢印1 2:逆矢印)    突出寸法",
    "             ↓        ↓           ↓           ↓                  ↓",
    "S_SET1 =     2         1            1            0                   0.0    ",
    "",
    "        ①矢印  ②矢印  ③累進寸法基点  ④累進寸法の基点円 ⑤累進寸法文字高さ基準",
    "          長さ    角度  (0:実点 1:円)   半径mm(0.1～100)     位置(0:下端  1:中心)",
    "           ↓     ↓       ↓             ↓                    ↓",
    "S_SET2 =  3.0    15.0      0             0.75                   0             ",
    "",
    "  寸法の引出し線始点位置と寸法線位置の指定値（図面寸法mm） ⑥逆矢印寸法線 ",
    "         指定１[＝(1)]    指定２[＝(2)]     指定[－]         の突出寸法   ",
    "          ①Ａ  ②Ｂ       ③Ａ   ④Ｂ        ⑤Ｃ               ⑥",
    "           ↓    ↓         ↓     ↓          ↓                ↓",
    "S_SET3 =   5.0  10.0        0.0    5.0         3.0               0.0       ",
    "    Ａは基点からの引出し線始点位置(-100～200)",
    "    Ｂは基点からの寸法線位置      (-100～200)",
    "    Ｃは寸法点の指示位置から引出し線始点位置までの間隔(0～200)",
    "",
    "  ・寸法コマンドでの指定１[＝(1)]と指定２[＝(2)]の使用方法 ",
    "    指定１～２を選択し、次に「基準点」を指示すると、引出し線始点位置と寸法線",
    "    位置が指定された位置に表示されます。このとき同一点で再度クリックすると、",
    "    指定された値が±反転された位置になります。",
    "",
    "  ・寸法コマンドでの指定[－]の使用方法 ",
    "    指定[－]を選択し、寸法線位置を指示する。次ぎに寸法点を指示すると、",
    "    指示位置と引出し線始点位置までの間隔が指定値になります。",
    "",
    "",
};

// A field read as a number on a bar of `decimals` decimals; a number between its steps, beyond
// 16 bits or no number is refused.
short scaled(std::string_view field, int decimals) {
    // Worked: "12.5" with one decimal gives 125, and "0.75" with two decimals gives 75. "0.125"
    // with two decimals lies between steps and is refused. Any decimals other than 1 scale by 100.
    const std::optional<double> v = text::valueOnStep(field, decimals);
    if (!v) throw platform::InvalidValue("a value between the bar's steps");
    return text::toInt16(*v * (decimals == 1 ? 10 : 100));
}

// tenths(150) is "15.0"; hundredths(75) is "0.75".
std::string tenths(int v) { return text::formatFixed(v / 10.0, 1); }
std::string hundredths(int v) { return text::formatFixed(v / 100.0, 2); }

// A colour with its line type as the tens digit: 1..9, or 11..99 without a 0 ones digit.
bool lineTyped(int n) { return n >= 11 && n <= 99 && n % 10 != 0; }

}  // namespace

M03_S_SET1_TO_S_SET3::M03_S_SET1_TO_S_SET3(Context& ctx) : EditorForm(ctx, "M03_S_SET1_TO_S_SET3", "◎寸法設定", 8500, 5760) {
    designKeyName(Fr[0], 120, 60, 4420, 2150, "[S_SET1]");
    designKeyName(Fr[1], 4620, 60, 3760, 2150, "[S_SET2]");
    designKeyName(Fr[2], 120, 2290, 8260, 2330, "[S_SET3]");

    // A field caption, right-aligned before its value label.
    auto caption = [this](std::size_t i, platform::Frame& frame, int left, int top, int width, const char* text) {
        // Lab indexes run 0..2 for the colours, 3 to 6 for the single bars of S_SET1 and S_SET2,
        // and 7 to 12 for the S_SET3 distances.
        Lab[i].setContainer(&frame);
        Lab[i].move(left, top + 15, width, 240);
        Lab[i].setCaption(text);
        Lab[i].setAlignment(platform::Alignment::Right);
    };
    // The design captions are the bars' values, and the bars stand at the built-in defaults:
    // a field that the parse does not reach is written as its default.
    auto bar = [](platform::HScrollBar& b, platform::Label& l, platform::Frame& frame, int left, int top, int labelWidth,
                  int barWidth, std::string caption) {
        // The label sits 15 above the bar's top, and the bar starts 60 to the right of the label.
        designValueLabel(l, left, top - 15, labelWidth, 300, std::move(caption));
        l.setContainer(&frame);
        b.setContainer(&frame);
        b.move(left + labelWidth + 60, top + 7, barWidth, 255);
    };

    for (std::size_t i = 0; i < 3; ++i) {
        const int top = 270 + static_cast<int>(i) * 330;
        caption(i, Fr[0], 100, top, 1100, kColourCaptions[i]);
        // Colour bars run 1..9; the design values 2, 1 and 1 match the first three fields of
        // S_SET1.
        designSlider(Sc色[i], 1, 9, 1, i == 0 ? 2 : 1);
        bar(Sc色[i], L色[i], Fr[0], 1230, top, 420, 800, std::to_string(Sc色[i].value()));
        Ch種[i].setContainer(&Fr[0]);
        Ch種[i].move(2580, top + 7, 1780, 255);
        Ch種[i].setCaption(kLineTypeCaptions[i]);
    }
    Cb端部.setContainer(&Fr[0]);
    Cb端部.move(120, 1280, 4180, 330);
    Cb端部.setGraphical(true);
    Cb端部.setBackColor(kCycleBack);
    Cb端部.setCaption(std::string(kEnds[0]));
    caption(3, Fr[0], 100, 1720, 1700, "引出線の突出寸法：");
    designSlider(Sc引出突, 0, 200, 1, 0);
    bar(Sc引出突, L引出突, Fr[0], 1830, 1720, 600, 1870, tenths(Sc引出突.value()));

    caption(4, Fr[1], 100, 270, 1000, "矢印長さ：");
    designSlider(Sc矢印長, 0, 200, 1, 30);
    bar(Sc矢印長, L矢印長, Fr[1], 1130, 270, 600, 1900, tenths(Sc矢印長.value()));
    caption(5, Fr[1], 100, 600, 1000, "矢印角度：");
    // Arrow angle in tenths, 1.0 to 45.0, starting at 150, which shows as "15.0".
    designSlider(Sc矢印角, 10, 450, 1, 150);
    bar(Sc矢印角, L矢印角, Fr[1], 1130, 600, 600, 1900, tenths(Sc矢印角.value()));
    Ch基点.setContainer(&Fr[1]);
    Ch基点.move(150, 950, 3500, 255);
    Ch基点.setCaption(std::string(kBasePoint.off));
    caption(6, Fr[1], 100, 1290, 2000, "累進寸法の基点円半径：");
    // Radius in hundredths, 0.10 to 100.00; the start value 75 shows as "0.75".
    designSlider(Sc円半径, 10, 10000, 10, 75);
    bar(Sc円半径, L円半径, Fr[1], 2130, 1290, 700, 830, hundredths(Sc円半径.value()));
    Ch高.setContainer(&Fr[1]);
    Ch高.move(150, 1700, 3500, 255);
    Ch高.setCaption(std::string(kTextHeight.off));

    // The distances in tenths: 50, 100, 0, 50, 30 and 0 read "5.0 10.0 0.0 5.0 3.0 0.0", the
    // S_SET3 default.
    constexpr int kDistanceDesign[] = {50, 100, 0, 50, 30, 0};
    for (std::size_t i = 0; i < 6; ++i) {
        const int top = 270 + static_cast<int>(i) * 330;
        caption(7 + i, Fr[2], 100, top, 5300, kDistanceCaptions[i]);
        // The first four distances run -100.0..200.0, the fifth 0..200.0 and the last 0..20.0.
        const int min = i < 4 ? -1000 : 0;
        const int max = i < 5 ? 2000 : 200;
        designSlider(*distanceBars_[i], min, max, i < 5 ? 10 : 20, kDistanceDesign[i]);
        bar(*distanceBars_[i], *distanceLabels_[i], Fr[2], 5430, top, 700, 1980, tenths(distanceBars_[i]->value()));
    }

    Cm解説.move(2450, 4720, 1100, 375);
    Cm編集終了[0].move(3700, 4720, 1100, 375);
    Cm編集終了[1].move(4950, 4720, 1100, 375);
    List1.move(240, 6000, 735, 240);
    useHoverArming();

    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        Ch種[k].onClick = [this, i] { Ch種_Click(i); };
        Sc色[k].onChange = Sc色[k].onScroll = [this, i] { Sc色_Change(i); };
    }
    Cb端部.onClick = [this] { Cb端部_Click(); };
    Sc引出突.onChange = Sc引出突.onScroll = [this] { Sc引出突_Change(); };
    Sc矢印長.onChange = Sc矢印長.onScroll = [this] { Sc矢印長_Change(); };
    Sc矢印角.onChange = Sc矢印角.onScroll = [this] { Sc矢印角_Change(); };
    Ch基点.onClick = [this] { Ch基点_Click(); };
    Ch高.onClick = [this] { Ch高_Click(); };
    Sc円半径.onChange = Sc円半径.onScroll = [this] { Sc円半径_Change(); };
    for (int i = 0; i < 6; ++i)
        distanceBars_[static_cast<std::size_t>(i)]->onChange = distanceBars_[static_cast<std::size_t>(i)]->onScroll =
            [this, i] { S_SET3_Change(i); };
    for (int i = 0; i < 3; ++i) Fr[static_cast<std::size_t>(i)].onMouseMove = [this, i](int, int, double, double) { Fr_MouseMove(i); };
}

std::vector<int> M03_S_SET1_TO_S_SET3::keyRows() const {
    // The three keys lie on consecutive rows; load01 and load02 parse the same +1 and +2.
    const int r = st_.EditRow[1];
    return {r, r + 1, r + 2};
}

std::string M03_S_SET1_TO_S_SET3::handedOver(std::size_t key) const {
    // Returns the key's handed-over text trimmed, or an empty text when fewer than key+1 values
    // were handed over.
    return key < st_.EditValues.size() ? trimBlanks(st_.EditValues[key]) : std::string();
}

// Each key is parsed on its own: a field that does not read ends that key's parse, and the
// other keys are still read. A last field is the token before the next blank.
void M03_S_SET1_TO_S_SET3::loadFields() {
    load00();
    load01();
    load02();
}

void M03_S_SET1_TO_S_SET3::load00() {
    parseKey([&] {
        HeldParse f(held_, st_.EditRow[1], startText(handedOver(0), kBuiltinDefaults[0]));
        // A field a control refuses stays as read (in its label), and the later ones are read.
        for (std::size_t i = 0; i < 3; ++i) {
            if (!f.takeWhole({&Sc色[i], &Ch種[i]}, [&](short n) {
                    // Accepted values are 1..9, or 11..99 with a nonzero ones digit. 23 ticks Ch種
                    // and puts 23 on the bar; 20 or 0 is refused and stays as read in L色.
                    if (!lineTyped(n) && (n < 1 || n > 9))
                        throw platform::InvalidValue("no colour, nor a line type with a colour");
                    // The box is ticked before n goes on the bar, whose design range 1..9 leaves
                    // out any line-typed value such as 23.
                    if (lineTyped(n)) Ch種[i].setValue(1);
                    Sc色[i].setValue(n);
                }))
                L色[i].setCaption(f.last());
            if (f.atEnd()) return;
        }
        f.cycle(Cb端部, kEnds);
        if (f.atEnd()) return;
        onStep(f, Sc引出突, L引出突, 1);
    });
}

// Puts the next field on a bar of `decimals` decimals; a field it cannot hold stays as read
// in the bar's label, the bar on the step nearest it.
void M03_S_SET1_TO_S_SET3::onStep(HeldParse& f, platform::HScrollBar& bar, platform::Label& label, int decimals) {
    // Factor 10 or 100 tells placeHeld the bar's unit, tenths or hundredths.
    if (!f.take(bar, [&](const std::string& t) { bar.setValue(scaled(t, decimals)); }))
        f.placeHeld(bar, &label, decimals == 1 ? 10 : 100);
}

void M03_S_SET1_TO_S_SET3::load01() {
    parseKey([&] {
        HeldParse f(held_, st_.EditRow[1] + 1, startText(handedOver(1), kBuiltinDefaults[1]));
        onStep(f, Sc矢印長, L矢印長, 1);
        if (f.atEnd()) return;
        onStep(f, Sc矢印角, L矢印角, 1);
        if (f.atEnd()) return;
        f.box(Ch基点);
        if (f.atEnd()) return;
        // The radius is the only hundredths field of S_SET2.
        onStep(f, Sc円半径, L円半径, 2);
        if (f.atEnd()) return;
        f.box(Ch高);
    });
}

void M03_S_SET1_TO_S_SET3::load02() {
    parseKey([&] {
        HeldParse f(held_, st_.EditRow[1] + 2, startText(handedOver(2), kBuiltinDefaults[2]));
        for (std::size_t i = 0; i < distanceBars_.size(); ++i) {
            onStep(f, *distanceBars_[i], *distanceLabels_[i], 1);
            if (f.atEnd()) return;
        }
    });
}

std::string M03_S_SET1_TO_S_SET3::composed(int key) {
    switch (key) {
        case 0:
            // Fields come from the labels and from the first character of the end button's
            // caption, so a held text is written as read.
            return held_.join(st_.EditRow[1], {L色[0].caption(), L色[1].caption(), L色[2].caption(),
                                               firstChar(Cb端部.caption()), L引出突.caption()});
        case 1:
            return held_.join(st_.EditRow[1] + 1,
                              {L矢印長.caption(), L矢印角.caption(), boxValue(Ch基点), L円半径.caption(), boxValue(Ch高)});
        default: {
            std::vector<std::string> fields;
            for (const platform::Label* l : distanceLabels_) fields.push_back(l->caption());
            return held_.join(st_.EditRow[1] + 2, fields);
        }
    }
}

void M03_S_SET1_TO_S_SET3::コマンドset() {
    std::vector<std::pair<int, std::string>> rows;
    for (int k = 0; k < 3; ++k) {
        // EditValue[1..3] keep the three composed keys, written to rows EditRow[1], +1 and +2.
        st_.EditValue[static_cast<std::size_t>(k + 1)] = composed(k);
        rows.emplace_back(st_.EditRow[1] + k, st_.EditValue[static_cast<std::size_t>(k + 1)]);
    }
    writeKeysShowingKeyRow(rows);
}

// Callers set ShowRow first; it names both the row written and the row shown.
void M03_S_SET1_TO_S_SET3::書込(const std::string& text) { writeKeyAndShow(st_.ShowRow, text); }

void M03_S_SET1_TO_S_SET3::コマンド書込0() {
    st_.ShowRow = st_.EditBaseRow;
    書込(composed(0));
}

void M03_S_SET1_TO_S_SET3::コマンド書込1() {
    st_.ShowRow = st_.EditBaseRow + 1;
    書込(composed(1));
}

void M03_S_SET1_TO_S_SET3::コマンド書込2() {
    st_.ShowRow = st_.EditBaseRow + 2;
    書込(composed(2));
}

void M03_S_SET1_TO_S_SET3::changed(int key, Focus focus) {
    // The parse sets bars and boxes while loading, and those changes write nothing.
    if (loading()) return;
    // Focus moves to the sink only when the caller asks; the protrusion, radius and distance bars
    // keep it.
    if (focus == Focus::ToSink) moveFocusToSink();
    switch (key) {
        case 0: コマンド書込0(); break;
        case 1: コマンド書込1(); break;
        default: コマンド書込2(); break;
    }
}

// Ticking gives line type 1 with the same colour; clearing drops the line type and keeps the
// colour. The bar's range follows, without its own write.
void M03_S_SET1_TO_S_SET3::Ch種_Click(int index) {
    const auto i = static_cast<std::size_t>(index);
    platform::HScrollBar& bar = Sc色[i];
    int colour = 0;
    {
        // While the guard holds SetGuard, Sc色_Change returns at once, so the range change raises
        // no write of its own.
        platform::FlagGuard guard(st_.SetGuard);
        if (Ch種[i].value() != 0) {
            // Ticking: bar 3 becomes 13, on the range 11..99.
            colour = std::clamp(bar.value(), 1, 9) + 10;
            bar.setRange(11, 99);
        } else {
            // Clearing keeps the ones digit of the label, so "57" gives 7. A label with no number
            // gives 1, and a result of 0 is raised to 1.
            colour = std::clamp(static_cast<int>(captionNumber(L色[i].caption()).value_or(1) % 10), 1, 9);
            bar.setRange(1, 9);
        }
    }
    bar.setValue(colour);
    L色[i].setCaption(std::to_string(colour));
    changed(0, Focus::ToSink);
}

// A bar with a line type never rests on a ones digit of 0: it steps on past it, in the
// direction it was moving.
void M03_S_SET1_TO_S_SET3::Sc色_Change(int index) {
    if (st_.SetGuard == kTrue) return;
    const auto i = static_cast<std::size_t>(index);
    platform::HScrollBar& bar = Sc色[i];
    // Worked: moving up from 19 to 20 gives 21, and moving down from 21 to 20 gives 19.
    if (Ch種[i].value() != 0 && bar.value() % 10 == 0) {
        const int now = bar.value();
        // L色 still shows the value from before this move, so it gives the direction; with no
        // number in it, before equals now and the bar steps down.
        const long before = captionNumber(L色[i].caption()).value_or(now);
        // The guard keeps the corrective setValue from entering Sc色_Change again.
        platform::FlagGuard guard(st_.SetGuard);
        bar.setValue(std::clamp(before < now ? now + 1 : now - 1, bar.min(), bar.max()));
    }
    L色[i].setCaption(std::to_string(bar.value()));
    changed(0, Focus::ToSink);
}

void M03_S_SET1_TO_S_SET3::Cb端部_Click() {
    cycleCaption(Cb端部, kEnds);
    changed(0, Focus::ToSink);
}

void M03_S_SET1_TO_S_SET3::Sc引出突_Change() {
    L引出突.setCaption(tenths(Sc引出突.value()));
    changed(0, Focus::Keep);
}

void M03_S_SET1_TO_S_SET3::Sc矢印長_Change() {
    L矢印長.setCaption(tenths(Sc矢印長.value()));
    changed(1, Focus::ToSink);
}

void M03_S_SET1_TO_S_SET3::Sc矢印角_Change() {
    L矢印角.setCaption(tenths(Sc矢印角.value()));
    changed(1, Focus::ToSink);
}

void M03_S_SET1_TO_S_SET3::Ch基点_Click() {
    // The caption takes kBasePoint's text for the box's new value before S_SET2 is written.
    showDigitCaption(Ch基点, kBasePoint);
    changed(1, Focus::ToSink);
}

void M03_S_SET1_TO_S_SET3::Ch高_Click() {
    showDigitCaption(Ch高, kTextHeight);
    changed(1, Focus::ToSink);
}

void M03_S_SET1_TO_S_SET3::Sc円半径_Change() {
    L円半径.setCaption(hundredths(Sc円半径.value()));
    changed(1, Focus::Keep);
}

void M03_S_SET1_TO_S_SET3::S_SET3_Change(int index) {
    const auto i = static_cast<std::size_t>(index);
    // Bar i, label i and field i of S_SET3 correspond.
    distanceLabels_[i]->setCaption(tenths(distanceBars_[i]->value()));
    changed(2, Focus::Keep);
}

void M03_S_SET1_TO_S_SET3::Fr_MouseMove(int index) {
    if (!takeHover()) return;
    selectRow(st_.EditBaseRow + index);
    setShownValueSize(index == 2 ? kShownSizeLong : kShownSize);
}

KeyDiagram M03_S_SET1_TO_S_SET3::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
