#include "editors/units_cursor/E01_S_MESH_0.h"

#include <string>

#include "editors/framework/fields.h"
#include "platform/text/number.h"

namespace pelko {

using platform::rgb;

namespace {

constexpr std::string_view kBuiltinDefault = "0    0    5.00    5.00   15   0";
// Field 1 when the list has no selection: the default's field, never an empty one.
constexpr std::string_view kDefaultMarks = "0";

constexpr std::string_view kMarkItems[] = {"0", "1", "2", "3", "4", "5"};

constexpr DigitCaptions kPointPick{"1　目盛り点の読取【無】の設定　【無】", "0　目盛り点の読取【無】の設定　【有】"};
constexpr DigitCaptions kRealSize{"1　目盛り間隔実寸法指定", "0　目盛り間隔実寸法無指定"};

constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎目盛り設定",
    "",
    "「S_MESH_0」  （ ※ 起動時の\"JW_WIN.JWF\"でのみ有効 ）",
    "             ①目盛り(0:Off  1～5:目盛り「1/1」～「1/5」)",
    "             ｜",
    "             ｜   ②目盛り点の読取【無】の設定（点の読取  0:【有】 1:【無】）",
    "             ｜   ｜",
    "             ｜   ｜   ③目盛り間隔    X  （0.001以上の実数）",
    "             ｜   ｜   ｜",
    "             ｜   ｜   ｜   ④目盛り間隔 Y  （0.001以上の実数）",
    "             ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜  ⑤目盛り表示最小間隔ﾄﾞｯﾄ（5～100）",
    "             ｜   ｜   ｜   ｜  ｜",
    "             ｜   ｜   ｜   ｜  ｜   ⑥目盛り間隔実寸法指定(0:無指定 1:指定)",
    "             ↓   ↓   ↓   ↓  ↓   ↓",
    "S_MESH_0 =    0    0    5    5   15    0",
    "",
    "",
};

const platform::Font kIntervalFont{"ＭＳ ゴシック", 11.25, false};

}  // namespace

E01_S_MESH_0::E01_S_MESH_0(Context& ctx) : EditorForm(ctx, "E01_S_MESH_0", "◎目盛り設定", 8000, 3260) {
    designKeyName(L6, 240, 60, 1500, 225, "[S_MESH_0]");
    Label4.move(240, 390, 900, 240);
    Label4.setCaption("目盛り ：");
    Label4.setAlignment(platform::Alignment::Right);
    Cm目盛.move(1140, 330, 800, 300);
    Cm目盛.setStyle(platform::ComboStyle::DropDownList);
    Ch目盛読取.move(2280, 360, 5500, 240);
    Ch目盛読取.setCaption(std::string(kPointPick.off));
    Frame1.move(120, 960, 7680, 1230);
    Frame1.setCaption("目盛り間隔");
    for (std::size_t i = 0; i < 2; ++i) {
        const int top = 330 + static_cast<int>(i) * 450;
        platform::OptionButton& option = O間隔[i];
        platform::Label& interval = L間隔[i];
        option.setContainer(&Frame1);
        option.move(120, top, 1560, 360);
        option.setGraphical(true);
        option.setCaption(i == 0 ? "目盛り間隔 X ：" : "目盛り間隔 Y ：");
        interval.setContainer(&Frame1);
        interval.move(1740, top, 1320, 360);
        interval.setBackColor(platform::kWhite);
        interval.setBorder(true);
        interval.setAlignment(platform::Alignment::Right);
        interval.setFont(kIntervalFont);
        interval.setCaption("5.00");
    }
    O間隔[0].setValue(true);
    // The sliders top group first: ×100, ×1, then the hundredths.
    for (int row = 0; row < 3; ++row) {
        platform::HScrollBar& bar = HSs[static_cast<std::size_t>(2 - row)];
        platform::Label& caption = La[static_cast<std::size_t>(row)];
        bar.setContainer(&Frame1);
        caption.setContainer(&Frame1);
        caption.move(3240, 300 + row * 300, 1080, 210);
        caption.setAlignment(platform::Alignment::Right);
        bar.move(4380, 300 + row * 300, 3120, 210);
    }
    number_.design();
    Label3.move(240, 2370, 2160, 240);
    Label3.setCaption("目盛り表示最小間隔ﾄﾞｯﾄ ：");
    Label3.setAlignment(platform::Alignment::Right);
    designValueLabel(L最小間隔, 2400, 2310, 600, 330, "15");
    Sc最小間隔.move(3060, 2370, 1740, 225);
    designSlider(Sc最小間隔, 5, 100, 10, 15);
    Ch実寸法指定.move(2280, 630, 5500, 240);
    Ch実寸法指定.setCaption(std::string(kRealSize.off));

    Cm解説.move(4950, 2290, 940, 375);
    Cm編集終了[0].move(5900, 2290, 940, 375);
    Cm編集終了[1].move(6850, 2290, 940, 375);
    // The sliders take the focus after a change; this window has no hidden list.
    List1.setVisible(false);
    setFocusSink(&HSs[1]);

    Cm目盛.onClick = [this] { Cm目盛_Click(); };
    useDigitBox(Ch目盛読取, kPointPick);
    useDigitBox(Ch実寸法指定, kRealSize);
    for (int i = 0; i < 2; ++i) {
        platform::OptionButton& option = O間隔[static_cast<std::size_t>(i)];
        option.onMouseDown = [this, i](int, int, double, double) { O間隔_MouseDown(i); };
        option.onClick = [this, i] { O間隔_Click(i); };
    }
    for (int i = 0; i < 3; ++i) {
        HSs[static_cast<std::size_t>(i)].onChange = [this, i] { HSs_Change(i); };
        HSs[static_cast<std::size_t>(i)].onScroll = [this, i] { HSs_Scroll(i); };
    }
    Sc最小間隔.onChange = [this] { Sc最小間隔_Change(); };
    Sc最小間隔.onScroll = [this] { Sc最小間隔_Scroll(); };
}

void E01_S_MESH_0::loadFields() {
    for (std::string_view item : kMarkItems) Cm目盛.addItem(std::string(item));
    parseKey([&] {
        HeldParse f(held_, st_.EditRow[1], startText(st_.EditValue[1], kBuiltinDefault));
        // A field a control refuses stays as read. The list takes -1, but without a
        // selection it composes the default marks: -1 stays as read as well.
        if (f.takeWhole(Cm目盛, [&](short v) { Cm目盛.setListIndex(v); }) && Cm目盛.listIndex() < 0) f.holdLast(Cm目盛);
        if (f.atEnd()) return;
        f.box(Ch目盛読取);
        if (f.atEnd()) return;
        // The intervals in the labels with two decimals; an interval with more decimals
        // (0.001 is a valid interval) or a text that is no number stays as read, and so does
        // "10000", the sliders' own text at their end stop, so that the editor reads what it
        // wrote as it wrote it. An interval that is the last field present is still taken.
        for (platform::Label& interval : L間隔) {
            const std::string t = f.next();
            interval.setCaption(t == endStopText(kMeshSliders) ? t : platform::text::formatFixedIfExact(t, 2));
            if (f.atEnd()) return;
        }
        f.bar(Sc最小間隔, &L最小間隔);
        if (f.atEnd()) return;
        f.box(Ch実寸法指定);
    });
    // The X interval into the sliders; nothing composes while loading.
    st_.SelIndex = 0;
    O間隔_Click(0);
}

void E01_S_MESH_0::コマンド書込() {
    const std::string marks = Cm目盛.listIndex() < 0 ? std::string(kDefaultMarks) : Cm目盛.list(Cm目盛.listIndex());
    st_.EditValue[1] = held_.join(st_.EditRow[1], {marks, boxValue(Ch目盛読取), L間隔[0].caption(), L間隔[1].caption(),
                                   L最小間隔.caption(), boxValue(Ch実寸法指定)});
    writeKey(st_.EditRow[1], st_.EditValue[1]);
}

void E01_S_MESH_0::Cm目盛_Click() { liveWrite(Focus::Keep); }

// A press makes the button's interval the one the sliders edit, also when it is selected.
void E01_S_MESH_0::O間隔_MouseDown(int index) {
    st_.SelIndex = index;
    O間隔_Click(index);
}

// Also a selection by the keyboard makes its interval current, so that the sliders never edit
// an interval other than the one shown selected. An interval read from the key text that the
// sliders cannot show (negative, above 10000, no number) leaves them as they are, and the
// label keeps its text until a slider moves.
void E01_S_MESH_0::O間隔_Click(int index) {
    st_.SelIndex = index;
    const std::string shown = L間隔[static_cast<std::size_t>(index)].caption();
    // Without SetGuard: each slider that moves composes into the label and writes.
    if (number_.canShow(shown)) number_.split(shown);
    if (!loading()) moveFocusToSink();
}

void E01_S_MESH_0::HSs_Change(int) {
    if (auto composed = number_.compose()) {
        L間隔[static_cast<std::size_t>(st_.SelIndex == 1 ? 1 : 0)].setCaption(*composed);
        コマンド書込();
    }
}

void E01_S_MESH_0::Sc最小間隔_Change() {
    L最小間隔.setCaption(std::to_string(Sc最小間隔.value()));
    liveWrite(Focus::Keep);
}

KeyDiagram E01_S_MESH_0::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
