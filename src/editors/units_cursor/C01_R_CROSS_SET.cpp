/*
 * Edits the six-field R_CROSS_SET key. The constructor lays out the controls in their default
 * state (1 1 1 3 6 0) and hooks the handlers. loadFields() reads the fields in key order into the
 * boxes, the decimals button and the two sliders. コマンド書込() composes them back from the controls
 * and writes the row. Every handler changes one control and then writes at once through
 * liveWrite(), so the row follows each click or slider step.
 */
#include "editors/units_cursor/C01_R_CROSS_SET.h"

#include <string>

#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"

namespace pelko {

namespace {

// The six fields as the design state shows them: both boxes set, one decimal, width 3, length 6,
// adjust box clear. startText() parses this text in place of the stored value when it applies.
constexpr std::string_view kBuiltinDefault = "1   1   1   3   6   0";

constexpr DigitCaptions kCursorSet{"1　目盛付クロスラインカーソルを設定する", "0　目盛付クロスラインカーソルを設定しない"};
constexpr DigitCaptions kRealSize{"1　クロスラインカーソルの目盛を実寸法に設定する",
                                  "0　クロスラインカーソルの目盛を用紙寸法に設定する"};
// The meaning is inverted: a checked box writes 1, which means positions are not adjusted. A clear
// box writes 0, which means they are adjusted. The key diagram below uses the same order (調整する:0,
// 調整しない:1).
constexpr DigitCaptions kAdjust{"1　距離・座標位置を目盛最小単位に調整しない", "0　距離・座標位置を目盛最小単位に調整する"};

// The button steps through these captions. The first character of the caption shown is the digit
// that is written, so the third caption writes 2.
constexpr std::string_view kDecimalsCycle[] = {
    "0　クロスラインカーソルの1目盛の最小表示小数桁",
    "1　クロスラインカーソルの1目盛の最小表示小数桁",
    "2　クロスラインカーソルの1目盛の最小表示小数桁",
    "3　クロスラインカーソルの1目盛の最小表示小数桁",
};

constexpr std::string_view kHintDecimals = "(0～3)        標準:1(0.1)";
constexpr std::string_view kHintWidth = "最小幅(2～50ﾄﾞｯﾄ)   標準:3";
constexpr std::string_view kHintLength = "表示基準長さ(2～50ﾄﾞｯﾄ)   標準:6";

constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎目盛り付きクロスラインカーソルの設定",
    "",
    " 目盛付クロスラインカーソルの設定「R_CROSS_SET = 」の記述のある環境設定",
    " ファイルを読込むと、クロスラインカーソル表示を手動で ON/OFF できるよう",
    " になる。また、ステータスバーの[倍率]から[用紙]までのマウス右ドラッグで",
    " も、同様の状態になる。",
    "",
    "  この場合は次の操作が有効になる。",
    "  1)メッセージ表示部の左クリックで目盛無しクロスラインカーソル ON/OFF",
    "  2)メッセージ表示部の右クリックで目盛付クロスラインカーソル   ON/OFF",
    "  3)目盛付クロスラインカーソルが表示されているときは、ステータスバーの",
    "    [用紙]部分が１目盛の表示単位の表示に替わる。",
    "    ここを右クリックするとクロスラインカーソルの目盛が「用紙寸法／実寸法」",
    "    に切り替わる。",
    "    ｍ以外の単位指定が設定されていて、かつmm以外の単位の入力状態のときは、",
    "    実寸法の目盛付クロスラインカーソルにｍ以外の単位で表示される。",
    "  4)ステータスバーの[軸角]表示部を右クリックすると、軸角のON／OFFになる。",
    "  5)ステータスバーの[画面倍率]表示部を右クリックすると、レイヤ反転表示にな",
    "    り非表示レイヤが確認できる。マウスを作図画面内への移動すると表示が戻る。",
    "",
    "             ①目盛付クロスラインカーソルを設定",
    "               (設定しない:0   設定する:1)",
    "             ｜",
    "             ｜  ②クロスラインカーソルの目盛を実寸法に設定",
    "             ｜    (用紙寸法:0 実寸法に設定:1)",
    "             ｜  ｜",
    "             ｜  ｜  ③クロスラインカーソルの1目盛の最小表示小数桁",
    "             ｜  ｜    (0～3)        標準:1(0.1)",
    "             ｜  ｜  ｜",
    "             ｜  ｜  ｜  ④クロスラインカーソルの1目盛の最小幅",
    "             ｜  ｜  ｜    (2～50ﾄﾞｯﾄ)   標準:3",
    "             ｜  ｜  ｜  ｜",
    "             ｜  ｜  ｜  ｜  ⑤クロスラインカーソルの目盛の表示基準長さ",
    "             ｜  ｜  ｜  ｜    (2～50ﾄﾞｯﾄ)   標準:6",
    "             ｜  ｜  ｜  ｜  ｜",
    "             ｜  ｜  ｜  ｜  ｜  ⑥距離・座標位置を目盛最小単位に調整",
    "             ｜  ｜  ｜  ｜  ｜    (調整する:0   調整しない:1)",
    "             ｜  ｜  ｜  ｜  ｜  ｜",
    "             ↓  ↓  ↓  ↓  ↓  ↓",
    "R_CROSS_SET = 1   1   1   3   6   0",
    "",
    "",
};

}  // namespace

C01_R_CROSS_SET::C01_R_CROSS_SET(Context& ctx)
    : EditorForm(ctx, "C01_R_CROSS_SET", "◎目盛り付きクロスラインカーソルの設定", 6100, 3880) {
    Cm編集終了[1].setToolTipText(" 大項目：◎目盛り付きクロスラインカーソルの設定(環境ファイルでのみ設定可) ");

    L6.move(240, 60, 1500, 225);
    L6.setCaption("[R_CROSS_SET]");
    L6.setForeColor(kKeyNameColor);
    Ch目盛付.move(240, 360, 5600, 240);
    Ch目盛付.setValue(1);
    Ch目盛付.setCaption(std::string(kCursorSet.on));
    Ch実寸法.move(240, 630, 5600, 240);
    Ch実寸法.setValue(1);
    Ch実寸法.setCaption(std::string(kRealSize.on));
    Cb最小桁.move(240, 930, 4800, 330);
    Cb最小桁.setGraphical(true);
    Cb最小桁.setBackColor(kCycleBack);
    Cb最小桁.setCaption("1　クロスラインカーソルの1目盛の最小表示少数桁");
    L1[0].move(120, 1410, 3480, 240);
    L1[0].setAlignment(platform::Alignment::Right);
    L1[0].setCaption("クロスラインカーソル1目盛の最小幅：　");
    designValueLabel(L最小巾, 3600, 1350, 600, 330, "3");
    L1[1].move(4260, 1320, 1680, 390);
    Sc最小巾.move(4320, 1410, 1560, 225);
    // The bar is limited to 2..50 and starts at 3, which matches the label set just above and the
    // builtin default.
    designSlider(Sc最小巾, 2, 50, 10, 3);
    L2[0].move(120, 1830, 3480, 240);
    L2[0].setAlignment(platform::Alignment::Right);
    L2[0].setCaption("クロスラインカーソル目盛表示基準長さ：　");
    designValueLabel(L基準長, 3600, 1770, 600, 330, "6");
    L2[1].move(4260, 1740, 1680, 390);
    Sc基準長.move(4320, 1830, 1560, 225);
    // Same range as the width bar; it starts at 6 to match L基準長 and the default's fifth field.
    designSlider(Sc基準長, 2, 50, 10, 6);
    Ch調整.move(240, 2250, 5600, 240);
    Ch調整.setCaption(std::string(kAdjust.off));

    Cm解説.move(2880, 2610, 1000, 375);
    Cm編集終了[0].move(3900, 2610, 1000, 375);
    Cm編集終了[1].move(4920, 2610, 1000, 375);
    StBar.move(0, 3120, 6010, 300);
    useStatusBar(StBar);
    List1.move(240, 4200, 735, 240);

    useDigitBox(Ch目盛付, kCursorSet);
    useDigitBox(Ch実寸法, kRealSize);
    useDigitBox(Ch調整, kAdjust);
    Cb最小桁.onClick = [this] { Cb最小桁_Click(); };
    Sc最小巾.onChange = [this] { Sc最小巾_Change(); };
    Sc最小巾.onScroll = [this] { Sc最小巾_Scroll(); };
    Sc基準長.onChange = [this] { Sc基準長_Change(); };
    Sc基準長.onScroll = [this] { Sc基準長_Scroll(); };

    setHoverHint(Cb最小桁, std::string(kHintDecimals));
    for (platform::Label& l : L1) setHoverHint(l, std::string(kHintWidth));
    for (platform::Label& l : L2) setHoverHint(l, std::string(kHintLength));
}

void C01_R_CROSS_SET::loadFields() {
    parseKey([&] {
        // Each atEnd() check stops the parse once the key runs out of fields. The controls not yet
        // reached keep their current state. For example, "1 0" sets only the two boxes, and the
        // decimals, sliders and adjust box stay as designed.
        HeldParse f(held_, st_.EditRow[1], startText(st_.EditValue[1], kBuiltinDefault));
        f.box(Ch目盛付);
        if (f.atEnd()) return;
        f.box(Ch実寸法);
        if (f.atEnd()) return;
        f.cycle(Cb最小桁, kDecimalsCycle);
        if (f.atEnd()) return;
        f.bar(Sc最小巾, &L最小巾);
        if (f.atEnd()) return;
        f.bar(Sc基準長, &L基準長);
        if (f.atEnd()) return;
        f.box(Ch調整);
    });
}

void C01_R_CROSS_SET::コマンド書込() {
    // The label captions are written, not the bar values. The Change handlers keep each label
    // equal to its bar. held_.join builds the row from these six values.
    st_.EditValue[1] = held_.join(st_.EditRow[1], {boxValue(Ch目盛付), boxValue(Ch実寸法), firstChar(Cb最小桁.caption()),
                                   L最小巾.caption(), L基準長.caption(), boxValue(Ch調整)});
    writeKey(st_.EditRow[1], st_.EditValue[1]);
}

void C01_R_CROSS_SET::Cb最小桁_Click() {
    // The button advances to the next caption and writes immediately. Unlike the slider handlers,
    // it passes no Focus::Keep.
    cycleCaption(Cb最小桁, kDecimalsCycle);
    liveWrite();
}

// Dragging the thumb writes at every step; the focus stays on the slider.
void C01_R_CROSS_SET::Sc最小巾_Change() {
    // This caption is what コマンド書込() writes as field four. Every drag step updates it and writes
    // again while the slider keeps the focus.
    L最小巾.setCaption(std::to_string(Sc最小巾.value()));
    liveWrite(Focus::Keep);
}

// Mirror of the width handler for field five.
void C01_R_CROSS_SET::Sc基準長_Change() {
    L基準長.setCaption(std::to_string(Sc基準長.value()));
    liveWrite(Focus::Keep);
}

KeyDiagram C01_R_CROSS_SET::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
