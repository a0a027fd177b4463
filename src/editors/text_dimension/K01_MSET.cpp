/*
 * Edits the MSET key, whose nine blank-separated fields kKeyDiagram numbers ① to ⑨. They are a
 * text kind bar, a base point list, five dialog-mode options, width and height bars, an image
 * width bar with a sign box, a draw-cycle button with a draw-last box, a growth bar and an angle
 * box. loadFields reads the key from st_.EditValue[1] field by field into these controls, and
 * held_ keeps any field a control refuses. The handlers refresh the value labels and call
 * liveWrite, and コマンド書込 joins the labels and captions back into the key in the same order.
 */
#include "editors/text_dimension/K01_MSET.h"

#include <string>

#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"
#include "editors/text_dimension/base_points.h"
#include "platform/text/cp932.h"
#include "platform/text/number.h"

namespace pelko {

using platform::rgb;

namespace {

// These nine fields are the diagram's last line, and they match the design values the constructor
// gives: text kind 3, dialog mode 4, width 700, height 48, image width 100 and growth 0.
constexpr std::string_view kBuiltinDefault = "3    1    4  700   48   100  0  0  0";

constexpr DigitCaptions kSign{"画像ファイルをファイル名のみで指定する", "画像ファイルをフルパス名で指定する"};
constexpr DigitCaptions kLast{"文字(寸法図形､ブロック図形)を最後に描画を指定する",
                              "文字(寸法図形､ブロック図形)を最後に描画を指定しない"};
constexpr DigitCaptions kAngle{"1　文字の書込角度を継続する", "0　文字の書込角度を継続しない"};
// Each caption begins with the digit it stands for, because コマンド書込 writes the first character of
// the shown caption as the field.
constexpr std::string_view kDrawCycle[] = {
    "0　文字の輪郭等を背景色で描画する指定無し", "1　文字の輪郭を背景色で描画する", "2　文字列範囲を背景色で描画する"};
// There is one caption per Ops button, and the index of the chosen button is the mode that is
// written.
constexpr std::string_view kDialogModes[] = {
    "0 指定無し", "1 サイズ指定有効", "2 ﾌｫﾝﾄ選択ｺﾝﾎﾞBox非表示", "3 ﾌｫﾝﾄ読取ﾁｪｯｸBox非表示",
    "4 ﾌｫﾝﾄ選択ｺﾝﾎﾞBox＆ﾌｫﾝﾄ読取ﾁｪｯｸBox非表示"};

constexpr const char* kBasePointNote =
    "文字ｺﾏﾝﾄﾞで基準点変更ﾎﾞﾀﾝを右ｸﾘｯｸすると設定基準点と使用している他の基準点とが切り替わる　(環境設定ファイルでのみ設定可)";
constexpr const char* kTextKindNote =
    "文字ｺﾏﾝﾄﾞで文字種変更ﾎﾞﾀﾝを右ｸﾘｯｸすると設定文字種と使用している他の文字種とが切り替わる　(環境設定ファイルでのみ設定可)";
constexpr const char* kSignHint =
    "ファイル名のみで画像ファイル指定する場合、編集中の図面ファイルと画像ファイルが同フォルダ内に存在する必要があります";
constexpr const char* kDialogHint = "1 以上は右エリアで横サイズ、縦サイズを指定";
constexpr const char* kGrowthHint = "文字列範囲を背景色で描画するとき、背景色で描画する範囲を増やす寸法(-1～10mm)";

constexpr platform::Color kBand = rgb(0, 96, 249);

constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎右クリック設定文字種・設定基準点・文字入力ダイアログのサイズ、",
    "  画像データ読込横サイズ、文字の輪郭等を背景色で描画する指定等",
    "",
    "           ①文字種変更ボタン右クリック設定文字種(0～10)(0:任意サイズ)",
    "             文字コマンドで文字種変更ボタンを右クリックすると",
    "             設定文字種と使用している他の文字種とが切り替わる。",
    "             (環境設定ファイルでのみ設定可)",
    "           ｜",
    "           ｜   ②基準点変更ボタン右クリック設定基準点(1～9)",
    "           ｜     文字コマンドで基準点変更ボタンを右クリックすると",
    "           ｜     設定基準点と使用している他の基準点とが切り替わる。",
    "           ｜     (環境設定ファイルでのみ設定可)",
    "           ｜     設定基準点",
    "           ｜     7:左上   8:中上  9:右上",
    "           ｜     4:左中   5:中中  6:右中",
    "           ｜     1:左下   2:中下  3:右下",
    "           ｜   ｜",
    "           ｜   ｜   ③文字入力ダイアログのサイズ変更指定(0～4)",
    "           ｜   ｜     0 　　：指定無し",
    "           ｜   ｜     1 以上：④で横サイズ、⑤で縦サイズを指定",
    "           ｜   ｜     2 　　：｢ﾌｫﾝﾄ選択ｺﾝﾎﾞﾎﾞｯｸｽ｣　　　　　　　が非表示",
    "           ｜   ｜     3 　　：｢□ﾌｫﾝﾄ読取｣のﾁｪｯｸﾎﾞｯｸｽ　　　　　が非表示",
    "           ｜   ｜     4 　　：｢ﾌｫﾝﾄ選択ｺﾝﾎﾞﾎﾞｯｸｽ｣と｢□ﾌｫﾝﾄ読取｣が非表示",
    "           ｜   ｜   ｜",
    "           ｜   ｜   ｜  ④横サイズ:ドット単位で指定(500～5000)",
    "           ｜   ｜   ｜  ｜",
    "           ｜   ｜   ｜  ｜  ⑤縦サイズ:ドット単位で指定( 40～ 400)",
    "           ｜   ｜   ｜  ｜  ｜",
    "           ｜   ｜   ｜  ｜  ｜   ⑥画像データを読込むときの横サイズ指定",
    "           ｜   ｜   ｜  ｜  ｜     (初期値:100)(指定可能範囲:10～1000)",
    "           ｜   ｜   ｜  ｜  ｜     マイナス値で指定すると、画像ファイルと現在",
    "           ｜   ｜   ｜  ｜  ｜     編集中の図面ファイルが同じフォルダーの場合",
    "           ｜   ｜   ｜  ｜  ｜     画像ファイルをファイル名のみで指定する。",
    "           ｜   ｜   ｜  ｜  ｜   ｜",
    "           ｜   ｜   ｜  ｜  ｜   ｜   ⑦文字の輪郭等を背景色で描画する指定",
    "           ｜   ｜   ｜  ｜  ｜   ｜     0 : 指定なし",
    "           ｜   ｜   ｜  ｜  ｜   ｜     1 : 文字の輪郭を背景色で描画する",
    "           ｜   ｜   ｜  ｜  ｜   ｜     2 : 文字列範囲を背景色で描画する",
    "           ｜   ｜   ｜  ｜  ｜   ｜     十の位を1:文字(寸法図形､ブロック図形)",
    "           ｜   ｜   ｜  ｜  ｜   ｜     を最後に描画する指定",
    "           ｜   ｜   ｜  ｜  ｜   ｜   ｜",
    "           ｜   ｜   ｜  ｜  ｜   ｜   ｜  ⑧文字列範囲を背景色で描画するとき",
    "           ｜   ｜   ｜  ｜  ｜   ｜   ｜    の範囲増寸法(-1～10mm)",
    "           ｜   ｜   ｜  ｜  ｜   ｜   ｜  ｜",
    "           ｜   ｜   ｜  ｜  ｜   ｜   ｜  ｜  ⑨文字の書込角度を継続",
    "           ｜   ｜   ｜  ｜  ｜   ｜   ｜  ｜    (0:継続しない   1:継続する)",
    "           ｜   ｜   ｜  ｜  ｜   ｜   ｜  ｜  ｜",
    "           ↓   ↓   ↓  ↓  ↓   ↓   ↓  ↓  ↓",
    "MSET  =    3    1    4  700  48  100   0   0   0",
    "",
    "",
};

// A field that must be a number as a whole, as a whole number.
short wholeNumber(std::string_view field) { return platform::text::toInt16(platform::text::toNumber(field)); }

}  // namespace

K01_MSET::K01_MSET(Context& ctx)
    : EditorForm(ctx, "K01_MSET", "◎右クリック設定文字種・設定基準点・文字入力ダイアログのサイズ、画像データ読込横サイズ、",
                 9820, 5300) {
    Cm編集終了[1].setToolTipText(" 大項目：◎右クリック設定文字種・設定基準点・文字入力ダイアログのサイズ ");
    Lab1.move(0, 0, 9820, 330);
    Lab0.move(240, 45, 9000, 255);
    Lab0.setCaption("文字の輪郭等を背景色で描画する指定等");
    Lab0.setForeColor(platform::kWhite);
    Lab0.setFontBold(true);
    Lab0.setTransparent(true);

    designKeyName(Frame1, 120, 390, 9580, 3540, "[MSET]");
    // Every field control is placed inside Frame1, so the positions set below are relative to that
    // frame.
    for (platform::Control* c : std::initializer_list<platform::Control*>{
             &Label18[0], &Label18[1], &Label18[2], &Sc設定文字, &L設定文字, &Label7[0], &Label7[1], &Cm設定基準, &Frame2,
             &Label1, &Swサイズ, &Lwサイズ, &Label2, &Shサイズ, &Lhサイズ, &Label3, &Sgサイズ, &Lgサイズ, &Chー値,
             &Cb文字描画, &Ch最後, &L18, &Sc範囲増, &L範囲増, &Ch書込角度})
        c->setContainer(&Frame1);

    Label18[0].move(150, 270, 5520, 240);
    Label18[0].setCaption("文字種変更ボタン右クリック設定文字種　　(0～10)(0:任意サイズ)：");
    Label18[0].setAlignment(platform::Alignment::Right);
    designValueLabel(L設定文字, 5700, 240, 540, 270, "3");
    Sc設定文字.move(6300, 247, 1800, 255);
    // 0 to 10 in steps of 1, starting at 3: the range that ① allows.
    designSlider(Sc設定文字, 0, 10, 1, 3);
    Label18[1].move(8100, 200, 1300, 340);
    Label18[1].setTransparent(true);

    Label7[0].move(150, 610, 3500, 240);
    Label7[0].setCaption("基準点変更ボタン右クリック設定基準点：");
    Label7[0].setAlignment(platform::Alignment::Right);
    Cm設定基準.move(3700, 570, 1500, 300);
    Cm設定基準.setStyle(platform::ComboStyle::DropDownList);
    Label7[1].move(3640, 530, 1620, 380);
    Label7[1].setTransparent(true);

    Frame2.move(150, 930, 4500, 1650);
    Frame2.setCaption("文字入力ダイアログのサイズ変更指定(0～4)");
    // The five options stand 270 apart, one for each dialog mode from 0 to 4.
    for (std::size_t i = 0; i < Ops.size(); ++i) {
        Ops[i].setContainer(&Frame2);
        Ops[i].move(150, 270 + static_cast<int>(i) * 270, 4200, 255);
        Ops[i].setCaption(std::string(kDialogModes[i]));
    }
    // Mode 4 is the design choice, as in kBuiltinDefault.
    Ops[4].setValue(true);

    Label1.move(4800, 1020, 2600, 240);
    Label1.setCaption("横サイズﾄﾞｯﾄ単位指定：");
    Label1.setAlignment(platform::Alignment::Right);
    designValueLabel(Lwサイズ, 7450, 990, 600, 270, "700");
    Swサイズ.move(8100, 997, 1300, 255);
    // 500 to 5000 in steps of 100, the range given for ④; the height bar below takes 40 to 400 in
    // the same way.
    designSlider(Swサイズ, 500, 5000, 100, 700);
    Label2.move(4800, 1380, 2600, 240);
    Label2.setCaption("縦サイズﾄﾞｯﾄ単位指定：");
    Label2.setAlignment(platform::Alignment::Right);
    designValueLabel(Lhサイズ, 7450, 1350, 600, 270, "48");
    Shサイズ.move(8100, 1357, 1300, 255);
    designSlider(Shサイズ, 40, 400, 10, 48);
    Label3.move(4800, 1740, 4600, 240);
    Label3.setCaption("画像データを読込むときの横サイズ指定：");
    designValueLabel(Lgサイズ, 7450, 2010, 600, 270, "100");
    Sgサイズ.move(8100, 2017, 1300, 255);
    // The bar covers only 10 to 1000; a negative key value is shown by the sign box Chー値, not by
    // the bar.
    designSlider(Sgサイズ, 10, 1000, 10, 100);
    Chー値.move(4800, 2340, 4600, 255);
    Chー値.setCaption(std::string(kSign.off));

    Cb文字描画.move(150, 2700, 4500, 375);
    Cb文字描画.setCaption(std::string(kDrawCycle[0]));
    Cb文字描画.setGraphical(true);
    Cb文字描画.setBackColor(kCycleBack);
    Ch最後.move(4800, 2760, 4700, 255);
    Ch最後.setCaption(std::string(kLast.off));

    // Two lines one em apart, ending above the bottom border of the frame round it.
    L18.move(150, 3100, 3250, 390);
    L18.setCaption("文字列範囲を背景色で描画するときの        範囲増寸法(-1～10mm)：");
    L18.setWordWrap(true);
    designValueLabel(L範囲増, 3450, 3150, 540, 270, "0");
    Sc範囲増.move(4050, 3157, 1500, 255);
    // 0 to 11, because the bar stands one above the growth it shows: 0 is -1 mm and 11 is 10 mm.
    designSlider(Sc範囲増, 0, 11, 1, 0);
    Label18[2].move(3400, 3090, 2200, 390);
    Label18[2].setTransparent(true);
    Ch書込角度.move(5800, 3160, 3600, 255);
    Ch書込角度.setCaption(std::string(kAngle.off));

    Cm解説.move(5700, 4020, 1250, 375);
    Cm編集終了[0].move(7000, 4020, 1250, 375);
    Cm編集終了[1].move(8300, 4020, 1250, 375);
    StBar.move(0, 4500, 9820, 300);
    useStatusBar(StBar);
    List1.move(240, 5800, 735, 240);

    Sc設定文字.onChange = [this] { Sc設定文字_Change(); };
    Cm設定基準.onClick = [this] { Cm設定基準_Click(); };
    for (int i = 0; i < static_cast<int>(Ops.size()); ++i) Ops[static_cast<std::size_t>(i)].onClick = [this, i] { Ops_Click(i); };
    // Change and scroll share one handler, so the label follows the thumb while it is dragged.
    Swサイズ.onChange = Swサイズ.onScroll = [this] { Swサイズ_Change(); };
    Shサイズ.onChange = Shサイズ.onScroll = [this] { Shサイズ_Change(); };
    Sgサイズ.onChange = Sgサイズ.onScroll = [this] { Sgサイズ_Change(); };
    // Toggling the sign rebuilds the image width label from the bar, with the sign added or
    // dropped, and leaves the bar where it is.
    useDigitBox(Chー値, kSign, [this] {
        Lgサイズ.setCaption(withSign(Chー値, std::to_string(Sgサイズ.value())));
        liveWrite();
    });
    Cb文字描画.onClick = [this] { Cb文字描画_Click(); };
    useDigitBox(Ch最後, kLast);
    Sc範囲増.onChange = [this] { Sc範囲増_Change(); };
    useDigitBox(Ch書込角度, kAngle);

    setHoverHint(Chー値, kSignHint);
    setHoverHint(Frame2, kDialogHint);
    for (platform::Label* l : {&Label7[0], &Label7[1]}) l->onMouseMove = [this](int, int, double, double) { 基準点msg(); };
    for (platform::Label* l : {&Label18[0], &Label18[1], &L設定文字})
        l->onMouseMove = [this](int, int, double, double) { 文字種mes(); };
    setHoverHint(L18, kGrowthHint);
    setHoverHint(Label18[2], kGrowthHint);
}

void K01_MSET::loadFields() {
    Lab1.setBackColor(kBand);
    fillItems(Cm設定基準, kBasePointItems, 0);

    parseKey([&] {
        const int row = st_.EditRow[1];
        // The row and text come from EditRow[1] and EditValue[1], and kBuiltinDefault is given to
        // startText beside them.
        HeldParse f(held_, row, startText(st_.EditValue[1], kBuiltinDefault));
        // A value a control refuses stays as read (in its label where it has one), and the
        // later fields are still read.
        auto bar = [&](platform::HScrollBar& bar, platform::Label& label) {
            f.bar(bar, &label);
        };
        bar(Sc設定文字, L設定文字);
        // A key that ends here leaves every later control at its design value, and each atEnd
        // check below does the same.
        if (f.atEnd()) return;
        // A base point of 0 names no item: it stays as read with the list at its default point,
        // so that no empty field is ever written.
        f.takeWhole(Cm設定基準, [&](short point) {
            if (point == 0) throw platform::InvalidValue("no base point 0");
            // Point n selects item n - 1, so 5 selects item 4; コマンド書込 writes back the first
            // character of the shown item.
            Cm設定基準.setListIndex(point - 1);
        });
        if (f.atEnd()) return;
        f.takeWhole(Ops, [&](short mode) {
            // A mode outside 0..4 throws, so it stays as read and Ops keeps its design choice.
            if (mode < 0 || mode >= static_cast<short>(Ops.size())) throw platform::InvalidValue("no such dialog mode");
            Ops[static_cast<std::size_t>(mode)].setValue(true);
        });
        if (f.atEnd()) return;
        bar(Swサイズ, Lwサイズ);
        if (f.atEnd()) return;
        bar(Shサイズ, Lhサイズ);
        if (f.atEnd()) return;

        // The width after the sign box: the "-" and the blanks after it belong to the width's
        // field, and the rest is cut anew once the box has taken them.
        f.cutRestAs(takeSign(Chー値, f.rest()));
        // more is taken before the width is read: a width that has further fields after it is read
        // with wholeNumber, while a last field goes through fieldNumber.
        const bool more = !f.lastField();
        if (!f.takeWhole({&Sgサイズ, &Chー値}, [&](short) {
                Sgサイズ.setValue(more ? wholeNumber(f.last()) : fieldNumber(f.last()));
            })) {
            // A refused width is held with its sign, and the bar moves to the nearest step when
            // one is found.
            held_.hold(row, f.index(), withSign(Chー値, f.last()), {&Sgサイズ, &Chー値});
            if (const std::optional<int> step = nearestStep(Sgサイズ, f.last())) Sgサイズ.setValue(*step);
            Lgサイズ.setCaption(withSign(Chー値, f.last()));
        }
        if (f.atEnd()) return;

        // Two characters are the tens digit (text drawn last, 0 or 1) and the drawing digit; a
        // field of any other digits stays as read with both controls as designed.
        const std::string drawing = f.next();
        // For "12" the tens digit is 1, so Ch最後 is checked and the cycle shows caption 2. "21" is
        // held because its tens digit is 2. A one-character field such as "1" sets only the cycle
        // and leaves Ch最後 as designed.
        const bool tens = platform::text::charCount(drawing) == 2;
        const std::string last = tens ? firstChar(drawing) : "";
        if ((tens && last != "0" && last != "1") ||
            !setCycleCaption(Cb文字描画, kDrawCycle, tens ? platform::text::charRight(drawing, 1) : drawing))
            f.holdLast({&Cb文字描画, &Ch最後});
        else if (tens)
            Ch最後.setValue(last == "1" ? 1 : 0);
        if (f.atEnd()) return;

        // The growth: the bar stands one above the number it shows.
        if (f.takeWhole(Sc範囲増, [&](short v) { Sc範囲増.setValue(v + 1); })) {
            // A field of 3 puts the bar at 4, and the label reads 4 - 1 = 3 back from it.
            L範囲増.setCaption(std::to_string(Sc範囲増.value() - 1));
        } else {
            // A refused growth moves the bar to the nearest step it finds, and the label keeps the
            // text as read.
            if (const std::optional<int> step = nearestStep(Sc範囲増, f.last(), 1, 1)) Sc範囲増.setValue(*step);
            L範囲増.setCaption(f.last());
        }
        if (f.atEnd()) return;

        // Read as a number, as Zo_dov reads it ("00" and "0.0" are off like "0"); a number other
        // than 0 and 1 stays as read with the box as designed.
        f.take(Ch書込角度, [&](const std::string& t) {
            const double v = platform::text::leadingNumber(t);
            if (v != 0 && v != 1) throw platform::InvalidValue("the box takes 0 or 1");
            Ch書込角度.setValue(v == 0 ? 0 : 1);
        });
    });
}

void K01_MSET::コマンド書込() {
    std::string mode;
    // Of several options checked the last one wins; with none checked the mode is an empty field.
    for (std::size_t i = 0; i < Ops.size(); ++i)
        if (Ops[i].value()) mode = std::to_string(i);
    // The nine values go in key order. No list selection writes 1. The tens digit 1 is put in
    // front only while Ch最後 is checked, so checked with cycle 2 gives "12" and unchecked gives
    // "2".
    st_.EditValue[1] = held_.join(st_.EditRow[1], {
        L設定文字.caption(),
        Cm設定基準.listIndex() < 0 ? std::string("1") : firstChar(Cm設定基準.text()),
        mode,
        Lwサイズ.caption(),
        Lhサイズ.caption(),
        Lgサイズ.caption(),
        (Ch最後.value() == 1 ? "1" : "") + firstChar(Cb文字描画.caption()),
        L範囲増.caption(),
        boxValue(Ch書込角度),
    });
    // The joined text is written back to the same row it was read from.
    writeKey(st_.EditRow[1], st_.EditValue[1]);
}

void K01_MSET::基準点msg() { showHint(kBasePointNote); }
void K01_MSET::文字種mes() { showHint(kTextKindNote); }

void K01_MSET::Sc設定文字_Change() {
    L設定文字.setCaption(std::to_string(Sc設定文字.value()));
    liveWrite(Focus::Keep);
}

void K01_MSET::Cm設定基準_Click() { liveWrite(); }

void K01_MSET::Ops_Click(int index) {
    for (platform::Control* c : std::initializer_list<platform::Control*>{&Swサイズ, &Shサイズ, &Lwサイズ, &Lhサイズ})
        c->setEnabled(index >= 1);
    liveWrite();
}

void K01_MSET::Swサイズ_Change() {
    Lwサイズ.setCaption(std::to_string(Swサイズ.value()));
    liveWrite();
}

void K01_MSET::Shサイズ_Change() {
    Lhサイズ.setCaption(std::to_string(Shサイズ.value()));
    liveWrite();
}

void K01_MSET::Sgサイズ_Change() {
    // withSign puts the sign box's sign back in front of the bar's value.
    Lgサイズ.setCaption(withSign(Chー値, std::to_string(Sgサイズ.value())));
    liveWrite();
}

void K01_MSET::Cb文字描画_Click() {
    // cycleCaption moves the button on to the next of the three captions, whose first digit is
    // what gets written.
    cycleCaption(Cb文字描画, kDrawCycle);
    liveWrite();
}

void K01_MSET::Sc範囲増_Change() {
    // During a load, loadFields sets L範囲増 itself after it moves the bar, so a change raised then
    // must neither relabel nor write.
    if (loading()) return;
    L範囲増.setCaption(std::to_string(Sc範囲増.value() - 1));
    liveWrite();
}

// The same diagram that numbers the nine fields written by コマンド書込.
KeyDiagram K01_MSET::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
