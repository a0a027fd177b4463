/*
 * Edits the eight clock-menu keys, each a text of twelve hour fields, through one slider, a "-"
 * box and two rows of option buttons. Opm picks the key (SelIndex2) and Opt the hour (SelIndex);
 * 値チェック then shows that field in L値, places the slider and refreshes the names under it.
 * loadFields must run first: it fills ClockValues from the value texts, falling back to the
 * built-in defaults, and registers with held_ the fields the slider cannot reproduce. A slider
 * move (sc_Change) stores the field and writes the selected key's row. SetGuard is raised around
 * every change the code makes itself, so that the handlers it triggers return at once.
 */
#include "editors/commands/T01_LD_RD.h"

#include <string_view>

#include "catalogue/catalogue.h"
#include "editors/commands/command_tables.h"
#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"
#include "editors/framework/highlight.h"
#include "platform/forms/flag_guard.h"

namespace pelko {

namespace {

// Colours as the forms store them (0x00BBGGRR).
constexpr platform::Color kRed = 0x000000FF;
// Fore colour of the command and folder name labels.
constexpr platform::Color kNameText = 0x00404040;
// Back colours of the four LL menu labels, in the order of kMenuNames.
constexpr std::array<platform::Color, 4> kMenuBack{0x00C0FFFF, 0x00C0E0FF, 0x00FFFFC0, 0x00FFC0C0};
constexpr std::array<std::string_view, 4> kMenuNames{"クロックメニュー1左", "クロックメニュー1右", "クロックメニュー2左",
                                                     "クロックメニュー2右"};

// Captions of the Opm buttons; index k is ClockValues[k] and EditValue/EditRow[k + 1], and k % 4
// is 0 for LD_AM and LD2_AM and 2 for RD_AM and RD2_AM.
constexpr std::array<std::string_view, T01_LD_RD::kKeys> kKeyNames{"LD_AM",  "LD_PM",  "RD_AM",  "RD_PM",
                                                                   "LD2_AM", "LD2_PM", "RD2_AM", "RD2_PM"};
// Twelve fields per key, in kKeyNames order; loadKey puts these into every hour before reading the
// key's own text.
constexpr std::array<std::string_view, T01_LD_RD::kKeys> kBuiltinDefault{
    "5   27    4   25   16    0    0    7   13    1   15    9",
    "30    2    3   10   17    6   18   19    8   12   26   11",
    "0   21   22    0    0    0    0   29   28    0   15   20",
    "14    2    3   23   24   14  -10  -26  -13  -15  -27  -11",
    "0    0    0    0    0    0    0    0    0    1    0    0",
    "0    0    0    0    0    0    0    0    0    0    0    0",
    "0   89   90    0    0    0    0   93   95    0   87   88",
    "199    0    0    0    0    0    0    0    0    0    0    0",
};

// Left offsets of the twelve hour buttons inside Frame2.
constexpr std::array<int, T01_LD_RD::kHours> kHourLeft{0, 525, 1050, 1575, 2100, 2625, 3150, 3675, 4200, 4725, 5250, 5805};
// Top of each pair of Opm buttons; key k uses pair k / 2, the even key on the left and the odd key
// on the right.
constexpr std::array<int, 4> kPairTop{580, 1280, 2120, 2840};
// Top of each LL menu label.
constexpr std::array<int, 4> kMenuTop{300, 1020, 1840, 2560};

// ExtCmdNames entry of a number without a batch file; for number 100 showNames then shows kSaveAs
// instead.
constexpr std::string_view kUnregistered = "未登録";
constexpr std::string_view kSaveAs = "名前を付けて保存";
constexpr std::string_view kCommandTitle = "コマンド名：";
constexpr std::string_view kExternalTitle = "外部変形名：";
// Shown in Lmes when the slider reaches kExtCmdRepeat.
constexpr std::string_view kHint200 = "一度使用した外部変形用バッチファイルは[200]の記述で再度実行できます。";
constexpr std::string_view kMenuHint =
    "[Ctrl] + 図形、線記号変形、建具平面、断面、立面を選択で前回使用したデータを直接読込実行（標準クロックメニューも同様）";

// Lines returned by keyDiagram.
constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎AUTOモードのカスタマイズクロックメニューと外部変形用バッチファイルの設定",
    "",
    "   ・AUTOモードのカスタマイズクロックメニューの設定はコマンド番号で記述",
    "     します。（「*」の時間は固定の機能です。設定不可）",
    "       設定できるコマンド番号については、[設定]→[基本設定]→[AUTO]を",
    "     御覧ください( 0 を設定するとキャンセル)。",
    "     　[Ctrl]キーを押しながら図形、線記号変形、建具平面、断面または立面",
    "     を選択すると前回使用したデータを直接読込み実行します（標準クロック",
    "     メニューも同様）。",
    "       ",
    "  記述例",
    "       AUTOモード  カスタマイズクロックメニュー(1)設定",
    "           0時  1時  2時  3時  4時  5時  6時  7時  8時  9時 10時 11時",
    "                                     *    *              *           ",
    "LD_AM  =    5   27    4   25   16    0    0    7   13    1   15    9 ",
    "",
    "LD_PM  =   30    2    3   10   17    6   18   19    8   12   26   11 ",
    "            *              *    *    *    *              *           ",
    "RD_AM  =    0   21   22    0    0    0    0   29   28    0   15   20 ",
    "",
    "RD_PM  =   14    2    3   23   24   14  -10  -26  -13  -15  -27  -11 ",
    "",
    "       AUTOモード  カスタマイズクロックメニュー(2)設定",
    "           0時  1時  2時  3時  4時  5時  6時  7時  8時  9時 10時 11時",
    "                                     *    *              *           ",
    "LD2_AM =    0    0    0    0    0    0    0    0    0    1    0    0 ",
    "",
    "LD2_PM =    0    0    0    0    0    0    0    0    0    0    0    0 ",
    "            *              *    *    *    *              *           ",
    "RD2_AM =    0   89   90    0    0    0    0   93   95    0   87   88 ",
    "",
    "RD2_PM =  199    0    0    0    0    0    0    0    0    0    0    0 ",
    "           ↑",
    "  外部変形番号[199]に対応する下記の外部変形用バッチファイルを実行する",
    "",
    "  ・AUTOモードのカスタマイズクロックメニューで使用する外部変形用バッチファイ",
    "    ル名を記述します。",
    "  　外部変形用バッチファイル名を｢GCOM_100｣～｢GCOM_190｣に設定しクロックメニュ",
    "  ーの外部変形番号に[100]～[199]を記述し、その環境設定ファイルを読み込むと、",
    "  AUTOモードのカスタマイズクロックメニューから直接外部変形が実行でき",
    "  ます。",
    "  　また、一度使用した外部変形用バッチファイルは[200]の記述で再度実行できま",
    "  す。",
    "",
    "",
};

// The command list under the controls; its first line ends with two tabs.
constexpr std::string_view kCommandList[] = {
    "       コマンド一覧　（【ー】値は指定ｺﾏﾝﾄﾞを継続、【0】はキャンセル）",
    "     1 AUTO      2 線          3 矩形      4 円弧       5 文字       6 点       7 寸法     8 ２線",
    "     9 中心線   10 連続線     11 複線     12 コーナー  13 伸縮      14 面取    15 消去    16 複写",
    "    17 移動     18 接線       19 接円     20 建具平面  21 断面      22 立面    23 多角形  24 曲線",
    "    25 包絡     26 分割       27 図形     28 記号      29 ﾊﾟﾗﾒﾄﾘｯｸ  30 外部    31 測定    32 登録選択図",
    "    33 範囲選択 34 貼付       35 ハッチ   36 ﾃﾞｰﾀ整理  37 座標ﾌｧｲﾙ  38 接楕円  39 表計算  40 距離指定点",
    "    41 式計算   42 属性変更   43 ソリッド    44 ３点円    45 日影図        46 日影図計算  47 等時間計算",
    "    48 指定点計算  50 天空図  51 天空率計算  52 三斜計算  53 [天空比計算]  54 画像編集    55 寸法図形化",
    "    56 寸法図形解除           59 外部エディタ",
    "    ",
    "    ※　(60)以降は【割込操作】になる。【割込操作】ではAUTOモードの",
    "    ※　「 [－]値による指定コマンドを継続」は無視される。",
    "    ※　 以下「・」印は【ー】で【ー】角度",
    "    60 サーチ順切替               61 描画順切替              62 線幅･点倍率表示切替",
    "    73 ﾀｸﾞｼﾞｬﾝﾌﾟ   74 読変        75 コピー    76 方向変     77 直線伸縮   78 全属性取得   79 属性取得",
    "    80 端点移動    81 線属性設定  82 ﾚｲﾔ設定  ･83 軸角取得   84 軸角/目盛  85 目盛基点     86 画面倍率",
    "   ･87 線角度      88 線鉛直角   ･89 X軸角度   90 ２点間角   91 数値角     92 線長         93 ２点長",
    "    94 数値長   95 間隔   96 縮尺    97 JWCファイルを開く    98 開く   99 = 印刷   100 名前を付けて保存",
};

// Builds the Label5 caption: one empty line, then each list line followed by CRLF, with two tabs
// placed before the CRLF of the first line only, and one more empty line at the end.
std::string commandListCaption() {
    std::string caption = "\r\n";
    for (std::size_t i = 0; i < std::size(kCommandList); ++i) {
        caption += kCommandList[i];
        if (i == 0) caption += "\t\t";
        caption += "\r\n";
    }
    return caption + "\r\n";
}

// Numbers for which the "-" variant is offered: commands 1 to 59 stay active, and 83, 87, 89
// take the negative angle.
bool offersMinus(int v) { return (v >= 1 && v <= 59) || v == 83 || v == 87 || v == 89; }

}  // namespace

// Fixed hours by key group: LD_AM and LD2_AM fix hours 5, 6 and 9; RD_AM and RD2_AM fix 0, 3, 4,
// 5, 6 and 9; the PM keys fix none. For example k = 6 (RD2_AM) gives 6 % 4 = 2, so hour 3 is
// fixed.
bool T01_LD_RD::fixedHour(int k, int h) {
    switch (k % 4) {
        case 0: return h == 5 || h == 6 || h == 9;  // the left menus' AM half
        case 2: return h == 0 || h == 3 || h == 4 || h == 5 || h == 6 || h == 9;  // the right menus' AM half
        default: return false;
    }
}

// Caption shown for a fixed hour: "1" only at hour 9 of LD_AM and LD2_AM, "0" otherwise. Only L値
// shows it; ClockValues keeps the stored field.
const char* T01_LD_RD::fixedValue(int k, int h) { return k % 4 == 0 && h == 9 ? "1" : "0"; }

// Places every control, nesting the hour buttons in Frame2 and Frame2 with the other controls in
// Frame1, and then connects the event handlers.
T01_LD_RD::T01_LD_RD(Context& ctx) : EditorForm(ctx, "T01_LD_RD", kClockMenuCaption, 9660, 8060) {
    VS.move(120, 240, 135, 3140);
    useGridHeightBar(VS);
    List1.move(120, 12840, 735, 240);
    Frame1.move(360, 120, 9105, 3320);
    Frame1.setForeColor(kKeyNameColor);
    Frame2.setContainer(&Frame1);
    Frame2.move(2560, 180, 6400, 495);
    Frame2.setBorder(false);
    for (int h = 0; h < kHours; ++h) {
        platform::OptionButton& b = Opt[static_cast<std::size_t>(h)];
        b.setContainer(&Frame2);
        b.setGraphical(true);
        b.setBackColor(kGrey);
        // Hours 0 to 9 get a leading blank, and at 294 a narrower button, so that " 5 時" and "10
        // 時" line up.
        b.setCaption((h < 10 ? " " : "") + std::to_string(h) + " 時");
        b.move(kHourLeft[static_cast<std::size_t>(h)], 120, h < 10 ? 520 : 550, 300);
    }
    // Hour 0 and key 0 start selected, matching the SelIndex 0 that loadFields sets.
    Opt[0].setValue(true);
    for (int m = 0; m < 4; ++m) {
        platform::Label& l = LL[static_cast<std::size_t>(m)];
        l.setContainer(&Frame1);
        l.setBorder(true);
        l.setAlignment(platform::Alignment::Center);
        l.setBackColor(kMenuBack[static_cast<std::size_t>(m)]);
        l.setCaption(std::string(kMenuNames[static_cast<std::size_t>(m)]));
        l.move(100, kMenuTop[static_cast<std::size_t>(m)], 2200, 645);
    }
    for (int k = 0; k < kKeys; ++k) {
        platform::OptionButton& b = Opm[static_cast<std::size_t>(k)];
        b.setContainer(&Frame1);
        b.setGraphical(true);
        b.setBackColor(kGrey);
        b.setCaption(std::string(kKeyNames[static_cast<std::size_t>(k)]));
        b.move(k % 2 == 0 ? 220 : 1230, kPairTop[static_cast<std::size_t>(k / 2)], 1000, 300);
    }
    Opm[0].setValue(true);
    for (platform::Control* c : std::initializer_list<platform::Control*>{
             &LLRD, &L値, &Chマイナス値, &L固定値, &sc, &Lmes, &Lcom, &Lコマンド名, &Lフォルダ, &Lフォルダ名, &Cm解説,
             &Cm編集終了[0], &Cm編集終了[1]})
        c->setContainer(&Frame1);
    designKeyName(LLRD, 2640, 1080, 1305, 255, "[LD_AM]");
    LLRD.setFont({"ＭＳ Ｐゴシック", 11.25, true});
    LLRD.setAlignment(platform::Alignment::Center);
    L値.move(4575, 960, 930, 300);
    L値.setBorder(true);
    L値.setBackColor(kGrey);
    L値.setFont({"MS UI Gothic", 11.25, true});
    L値.setAlignment(platform::Alignment::Center);
    Chマイナス値.move(5595, 1005, 735, 225);
    Chマイナス値.setCaption("-値");
    L固定値.move(6495, 1035, 1095, 195);
    L固定値.setForeColor(kRed);
    L固定値.setCaption("固定値");
    L固定値.setVisible(false);
    sc.move(4560, 1320, 3165, 200);
    designSlider(sc, 0, 200, 10, 3);
    Lmes.move(2400, 1560, 6600, 195);
    Lmes.setTransparent(true);
    Lmes.setAlignment(platform::Alignment::Center);
    Lcom.move(2520, 1920, 1005, 195);
    Lcom.setAlignment(platform::Alignment::Right);
    Lcom.setCaption(std::string(kCommandTitle));
    for (platform::Label* l : {&Lコマンド名, &Lフォルダ名}) {
        l->setBorder(true);
        l->setBackColor(kGrey);
        l->setForeColor(kNameText);
        l->setFont({"ＭＳ Ｐゴシック", 11.25, true});
        l->setAlignment(platform::Alignment::Center);
    }
    Lコマンド名.move(3615, 1860, 3195, 345);
    Lフォルダ.move(2520, 2280, 1005, 195);
    Lフォルダ.setAlignment(platform::Alignment::Right);
    Lフォルダ.setCaption("フォルダ名：");
    Lフォルダ名.move(3615, 2220, 5295, 345);
    Cm解説.move(4095, 2760, 1500, 375);
    Cm編集終了[0].move(5595, 2760, 1500, 375);
    Cm編集終了[1].move(7095, 2760, 1500, 375);
    // Taller than designed (3700), so that the last line of the list shows in the real fonts.
    Label5.move(120, 3560, 9375, 3840);
    Label5.setBorder(true);
    Label5.setBackColor(kNoteBack);
    Label5.setForeColor(platform::kWhite);
    Label5.setFont({"ＭＳ ゴシック", 9, false});
    Label5.setCaption(commandListCaption());
    StBar.move(0, 7405, 9570, 255);
    useStatusBar(StBar);

    // A click selects the key; a mouse-down on the button moves focus to the sink.
    for (int k = 0; k < kKeys; ++k) {
        Opm[static_cast<std::size_t>(k)].onClick = [this, k] { Opm_Click(k); };
        Opm[static_cast<std::size_t>(k)].onMouseDown = [this](int, int, double, double) { moveFocusToSink(); };
    }
    for (int h = 0; h < kHours; ++h) {
        Opt[static_cast<std::size_t>(h)].onClick = [this, h] { Opt_Click(h); };
        Opt[static_cast<std::size_t>(h)].onMouseDown = [this](int, int, double, double) { moveFocusToSink(); };
    }
    sc.onChange = [this] { sc_Change(); };
    sc.onScroll = [this] { sc_Scroll(); };
    Chマイナス値.onClick = [this] { Chマイナス値_Click(); };
    Label5.onDblClick = [this] { Label5_DblClick(); };
    setHoverHint(Label5, std::string(kCommandListHint));
    for (platform::Label& l : LL) setHoverHint(l, std::string(kMenuHint));
}

// Whether the slider and the "-" box can give back text t exactly. The number after an optional
// '-' must be in the slider's range, must not be a gap of the command table, and may carry '-'
// only where offersMinus allows it. The last comparison then rejects any text that is not that
// number's plain decimal form. For example, "-83" passes, while "-0" and "-100" fail because
// offersMinus refuses 0 and 100.
bool T01_LD_RD::onSlider(const std::string& t) const {
    const bool minus = t.starts_with('-');
    const std::optional<long> n = captionNumber(minus ? std::string_view(t).substr(1) : std::string_view(t));
    if (!n || !sc.inRange(static_cast<int>(*n))) return false;
    if (ClockCmdTable.contains(static_cast<int>(*n)) && ClockCmdTable.isGap(static_cast<int>(*n))) return false;
    if (minus && !offersMinus(static_cast<int>(*n))) return false;
    return t == (minus ? "-" : "") + std::to_string(*n);
}

// Fills the twelve fields of key k in two passes: first the defaults, then the fields of the key's
// text.
void T01_LD_RD::loadKey(int k) {
    const auto i = static_cast<std::size_t>(k);
    // Hours the text does not reach keep the key's default, so that no field is written empty.
    FieldCutter defaults{std::string(kBuiltinDefault[i])};
    for (std::string& v : ClockValues[i]) v = defaults.next();
    // A field the slider and the "-" box cannot give back as it stands (past the slider's
    // ends, with decimals, in a gap of the command table, a "-" the number does not offer)
    // stays as read until the user moves the slider on its hour.
    HeldParse f(held_, keyRow(k), trimBlanks(startText(st_.EditValue[i + 1], kBuiltinDefault[i])));
    for (std::string& v : ClockValues[i]) {
        // A text with fewer than twelve fields stops here; for example, ten fields leave hours 10
        // and 11 at their defaults.
        if (f.atEnd()) break;
        // An empty field leaves that hour's default in place.
        if (std::string t = f.next(); !t.empty()) {
            const int h = f.index();
            // A field the slider cannot reproduce is held in held_ for this row and hour; the hold
            // ties the slider only while key k and hour h are selected.
            if (!onSlider(t)) f.holdLast(HeldControls(sc).onlyWhile([this, k, h] { return st_.SelIndex2 == k && st_.SelIndex == h; }));
            v = std::move(t);
        }
    }
}

// Loads every key, resets the hour to 0, and re-selects the key from PickIndex when it is 1 to 7;
// otherwise it selects key 0 through Opm_Click.
void T01_LD_RD::loadFields() {
    for (int k = 0; k < kKeys; ++k) loadKey(k);
    st_.SelIndex = 0;
    const int pick = st_.PickIndex;
    if (pick > 0 && pick < kKeys) Opm[static_cast<std::size_t>(pick)].setValue(true);
    else Opm_Click(0);
}

// EditRow is offset by one because its index 0 belongs to none of the eight keys.
int T01_LD_RD::keyRow(int k) const { return st_.EditRow[static_cast<std::size_t>(k + 1)]; }

// Lets held_ join the twelve fields for the key's row, so held fields take part in the text to
// write.
std::string T01_LD_RD::keyText(int k) {
    const auto& fields = ClockValues[static_cast<std::size_t>(k)];
    return held_.join(keyRow(k), std::vector<std::string>(fields.begin(), fields.end()));
}

// Writes all eight key rows through writeKeysShowingKeyRow.
void T01_LD_RD::コマンド書込() {
    std::vector<std::pair<int, std::string>> rows;
    for (int k = 0; k < kKeys; ++k) rows.emplace_back(keyRow(k), keyText(k));
    writeKeysShowingKeyRow(rows);
}

// Writes only the selected key's row; sc_Change calls this after each move unless loading.
void T01_LD_RD::コマンド書込2() {
    writeKeys({{keyRow(st_.SelIndex2), keyText(st_.SelIndex2)}});
}

// Selects the key, shows its name in brackets, highlights its grid row, then shows the field of
// the current hour.
void T01_LD_RD::Opm_Click(int index) {
    st_.SelIndex2 = index;
    LLRD.setCaption("[" + Opm[static_cast<std::size_t>(index)].caption() + "]");
    st_.ShowRow = st_.EditRow[static_cast<std::size_t>(index + 1)];
    HighlightEditRow(ctx_);
    値チェック();
}

void T01_LD_RD::Opt_Click(int index) {
    st_.SelIndex = index;
    値チェック();
}

// Shows the field at the selected key and hour and brings the slider, the "-" box and the name
// labels into line with it.
void T01_LD_RD::値チェック() {
    const int k = st_.SelIndex2;
    const int h = st_.SelIndex;
    std::string t = clockValue(k, h);
    L値.setCaption(t);
    const bool minus = !t.empty() && t.front() == '-';
    {
        // Setting the box under the guard makes its click handler return at once, so the field is
        // not re-stored.
        platform::FlagGuard guard(st_.SetGuard);
        Chマイナス値.setValue(minus ? 1 : 0);
    }
    if (minus) t.erase(0, 1);

    // A field the slider gives back moves it, and the bar change stores the field as it
    // stands. A field held as read stays so (and is written back so) until the user moves the
    // slider on this hour; the slider stays where it stands.
    const std::optional<long> n = captionNumber(t);
    // When the slider moves here, the guard is down, so sc_Change runs and stores the field
    // rebuilt from the slider and the box.
    if (n && !held_.isHeld(keyRow(k), h)) {
        if (sc.value() != *n) sc.setValue(static_cast<int>(*n));
        else showNames(*n);  // the slider did not move: the names still follow the value shown
        // Enables the "-" box only for numbers offersMinus allows.
        マイナスチェック();
    } else {
        showNames(n.value_or(-1));
        // The "-" box works on the slider, which does not stand for this field: ticking it would
        // store the slider's leftover position.
        Chマイナス値.setEnabled(false);
        // The slider stands on the step nearest the field held, so that a step moves from there.
        if (const std::optional<int> step = nearestStep(sc, t)) {
            platform::FlagGuard guard(st_.SetGuard);
            sc.setValue(*step);
        }
    }

    // The guard stays up for the rest of the method, so the enabling and disabling below trigger
    // no handler.
    platform::FlagGuard guard(st_.SetGuard);
    // A fixed hour disables the controls and shows fixedValue in place of the stored field.
    if (fixedHour(k, h)) {
        sc.setEnabled(false);
        Chマイナス値.setEnabled(false);
        L値.setEnabled(false);
        L固定値.setVisible(true);
        L値.setCaption(fixedValue(k, h));
    } else {
        sc.setEnabled(true);
        L値.setEnabled(true);
        L固定値.setVisible(false);
    }
}

// Under the guard the box's enabled state is left as it stands.
void T01_LD_RD::マイナスチェック() {
    if (st_.SetGuard == kTrue) return;
    Chマイナス値.setEnabled(offersMinus(sc.value()));
}

// Stores the slider's value, with a '-' when the box allows it, into the selected field and writes
// the key.
void T01_LD_RD::sc_Change() {
    // Changes the code makes itself under the guard are ignored, which also stops the gap jump at
    // 513 from re-entering.
    if (st_.SetGuard == kTrue) return;
    {
        platform::FlagGuard guard(st_.SetGuard);
        Lmes.setCaption("");
        // The field before the move, without its sign, decides which way a gap is skipped.
        std::string previous = L値.caption();
        if (!previous.empty() && previous.front() == '-') previous.erase(0, 1);
        const int v = sc.value();
        if (v == 10) Lmes.setCaption(std::string(kCmdHint10));
        else if (v == 28) Lmes.setCaption(std::string(kCmdHint28));
        else if (v == kExtCmdRepeat) Lmes.setCaption(std::string(kHint200));
        else if (ClockCmdTable.contains(v) && ClockCmdTable.isGap(v)) {
            // A move that reaches a gap from below lands above it, one from above lands below it.
            const int below = ClockCmdTable.belowGap(v);
            // Say belowGap(v) is b: a previous value above b lands on b, while a value of b or
            // lower, or one that is not a number (taken as 0), lands on aboveGap(v).
            sc.setValue(captionNumber(previous).value_or(0) > below ? below : ClockCmdTable.aboveGap(v));
        }
    }
    // Re-evaluated after the guard, for the value the slider ended on.
    マイナスチェック();
    // A ticked box that is disabled adds no sign, so moving to a number without a "-" variant
    // drops the '-'.
    const bool minus = Chマイナス値.enabled() && Chマイナス値.value() == 1;
    L値.setCaption((minus ? "-" : "") + std::to_string(sc.value()));
    // The field is stored as L値 shows it, so the stored text is always the canonical form onSlider
    // accepts.
    ClockValues[static_cast<std::size_t>(st_.SelIndex2)][static_cast<std::size_t>(st_.SelIndex)] = L値.caption();
    showNames(sc.value());
    // While loading, fields change without writing the grid row.
    if (st_.LoadingFlag != kTrue) コマンド書込2();
}

// Fills the command or external-command name, and for external commands the folder, for number n.
void T01_LD_RD::showNames(long n) {
    Lcom.setVisible(true);
    Lコマンド名.setVisible(true);
    auto folder = [&](bool shown, std::string_view title) {
        Lフォルダ.setVisible(shown);
        Lフォルダ名.setVisible(shown);
        Lcom.setCaption(std::string(title));
    };
    // Numbers below kExtCmdFirst take their name from the clock command table.
    if (n >= 0 && n < kExtCmdFirst) {
        Lコマンド名.setCaption(std::string(ClockCmdTable.name(static_cast<int>(n))));
        folder(false, kCommandTitle);
    } else if (n == kExtCmdFirst && st_.ExtCmdNames[kExtCmdFirst] == kUnregistered) {
        // Without a batch file of its own, 100 is the command "名前を付けて保存".
        Lコマンド名.setCaption(std::string(kSaveAs));
        folder(false, kCommandTitle);
    } else if (n >= kExtCmdFirst && n <= kExtCmdLast) {
        Lコマンド名.setCaption(st_.ExtCmdNames[static_cast<std::size_t>(n)]);
        Lフォルダ名.setCaption(st_.ExtCmdFolders[static_cast<std::size_t>(extCmdRow(static_cast<int>(n)))]);
        folder(true, kExternalTitle);
    } else if (n == kExtCmdRepeat) {
        Lcom.setVisible(false);
        Lコマンド名.setVisible(false);
        Lフォルダ.setVisible(false);
        Lフォルダ名.setVisible(false);
    } else {
        // A number no slider position names.
        Lコマンド名.setCaption("");
        folder(false, kCommandTitle);
    }
}

// Re-runs sc_Change so the field is stored and written with or without its '-'; ticks set by 値チェック
// under the guard return at 556.
void T01_LD_RD::Chマイナス値_Click() {
    if (st_.SetGuard == kTrue) return;
    sc_Change();
    moveFocusToSink();
}

// Double-clicking copies the whole command list caption to the clipboard with a confirmation
// message.
void T01_LD_RD::Label5_DblClick() {
    copyToClipboard(Label5.caption(), "コマンド番号とコマンド名一覧をクリップボードに送りました。");
}

KeyDiagram T01_LD_RD::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
