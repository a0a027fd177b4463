/*
 * Edits the nine-field S_COMM_4 line. It uses three drop-down lists whose items begin with their
 * digit, six digit boxes, and a dot-count slider with a value label. The constructor lays these
 * out and wires them. loadFields first fills the lists and then parses the stored or built-in text
 * into the controls, holding in held_ any token a control cannot take. コマンド書込 joins first
 * characters, box values and the slider label back into the line. Field 7 is split between
 * Chレイヤ切替, which gives the tens, and Cmレイヤ, which gives the ones.
 */
#include "editors/general/A07_S_COMM_4.h"

#include <string>

#include "editors/framework/fields.h"

namespace pelko {

namespace {

// The default's fifth token is 1, which is why the clock list is filled with index 1 selected.
constexpr std::string_view kBuiltinDefault = "0    0    0    0    1    0    0    0   10";

// The leading digit of each item is its field value. The parse selects items by that character,
// and the write reads it back with firstChar.
constexpr std::string_view kCrossItems[] = {
    "0　クロスラインカーソルを使用しない", "1　常時クロスラインカーソル",
    "2　範囲指定のみクロスラインカーソル", "3　範囲始点のみクロスラインカーソル",
};
constexpr std::string_view kClockItems[] = {
    "0　他コマンド毎のクロックメニュー", "1　ｺﾏﾝﾄﾞ選択をAUTOﾓｰﾄﾞクロック",
    "2　全てAUTOモードクロックメニュー", "3　範囲選択時、再度で追加選択",
};
constexpr std::string_view kLayerItems[] = {
    "0　レイヤ非表示化", "1　表示のみレイヤ化", "2　全レイヤ非表示化", "3　全表示のみレイヤ化",
};

constexpr DigitCaptions kAttribute{"1　表示のみのレイヤの属性取得する", "0　表示のみのレイヤの属性取得しない"};
constexpr DigitCaptions kDrawOrder{"1　逆順描画", "0　正順描画"};
constexpr DigitCaptions kSearchOrder{"1　逆順サーチ", "0　正順サーチ"};
constexpr DigitCaptions kStandardClock{"1　全てのコマンドで標準クロックメニューを使用する",
                                       "0　全てのコマンドで標準クロックメニューを使用しない"};
constexpr DigitCaptions kLayerSwitch{"1　左AM6クロックメニューの属性取得時レイヤ非表示化への切替行わない",
                                     "0　左AM6クロックメニューの属性取得時レイヤ非表示化への切替行う"};
constexpr DigitCaptions kDimension{"1　線コマンドの寸法値を保持する", "0　線コマンドの寸法値を保持しない"};

// Shown when hovering over the dot-count group.
constexpr std::string_view kHintDots =
    "デフォルト10ドット　環境設定ファイルでのみ設定可　環境ファイル書出しのとき、この数値は書出されない";
// Shown when hovering over the layer-hiding labels, because the list itself offers these extra
// values.
constexpr std::string_view kHintAllLayers = "2または3を記述すると全レイヤ非表示を全レイヤ表示のみにする";

constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎一般設定",
    "",
    "         ①クロスラインカーソルを使用する",
    "           (0:クロスラインカーソルを使用しない    )",
    "           (1:常時クロスラインカーソルを使用する  )",
    "           (2:範囲指定のみクロスラインカーソル    )",
    "           (3:範囲始点のみクロスラインカーソル    )",
    "             ｜",
    "             ｜②表示のみのレイヤも属性取得",
    "             ｜ (0:属性取得をしない   1:属性取得をする)",
    "             ｜   ｜",
    "             ｜   ｜③逆順描画",
    "             ｜   ｜ (0:正順描画  1:逆順描画)",
    "             ｜   ｜   ｜",
    "             ｜   ｜   ｜④逆順サーチ ",
    "             ｜   ｜   ｜  (0:正順サーチ   1:逆順サーチ)",
    "             ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜⑤AUTOモードから他コマンド移行した場合の",
    "             ｜   ｜   ｜   ｜  クロックメニューを次のように設定する。",
    "             ｜   ｜   ｜   ｜  0 : 他コマンド毎のクロックメニュー",
    "             ｜   ｜   ｜   ｜  1 : コマンド選択をAUTOモードクロックメニュー",
    "             ｜   ｜   ｜   ｜  2 : 全てAUTOモードクロックメニュー",
    "             ｜   ｜   ｜   ｜  3 : 範囲選択のとき再度範囲選択で追加選択",
    "             ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜⑥全てのコマンドで標準クロックメニューを",
    "             ｜   ｜   ｜   ｜   ｜  使用（0:使用しない  1:使用する）",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ",
    "             ｜   ｜   ｜   ｜   ｜   ｜⑦ﾚｲﾔ非表示化を表示のみﾚｲﾔ化にする",
    "             ｜   ｜   ｜   ｜   ｜   ｜( 0:ﾚｲﾔ非表示化  1:表示のみﾚｲﾔ化 )",
    "             ｜   ｜   ｜   ｜   ｜   ｜  2または3を記述すると全レイヤ非表示",
    "             ｜   ｜   ｜   ｜   ｜   ｜   を全レイヤ表示のみにする",
    "             ｜   ｜   ｜   ｜   ｜   ｜( 2:ﾚｲﾔ非表示化  3:表示のみﾚｲﾔ化 )",
    "             ｜   ｜   ｜   ｜   ｜   ｜十の位に１を記述すると、左AM6クロック",
    "             ｜   ｜   ｜   ｜   ｜   ｜メニューの属性取得のときにレイヤ非表示",
    "             ｜   ｜   ｜   ｜   ｜   ｜化への切り替えを行わない",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜ ",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜⑧線コマンドの寸法値を保持 ",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜ (0:保持しない 1:保持する)",
    "             ↓   ↓   ↓   ↓   ↓   ↓   ↓   ↓ ",
    "S_COMM_4 =    0    0    0    0    1    0    0    0   10 ",
    "                                                     ↑",
    "                        ⑨読取り点とデータのサーチ範囲のドット数指定(5～30)",
    "                          デフォルト10ドット",
    "                          環境設定ファイルでのみ設定可",
    "                          環境ファイル書出しのとき、この数値は書出されない",
    "",
    "",
};

// Applied to all three drop-down lists in the constructor.
const platform::Font kListFont{"MS UI Gothic", 9, false};

}  // namespace

A07_S_COMM_4::A07_S_COMM_4(Context& ctx) : EditorForm(ctx, "A07_S_COMM_4", "◎一般設定", 10100, 3480) {
    designKeyName(L6, 360, 120, 1005, 195, "[S_COMM_4]");
    VS.move(120, 480, 135, 2175);
    useGridHeightBar(VS);
    Cm解説.move(540, 2220, 1400, 375);
    Cm編集終了[0].move(1935, 2220, 1400, 375);
    Cm編集終了[1].move(3330, 2220, 1400, 375);
    List1.move(240, 3840, 735, 240);
    StBar.move(0, 2700, 10005, 255);
    useStatusBar(StBar);

    Label1.move(465, 435, 2700, 255);
    Label1.setCaption("クロスラインカーソルを使用する：");
    Label1.setAlignment(platform::Alignment::Right);
    Cmクロス.move(3180, 315, 3050, 300);
    Ch属性.move(420, 720, 3435, 225);
    Ch属性.setCaption(std::string(kAttribute.off));
    Ch描画.move(420, 1065, 1455, 225);
    Ch描画.setCaption(std::string(kDrawOrder.off));
    Chサーチ.move(1980, 1065, 1575, 225);
    Chサーチ.setCaption(std::string(kSearchOrder.off));
    Label8.move(360, 1380, 3000, 375);
    Label8.setCaption("AUTOモードから他コマンド移行した場合のクロックメニュー：");
    Label8.setAlignment(platform::Alignment::Right);
    Cmクロックメニュー.move(3420, 1500, 3050, 300);
    Ch標準クロック.move(360, 1860, 4875, 225);
    Ch標準クロック.setCaption(std::string(kStandardClock.off));
    Chレイヤ切替.move(3960, 720, 5955, 255);
    Chレイヤ切替.setCaption(std::string(kLayerSwitch.off));
    L1[0].move(3780, 1095, 3000, 255);
    L1[0].setCaption("ﾚｲﾔ非表示化を表示のみﾚｲﾔ化にする：");
    L1[0].setAlignment(platform::Alignment::Right);
    L1[1].move(6780, 960, 3180, 450);
    Cmレイヤ.move(6840, 1035, 3050, 300);
    Ch寸法値.move(6780, 1500, 3075, 225);
    Ch寸法値.setCaption(std::string(kDimension.off));
    Label2[0].move(5460, 2040, 3450, 300);
    Label2[0].setCaption("読取り点とデータサーチ範囲のドット数指定：");
    Label2[0].setAlignment(platform::Alignment::Right);
    Label2[1].move(7080, 2340, 1995, 360);
    Sc読取ドット.move(7140, 2400, 1800, 200);
    // A range of 5 to 30 with a start at 10 matches field 9 in the diagram and the built-in
    // default.
    designSlider(Sc読取ドット, 5, 30, 1, 10);
    designValueLabel(L読取ドット, 6240, 2340, 795, 285, "10");
    for (platform::ComboBox* c : {&Cmクロス, &Cmクロックメニュー, &Cmレイヤ}) {
        c->setStyle(platform::ComboStyle::DropDownList);
        c->setFont(kListFont);
    }

    // Unlike the lists and the slider, the boxes get no handler of their own here.
    useDigitBox(Ch属性, kAttribute);
    useDigitBox(Ch描画, kDrawOrder);
    useDigitBox(Chサーチ, kSearchOrder);
    useDigitBox(Ch標準クロック, kStandardClock);
    useDigitBox(Chレイヤ切替, kLayerSwitch);
    useDigitBox(Ch寸法値, kDimension);
    Cmクロス.onClick = [this] { Cmクロス_Click(); };
    Cmクロックメニュー.onClick = [this] { Cmクロックメニュー_Click(); };
    Cmレイヤ.onClick = [this] { Cmレイヤ_Click(); };
    Sc読取ドット.onChange = [this] { Sc読取ドット_Change(); };
    // Change and scroll go to separate handlers; only the change handler refreshes the label and
    // writes.
    Sc読取ドット.onScroll = [this] { Sc読取ドット_Scroll(); };
    for (platform::Label* l : {&Label2[0], &Label2[1], &L読取ドット}) setHoverHint(*l, std::string(kHintDots));
    for (platform::Label* l : {&L1[0], &L1[1]}) setHoverHint(*l, std::string(kHintAllLayers));
}

void A07_S_COMM_4::loadFields() {
    // The lists are filled under the loading flag, so their first selections write nothing.
    fillItems(Cmクロス, kCrossItems, 0);
    // Index 1 matches the default clock token "1", while the other two lists start at 0.
    fillItems(Cmクロックメニュー, kClockItems, 1);
    fillItems(Cmレイヤ, kLayerItems, 0);
    parseKey([&] {
        HeldParse f(held_, st_.EditRow[1], startText(st_.EditValue[1], kBuiltinDefault));
        // A field its control cannot hold (a token that names no item of a list, a number a
        // box refuses) stays as read and the later fields are still read.
        auto list = [&](platform::ComboBox& l) {
            // When no item begins with the token, the token is held rather than dropped, so it is
            // written back unchanged.
            if (!selectItemByFirstChar(l, f.next())) f.holdLast(l);
        };
        list(Cmクロス);
        if (f.atEnd()) return;
        for (platform::CheckBox* b : {&Ch属性, &Ch描画, &Chサーチ}) {
            f.box(*b);
            if (f.atEnd()) return;
        }
        list(Cmクロックメニュー);
        if (f.atEnd()) return;
        f.box(Ch標準クロック);
        if (f.atEnd()) return;

        // Tens digit: the left AM6 exception; ones digit: the layer hiding. One character
        // sets only the ones.
        f.takeDigits(2, {&Chレイヤ切替, &Cmレイヤ}, [&](const std::string& t) {
            const auto digits = unpackDigits(t, 2);
            if (digits[0]) Chレイヤ切替.setValue(fieldNumber(*digits[0]));
            if (digits[1] && !selectItemByFirstChar(Cmレイヤ, *digits[1]))
                throw platform::InvalidValue("no layer item has the digit");
        });
        if (f.atEnd()) return;
        f.box(Ch寸法値);
        if (f.atEnd()) return;

        // The dot range is one token; surplus fields are ignored.
        f.bar(Sc読取ドット, &L読取ドット);
    });
}

void A07_S_COMM_4::コマンド書込() {
    // Token 7 puts Chレイヤ切替's value before the layer digit, mirroring the parse, which reads the
    // tens first.
    st_.EditValue[1] = held_.join(st_.EditRow[1], {
        firstChar(Cmクロス.text()), boxValue(Ch属性), boxValue(Ch描画), boxValue(Chサーチ),
        firstChar(Cmクロックメニュー.text()), boxValue(Ch標準クロック),
        boxValue(Chレイヤ切替) + firstChar(Cmレイヤ.text()), boxValue(Ch寸法値), L読取ドット.caption(),
    });
    writeKey(st_.EditRow[1], st_.EditValue[1]);
}

void A07_S_COMM_4::Sc読取ドット_Change() {
    // The label is refreshed before liveWrite because the write takes the dot count from L読取ドット's
    // caption.
    L読取ドット.setCaption(std::to_string(Sc読取ドット.value()));
    liveWrite();
}

KeyDiagram A07_S_COMM_4::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
