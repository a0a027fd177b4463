#include "editors/features/X01_TNKZ_SET.h"

#include <string>
#include <utility>

#include "editors/framework/fields.h"
#include "platform/forms/flag_guard.h"
#include "platform/text/cp932.h"
#include "platform/text/number.h"

namespace pelko {

namespace text = platform::text;

namespace {

constexpr std::string_view kCaption = "◎天空図関係の設定（環境設定ファイルへの書出は行われない）";
constexpr std::string_view kBuiltinDefault = "25     1     0     3     2    20   11    201    100";

constexpr std::string_view kColours[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr std::string_view kTextKinds[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};

constexpr DigitCaptions kTable{"1　天空図に建物位置確認表の作図 指定", "0　天空図に建物位置確認表の作図 無指定"};
constexpr DigitCaptions kPrecise{"1　天空図の高精度計算 指定 ", "0　天空図の高精度計算 無指定"};
constexpr DigitCaptions kArea{"1　天空図の面積表示 指定", "0　天空図の面積表示 無指定"};
constexpr DigitCaptions kPlaneHeight{"1　天空図の測定面高表示 指定", "0　天空図の測定面高表示 無指定"};
constexpr DigitCaptions kAllPositions{"1　天空図全ての建物位置(構成線の端部)を表示", "0　天空図上部の建物位置(構成線の端部)を表示"};
constexpr std::string_view kAllPositionsDesign = "0　天空図上部の建物位置(構成線端部)を表示";

// The tree of the fields: each deeper field one more column of "｜" to the right, the arrows
// of the field line over the last digit of each field.
// A number of tenths of a degree in degrees, as the hatch label shows the bar's value ("150"
// "15.0", "15.5" "1.55"); a text that is no plain decimal number is shown as it stands.
std::string tenthsInDegrees(const std::string& tenths) {
    std::string_view v = tenths;
    const bool minus = v.starts_with('-');
    if (minus) v.remove_prefix(1);
    const std::size_t point = v.find('.');
    std::string_view whole = v.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : v.substr(point + 1);
    auto digits = [](std::string_view d) { return d.find_first_not_of("0123456789") == std::string_view::npos; };
    if (whole.empty() || !digits(whole) || !digits(fraction) || (point != std::string_view::npos && fraction.empty()))
        return tenths;
    while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
    const std::string degrees = whole.size() > 1 ? std::string(whole.substr(0, whole.size() - 1)) : "0";
    return (minus ? "-" : "") + degrees + "." + whole.back() + std::string(fraction);
}

constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎天空図関係の設定（環境設定ファイルへの書出は行われない）",
    "  （①、②：天空図コマンド操作中の読込みは無効）",
    "   (③～⑧：環境設定ファイルでのみ設定可)",
    "",
    "          ①天空図の円の半径指定（mm単位の整数で指定 「0」,「10～500」 ）",
    "            天空図半径に「0」を設定すると、天空率（比）の計算のみを行う。",
    "            （三斜の天空図半径は⑨で指定する）",
    "          ｜",
    "          ｜    ②測定面高表示・面積表示・高精度計算・建物位置確認表の作図指定",
    "          ｜      一の位：天空図の測定面高表示指定（0:無指定 1:指定）",
    "          ｜              （天空図直径を｢0｣とし天空率(比)計算のみを行うとき)",
    "          ｜      十の位：天空図の面積表示指定（0:無指定 1:指定）",
    "          ｜              （天空図直径を｢10｣以上とし天空図の作図と天空率(比)計算",
    "          ｜               を行うとき) ",
    "          ｜      百の位：天空図の高精度計算指定",
    "          ｜              0:無指定(小数2桁有効)  1:高精度計算指定(小数3桁有効)",
    "          ｜      千の位：天空図に建物位置確認表の作図指定",
    "          ｜              0:無指定               1:指定",
    "          ｜    ｜",
    "          ｜    ｜    ③建物位置確認表の形式  (初期値:0)",
    "          ｜    ｜      0:天空図の上部の建物位置(建物を構成する線の端部)を表示",
    "          ｜    ｜      1:天空図の全ての建物位置(建物を構成する線の端部)を表示",
    "          ｜    ｜      [Shift]キーを押しながら建物位置確認表を実行すると",
    "          ｜    ｜      [0]と[1]とが逆転した動作になる。",
    "          ｜    ｜    ｜",
    "          ｜    ｜    ｜    ④天空図の建物位置の点色(1～9)  初期値：3",
    "          ｜    ｜    ｜      一の位:天空図三斜の建物位置の点色(1～9) 初期値:3",
    "          ｜    ｜    ｜      十の位:太陽軌跡の線色と",
    "          ｜    ｜    ｜             １時間間隔点の点色        (1～9) 初期値:5",
    "          ｜    ｜    ｜      百の位:太陽軌跡の10分間隔点の点色(1～9) 初期値:1",
    "          ｜    ｜    ｜    ｜",
    "          ｜    ｜    ｜    ｜    ⑤作図文字種指定 (1～1010)  初期値：302",
    "          ｜    ｜    ｜    ｜      十と一の位:天空図等の作図文字種指定",
    "          ｜    ｜    ｜    ｜               (1～10)           無指定:2",
    "          ｜    ｜    ｜    ｜      千と百の位:天空率比較計算の結果表示文字種",
    "          ｜    ｜    ｜    ｜               (1～10)           無指定:3",
    "          ｜    ｜    ｜    ｜    ｜    ⑥天空図の建物のハッチ線角度間隔",
    "          ｜    ｜    ｜    ｜    ｜      (0.1度単位で指定)1～100(0.1～10度)",
    "          ｜    ｜    ｜    ｜    ｜      初期値：20(2.0度)",
    "          ｜    ｜    ｜    ｜    ｜    ｜",
    "          ｜    ｜    ｜    ｜    ｜    ｜   ⑦建物のハッチ線色・面積表の枠線色",
    "          ｜    ｜    ｜    ｜    ｜    ｜     一の位:天空図建物のハッチ線色",
    "          ｜    ｜    ｜    ｜    ｜    ｜            三斜計算の三角形の線色",
    "          ｜    ｜    ｜    ｜    ｜    ｜            (1～9)　　初期値：1",
    "          ｜    ｜    ｜    ｜    ｜    ｜     十の位:三斜計算面積表の枠線色",
    "          ｜    ｜    ｜    ｜    ｜    ｜            建物位置確認表の枠線色",
    "          ｜    ｜    ｜    ｜    ｜    ｜            (1～9)　　初期値：1",
    "          ｜    ｜    ｜    ｜    ｜    ｜   ｜",
    "          ｜    ｜    ｜    ｜    ｜    ｜   ｜    ⑧天空図の目盛り線色､天空率",
    "          ｜    ｜    ｜    ｜    ｜    ｜   ｜      比較の差分値により｢OK｣又は",
    "          ｜    ｜    ｜    ｜    ｜    ｜   ｜      ｢NG｣の表示(1～10009)",
    "          ｜    ｜    ｜    ｜    ｜    ｜   ｜      一の位:目盛り線色(1～9)",
    "          ｜    ｜    ｜    ｜    ｜    ｜   ｜             初期値：1",
    "          ｜    ｜    ｜    ｜    ｜    ｜   ｜      十位の以上:｢OK｣､｢NG｣表示",
    "          ｜    ｜    ｜    ｜    ｜    ｜   ｜                 の境界差分値を指定",
    "          ｜    ｜    ｜    ｜    ｜    ｜   ｜                 十の位が｢0.001%｣の単位",
    "          ｜    ｜    ｜    ｜    ｜    ｜   ｜                 で｢0.001%～1.000%｣まで",
    "          ｜    ｜    ｜    ｜    ｜    ｜   ｜                 差分値を指定。",
    "          ｜    ｜    ｜    ｜    ｜    ｜   ｜                 ｢201｣の指定で目盛り線色",
    "          ｜    ｜    ｜    ｜    ｜    ｜   ｜                 が｢1｣､差分値が0.02%以下",
    "          ｜    ｜    ｜    ｜    ｜    ｜   ｜                 で｢NG｣赤字表示。",
    "          ｜    ｜    ｜    ｜    ｜    ｜   ｜                 ｢初期値:0｣で｢比較計算｣",
    "          ｜    ｜    ｜    ｜    ｜    ｜   ｜                 の場合は｢OK｣､｢NG｣非表示",
    "          ↓    ↓    ↓    ↓    ↓    ↓   ↓    ↓",
    "TNKZ_SET= 25     1     0     3   302    20   11   201   100",
    "                                                        ↑",
    "                                                        ｜",
    "                        ⑨三斜の天空図半径(10～500mm)(初期値:100)",
    "",
    "",
};

// Layout: rows of 300 twips inside Frame1; the flags and the circle radius on the left, six
// lists on the right, the rows of the long captions across the whole frame below.
constexpr int kRowTop = 300, kRowStep = 300;
constexpr int rowTop(int row) { return kRowTop + row * kRowStep; }

// A flag of a packed field: "0" or "1". Any other digit is refused: the boxes are not
// three-state, and a grey box would show a caption that says the option is off.
constexpr short kNoFlag = -1;
void setFlag(platform::CheckBox& box, short value) {
    if (value != 0 && value != 1) throw platform::InvalidValue("flag other than 0 or 1");
    box.setValue(value);
}

}  // namespace

X01_TNKZ_SET::X01_TNKZ_SET(Context& ctx) : EditorForm(ctx, "X01_TNKZ_SET", std::string(kCaption), 9100, 4900) {
    designKeyName(Frame1, 120, 60, 8760, 3720, "[TNKZ_SET]");
    auto inFrame = [this](platform::Control& c, int left, int top, int width, int height) {
        c.setContainer(&Frame1);
        c.move(left, top, width, height);
    };
    auto titled = [&](platform::Label& label, int left, int row, int width, std::string_view text) {
        inFrame(label, left, rowTop(row) + 30, width, 255);
        label.setAlignment(platform::Alignment::Right);
        label.setCaption(std::string(text));
    };
    auto valueLabel = [&](platform::Label& label, int left, int row, std::string text) {
        designValueLabel(label, left, rowTop(row), 700, 300, std::move(text));
        label.setContainer(&Frame1);
    };
    auto list = [&](platform::ComboBox& box, int left, int row) {
        inFrame(box, left, rowTop(row), 780, 300);
        box.setStyle(platform::ComboStyle::DropDownList);
    };
    auto box = [&](platform::CheckBox& check, int row, std::string_view text) {
        inFrame(check, 240, rowTop(row) + 15, 4200, 270);
        check.setCaption(std::string(text));
    };
    constexpr int kRight = 4440, kRightWidth = 3360, kRightList = 7860;
    constexpr int kWideWidth = 4560, kWideValue = 4740, kWideBar = 5520, kBarWidth = 3120;

    titled(Label4, 120, 0, 2040, "天空図の円の半径指定：");
    valueLabel(L円半径, 2220, 0, "25");
    inFrame(Sc円半径, 2980, rowTop(0) + 30, 1400, 255);
    designSlider(Sc円半径, 0, 500, 10, 25);
    box(Ch作図指定, 1, kTable.off);
    box(Ch計算指定, 2, kPrecise.off);
    box(Ch面積, 3, kArea.off);
    box(Ch測定面, 4, kPlaneHeight.on);
    Ch測定面.setValue(1);
    box(Ch建物位置, 5, kAllPositionsDesign);
    titled(Label2, kRight, 0, kRightWidth, "太陽軌跡の10分間隔点の点色：");
    list(Cm分点色, kRightList, 0);
    titled(Label1, kRight, 1, kRightWidth, "太陽軌跡の線色と１時間間隔点の点色：");
    list(Cm時間点色, kRightList, 1);
    titled(Label3, kRight, 2, kRightWidth, "天空図三斜の建物位置の点色：");
    list(Cm点色, kRightList, 2);
    titled(Label12, kRight, 3, kRightWidth, "天空率比較計算の結果表示文字種：");
    list(Cm表示文字種, kRightList, 3);
    titled(Label5, kRight, 4, kRightWidth, "天空図等の作図文字種指定：");
    list(Cm文字種, kRightList, 4);
    titled(Label10, 120, 6, kWideWidth, "天空図の建物のハッチ線角度間隔：");
    valueLabel(Lハッチ線, kWideValue, 6, "2.0");
    inFrame(Scハッチ線, kWideBar, rowTop(6) + 30, kBarWidth, 255);
    designSlider(Scハッチ線, 1, 100, 10, 20);
    titled(Label6, 120, 7, kWideWidth, "建物位置確認表、三斜計算面積表の枠線色：");
    list(Cm枠線色, kWideValue, 7);
    titled(Label8, 120, 8, kWideWidth, "天空図建物のハッチ、三斜計算の三角形線色：");
    list(Cmハッチ色, kWideValue, 8);
    titled(Label11, 120, 9, kWideWidth, "天空率比較の差分値によりOK又はNGの表示・非表示：");
    valueLabel(L線角, kWideValue, 9, "20");
    inFrame(HS線角, kWideBar, rowTop(9) + 30, kBarWidth, 255);
    designSlider(HS線角, 0, 1000, 10, 20);
    titled(Label9, kRight, 5, kRightWidth, "天空図の目盛り線色：");
    list(Cm目盛線色, kRightList, 5);
    titled(Label7, 120, 10, kWideWidth, "三斜の天空図半径：");
    valueLabel(L半径, kWideValue, 10, "100");
    inFrame(Sc半径, kWideBar, rowTop(10) + 30, kBarWidth, 255);
    designSlider(Sc半径, 10, 500, 10, 100);

    Cm解説.move(5400, 3900, 1100, 375);
    Cm編集終了[0].move(6560, 3900, 1100, 375);
    Cm編集終了[1].move(7720, 3900, 1100, 375);
    List1.move(120, 4900, 735, 240);

    Sc円半径.onChange = [this] { Sc円半径_Change(); };
    Sc円半径.onScroll = [this] { Sc円半径_Change(); };
    HS線角.onChange = [this] { HS線角_Change(); };
    HS線角.onScroll = [this] { HS線角_Change(); };
    Scハッチ線.onChange = [this] { Scハッチ線_Change(); };
    Scハッチ線.onScroll = [this] { Scハッチ線_Change(); };
    Sc半径.onChange = [this] { Sc半径_Change(); };
    Sc半径.onScroll = [this] { Sc半径_Change(); };
    useDigitBox(Ch作図指定, kTable);
    useDigitBox(Ch計算指定, kPrecise);
    useDigitBox(Ch面積, kArea);
    useDigitBox(Ch測定面, kPlaneHeight);
    useDigitBox(Ch建物位置, kAllPositions);
    for (platform::ComboBox* l : {&Cm分点色, &Cm時間点色, &Cm点色, &Cm表示文字種, &Cm文字種, &Cm枠線色, &Cmハッチ色, &Cm目盛線色})
        l->onClick = [this] { liveWrite(); };
}

void X01_TNKZ_SET::loadFields() {
    fillItems(Cm分点色, kColours, 0);
    fillItems(Cm時間点色, kColours, 4);
    fillItems(Cm点色, kColours, 2);
    fillItems(Cm表示文字種, kTextKinds, 2);
    fillItems(Cm文字種, kTextKinds, 1);
    fillItems(Cm枠線色, kColours, 0);
    fillItems(Cmハッチ色, kColours, 0);
    fillItems(Cm目盛線色, kColours, 0);
    parseKey([&] { parse(startText(st_.EditValue[1], kBuiltinDefault)); });
}

// A field of packed digits sets the options its length reaches, counted from the last digit.
// A field a control refuses (a packed field of more digits than options included) stays as
// read, and the later fields are still read.
void X01_TNKZ_SET::parse(const std::string& value) {
    HeldParse f(held_, st_.EditRow[1], value);
    auto packed = [](const std::string& t, int width) {
        const auto digits = unpackDigits(t, width);
        if (!digits.back()) throw platform::InvalidValue("packed field of another length");
        return digits;
    };
    // A radius the bar refuses (past its end, with decimals) is shown as read in its label.
    // A radius of 1 to 9 (no radius, in this window) is held as read until the bar moves.
    if (f.bar(Sc円半径, &L円半径) && Sc円半径.value() >= 1 && Sc円半径.value() <= 9) f.holdLast(Sc円半径);
    if (f.atEnd()) return;

    f.take({&Ch作図指定, &Ch計算指定, &Ch面積, &Ch測定面}, [&](const std::string& t) {
        const auto flags = packed(t, 4);
        platform::CheckBox* flagBoxes[] = {&Ch作図指定, &Ch計算指定, &Ch面積, &Ch測定面};
        for (std::size_t i = 0; i < flags.size(); ++i)
            if (flags[i]) setFlag(*flagBoxes[i], *flags[i] == "1" ? 1 : *flags[i] == "0" ? 0 : kNoFlag);
    });
    if (f.atEnd()) return;

    f.take(Ch建物位置, [&](const std::string& t) { setFlag(Ch建物位置, fieldNumber(t)); });
    if (f.atEnd()) return;

    f.take({&Cm分点色, &Cm時間点色, &Cm点色}, [&](const std::string& t) {
        const auto colours = packed(t, 3);
        platform::ComboBox* pointLists[] = {&Cm分点色, &Cm時間点色, &Cm点色};
        for (std::size_t i = 0; i < colours.size(); ++i)
            if (colours[i]) selectItemText(*pointLists[i], *colours[i]);
    });
    if (f.atEnd()) return;

    // Text kinds: the last two characters are the drawings' kind, the characters before them
    // the kind of the comparison's result.
    f.take({&Cm文字種, &Cm表示文字種}, [&](const std::string& kinds) {
        const std::size_t kindLength = text::charCount(kinds);
        if (kindLength <= 2) {
            selectItemText(Cm文字種, kinds);
        } else {
            selectItemText(Cm文字種, std::to_string(fieldNumber(text::charRight(kinds, 2))));
            selectItemText(Cm表示文字種, text::charLeft(kinds, kindLength - 2));
        }
    });
    if (f.atEnd()) return;

    // The label shows the bar's tenths in degrees, and so a value the bar refuses.
    if (!f.bar(Scハッチ線)) Lハッチ線.setCaption(tenthsInDegrees(f.last()));
    if (f.atEnd()) return;

    f.take({&Cm枠線色, &Cmハッチ色}, [&](const std::string& t) {
        const auto lineColours = packed(t, 2);
        if (lineColours[0]) selectItemText(Cm枠線色, *lineColours[0]);
        selectItemText(Cmハッチ色, *lineColours[1]);
    });
    if (f.atEnd()) return;

    // The threshold is every digit but the last, kept in L線角 as it stands; the last digit is
    // the colour of the scale lines.
    f.take({&HS線角, &Cm目盛線色}, [&](const std::string& mark) {
        const std::size_t markLength = text::charCount(mark);
        if (markLength == 0) throw platform::InvalidValue("empty threshold field");
        const std::string threshold = text::charLeft(mark, markLength - 1);
        HS線角.setValue(fieldNumber(threshold));
        selectItemText(Cm目盛線色, text::charRight(mark, 1));
        L線角.setCaption(threshold);
    });
    if (f.atEnd()) return;

    f.bar(Sc半径, &L半径);
}

void X01_TNKZ_SET::コマンド書込() {
    const int flags = Ch作図指定.value() * 1000 + Ch計算指定.value() * 100 + Ch面積.value() * 10 + Ch測定面.value();
    const std::string threshold = L線角.caption() == "0" ? std::string() : L線角.caption();
    st_.EditValue[1] = held_.join(st_.EditRow[1], {L円半径.caption(), std::to_string(flags), boxValue(Ch建物位置),
                                                   Cm分点色.text() + Cm時間点色.text() + Cm点色.text(),
                                                   Cm表示文字種.text() + zeroPadded(Cm文字種.text(), 2),
                                                   std::to_string(Scハッチ線.value()), Cm枠線色.text() + Cmハッチ色.text(),
                                                   threshold + Cm目盛線色.text(), L半径.caption()});
    writeKey(st_.EditRow[1], st_.EditValue[1]);
}

// Small steps jump over 1 to 9: one step up from 0 gives 10, one step down from 10 gives 0
// (the window calls 1 to 9 no radius). A radius of 1 to 9 read from the key stays as read
// until the bar moves: Zo_dov takes it, and 9 turned into 0 would switch the sky
// map off. The first move from it goes on to 10 when it went up and to 0 when it went down.
void X01_TNKZ_SET::Sc円半径_Change() {
    if (st_.SetGuard == kTrue) return;
    if (const int v = Sc円半径.value(); !loading()) {
        const bool fromSmallRadius = held_.endingNow(st_.EditRow[1], 0);
        platform::FlagGuard guard(st_.SetGuard);
        if (fromSmallRadius && v >= 1 && v <= 9) Sc円半径.setValue(v < fieldNumber(L円半径.caption()) ? 0 : 10);
        else if (v == 1) Sc円半径.setValue(10);
        else if (v == 9) Sc円半径.setValue(0);
    }
    L円半径.setCaption(std::to_string(Sc円半径.value()));
    liveWrite(Focus::Keep);
}

// While loading the parse sets L線角 itself, from the field as it stands.
void X01_TNKZ_SET::HS線角_Change() {
    if (loading()) return;
    L線角.setCaption(std::to_string(HS線角.value()));
    liveWrite();
}

void X01_TNKZ_SET::Scハッチ線_Change() {
    Lハッチ線.setCaption(text::formatFixed(Scハッチ線.value() / 10.0, 1));
    liveWrite(Focus::Keep);
}

void X01_TNKZ_SET::Sc半径_Change() {
    L半径.setCaption(std::to_string(Sc半径.value()));
    liveWrite(Focus::Keep);
}

KeyDiagram X01_TNKZ_SET::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
