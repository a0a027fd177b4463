/*
 * Edits the one row of S_STR1: the starting kind with its sign, the decimals, the gap, the unit
 * and unit display boxes, and the font held by the inherited font block. loadFields fills the font
 * block, then parses the start text field by field into the bars, boxes and value labels; a field
 * a control refuses is kept as read in its label. Each change updates its label and calls
 * liveWrite. コマンド書込 joins the label captions, the box digits and the font field, and writes them
 * only once a face is chosen.
 */
#include "editors/text_dimension/M01_S_STR1.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "editors/framework/fields.h"
#include "jwf/font_field.h"
#include "platform/text/number.h"

namespace pelko {

namespace text = platform::text;

namespace {

// The text parsed when startText does not take the handed-over value: kind 2, one decimal, gap
// 0.5, unit 0, unit display 0, then the font field.
constexpr std::string_view kBuiltinDefault = "2 1 0.5 0 0 \"$<ＭＳ ゴシック>";

constexpr DigitCaptions kUnit{"1　寸法の単位　ｍ", "0　寸法の単位　mm", true};
constexpr DigitCaptions kUnitShown{"1　単位表示　有", "0　単位表示　無", true};
constexpr const char* kNegativeHint =
    "－値の時、長さ寸法値を寸法線の下に、累進寸法値を引出線と同一方向に作図。半径値、直径、円周寸法値では、(－)符号を無視。";
// The message and title that コマンド書込 passes to faceChosen while no face is chosen.
constexpr const char* kMissingFace = "寸法値のフォントを指定して下さい";
constexpr const char* kMissingFaceTitle = "■　[ S_STR1 ]";

constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎寸法設定",
    "",
    "  　寸法の各種設定を「S_STR1」～「S_STR3」と「S_SET1」～「S_SET5」に記述し",
    "  ます。",
    "",
    "  記述例",
    "             ②寸法の小数点 ③寸法線と ④寸法の単位 ⑤単位表示               ",
    "             以下桁数(0～3) 値の離れ (0:mm 1:ｍ)(0:無 1:有) ⑥寸法値のフォント",
    "                  ↓           ↓         ↓         ↓             ↓       ",
    "S_STR1 = 2         1           0.5         0          0     \"$<ＭＳ ゴシック>",
    "        ↑",
    "    ①文字種の初期値",
    "    文字種の初期値(-10～10、0を除く)に－値を指定すると次ぎのようになる。",
    "      1)長さ寸法値（線コマンドの寸法値）を寸法線の下に作図する。",
    "      2)累進寸法値を引出線と同一方向に作図する。",
    "      3)半径値、直径、円周寸法値では、(－)符号を無視する。",
    "    寸法値のフォントの初期値を「\"$<フォント名>」で指定する。",
    "    「\"$<ＭＳ ゴシック>」を「\"$<ＭＳ ゴシック>/」すると斜体文字の指定になる。",
    "",
    "",
};

const FontBlockDesign kFontBlock{
    .europeanHeadingName = "Label2",
    .sizeLabelName = "Label5",
    .sizeLabelCaption = "フォントサイズ：",
    .clickMovesFocus = false,
    .sizeChangeWrites = true,
};

// The gap as its label shows it: hundredths with two decimals.
std::string gapText(int hundredths) { return text::formatFixed(hundredths / 100.0, 2); }

}  // namespace

// Handlers are assigned only at the end, so the design values set on bars and boxes here run no
// handler and write nothing.
M01_S_STR1::M01_S_STR1(Context& ctx) : FontBlockForm(ctx, "M01_S_STR1", "◎寸法設定", 10240, 5240, kFontBlock) {
    designKeyName(Frame1, 120, 60, 6660, 4200, "[S_STR1]");
    for (platform::Control* c : std::initializer_list<platform::Control*>{
             &Label3, &Sc初期値, &Chー値指定, &L初期値, &Label1, &Sc桁数, &L桁数, &Label4, &Sc値離, &L値離, &Ch寸法の単位,
             &Ch単位表示})
        c->setContainer(&Frame1);

    auto caption = [](platform::Label& l, int top, const char* text) {
        l.move(150, top, 2250, 240);
        l.setCaption(text);
        l.setAlignment(platform::Alignment::Right);
    };
    caption(Label3, 300, "文字種の初期値：");
    Sc初期値.move(3110, 287, 1800, 255);
    // The bar holds only the kind's size, 1..10, and Chー値指定 keeps its sign, so kind -3 is bar 3
    // with the box ticked.
    designSlider(Sc初期値, 1, 10, 1, 2);
    Chー値指定.move(5050, 290, 1450, 255);
    Chー値指定.setCaption("- 値指定");
    designValueLabel(L初期値, 2450, 265, 600, 300, "2");
    caption(Label1, 640, "寸法の小数点以下桁数：");
    Sc桁数.move(3110, 627, 1800, 255);
    designSlider(Sc桁数, 0, 3, 1, 1);
    designValueLabel(L桁数, 2450, 605, 600, 300, "1");
    caption(Label4, 980, "寸法線と値の離れ：");
    Sc値離.move(3110, 967, 3350, 255);
    // The bar starts at the default gap 0.50, so that a start text ending before the gap (or one
    // whose first field is refused) writes the default once a face is picked; the label starts
    // from its bar, so that a gap read as 0.05 is written as 0.05.
    designSlider(Sc値離, 0, 2000, 10, 50);
    designValueLabel(L値離, 2450, 945, 600, 300, gapText(Sc値離.value()));
    Ch寸法の単位.move(150, 1340, 3100, 255);
    Ch寸法の単位.setCaption(std::string(kUnit.off));
    Ch単位表示.move(3380, 1340, 3100, 255);
    Ch単位表示.setCaption(std::string(kUnitShown.off));

    placeFontBlock(Frame1, {.listsTop = 1720, .listHeight = 1740, .faceTop = 3790, .sampleHeight = 3000});
    Listフォント[1].setToolTipText(" - Zo_dovでは無効のFontです。 - ");
    Cm解説.move(6920, 3820, 1020, 375);
    Cm編集終了[0].move(8000, 3820, 1020, 375);
    Cm編集終了[1].move(9080, 3820, 1020, 375);
    StBar.move(0, 4420, 10240, 300);
    useStatusBar(StBar);
    List1.move(240, 5800, 735, 240);

    Chー値指定.onClick = [this] { Chー値指定_Click(); };
    Sc初期値.onChange = [this] { Sc初期値_Change(); };
    Sc桁数.onChange = [this] { Sc桁数_Change(); };
    // Only the gap bar also follows onScroll, so its label and the row change while the thumb is
    // dragged.
    Sc値離.onChange = Sc値離.onScroll = [this] { Sc値離_Change(); };
    Ch寸法の単位.onClick = [this] { Ch寸法の単位_Click(); };
    Ch単位表示.onClick = [this] { Ch単位表示_Click(); };
    setHoverHint(Chー値指定, kNegativeHint);
}

void M01_S_STR1::loadFields() {
    // The font block is loaded first because the parse's last field sets its italic flag and face.
    loadFontBlock();

    parseKey([&] {
        HeldParse f(held_, st_.EditRow[1], startText(trimBlanks(st_.EditValue[1]), kBuiltinDefault));
        // A field a control refuses stays as read in its label, and the later fields are read.
        // A kind with a fraction is held too: the bar would take it rounded.
        if (!f.takeWhole({&Sc初期値, &Chー値指定}, [&](short kind) {
                // The sign is read from the field's text and the size from the number: "-3" ticks
                // the box and puts 3 on the bar.
                Chー値指定.setValue(f.last().starts_with('-') ? 1 : 0);
                Sc初期値.setValue(std::abs(kind));
            })) {
            // A refused kind such as "-2.5" moves the bar only to the step that nearestStep gives
            // for the unsigned number, if there is one. The label keeps the text as read, and
            // コマンド書込 writes the label.
            if (const std::optional<int> step = nearestStep(Sc初期値, splitSign(f.last()).number)) Sc初期値.setValue(*step);
            L初期値.setCaption(f.last());
        }
        if (f.atEnd()) return;
        f.bar(Sc桁数, &L桁数);
        if (f.atEnd()) return;
        // The gap in hundredths: a gap between them stays as read.
        if (!f.take(Sc値離, [&](const std::string& t) {
                // Two decimals map to bar units of hundredths, so "0.5" gives 50. "0.125" lies
                // between steps and is refused; placeHeld then sets the bar with factor 100 while
                // the label keeps the text.
                const std::optional<double> gap = text::valueOnStep(t, 2);
                if (!gap) throw platform::InvalidValue("a gap lies on a hundredth");
                Sc値離.setValue(text::toInt16(*gap * 100));
            }))
            f.placeHeld(Sc値離, &L値離, 100);
        if (f.atEnd()) return;
        f.box(Ch寸法の単位);
        if (f.atEnd()) return;
        f.box(Ch単位表示);
        if (f.atEnd()) return;
        // The font field is all of the text left rather than one token, so a face name with blanks
        // in it is read whole.
        const FontFieldText font = readFontField(f.takeRest());
        if (!font.face) noFace();
        setItalic(font.italic);
        setFace(*font.face, true);
    });
}

void M01_S_STR1::コマンド書込() {
    std::string value = held_.join(st_.EditRow[1], {L初期値.caption(), L桁数.caption(), L値離.caption(), boxValue(Ch寸法の単位),
                                                    boxValue(Ch単位表示), fontField()});
    // The value is composed before this check but stored in EditValue[1] and written only after
    // it, so a refused write leaves the stored value as it was.
    if (!faceChosen(kMissingFace, kMissingFaceTitle)) return;
    st_.EditValue[1] = std::move(value);
    writeKey(st_.EditRow[1], st_.EditValue[1]);
}

void M01_S_STR1::Chー値指定_Click() {
    // The label is rebuilt from the bar's size and the box's sign, so a kind held as read, such as
    // 2.5, is replaced as soon as either control changes.
    L初期値.setCaption(withSign(Chー値指定, std::to_string(Sc初期値.value())));
    liveWrite();
}

void M01_S_STR1::Sc初期値_Change() { Chー値指定_Click(); }

void M01_S_STR1::Sc桁数_Change() {
    L桁数.setCaption(std::to_string(Sc桁数.value()));
    liveWrite();
}

void M01_S_STR1::Sc値離_Change() {
    // Bar 50 shows "0.50" and bar 2000 shows "20.00".
    L値離.setCaption(gapText(Sc値離.value()));
    liveWrite();
}

void M01_S_STR1::Ch寸法の単位_Click() {
    showDigitCaption(Ch寸法の単位, kUnit);
    liveWrite();
}

void M01_S_STR1::Ch単位表示_Click() {
    showDigitCaption(Ch単位表示, kUnitShown);
    liveWrite();
}

KeyDiagram M01_S_STR1::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
