/*
 * Edits the S_COMM_8 and S_COMM_9 keys in one window. The constructor lays out both sections and
 * binds each check box to its caption pair. loadFields fills the colour list, then parses
 * EditValue1 through load00 and EditValue2 through load01, each inside its own parseKey scope; any
 * field the controls cannot hold is kept in held_. コマンド書込 composes both keys from the controls,
 * puts any held fields back, and writes both rows together. Slider and list changes write live,
 * and the pointer's height over the window chooses which row the main window shows.
 */
#include "editors/general/A11_S_COMM_8.h"

#include <string>

#include "editors/framework/fields.h"
#include "platform/text/cp932.h"
#include "platform/text/number.h"

namespace pelko {

using platform::rgb;

namespace {

// The texts each parse starts from through startText; they match the two key lines at the foot of
// kKeyDiagram.
constexpr std::string_view kBuiltinDefault8 = "0    0   11    0    0    0    0    0    0";
constexpr std::string_view kBuiltinDefault9 = "0    9   1192";

// Each pair holds the caption for value 1 (on) and for value 0 (off); the constructor's box lambda
// picks between them by the value it sets.
constexpr DigitCaptions kScaleButton{"1　ステータスバーの縮尺変更ボタンに表示のみレイヤの読取り状態表示",
                                     "0　ステータスバーの縮尺変更ボタンに表示のみレイヤの読取り状態非表示"};
constexpr DigitCaptions kReadPoint{"1　表示のみレイヤの読取点の読取り状態変更可", "0　表示のみレイヤの読取点の読取り状態変更不可"};
constexpr DigitCaptions kBaseLine{"1　表示のみレイヤの基準線の読取り状態変更可", "0　表示のみレイヤの基準線の読取り状態変更不可"};
constexpr DigitCaptions kSave{"1　寸法設定のファイルへの保存　保存", "0　寸法設定のファイルへの保存　無保存"};
constexpr DigitCaptions kLoad{"1　寸法設定のファイルへの読込　読込", "0　寸法設定のファイルへの読込　無読込"};
constexpr DigitCaptions kCopy{"1 複写を１回行った後に図形の仮表示無しの指定　指定", "0 複写を１回行った後に図形の仮表示無しの指定　無指定"};
constexpr DigitCaptions kMove{"1 移動を１回行った後に図形の仮表示無しの指定　指定", "0 移動を１回行った後に図形の仮表示無しの指定　無指定"};
constexpr DigitCaptions kParametric{"1 パラメトリックを１回行った後に図形の仮表示無しの指定　指定",
                                    "0 パラメトリックを１回行った後に図形の仮表示無しの指定　無指定"};
constexpr DigitCaptions kLayerList{"1 レイヤ（グループ）一覧表示のレイヤ名部分右クリックで表示終了 終了指定",
                                   "0 レイヤ（グループ）一覧表示のレイヤ名部分右クリックで表示終了 無指定"};
constexpr DigitCaptions kWheel{"1 描画時にマウスホイール操作を感知する", "0 描画時にマウスホイール操作を感知しない"};
constexpr DigitCaptions kLineDialog{"1 線属性ダイアログで、右クリック（属性設定）と左ダブルクリック（選択＋確定）を入れ替える",
                                    "0 線属性ダイアログで、右クリック（属性設定）と左ダブルクリック（選択＋確定）を入れ替えない"};
constexpr DigitCaptions kThreePoint{"1 [□３点指示]の初期設定を「（ 弧指定」にする指定　指定",
                                    "0 [□３点指示]の初期設定を「（ 弧指定」にする指定　無指定"};
constexpr DigitCaptions kBlockTree{"1 半透明にする", "0 不透明にする"};

constexpr const char* kHintDisplayOnly =
    "AUTOモードクロックメニューとキーコマンドに［74］の設定により表示のみレイヤの読取状態を変更できるようになる";
constexpr const char* kPanelCrossLine =
    "\r※後述の目盛り付きクロスラインカーソルの設定（R_CROSS_SET）を行っている場合はステータスバーの縮尺変更ボタンを"
    "右クリックすると表示のみレイヤの読取状態変更になる";
constexpr const char* kHintWheel = "※感知有で描画が不安定になる機種がある";
constexpr const char* kHintFileOnly = "環境設定ファイルでのみ指定可";
constexpr const char* kHintParametric =
    "［基点変更］ボタンを右クリックすると１時的に指定が切り替わる（環境設定ファイルでのみ指定可）";

// The pointer at this height or lower over the window shows S_COMM_9's row.
constexpr int kLowerSectionTop = 3600;

// The layout shown by keyDiagram: nine S_COMM_8 fields, then three S_COMM_9 fields, with each
// arrow column ending above the field it describes.
constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎一般設定",
    "",
    "    ①表示のみレイヤの読取状態変更",
    "      AUTOモードクロックメニューとキーコマンドに［74］の設定により表示のみ",
    "      レイヤの読取状態を変更できるようになる。",
    "      一の位：表示のみレイヤの基準線の読取り状態変更（0:変更不可  1:変更可）",
    "      十の位：表示のみレイヤの読取点の読取り状態変更（0:変更不可  1:変更可）",
    "      百の位：ステータスバーの縮尺変更ボタンに表示のみレイヤの読取り状態表示",
    "              （0:非表示  1:表示）",
    "      ※後述の目盛り付きクロスラインカーソルの設定（R_CROSS_SET）を行って",
    "        いる場合はステータスバーの縮尺変更ボタンを右クリックすると表示のみ",
    "        レイヤの読取状態変更になる。",
    "             ｜",
    "             ｜②設定項目無し（設定値無効）",
    "             ｜   ｜",
    "             ｜   ｜③寸法設定のファイルへの保存、読込（初期値:11）",
    "             ｜   ｜十の位( 0:無保存  1:保存 )、一の位(0:無読込   1:読込)",
    "             ｜   ｜（環境設定ファイルでのみ指定可）",
    "             ｜   ｜   ｜",
    "             ｜   ｜   ｜④寸法図形の寸法値の画面表示文字色",
    "             ｜   ｜   ｜（カラー印刷のときは元色）（初期値:0）",
    "             ｜   ｜   ｜（0：指定なし、1～9：画面表示文字色の指定）",
    "             ｜   ｜   ｜（環境設定ファイルでのみ指定可）",
    "             ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜⑤パラメトリック・移動・複写を１回行った後に ",
    "             ｜   ｜   ｜   ｜　図形の仮表示無しの指定（0:指定無し）",
    "             ｜   ｜   ｜   ｜　一の位 1:パラメトリック図形の仮表示無しの指定",
    "             ｜   ｜   ｜   ｜　十の位 1:移動図形の仮表示無しの指定",
    "             ｜   ｜   ｜   ｜　百の位 1:複写図形の仮表示無しの指定",
    "             ｜   ｜   ｜   ｜（環境設定ファイルでのみ指定可）",
    "             ｜   ｜   ｜   ｜（［基点変更］ボタンを右クリックすると１時的に",
    "             ｜   ｜   ｜   ｜　指定が切り替わる）",
    "             ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜⑥レイヤ（グループ）一覧表示のレイヤ名部分",
    "             ｜   ｜   ｜   ｜   ｜を右クリックすると一覧表示終了の指定",
    "             ｜   ｜   ｜   ｜   ｜( 無指定:0  終了指定:1 )",
    "             ｜   ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜   ｜⑦描画時にマウスホイール操作を感知す",
    "             ｜   ｜   ｜   ｜   ｜   ｜　る指定(感知無:0 感知有:1)(初期値:0)",
    "             ｜   ｜   ｜   ｜   ｜   ｜※感知有で描画が不安定になる機種がある",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜⑧線属性ダイアログで、",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜　右クリック（属性設定）と",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜　左ダブルクリック（選択＋確定）を",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜　入れ替える( 入替:1 )",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜",
    "             ↓   ↓   ↓   ↓   ↓   ↓   ↓   ↓",
    "S_COMM_8 =    0    0   11    0    0    0    0    0    0",
    "                                                      ↑",
    "                                                      ｜",
    "                             ⑨[□３点指示]の初期設定を「（ 弧指定」にする指定",
    "                              （無指定:0　　指定:1）",
    "                               コントロールバーの[□円弧]をクリックすると",
    "                               「○円指定」になる。",
    "                              （環境設定ファイルでのみ指定可）",
    "",
    "    ①基本設定の色・画面の「□実点を指定半径で画面に描画」を設定している",
    "      ときの、補助色の実点の半径指定（0.1mm単位で整数指定、1で0.1mm）",
    "     「0」を指定すると、補助色の実点のみが「□実点を指定半径で画面に描画」",
    "      の設定を無効にする。(環境設定ファイルでのみ指定可)",
    "             ｜",
    "             ｜②連続線の仮線の線種指定(0～9)(環境設定ファイルでのみ指定可)",
    "             ｜｢0｣ を指定すると、書込線種になる。",
    "             ｜   ｜",
    "             ｜   ｜③ブロックツリーを半透明にする",
    "             ｜   ｜　千の位( 0:不透明  1:半透明 )、",
    "             ｜   ｜　百の位以下(透過率)",
    "             ｜   ｜   ｜",
    "             ↓   ↓   ↓",
    "S_COMM_9 =    0    9   1192",
    "",
    "",
};

// The box's value as decimal text; コマンド書込 concatenates these into the packed fields.
std::string digit(const platform::CheckBox& box) { return std::to_string(box.value()); }

// A packed field of three options, right-aligned by its length.
void setThreeDigits(platform::CheckBox& hundreds, platform::CheckBox& tens, platform::CheckBox& ones, std::string_view token) {
    // unpackDigits right-aligns the token into three slots. For example, token "1" leaves the
    // hundreds and tens slots empty and fills the ones slot, so only the ones box is set; boxes
    // whose slots are empty keep their current values.
    const auto digits = unpackDigits(token, 3);
    platform::CheckBox* boxes[] = {&hundreds, &tens, &ones};
    for (std::size_t i = 0; i < 3; ++i)
        if (digits[i]) boxes[i]->setValue(fieldNumber(*digits[i]));
}

// A field that must be a whole number as it stands.
short wholeNumber(std::string_view field) { return platform::text::toInt16(platform::text::toNumber(field)); }

}  // namespace

// The S_COMM_8 controls lie above top 3600 and the S_COMM_9 controls from 3600 down, which is the
// split Form_MouseMove uses to pick the row.
A11_S_COMM_8::A11_S_COMM_8(Context& ctx) : EditorForm(ctx, "A11_S_COMM_8", "◎一般設定", 9700, 6480) {
    designKeyName(L6[2], 360, 120, 1200, 240, "[S_COMM_8]");
    L6[1].setVisible(false);

    // Sets a box's place, value and caption together so the caption agrees with the value before
    // any load; value 1 takes captions.on, and any other value takes captions.off.
    const auto box = [](platform::CheckBox& b, int left, int top, int width, const DigitCaptions& captions, int value) {
        b.move(left, top, width, 255);
        b.setValue(value);
        b.setCaption(std::string(value == 1 ? captions.on : captions.off));
    };
    box(Ch尺度変更, 360, 360, 9000, kScaleButton, 0);
    box(Ch読取点, 360, 660, 4560, kReadPoint, 0);
    // Chブロック is disabled and is neither read by load00 nor written by コマンド書込; field 2 is always
    // composed as the literal "0".
    Chブロック.move(360, 960, 4560, 255);
    Chブロック.setCaption("設定項目無し（設定値無効）");
    Chブロック.setEnabled(false);
    box(Ch保存, 360, 1260, 4560, kSave, 1);
    Label7[0].move(360, 1620, 3300, 255);
    Label7[0].setCaption("寸法図形の寸法値の画面表示文字色：　");
    Label7[0].setAlignment(platform::Alignment::Right);
    Label7[1].move(3600, 1500, 1020, 435);
    Cm文字色.move(3660, 1560, 900, 300);
    Cm文字色.setStyle(platform::ComboStyle::DropDownList);
    box(Ch複写, 360, 2040, 4560, kCopy, 0);
    box(Ch移動, 360, 2340, 4560, kMove, 0);
    box(Chパラメ, 360, 2640, 5160, kParametric, 0);
    box(Ch線属性, 360, 2960, 9000, kLineDialog, 0);
    box(Ch3点指示, 360, 3300, 9000, kThreePoint, 0);
    box(Ch基準線, 5040, 660, 4560, kBaseLine, 0);
    box(Ch読込, 5040, 1260, 4560, kLoad, 1);
    box(Ch一覧表示, 5040, 1635, 4560, kLayerList, 0);
    box(Ch感知, 5040, 2175, 4560, kWheel, 0);
    Cm解説.move(5640, 2520, 1300, 375);
    Cm編集終了[0].move(6960, 2520, 1300, 375);
    Cm編集終了[1].move(8280, 2520, 1300, 375);

    // L6[0] names S_COMM_9 at top 3600, the same height as kLowerSectionTop.
    designKeyName(L6[0], 360, 3600, 1200, 240, "[S_COMM_9]");
    Label7[2].move(360, 3870, 6600, 585);
    Label7[2].setCaption("基本設定の色・画面の「□実点を指定半径で画面に描画」を設定しているときの、\n"
                         "補助色の実点の半径指定（0.1mm単位で整数指定、1で0.1mm）「0」を指定すると、\n"
                         "補助色の実点のみが「□実点を指定半径で画面に描画」の設定を無効にする。");
    HSc[0].move(7080, 4020, 1560, 255);
    designSlider(HSc[0], 0, 249, 10, 0);
    // The starting captions "0", "9" and "192" of the three value labels match the fields of
    // kBuiltinDefault9.
    designValueLabel(L無効, 8760, 3990, 615, 315, "0");
    Label7[3].move(360, 4560, 6600, 255);
    Label7[3].setCaption("連続線の仮線の線種指定(0～9)、｢0｣ を指定すると書込線種になる。");
    HSc[1].move(7080, 4560, 900, 255);
    designSlider(HSc[1], 0, 9, 1, 9);
    designValueLabel(L線種, 8100, 4530, 495, 315, "9");
    Frame2.move(360, 4920, 8400, 660);
    Frame2.setCaption("ブロックツリー");
    for (platform::Control* c : std::initializer_list<platform::Control*>{&Chブロックツリー, &Label7[4], &HSc[2], &L透過率})
        c->setContainer(&Frame2);
    box(Chブロックツリー, 120, 300, 2400, kBlockTree, 1);
    Label7[4].move(2760, 300, 720, 255);
    Label7[4].setCaption("透過率");
    HSc[2].move(3600, 300, 3000, 255);
    designSlider(HSc[2], 0, 255, 10, 192);
    designValueLabel(L透過率, 6720, 270, 615, 315, "192");

    VS.move(120, 360, 135, 3000);
    useGridHeightBar(VS);
    StBar.move(0, 5760, 9700, 255);
    useStatusBar(StBar);
    List1.move(360, 6600, 735, 240);

    // The panel rests at top 6500, below the window's 6480 height, and is shown at 600; moving the
    // pointer over it parks it again through Frame1_MouseMove.
    useHintPanel(Frame1, Lmes,
                 {.frame = {400, 6500, 9100, 2600}, .text = {120, 120, 8860, 2360}, .shownTop = 600, .parkedTop = 6500});
    Lmes.setFont({"MS UI Gothic", 9.75, false});

    // These are the same thirteen boxes given caption pairs by the box lambda above; Chブロック has no
    // pair.
    useDigitBox(Ch尺度変更, kScaleButton);
    useDigitBox(Ch読取点, kReadPoint);
    useDigitBox(Ch基準線, kBaseLine);
    useDigitBox(Ch保存, kSave);
    useDigitBox(Ch読込, kLoad);
    useDigitBox(Ch複写, kCopy);
    useDigitBox(Ch移動, kMove);
    useDigitBox(Chパラメ, kParametric);
    useDigitBox(Ch一覧表示, kLayerList);
    useDigitBox(Ch感知, kWheel);
    useDigitBox(Ch線属性, kLineDialog);
    useDigitBox(Ch3点指示, kThreePoint);
    useDigitBox(Chブロックツリー, kBlockTree);
    Cm文字色.onClick = [this] { Cm文字色_Click(); };
    // The three sliders share one handler keyed by index. HSc_Scroll forwards to HSc_Change, so
    // the label follows the thumb while it is dragged as well as when it settles.
    for (int i = 0; i < 3; ++i) {
        HSc[static_cast<std::size_t>(i)].onChange = [this, i] { HSc_Change(i); };
        HSc[static_cast<std::size_t>(i)].onScroll = [this, i] { HSc_Scroll(i); };
    }

    Ch尺度変更.onMouseMove = [this](int, int, double, double) { Ch尺度変更_MouseMove(); };
    // 読取点 and 基準線 show only the display-only hint, while 尺度変更 also opens the cross-line panel.
    for (platform::CheckBox* c : {&Ch読取点, &Ch基準線})
        c->onMouseMove = [this](int, int, double, double) { 表示msg(); };
    setHoverHint(Ch感知, kHintWheel);
    // Every Label7 label gets the file-only hint as well, including the transparency label inside
    // Frame2.
    for (platform::Control* c : std::initializer_list<platform::Control*>{&Ch保存, &Ch読込, &Ch3点指示})
        setHoverHint(*c, kHintFileOnly);
    for (platform::Label& l : Label7) setHoverHint(l, kHintFileOnly);
    setHoverHint(Chパラメ, kHintParametric);
    setHoverHint(Frame2, "");
    Frame1.onMouseMove = [this](int, int, double, double) { Frame1_MouseMove(); };
}

// The list is refilled with "0" to "9" so that item index n has text n; clearing it first stops a
// reload from adding the items twice.
void A11_S_COMM_8::loadFields() {
    Cm文字色.clear();
    for (int i = 0; i <= 9; ++i) Cm文字色.addItem(std::to_string(i));
    st_.ShowRow = st_.KeyRow;
    // Each load runs in its own error scope, so a failure while parsing S_COMM_8 does not stop
    // S_COMM_9 from being read.
    load00();
    load01();
}

void A11_S_COMM_8::load00() {
    parseKey([&] {
        // Fields refused here are held under EditRow[1] and rejoined as read by コマンド書込.
        HeldParse f(held_, st_.EditRow[1], startText(st_.EditValue[1], kBuiltinDefault8));
        // A field its controls cannot hold (a packed field of other characters or more digits
        // than options, a number a box or the list refuses) stays as read, and the later
        // fields are still read.
        auto three = [&](platform::CheckBox& hundreds, platform::CheckBox& tens, platform::CheckBox& ones) {
            f.takeDigits(3, {&hundreds, &tens, &ones}, [&](const std::string& t) { setThreeDigits(hundreds, tens, ones, t); });
        };
        // 1: one to three digits, right-aligned.
        three(Ch尺度変更, Ch読取点, Ch基準線);
        if (f.atEnd() || f.lastField()) return;
        // 2 has no meaning here and is written "0"; another text there stays as read, since
        // nothing in the window can change it.
        if (f.next() != "0") f.holdLast(HeldControls::none(NoControl::NothingEditsIt));
        // Field 3 packs 保存 in the tens digit and 読込 in the ones digit, the same order コマンド書込
        // writes them back in.
        f.takeDigits(2, {&Ch保存, &Ch読込}, [&](const std::string& t) { setTensAndOnes(Ch保存, Ch読込, t); });
        if (f.atEnd()) return;
        // 4: the item whose index is the number.
        f.takeWhole(Cm文字色, [&](short n) {
            if (n < 0) throw platform::InvalidValue("no colour item");
            Cm文字色.setListIndex(n);
        });
        if (f.atEnd()) return;
        // Field 5: the hundreds digit sets 複写, the tens 移動, and the ones パラメ, as in the diagram.
        three(Ch複写, Ch移動, Chパラメ);
        // 6 is taken only when a field follows it.
        if (f.atEnd() || f.lastField()) return;
        // Fields 6 and 7 each set a single box.
        f.box(Ch一覧表示);
        f.box(Ch感知);
        if (f.atEnd()) return;
        // 8 and 9 are read as a pair of whole numbers: 8 needs 9 after it; fields after 9
        // are ignored.
        if (f.lastField()) return;
        // The callback ignores the number it is passed and sets the box from the field's text
        // through wholeNumber.
        for (platform::CheckBox* b : {&Ch線属性, &Ch3点指示})
            f.takeWhole(*b, [&](short) { b->setValue(wholeNumber(f.last())); });
    });
}

void A11_S_COMM_8::load01() {
    namespace text = platform::text;
    parseKey([&] {
        // The start text comes from EditValue2, or from kBuiltinDefault9 through startText.
        const std::string start = startText(st_.EditValue[2], kBuiltinDefault9);
        // A text with no blank is left unparsed, so the sliders and labels keep their constructor
        // values.
        if (start.find(' ') == std::string::npos) return;
        // A field a slider refuses stays as read, its label showing it, and the later fields
        // are still read.
        HeldParse f(held_, st_.EditRow[2], trimBlanks(start));
        f.bar(HSc[0], &L無効);
        if (f.atEnd()) return;
        // 2 needs a blank after it: a text that ends with it is not read further.
        if (f.lastField()) return;
        f.bar(HSc[1], &L線種);
        // 3: the flag digit and the transparency in three digits, or the transparency alone
        // with flag 0. Only one field is read; anything after it is dropped. A text of other
        // characters or more digits stays as read.
        f.takeDigits(4, {&Chブロックツリー, &HSc[2]}, [&](const std::string& t) {
            // For example, "1192" is flagged: the flag is 1 and the transparency "192" goes to
            // both the label and the slider. "80" is not flagged: the flag is 0, the label shows
            // "080" and the slider takes 80.
            const bool flagged = t.size() == 4;
            Chブロックツリー.setValue(flagged ? fieldNumber(t.substr(0, 1)) : 0);
            const std::string transparency = flagged ? t.substr(1) : t;
            L透過率.setCaption(zeroPadded(transparency, 3));
            HSc[2].setValue(fieldNumber(transparency));
        });
    });
}

void A11_S_COMM_8::コマンド書込() {
    // A colour field without a selection is written "0" so that the key keeps nine fields.
    const std::string colour = Cm文字色.listIndex() < 0 ? "0" : Cm文字色.text();
    // The field order mirrors load00: packed field 1, the fixed "0", packed field 3, the colour,
    // packed field 5, then four single digits. Any field held at load stays as read.
    st_.EditValue[1] = held_.join(st_.EditRow[1], {
        digit(Ch尺度変更) + digit(Ch読取点) + digit(Ch基準線), "0", digit(Ch保存) + digit(Ch読込), colour,
        digit(Ch複写) + digit(Ch移動) + digit(Chパラメ), digit(Ch一覧表示), digit(Ch感知), digit(Ch線属性),
        digit(Ch3点指示),
    });
    // The third field is the flag digit followed by the three-digit transparency; for example,
    // flag 1 with "192" gives "1192", which load01 reads back as flagged.
    st_.EditValue[2] = held_.join(st_.EditRow[2], {L無効.caption(), L線種.caption(), digit(Chブロックツリー) + L透過率.caption()});
    // Both rows are written in one call, even when only one section changed.
    writeKeys({{st_.EditRow[1], st_.EditValue[1]}, {st_.EditRow[2], st_.EditValue[2]}});
}

void A11_S_COMM_8::表示msg() { showHint(kHintDisplayOnly); }

// The index picks the label: 0 for the radius, 1 for the line type, 2 for the transparency. The
// transparency is padded to three digits so the written field keeps the flagged four-digit form.
void A11_S_COMM_8::HSc_Change(int index) {
    const int v = HSc[static_cast<std::size_t>(index)].value();
    if (index == 0) L無効.setCaption(std::to_string(v));
    else if (index == 1) L線種.setCaption(std::to_string(v));
    else L透過率.setCaption(zeroPadded(std::to_string(v), 3));
    liveWrite(Focus::Keep);
}

// After the base handling, y at or below 3600 picks S_COMM_9's row: a y of 4000 over HSc[0] picks
// EditRow[2], and a y of 2000 picks EditRow[1].
void A11_S_COMM_8::Form_MouseMove(int button, int shift, double x, double y) {
    EditorForm::Form_MouseMove(button, shift, x, y);
    selectRow(y >= kLowerSectionTop ? st_.EditRow[2] : st_.EditRow[1]);
}

// Shows the display-only hint, then adds the panel text about the cross-line cursor and the scale
// button.
void A11_S_COMM_8::Ch尺度変更_MouseMove() {
    表示msg();
    showHintPanel(kPanelCrossLine);
}

KeyDiagram A11_S_COMM_8::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
