/*
 * Edits two keys in adjacent rows: S_SET4 at EditRow[1] and S_SET5 in the row after it. loadFields
 * parses S_SET4 into five digit boxes, the decimals bar and the cycling button, then copies up to
 * ten leader angles into the Ls labels. Every control change ends in コマンド書込, which rebuilds both
 * keys from the controls and writes both rows. The first Ls label reading "0" ends the angle list:
 * it bounds what is written and which slots can be chosen. st_.SetGuard keeps Sch_Change from
 * rewriting a slot while Opb_Click moves the angle bar.
 */
#include "editors/text_dimension/M04_S_SET4_TO_S_SET5.h"

#include <algorithm>
#include <string>

#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"
#include "platform/forms/flag_guard.h"
#include "platform/text/number.h"

namespace pelko {

namespace text = platform::text;

using platform::rgb;

namespace {

// Start texts of key 0 (S_SET4) and key 1 (S_SET5), given to startText together with the
// handed-over text of the same key.
constexpr std::string_view kBuiltinDefaults[] = {"0      0      4      0      0      0", "30  45  -30  -45"};

// Each DigitCaptions holds a "1" caption and a "0" caption; the constructor's box lambda shows the
// off caption until useDigitBox and the parse take over.
constexpr DigitCaptions kSelect{"1　範囲選択の属性選択のとき、寸法図形を寸法線種・色により選択する",
                                "0　範囲選択の属性選択のとき、寸法図形を寸法線種・色により選択しない", true};
constexpr DigitCaptions kObject{"1　寸法図形化　する", "0　寸法図形化　しない", true};
constexpr DigitCaptions kContinue{"1　前に書いた寸法線角度　継続する", "0　前に書いた寸法線角度　継続しない", true};
constexpr DigitCaptions kEndPoints{"1　寸法コマンドのとき文字端点を読取らない", "0　寸法コマンドのとき文字端点を読取る", true};
constexpr DigitCaptions kCopies{"1　寸法図形の複写･パラメトリック変形等の時、現寸法設定に変更",
                                "0　寸法図形の複写･パラメトリック変形等の時、個々の寸法図形の設定を継続", true};
// The button's cycle, and the captions a parsed field puts (its 0 worded differently).
constexpr std::string_view kChangeCycle[] = {
    "0　指定なし", "1　寸法値変更時　寸法設定内容に変更", "2　寸法値変更時　寸法図形の解除",
    "3　寸法値変更時　寸法設定内容に変更、寸法図形の解除"};
// Differs from kChangeCycle only in the wording of item 0, so a 0 read from the key shows this
// caption while a press of the button cycles through kChangeCycle.
constexpr std::string_view kChangeParsed[] = {
    "0　指定無し", "1　寸法値変更時　寸法設定内容に変更", "2　寸法値変更時　寸法図形の解除",
    "3　寸法値変更時　寸法設定内容に変更、寸法図形の解除"};

// Captions of the ten slot buttons and the angles they show at design time; the fifth design angle
// is "0", so the design list ends at slot 4.
constexpr const char* kSlotNumbers[] = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨", "⑩"};
constexpr const char* kAngleDesign[] = {"30", "45", "-30", "-45", "0", "0", "0", "0", "0", "0"};
constexpr const char* kAngleNote =
    "引出線角度の設定\n"
    "\n"
    "１～１０個まで記述　記述した数値が\n"
    "「引出角」切り替えボタンにより順次指定できる。\n"
    "0は書き込みません。\n"
    "歯抜け防止の為、途中に0値が入ると\n"
    "それ以降の数値は無効になります。";
// The angle that ends the list; it is never written.
constexpr std::string_view kListEnd = "0";

// Background of slots at or after the list end that are not chosen.
constexpr platform::Color kUnusedAngle = rgb(255, 190, 250);
constexpr platform::Color kNoteBlue = rgb(0, 0, 255);
// The main window's value labels while a frame's key is shown: the angle list in smaller type.
constexpr double kShownSizeSwitches = 20;
constexpr double kShownSizeAngles = 12;

// Help layout returned by keyDiagram, one string per line.
constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎寸法設定",
    "",
    "S_SET4 =  0      0      4      0      0      0",
    "          ↑     ↑     ↑     ↑     ↑     ↑",
    "          ｜     ｜     ｜     ｜     ｜     ⑥寸法図形の複写･パラメトリック変形等",
    "          ｜     ｜     ｜     ｜     ｜       のときの指定",
    "          ｜     ｜     ｜     ｜     ｜       0:個々の寸法図形の設定を継続",
    "          ｜     ｜     ｜     ｜     ｜       1:現寸法設定に変更",
    "          ｜     ｜     ｜     ｜     ⑤寸法コマンドのとき文字端点を読取らない設定",
    "          ｜     ｜     ｜     ｜       （0:読取る  1:読取らない）",
    "          ｜     ｜     ｜     ④寸法値変更のときの指定",
    "          ｜     ｜     ｜       1:寸法設定内容に変更",
    "          ｜     ｜     ｜       2:寸法図形の解除",
    "          ｜     ｜     ｜       3:寸法設定内容に変更、寸法図形の解除",
    "          ｜     ｜     ③寸法の角度（度単位）の小数点以下桁数 ( 0 ～ 6 )",
    "          ｜     ②前に書いた寸法線角度の継続（0:継続しない   1:継続する)",
    "          ①寸法線と値の寸法図形化",
    "            一の位：寸法図形化（0:しない   1:する)",
    "            十の位：範囲選択の属性選択のとき、寸法図形を寸法線種・色により選択",
    "                    （0:しない 1:する）",
    "",
    "",
    "  ・引出線角度の設定",
    "    角度を実数値で１～１０個まで記述できる。",
    "    記述した数値が「引出角」切り替えボタンにより順次指定できる。",
    "",
    "         ①  ②  ③    ④   ⑤   ⑥   ⑦   ⑧   ⑨  ⑩",
    "S_SET5 = 30  45  -30  -45 ",
    "",
    "",
};

}  // namespace

// Lays out frame 0 for S_SET4 and frame 1 for S_SET5, then wires every handler; the handlers are
// attached only after all captions and values are set.
M04_S_SET4_TO_S_SET5::M04_S_SET4_TO_S_SET5(Context& ctx) : EditorForm(ctx, "M04_S_SET4_TO_S_SET5", "◎寸法設定", 7300, 6100) {
    designKeyName(Fr[0], 120, 60, 7060, 2560, "[S_SET4]");
    designKeyName(Fr[1], 120, 2700, 7060, 2260, "[S_SET5]");

    // Puts a checkbox full-width inside frame 0 and shows its off caption.
    auto box = [this](platform::CheckBox& b, int top, const DigitCaptions& captions) {
        b.setContainer(&Fr[0]);
        b.move(150, top, 6800, 255);
        b.setCaption(std::string(captions.off));
    };
    box(Ch選択, 270, kSelect);
    box(Ch図形化, 570, kObject);
    box(Ch継続, 870, kContinue);
    Label2.setContainer(&Fr[0]);
    Label2.move(150, 1195, 3600, 240);
    Label2.setCaption("寸法の角度（度単位）の少数点以下桁数：");
    Label2.setAlignment(platform::Alignment::Right);
    designValueLabel(L小数桁数, 3800, 1165, 500, 300, "4");
    L小数桁数.setContainer(&Fr[0]);
    Sc小数桁数.setContainer(&Fr[0]);
    Sc小数桁数.move(4360, 1187, 1800, 255);
    // Decimal places range over 0 to 6, the range the key diagram gives, and start at 4 like the
    // built-in default.
    designSlider(Sc小数桁数, 0, 6, 1, 4);
    CB変更時.setContainer(&Fr[0]);
    CB変更時.move(150, 1510, 6000, 330);
    CB変更時.setGraphical(true);
    CB変更時.setBackColor(kCycleBack);
    CB変更時.setCaption(std::string(kChangeCycle[0]));
    box(Ch端点読取, 1930, kEndPoints);
    box(Ch寸法設定, 2230, kCopies);

    // Ten slots in two columns of five: index 6 goes to left 1700 and top 300 + 1 * 370 = 670,
    // with its angle label 490 to the right.
    for (std::size_t i = 0; i < Opb.size(); ++i) {
        const int left = i < 5 ? 150 : 1700;
        const int top = 300 + static_cast<int>(i % 5) * 370;
        Opb[i].setContainer(&Fr[1]);
        Opb[i].move(left, top, 450, 330);
        Opb[i].setCaption(kSlotNumbers[i]);
        Opb[i].setGraphical(true);
        Opb[i].setBackColor(kGrey);
        Opb[i].setFont({"ＭＳ ゴシック", 12, false});
        Ls[i].setContainer(&Fr[1]);
        Ls[i].move(left + 490, top, 900, 330);
        Ls[i].setBackColor(kLightGrey);
        Ls[i].setBorder(true);
        Ls[i].setAlignment(platform::Alignment::Center);
        Ls[i].setCaption(kAngleDesign[i]);
    }
    // Slot 0 starts chosen, matching the Opb_Click(0) in loadFields.
    Opb[0].setValue(true);
    Label1.setContainer(&Fr[1]);
    Label1.move(3300, 260, 3650, 1560);
    Label1.setForeColor(kNoteBlue);
    Label1.setCaption(kAngleNote);
    Sch.setContainer(&Fr[1]);
    Sch.move(3300, 1900, 3650, 255);
    // The angle bar spans -359 to 359; Opb_Click moves it only to a slot angle inside that span.
    designSlider(Sch, -359, 359, 10, 1);

    Cm解説.move(1800, 5060, 1150, 375);
    Cm編集終了[0].move(3075, 5060, 1150, 375);
    Cm編集終了[1].move(4350, 5060, 1150, 375);
    List1.move(240, 6400, 735, 240);
    useHoverArming();

    // Each of the five digit boxes writes through changedSet4, which does nothing while loading.
    useDigitBox(Ch選択, kSelect, [this] { changedSet4(); });
    useDigitBox(Ch図形化, kObject, [this] { changedSet4(); });
    useDigitBox(Ch継続, kContinue, [this] { changedSet4(); });
    useDigitBox(Ch端点読取, kEndPoints, [this] { changedSet4(); });
    useDigitBox(Ch寸法設定, kCopies, [this] { changedSet4(); });
    Sc小数桁数.onChange = [this] { Sc小数桁数_Change(); };
    CB変更時.onClick = [this] { CB変更時_Click(); };
    for (int i = 0; i < static_cast<int>(Opb.size()); ++i) {
        platform::OptionButton& b = Opb[static_cast<std::size_t>(i)];
        // MouseDown selects, recolours and writes; Click then loads the slot's angle onto the bar
        // and shows S_SET5.
        b.onMouseDown = [this, i](int, int, double, double) { Opb_MouseDown(i); };
        b.onClick = [this, i] { Opb_Click(i); };
    }
    // One handler for change and scroll, so the chosen slot follows the bar while it is dragged.
    Sch.onChange = Sch.onScroll = [this] { Sch_Change(); };
    // Hovering over a frame shows that frame's key row in the main window.
    for (int i = 0; i < 2; ++i) Fr[static_cast<std::size_t>(i)].onMouseMove = [this, i](int, int, double, double) { Fr_MouseMove(i); };
}

// S_SET4's row and the S_SET5 row directly below it.
std::vector<int> M04_S_SET4_TO_S_SET5::keyRows() const { return {st_.EditRow[1], st_.EditRow[1] + 1}; }

std::string M04_S_SET4_TO_S_SET5::handedOver(std::size_t key) const {
    // A key without a handed-over value yields an empty text; blanks are trimmed.
    return key < st_.EditValues.size() ? trimBlanks(st_.EditValues[key]) : std::string();
}

// Slot 0 is chosen after both keys are read, so its angle is already in Ls[0] when it goes onto
// the bar; チェック0 then colours the list for SelIndex 0.
void M04_S_SET4_TO_S_SET5::loadFields() {
    load00();
    load01();
    Opb_Click(0);
    チェック0();
}

// A field that does not read ends the parse of S_SET4; a last field is the token before the
// next blank.
void M04_S_SET4_TO_S_SET5::load00() {
    // The atEnd checks stop at the first missing field, so a short key leaves the later controls
    // untouched by this parse.
    parseKey([&] {
        HeldParse f(held_, st_.EditRow[1], startText(handedOver(0), kBuiltinDefaults[0]));
        // A field a control refuses stays as read, and the later fields are still read.
        // ① two packed digits: tens the selection by line type and colour, ones the
        // dimension object.
        f.takeDigits(2, {&Ch選択, &Ch図形化}, [&](const std::string& t) { setTensAndOnes(Ch選択, Ch図形化, t); });
        if (f.atEnd()) return;
        f.box(Ch継続);
        if (f.atEnd()) return;
        f.bar(Sc小数桁数, &L小数桁数);
        if (f.atEnd()) return;
        f.take(CB変更時, [&](const std::string& t) {
            // Only the choices 0 to 3 are accepted: "2" selects kChangeParsed item 2, while "5"
            // throws InvalidValue.
            const double n = text::leadingNumber(t);
            if (n != 0 && n != 1 && n != 2 && n != 3) throw platform::InvalidValue("no such choice");
            setCycleCaption(CB変更時, kChangeParsed, std::to_string(static_cast<int>(n)));
        });
        if (f.atEnd()) return;
        f.box(Ch端点読取);
        if (f.atEnd()) return;
        f.box(Ch寸法設定);
    });
}

// The angles are copied as they stand, ten at the most. Every slot after them holds the
// "0" that ends the list, so that no angle the user never entered comes back into it.
void M04_S_SET4_TO_S_SET5::load01() {
    FieldCutter f(startText(handedOver(1), kBuiltinDefaults[1]));
    // With the built-in "30  45  -30  -45", slots 0..3 get those angles and slots 4..9 get "0";
    // any angle after the tenth is not read.
    for (platform::Label& angle : Ls) angle.setCaption(f.atEnd() ? std::string(kListEnd) : f.next());
}

// Built-in list: the first "0" is in slot 4, so the result is 4.
int M04_S_SET4_TO_S_SET5::listEnd() const {
    for (std::size_t i = 0; i < Ls.size(); ++i)
        if (Ls[i].caption() == kListEnd) return static_cast<int>(i);
    return static_cast<int>(Ls.size());
}

void M04_S_SET4_TO_S_SET5::コマンド書込() {
    // The first field packs two digits: Ch選択 checked and Ch図形化 not gives "10"; the button
    // contributes the first character of its caption, the choice digit.
    const std::string set4 =
        held_.join(st_.EditRow[1], {boxValue(Ch選択) + boxValue(Ch図形化), boxValue(Ch継続), L小数桁数.caption(),
                                    firstChar(CB変更時.caption()), boxValue(Ch端点読取), boxValue(Ch寸法設定)});
    std::vector<std::string> angles;
    // Only the slots before the first "0" are written, so "30  0  45" in the labels writes just
    // "30".
    for (int i = 0; i < listEnd(); ++i) angles.push_back(Ls[static_cast<std::size_t>(i)].caption());
    // EditValue[1] and EditValue[2] always hold exactly what was written to the two rows.
    st_.EditValue[1] = set4;
    st_.EditValue[2] = joinFields(angles);
    writeKeys({{st_.EditRow[1], st_.EditValue[1]}, {st_.EditRow[1] + 1, st_.EditValue[2]}});
}

// Slots up to and including the end are enabled, so the "0" slot can be chosen and filled to
// lengthen the list; with end 4, slots 0..4 are enabled and 5..9 disabled.
void M04_S_SET4_TO_S_SET5::チェック0() {
    const int end = listEnd();
    for (int i = 0; i < static_cast<int>(Ls.size()); ++i) {
        const auto k = static_cast<std::size_t>(i);
        Ls[k].setBackColor(i == st_.SelIndex ? kChosenBack : i < end ? kLightGrey : kUnusedAngle);
        Opb[k].setEnabled(i <= end);
    }
}

void M04_S_SET4_TO_S_SET5::changedSet4() {
    // While the form loads nothing is written; otherwise the main window is pointed at the S_SET4
    // row before both keys are written.
    if (loading()) return;
    moveFocusToSink();
    st_.ShowRow = st_.EditBaseRow;
    コマンド書込();
}

void M04_S_SET4_TO_S_SET5::Sc小数桁数_Change() {
    // The label holds the digit that コマンド書込 writes for field ③.
    L小数桁数.setCaption(std::to_string(Sc小数桁数.value()));
    changedSet4();
}

void M04_S_SET4_TO_S_SET5::CB変更時_Click() {
    // The button's caption advances through kChangeCycle; only its leading digit is written.
    cycleCaption(CB変更時, kChangeCycle);
    changedSet4();
}

// Unlike Opb_Click, this writes without checking loading, and it makes the slot the chosen one
// before Click runs.
void M04_S_SET4_TO_S_SET5::Opb_MouseDown(int index) {
    moveFocusToSink();
    st_.SelIndex = index;
    チェック0();
    コマンド書込();
}

// The slot's angle goes onto the bar without replacing the slot's text (22.5 stays; the bar
// shows 22). An angle the bar cannot hold leaves the bar where it is. The main window's labels
// then show S_SET5.
void M04_S_SET4_TO_S_SET5::Opb_Click(int index) {
    // A slot reading "0" puts 0 on the bar; an angle such as 400 fails inRange and the bar keeps
    // its position.
    st_.SelIndex = index;
    st_.ShowRow = st_.EditBaseRow + 1;
    if (const auto angle = captionNumber(Ls[static_cast<std::size_t>(index)].caption());
        angle && Sch.inRange(static_cast<int>(*angle))) {
        // Setting the bar fires Sch_Change; the guard stops it from overwriting the slot with the
        // whole-number angle.
        platform::FlagGuard guard(st_.SetGuard);
        Sch.setValue(static_cast<int>(*angle));
    }
    if (loading()) return;
    moveFocusToSink();
    // The press wrote while an S_SET4 change was still shown: the write shows S_SET5's row.
    コマンド書込();
}

void M04_S_SET4_TO_S_SET5::Sch_Change() {
    if (st_.SetGuard == kTrue) return;
    // SelIndex is clamped to 0..9, so the bar always writes into one of the ten labels.
    const auto slot = static_cast<std::size_t>(std::clamp(st_.SelIndex, 0, static_cast<int>(Ls.size()) - 1));
    // Writing a non-zero angle into the "0" slot lengthens the list: with end 4, giving slot 4 the
    // angle 60 moves the end to 5, and チェック0 enables slot 5.
    Ls[slot].setCaption(std::to_string(Sch.value()));
    if (loading()) return;
    チェック0();
    コマンド書込();
}

void M04_S_SET4_TO_S_SET5::Fr_MouseMove(int index) {
    // Frame 0 shows the S_SET4 row in size 20, frame 1 the S_SET5 row in size 12.
    if (!takeHover()) return;
    selectRow(st_.EditBaseRow + index);
    setShownValueSize(index == 0 ? kShownSizeSwitches : kShownSizeAngles);
}

KeyDiagram M04_S_SET4_TO_S_SET5::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
