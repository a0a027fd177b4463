/*
 * Edits two keys of the settings file in one window: the ten fields of S_COMM_0 on row EditRow[1]
 * and the colour digits of COM_RV_C on row EditRow[2]. The constructor lays out the controls and
 * wires them. loadFields fills the lists, then load00 and load01 read each row through a
 * HeldParse, which records in held_ any field its control cannot hold. Handlers keep captions,
 * slider ranges and enabled states in step, and write back through liveWrite or コマンド書込, which
 * joins the control texts with held_ into both rows. QuietFlag, raised by FlagGuard while fields
 * are parsed, makes several handlers return at once.
 */
#include "editors/general/A01_S_COMM_0_RV_C.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"
#include "platform/forms/flag_guard.h"
#include "platform/text/cp932.h"
#include "platform/text/number.h"

namespace pelko {

using platform::rgb;

namespace {

// Ten space-separated fields in the order load00 reads them. startText gets this together with the
// row's stored value, and its numbers match the sliders' designed start values (35, 900, 8).
constexpr std::string_view kBuiltinDefault = "00   35   A0    1    1  900    0    0    000  8";

// Caption pairs for the check boxes. showDigitCaption sets a box's caption from the pair to fit
// its value, and the constructor starts each box on the member matching its designed value.
constexpr DigitCaptions kLayerRead{"1　基準線等で表示のみレイヤのデータを読み取る",
                                   "0　基準線等で表示のみレイヤのデータを読み取らない"};
constexpr DigitCaptions kReadPoint{"1　表示のみレイヤの読取点を読み取る", "0　表示のみレイヤの読取点を読み取らない"};
constexpr DigitCaptions kPrinterText{"1　プリンタ出力時の埋込み文字（ﾌｧｲﾙ名・出力日時）の画面への変換表示する",
                                     "0　プリンタ出力時の埋込み文字（ﾌｧｲﾙ名・出力日時）の画面への変換表示しない"};
constexpr DigitCaptions kFrameWidth{"1　起動時に建具見込、 枠幅を前回Zo_dov終了時の値にする",
                                    "0　起動時に建具見込、 枠幅を前回Zo_dov終了時の値にしない"};
constexpr DigitCaptions kClockOff{"クロックメニューを使用しない", "クロックメニューを使用する"};
constexpr DigitCaptions kCombo{"線寸法・矩形寸法・円半径等のコンボボックス内の数値をプロフィールファイルから読み取らない",
                               "線寸法・矩形寸法・円半径等のコンボボックス内の数値をプロフィールファイルから読み取る"};
// Overwrite modes whose first character is the field's digit. Cb上書 cycles through them and コマンド書込
// writes back firstChar of the caption, so the order must follow the digits 0, 1, 2.
constexpr std::string_view kOverwrite[] = {
    "0　JWC・DXFﾌｧｲﾙの上書とBAKﾌｧｲﾙ作成不可",
    "1　JWC・DXFﾌｧｲﾙの上書とBAKﾌｧｲﾙ作成可能",
    "2　JWC・DXFﾌｧｲﾙの上書とBAKﾌｧｲﾙ作成上書きで新規保存",
};
// A field 3 is taken by f.item only when it equals one of these texts. loadFields selects index 4,
// "A0", which is also the built-in default's third field.
constexpr std::string_view kPaperSizes[] = {"A4", "A3", "A2", "A1", "A0", "2A", "3A", "4A", "5A", "10", "50", "100"};
// Each item starts with its own digit, which equals its list index. load00 selects by that digit,
// and コマンド書込 writes back the first character of the selected text.
constexpr std::string_view kCornerKinds[] = {"0　角面（辺寸）", "1　角面（面寸）", "2　丸面", "3　L面", "4　楕円面"};
constexpr std::string_view kTextBase[] = {"0　左下", "1　中下", "2　右下", "3　左中", "4　中中",
                                          "5　右中", "6　左上", "7　中上", "8　右上"};
// Indexed by the colour digit. loadFields preselects 2 for the left button and 3 for the right,
// matching the COM_RV_C start value 23.
constexpr std::string_view kTextColours[] = {
    "0　通常のクロックメニーと同じ文字色", "1　文字が赤色", "2　文字背景が緑色",
    "3　文字背景が水色", "4　文字背景が青色", "5　文字が白、文字背景が黒",
};

// Frame captions. The constructor sets the Design texts; ChクロックOFF_Click sets the others as the
// clock menu is switched off or on.
constexpr const char* kFrame1Design = "クロックメニューに移行するドラッグ量(20～200)";
constexpr const char* kFrame1ClockOn = "クロックメニューに移行するドラッグ量";
constexpr const char* kFrame1ClockOff = "中心点読取等に移行する右ボタンドラッグ量";
constexpr const char* kFrame0Design = "AUTOﾓｰﾄﾞｸﾛｯｸﾒﾆｭｰ(1)(2)切替え距離(50～1000) (標準:100)";
constexpr const char* kFrame0ClockOff = "AUTOモードクロックメニュー(1)(2)切替え距離（クロックメニューを使用しない場合無効）";

// Hint line texts, shown by showHint from the mouse-move handlers.
constexpr const char* kHintMinusDrag =
    "-値はｸﾛｯｸﾒﾆｭｰに移行しても他方のボタンを押すとズーム操作。ｸﾛｯｸﾒﾆｭｰの他方ボタンクリックによるAP・PMの切替は不可";
constexpr const char* kHintClockOff =
    "1020～1200 クロックメニューを使用しない場合でも上下左右の右ﾄﾞﾗｯｸﾞによる中心点等のスナップは有効になっている。";
constexpr const char* kHintCombo = "万の位を１以上";
constexpr const char* kHintMinusAuto = "(-)値で「クロックメ ニューによる線色等切替え機能」の文字表示色も指定可能";
constexpr const char* kHintFrameWidth = "起動時に建具見込、枠幅を前回Zo_dov終了時の値にする設定";
constexpr const char* kHintLayerGroup = "起動時に表示されるレイヤーグループ番号を指定します";
constexpr const char* kHintLayer = "起動時に表示されるレイヤー番号を指定します";
constexpr const char* kHintColourFrame =
    "「AUTOモードクロックメニュー(1)(2)の切替え 距離」に(-)値を設定したときのみ設定可能";
constexpr const char* kHintFreeArea = "「S_COMM_0」は（ ※ 起動時の[ JW_WIN.JWF ]でのみ有効 ）";

// The note of the hint panel: what the clock menus do when the AUTO distance is negative.
constexpr const char* kHintPanelNote =
    "(-)値を設定した場合、左右クロックメニューでこの値の絶対値以上ドラッグすると\n"
    "下記のコマンドで時間ごとの切替え機能が使用できる。\n"
    "（コマンドごとのクロックメニューが使用できる状態になっている必要がある）\n"
    "\n"
    "【線・矩形・円・２線・中心線・連線・点・複線・面取・分割・接線・接円・\n"
    "  属性変更・ハッチ・建具平面・断面・立面・多角形・曲線コマンド】\n"
    "    左クロックメニュー：線色の選択　　右クロックメニュー：線種の選択\n"
    "【ハッチコマンド】上記に加え、AM０時でハッチの設定ダイアログを表示\n"
    "【文字コマンド】\n"
    "    左クロックメニュー：文字種の選択　　右クロックメニュー：文字基準点の選択\n"
    "【寸法コマンド】\n"
    "    左クロックメニュー：寸法値の文字種の選択　　右クロックメニュー：線色の選択\n"
    "【複写・移動・パラメトリック変形コマンド】\n"
    "    左右クロックメニュー：複写・移動の方向の指定\n"
    "\n"
    "時間ごとの有効・無効は「LD2_RV」「RD2_RV」で、文字表示色は「COM_RV_C」で設定する。";

// The key's layout drawing, returned by keyDiagram(). Its ten numbered fields are in the order
// load00 reads and コマンド書込 writes.
constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎一般設定",
    "",
    "「S_COMM_0」  （ ※ 起動時の\"JW_WIN.JWF\"でのみ有効 ）",
    "",
    "         ①書き込みレイヤグループ・レイヤの設定(16進数 00 ～ FF)",
    "             ｜",
    "             ｜②クロックメニューに移行するドラッグ量 (20～200)",
    "             ｜　ドラッグ量にマイナス値を設定すると、クロックメニューに移行",
    "             ｜　しても他方のボタンを押すとズーム操作になる。この場合はクロ",
    "             ｜　ックメニューの他方ボタンのクリックによる｢AP]と[PM]の切り替",
    "             ｜　えは行えない。（基本設定の一般(1)の「クロックメニュー移行す",
    "             ｜　るドラッグ量」にマイナス値を設定しても可能）",
    "             ｜　1020～1200にするとクロックメニューを使用しない設定になる。",
    "             ｜　クロックメニューを使用しない場合でも上下左右の右ﾄﾞﾗｯｸﾞによる",
    "             ｜　中心点等のスナップは有効になっている。",
    "             ｜　(万の位を１以上)",
    "             ｜　線寸法・矩形寸法・円半径等のコンボボックス内の数値を",
    "             ｜　プロフィールファイルから読み取らない(デフォルトは読み取り)。",
    "             ｜   ｜",
    "             ｜   ｜③用紙サイズ設定",
    "             ｜   ｜   ｜( A4, A3, A2, A1, A0, 2A, 3A, 4A, 5A, 10, 50, 100 )",
    "             ｜   ｜   ｜()内のサイズ以外は無効",
    "             ｜   ｜   ｜",
    "             ｜   ｜   ｜④基準線等で表示のみレイヤのデータの読取",
    "             ｜   ｜   ｜（0:読取らない　1:読取る）",
    "             ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜⑤表示のみレイヤの読取点の読取  ",
    "             ｜   ｜   ｜   ｜（0:読取らない　1:読取る）",
    "             ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜⑥AUTOﾓｰﾄﾞｸﾛｯｸﾒﾆｭｰ(1)(2)切替え距離",
    "             ｜   ｜   ｜   ｜   ｜(50～1000) (標準:100)",
    "             ｜   ｜   ｜   ｜   ｜ｸﾛｯｸﾒﾆｭｰに移行するﾄﾞﾗｯｸﾞ量*2以上",
    "             ｜   ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜   ｜⑦プリンタ出力時の埋め込み文字",
    "             ｜   ｜   ｜   ｜   ｜   ｜（ﾌｧｲﾙ名・出力日時）の画面への変換表示",
    "             ｜   ｜   ｜   ｜   ｜   ｜（0:しない　1:する）",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜⑧JWC・DXFﾌｧｲﾙの上書とBAKﾌｧｲﾙ作成",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜環境設定ファイルでのみ設定可",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜(0:不可 1:可能 2:上書で新規保存)",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜(無指定:0)",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜⑨一の位：文字基準点初期位置",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜    6:左上   7:中上   8:右上",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜    3:左中   4:中中   5:右中",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜    0:左下   1:中下   2:右下",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜  十の位：面取り種類初期設定",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜    0:角面(辺寸)1:角面(面寸)",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜    2:丸面  3:Ｌ面  4:楕円面",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜  百の位：起動時に建具見込、",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜  枠幅を前回Zo_dov終了時の値",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜  にする設定",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜    0:前回の値にしない",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜    1:前回の値にする",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜⑩FILE選択ダイヤログの",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜　画面最大分割数 8～16",
    "             ↓   ↓   ↓   ↓   ↓   ↓   ↓   ↓   ↓   ↓ ",
    "S_COMM_0 =   00   35   A0    1    1  900    0    0    0    8 ",
    "                                      ↑",
    "  ⑥「AUTOモードクロックメニュー(1)(2)の切り替え距離」に(-)値を設定",
    "    した場合、左右クロックメニューでこの値の絶対値以上ドラッグすると",
    "    下記のコマンドで時間ごとの切替え機能が使用できる。",
    "    ただし、コマンドごとのクロックメニューが使用できる状態になってい",
    "    る必要がある。",
    "  【複線､面取､分割､属性変更､線､矩形､円､２線､中心線､連線､点､接線､",
    "    接円､ハッチ､建具平面・断面・立面､多角形､曲線コマンド】の場合",
    "    左クロックメニューの時間で線色を、右クロックメニューの時間で",
    "    線種を選択する。",
    "  【ハッチコマンド】の場合は上記に追加した機能としてAM０時により",
    "    ハッチの設定ダイアログを表示する。",
    "  【文字コマンド】の場合",
    "    左クロックメニューの時間で文字種を、右クロックメニューの時間で",
    "    文字基準点を選択する。",
    "  【寸法コマンド】の場合",
    "    左クロックメニューの時間で寸法値の文字種を、右クロックメニュー",
    "    の時間で線色を選択する。",
    "  【複写・移動・パラメトリック変形コマンド】の場合",
    "    左右クロックメニューの時間で複写・移動の方向を指定する。",
    "    使用する時間は「LD2_RV」「RD2_RV」で時間ごとに有効・無効を",
    "    設定できる。",
    "    ※時間ごとの切替え機能はコマンドごとの線色・タイプ等の変更指定",
    "    （「COM_RV01」～「COM_RV41」）で有効にしたコマンドで使用できる。",
    "",
    "       「AUTOモードクロックメニュー(1)(2)の切替え 距離」に(-)値を設定したとき",
    "       の「クロックメ ニューによる線色等切替え機能」の文字表示色",
    "       十の位:左ボタン文字色   一の位:右ボタン文字色  （初期値:23）",
    "       0:通常のクロックメニーと同じ文字色",
    "       1:文字が赤色  2:文字背景が緑色  3:文字背景が水色  4:文字背景が青色",
    "       5:文字が白、文字背景が黒",
    "COM_RV_C= 23 ",
    "",
    "",
};

constexpr platform::Color kPanelGrey = rgb(64, 64, 64);
// The one font every label made by valueLabel uses.
const platform::Font kValueFont{"ＭＳ ゴシック", 11.25, true};

// Clears before adding, so loading again does not double the items, then selects the given index.
void fill(platform::ComboBox& list, std::span<const std::string_view> items, int selected) {
    list.clear();
    for (std::string_view item : items) list.addItem(std::string(item));
    list.setListIndex(selected);
}

// Value labels are 315 high, bordered, centred, in kValueFont on white. Their caption is the field
// text that コマンド書込 writes back.
void valueLabel(platform::Label& l, int left, int top, int width, const char* caption) {
    l.move(left, top, width, 315);
    l.setBorder(true);
    l.setAlignment(platform::Alignment::Center);
    l.setFont(kValueFont);
    l.setBackColor(platform::kWhite);
    l.setCaption(caption);
}

// Step 1 for the arrows and the given step for page clicks. The range is set before the value, so
// the value is placed within the new range.
void slider(platform::ScrollBar& s, int min, int max, int large, int value) {
    s.setRange(min, max);
    s.setSmallChange(1);
    s.setLargeChange(large);
    s.setValue(value);
}

}  // namespace

// Design size 11100 by 5300. SetGuard is the load guard this editor uses.
A01_S_COMM_0_RV_C::A01_S_COMM_0_RV_C(Context& ctx) : EditorForm(ctx, "A01_S_COMM_0_RV_C", "◎一般設定", 11100, 5300) {
    useLoadGuard(LoadGuard::SetGuard);

    designKeyName(L6, 120, 60, 1300, 240, "[S_COMM_0]");
    La[0].move(2100, 300, 1620, 375);
    La[1].move(2100, 720, 1620, 375);
    La[2].move(120, 360, 1980, 255);
    La[2].setCaption("書込レイヤグループ設定：");
    La[2].setAlignment(platform::Alignment::Right);
    La[3].move(120, 780, 1980, 255);
    La[3].setCaption("書込レイヤ設定：");
    La[3].setAlignment(platform::Alignment::Right);
    Scレイヤグループ.move(2160, 360, 1500, 255);
    // Layer group and layer sliders run 0 to 15, one hexadecimal digit each, shown by the labels
    // beside them.
    slider(Scレイヤグループ, 0, 15, 1, 0);
    valueLabel(Lレイヤグループ, 3780, 330, 375, "0");
    Scレイヤ.move(2160, 780, 1500, 255);
    slider(Scレイヤ, 0, 15, 1, 0);
    valueLabel(Lレイヤ, 3780, 750, 375, "0");

    // The drag amount's frame runs across the window: the combo box's wording is long.
    Frame1.move(120, 2460, 10800, 900);
    Frame1.setCaption(kFrame1Design);
    for (platform::Control* c : std::initializer_list<platform::Control*>{&Sc移行, &L移行, &Chー値c, &ChクロックOFF, &Chコンボ})
        c->setContainer(&Frame1);
    Sc移行.move(120, 300, 2400, 255);
    // Designed in the first range group, 20 to 200 with page step 10. Chコンボ_Click moves the range
    // and page step to the group the two boxes say.
    slider(Sc移行, 20, 200, 10, 35);
    valueLabel(L移行, 2640, 270, 855, "35");
    Chー値c.move(3600, 300, 1000, 255);
    Chー値c.setCaption("-値付加");
    ChクロックOFF.move(4800, 300, 4000, 255);
    ChクロックOFF.setCaption(std::string(kClockOff.off));
    Chコンボ.move(120, 600, 10500, 255);
    Chコンボ.setCaption(std::string(kCombo.off));

    Frame0.move(4320, 60, 6600, 660);
    Frame0.setCaption(kFrame0Design);
    for (platform::Control* c : std::initializer_list<platform::Control*>{&ScAT切替, &LAT切替, &Chー値})
        c->setContainer(&Frame0);
    ScAT切替.move(120, 300, 3000, 255);
    // 50 to 1000, starting at the default 900. Sc移行_Change later raises the minimum to at least
    // twice the drag amount.
    slider(ScAT切替, 50, 1000, 10, 900);
    valueLabel(LAT切替, 3240, 270, 735, "900");
    Chー値.move(4080, 300, 1000, 255);
    Chー値.setCaption("-値付加");
    Chプリンタ文字.move(4320, 780, 6600, 255);
    Chプリンタ文字.setCaption(std::string(kPrinterText.off));

    designKeyName(Frame2, 4320, 1140, 6600, 1320, "[COM_RV_C]");
    for (platform::Control* c : std::initializer_list<platform::Control*>{&Label8, &L左, &Cm左ボタン, &L右, &Cm右ボタン})
        c->setContainer(&Frame2);
    Label8.move(120, 240, 6360, 435);
    Label8.setCaption("「AUTOモードクロックメニュー(1)(2)の切替え 距離」に(-)値を設定\nしたときのみ設定可能");
    L左.move(120, 720, 3000, 255);
    L左.setCaption("左ボタン文字色：（初期値:2）");
    Cm左ボタン.move(120, 960, 3000, 300);
    L右.move(3360, 720, 3000, 255);
    L右.setCaption("右ボタン文字色：（初期値:3）");
    Cm右ボタン.move(3360, 960, 3000, 300);
    // The colour controls start disabled. enableColourControls turns them on only while
    // colourSwitchOn holds.
    for (platform::Control* c : std::initializer_list<platform::Control*>{&L左, &L右, &Cm左ボタン, &Cm右ボタン})
        c->setEnabled(false);

    Label7.move(120, 1260, 1700, 255);
    Label7.setCaption("用紙サイズの設定：");
    Cm用紙サイズ.move(1860, 1200, 900, 300);
    Cb上書.move(120, 1680, 4140, 375);
    Cb上書.setGraphical(true);
    Cb上書.setBackColor(kCycleBack);
    Cb上書.setCaption(std::string(kOverwrite[0]));
    Chレイヤー読取.move(120, 3480, 5000, 255);
    Chレイヤー読取.setValue(1);
    Chレイヤー読取.setCaption(std::string(kLayerRead.on));
    Ch表示レイヤの読取.move(120, 3780, 5000, 255);
    Ch表示レイヤの読取.setValue(1);
    Ch表示レイヤの読取.setCaption(std::string(kReadPoint.on));
    Ch見込枠巾.move(120, 4080, 5000, 255);
    Ch見込枠巾.setCaption(std::string(kFrameWidth.off));
    Label2.move(5280, 3540, 1800, 255);
    Label2.setCaption("面取り種類初期設定：");
    Cm辺寸.move(7140, 3480, 1800, 300);
    Label11.move(5280, 3900, 1800, 255);
    Label11.setCaption("文字基準点初期位置：");
    Cm初期位置.move(7140, 3840, 1800, 300);
    Label3.move(5280, 4260, 3100, 255);
    Label3.setCaption("FILE選択ダイヤログの画面最大分割数：");
    ScFILE.move(8400, 4260, 700, 255);
    // FILE split count 8 to 16, starting at 8 like the built-in default's last field.
    slider(ScFILE, 8, 16, 1, 8);
    valueLabel(LFILLE, 9160, 4230, 435, "8");
    for (platform::ComboBox* c : {&Cm用紙サイズ, &Cm辺寸, &Cm初期位置, &Cm左ボタン, &Cm右ボタン})
        c->setStyle(platform::ComboStyle::DropDownList);

    Cm解説.move(9720, 3420, 1200, 375);
    Cm編集終了[0].move(9720, 3800, 1200, 375);
    Cm編集終了[1].move(9720, 4180, 1200, 375);
    StBar.move(0, 4650, 11100, 255);
    useStatusBar(StBar);
    List1.move(120, 5400, 735, 240);

    // useHintPanel gets both tops: 960 where the panel is shown and 5200 where it is parked, below
    // the status bar at 4650.
    useHintPanel(Fr, Lmes,
                 {.frame = {4500, 5160, 6420, 3560}, .text = {100, 100, 6105, 3200}, .shownTop = 960, .parkedTop = 5200,
                  .back = kPanelGrey});
    Lmes.setFont({"MS UI Gothic", 9.75, false});
    Lmes.setCaption(kHintPanelNote);

    // Both events go to one handler, so the label follows while the thumb is dragged. ScFILE is
    // tied to its change event only.
    Sc移行.onChange = Sc移行.onScroll = [this] { Sc移行_Change(); };
    ScAT切替.onChange = ScAT切替.onScroll = [this] { ScAT切替_Change(); };
    Scレイヤグループ.onChange = Scレイヤグループ.onScroll = [this] { Scレイヤグループ_Change(); };
    Scレイヤ.onChange = Scレイヤ.onScroll = [this] { Scレイヤ_Change(); };
    ScFILE.onChange = [this] { ScFILE_Change(); };
    Chー値c.onClick = [this] { Chー値c_Click(); };
    Chー値.onClick = [this] { Chー値_Click(); };
    ChクロックOFF.onClick = [this] { ChクロックOFF_Click(); };
    Chコンボ.onClick = [this] { Chコンボ_Click(); };
    Chプリンタ文字.onClick = [this] { Chプリンタ文字_Click(); };
    Ch見込枠巾.onClick = [this] { Ch見込枠巾_Click(); };
    Chレイヤー読取.onClick = [this] { Chレイヤー読取_Click(); };
    Ch表示レイヤの読取.onClick = [this] { Ch表示レイヤの読取_Click(); };
    Cb上書.onClick = [this] { Cb上書_Click(); };
    Cm用紙サイズ.onClick = [this] { Cm用紙サイズ_Click(); };
    Cm辺寸.onClick = [this] { Cm辺寸_Click(); };
    Cm初期位置.onClick = [this] { Cm初期位置_Click(); };
    Cm左ボタン.onClick = [this] { Cm左ボタン_Click(); };
    Cm右ボタン.onClick = [this] { Cm右ボタン_Click(); };
    wireHints();
}

// Each hinted control gets a mouse-move handler that shows its line. An empty text clears the line
// as the mouse passes the drag-amount label and Frame1.
void A01_S_COMM_0_RV_C::wireHints() {
    auto hint = [this](platform::Control& c, const char* text) {
        // text points at a string constant or literal, so the captured pointer stays valid for the
        // window's life.
        c.onMouseMove = [this, text](int, int, double, double) { showHint(text); };
    };
    hint(Chー値c, kHintMinusDrag);
    hint(ChクロックOFF, kHintClockOff);
    hint(Chコンボ, kHintCombo);
    hint(Ch見込枠巾, kHintFrameWidth);
    for (platform::Control* c : std::initializer_list<platform::Control*>{&Lレイヤグループ, &La[0], &La[2]})
        hint(*c, kHintLayerGroup);
    for (platform::Control* c : std::initializer_list<platform::Control*>{&Lレイヤ, &La[1], &La[3]})
        hint(*c, kHintLayer);
    hint(L移行, "");
    hint(Frame1, "");
    // These three do more than show a line: they select a row or move the hint panel.
    Chー値.onMouseMove = [this](int, int, double, double) { Chー値_MouseMove(); };
    Frame2.onMouseMove = [this](int, int, double, double) { Frame2_MouseMove(); };
    Fr.onMouseMove = Lmes.onMouseMove = [this](int, int, double, double) { Fr_MouseMove(); };
}

// The two rows this editor reads and writes: S_COMM_0 first, COM_RV_C second.
std::vector<int> A01_S_COMM_0_RV_C::keyRows() const { return {st_.EditRow[1], st_.EditRow[2]}; }

void A01_S_COMM_0_RV_C::loadFields() {
    fill(Cm用紙サイズ, kPaperSizes, 4);
    fill(Cm辺寸, kCornerKinds, 0);
    fill(Cm初期位置, kTextBase, 0);
    fill(Cm左ボタン, kTextColours, 2);
    fill(Cm右ボタン, kTextColours, 3);
    load00();
    load01();
}

void A01_S_COMM_0_RV_C::afterLoad() {
    // After loading, the row shown is the base row when the editor was opened on it, otherwise the
    // COM_RV_C row.
    st_.ShowRow = st_.KeyRow == st_.EditBaseRow ? st_.EditBaseRow : st_.EditRow[2];
}

void A01_S_COMM_0_RV_C::load00() {
    parseKey([&] {
        // The row's stored text, or the built-in default through startText, split into fields read
        // in order.
        HeldParse f(held_, st_.EditRow[1], startText(st_.EditValue[1], kBuiltinDefault));
        // A field its control cannot hold stays as read (a label that can show it does) and
        // the later fields are still read.

        // 1: layer group and layer.
        takeLayer(f);
        // Each check after a field stops at the end of the text, so a short row leaves the later
        // controls as designed.
        if (f.atEnd()) return;

        // 2: the drag amount of the clock menus.
        takeDragAmount(f);
        if (f.atEnd()) return;

        // 3: the paper size, one of the list's texts.
        f.item(Cm用紙サイズ);
        if (f.atEnd()) return;

        // 4 and 5: the two reading switches.
        takeReadingSwitch(f, Chレイヤー読取, &A01_S_COMM_0_RV_C::Chレイヤー読取_Click);
        if (f.atEnd()) return;
        takeReadingSwitch(f, Ch表示レイヤの読取, &A01_S_COMM_0_RV_C::Ch表示レイヤの読取_Click);
        if (f.atEnd()) return;

        // 6: the AUTO-mode switch distance.
        takeAutoDistance(f);
        if (f.atEnd()) return;

        // 7: embedded print texts; "0" leaves the box as designed.
        f.takeWhole(Chプリンタ文字, [&](short n) {
            // For example "1" ticks the box, while "0" skips setValue.
            if (f.last() != "0") Chプリンタ文字.setValue(n);
        });
        if (f.atEnd()) return;

        // 8: the overwrite mode, one of the button's digits.
        f.cycle(Cb上書, kOverwrite);
        if (f.atEnd()) return;

        // 9: packed start-up options, right-aligned by length.
        f.takeDigits(3, {&Ch見込枠巾, &Cm辺寸, &Cm初期位置}, [&](const std::string& packed) {
            const auto digits = unpackDigits(packed, 3);
            if (digits[0]) Ch見込枠巾.setValue(fieldNumber(*digits[0]));
            if (digits[1]) Cm辺寸.setListIndex(fieldNumber(*digits[1]));
            if (digits[2]) Cm初期位置.setListIndex(fieldNumber(*digits[2]));
        });
        if (f.atEnd()) return;

        // 10: the token after field 9; surplus fields are ignored. The label keeps the token
        // when the slider refuses it.
        const bool taken = f.takeWhole(ScFILE, [&](short n) {
            LFILLE.setCaption(f.last());
            ScFILE.setValue(n);
        });
        if (!taken) f.placeHeld(ScFILE, &LFILLE);
    });
}

// For example "A0" moves the group slider to 10 and leaves the layer slider. A single character
// such as "5" is both first and last, so both sliders go to 5. A wrong field is refused by
// throwing InvalidValue out of the callback.
void A01_S_COMM_0_RV_C::takeLayer(HeldParse& f) {
    namespace text = platform::text;
    // Layer group and layer, one hexadecimal digit each; "0" leaves the slider. A field of
    // other characters or of more than two stays as read.
    f.take({&Scレイヤグループ, &Scレイヤ}, [&](const std::string& t) {
        if (text::charCount(t) > 2 || !std::all_of(t.begin(), t.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            throw platform::InvalidValue("no layer group and layer");
        const std::string first = text::charLeft(t, 1);
        const std::string last = text::charRight(t, 1);
        if (first != "0") Scレイヤグループ.setValue(hexDigit(first));
        if (last != "0") Scレイヤ.setValue(hexDigit(last));
    });
}

// Worked: "-1035" is negative, and n = 1035 lies above 1000 and not above 10000. So it is clock
// off, base 1000, range 1020 to 1200; the slider goes to 1035, and the "-" box is ticked then
// disabled. "10" gives base 0 and lies below 20, so it is held and the slider stands at 20.
void A01_S_COMM_0_RV_C::takeDragAmount(HeldParse& f) {
    // Its range group ticks the clock-menu and combo boxes, whose handlers bring the slider's
    // range and the captions into line. An amount its group cannot hold (below 20, between two
    // groups, no number) stays as read with the boxes of its group and the slider where it
    // stands.
    const std::string t = f.next();
    // Until the guard ends, Sc移行_Change and Chー値c_Click return at once, so the moves below do not
    // rewrite L移行 or the row.
    platform::FlagGuard quiet(QuietFlag);
    const SignedField drag = splitSign(t);
    L移行.setCaption(t);
    // A text with no number gives 0, which lies below base + 20 and is therefore held.
    const long n = captionNumber(drag.number).value_or(0);
    // Clock off means above 1000 and up to 10000, or above 11000. Combo means above 10000. So
    // 11050 is both, with base 11000.
    const bool clockOff = n > 1000 && (n <= 10000 || n > 11000);
    const bool combo = n > 10000;
    const int base = (clockOff ? 1000 : 0) + (combo ? 10000 : 0);
    // Held before the boxes move: their handlers leave the slider alone for it.
    const bool asRead = n < base + 20 || n > base + 200;
    if (asRead) f.holdLast({&Sc移行, &Chー値c, &ChクロックOFF, &Chコンボ});
    Chー値c.setValue(drag.negative ? 1 : 0);
    ChクロックOFF.setValue(clockOff ? 1 : 0);
    Chコンボ.setValue(combo ? 1 : 0);
    if (clockOff) Chー値c.setEnabled(false);
    // The range matches the group, as Chコンボ_Click would set it.
    Sc移行.setRange(base + 20, base + 200);
    if (asRead) {
        // The "-" box works on the slider, which does not stand for the amount shown; the
        // slider stands on the step nearest it, so that a step moves from there.
        Chー値c.setEnabled(false);
        Sc移行.setValue(static_cast<int>(std::clamp<long>(n, base + 20, base + 200)));
    } else {
        Sc移行.setValue(static_cast<int>(n));
    }
}

// The guard makes the click handler return at once while f.box sets the box. The direct call
// afterwards shows the caption and writes the row once.
void A01_S_COMM_0_RV_C::takeReadingSwitch(HeldParse& f, platform::CheckBox& box, void (A01_S_COMM_0_RV_C::*clicked)()) {
    {
        platform::FlagGuard quiet(QuietFlag);
        f.box(box);
    }
    // Its handler runs once the field is in, as a click would, whatever the switch took.
    (this->*clicked)();
}

// Worked: "-900" ticks the "-" box and, when 900 lies in the slider's range, moves the slider
// there. "12.5" fails the whole-number test and is held, with the slider on the nearest step and
// the label showing "12.5".
void A01_S_COMM_0_RV_C::takeAutoDistance(HeldParse& f) {
    // A leading "-" switches the line-colour switch on. A distance the slider cannot hold
    // (beyond 1000, below its minimum, with decimals, no number) stays as read as the drag
    // amount does.
    const std::string t = f.next();
    {
        platform::FlagGuard quiet(QuietFlag);
        const SignedField distance = splitSign(t);
        Chー値.setValue(distance.negative ? 1 : 0);
        const std::optional<double> n = platform::text::numericValue(distance.number);
        // The value is clamped to ±1e6 before the int cast, so a huge number cannot overflow it.
        // Such a value then fails inRange, since the range ends at 1000.
        if (!n || std::floor(*n) != *n || !ScAT切替.inRange(static_cast<int>(std::clamp(*n, -1e6, 1e6)))) {
            f.holdLast({&ScAT切替, &Chー値});
            if (const std::optional<int> step = nearestStep(ScAT切替, distance.number)) ScAT切替.setValue(*step);
            LAT切替.setCaption(t);
            Chー値.setEnabled(false);
        } else {
            ScAT切替.setValue(static_cast<int>(*n));
        }
    }
    // Run after the guard ends, so the label and the row follow the slider unless the field is
    // held.
    ScAT切替_Change();
}

void A01_S_COMM_0_RV_C::load01() {
    parseKey([&] {
        const std::string& t = st_.EditValue[2];
        // An empty row selects the start colours 2 and 3 and holds nothing.
        if (t.empty()) {
            Cm左ボタン.setListIndex(2);
            Cm右ボタン.setListIndex(3);
            return;
        }
        // One digit gives both colours; a text of other characters, or a digit no colour has,
        // keeps the key as read. A surplus field is ignored.
        HeldParse f(held_, st_.EditRow[2], t);
        // Worked: "23" sets left 2 and right 3. A one-digit "4" is both first and last character,
        // so both buttons get 4.
        const bool taken = f.takeDigits(2, {&Cm左ボタン, &Cm右ボタン}, [&](const std::string& colours) {
            Cm左ボタン.setListIndex(fieldNumber(colours.substr(0, 1)));
            Cm右ボタン.setListIndex(fieldNumber(colours.substr(colours.size() - 1)));
        });
        // Otherwise the whole key is kept as read.
        if (!taken) f.holdWholeKey(NoControl::SurplusField);
    });
}

// The colour key counts only with a ticked AUTO "-" box and the clock menu in use.
bool A01_S_COMM_0_RV_C::colourSwitchOn() const { return Chー値.value() == 1 && ChクロックOFF.value() == 0; }

void A01_S_COMM_0_RV_C::コマンド書込() {
    const std::string packed =
        std::to_string(Ch見込枠巾.value()) + firstChar(Cm辺寸.text()) + firstChar(Cm初期位置.text());
    // The ten texts follow the field order of load00 and the key diagram. held_.join builds the
    // row from them together with what is held for that row.
    st_.EditValue[1] = held_.join(st_.EditRow[1], {
        Lレイヤグループ.caption() + Lレイヤ.caption(), L移行.caption(), Cm用紙サイズ.text(),
        std::to_string(Chレイヤー読取.value()), std::to_string(Ch表示レイヤの読取.value()), LAT切替.caption(),
        std::to_string(Chプリンタ文字.value()), firstChar(Cb上書.caption()), packed, LFILLE.caption(),
    });
    // COM_RV_C means something only while the AUTO distance is negative and the clock menu
    // is used; otherwise its row is emptied so that the key is not written.
    st_.EditValue[2] =
        colourSwitchOn() ? held_.join(st_.EditRow[2], {firstChar(Cm左ボタン.text()) + firstChar(Cm右ボタン.text())}) : "";
    // Both rows go out together, the COM_RV_C row possibly empty.
    writeKeys({{st_.EditRow[1], st_.EditValue[1]}, {st_.EditRow[2], st_.EditValue[2]}});
}

// True while the drag field is held as read; the handlers then leave its label alone.
bool A01_S_COMM_0_RV_C::dragAsRead() const { return held_.isHeld(st_.EditRow[1], kDragField); }

bool A01_S_COMM_0_RV_C::autoAsRead() const { return held_.isHeld(st_.EditRow[1], kAutoField); }

// While loading, a held amount keeps the slider where takeDragAmount put it. Otherwise the amount
// is clamped into the slider's range. lo and hi come from min and max, so the clamp gets them in
// order whatever the range reports.
void A01_S_COMM_0_RV_C::setDragAmount(long amount) {
    if (loading()) {
        if (!dragAsRead()) Sc移行.setValue(platform::text::toInt16(static_cast<double>(amount)));
        return;
    }
    const long lo = std::min(Sc移行.min(), Sc移行.max());
    const long hi = std::max(Sc移行.min(), Sc移行.max());
    Sc移行.setValue(static_cast<int>(std::clamp(amount, lo, hi)));
}

void A01_S_COMM_0_RV_C::Sc移行_Change() {
    // Returns while takeDragAmount or Chコンボ_Click holds QuietFlag; Chコンボ_Click calls it once the
    // guard ends.
    if (QuietFlag) return;
    // A drag amount held as read stays until the user moves the slider or a box of its group;
    // the "-" box, which works on the slider, is off while it is held.
    if (!dragAsRead() && !loading()) Chー値c.setEnabled(ChクロックOFF.value() == 0);
    if (!dragAsRead()) L移行.setCaption(withSign(Chー値c, std::to_string(Sc移行.value())));
    // The AUTO distance must be at least twice the drag amount (its last three digits) and
    // never below 50; raising the minimum moves a smaller distance up to it.
    const int drag = Sc移行.value() % 1000;
    const int minimum = drag <= 24 ? 50 : 2 * drag;
    ScAT切替.setMin(minimum);
    // With the clock menu off, the caption set by ChクロックOFF_Click stays.
    if (ChクロックOFF.value() == 0)
        Frame0.setCaption("AUTOモードクロックメニュー(1)(2)切替え距離（指定許容範囲 " + std::to_string(minimum) +
                          " ～ 1000 ）");
    // During loading nothing is written back.
    if (!loading()) コマンド書込();
}

void A01_S_COMM_0_RV_C::ScAT切替_Change() {
    if (QuietFlag) return;
    // A distance held as read stays until the user moves its slider; its "-" box is off
    // while it is held.
    if (!autoAsRead() && !loading()) Chー値.setEnabled(true);
    // The label takes the "-" box's sign and the slider value.
    if (!autoAsRead()) LAT切替.setCaption(withSign(Chー値, std::to_string(ScAT切替.value())));
    if (!loading()) コマンド書込();
}

// Re-running Sc移行_Change puts the label in line with the box's new sign.
void A01_S_COMM_0_RV_C::Chー値c_Click() {
    if (QuietFlag) return;
    Sc移行_Change();
    if (!loading()) moveFocusToSink();
}

void A01_S_COMM_0_RV_C::enableColourControls(bool on) {
    for (platform::Control* c : std::initializer_list<platform::Control*>{&L左, &L右, &Cm左ボタン, &Cm右ボタン, &Frame2, &Label8})
        c->setEnabled(on);
}

// There is no QuietFlag check here; ScAT切替_Change makes it. The colour controls follow the switch
// in any case.
void A01_S_COMM_0_RV_C::Chー値_Click() {
    ScAT切替_Change();
    enableColourControls(colourSwitchOn());
    if (!loading()) moveFocusToSink();
}

// Ticking clock off clears and disables the "-" box. Either way, Chコンボ_Click then moves the drag
// amount into the new range group.
void A01_S_COMM_0_RV_C::ChクロックOFF_Click() {
    showDigitCaption(ChクロックOFF, kClockOff);
    if (ChクロックOFF.value() == 1) {
        Chー値c.setValue(0);
        Chー値c.setEnabled(false);
        Frame1.setCaption(kFrame1ClockOff);
        Frame0.setCaption(kFrame0ClockOff);
    } else {
        Chー値c.setEnabled(true);
        Frame1.setCaption(kFrame1ClockOn);
    }
    enableColourControls(colourSwitchOn());
    Chコンボ_Click();
    if (!loading()) moveFocusToSink();
}

void A01_S_COMM_0_RV_C::Chコンボ_Click() {
    showDigitCaption(Chコンボ, kCombo);
    // The drag amount proper, moved into the range group the two boxes now say.
    long d = captionNumber(splitSign(L移行.caption()).number).value_or(Sc移行.value());
    {
        // Worked: from "35", ticking combo with the clock on gives 10035 and range 10020 to 10200.
        // Ticking clock off next gives 11035 and range 11020 to 11200. Unticking combo then gives
        // 1035 and range 1020 to 1200. The guard keeps Sc移行_Change from running on each step; it
        // runs once afterwards with the final amount.
        platform::FlagGuard quiet(QuietFlag);
        const bool clockOff = ChクロックOFF.value() == 1;
        if (Chコンボ.value() == 1) {
            if (d < 10000) d += 10000;
            if (clockOff) {
                if (d < 11000) d += 1000;
                Sc移行.setRange(11020, 11200);
            } else {
                if (d > 11000) d -= 1000;
                Sc移行.setRange(10020, 10200);
            }
            // In the combo groups a page click moves 100, in the others 10.
            Sc移行.setLargeChange(100);
        } else {
            if (d > 10000) d -= 10000;
            if (clockOff) {
                if (d < 1000) d += 1000;
                Sc移行.setRange(1020, 1200);
            } else {
                if (d > 1000) d -= 1000;
                Sc移行.setRange(20, 200);
            }
            Sc移行.setLargeChange(10);
        }
        setDragAmount(d);
    }
    Sc移行_Change();
    liveWrite();
}

void A01_S_COMM_0_RV_C::Chプリンタ文字_Click() {
    showDigitCaption(Chプリンタ文字, kPrinterText);
    liveWrite();
}

void A01_S_COMM_0_RV_C::Ch見込枠巾_Click() {
    showDigitCaption(Ch見込枠巾, kFrameWidth);
    liveWrite();
}

// The QuietFlag check lets takeReadingSwitch set the box silently and run this handler itself
// afterwards.
void A01_S_COMM_0_RV_C::Chレイヤー読取_Click() {
    if (QuietFlag) return;
    showDigitCaption(Chレイヤー読取, kLayerRead);
    liveWrite();
}

void A01_S_COMM_0_RV_C::Ch表示レイヤの読取_Click() {
    if (QuietFlag) return;
    showDigitCaption(Ch表示レイヤの読取, kReadPoint);
    liveWrite();
}

void A01_S_COMM_0_RV_C::Cb上書_Click() {
    cycleCaption(Cb上書, kOverwrite);
    liveWrite();
}

void A01_S_COMM_0_RV_C::Cm用紙サイズ_Click() { liveWrite(); }
void A01_S_COMM_0_RV_C::Cm辺寸_Click() { liveWrite(); }
void A01_S_COMM_0_RV_C::Cm初期位置_Click() { liveWrite(); }

// The load check comes first, so the list selections made by load01 write nothing. A choice by the
// user shows the COM_RV_C row and writes both rows.
void A01_S_COMM_0_RV_C::Cm左ボタン_Click() {
    if (loading()) return;
    moveFocusToSink();
    st_.ShowRow = st_.EditRow[2];
    コマンド書込();
}

// Both colour lists share one handler, since one write covers both digits.
void A01_S_COMM_0_RV_C::Cm右ボタン_Click() { Cm左ボタン_Click(); }

// The label holds the hexadecimal digit; コマンド書込 joins both labels into field 1.
void A01_S_COMM_0_RV_C::Scレイヤグループ_Change() {
    Lレイヤグループ.setCaption(hexDigitText(Scレイヤグループ.value()));
    liveWrite();
}

void A01_S_COMM_0_RV_C::Scレイヤ_Change() {
    Lレイヤ.setCaption(hexDigitText(Scレイヤ.value()));
    liveWrite();
}

// The label, not the slider, is what field 10 writes.
void A01_S_COMM_0_RV_C::ScFILE_Change() {
    LFILLE.setCaption(std::to_string(ScFILE.value()));
    liveWrite();
}

// Focus moves off the clicked button before the shared explanation runs.
void A01_S_COMM_0_RV_C::Cm解説_Click() {
    moveFocusToSink();
    EditorForm::Cm解説_Click();
}

// Outside the controls, the hint names the key's scope, the base row is selected and a shown panel
// is parked.
void A01_S_COMM_0_RV_C::Form_MouseMove(int, int, double, double) {
    showHint(kHintFreeArea);
    selectRow(st_.EditBaseRow);
    if (hintPanelShown()) parkHintPanel();
}

// The colour frame selects the COM_RV_C row it edits.
void A01_S_COMM_0_RV_C::Frame2_MouseMove() {
    showHint(kHintColourFrame);
    selectRow(st_.EditRow[2]);
}

// Passing the AUTO "-" box brings up the panel with the note on negative distances.
void A01_S_COMM_0_RV_C::Chー値_MouseMove() {
    showHint(kHintMinusAuto);
    showHintPanel();
}

// Moving onto the panel or its text parks it again and clears the hint line.
void A01_S_COMM_0_RV_C::Fr_MouseMove() {
    parkHintPanel();
    showHint("");
}

// The drawing the shared explanation shows for this editor.
KeyDiagram A01_S_COMM_0_RV_C::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
