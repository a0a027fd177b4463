/*
 * Edits the MHEN key, which holds a size-change field followed by the font field that the font
 * block shows. The constructor places the change box, the size-change list and its labels inside
 * Frame1 above the font block, and wires their clicks. loadFields fills the list and then reads
 * the row's value into the controls. コマンド書込 builds the value back from the controls, and each
 * click writes it at once through liveWrite.
 */
#include "editors/text_dimension/L01_MHEN.h"

#include <string>
#include <utility>

#include "editors/framework/fields.h"
#include "editors/text_dimension/base_points.h"
#include "jwf/font_field.h"

namespace pelko {

namespace {

// Item 0 of the size-change list comes ahead of the base points, so the list index and the digit
// that gets written always agree.
constexpr std::string_view kFreeSize = "0　任意サイズ";
constexpr DigitCaptions kChange{"既存文字で使用されている文字サイズは変更される",
                                "既存文字で使用されている文字サイズは変更されない"};
constexpr const char* kChangeHint =
    "既存文字の変更指定に(-1～9)以外を記述すると「文字サイズの既定値設定」を記述しても文字サイズの変更は行われない";
constexpr const char* kMissingFace = "初期値のフォントを指定してください";
constexpr const char* kMissingFaceTitle = "■　[ MHEN ]";

constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎文字サイズ・文字色設定",
    "",
    "  「MHEN」既存文字の変更指定( -1 ～ 9 )とフォントの初期設定( \"$<フォント名> )",
    "  ・既存文字の変更指定に(-1～9)以外を記述すると「文字サイズの既定値設定」を",
    "    記述しても文字サイズの変更は行われない。",
    "  ・[ -1 ]を記述した場合、既存文字で使用されている文字サイズは変更されない。",
    "  ・[  0 ]を記述した場合、文字サイズが変更された既存文字は任意サイズになる。",
    "  ・[1～9]を記述した場合、サイズ変更基準点を1～9として文字サイズが変更される。",
    "  ・｢\"$<ＭＳ ゴシック>｣を｢\"$<ＭＳ ゴシック>/｣にすると斜体文字の指定になる。",
    "",
    "  ※  注意事項",
    "      ファイル読込み後、または文字の作図後に、既存文字の変更指定に[1]～[9]を",
    "      指定した環境設定ファイルの「文字サイズの既定値設定」の読込みを行うと、",
    "      既存文字の文字サイズが変更され、既存文字が思わぬ大きさと位置に変更され",
    "      ることがあります。",
    "      「MHEN」の既存文字の変更指定は環境設定ファイルによる「文字サイズの既定",
    "      値設定」でのみ有効となり、その他の設定に反映されることはありません。",
    "",
    "  記述例",
    "               サイズ変更基準点   7:左上   8:中上  9:右上",
    "                                  4:左中   5:中中  6:右中",
    "                                  1:左下   2:中下  3:右下",
    "MHEN   =   -1    \"$<ＭＳ ゴシック>",
    "",
    "",
};

const FontBlockDesign kFontBlock{
    .europeanHeadingName = "Label1",
    .sizeLabelName = "Label2",
    .sizeLabelCaption = "フォントサイズ",
    .clickMovesFocus = true,
    .sizeChangeWrites = false,
};

}  // namespace

L01_MHEN::L01_MHEN(Context& ctx) : FontBlockForm(ctx, "L01_MHEN", "◎文字サイズ・文字色設定", 10240, 4900, kFontBlock) {
    designKeyName(Frame1, 120, 60, 6660, 3900, "[MHEN]");
    Ch変更.setContainer(&Frame1);
    Ch変更.move(150, 270, 5400, 255);
    Ch変更.setCaption(std::string(kChange.off));
    Cm変更指定.setContainer(&Frame1);
    Cm変更指定.move(1920, 600, 1740, 300);
    Cm変更指定.setStyle(platform::ComboStyle::DropDownList);
    // The list starts disabled with the box unticked; enableSizeChange turns it on when a digit is
    // read or the box is ticked.
    Cm変更指定.setEnabled(false);
    L変更[0].setContainer(&Frame1);
    L変更[0].move(150, 645, 1740, 240);
    L変更[0].setCaption("既存文字変更指定：");
    L変更[0].setAlignment(platform::Alignment::Right);
    L変更[0].setEnabled(false);
    L変更[1].setContainer(&Frame1);
    L変更[1].move(3660, 600, 2900, 300);
    L変更[1].setTransparent(true);

    placeFontBlock(Frame1, {.listsTop = 1020, .listHeight = 2010, .faceTop = 3420, .sampleHeight = 2700});
    Cm解説.move(6920, 3480, 1020, 375);
    Cm編集終了[0].move(8000, 3480, 1020, 375);
    Cm編集終了[1].move(9080, 3480, 1020, 375);
    StBar.move(0, 4080, 10240, 300);
    useStatusBar(StBar);
    List1.move(240, 5400, 735, 240);

    Ch変更.onClick = [this] { Ch変更_Click(); };
    Cm変更指定.onClick = [this] { Cm変更指定_Click(); };
    for (platform::Label& l : L変更) setHoverHint(l, kChangeHint);
}

void L01_MHEN::loadFields() {
    loadFontBlock();
    std::vector<std::string_view> items{kFreeSize};
    items.insert(items.end(), std::begin(kBasePointItems), std::end(kBasePointItems));
    fillItems(Cm変更指定, items, 1);

    const std::string start = trimBlanks(st_.EditValue[1]);
    // A blank value leaves every control as loadFontBlock and the list fill left it.
    if (start.empty()) return;
    parseKey([&] {
        HeldParse f(held_, st_.EditRow[1], start);
        // The first field is -1 (sizes are not changed) or the digit of a size-change item. Any
        // other text (another negative number, a fraction, a number past the items) stays as
        // read with the box unticked, and the face of the value is still read.
        const std::string change = f.next();
        if (change == "-1") {
            Ch変更.setValue(0);
            enableSizeChange(false);
        } else if (change.size() == 1 && change[0] >= '0' && change[0] <= '9') {
            // The digit is the list index: "0" picks the free size and "7" picks the seventh item
            // after it.
            Cm変更指定.setListIndex(change[0] - '0');
            Ch変更.setValue(1);
            enableSizeChange(true);
        } else {
            f.holdLast({&Ch変更, &Cm変更指定});
        }
        // When only the change field is present, the font controls keep what loadFontBlock gave
        // them.
        if (f.atEnd()) return;
        const FontFieldText font = readFontField(f.takeRest());
        setItalic(font.italic);
        if (!font.face) noFace();
        setFace(*font.face, false);
    });
}

void L01_MHEN::コマンド書込() {
    // The first character of the chosen item is its digit, so the free size writes "0"; an
    // unticked box writes "-1" whatever the list shows.
    const std::string change = Ch変更.value() == 1 ? firstChar(Cm変更指定.text()) : "-1";
    std::string value = held_.join(st_.EditRow[1], {change, fontField()});
    // The value is composed first but is stored and written only once a face is chosen; otherwise
    // EditValue and the row stay as they were.
    if (!faceChosen(kMissingFace, kMissingFaceTitle)) return;
    st_.EditValue[1] = std::move(value);
    writeKey(st_.EditRow[1], st_.EditValue[1]);
}

void L01_MHEN::enableSizeChange(bool on) {
    Cm変更指定.setEnabled(on);
    L変更[0].setEnabled(on);
}

// Picking another item writes the key at once.
void L01_MHEN::Cm変更指定_Click() { liveWrite(); }

void L01_MHEN::Ch変更_Click() {
    // The caption is switched to the kChange caption for the new tick state before the list is
    // enabled or disabled and the key is written.
    showDigitCaption(Ch変更, kChange);
    enableSizeChange(Ch変更.value() == 1);
    liveWrite();
}

KeyDiagram L01_MHEN::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
