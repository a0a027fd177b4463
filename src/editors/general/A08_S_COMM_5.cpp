/*
 * Edits the nine space-separated fields of S_COMM_5. The constructor lays out the controls, ties
 * the seven checkboxes to their caption pairs through useDigitBox, and wires the two cycle buttons
 * to their click handlers. loadFields reads the stored value, or the built-in default, into the
 * controls in field order. コマンド書込 joins the controls' digits back in that same order and writes
 * the key row. A hint panel with the arrow-key notes is shown or parked on pointer moves,
 * depending on the first character of the zoom button's caption.
 */
#include "editors/general/A08_S_COMM_5.h"

#include <string>

#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"

namespace pelko {

namespace {

// Passed to startText together with the stored value. It holds nine zero fields, one per control,
// in the order of the sample line at the foot of kKeyDiagram.
constexpr std::string_view kBuiltinDefault = "0    0    0    0    0    0    0    0    0";

// The captions the handlers set use a full-width blank after the digit; the design captions
// below keep the half-width one until a box first changes.
constexpr DigitCaptions kTextPosition{"1　文字コマンドのとき文字位置指示後に文字入力",
                                      "0　文字コマンドのとき文字入力後に文字位置指示"};
// Each DigitCaptions pair gives the on caption first and the off caption second. The leading digit
// of each caption is the value that box stands for.
constexpr DigitCaptions kLineColour{"1　図形の線色設定　書込み線色", "0　図形の線色設定　元線色"};
constexpr DigitCaptions kLineType{"1　図形の線種設定　書込み種色", "0　図形の線種設定　元種色"};
constexpr DigitCaptions kYen{"1 数値入力のときの[\\]の値・機能 数値\\ = 数値×1000", "0 数値入力のときの[\\]の値・機能 目盛X値"};
constexpr DigitCaptions kScreenPoint{"1　実点の画面描画　プリンタ出力の指定半径で描画", "0　実点の画面描画　通常描画"};
constexpr DigitCaptions kPrintedPoint{"1　実点のプリンタ出力　指定半径で書く（最大半径100ドット）",
                                      "0　実点のプリンタ出力　通常描画　　　"};
constexpr DigitCaptions kCircle{"1　円のプリンタ出力　円を線変換出力", "0　円のプリンタ出力　円出力"};

// A cycle button's caption begins with the digit it stands for. コマンド書込 writes only firstChar of
// the caption, so the trailing full-width padding never reaches the key.
constexpr std::string_view kLayerCycle[] = {"0　書込みレイヤ　　", "1　元レイヤグループ", "2　元レイヤ　　　　"};
constexpr std::string_view kZoomCycle[] = {"0　使用しない　", "1　使用する　　", "2　軸角方向移動"};

// Shown only while the zoom field is 1, the setting these notes describe. Lines are separated by
// \r.
constexpr const char* kArrowNotes =
    "【 使用する場合 】\r"
    "\r"
    "｢S_COMM_1｣の複写･パラメトリック変形のとき、数値位置入力を矢印キーで確定の設定はクリアーされる\r"
    "([Ctrl]+矢印キー でＸＹ数値入力が確定する)(数値訂正はDelete,BackSpace,Endキーを使用)";

// Returned unchanged by keyDiagram. The arrows map each circled number to its column in the sample
// S_COMM_5 line.
constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎一般設定",
    "",
    "          ①文字コマンドのとき文字位置指示後に文字入力を行う。",
    "            ( 0:文字入力後に文字位置指示  1:文字位置指示後に文字入力 )",
    "             ｜ ",
    "             ｜②図形のレイヤ設定",
    "             ｜ ( 0:書込みレイヤ  1:元レイヤグループ   2:元レイヤ)",
    "             ｜   ｜",
    "             ｜   ｜③図形の線色設定",
    "             ｜   ｜   ｜(0:元線色  1:書込み線色）",
    "             ｜   ｜   ｜",
    "             ｜   ｜   ｜④図形の線種設定",
    "             ｜   ｜   ｜  (0:元種色  1:書込み種色）",
    "             ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜⑤数値入力のときの[\\]の値・機能",
    "             ｜   ｜   ｜   ｜ (日影・2.5D以外の数値入力)",
    "             ｜   ｜   ｜   ｜ (\\の値・機能  0:目盛X値  1:数値\\ = 数値×1000)",
    "             ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜⑥矢印・PageUp・Down・Homeキーでズーム操作",
    "             ｜   ｜   ｜   ｜   ｜(0:使用しない 1:使用する 2:軸角方向移動）",
    "             ｜   ｜   ｜   ｜   ｜1:使用するを設定した場合は、｢S_COMM_1｣の",
    "             ｜   ｜   ｜   ｜   ｜複写･パラメトリック変形のとき、数値位置入力",
    "             ｜   ｜   ｜   ｜   ｜を矢印キーで確定の設定はクリアーされる。",
    "             ｜   ｜   ｜   ｜   ｜([Ctrl]+矢印キー でＸＹ数値入力が確定する)",
    "             ｜   ｜   ｜   ｜   ｜(数値訂正はDelete,BackSpace,Endキーを使用)",
    "             ｜   ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜   ｜⑦実点の画面描画",
    "             ｜   ｜   ｜   ｜   ｜   ｜(0:通常描画)",
    "             ｜   ｜   ｜   ｜   ｜   ｜(1:プリンタ出力の指定半径で描画)",
    "             ｜   ｜   ｜   ｜   ｜   ｜(最大半径100ドット)",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜⑧実点のプリンタ出力",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜(0:通常描画)",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜(1:指定半径で書く)",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜⑨円のプリンタ出力",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜（0:円出力        ）",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ｜（1:円を線変換出力）",
    "             ↓   ↓   ↓   ↓   ↓   ↓   ↓   ↓   ↓ ",
    "S_COMM_5 =    0    0    0    0    0    0    0    0    0 ",
    "",
    "",
};

}  // namespace

A08_S_COMM_5::A08_S_COMM_5(Context& ctx) : EditorForm(ctx, "A08_S_COMM_5", "◎一般設定", 9700, 2840) {
    designKeyName(L6, 360, 120, 1005, 195, "[S_COMM_5]");
    VS.move(120, 480, 135, 1740);
    useGridHeightBar(VS);
    // Cm解説, Cm編集終了 and List1 are not declared in this class, so they come from EditorForm; only
    // their positions are set here.
    Cm解説.move(360, 1860, 1300, 375);
    Cm編集終了[0].move(1665, 1860, 1300, 375);
    Cm編集終了[1].move(2970, 1860, 1300, 375);
    List1.move(240, 5760, 735, 240);

    Ch位置指示.move(360, 480, 4275, 225);
    Ch位置指示.setCaption("0 文字コマンドのとき文字入力後に文字位置指示");
    Label1.move(360, 840, 1740, 255);
    Label1.setCaption("図形のレイヤ設定：");
    Label1.setAlignment(platform::Alignment::Right);
    Cbレイヤ.move(2100, 720, 2415, 375);
    Cbレイヤ.setCaption("0　書込みレイヤ");
    Ch線色.move(360, 1260, 2900, 225);
    Ch線色.setCaption("0 図形の線色設定　元線色");
    Ch線種.move(360, 1560, 2900, 225);
    Ch線種.setCaption("0 図形の線種設定　元種色");
    ChYen.move(4740, 240, 4755, 225);
    ChYen.setCaption(std::string(kYen.off));
    Label2.move(4695, 600, 2355, 435);
    Label2.setCaption("矢印・PageUp・Down・Home　キーでズーム操作：　");
    Label2.setAlignment(platform::Alignment::Right);
    Cbズーム.move(7080, 600, 2415, 375);
    Cbズーム.setCaption("0　使用しない");
    Ch実点プ.move(4560, 1200, 4995, 225);
    Ch実点プ.setCaption("0 実点のプリンタ出力　通常描画");
    Ch円.move(4560, 1590, 3555, 225);
    Ch円.setCaption("0 円のプリンタ出力　円出力");
    Ch画面.move(4560, 1980, 4740, 225);
    Ch画面.setCaption("0 実点の画面描画　通常描画");
    // Both cycle buttons share the graphical style and the kCycleBack back colour.
    for (platform::CommandButton* b : {&Cbレイヤ, &Cbズーム}) {
        b->setGraphical(true);
        b->setBackColor(kCycleBack);
    }

    // Frame1 gets 1000 as its shown top and 3200 as its parked top. The parked top lies beyond the
    // 2840 height given to EditorForm.
    useHintPanel(Frame1, Lmes,
                 {.frame = {340, 3240, 9160, 1240}, .text = {200, 120, 8800, 900}, .shownTop = 1000, .parkedTop = 3200});

    // Only the checkboxes go through useDigitBox; the layer and zoom buttons step their captions
    // in their own click handlers.
    useDigitBox(Ch位置指示, kTextPosition);
    useDigitBox(Ch線色, kLineColour);
    useDigitBox(Ch線種, kLineType);
    useDigitBox(ChYen, kYen);
    useDigitBox(Ch画面, kScreenPoint);
    useDigitBox(Ch実点プ, kPrintedPoint);
    useDigitBox(Ch円, kCircle);
    Cbレイヤ.onClick = [this] { Cbレイヤ_Click(); };
    Cbズーム.onClick = [this] { Cbズーム_Click(); };
    // Moving over the zoom button or its label refreshes the panel through 矢印mes, and moving over
    // Frame1 itself parks it again.
    Cbズーム.onMouseMove = [this](int, int, double, double) { Cbズーム_MouseMove(); };
    Label2.onMouseMove = [this](int, int, double, double) { Label2_MouseMove(); };
    Frame1.onMouseMove = [this](int, int, double, double) { Frame1_MouseMove(); };
}

// Fields are read strictly in diagram order. An early return on atEnd leaves the remaining
// controls as they were, so a value such as "1 2" sets only Ch位置指示 and Cbレイヤ.
void A08_S_COMM_5::loadFields() {
    parseKey([&] {
        HeldParse f(held_, st_.EditRow[1], startText(st_.EditValue[1], kBuiltinDefault));
        // A number a box refuses or takes only rounded, or a digit that names none of a cycle
        // button's captions, stays as read; the later fields are still read.
        f.box(Ch位置指示);
        if (f.atEnd()) return;
        // The second field picks a kLayerCycle caption by its digit; for example, 2 selects the
        // "元レイヤ" caption.
        f.cycle(Cbレイヤ, kLayerCycle);
        if (f.atEnd()) return;
        // Fields three to five are line colour, line type and the yen key, each one digit.
        for (platform::CheckBox* b : {&Ch線色, &Ch線種, &ChYen}) {
            f.box(*b);
            if (f.atEnd()) return;
        }
        // Field six is the zoom cycle. Field seven is Ch画面, even though that box is laid out below
        // Ch実点プ and Ch円.
        f.cycle(Cbズーム, kZoomCycle);
        if (f.atEnd()) return;
        f.box(Ch画面);
        if (f.atEnd()) return;
        f.box(Ch実点プ);
        if (f.atEnd()) return;
        // The last field is one token; surplus fields are ignored.
        f.box(Ch円);
    });
}

// Writes the nine fields in the order loadFields reads them; held_.join receives the same row
// HeldParse was given there. Setting only the zoom button to 1 on a default key makes the sixth
// field 1 and leaves the others at 0.
void A08_S_COMM_5::コマンド書込() {
    st_.EditValue[1] = held_.join(st_.EditRow[1], {
        boxValue(Ch位置指示), firstChar(Cbレイヤ.caption()), boxValue(Ch線色), boxValue(Ch線種), boxValue(ChYen),
        firstChar(Cbズーム.caption()), boxValue(Ch画面), boxValue(Ch実点プ), boxValue(Ch円),
    });
    // EditValue[1] is updated before the row is written, so it holds the text the next loadFields
    // starts from.
    writeKey(st_.EditRow[1], st_.EditValue[1]);
}

void A08_S_COMM_5::矢印mes() {
    // Only zoom value 1 has notes. The values 0 and 2, and any caption with a different first
    // character, park the panel instead.
    if (firstChar(Cbズーム.caption()) != "1") {
        parkHintPanel();
        return;
    }
    Frame1.setVisible(true);
    showHintPanel(kArrowNotes);
}

void A08_S_COMM_5::Cbレイヤ_Click() {
    cycleCaption(Cbレイヤ, kLayerCycle);
    liveWrite();
}

// The panel does not follow a click: it shows the new value at the next pointer move.
void A08_S_COMM_5::Cbズーム_Click() {
    // liveWrite follows the step, so the key takes the new first digit at once.
    cycleCaption(Cbズーム, kZoomCycle);
    liveWrite();
}

// The diagram is static; its sample line repeats the nine zeros of kBuiltinDefault.
KeyDiagram A08_S_COMM_5::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
