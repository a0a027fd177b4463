/*
 * Edits the nine-field S_COMM_2 line. The constructor lays out the controls and wires their
 * handlers, loadFields parses the stored or built-in text into them, and コマンド書込 joins them back
 * into one line and writes it under st_.EditRow[1]. held_ is shared between the parse and the
 * join, and tokens that a control could not take are held there. The width token is not read from
 * the slider when writing: it is L最大幅's caption, which showWidth rebuilds from Sc最大幅 and Chー値.
 * Every handler except Ch1ドット_Click writes only when quiet() is false.
 */
#include "editors/general/A05_S_COMM_2.h"

#include <string>

#include "editors/framework/fields.h"
#include "platform/forms/flag_guard.h"
#include "platform/text/cp932.h"

namespace pelko {

namespace {

// Starting text handed to startText together with the stored value; its nine tokens line up with
// the S_COMM_2 line in kKeyDiagram, with the width as 100.
constexpr std::string_view kBuiltinDefault = "0  100    0    0    0    0    0    0    0";

// Each pair holds the caption for digit 1 first and for digit 0 second; the constructor starts
// every box on its second, "0" caption.
constexpr DigitCaptions kOneDot{"1　線幅の描画　2ﾄﾞｯﾄ幅以上の線を画面表示倍率に比例して1ﾄﾞｯﾄ～最大幅で表示",
                                "0　線幅の描画　画面表示倍率には無関係に画面要素の線幅（ドット）で画面表示"};
constexpr DigitCaptions kBackground{"1　プリンタ出力イメージの背景色を白にする", "0　プリンタ出力イメージの背景色変更無し"};
constexpr DigitCaptions kCirclePoints{"1　円周点の読取りを円周1/8点読取り", "0　円周点の読取りを円周1/4点読取り"};
constexpr DigitCaptions kAutoMode{"1　初期ｺﾏﾝﾄﾞをAUTOモードコマンドにする", "0　初期ｺﾏﾝﾄﾞをAUTOモードコマンドにしない"};
constexpr DigitCaptions kCircle{"1　線長取得で円を指示したとき円周取得にする", "0　線長取得で円を指示したとき円半径取得にする"};
constexpr DigitCaptions kPaperFrame{"1　用紙枠を表示する", "0　用紙枠を表示しない"};
constexpr DigitCaptions kLayerChange{"1　ｸﾛｯｸﾒﾆｭｰ左AM5時の線種変更時レイヤ変更しない",
                                     "0　ｸﾛｯｸﾒﾆｭｰ左AM5時の線種変更時レイヤ変更する"};
constexpr DigitCaptions kOverwrite{"1　上書の設定する", "0　上書の設定しない"};

constexpr std::string_view kBasePoints[] = {"0　無指定", "1　左下", "2　中下", "3　右下", "4　左中",
                                            "5　中中", "6　右中", "7　左上", "8　中上", "9　右上"};

constexpr const char* kHintOverwrite =
    "ﾃﾞｰﾀ･ﾚｲﾔ等の変更が無い時上書を非表示、あれば終了時等で注意表示する（環境設定ファイルでのみ設定可）";
constexpr const char* kHintOneDot = "画面表示倍率が1.0のときが基準になる";
constexpr const char* kHintBackground = "背景色が白の場合は無効";
constexpr const char* kHintBasePoint = "環境設定ファイルへの書出しは行えない";
constexpr const char* kWidthUnit =
    "プリンタ出力の線幅を単位1/Nmm単位で画面表示 & プリンタ出力の線幅を単位1/Nmm単位でプリンタ出力";
constexpr const char* kWidthDots = "線幅をドット単位で画面表示 & プリンタ出力の線幅を ピクセル単位でプリンタ出力";
constexpr const char* kWidthOff = "画面描画（上のチェックを付けると）（①に｢1｣を指定したとき有効）";

// The help text that keyDiagram returns; its S_COMM_2 row repeats kBuiltinDefault.
constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎一般設定",
    "",
    "           ①線幅を画面表示倍率に比例して描画",
    "             ｜0:画面表示倍率には無関係に画面要素の線幅（ドット）で画面表示",
    "             ｜1:2ﾄﾞｯﾄ幅以上の線を画面表示倍率に比例して1ﾄﾞｯﾄ～最大幅で表示",
    "             ｜(画面表示倍率が1.0のときが基準になる)",
    "             ｜",
    "             ｜②線描画の最大幅（1～100）or 線の幅の単位 1/N mm(-1～-100)",
    "             ｜画面描画（①に｢1｣を指定したとき）",
    "             ｜   ( 1～ 100):線幅をドット単位で画面表示",
    "             ｜   (-1～-100):プリンタ出力の線幅を単位1/Nmm単位で画面表示",
    "             ｜プリンタ出力",
    "             ｜   ( 1～ 100):プリンタ出力の線幅を ピクセル単位でプリンタ出力",
    "             ｜   (-1～-100):プリンタ出力の線幅を単位1/Nmm単位でプリンタ出力",
    "             ｜",
    "             ｜※(-1～-100)を指定した場合、プリンタ出力色設定の",
    "             ｜｢PCOLLOR_1｣～｢PCOLLOR_8｣の④線幅を1/Nmm単位で記述する",
    "             ｜   ｜",
    "             ｜   ｜",
    "             ｜   ｜ ③プリンタ出力イメージの背景、プリンタ出力基準点位置",
    "             ｜   ｜ 十の位：プリンタ出力基準点位置の指定（0:無指定）",
    "             ｜   ｜ （環境設定ファイルへの書出しは行えない）",
    "             ｜   ｜ 7:左上   8:中上  9:右上",
    "             ｜   ｜ 4:左中   5:中中  6:右中",
    "             ｜   ｜ 1:左下   2:中下  3:右下",
    "             ｜   ｜ 一の位：プリンタ出力イメージの背景を白にする",
    "             ｜   ｜ （背景色が白の場合は無効）",
    "             ｜   ｜ （0;背景色変更無し  1:背景色を白にする）",
    "             ｜   ｜   ｜",
    "             ｜   ｜   ｜ ④円周1/4点読取りを、円周1/8点読取りにする",
    "             ｜   ｜   ｜ (0:円周1/4点読取り  1:円周1/8点読取り)",
    "             ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜ ⑤初期ｺﾏﾝﾄﾞをAUTOモードコマンド",
    "             ｜   ｜   ｜   ｜ (0:AUTOモードにしない   1:AUTOモードにする)",
    "             ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜ ⑥線長取得で円を指示したとき、",
    "             ｜   ｜   ｜   ｜   ｜ 円半径取得を円周長取得にする",
    "             ｜   ｜   ｜   ｜   ｜ (0:半径取得   1:円周取得)",
    "             ｜   ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜   ｜ ⑦用紙枠を表示する",
    "             ｜   ｜   ｜   ｜   ｜   ｜ (0:非表示  1:表示)",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜ ⑧クロックメニュー左ＡＭ５時の",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜ 線種変更のときにレイヤ変更",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜ (0:変更する  1:変更しない)",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜",
    "             ↓   ↓   ↓   ↓   ↓   ↓   ↓   ↓ ",
    "S_COMM_2 =    0  100    0    0    0    0    0    0    0 ",
    "                                                     ↑",
    "                        ⑨上書の設定（0:設定しない  1:設定する）",
    "                        環境設定ファイルでのみ設定可",
    "                        データ・レイヤ等の変更が無い場合、上書を非表示にし、",
    "                        レイヤ等の変更があった場合に終了時等で注意表示をする。",
    "",
    "",
};

}  // namespace

A05_S_COMM_2::A05_S_COMM_2(Context& ctx) : EditorForm(ctx, "A05_S_COMM_2", "◎一般設定", 9100, 4140) {
    designKeyName(L6, 120, 60, 1300, 255, "[S_COMM_2]");
    Ch1ドット.move(120, 360, 8600, 255);
    Label1[0].move(120, 720, 3900, 255);
    Label1[0].setCaption("線描画の最大幅を設定 or 線の幅の単位 1/N mm：");
    designValueLabel(L最大幅, 4080, 660, 735, 285, "100");
    Sc最大幅.move(4920, 720, 2700, 200);
    designSlider(Sc最大幅, 1, 100, 10, 100);
    Label1[1].move(4860, 660, 2820, 330);
    Chー値.move(4920, 960, 1200, 255);
    Chー値.setCaption("- 値設定");
    Label5[0].move(120, 1380, 2800, 255);
    Label5[0].setCaption("プリンタ出力基準点位置の指定：");
    Cm基準点.move(3000, 1320, 1500, 300);
    Cm基準点.setStyle(platform::ComboStyle::DropDownList);
    Label5[1].move(2940, 1260, 1620, 420);

    // Binds each box to its caption pair and position so that one loop can set up all eight boxes.
    struct Box {
        platform::CheckBox& box;
        const DigitCaptions& captions;
        int left, top;
    };
    const Box boxes[] = {
        {Ch1ドット, kOneDot, 120, 360},     {Ch背景色, kBackground, 120, 1800}, {Ch読取, kCirclePoints, 120, 2100},
        {ChAUTOモード, kAutoMode, 120, 2400}, {Ch円, kCircle, 4500, 1800},       {Ch用紙枠, kPaperFrame, 4500, 2100},
        {Chレイヤ変更, kLayerChange, 4500, 2400}, {Ch上書, kOverwrite, 4500, 2700},
    };
    for (const Box& b : boxes) {
        b.box.setCaption(std::string(b.captions.off));
        // Ch1ドット already has its own wider placement, and Ch1ドット_Click handles it, so it gets only
        // the starting caption here and no move or useDigitBox.
        if (&b.box == &Ch1ドット) continue;
        b.box.move(b.left, b.top, 4300, 255);
        // Every box but Ch1ドット: the caption in any case, the write only when no flag is up.
        useDigitBox(b.box, b.captions, [this] {
            // Skipping the write while loading or under SetGuard keeps the parse's own setValue
            // calls from writing a half-read line.
            if (quiet()) return;
            moveFocusToSink();
            コマンド書込();
        });
    }

    Cm解説.move(3000, 3060, 1300, 375);
    Cm編集終了[0].move(4440, 3060, 1300, 375);
    Cm編集終了[1].move(5880, 3060, 1300, 375);
    StBar.move(0, 3480, 9010, 300);
    useStatusBar(StBar);
    VS.move(8820, 660, 135, 2355);
    useGridHeightBar(VS);
    List1.move(120, 4400, 735, 240);

    Ch1ドット.onClick = [this] { Ch1ドット_Click(); };
    Cm基準点.onClick = [this] { Cm基準点_Click(); };
    // Both events go to one handler, so the label and the written line follow a drag as well as
    // the final change.
    Sc最大幅.onChange = Sc最大幅.onScroll = [this] { Sc最大幅_Change(); };
    Chー値.onClick = [this] { Chー値_Click(); };

    setHoverHint(Ch上書, kHintOverwrite);
    // The hint is empty while the box is unticked, because the proportional drawing it explains is
    // then off.
    setHoverHint(Ch1ドット, [this] { return std::string(Ch1ドット.value() == 1 ? kHintOneDot : ""); });
    setHoverHint(Ch背景色, [this] { return std::string(Ch背景色.value() == 1 ? kHintBackground : ""); });
    // Hovering over any part of the width group gives the same explanation that 線幅msg gives after
    // a change.
    for (platform::Control* c : std::initializer_list<platform::Control*>{&Label1[0], &Label1[1], &L最大幅, &Chー値})
        c->onMouseMove = [this](int, int, double, double) { 線幅msg(); };
    setHoverHint(Label5[0], kHintBasePoint);
    setHoverHint(Label5[1], kHintBasePoint);
}

// loading() covers the whole parse, and SetGuard covers the filling of the base-point list.
bool A05_S_COMM_2::quiet() const { return loading() || st_.SetGuard == kTrue; }

void A05_S_COMM_2::loadFields() {
    {
        // Filling the list selects index 0. Under the raised guard, Cm基準点_Click returns on
        // quiet(), and the guard drops at the closing brace, before parseKey runs.
        platform::FlagGuard guard(st_.SetGuard);
        fillItems(Cm基準点, kBasePoints, 0);
    }

    parseKey([&] {
        namespace text = platform::text;
        HeldParse f(held_, st_.EditRow[1], startText(st_.EditValue[1], kBuiltinDefault));
        // A field its control cannot hold stays as read and the later fields are still read.

        f.box(Ch1ドット);
        // Short text stops the parse here, and every later control keeps the value set in the
        // constructor.
        if (f.atEnd()) return;

        // 2: a leading "-" ticks the sign box (the parse never unticks it), also when the
        // slider refuses the width; the rest is the width.
        if (!f.takeWhole({&Sc最大幅, &Chー値}, [&](short) {
                // For example, "-50" ticks Chー値 and puts 50 on the slider, while "30" leaves the
                // box as it was.
                const SignedField width = splitSign(f.last());
                if (width.negative) Chー値.setValue(1);
                Sc最大幅.setValue(fieldNumber(width.number));
            })) {
            // On refusal the slider is moved to the nearest step, if there is one, but the label
            // keeps the raw token, so the write returns the token as it was read.
            if (const std::optional<int> step = nearestStep(Sc最大幅, splitSign(f.last()).number)) Sc最大幅.setValue(*step);
            L最大幅.setCaption(f.last());
        }
        if (f.atEnd()) return;

        // 3: one character is the background only; else the first is the base point and the
        // last the background.
        f.takeDigits(2, {&Cm基準点, &Ch背景色}, [&](const std::string& t) {
            // For "51", the base point becomes index 5 and the background 1; a lone "1" sets only
            // the background and leaves the base point at index 0.
            if (t.size() == 2) Cm基準点.setListIndex(fieldNumber(firstChar(t)));
            Ch背景色.setValue(fieldNumber(text::charRight(t, 1)));
        });
        if (f.atEnd()) return;

        // Fields 4 to 8 are plain boxes, read in this order, and the parse stops as soon as the
        // text runs out.
        for (platform::CheckBox* b : {&Ch読取, &ChAUTOモード, &Ch円, &Ch用紙枠, &Chレイヤ変更}) {
            f.box(*b);
            if (f.atEnd()) return;
        }

        // 9: one token; surplus fields are ignored, never run into its number.
        f.box(Ch上書);
    });
}

void A05_S_COMM_2::コマンド書込() {
    auto v = [](const platform::CheckBox& b) { return std::to_string(b.value()); };
    // The token order mirrors the parse. The third token puts the base-point digit before the
    // background digit, so index 5 with the box ticked gives "51".
    st_.EditValue[1] = held_.join(st_.EditRow[1], {
        v(Ch1ドット), L最大幅.caption(), firstChar(Cm基準点.text()) + v(Ch背景色),
        v(Ch読取), v(ChAUTOモード), v(Ch円), v(Ch用紙枠), v(Chレイヤ変更), v(Ch上書),
    });
    writeKey(st_.EditRow[1], st_.EditValue[1]);
}

void A05_S_COMM_2::線幅msg() {
    // Three texts are possible: the unit or dot explanation while proportional drawing is on,
    // chosen by the sign box, and a note when it is off.
    if (Ch1ドット.value() == 1)
        showHint(Chー値.value() == 1 ? kWidthUnit : kWidthDots);
    else
        showHint(kWidthOff);
}

void A05_S_COMM_2::showWidth() { L最大幅.setCaption(withSign(Chー値, std::to_string(Sc最大幅.value()))); }

// Under SetGuard even the caption is left alone. While loading, the caption is updated so that a
// parsed 1 shows its text, but nothing is written.
void A05_S_COMM_2::Ch1ドット_Click() {
    if (st_.SetGuard == kTrue) return;
    showDigitCaption(Ch1ドット, kOneDot);
    if (loading()) return;
    コマンド書込();
    moveFocusToSink();
}

void A05_S_COMM_2::Cm基準点_Click() {
    if (quiet()) return;
    moveFocusToSink();
    コマンド書込();
}

void A05_S_COMM_2::Sc最大幅_Change() {
    // The label is refreshed before the quiet check because the label, not the slider, supplies
    // the written width; skipping this while loading would write a stale width later.
    showWidth();
    if (quiet()) return;
    線幅msg();
    コマンド書込();
}

void A05_S_COMM_2::Chー値_Click() {
    // Ticking the sign box changes only the label's "-", which showWidth must add before the write
    // reads the caption.
    showWidth();
    if (quiet()) return;
    線幅msg();
    moveFocusToSink();
    コマンド書込();
}

KeyDiagram A05_S_COMM_2::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
