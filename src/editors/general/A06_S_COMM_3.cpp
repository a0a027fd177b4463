/*
 * Edits the nine-field S_COMM_3 line. The constructor builds six digit boxes, three sliders with
 * value labels and a cycle button. loadFields parses the text into these controls, and コマンド書込
 * joins the labels' captions and the box values back into one line. The slider handlers refresh
 * their label before writing because the labels are what gets written. The drawing-order field is
 * split between Cb描画's caption, which gives the ones, and Sc描画, which gives the tens.
 * followDrawDigit keeps the two in step and must run before any write that reads L描画.
 */
#include "editors/general/A06_S_COMM_3.h"

#include <string>

#include "editors/framework/fields.h"
#include "platform/text/cp932.h"
#include "platform/text/number.h"

namespace pelko {

namespace {

// Its seventh token, 1.00, corresponds to 100 on Sc倍率, which counts hundredths.
constexpr std::string_view kBuiltinDefault = "0    0    0    6    0    0  1.00   0    0";

constexpr DigitCaptions kLargeDigits{"1　入力数値の文字を大きくする", "0　入力数値の文字を大きくする指定なし"};
constexpr DigitCaptions kLargeBar{"1　ステータスバーの文字を大きくする", "0　ステータスバーの文字を大きくする指定無し"};
constexpr DigitCaptions kTwoByte{"1　文字入力時文字数を２ﾊﾞｲﾄ単位表示", "0　文字入力時文字数を２ﾊﾞｲﾄ単位表示指定無し"};
constexpr DigitCaptions kHoldZoom{"1　マウスの左または右ボタンを押して１秒待つとズーム操作を設定する",
                                  "0　マウスの左または右ボタンを押して１秒待つとズーム操作を設定しない"};
constexpr DigitCaptions kDirectionSwitch{
    "1　線コマンドでマウスを左右または上下に４回移動すると水平垂直線と斜線とを切替する",
    "0　線コマンドでマウスを左右または上下に４回移動すると水平垂直線と斜線とを切替しない"};
constexpr DigitCaptions kNewFileReset{
    "1　新規ファイルのときレイヤ名・状態を初期化、環境･ﾌﾟﾛﾌｨｰﾙﾌｧｲﾙ再読込設定する",
    "0　新規ファイルのときレイヤ名・状態を初期化、環境･ﾌﾟﾛﾌｨｰﾙﾌｧｲﾙ再読込設定しない"};

// The leading digit of each caption is the ones digit written for field 9.
constexpr std::string_view kDrawCaptions[] = {
    "0　無指定、作図順または作図逆順",
    "1　最初に画像→ｿﾘｯﾄﾞ→他のデータの順",
    "2　最初にｿﾘｯﾄﾞ→画像→他のデータの順",
};
// Indexed by Sc描画's value, whose range of 0 to 6 set in the constructor matches these seven
// entries.
constexpr std::string_view kSolidOrders[] = {
    "レイヤ正順", "レイヤ正順・色番号正順", "レイヤ正順・色番号逆順", "レイヤ逆順",
    "レイヤ逆順・色番号正順", "レイヤ逆順・色番号逆順", "プリンタ出力方法設定順",
};

constexpr const char* kHintDrawOrder =
    "画像・ｿﾘｯﾄﾞと他のデータとの描画順指定 1 、2を指定すると十の位が有効となり、ｿﾘｯﾄﾞ図形の印刷順は描画順と同じになる";
constexpr const char* kHintSolidOff = "「0　無指定、作図順または作図逆順」 を 1、2にすると設定が可能になります";

constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎一般設定",
    "",
    "           ①入力数値の文字を大きくする",
    "             ｜ (0:指定無し  1:大きくする)",
    "             ｜",
    "             ｜ ②ステータスバーの文字を大きくする",
    "             ｜ (0:指定無し  1:大きくする)",
    "             ｜   ｜",
    "             ｜   ｜ ③文字入力コンボボックスの文字数を２バイト単位で表示",
    "             ｜   ｜ (0:指定無し  1:２バイト単位で表示)",
    "             ｜   ｜   ｜",
    "             ｜   ｜   ｜ ④文字表示と枠表示の切り替えドット数(2～1000)",
    "             ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜ ⑤マウスの左または右ボタンを押して１秒待つと",
    "             ｜   ｜   ｜   ｜ ズーム操作 (L:移動)（R:縮小･拡大）",
    "             ｜   ｜   ｜   ｜ (0:設定しない   1:設定する）",
    "             ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜ ⑥線コマンドでマウスを左右または上下に",
    "             ｜   ｜   ｜   ｜   ｜ ４回移動すると水平垂直線と斜線との切替",
    "             ｜   ｜   ｜   ｜   ｜ (0:切り替えない   1:切り替える）",
    "             ｜   ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜   ｜  ⑦文字フォントの表示・印刷倍率",
    "             ｜   ｜   ｜   ｜   ｜   ｜  ( 0.50 ～ 2.00 )推奨値 : 1.0～1.1",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜⑧新規ファイルのときレイヤ名・状",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜態を初期化、環境･ﾌﾟﾛﾌｨｰﾙﾌｧｲﾙ再読",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜込(0:設定しない   1:設定する）",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜    ｜",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜    ｜⑨画像・ｿﾘｯﾄﾞの描画方法",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜    ｜（0:通常  1:最初に画像）",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜    ｜（1:最初に画像・ｿﾘｯﾄﾞの順）",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜    ｜（2:最初にｿﾘｯﾄﾞ・画像の順）",
    "             ↓   ↓   ↓   ↓   ↓   ↓   ↓    ↓   ↓  ",
    "S_COMM_3 =    0    0    0    6    0    0  1.00    0    0",
    "                                                      ↑",
    "                                 ⑨画像・ｿﾘｯﾄﾞの描画方法指定",
    "                                 一の位：画像・ｿﾘｯﾄﾞと他のデータとの描画順指定",
    "                                         1 、2を指定すると十の位が有効となり、",
    "                                         ｿﾘｯﾄﾞ図形の印刷順は描画順と同じになる。",
    "                                  （0:無指定、作図順または作図逆順）",
    "                                  （1:最初に画像→ｿﾘｯﾄﾞ→他のデータの順）",
    "                                  （2:最初にｿﾘｯﾄﾞ→画像→他のデータの順）",
    "                                 十の位：ｿﾘｯﾄﾞ図形の描画（印刷）順指定",
    "                                  （0～2:レイヤ正順、3～5:レイヤ逆順）",
    "                                  （1,4 :色番号正順、2,5 :色番号逆順）",
    "                                  （6   :プリンタ出力方法設定順）",
    "",
    "",
};

}  // namespace

A06_S_COMM_3::A06_S_COMM_3(Context& ctx) : EditorForm(ctx, "A06_S_COMM_3", "◎一般設定", 11800, 3240) {
    designKeyName(L6, 120, 60, 1300, 255, "[S_COMM_3]");

    struct Box {
        platform::CheckBox& box;
        const DigitCaptions& captions;
        int left, top, width;
    };
    const Box boxes[] = {
        {Ch数値, kLargeDigits, 360, 360, 5400},      {Chバーの文字, kLargeBar, 360, 660, 5400},
        {Ch2バイト, kTwoByte, 360, 960, 5400},       {Chズーム, kHoldZoom, 360, 1680, 11200},
        {Ch切替, kDirectionSwitch, 360, 1980, 11200}, {Ch状態, kNewFileReset, 5900, 660, 5800},
    };
    for (const Box& b : boxes) {
        b.box.move(b.left, b.top, b.width, 255);
        b.box.setCaption(std::string(b.captions.off));
        useDigitBox(b.box, b.captions);
    }

    Label1.move(360, 1320, 3000, 255);
    Label1.setCaption("文字と枠表示の切り替えドット数：");
    // Starts at "6", matching the fourth token of the built-in default.
    designValueLabel(L切替ドット, 3420, 1260, 735, 285, "6");
    Sc切替ドット.move(4260, 1320, 1500, 200);
    // The range of 2 to 1000 is the range that the diagram gives for field 4.
    designSlider(Sc切替ドット, 2, 1000, 100, 6);

    Label2.move(5900, 360, 2800, 255);
    Label2.setCaption("文字フォントの表示・印刷倍率：");
    designValueLabel(L倍率, 8820, 300, 735, 285, "1.00");
    Sc倍率.move(9660, 360, 1900, 200);
    // A range of 50 to 200 hundredths covers the magnifications 0.50 to 2.00.
    designSlider(Sc倍率, 50, 200, 10, 100);

    Label4[0].move(5900, 1080, 2900, 255);
    Label4[0].setCaption("ｿﾘｯﾄﾞ図形の描画（印刷）順指定：");
    designValueLabel(L描画, 8820, 1020, 735, 285, "");
    Sc描画.move(9660, 1080, 1900, 200);
    designSlider(Sc描画, 0, 6, 1, 0);
    // Disabled from the start because Cb描画 begins on the "0" caption. If the text ends before
    // field 9, followDrawDigit never runs, so the slider stays disabled.
    Sc描画.setEnabled(false);
    Label4[1].move(9600, 1020, 2020, 330);
    Cb描画.move(5900, 1320, 5800, 330);
    Cb描画.setGraphical(true);
    Cb描画.setCaption(std::string(kDrawCaptions[0]));

    Cm解説.move(6480, 2280, 1600, 375);
    Cm編集終了[0].move(8085, 2280, 1600, 375);
    Cm編集終了[1].move(9690, 2280, 1600, 375);
    StBar.move(0, 2700, 11710, 300);
    useStatusBar(StBar);
    VS.move(120, 360, 135, 1800);
    useGridHeightBar(VS);
    List1.move(120, 3600, 735, 240);

    Sc切替ドット.onChange = Sc切替ドット.onScroll = [this] { Sc切替ドット_Change(); };
    Sc倍率.onChange = Sc倍率.onScroll = [this] { Sc倍率_Change(); };
    Cb描画.onClick = [this] { Cb描画_Click(); };
    Sc描画.onChange = Sc描画.onScroll = [this] { Sc描画_Change(); };

    setHoverHint(Cb描画, kHintDrawOrder);
    for (platform::Control* c : std::initializer_list<platform::Control*>{&L描画, &Label4[0], &Label4[1]})
        c->onMouseMove = [this](int, int, double, double) { 描画_mes(); };
}

void A06_S_COMM_3::loadFields() {
    namespace text = platform::text;
    parseKey([&] {
        HeldParse f(held_, st_.EditRow[1], startText(st_.EditValue[1], kBuiltinDefault));
        // A field its control cannot hold stays as read (a slider's label shows it) and the
        // later fields are still read.
        auto box = [&](platform::CheckBox& b) {
            f.box(b);
            return !f.atEnd();
        };
        // Short-circuiting stops at the first box after which the text has run out.
        if (!box(Ch数値) || !box(Chバーの文字) || !box(Ch2バイト)) return;
        f.bar(Sc切替ドット, &L切替ドット);
        if (f.atEnd()) return;
        if (!box(Chズーム) || !box(Ch切替)) return;
        // 7: hundredths of the magnification; a magnification off that step ("1.005") the
        // slider cannot hold.
        const bool onStep = f.take(Sc倍率, [&](const std::string& t) {
            const std::optional<double> v = text::numericValue(t);
            // A value that changes when rounded to two decimals is off the slider's step. For
            // example, 1.005 fails the check while 1.05 passes and becomes 105.
            if (v && text::numericValue(text::formatFixed(*v, 2)) != v)
                throw platform::InvalidValue("the magnification is not on the slider's step");
            Sc倍率.setValue(text::toInt16(text::leadingNumber(t) * 100));
        });
        // When the take fails, placeHeld is given the scale of 100 that maps the magnification
        // onto the slider's hundredths.
        if (!onStep) f.placeHeld(Sc倍率, &L倍率, 100);
        if (f.atEnd()) return;
        if (!box(Ch状態)) return;

        // 9: one token, surplus fields ignored. One digit is the ones digit; two give the
        // tens by the first and the ones by the last. The tens means something only beside
        // ones 1 or 2: a tens beside digit 0 stays as read, since the window shows none
        // there, while the slider keeps it for a step of the button to 1 or 2.
        f.takeDigits(2, {&Sc描画, &Cb描画}, [&](const std::string& t) {
            if (t.size() == 2) Sc描画.setValue(fieldNumber(t.substr(0, 1)));
            if (!setCycleCaption(Cb描画, kDrawCaptions, t.substr(t.size() - 1)))
                throw platform::InvalidValue("no draw-order caption has the digit");
            if (t.size() == 2 && t[1] == '0') throw platform::InvalidValue("a tens beside digit 0");
        });
        // Enables or blanks the tens slider according to the ones digit that was just read.
        followDrawDigit();
    });
}

void A06_S_COMM_3::コマンド書込() {
    auto v = [](const platform::CheckBox& b) { return std::to_string(b.value()); };
    // The last token is L描画's caption followed by the ones digit, so it is a bare "0" while the
    // slider is disabled and, for example, "31" when it counts.
    st_.EditValue[1] = held_.join(st_.EditRow[1], {
        v(Ch数値), v(Chバーの文字), v(Ch2バイト), L切替ドット.caption(), v(Chズーム), v(Ch切替),
        L倍率.caption(), v(Ch状態), L描画.caption() + firstChar(Cb描画.caption()),
    });
    writeKey(st_.EditRow[1], st_.EditValue[1]);
}

void A06_S_COMM_3::描画_mes() {
    if (!Sc描画.enabled()) {
        showHint(kHintSolidOff);
        return;
    }
    const int n = Sc描画.value();
    // n is safe as an index because the slider's range matches kSolidOrders.
    showHint(std::to_string(n) + " ｿﾘｯﾄﾞ図形の描画（印刷）順は　" + std::string(kSolidOrders[static_cast<std::size_t>(n)]));
}

void A06_S_COMM_3::followDrawDigit() {
    // Only a caption beginning with "0" turns the tens off; captions 1 and 2 turn them on.
    const bool counted = firstChar(Cb描画.caption()) != "0";
    Sc描画.setEnabled(counted);
    L描画.setCaption(counted ? std::to_string(Sc描画.value()) : "");
}

void A06_S_COMM_3::Sc切替ドット_Change() {
    L切替ドット.setCaption(std::to_string(Sc切替ドット.value()));
    liveWrite(Focus::Keep);
}

void A06_S_COMM_3::Sc倍率_Change() {
    // A slider value of 105 is shown as "1.05", and that caption is what gets written.
    L倍率.setCaption(platform::text::formatFixed(Sc倍率.value() / 100.0, 2));
    liveWrite(Focus::Keep);
}

// The slider keeps its value while disabled, so stepping back to 1 or 2 writes it again.
void A06_S_COMM_3::Cb描画_Click() {
    cycleCaption(Cb描画, kDrawCaptions);
    // This must come before liveWrite, since コマンド書込 reads L描画, which followDrawDigit blanks or
    // refills.
    followDrawDigit();
    liveWrite();
}

void A06_S_COMM_3::Sc描画_Change() {
    // The label follows the slider even while loading, so that the parsed tens can be written
    // later.
    L描画.setCaption(std::to_string(Sc描画.value()));
    if (loading()) return;
    コマンド書込();
    描画_mes();
}

KeyDiagram A06_S_COMM_3::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
