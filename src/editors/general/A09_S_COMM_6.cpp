/*
 * Edits the nine fields of S_COMM_6. Two sliders hold the Undo limit and the idle seconds, and
 * each slider's label carries the text that gets written. A cycle button holds the paste layer,
 * five checkboxes hold one-digit options, and two one-character combo lists together form field
 * eight. loadFields parses the stored value or the default into these controls in order. コマンド書込
 * joins them back in the same order and writes the row. Change and click handlers call liveWrite
 * after updating their control.
 */
#include "editors/general/A09_S_COMM_6.h"

#include <string>

#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"
#include "platform/text/cp932.h"

namespace pelko {

namespace {

// The fields are: Undo limit 100, paste layer 0, colour 0, type 0, idle time 60 seconds, two time
// options 0, the items field 0, and key commands 0. The constructor's slider start values match
// the 100 and the 60.
constexpr std::string_view kBuiltinDefault = "100    0    0    0   60    0    0    0    0";

constexpr DigitCaptions kLineColour{"1　貼付けの作図線色設定　書込み線色", "0　貼付けの作図線色設定　元線色"};
constexpr DigitCaptions kLineType{"1　貼付けの作図線種設定　書込み線種", "0　貼付けの作図線種設定　元線種"};
constexpr DigitCaptions kTimeChange{"1　作図時間の変更可能", "0　作図時間の変更不可"};
constexpr DigitCaptions kTimeShown{"1　作図時間をステータスバーに表示", "0　作図時間をステータスバーに非表示"};
constexpr DigitCaptions kKeyCommands{"1　AUTOモードでキーコマンドを使用する", "0　AUTOモードでキーコマンドを使用しない"};

constexpr std::string_view kLayerCycle[] = {
    "0　貼付けの作図レイヤ設定　書込みレイヤ　　",
    "1　貼付けの作図レイヤ設定　元レイヤグループ",
    "2　貼付けの作図レイヤ設定　元レイヤ　　　　",
};
// Measurement items 1 to 4 and spreadsheet items 1 to 5, with 0 meaning none, as kKeyDiagram
// lists. Every entry is one character.
constexpr std::string_view kMeasureItems[] = {"0", "1", "2", "3", "4"};
constexpr std::string_view kSheetItems[] = {"0", "1", "2", "3", "4", "5"};

// Shown by Chキー_MouseMove. Lines are separated by \r.
constexpr const char* kKeyCommandNote =
    "※この設定はAUTOモードでコマンドと外部変形のみが有効同一のコマンドキーを２回押すと\r"
    "コマンドが継続になる。\r"
    "\r"
    "※コマンドキーのコマンド番号をマイナス値で設定しているコマンドは継続になる\r"
    "（キーカスタマイズの設定参照）";

constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎一般設定",
    "",
    "         ①Ｕｎｄｏの回数制限（1～100）",
    "             ｜",
    "             ｜②貼付けの作図レイヤ設定",
    "             ｜( 0:書込みレイヤ  1:元レイヤグループ   2:元レイヤ)",
    "             ｜   ｜",
    "             ｜   ｜③貼付けの作図線色設定",
    "             ｜   ｜(0:元線色  1:書込み線色）",
    "             ｜   ｜   ｜",
    "             ｜   ｜   ｜④貼付けの作図線種設定",
    "             ｜   ｜   ｜(0:元種色  1:書込み種色）",
    "             ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜⑤作図時間に加算しない未操作時間間隔（秒）",
    "             ｜   ｜   ｜   ｜（無指定：60秒  10～3600）",
    "             ｜   ｜   ｜   ｜（環境設定ファイルでのみ指定可）",
    "             ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜⑥作図時間の変更（0:変更不可  1:変更可）",
    "             ｜   ｜   ｜   ｜   ｜（環境設定ファイルでのみ指定可）",
    "             ｜   ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜   ｜⑦作図時間をステータスバーに表示",
    "             ｜   ｜   ｜   ｜   ｜   ｜（0:非表示   1:表示）",
    "             ｜   ｜   ｜   ｜   ｜   ｜（環境設定ファイルでのみ指定可）",
    "             ↓   ↓   ↓   ↓   ↓   ↓   ↓",
    "S_COMM_6 =  100    0    0    0   60    0    0    0    0 ",
    "                                                ↑   ↑",
    "             ⑧十の位：測定コマンド選択時の項目指定  ｜",
    "                 (無指定:0　項目:1～4)               ｜",
    "               一の位：表計算コマンド選択時の項目指定｜",
    "                 (無指定:0　項目:1～5)               ｜",
    "               （環境設定ファイルでのみ指定可）      ｜",
    "                                                     ｜",
    "                                                     ｜",
    "                           ⑨AUTOモードでキーコマンドの使用",
    "                                    （0:使用しない   1:使用する）",
    "                     ※この設定はAUTOモードでコマンドと外部変形のみが有効",
    "                       同一のコマンドキーを２回押すとコマンドが継続になる。",
    "                     ※コマンドキーのコマンド番号をマイナス値で設定している",
    "                       コマンドは継続になる（キーカスタマイズの設定参照）。",
    "",
    "",
};

}  // namespace

A09_S_COMM_6::A09_S_COMM_6(Context& ctx) : EditorForm(ctx, "A09_S_COMM_6", "◎一般設定", 8900, 3420) {
    designKeyName(L6, 360, 120, 1005, 195, "[S_COMM_6]");
    VS.move(120, 480, 135, 2175);
    useGridHeightBar(VS);
    Cm解説.move(420, 2400, 1300, 375);
    Cm編集終了[0].move(1800, 2400, 1300, 375);
    Cm編集終了[1].move(3180, 2400, 1300, 375);
    List1.move(240, 3840, 735, 240);

    Label2[1].move(420, 480, 1500, 255);
    Label2[1].setCaption("Undo の回数制限：");
    Label2[1].setAlignment(platform::Alignment::Right);
    Sc回数.move(1980, 480, 1800, 255);
    // Range 1 to 100 with start value 100, matching the Undo range in kKeyDiagram and L回数's first
    // caption.
    designSlider(Sc回数, 1, 100, 10, 100);
    designValueLabel(L回数, 3840, 450, 615, 285, "100");
    Cbレイヤ.move(420, 840, 4035, 375);
    Cbレイヤ.setCaption("0　貼付けの作図レイヤ設定　書込みレイヤ");
    Cbレイヤ.setGraphical(true);
    Cbレイヤ.setBackColor(kCycleBack);
    Ch線色.move(420, 1320, 4035, 225);
    Ch線色.setCaption(std::string(kLineColour.off));
    Ch線種.move(420, 1620, 4035, 225);
    Ch線種.setCaption(std::string(kLineType.off));
    Label2[0].move(4680, 120, 3915, 255);
    Label2[0].setCaption("作図時間に加算しない未操作時間間隔：");
    Sc未操作時間.move(4680, 420, 3060, 255);
    // Range 10 to 3600 seconds with start value 60, the range and default the diagram gives for
    // field five.
    designSlider(Sc未操作時間, 10, 3600, 100, 60);
    designValueLabel(L未操作時間, 7800, 390, 795, 285, "60");
    Ch作図時間.move(4680, 840, 3915, 225);
    Ch作図時間.setCaption(std::string(kTimeChange.off));
    Chステータス.move(4680, 1140, 3915, 225);
    Chステータス.setCaption(std::string(kTimeShown.off));
    Label2[2].move(4680, 1500, 3000, 255);
    Label2[2].setCaption("測定コマンド選択時の項目指定：");
    Label2[2].setAlignment(platform::Alignment::Right);
    Cm測定コマンド.move(7740, 1440, 855, 300);
    Label2[3].move(4680, 1860, 3000, 255);
    Label2[3].setCaption("表計算コマンド選択時の項目指定：");
    Label2[3].setAlignment(platform::Alignment::Right);
    Cb表計算.move(7740, 1800, 855, 300);
    // DropDownList restricts both combos to their listed entries, so text() comes from a list
    // rather than typed input.
    for (platform::ComboBox* c : {&Cm測定コマンド, &Cb表計算}) c->setStyle(platform::ComboStyle::DropDownList);
    Label2[4].move(5400, 2160, 3195, 255);
    Label2[4].setCaption("（環境設定ファイルでのみ指定可）");
    Label2[4].setAlignment(platform::Alignment::Right);
    Chキー.move(420, 1920, 4035, 225);
    Chキー.setCaption(std::string(kKeyCommands.off));

    // Frame1 gets 100 as its shown top and 3500 as its parked top. The parked top lies beyond the
    // 3420 height given to EditorForm.
    useHintPanel(Frame1, Lmes,
                 {.frame = {350, 3480, 8300, 1900}, .text = {200, 200, 8000, 1100}, .shownTop = 100, .parkedTop = 3500});

    // Both the change and the scroll event of each slider reach the same _Change handler, through
    // the header's _Scroll forwarders.
    Sc回数.onChange = [this] { Sc回数_Change(); };
    Sc回数.onScroll = [this] { Sc回数_Scroll(); };
    Sc未操作時間.onChange = [this] { Sc未操作時間_Change(); };
    Sc未操作時間.onScroll = [this] { Sc未操作時間_Scroll(); };
    Cbレイヤ.onClick = [this] { Cbレイヤ_Click(); };
    // Cbレイヤ is not among these boxes: it is a cycle button stepped in Cbレイヤ_Click.
    useDigitBox(Ch線色, kLineColour);
    useDigitBox(Ch線種, kLineType);
    useDigitBox(Ch作図時間, kTimeChange);
    useDigitBox(Chステータス, kTimeShown);
    useDigitBox(Chキー, kKeyCommands);
    Cm測定コマンド.onClick = [this] { Cm測定コマンド_Click(); };
    Cb表計算.onClick = [this] { Cb表計算_Click(); };
    // Hovering over Chキー shows the key-command note, and moving onto the panel parks it.
    Chキー.onMouseMove = [this](int, int, double, double) { Chキー_MouseMove(); };
    Frame1.onMouseMove = [this](int, int, double, double) { Frame1_MouseMove(); };
}

// Both lists are filled and set to index 0 before parsing. A value that ends before field eight
// leaves them at 0, so the written field reads "00".
void A09_S_COMM_6::loadFields() {
    namespace text = platform::text;
    fillItems(Cm測定コマンド, kMeasureItems, 0);
    fillItems(Cb表計算, kSheetItems, 0);
    parseKey([&] {
        HeldParse f(held_, st_.EditRow[1], startText(st_.EditValue[1], kBuiltinDefault));
        // A field its control cannot hold (a number a box or a slider refuses, a token that
        // names no caption of the cycle button) stays as read, a slider's label showing it,
        // and the later fields are still read.
        f.bar(Sc回数, &L回数);
        if (f.atEnd()) return;
        f.cycle(Cbレイヤ, kLayerCycle);
        if (f.atEnd()) return;
        for (platform::CheckBox* b : {&Ch線色, &Ch線種}) {
            f.box(*b);
            if (f.atEnd()) return;
        }
        // Field five holds the idle seconds; its label shows the read text even when the slider
        // refuses it.
        f.bar(Sc未操作時間, &L未操作時間);
        if (f.atEnd()) return;
        for (platform::CheckBox* b : {&Ch作図時間, &Chステータス}) {
            f.box(*b);
            if (f.atEnd()) return;
        }

        // One digit is the spreadsheet item alone; two give the first to the measurement
        // list and the last to the spreadsheet list.
        f.takeDigits(2, {&Cm測定コマンド, &Cb表計算}, [&](const std::string& items) {
            // For example, "23" selects 2 in the measurement list and 3 in the spreadsheet list.
            // "3" alone sets only the spreadsheet list and keeps the measurement list at its
            // filled 0, so the field is later written as "03".
            if (items.size() == 2) selectItemText(Cm測定コマンド, items.substr(0, 1));
            selectItemText(Cb表計算, items.substr(items.size() - 1));
        });
        if (f.atEnd()) return;

        // The last field is one token; surplus fields are ignored.
        f.box(Chキー);
    });
}

// The labels, not the slider values, are written, so a field the slider refused keeps its read
// text. Field eight concatenates measurement then spreadsheet text, for example "2" and "3" give
// "23", which reverses the split in loadFields.
void A09_S_COMM_6::コマンド書込() {
    st_.EditValue[1] = held_.join(st_.EditRow[1], {
        L回数.caption(), firstChar(Cbレイヤ.caption()), boxValue(Ch線色), boxValue(Ch線種), L未操作時間.caption(),
        boxValue(Ch作図時間), boxValue(Chステータス), Cm測定コマンド.text() + Cb表計算.text(), boxValue(Chキー),
    });
    writeKey(st_.EditRow[1], st_.EditValue[1]);
}

// The label is set before liveWrite, so the join in コマンド書込 sees the new number. Focus::Keep leaves
// the focus where it is.
void A09_S_COMM_6::Sc回数_Change() {
    L回数.setCaption(std::to_string(Sc回数.value()));
    liveWrite(Focus::Keep);
}

void A09_S_COMM_6::Sc未操作時間_Change() {
    L未操作時間.setCaption(std::to_string(Sc未操作時間.value()));
    liveWrite(Focus::Keep);
}

// The caption is stepped first so that liveWrite writes its new first digit.
void A09_S_COMM_6::Cbレイヤ_Click() {
    cycleCaption(Cbレイヤ, kLayerCycle);
    liveWrite();
}

// The note shows on every move over the box, whatever its checked state.
void A09_S_COMM_6::Chキー_MouseMove() { showHintPanel(kKeyCommandNote); }

// The diagram is static; its sample line repeats kBuiltinDefault.
KeyDiagram A09_S_COMM_6::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
