/*
 * Edits the layer keys: LAYNAM_N, then the name, colour, width and type line of each group.
 * loadFields cuts each group's start texts into the tables names_, colours_, widths_ and types_.
 * The controls then edit the cells of the chosen group (st_.SelIndex) and layer (curLayer_, with
 * st_.SelIndex2 one higher). Each edit recomposes that group's line and writes it through
 * writeRowText to the grid's write column, the cover and the main window's label. While code
 * itself sets controls, st_.SetGuard is held so that the handlers return without writing. The
 * constructor lays out and wires the controls, loadFields fills the tables, and afterLoad selects
 * the group and writes the row of the double-clicked key.
 */
#include "editors/layers/R01_LAYNAM_COL_TYP.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "catalogue/catalogue.h"
#include "editors/framework/fields.h"
#include "editors/framework/free_text.h"
#include "platform/forms/flag_guard.h"
#include "platform/text/cp932.h"
#include "platform/text/number.h"

namespace pelko {

using platform::rgb;

namespace {

// Local copies of the class counts, so that the helpers outside the class can use them in constant
// expressions such as the case label in nameDefault.
constexpr int kGroups = R01_LAYNAM_COL_TYP::kGroups;
constexpr int kLayers = R01_LAYNAM_COL_TYP::kLayers;

// Name lines used when a start text is empty; kNameDefaultEmpty holds only commas, so every name
// in it is empty.
constexpr std::string_view kNameDefaultEmpty = ",,,,,,,,,,,,,,,,";
constexpr std::string_view kNameDefault0 = "一般図,通り芯,躯体,仕上,建具,その他,寸法,ハッチ,,,,,,,,,";
constexpr std::string_view kNameDefault1 = "1グル-プ,1-0ﾚｲﾔ,1-1ﾚｲﾔ,1-2ﾚｲﾔ,1-3ﾚｲﾔ,1-4ﾚｲﾔ,1-5ﾚｲﾔ,1-6ﾚｲﾔ";
constexpr std::string_view kNameDefault2 = "2グル-プ,,,,,,,,,,,2-Aﾚｲﾔ,2-Bﾚｲﾔ,2-Cﾚｲﾔ,2-Dﾚｲﾔ,2-Eﾚｲﾔ,2-Fﾚｲﾔ";
constexpr std::string_view kNameDefaultF =
    "Fグル-プ,F-0ﾚｲﾔ,F-1ﾚｲﾔ,F-2ﾚｲﾔ,F-3ﾚｲﾔ,F-4ﾚｲﾔ,F-5ﾚｲﾔ,F-6ﾚｲﾔ,F-7ﾚｲﾔ,F-8ﾚｲﾔ,F-9ﾚｲﾔ,F-Aﾚｲﾔ,F-Bﾚｲﾔ,F-Cﾚｲﾔ,F-Dﾚｲﾔ,"
    "F-Eﾚｲﾔ,F-Fﾚｲﾔ";
// Number lines used when a start text is empty or short; kZerosLast3 serves group F of LAYCOL and
// LAYTYP, and kWidthDefault serves every LAYWID group.
constexpr std::string_view kZeros = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
constexpr std::string_view kZerosLast3 = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 3";
constexpr std::string_view kWidthDefault = "-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1";

// Groups 0, 1, 2 and the last group have their own default names; every other group gets the
// all-empty line.
std::string_view nameDefault(int group) {
    switch (group) {
        case 0: return kNameDefault0;
        case 1: return kNameDefault1;
        case 2: return kNameDefault2;
        case kGroups - 1: return kNameDefaultF;
        default: return kNameDefaultEmpty;
    }
}
// LAYCOL_F and LAYTYP_F switch layer F of group F to 3.
std::string_view colourOrTypeDefault(int group) { return group == kGroups - 1 ? kZerosLast3 : kZeros; }

// The default of one number field, for a field that a short key text leaves out: a line is
// always written with all 16 numbers, never with an empty field.
std::string numberDefault(std::string_view keyDefault, int layer) {
    // Returns field number `layer` (counted from 0) of the default line. For example,
    // numberDefault(kZerosLast3, 15) cuts sixteen fields and returns the last one, "3", while
    // layer 0 returns "0".
    FieldCutter f{std::string(keyDefault)};
    std::string field;
    for (int j = 0; j <= layer; ++j) field = f.next();
    return field;
}

// The window caption, which is also passed to EditorForm together with the form's design width and
// height.
constexpr std::string_view kCaption = "◎レイヤー名設定";
constexpr std::string_view kCancelTip =
    " 大項目：◎レイヤー名設定　◎レイヤーごとの線色の既定値設定　◎レイヤーごとの線幅の既定値設定　"
    "◎レイヤーごとの線種の既定値設定 ";
// kCommaDesign is the Chカンマ caption set at design time; once the box is shown, showDigitCaption
// replaces it with one of the kCommaCaptions pair.
constexpr std::string_view kCommaDesign =
    "0   「LAYNAM_0」～「LAYNAM_F」 に半角カンマを続けて記述したときの\r\n"
    "　　 グループ名又はレイヤー名の扱いの設定　　名前が変更されない";
constexpr DigitCaptions kCommaCaptions{
    "1   「LAYNAM_0」～「LAYNAM_F」 に半角カンマを続けて記述したときの\r"
    "　　　 グループ名又はレイヤー名の扱いの設定　　名前が無名になる",
    "0   「LAYNAM_0」～「LAYNAM_F」 に半角カンマを続けて記述したときの\r"
    "　　　 グループ名又はレイヤー名の扱いの設定　　名前が変更されない",
};
// Hints that Tレイヤ_MouseMove shows for the group box and the layer box; the byte limits themselves
// are applied in Tレイヤ_Change through kGroupNameBytes and kLayerNameBytes.
constexpr std::string_view kHintGroupName = "グループ名を文字数１８バイト以下で書き込みます";
constexpr std::string_view kHintLayerName = "レイヤー名を文字数１６バイト以下で書き込みます";
// Also marks that nothing has been copied yet: after a copy, Coc[0] shows the group digit instead,
// and レイヤコピーチェック compares its caption with this text.
constexpr std::string_view kCopyCaption = "コピー";

// In the order of Op線幅 0 to 2, which Op線幅_Click maps to the stored width "-1", the stored width
// "-2" and a number taken from the bars.
constexpr std::array<std::string_view, 3> kWidthOptions{
    "線属性ダイアログの線色（レイヤーごとに指定された線色）に対する線幅に変更",
    "レイヤーごとの線色により線色が変更されても線幅は変更されない",
    "現在の線色（レイヤーごとの線色により変更された線色）に対する線幅を指定する",
};
// In the order colour, type, width; the constructor reorders them to the top-down order of the
// bands, which is colour, width, type.
constexpr std::array<std::string_view, 3> kSectionTitles{
    "◎レイヤーごとの線色の既定値設定",
    "◎レイヤーごとの線種の既定値設定",
    "◎レイヤーごとの線幅の既定値設定",
};

// Line colours 0 to 9; line types 0 to 19 without 10.
constexpr std::string_view kColourItems[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
// "10" is left out, so showListCell finds no item for a stored type of 10 and the list shows
// nothing.
constexpr std::string_view kTypeItems[] = {"0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",
                                           "11", "12", "13", "14", "15", "16", "17", "18", "19"};

// kBandBack fills the section bands (Lab 1, 3 and 5) in loadFields; kNameBack is the white behind
// names and number values.
constexpr platform::Color kBandBack = rgb(0, 96, 249);
constexpr platform::Color kNameBack = rgb(255, 255, 255);


// The explanatory text that keyDiagram returns for display; the editor never reads or parses these
// lines.
constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎レイヤー名設定「LAYNAM_N」、「LAYNAM_0」～「LAYNAM_F」",
    "　　レイヤーグループ毎に、グループ名,０レイヤー名,１レイヤー名,・・・・",
    "　　の順に１行で（改行を途中に入れない）記述します。",
    "　  名前は、 ','（半角カンマ）で区切ります。",
    "　　半角カンマを続けて記述すると、「LAYNAM_N = 0」の場合はそのグループ名又は",
    "　　レイヤー名は変更されず、「LAYNAM_N = 1」の場合はグループ名又はレイヤー名",
    "　　が無名になります。",
    "    グループ名は１８バイト，レイヤー名は１６バイト以下で設定してください。",
    "　　ただし、プロテクトレイヤのレイヤ名は設定（変更）できない。",
    "　　",
    "  記述例",
    "        ①「LAYNAM_0」～「LAYNAM_F」 に半角カンマを続けて記述したときの",
    "          グループ名又はレイヤー名の扱いの設定",
    "          （0:名前が変更されない  1:名前が無名になる）",
    "          ↓ ",
    "LAYNAM_N =  0",
    "",
    "LAYNAM_0 =一般図,通り芯,躯体,仕上,建具,その他,寸法,ハッチ,,,,,,,,,",
    "",
    "LAYNAM_1 =1グル-プ,1-0ﾚｲﾔ,1-1ﾚｲﾔ,1-2ﾚｲﾔ,1-3ﾚｲﾔ,1-4ﾚｲﾔ,1-5ﾚｲﾔ,1-6ﾚｲﾔ",
    "",
    "LAYNAM_2 =2グル-プ,,,,,,,,,,,2-Aﾚｲﾔ,2-Bﾚｲﾔ,2-Cﾚｲﾔ,2-Dﾚｲﾔ,2-Eﾚｲﾔ,2-Fﾚｲﾔ",
    "",
    "LAYNAM_3 =,,,,,,,,,,,,,,,,",
    "LAYNAM_4 =,,,,,,,,,,,,,,,,",
    "LAYNAM_5 =,,,,,,,,,,,,,,,,",
    "LAYNAM_6 =,,,,,,,,,,,,,,,,",
    "LAYNAM_7 =,,,,,,,,,,,,,,,,",
    "LAYNAM_8 =,,,,,,,,,,,,,,,,",
    "LAYNAM_9 =,,,,,,,,,,,,,,,,",
    "LAYNAM_A =,,,,,,,,,,,,,,,,",
    "LAYNAM_B =,,,,,,,,,,,,,,,,",
    "LAYNAM_C =,,,,,,,,,,,,,,,,",
    "LAYNAM_D =,,,,,,,,,,,,,,,,",
    "LAYNAM_E =,,,,,,,,,,,,,,,,",
    "",
    "LAYNAM_F =Fグル-プ,F-0ﾚｲﾔ,F-1ﾚｲﾔ,F-2ﾚｲﾔ,F-3ﾚｲﾔ,F-4ﾚｲﾔ,F-5ﾚｲﾔ,F-6ﾚｲﾔ,F-7ﾚｲﾔ,F-8ﾚｲﾔ,F-9ﾚｲﾔ,F-Aﾚｲﾔ,F-Bﾚｲﾔ,F-Cﾚｲﾔ,F-Dﾚｲﾔ,F-Eﾚｲﾔ,F-Fﾚｲﾔ",
    "",
    "",
    "",
    "◎レイヤーごとの線色の既定値設定（初期値：「0」）",
    "　　書込レイヤーを変えた時、指定した線色に切替わります。",
    "　　0 を指定すると線色の切替えを行いません。( 0～9   9は補助線)",
    "",
    "  記述例",
    "   ｸﾞﾙｰﾌﾟ|←               レイヤ                      →|",
    "     ↓   (0)(1)(2)(3)(4)(5)(6)(7)(8)(9)(a)(b)(c)(d)(e)(f)",
    "LAYCOL_0 =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYCOL_1 =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYCOL_2 =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYCOL_3 =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYCOL_4 =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYCOL_5 =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYCOL_6 =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYCOL_7 =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYCOL_8 =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYCOL_9 =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYCOL_A =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYCOL_B =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYCOL_C =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYCOL_D =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYCOL_E =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYCOL_F =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  3 ",
    "                                                        ↑",
    "　　　　　　　　　　　　　　　　　　　FｸﾞﾙｰﾌﾟFﾚｲﾔの線色を3に設定した例",
    "",
    "◎レイヤーごとの線幅の既定値設定（初期値：「-1」）",
    "※※※※「線幅を1/100mm単位とする」の設定の場合に有効 ※※※※",
    "　書込レイヤーを変えた時、指定した線幅に切替わる( (-2)～30000 )。",
    " a.(-2)を指定すると、レイヤーごとの線色により線色が変更されても線幅は変更され",
    "   ない。",
    " b.(-1)を指定すると、線幅は線属性ダイアログで設定されている現在の線色",
    "  （レイヤーごとの線色により変更された線色）に対する線幅に変更される。",
    " c.(0)～(30000)を指定すると、レイヤーごとの線幅の指定値になり、現在の線色",
    "  （レイヤーごとの線色により変更された線色）に対する線幅が指定値に変更される。",
    "",
    "  記述例",
    "   ｸﾞﾙｰﾌﾟ|←               レイヤ                      →|",
    "     ↓   (0)(1)(2)(3)(4)(5)(6)(7)(8)(9)(a)(b)(c)(d)(e)(f)",
    "LAYWID_0 = -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 ",
    "LAYWID_1 = -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 ",
    "LAYWID_2 = -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 ",
    "LAYWID_3 = -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 ",
    "LAYWID_4 = -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 ",
    "LAYWID_5 = -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 ",
    "LAYWID_6 = -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 ",
    "LAYWID_7 = -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 ",
    "LAYWID_8 = -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 ",
    "LAYWID_9 = -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 ",
    "LAYWID_A = -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 ",
    "LAYWID_B = -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 ",
    "LAYWID_C = -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 ",
    "LAYWID_D = -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 ",
    "LAYWID_E = -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 ",
    "LAYWID_F = -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 ",
    "",
    "",
    "◎レイヤーごとの線種の既定値設定（初期値：「0」）",
    "　　書込レイヤーを変えた時、指定した線種に切替わります。",
    "　　0 を指定すると線種の切替えを行いません。( 0～19   ただし、10を除く)",
    "",
    "  記述例",
    "   ｸﾞﾙｰﾌﾟ|←               レイヤ                      →|",
    "     ↓   (0)(1)(2)(3)(4)(5)(6)(7)(8)(9)(a)(b)(c)(d)(e)(f)",
    "LAYTYP_0 =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYTYP_1 =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYTYP_2 =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYTYP_3 =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYTYP_4 =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYTYP_5 =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYTYP_6 =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYTYP_7 =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYTYP_8 =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYTYP_9 =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYTYP_A =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYTYP_B =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYTYP_C =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYTYP_D =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYTYP_E =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ",
    "LAYTYP_F =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  3 ",
    "                                                        ↑",
    "　　　　　　　　　　　　　　　　　　　FｸﾞﾙｰﾌﾟFﾚｲﾔの線種を3に設定した例",
    "",
    "",
};

// Joins the sixteen cells in layer order with joinFields; the same text goes to the Lレイヤ labels
// and to the LAYCOL, LAYTYP and LAYWID rows.
std::string numberLine(const std::array<std::string, kLayers>& cells) {
    return joinFields(std::vector<std::string>(cells.begin(), cells.end()));
}

// A stored width as the options and bars show it.
struct WidthParts {
    // kind defaults to Unknown, so the bare {} returned by readWidth means a width that no control
    // can show.
    enum Kind { Dialog, Keep, Number, Unknown } kind = Unknown;
    int hundreds = 0;  // 1 to 300 for 100 and more, else 0
    int units = 0;
};

// "-1" and "-2" are their options; any other text is read as a number. A whole number from 0
// to 30000 takes the bars, its hundreds and units taken from the number itself (not from the
// characters of the text, which would read "99.6" as 99 hundreds and 1). Anything else is a
// width no control can show.
WidthParts readWidth(const std::string& w) {
    // Only these exact texts select the two options; any other spelling goes on to be read as a
    // number.
    if (w == "-1") return {WidthParts::Dialog};
    if (w == "-2") return {WidthParts::Keep};
    double x = 0;
    // A number too large for leadingNumber to read raises Overflow, which is treated as an unknown
    // width.
    try {
        x = platform::text::leadingNumber(w);
    } catch (const platform::text::Overflow&) {
        return {};
    }
    // For example, "99.6" fails the whole-number test, "30001" and "-3" fail the range test, and
    // all three therefore come back Unknown.
    if (!std::isfinite(x) || x != std::floor(x) || x < 0 || x > 30000) return {};
    const int n = static_cast<int>(x);
    // Worked cases: 1250 gives 12 hundreds and 50 units, 30000 gives 300 and 0, 100 gives 1 and 0,
    // and 45 gives 0 hundreds and 45 units.
    if (n >= 100) return {WidthParts::Number, n / 100, n % 100};
    return {WidthParts::Number, 0, n};
}

}  // namespace

// Each Label needs its form and its name when it is built, so an index sequence expands one braced
// initialiser per layer; the names start at Label6 and count up by one per layer.
std::array<platform::Label, kLayers> R01_LAYNAM_COL_TYP::layerDigitLabels(platform::Form& form) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<platform::Label, kLayers>{platform::Label{form, "Label" + std::to_string(6 + I)}...};
    }(std::make_index_sequence<kLayers>{});
}

R01_LAYNAM_COL_TYP::R01_LAYNAM_COL_TYP(Context& ctx)
    : EditorForm(ctx, "R01_LAYNAM_COL_TYP", std::string(kCaption), 7580, 10060) {
    // keyLabel sets up a key caption at a fixed height of 260 and gives it the bold key font; LGn,
    // LCn, LTn and LWn all use it.
    const platform::Font keyFont{"ＭＳ Ｐゴシック", 9.75, true};
    auto keyLabel = [&](platform::Label& l, int left, int top, int width, std::string caption) {
        designKeyName(l, left, top, width, 260, std::move(caption));
        l.setFont(keyFont);
    };

    designKeyName(LAY, 300, 200, 1080, 240, "[LAYNAM_N] ");
    Chカンマ.move(1400, 60, 5900, 465);
    Chカンマ.setCaption(std::string(kCommaDesign));
    VS.move(100, 500, 135, 3200);
    useGridHeightBar(VS);

    // Fr[0] holds every name control; the controls listed below are placed inside it before they
    // are moved.
    Fr[0].move(350, 580, 7020, 3140);
    Fr[0].setCaption("グループ 0 内のレイヤー名一覧：");
    for (platform::Control* c : {static_cast<platform::Control*>(&Label4), static_cast<platform::Control*>(&Lray),
                                 static_cast<platform::Control*>(&Tレイヤ[0]), static_cast<platform::Control*>(&Tレイヤ[1]),
                                 static_cast<platform::Control*>(&Frame4), static_cast<platform::Control*>(&Frame2),
                                 static_cast<platform::Control*>(&Frame3), static_cast<platform::Control*>(&Frame1),
                                 static_cast<platform::Control*>(&Label2)})
        c->setContainer(&Fr[0]);
    Label4.move(120, 320, 1000, 240);
    Label4.setCaption("グループ名：");
    Tレイヤ[0].move(1125, 260, 2300, 330);
    Lray.move(3525, 320, 1000, 240);
    Lray.setCaption("レイヤー名：");
    Tレイヤ[1].move(4560, 260, 2300, 330);

    // The copy strip lies over the empty tops of the group options' right column and the
    // name list's left column.
    Frame4.move(1125, 660, 3400, 375);
    Frame4.setBorder(false);
    LGn.setContainer(&Frame4);
    keyLabel(LGn, 60, 60, 1560, "[LAYNAM_0]");
    for (int k = 0; k < 2; ++k) {
        platform::CommandButton& b = Coc[idx(k)];
        b.setContainer(&Frame4);
        b.move(k == 0 ? 1700 : 2490, 30, 800, 300);
        b.setGraphical(true);
        b.setCaption(k == 0 ? std::string(kCopyCaption) : "貼付");
    }
    // The paste button stays disabled until a copy has been made; レイヤコピーチェック enables it
    // afterwards.
    Coc[1].setEnabled(false);

    // A little wider than designed, so that "Group F" is not cut in the real fonts.
    Frame2.move(100, 640, 2100, 2115);
    Frame2.setBorder(false);
    for (int g = 0; g < kGroups; ++g) {
        platform::OptionButton& o = Oph[idx(g)];
        o.setContainer(&Frame2);
        // Groups 0 to 8 on the left; 9 to F on the right, two lines lower, below the strip.
        const int line = g < 9 ? g : g - 9 + 2;
        o.move(g < 9 ? 0 : 1040, 60 + 228 * line, 1040, 228);
        o.setCaption("Group " + hexDigitText(g));
    }
    Oph[0].setValue(true);

    Frame3.move(2220, 640, 4695, 2100);
    Frame3.setBorder(false);
    // Two columns of eight: layer 9 (i = 9) goes to left 2400 and top 420 + 210 = 630. Its name
    // label is layerName(i + 1), because slot 0 of a name line is the group name.
    for (int i = 0; i < kLayers; ++i) {
        const int left = i < 8 ? 60 : 2400;
        const int top = 420 + 210 * (i % 8);
        platform::Label& d = LayerDigit[idx(i)];
        d.setContainer(&Frame3);
        d.move(left, top, 200, 200);
        d.setCaption(hexDigitText(i));
        d.setAlignment(platform::Alignment::Center);
        platform::Label& n = layerName(i + 1);
        n.setContainer(&Frame3);
        n.move(left + 240, top, 2000, 200);
        n.setBackColor(kNameBack);
    }

    // Sixteen round options with their digits do not fit the strip in the real fonts: the
    // layer options are drawn as a row of toggle buttons, the chosen one pressed.
    Label2.move(100, 2830, 760, 240);
    Label2.setCaption("レイヤー");
    Frame1.move(880, 2760, 6100, 340);
    Frame1.setBorder(false);
    // The toggles are numbered 1 to kLayers, which is the numbering Opw_Click receives. The last
    // one, at 20 + 380 × 15 = 5720 and 370 wide, ends at 6090, inside the 6100-wide frame.
    for (int i = 1; i <= kLayers; ++i) {
        platform::OptionButton& o = opw(i);
        o.setContainer(&Frame1);
        o.setGraphical(true);
        o.move(20 + 380 * (i - 1), 20, 370, 300);
        o.setCaption(hexDigitText(i - 1));
    }
    // This matches st_.SelIndex2 = 1 and curLayer_ = 0, which loadFields sets at every opening.
    opw(1).setValue(true);

    // Section titles over their bands: colour, width, type.
    constexpr std::array<int, 3> kBandTop{3800, 4940, 7700};
    constexpr std::array<int, 3> kBandLeft{0, 0, -60};
    constexpr std::array<int, 3> kBandWidth{8205, 8325, 8325};
    constexpr std::array<int, 3> kTitleLeft{160, 160, 200};
    // Lab[title] is a title and Lab[title + 1] is its band, so Lab 0 and 1 serve colour, 4 and 5
    // serve width, and 2 and 3 serve type; loadFields colours the bands 1, 3 and 5.
    constexpr std::array<int, 3> kTitleIndex{0, 4, 2};
    constexpr std::array<std::string_view, 3> kTitleText{kSectionTitles[0], kSectionTitles[2], kSectionTitles[1]};
    for (int s = 0; s < 3; ++s) {
        const auto k = idx(s);
        const int title = kTitleIndex[k];
        std::optional<platform::Label>& band = Lab[idx(title + 1)];
        // This loop emplaces all six Lab slots; the mouse-move wiring further down dereferences
        // each of them, so it must run after this loop.
        band.emplace(*this, "Lab", title + 1);
        band->move(kBandLeft[k], kBandTop[k], kBandWidth[k], 375);
        Lab[idx(title)].emplace(*this, "Lab", title);
        platform::Label& t = *Lab[idx(title)];
        t.move(kTitleLeft[k], kBandTop[k] + 80, 4500, 260);
        t.setCaption(std::string(kTitleText[k]));
        t.setTransparent(true);
        t.setForeColor(platform::kWhite);
        t.setFont({"MS UI Gothic", 9.75, true});
    }

    // Colour and type: a key caption, the list of the current layer, the group's line.
    const std::array<platform::Label*, 2> listKeys{&LCn, &LTn};
    // k = 0 is the colour section in Fr[1] and k = 1 is the type section in Fr[3]; the width
    // section has its own layout in Fr[2].
    for (int k = 0; k < 2; ++k) {
        platform::Frame& f = Fr[idx(k == 0 ? 1 : 3)];
        f.move(120, k == 0 ? 4200 : 8100, 7260, 660);
        listKeys[idx(k)]->setContainer(&f);
        keyLabel(*listKeys[idx(k)], 120, 250, 1500, k == 0 ? "[LAYCOL_0]" : "[LAYTYP_0]");
        Cmレイヤ[idx(k)].setContainer(&f);
        Cmレイヤ[idx(k)].move(1700, 220, 600, 300);
        Cmレイヤ[idx(k)].setStyle(platform::ComboStyle::DropDownList);
        Lレイヤ[idx(k)].setContainer(&f);
        Lレイヤ[idx(k)].move(2460, 200, 4600, 360);
        Lレイヤ[idx(k)].setCaption(std::string(kZeros));
        Lレイヤ[idx(k)].setBorder(true);
        Lレイヤ[idx(k)].setBackColor(kNameBack);
        Lレイヤ[idx(k)].setFont({"ＭＳ ゴシック", 11.25, false});
    }

    // Width: units bar, the box that brings in the hundreds bar, the group's 16 widths under
    // their layer digits, and the three kinds of width.
    Fr[2].move(120, 5340, 7260, 2300);
    for (platform::Control* c :
         {static_cast<platform::Control*>(&LWn), static_cast<platform::Control*>(&Sc線幅0),
          static_cast<platform::Control*>(&Sc線幅1), static_cast<platform::Control*>(&LvT),
          static_cast<platform::Control*>(&Ch桁大)})
        c->setContainer(&Fr[2]);
    keyLabel(LWn, 120, 250, 1500, "[LAYWID_0]");
    // Sc線幅0 holds the units, 0 to 99 as the LvT caption says, and Sc線幅1 holds the hundreds; at 300
    // hundreds Sc線幅0_Change forces the units to 0, so the top is 30000.
    designSlider(Sc線幅0, 0, 99, 10, 0);
    Sc線幅0.move(120, 700, 2000, 160);
    LvT.move(1100, 500, 900, 200);
    LvT.setCaption("0 ～ 99");
    Ch桁大.move(1180, 920, 1100, 240);
    Ch桁大.setCaption("100以上");
    // Checked at design time only: 線幅初期化 clears this box at every group or layer choice, and
    // showWidthInGroup checks it again for widths of 100 and more.
    Ch桁大.setValue(1);
    designSlider(Sc線幅1, 1, 300, 10, 1);
    Sc線幅1.move(120, 1160, 2000, 160);
    // Two rows of eight under the layer digits: layer 10 (i = 10) goes to left 2300 + 600 × 2 =
    // 3500 and top 840, with its value label 200 lower.
    for (int i = 0; i < kLayers; ++i) {
        const int left = 2300 + 600 * (i % 8);
        const int top = i < 8 ? 360 : 840;
        platform::Label& d = Lv[idx(i)];
        d.setContainer(&Fr[2]);
        d.move(left, top, 560, 200);
        d.setCaption(hexDigitText(i));
        d.setAlignment(platform::Alignment::Center);
        // Only the current layer's digit is lit; the first layer is current at opening.
        d.setEnabled(i == 0);
        platform::Label& w = L線幅[idx(i)];
        w.setContainer(&Fr[2]);
        w.move(left, top + 200, 560, 240);
        w.setAlignment(platform::Alignment::Center);
        w.setBorder(true);
        w.setBackColor(kNameBack);
        w.setCaption("-1");
    }
    // The three options are placed at tops 1320, 1640 and 1940.
    for (int k = 0; k < 3; ++k) {
        platform::OptionButton& o = Op線幅[idx(k)];
        o.setContainer(&Fr[2]);
        o.move(240, 1320 + (k == 0 ? 0 : k == 1 ? 320 : 620), 6900, 300);
        o.setCaption(std::string(kWidthOptions[idx(k)]));
    }
    // This is only the design-time choice; at opening, showWidthInGroup sets the option that
    // matches the current layer's stored width.
    Op線幅[2].setValue(true);

    Cm解説.move(1305, 8800, 1800, 375);
    Cm編集終了[0].move(3105, 8800, 1800, 375);
    Cm編集終了[1].move(4905, 8800, 1800, 375);
    Cm編集終了[1].setToolTipText(std::string(kCancelTip));
    List1.move(16440, 9360, 735, 240);
    StBar.move(0, 9300, 7580, 300);
    useStatusBar(StBar);
    useHoverArming();
    useMajorItemCover();

    // Each handler of a control array is given that control's index, the same number the
    // Oph_Click, Coc_Click and similar methods take.
    Chカンマ.onClick = [this] { Chカンマ_Click(); };
    Chカンマ.onMouseMove = [this](int, int, double, double) { Chカンマ_MouseMove(); };
    for (int k = 0; k < 2; ++k) {
        platform::TextBox& t = Tレイヤ[idx(k)];
        t.onChange = [this, k] { Tレイヤ_Change(k); };
        t.onGotFocus = [this, k] { Tレイヤ_GotFocus(k); };
        t.onMouseMove = [this, k](int, int, double, double) { Tレイヤ_MouseMove(k); };
        Coc[idx(k)].onClick = [this, k] { Coc_Click(k); };
        Cmレイヤ[idx(k)].onClick = [this, k] { Cmレイヤ_Click(k); };
    }
    for (int g = 0; g < kGroups; ++g) {
        Oph[idx(g)].onClick = [this, g] { Oph_Click(g); };
        Oph[idx(g)].onMouseDown = [this, g](int, int, double, double) { Oph_MouseDown(g); };
    }
    for (int i = 1; i <= kLayers; ++i) opw(i).onClick = [this, i] { Opw_Click(i); };
    for (int k = 0; k < 4; ++k) Fr[idx(k)].onMouseMove = [this, k](int, int, double, double) { Fr_MouseMove(k); };
    // Relies on all six Lab slots having been emplaced by the band loop above.
    for (int k = 0; k < 6; ++k) Lab[idx(k)]->onMouseMove = [this, k](int, int, double, double) { Lab_MouseMove(k); };
    for (int k = 0; k < 3; ++k) Op線幅[idx(k)].onClick = [this, k] { Op線幅_Click(k); };
    // Change and scroll both go to the same handler, so dragging a bar rewrites the LAYWID row as
    // it moves.
    Sc線幅0.onChange = Sc線幅0.onScroll = [this] { Sc線幅0_Change(); };
    Sc線幅1.onChange = Sc線幅1.onScroll = [this] { Sc線幅1_Change(); };
    Ch桁大.onClick = [this] { Ch桁大_Click(); };
}

// Every group contributes one row to each of the four sections, which gives 1 + 4 × kGroups rows
// with the LAYNAM_N row first.
std::vector<int> R01_LAYNAM_COL_TYP::keyRows() const {
    // In the order of CancelBuffer: LAYNAM_N, then LAYNAM_x, LAYCOL_x, LAYWID_x, LAYTYP_x.
    std::vector<int> rows{st_.EditRow[1]};
    for (int g = 0; g < kGroups; ++g) rows.push_back(nameRow(g));
    for (int g = 0; g < kGroups; ++g) rows.push_back(colourRow(g));
    for (int g = 0; g < kGroups; ++g) rows.push_back(widthRow(g));
    for (int g = 0; g < kGroups; ++g) rows.push_back(typeRow(g));
    return rows;
}

void R01_LAYNAM_COL_TYP::loadFields() {
    for (int band : {1, 3, 5}) Lab[idx(band)]->setBackColor(kBandBack);

    // LAYNAM_N: its number in the box; a number the box refuses (or would take only
    // rounded) leaves it unchecked and stays as read.
    parseKey([&] {
        HeldParse f(held_, st_.EditRow[1], trimBlanks(st_.EditValue[1]));
        f.box(Chカンマ);
    });

    // Each start text on its own; an empty one is its key's default. The tables are
    // filled afresh at every opening: a field a short text leaves out is its key's default
    // (names: empty), never what an earlier opening left.
    auto start = [](std::vector<std::string>& texts, int g, std::string_view keyDefault) -> std::string& {
        // Resizes the st_ text vector to kGroups and writes the default into an empty entry in
        // place. The default therefore reaches both the tables and the grid row that put writes
        // below.
        texts.resize(kGroups);
        std::string& t = texts[idx(g)];
        if (t.empty()) t = std::string(keyDefault);
        return t;
    };
    // For example, a group F colour text of "5 6" fills cells 0 and 1; cells 2 to 14 then take "0"
    // and cell 15 takes "3" from numberDefault.
    auto cutNumbers = [](const std::string& text, std::string_view keyDefault, std::array<std::string, kLayers>& row) {
        FieldCutter f(trimBlanks(text));
        for (int j = 0; j < kLayers && !f.atEnd(); ++j) row[idx(j)] = f.next();
        for (int j = 0; j < kLayers; ++j)
            if (row[idx(j)].empty()) row[idx(j)] = numberDefault(keyDefault, j);
    };
    fillItems(Cmレイヤ[0], kColourItems, -1);
    fillItems(Cmレイヤ[1], kTypeItems, -1);
    for (int g = 0; g < kGroups; ++g) {
        const std::string& line = start(st_.EditValues, g, nameDefault(g));
        FieldCutter names(line, ',');
        int j = 0;
        // Takes at most kNames comma fields; namesRead_ keeps the count so that nameLine can keep
        // a short line short. kNameDefault1, for example, gives 8.
        for (; j < kNames && !names.atEnd(); ++j) names_[idx(g)][idx(j)] = names.next();
        namesRead_[idx(g)] = j;
        // Until a control of this group writes the name row, Chカンマ_Click leaves that row as its
        // start text.
        nameLineComposed_[idx(g)] = false;
        cutNumbers(start(st_.EditValues2, g, colourOrTypeDefault(g)), colourOrTypeDefault(g), colours_[idx(g)]);
        cutNumbers(start(st_.EditValues3, g, kWidthDefault), kWidthDefault, widths_[idx(g)]);
        cutNumbers(start(st_.EditValues4, g, colourOrTypeDefault(g)), colourOrTypeDefault(g), types_[idx(g)]);
    }

    // The rows receive their start texts as they stand; a group's rows are composed
    // afresh only when a control of that group writes them.
    platform::FlexGrid& g = grid();
    g.setRedraw(false);
    auto put = [&](int row, const std::string& text) {
        // Rows outside the grid are skipped, so a key row that is missing or 0 writes nothing.
        if (row >= 1 && row < g.rows()) g.setTextMatrix(row, kColWrite, text);
    };
    // The LAYNAM_N row is composed by commaText, either the held text or the box value, rather
    // than copied from a start text.
    put(st_.EditRow[1], commaText());
    for (int x = 0; x < kGroups; ++x) put(nameRow(x), st_.EditValues[idx(x)]);
    for (int x = 0; x < kGroups; ++x) put(colourRow(x), st_.EditValues2[idx(x)]);
    for (int x = 0; x < kGroups; ++x) put(widthRow(x), st_.EditValues3[idx(x)]);
    for (int x = 0; x < kGroups; ++x) put(typeRow(x), st_.EditValues4[idx(x)]);
    g.setRedraw(true);

    // st_.SelIndex2 is always curLayer_ + 1: the 1-based layer slot in a name line against the
    // 0-based cell in a number line.
    st_.SelIndex2 = 1;
    curLayer_ = 0;
    // For example, a PickIndex of -1 becomes group 0 and 99 becomes group kGroups - 1.
    st_.SelIndex = std::clamp(st_.PickIndex, 0, kGroups - 1);
}

void R01_LAYNAM_COL_TYP::afterLoad() {
    // With focusHold_ set, the Chカンマ_Click call below writes its row without moving the focus away
    // while the window opens.
    const platform::FlagGuard holdingFocus(focusHold_);
    // The group of the double-clicked key, its layer 0.
    {
        platform::FlagGuard guard(st_.SetGuard);
        // Oph[0] was already set in the constructor, so group 0 is shown by calling Oph_Click
        // directly.
        if (st_.SelIndex != 0) Oph[idx(st_.SelIndex)].setValue(true);
        else Oph_Click(0);
    }

    // The double-clicked key's row is the one shown, and written as the window opens.
    const int k = st_.KeyRow;
    // The ranges are half-open: colourRow(kGroups) is the first row after the colour rows. A name
    // row needs nothing here because Oph_Click has already written it, and a width row is only
    // shown, not rewritten.
    if (k == st_.EditRow[1]) {
        Chカンマ_Click();
    } else if (k >= colourRow(0) && k < colourRow(kGroups)) {
        Cmレイヤ_Click(0);
    } else if (k >= widthRow(0) && k < widthRow(kGroups)) {
        showSectionRow(2, false);
    } else if (k >= typeRow(0) && k < typeRow(kGroups)) {
        Cmレイヤ_Click(1);
    }
}

KeyDiagram R01_LAYNAM_COL_TYP::keyDiagram() const { return kKeyDiagram; }

// ---- Helpers of the row display.

bool R01_LAYNAM_COL_TYP::emptyNamesCount() const {
    // True when the box says empty names empty the layer, or when LAYNAM_N is held as read because
    // the box refused its number.
    return Chカンマ.value() == 1 || held_.isHeld(st_.EditRow[1], 0);
}

std::string R01_LAYNAM_COL_TYP::nameLine(int group) const {
    const NameRow& names = names_[idx(group)];
    int count = kNames;
    // For example, group 1 was read with 8 names; if a name is then typed into slot 10, count
    // becomes 11, giving names 0 to 10 with empty ones between. Otherwise all kNames fields are
    // joined.
    if (emptyNamesCount()) {
        count = std::max(namesRead_[idx(group)], 1);
        for (int j = count; j < kNames; ++j)
            if (!names[idx(j)].empty()) count = j + 1;
    }
    // Slot 0 always starts the line, so even with count 1 the line holds the group name.
    std::string line = names[0];
    for (int j = 1; j < count; ++j) line += "," + names[idx(j)];
    return line;
}

// A held LAYNAM_N text is written as it was read; otherwise the box value is written.
std::string R01_LAYNAM_COL_TYP::commaText() { return held_.join(st_.EditRow[1], {boxValue(Chカンマ)}); }

std::string R01_LAYNAM_COL_TYP::takenName(std::string_view typed, int slot) {
    // As the next reading of the row takes it: every name loses its leading blanks (the
    // value's own, and those after each ","), the last one its trailing blanks as well.
    return slot == kNames - 1 ? trimBlanks(typed) : trimLeadingBlanks(typed);
}

void R01_LAYNAM_COL_TYP::showName(platform::TextBox& box, int slot) {
    // The box keeps blanks typed round the name; the row holds the name without them.
    const std::string& name = names_[idx(st_.SelIndex)][idx(slot)];
    // The box is reset only when its trimmed text differs from the stored name, so blanks the user
    // types round a name stay visible while typing.
    if (takenName(box.text(), slot) != name) box.setText(name);
}

std::string R01_LAYNAM_COL_TYP::editingText() const {
    // For example, group 10 and layer 3 read as the hex digits "A" and "3".
    return "現在、グループ " + hexDigitText(st_.SelIndex) + " レイヤー " + hexDigitText(curLayer_) + " を編集中です";
}

void R01_LAYNAM_COL_TYP::scrollGridTo(int row) {
    platform::FlexGrid& g = grid();
    // Rows above the fixed rows or beyond the grid are ignored, so a caller may pass EditRow - 1
    // without checking.
    if (row >= g.fixedRows() && row < g.rows()) g.setTopRow(row);
}

void R01_LAYNAM_COL_TYP::showRow(int row) {
    MainWindow& m = main();
    // The write column goes to L書出値 and the read column to L既定値.
    m.L書出値.setCaption(cell(row, kColWrite));
    showOnCover(cell(row, kColKey), cell(row, kColWrite));
    m.L既定値.setCaption(cell(row, kColRead));
    selectRow(row);
}

void R01_LAYNAM_COL_TYP::showSectionRow(int index, bool withStatus) {
    int row = nameRow(st_.SelIndex);
    // Frame 0 is the names; frames 1, 2 and 3 are the colour, width and type rows starting at
    // EditRow[2], [3] and [4]. For example, group 3 in frame 1 shows row EditRow[2] + 3.
    if (index == 0) {
        scrollGridTo(st_.EditRow[1] - 1);
        if (withStatus) showHint("");
    } else {
        const int first = st_.EditRow[idx(index + 1)];
        scrollGridTo(first - 1);
        row = first + st_.SelIndex;
        if (withStatus) showHint(editingText());
    }
    showRow(row);
}

void R01_LAYNAM_COL_TYP::writeRowText(int row, const std::string& text) {
    platform::FlexGrid& g = grid();
    // A single write updates all three places the user sees the value: the grid cell, the cover
    // and the main window's label.
    if (row >= 1 && row < g.rows()) g.setTextMatrix(row, kColWrite, text);
    showOnCover(cell(row, kColKey), text);
    main().L書出値.setCaption(text);
}

void R01_LAYNAM_COL_TYP::showListCell(platform::ComboBox& list, const std::string& value) {
    const auto& items = list.items();
    const auto it = std::find(items.begin(), items.end(), value);
    // For example, a stored type of "10" matches no item and sets index -1, which Cmレイヤ_Click then
    // reads as a value to leave alone.
    list.setListIndex(it == items.end() ? -1 : static_cast<int>(it - items.begin()));
}

// ---- Groups, layers and names.

void R01_LAYNAM_COL_TYP::Oph_Click(int index) {
    // st_.SelIndex is set first, because editingText, nameLine and レイヤチェック all read it.
    st_.SelIndex = index;
    selectRow(nameRow(index));
    Fr[0].setCaption(editingText());
    showHint(editingText());
    LGn.setCaption("[LAYNAM_" + hexDigitText(index) + "]");
    LCn.setCaption("[LAYCOL_" + hexDigitText(index) + "]");
    LWn.setCaption("[LAYWID_" + hexDigitText(index) + "]");
    LTn.setCaption("[LAYTYP_" + hexDigitText(index) + "]");
    groupNameLine_ = nameLine(index);
    レイヤチェック();
}

void R01_LAYNAM_COL_TYP::Oph_MouseDown(int index) {
    // A press on the group already shown goes to its name.
    if (Oph[idx(index)].value()) Tレイヤ[0].setFocus();
}

void R01_LAYNAM_COL_TYP::Opw_Click(int index) {
    // During loading only the indices change; the group selection in afterLoad shows the rest.
    st_.SelIndex2 = index;
    curLayer_ = index - 1;
    if (st_.LoadingFlag == kTrue) return;
    Fr[0].setCaption(editingText());
    showHint(editingText());
    Tレイヤ[1].setFocus();
    const int g = st_.SelIndex;
    {
        // SetGuard keeps Tレイヤ_Change, Cmレイヤ_Click and the width handlers from writing rows while
        // the chosen layer is only being shown.
        platform::FlagGuard guard(st_.SetGuard);
        Tレイヤ[1].setText(names_[idx(g)][idx(index)]);
        showListCell(Cmレイヤ[0], colours_[idx(g)][idx(curLayer_)]);
        showListCell(Cmレイヤ[1], types_[idx(g)][idx(curLayer_)]);
        for (int i = 0; i < kLayers; ++i) Lv[idx(i)].setEnabled(i == curLayer_);
        線幅初期化();
    }
    // Called outside this block because it holds SetGuard itself.
    showWidthOnLayerChoice();
}

void R01_LAYNAM_COL_TYP::レイヤチェック() {
    const int g = st_.SelIndex;
    const NameRow& names = names_[idx(g)];
    {
        // Held so that the control updates below raise no writes of their own.
        platform::FlagGuard guard(st_.SetGuard);
        showName(Tレイヤ[0], 0);
        showName(Tレイヤ[1], st_.SelIndex2);
        showListCell(Cmレイヤ[0], colours_[idx(g)][idx(curLayer_)]);
        showListCell(Cmレイヤ[1], types_[idx(g)][idx(curLayer_)]);
        Oph[idx(g)].setToolTipText(groupNameLine_);

        platform::FlexGrid& grid = this->grid();
        grid.setRedraw(false);
        scrollGridTo(st_.EditRow[1] - 1);
        // The group display names its key in brackets.
        writeRowText(nameRow(g), groupNameLine_);
        nameLineComposed_[idx(g)] = true;
        showOnCover("[" + cell(nameRow(g), kColKey) + "]", groupNameLine_);
        grid.setRedraw(true);

        // Starts at 1 because slot 0 is the group name, which Tレイヤ[0] shows.
        for (int i = 1; i < kNames; ++i) layerName(i).setCaption(names[idx(i)]);
        Lレイヤ[0].setCaption(numberLine(colours_[idx(g)]));
        Lレイヤ[1].setCaption(numberLine(types_[idx(g)]));
        for (int i = 0; i < kLayers; ++i) {
            L線幅[idx(i)].setCaption(widths_[idx(g)][idx(i)]);
            // All the width labels are turned off here; showWidthInGroup turns on the current
            // layer's label again when its width is a number or unknown.
            L線幅[idx(i)].setEnabled(false);
        }
        // Must run before showWidthInGroup: for widths under 100, that method leaves the hundreds
        // box and bar as this call set them, unchecked and at 1.
        線幅初期化();
        showWidthInGroup();
    }
    // Runs outside the guard; it only sets the copy and paste buttons.
    レイヤコピーチェック();
}

void R01_LAYNAM_COL_TYP::レイヤコピーチェック() {
    const std::string digit = hexDigitText(st_.SelIndex);
    Coc[0].setToolTipText("グループ" + digit + " のレイヤー名をコピーします。");
    // While Coc[0] still reads kCopyCaption nothing has been copied, and the paste button keeps
    // its state.
    if (Coc[0].caption() == kCopyCaption) return;
    // Coc[0] shows the copied group's digit, so paste is enabled only on a different group; for
    // example, group 2 copied with group 5 shown.
    Coc[1].setEnabled(Coc[0].caption() != digit);
}

void R01_LAYNAM_COL_TYP::Tレイヤ_Change(int index) {
    // Set while code is updating the box, so the recursive Change does not edit the name again.
    if (st_.SetGuard == kTrue) return;
    platform::TextBox& box = Tレイヤ[idx(index)];
    NameRow& names = names_[idx(st_.SelIndex)];
    // Box 0 edits the group name in slot 0; box 1 edits the current layer's slot, st_.SelIndex2.
    std::string& name = names[idx(index == 0 ? 0 : st_.SelIndex2)];
    // A comma would shift every later name on the next read, and a character Shift-JIS
    // cannot hold could not be written: such an edit is refused and the name stays. The
    // limits count Shift-JIS bytes; a longer text is cut at once.
    std::string text = box.text();
    if (const std::string refusal = freeTextRefusal(text, ','); !refusal.empty()) {
        showHint(refusal);
        text = name;
    } else {
        // The cut counts Shift-JIS bytes, so full-width characters use up the limit twice as fast
        // as half-width ones.
        text = platform::text::sjisLeft(text, index == 0 ? kGroupNameBytes : kLayerNameBytes);
    }
    // The box is corrected under SetGuard, so that its own Change event returns at once.
    if (text != box.text()) {
        platform::FlagGuard guard(st_.SetGuard);
        box.setText(text);
    }
    // The stored name has its blanks trimmed as takenName describes, and the whole group line is
    // then rebuilt from the table.
    name = takenName(text, index == 0 ? 0 : st_.SelIndex2);
    groupNameLine_ = nameLine(st_.SelIndex);
    レイヤチェック();
}

void R01_LAYNAM_COL_TYP::Tレイヤ_GotFocus(int) {
    // Recomposes the line on focus so that the cover shows this group's current name row.
    groupNameLine_ = nameLine(st_.SelIndex);
    scrollGridTo(st_.EditRow[1] - 1);
    showOnCover(cell(nameRow(st_.SelIndex), kColKey), groupNameLine_);
}

void R01_LAYNAM_COL_TYP::Tレイヤ_MouseMove(int index) {
    showHint(index == 0 ? kHintGroupName : kHintLayerName);
    const int row = nameRow(st_.SelIndex);
    scrollGridTo(st_.EditRow[1] - 1);
    platform::FlexGrid& g = grid();
    // Writes the current line straight to the grid before showRow reads it back from the cell.
    if (row >= 1 && row < g.rows()) g.setTextMatrix(row, kColWrite, groupNameLine_);
    showRow(row);
    // Hovering over a name box arms the next frame hover; see Fr_MouseMove.
    st_.HoverArmed = kTrue;
}

void R01_LAYNAM_COL_TYP::Coc_Click(int index) {
    moveFocusToSink();
    const int g = st_.SelIndex;
    const std::string digit = hexDigitText(g);
    NameRow& names = names_[idx(g)];
    if (index == 0) {
        // Slots 1 to 16 of the group are stored at 0 to 15 of layerNameCopy_; the group name
        // itself is not copied.
        for (int i = 1; i < kNames; ++i) layerNameCopy_[idx(i - 1)] = names[idx(i)];
        // The copy caption now shows the copied group's digit, which is what レイヤコピーチェック compares
        // against.
        Coc[0].setCaption(digit);
        Coc[0].setToolTipText("グループ" + digit + " のレイヤー名をコピーしました。");
        Coc[1].setToolTipText("グループ " + digit + " のレイヤー名を貼り付けます。");
        return;
    }
    // Paste: the group keeps its name; its 16 layer names become the copied ones.
    for (int i = 1; i < kNames; ++i) {
        names[idx(i)] = layerNameCopy_[idx(i - 1)];
        layerName(i).setCaption(names[idx(i)]);
    }
    groupNameLine_ = nameLine(st_.SelIndex);
    レイヤチェック();
    // レイヤチェック may just have enabled paste for this group, so it is disabled after it; the next
    // レイヤチェック decides again.
    Coc[1].setEnabled(false);
}

void R01_LAYNAM_COL_TYP::Chカンマ_Click() {
    // LAYNAM_N is written at every change of the box, by the mouse or the keyboard.
    if (st_.LoadingFlag != kTrue) {
        const int row = st_.EditRow[1];
        writeRowText(row, commaText());
        // Each line composed so far is composed again for the box as it now stands: where
        // empty names now empty layers, a short line loses the empty names it never had;
        // where they no longer do, it is written with all its names again, as the next
        // opening composes it.
        platform::FlexGrid& g = grid();
        // Only lines marked composed are rewritten; the others keep their start text as read.
        for (int x = 0; x < kGroups; ++x) {
            const int r = nameRow(x);
            if (nameLineComposed_[idx(x)] && r >= 1 && r < g.rows()) g.setTextMatrix(r, kColWrite, nameLine(x));
        }
        groupNameLine_ = nameLine(st_.SelIndex);
        showRow(row);
    }
    // The caption follows the box even during loading.
    showDigitCaption(Chカンマ, kCommaCaptions);
    // The focus is not moved while loading or during afterLoad's focusHold_.
    if (st_.LoadingFlag != kTrue && !focusHold_) moveFocusToSink();
}

void R01_LAYNAM_COL_TYP::Chカンマ_MouseMove() {
    const int row = st_.EditRow[1];
    scrollGridTo(row - 1);
    platform::FlexGrid& g = grid();
    if (row >= 1 && row < g.rows()) g.setTextMatrix(row, kColWrite, commaText());
    showRow(row);
}

void R01_LAYNAM_COL_TYP::Fr_MouseMove(int index) {
    // takeHover decides whether this hover is taken at all; when it is not, nothing is shown.
    if (!takeHover()) return;
    showSectionRow(index, true);
}

// Hovering over a band or a title only sets st_.HoverArmed; the frames do the showing.
void R01_LAYNAM_COL_TYP::Lab_MouseMove(int) { st_.HoverArmed = kTrue; }

// ---- Colours, types and widths.

void R01_LAYNAM_COL_TYP::Cmレイヤ_Click(int index) {
    // Setting the list from code, as showListCell does under SetGuard, must not write the row.
    if (st_.SetGuard == kTrue) return;
    const int g = st_.SelIndex;
    platform::ComboBox& list = Cmレイヤ[idx(index)];
    NumberRow& cells = index == 0 ? colours_[idx(g)] : types_[idx(g)];
    // A list showing nothing (a stored value it has no item for) leaves the value as read.
    if (list.listIndex() >= 0) cells[idx(curLayer_)] = list.text();
    const std::string line = numberLine(cells);
    Lレイヤ[idx(index)].setCaption(line);
    const int row = index == 0 ? colourRow(g) : typeRow(g);
    platform::FlexGrid& grid = this->grid();
    grid.setRedraw(false);
    // Redraw is off, so the row write, the scroll and the selection are drawn as one change.
    writeRowText(row, line);
    scrollGridTo((index == 0 ? st_.EditRow[2] : st_.EditRow[4]) - 1);
    selectRow(row);
    grid.setRedraw(true);
}

void R01_LAYNAM_COL_TYP::Sc線幅0_Change() {
    if (st_.SetGuard == kTrue) return;
    const int g = st_.SelIndex;
    NumberRow& cells = widths_[idx(g)];
    platform::FlexGrid& grid = this->grid();
    grid.setRedraw(false);
    // Only the numeric option takes its value from the bars; with -1 or -2, the cell keeps what
    // Op線幅_Click stored.
    if (Op線幅[2].value()) {
        std::string value;
        if (Ch桁大.value() == 1) {
            // 30000 is the largest width.
            if (Sc線幅1.value() == 300) Sc線幅0.setValue(0);
            // For example, 12 hundreds and 5 units give "12" + "05" = "1205"; 300 hundreds force 0
            // units, giving "30000".
            value = std::to_string(Sc線幅1.value()) + platform::text::twoDigits(Sc線幅0.value());
        } else {
            value = std::to_string(Sc線幅0.value());
        }
        cells[idx(curLayer_)] = value;
    }
    // All sixteen labels are refreshed, then the whole group line is written, even when only one
    // cell changed.
    for (int i = 0; i < kLayers; ++i) L線幅[idx(i)].setCaption(cells[idx(i)]);
    const int row = widthRow(g);
    writeRowText(row, numberLine(cells));
    selectRow(row);
    grid.setRedraw(true);
}

void R01_LAYNAM_COL_TYP::Sc線幅1_Change() {
    if (st_.SetGuard == kTrue) return;
    // The same 300 limit as in Sc線幅0_Change, applied before it reads the bars.
    if (Sc線幅1.value() == 300) Sc線幅0.setValue(0);
    Sc線幅0_Change();
}

void R01_LAYNAM_COL_TYP::Ch桁大_Click() {
    if (st_.LoadingFlag == kTrue || st_.SetGuard == kTrue) return;
    moveFocusToSink();
    // Checking the box brings in the hundreds bar; the next line rewrites the width with or
    // without the hundreds.
    Sc線幅1.setEnabled(Ch桁大.value() == 1);
    // Unchecked, the hundreds go: the width is the units alone.
    Sc線幅0_Change();
}

void R01_LAYNAM_COL_TYP::Op線幅_Click(int index) {
    if (st_.LoadingFlag == kTrue || st_.SetGuard == kTrue) return;
    moveFocusToSink();
    // Every width control starts out disabled with the hundreds box clear; the numeric option
    // re-enables only the units bar and the box.
    Sc線幅0.setEnabled(false);
    Sc線幅1.setEnabled(false);
    Ch桁大.setEnabled(false);
    Ch桁大.setValue(0);
    for (platform::Label& l : L線幅) l.setEnabled(false);
    std::string& cell = widths_[idx(st_.SelIndex)][idx(curLayer_)];
    platform::Label& shown = L線幅[idx(curLayer_)];
    if (index == 0 || index == 1) {
        // -1 and -2 are stored as text at once, and then written by the Sc線幅0_Change call at the
        // end.
        cell = index == 0 ? "-1" : "-2";
        shown.setCaption(cell);
    } else {
        Sc線幅0.setEnabled(true);
        Ch桁大.setEnabled(true);
        // Newly chosen, the cell holds -1, -2 or a width no bar could show: it starts at 0.
        const auto n = captionNumber(cell);
        // A cell of "45" restarts the bar at 45; "-1", "1250" or text that is not a number starts
        // at 0. The hundreds box is clear, so the cell is rewritten from the units alone.
        Sc線幅0.setValue(n && *n >= 0 && *n <= 99 ? static_cast<int>(*n) : 0);
        shown.setEnabled(true);
        Lv[idx(curLayer_)].setEnabled(true);
    }
    Sc線幅0_Change();
}

void R01_LAYNAM_COL_TYP::線幅初期化() {
    // Resets the width controls to off, with the hundreds box clear and the hundreds bar at 1.
    Sc線幅0.setEnabled(false);
    Sc線幅1.setEnabled(false);
    Ch桁大.setValue(0);
    Ch桁大.setEnabled(false);
    Sc線幅1.setValue(1);
}

void R01_LAYNAM_COL_TYP::showUnknownWidth() {
    // No option is shown as chosen, and only the current label is lit, so the stored text stays
    // visible and is kept as it stands.
    for (platform::OptionButton& o : Op線幅) o.setValue(false);
    Sc線幅0.setEnabled(false);
    Sc線幅1.setEnabled(false);
    Ch桁大.setEnabled(false);
    L線幅[idx(curLayer_)].setEnabled(true);
}

void R01_LAYNAM_COL_TYP::showWidthInGroup() {
    const std::string& w = widths_[idx(st_.SelIndex)][idx(curLayer_)];
    const WidthParts p = readWidth(w);
    switch (p.kind) {
        // For -1 and -2 the option is set and the method returns; the bars stay as 線幅初期化 left
        // them.
        case WidthParts::Dialog: Op線幅[0].setValue(true); return;
        case WidthParts::Keep: Op線幅[1].setValue(true); return;
        case WidthParts::Unknown: showUnknownWidth(); return;
        case WidthParts::Number: break;
    }
    // Reached only for a whole number from 0 to 30000.
    Ch桁大.setEnabled(true);
    Op線幅[2].setValue(true);
    Sc線幅0.setEnabled(true);
    // For example, 1250 checks the box, sets the units to 50 and the hundreds to 12. A width of 45
    // only sets the units to 45.
    if (p.hundreds > 0) {
        Sc線幅1.setEnabled(true);
        Ch桁大.setValue(1);
        Sc線幅0.setValue(p.units);
        Sc線幅1.setValue(p.hundreds);
    } else {
        Sc線幅0.setValue(p.units);
    }
    // The label shows the stored text itself, not text composed again from the bars.
    L線幅[idx(curLayer_)].setCaption(w);
    L線幅[idx(curLayer_)].setEnabled(true);
}

void R01_LAYNAM_COL_TYP::showWidthOnLayerChoice() {
    // Choosing a layer only shows its width: the options and the bars move quietly, and the
    // LAYWID row is left as it stands until the user moves a width control.
    platform::FlagGuard guard(st_.SetGuard);
    const WidthParts::Kind kind = readWidth(widths_[idx(st_.SelIndex)][idx(curLayer_)]).kind;
    // For -1 and -2, all the labels are turned off here, because showWidthInGroup returns early
    // for them without touching any label.
    if (kind == WidthParts::Dialog || kind == WidthParts::Keep)
        for (platform::Label& l : L線幅) l.setEnabled(false);
    showWidthInGroup();
}

}  // namespace pelko
