#include "editors/units_cursor/F01_ZOOM.h"

#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue.h"
#include "editors/framework/fields.h"
#include "platform/forms/flag_guard.h"
#include "platform/text/number.h"

namespace pelko {

namespace text = platform::text;
using platform::rgb;

namespace {

constexpr std::string_view kBuiltinDefault = "0    0    0    0   10  0.5  1.5  100    0";

constexpr std::string_view kOperations[] = {
    "0　無指定",   "1　マークジャンプ1", "2　マークジャンプ2", "3　マークジャンプ3", "4　マークジャンプ4",
    "5　範囲記憶", "6　範囲解除",        "7　1倍表示",        "8　用紙全体",        "9　前前倍率",
};
constexpr std::string_view kDirections[] = {"0時方向のズーム操作", "3時方向のズーム操作", "6時方向のズーム操作",
                                            "9時方向のズーム操作"};

constexpr DigitCaptions kLayerList{"1 レイヤ（ｸﾞﾙｰﾌﾟ）一覧表を現在の画面表示と同じ範囲で表示する",
                                   "0 レイヤ（ｸﾞﾙｰﾌﾟ）一覧表を現在の画面表示と同じ範囲で表示しない"};
constexpr DigitCaptions kWheel{"1　マウスホイールによる画面拡大・縮小　可能", "0　マウスホイールによる画面拡大・縮小　不可"};
constexpr DigitCaptions kReverse{"逆方向画面拡大・縮小する", "逆方向画面拡大・縮小しない"};

constexpr std::string_view kArrowZoomOff =
    "矢印キーによる基準画面移動率 は無効です、詳しくはコメント最後の文章をごらんください";
// S_COMM_5's field that switches the arrow-key zoom, counted from 0.
constexpr int kArrowZoomField = 5;
constexpr int kJumpMin = 50;

constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎ズーム操作の設定",
    "",
    "             ①両ボタンドラッグ０時方向のズーム操作( 0 ～ 9 )",
    "               ( 0 : 無指定           1～4 : ﾏｰｸｼﾞｬﾝﾌﾟ 1～4 ) ",
    "               ( 5 : 範囲記憶    6 : 範囲解除  7 : １倍表示 ) ",
    "               ( 8 : 用紙全体    9 : 前前倍率 ) ",
    "             ｜",
    "             ｜   ②３時方向のズーム操作（①と同じ指定）",
    "             ｜   ｜",
    "             ｜   ｜   ③６時方向のズーム操作（①と同じ指定）",
    "             ｜   ｜   ｜",
    "             ｜   ｜   ｜   ④９時方向のズーム操作（①と同じ指定）",
    "             ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ⑤移動範囲(2～50)(標準:10)",
    "             ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜   ⑥矢印キーによる基準画面移動率(0.1～1.0)",
    "             ｜   ｜   ｜   ｜   ｜     (標準:0.5)",
    "             ｜   ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ⑦基準画面拡大・縮小率(1.1～5.0)",
    "             ｜   ｜   ｜   ｜   ｜   ｜     (標準:1.5)",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ⑧マークジャンプに移行する距離",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜     (50～1000)  (移動範囲*2)以上",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜     (標準:100)",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜   ⑨ﾏｳｽﾎｲｰﾙ、ﾚｲﾔ(ｸﾞﾙｰﾌﾟ)一覧表",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜     一の位",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜       ﾏｳｽﾎｲｰﾙによる画面拡大・縮",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜       小( 不可:0  可能:1 )",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜       (－値で逆方向の拡大・縮小)",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜     十の位",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜       レイヤ（グループ）一覧表を",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜       現在の画面表示と同じ範囲で",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜       表示(未設定:0 設定:1)",
    "             ↓   ↓   ↓   ↓   ↓   ↓   ↓   ↓   ↓",
    "ZOOM    =     0    0    0    0   10  0.5  1.5  100    0 ",
    "",
    "     矢印キーによる基準画面移動率と基準画面拡大・縮小率は「S_COMM_5」の",
    "    ｢矢印・PageUp・Down・Home キーでズーム操作｣を「1:使用する」に設定さ",
    "     れていない場合は無効になる。",
    "   （基準移動・拡大縮小率に対して[Shift]+[ｷｰ]で1/5の移動・拡大縮小率になる)",
    "",
    "",
};

constexpr platform::Color kBlue = rgb(0, 0, 255);
constexpr platform::Color kRed = rgb(255, 0, 0);

// A rate slider's value in tenths as its label shows it: "0.5", "1.0".
std::string tenths(int value) { return text::formatFixed(value / 10.0, 1); }

}  // namespace

F01_ZOOM::F01_ZOOM(Context& ctx) : EditorForm(ctx, "F01_ZOOM", "◎ズーム操作の設定", 9240, 4580) {
    designKeyName(L6, 240, 60, 1500, 225, "[ZOOM]");
    Frame1.move(120, 300, 3240, 2220);
    Frame1.setCaption("両ボタンドラッグのズーム操作");
    Cmズーム.setContainer(&Frame1);
    Cmズーム.move(120, 300, 3000, 300);
    Cmズーム.setStyle(platform::ComboStyle::DropDownList);
    for (std::size_t i = 0; i < 4; ++i) {
        const int top = 780 + static_cast<int>(i) * 345;
        Opz[i].setContainer(&Frame1);
        Opz[i].move(120, top, 2340, 315);
        Opz[i].setGraphical(true);
        Opz[i].setCaption(std::string(kDirections[i]));
        Lz[i].setContainer(&Frame1);
        designValueLabel(Lz[i], 2580, top, 540, 315, "0");
    }
    Opz[0].setValue(true);
    Label1.move(3480, 420, 2700, 240);
    Label1.setAlignment(platform::Alignment::Right);
    Label1.setCaption("移動範囲 ：");
    designValueLabel(L移動, 6240, 360, 660, 330, "10");
    Sc移動.move(6960, 420, 2100, 225);
    designSlider(Sc移動, 2, 50, 10, 10);
    Frame3.move(120, 2640, 6900, 1440);
    Frame3.setForeColor(kBlue);
    Frame3.setCaption("「S_COMM_5」の｢矢印・PageUp・Down・Home キーでズーム操作｣を");
    for (std::size_t i = 0; i < 2; ++i) {
        LFrame3[i].setContainer(&Frame3);
        LFrame3[i].move(120, 270 + static_cast<int>(i) * 255, 6660, 240);
        LFrame3[i].setForeColor(kBlue);
    }
    LFrame3[0].setCaption("「1:使用する」に設定されていない場合は無効になる。");
    LFrame3[1].setCaption("（基準移動・拡大縮小率に対して[Shift]+[ｷｰ]で1/5の移動・拡大縮小率になる)");
    for (platform::Control* c : std::initializer_list<platform::Control*>{
             &Label5, &L移動率, &Sc移動率, &Lmes, &Label2, &L拡大縮小率, &Sc拡大縮小率})
        c->setContainer(&Frame3);
    Label5.move(60, 870, 2640, 240);
    Label5.setAlignment(platform::Alignment::Right);
    Label5.setCaption("矢印キーによる基準画面移動率 ：");
    designValueLabel(L移動率, 2760, 810, 660, 330, "0.5");
    Sc移動率.move(3480, 870, 2100, 225);
    designSlider(Sc移動率, 1, 10, 10, 5);
    Lmes.move(5700, 870, 1080, 240);
    Lmes.setForeColor(kRed);
    Lmes.setCaption("無効です");
    Lmes.setToolTipText(std::string(kArrowZoomOff));
    Lmes.setVisible(false);
    Label2.move(60, 1200, 2640, 240);
    Label2.setAlignment(platform::Alignment::Right);
    Label2.setCaption("基準画面拡大・縮小率：");
    designValueLabel(L拡大縮小率, 2760, 1140, 660, 330, "1.5");
    Sc拡大縮小率.move(3480, 1200, 3300, 225);
    designSlider(Sc拡大縮小率, 11, 50, 10, 15);
    Label3.move(3480, 780, 2700, 240);
    Label3.setAlignment(platform::Alignment::Right);
    Label3.setCaption("マークジャンプに移行する距離 ：");
    designValueLabel(L移行, 6240, 720, 660, 330, "100");
    Sc移行.move(6960, 780, 2100, 225);
    designSlider(Sc移行, kJumpMin, 1000, 10, 100);
    Frame2.move(3480, 1200, 5640, 1230);
    Frame2.setCaption("マウスホイール、レイヤ(グループ)一覧表");
    for (std::size_t i = 0; i < 3; ++i) {
        platform::CheckBox& box = *std::array{&Ch範囲表示, &Ch拡大縮小, &Ch逆方向}[i];
        box.setContainer(&Frame2);
        box.move(90, 270 + static_cast<int>(i) * 300, 5460, 255);
    }
    Ch範囲表示.setCaption(std::string(kLayerList.off));
    Ch拡大縮小.setCaption(std::string(kWheel.off));
    Ch逆方向.setCaption(std::string(kReverse.off));

    Cm解説.move(7140, 2760, 1980, 375);
    Cm編集終了[0].move(7140, 3180, 1980, 375);
    Cm編集終了[1].move(7140, 3600, 1980, 375);
    List1.move(240, 5000, 735, 240);

    for (int i = 0; i < 4; ++i) Opz[static_cast<std::size_t>(i)].onClick = [this, i] { Opz_Click(i); };
    Cmズーム.onClick = [this] { Cmズーム_Click(); };
    useDigitBox(Ch範囲表示, kLayerList);
    useDigitBox(Ch拡大縮小, kWheel);
    useDigitBox(Ch逆方向, kReverse);
    Sc移動.onChange = [this] { Sc移動_Change(); };
    Sc移動.onScroll = [this] { Sc移動_Scroll(); };
    // The movement rate changes when its value is set, not while its thumb is dragged.
    Sc移動率.onChange = [this] { Sc移動率_Change(); };
    Sc拡大縮小率.onChange = [this] { Sc拡大縮小率_Change(); };
    Sc拡大縮小率.onScroll = [this] { Sc拡大縮小率_Scroll(); };
    Sc移行.onChange = [this] { Sc移行_Change(); };
    Sc移行.onScroll = [this] { Sc移行_Scroll(); };
}

void F01_ZOOM::loadFields() {
    // Item 0 writes "0" into the selected direction's label; the parse overwrites it.
    fillItems(Cmズーム, kOperations, 0);
    parseKey([&] { load00(); });
}

void F01_ZOOM::load00() {
    HeldParse f(held_, st_.EditRow[1], startText(st_.EditValue[1], kBuiltinDefault));
    // 1 to 4: the direction codes, taken as texts.
    for (platform::Label& code : Lz) {
        code.setCaption(f.next());
        if (f.atEnd()) return;
    }
    // A value a bar cannot hold (past its end, between its steps, no number) stays as read in
    // its label and in the key; the later fields are still read.
    auto bar = [&](platform::HScrollBar& bar, platform::Label& label, auto value) {
        if (!f.take(bar, [&](const std::string& t) { bar.setValue(value(t)); })) f.placeHeld(bar, &label, 10);
    };
    auto whole = [&](platform::HScrollBar& bar, platform::Label& label) {
        f.bar(bar, &label);
    };
    whole(Sc移動, L移動);
    if (f.atEnd()) return;
    auto tenthsValue = [](const std::string& t) {
        const std::optional<double> v = text::valueOnStep(t, 1);
        if (!v) throw platform::InvalidValue("a rate lies on a tenth");
        return text::toInt16(10 * *v);
    };
    bar(Sc移動率, L移動率, tenthsValue);
    if (f.atEnd()) return;
    bar(Sc拡大縮小率, L拡大縮小率, tenthsValue);
    if (f.atEnd()) return;
    // Below twice the drag range the jump distance is refused.
    whole(Sc移行, L移行);
    if (f.atEnd()) return;
    // 9: the wheel in the ones digit, the layer list in the tens, "-" reverses the wheel.
    const std::string wheel = f.next();
    const SignedField s = splitSign(wheel);
    if (s.negative) Ch逆方向.setValue(1);
    // One or two digits after the sign. Any other character, or more digits than the two
    // options, would give options the file never said: the field is held in parts, the sign
    // the box's and each digit its option's, with the digits the options can read shown.
    if (allDigits(s.number) && s.number.size() <= 2) {
        try {
            setTensAndOnes(Ch範囲表示, Ch拡大縮小, s.number);
            return;
        } catch (const platform::InvalidValue&) {
            // A digit an option refuses ("13"): held in parts as well.
        }
    }
    const std::vector<HeldPart> digits = digitParts(s.number, {&Ch範囲表示, &Ch拡大縮小});
    std::vector<HeldPart> parts{{HeldPart::Cut::Sign, wheel.substr(0, wheel.size() - s.number.size()), Ch逆方向}};
    parts.insert(parts.end(), digits.begin(), digits.end());
    f.holdLastInParts(std::move(parts));
    auto show = [](platform::CheckBox& box, const std::string& digit) {
        if (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '2') box.setValue(digit[0] - '0');
    };
    show(Ch範囲表示, digits[digits.size() - 2].text);
    show(Ch拡大縮小, digits.back().text);
}

void F01_ZOOM::afterLoad() {
    // The value S_COMM_5 will be written with, or the one read when it has none to write.
    const int row = findKeyRow(grid(), "S_COMM_5");
    std::string t = cell(row, kColWrite);
    if (t.empty()) t = cell(row, kColRead);
    if (t.empty()) return;
    for (int i = 0; i < kArrowZoomField; ++i) {
        const std::size_t blank = t.find(' ');
        if (blank != std::string::npos) t = trimBlanks(std::string_view(t).substr(blank + 1));
    }
    const bool zoomOn = firstChar(t) == "1";
    Lmes.setVisible(!zoomOn);
    L移動率.setToolTipText(zoomOn ? "" : std::string(kArrowZoomOff));
}

void F01_ZOOM::コマンド書込() {
    st_.EditValue[1] = held_.join(st_.EditRow[1], {
        Lz[0].caption(), Lz[1].caption(), Lz[2].caption(), Lz[3].caption(), L移動.caption(), L移動率.caption(),
        L拡大縮小率.caption(), L移行.caption(), withSign(Ch逆方向, boxValue(Ch範囲表示) + boxValue(Ch拡大縮小)),
    });
    writeKey(st_.EditRow[1], st_.EditValue[1]);
}

std::size_t F01_ZOOM::direction() const {
    for (std::size_t i = 0; i < Opz.size(); ++i)
        if (Opz[i].value()) return i;
    return 0;
}

// The list shows the direction's code; a code outside 0 to 9 read from the file shows no item
// and stays as read until an item is chosen.
void F01_ZOOM::Opz_Click(int index) {
    const std::optional<long> code = captionNumber(Lz[static_cast<std::size_t>(index)].caption());
    {
        platform::FlagGuard guard(st_.SetGuard);
        Cmズーム.setListIndex(code && *code >= 0 && *code < Cmズーム.listCount() ? static_cast<int>(*code) : -1);
    }
    liveWrite();
}

void F01_ZOOM::Cmズーム_Click() {
    if (st_.SetGuard == kTrue || Cmズーム.listIndex() < 0) return;
    Lz[direction()].setCaption(firstChar(Cmズーム.list(Cmズーム.listIndex())));
    liveWrite();
}

// The jump distance stays at least twice the drag range: its minimum follows, and a distance
// below the new minimum rises to it (and writes through its own change).
void F01_ZOOM::Sc移動_Change() {
    const int v = Sc移動.value();
    L移動.setCaption(std::to_string(v));
    Sc移行.setMin(2 * v > kJumpMin ? 2 * v : kJumpMin);
    liveWrite(Focus::Keep);
}

void F01_ZOOM::Sc移動率_Change() {
    L移動率.setCaption(tenths(Sc移動率.value()));
    liveWrite(Focus::Keep);
}

void F01_ZOOM::Sc拡大縮小率_Change() {
    L拡大縮小率.setCaption(tenths(Sc拡大縮小率.value()));
    liveWrite(Focus::Keep);
}

void F01_ZOOM::Sc移行_Change() {
    L移行.setCaption(std::to_string(Sc移行.value()));
    liveWrite(Focus::Keep);
}

KeyDiagram F01_ZOOM::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
