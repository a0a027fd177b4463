/*
 * Edits the printer settings: P_dpi through two option buttons in Frame2, and nine pen rows in
 * Frame1, PCOLLOR_1 to PCOLLOR_8 and PCOLLOR_G. Each row has a colour label and a width label, and
 * the pens before kDotPens also have a dot-radius label. loadFields settles the dpi choice, reads
 * each pen's text into its labels and selects a pen. OpC_Click loads the selected pen onto the
 * colour, width and dot bars under SetGuard, and each user bar change puts its value into the
 * pen's labels and writes that pen through コマンド書込2. The labels hold the working value, rebuilt
 * into texts by penText and コマンドset.
 */
#include "editors/linetype_colour/J01_PCOLLOR.h"

#include <string_view>

#include "catalogue/catalogue.h"
#include "editors/framework/fields.h"
#include "platform/forms/flag_guard.h"
#include "platform/text/number.h"

namespace pelko {

namespace text = platform::text;
using platform::rgb;

namespace {

// One pen row's design data, indexed like OpC and Lb; the dot entry is empty for the grey pen,
// which has no dot label.
struct PenDesign {
    std::string_view caption;         // of OpC(i)
    std::string_view key;
    std::string_view builtinDefault;  // replaces an empty start text
    std::string_view colour;          // design caption of Lb(i)
    std::string_view width;           // design caption of L線幅(i)
    std::string_view dot;             // design caption of L実点(i), pens 0 to 7
};

// Pen i sits at EditBaseRow + i. A default holds colour, width and dot radius, as in "0 255 255 1
// 0.2". The design captions show only until a text parses, so pen 0's colour becomes 0 255 255
// from its default.
constexpr std::array<PenDesign, J01_PCOLLOR::kPens> kPenDesign{{
    {"線色 １", "PCOLLOR_1", "0  255  255    1     0.2", "0 192 192", "1", "5"},
    {"線色 ２", "PCOLLOR_2", "0    0    0    2     0.3", "0 0 0 ", "1", "5"},
    {"線色 ３", "PCOLLOR_3", "0  255    0    3     0.4", "0 192 0", "1", "5"},
    {"線色 ４", "PCOLLOR_4", "255  255    0    4     0.5", "192 192 0", "1", "5"},
    {"線色 ５", "PCOLLOR_5", "255    0  255    5     0.5", "192 0 192", "1", "5"},
    {"線色 ６", "PCOLLOR_6", "0    0  255    6     0.5", "0 0 255", "2", "5"},
    {"線色 ７", "PCOLLOR_7", "0  128  128    7     0.5", "0 128 128", "3", "5"},
    {"線色 ８", "PCOLLOR_8", "255    0    0    8     0.5", "255 0 128", "500", "10.0"},
    {"グレー", "PCOLLOR_G", "128  128  128    0", "192 192 192", "0", ""},
}};

// The grey pen's width bar goes down to 0 and its dot bar is disabled.
constexpr int kGreyPen = 8;
// Written to the write column when P_dpi is read empty.
constexpr std::string_view kDpiDefault = "600";

constexpr platform::Color kColourHeading = rgb(255, 192, 192);
constexpr platform::Color kFieldHeading = rgb(192, 192, 255);

// Filled into ListSMP, whose foreground follows the selected pen's colour and whose background
// follows HSh.
constexpr std::string_view kListLines[] = {
    "　◎プリンタ「dpi」設定",
    "　　プリンタの「dpi」を [300] または [600] で設定",
    "　  ※（*.JWFへの書き出しは行われない）",
    "",
    "　  記述例",
    "　  P_dpi = 600",
    "",
    "",
    "　◎プリンタ出力色設定",
    "　　　プリンタ出力の線色要素設定(0～255)、",
    "　　　線幅(1～500)及び実点半径(0.1～10.0)",
    "　　　を記述します。(実際に出力される実点の直径は",
    "　　　「半径×２＋線幅」になる）",
    "",
    "　    ※「S_COMM_2」の②を(-1～-100)設定した場合、",
    "　       プリンタ出力色設定の④線幅を",
    "　       単位1/Nmm単位で記述する",
    "",
    "  記述例",
    "            　 ①   ②   ③   ④     ⑤  ",
    "            　 赤   緑   青  線幅  実点半径",
    "　PCOLLOR_1 =   0  255  255    1     0.2 ",
    "　PCOLLOR_2 =   0    0    0    2     0.3 ",
    "　PCOLLOR_3 =   0  255    0    3     0.4 ",
    "　PCOLLOR_4 = 255  255    0    4     0.5 ",
    "　PCOLLOR_5 = 255    0  255    5     0.5 ",
    "　PCOLLOR_6 =   0    0  255    6     0.5 ",
    "　PCOLLOR_7 =   0  128  128    7     0.5 ",
    "　PCOLLOR_8 = 255    0    0    8     0.5 ",
    "  グレー",
    "      プリントのグレー線表示幅(0:元線幅)",
    "       (環境設定ファイルでのみ設定可)(書出し無し)",
    "       基本設定の色・画面タグのグレー行に表示される",
    "                              ↓",
    "　PCOLLOR_G = 128  128  128    0",
    "",
};

constexpr std::string_view kHintPen = "線種を選択";
constexpr std::string_view kHintColour = "プリンタ出力の線色要素";
constexpr std::string_view kHintWidth = "プリンタ出力の線幅";
constexpr std::string_view kHintDot = "プリンタ出力の実点半径";
// Put on every Label3, including the transparent label over the dot bar.
constexpr std::string_view kHintDiameter = "実際に出力される実点の直径は「半径×２＋線幅」になる";
// Put on the Label4 labels around HSh, which tints the samples and changes no setting.
constexpr std::string_view kHintSample = "サンプル表示用 設定値に関係しません。";
constexpr std::string_view kHintList = "選択された線種の線色確認エリア　（内容はコメントを表示しています）";

constexpr int kRowTop = 600;
// Rows are 285 apart with a height of 270: pen 8 tops at 600 + 2280 = 2880 and ends at 3150, above
// the colour bars at 3240.
constexpr int kRowStep = 285;
constexpr int kRowHeight = 270;

}  // namespace

J01_PCOLLOR::J01_PCOLLOR(Context& ctx) : EditorForm(ctx, "J01_PCOLLOR", "◎プリンタ出力色設定", 10530, 5540) {
    // Frame2 holds P_dpi; [600] starts chosen, and loadFields switches to [300] only for the text
    // "300".
    designKeyName(Frame2, 5700, 60, 4600, 960, "[P_dpi]");
    Label18[2].setContainer(&Frame2);
    Label18[2].move(120, 420, 1800, 240);
    Label18[2].setCaption("プリンタの「dpi」を");
    for (int k = 0; k < 2; ++k) {
        platform::OptionButton& o = Opp[static_cast<std::size_t>(k)];
        o.setContainer(&Frame2);
        o.move(2040, 260 + 320 * k, 2400, 285);
        o.setCaption(k == 0 ? "[300]で設定" : "[600]で設定");
    }
    Opp[1].setValue(true);

    designKeyName(Frame1, 360, 60, 5220, 4560, "[PCOLLOR_1]");
    Frame1.setFont({"ＭＳ Ｐゴシック", 11.25, true});
    for (int i = 0; i < kPens; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const PenDesign& d = kPenDesign[k];
        const int top = kRowTop + kRowStep * i;
        OpC[k].setContainer(&Frame1);
        designRowButton(OpC[k], 120, top, 900, kRowHeight, std::string(d.caption), std::string(d.key));
        Lb[k].setContainer(&Frame1);
        designColorLabel(Lb[k], 1080, top, 1800, kRowHeight, d.colour, platform::kWhite);
        L線幅[k].setContainer(&Frame1);
        designRowLabel(L線幅[k], 2940, top, 660, kRowHeight, std::string(d.width), platform::kWhite);
        if (i < kDotPens) {
            L実点[k].setContainer(&Frame1);
            designRowLabel(L実点[k], 3660, top, 900, kRowHeight, std::string(d.dot), platform::kWhite);
        }
    }
    OpC[0].setValue(true);
    for (platform::Label* heading : {&Label3[3], &Label18[1], &Label3[2]}) {
        heading->setContainer(&Frame1);
        heading->setAlignment(platform::Alignment::Center);
    }
    Label3[3].move(1080, 300, 1800, 240);
    Label3[3].setCaption("赤     緑     青");
    Label3[3].setBackColor(kColourHeading);
    Label18[1].move(2940, 300, 660, 240);
    Label18[1].setCaption("線幅：");
    Label18[1].setBackColor(kFieldHeading);
    Label3[2].move(3660, 300, 900, 240);
    Label3[2].setCaption("実点半径");
    Label3[2].setBackColor(kFieldHeading);

    // The bars stand 250 apart at 3240, 3490 and 3740, each 10 below its letter label.
    for (int k = 0; k < 3; ++k) {
        HSc[static_cast<std::size_t>(k)].setContainer(&Frame1);
        designColorBar(HSc[static_cast<std::size_t>(k)], 420, 3240 + 250 * k, 2800, 220, 10);
    }
    for (platform::Label* l : {&Lr, &Label1, &Label2}) l->setContainer(&Frame1);
    designColorLetters(Lr, Label1, Label2);
    Lr.move(120, 3230, 240, 240);
    Label1.move(120, 3480, 240, 240);
    Label2.move(120, 3730, 240, 240);
    HS線幅.setContainer(&Frame1);
    designSlider(HS線幅, 1, 500, 10, 1);
    HS線幅.move(840, 4010, 2380, 220);
    Label18[0].setContainer(&Frame1);
    Label18[0].move(120, 4000, 700, 240);
    Label18[0].setCaption("線幅：");
    HS実点.setContainer(&Frame1);
    // The dot bar counts tenths: HS実点_Change divides by 10 and showOnBar multiplies by 10, so bar
    // value 5 means radius 0.5.
    designSlider(HS実点, 1, 100, 10, 1);
    HS実点.move(1140, 4270, 2080, 220);
    Label3[0].setContainer(&Frame1);
    Label3[0].move(120, 4260, 1000, 240);
    Label3[0].setCaption("実点半径：");
    Label3[1].setContainer(&Frame1);
    // A transparent label over the dot-bar row that carries the diameter hint.
    Label3[1].move(1080, 4200, 2220, 340);
    Label3[1].setTransparent(true);
    Coget.setContainer(&Frame1);
    designColorPickButton(Coget, 3560, 3300, 1300, 375, "画面上のマウス位置の色を取得");

    ListSMP.move(5700, 1080, 4600, 2880);
    ListSMP.setFont({"ＭＳ ゴシック", 9, false});
    designSlider(HSh, 0, 255, 10, 255);
    HSh.move(6480, 4050, 2400, 220);
    Label4[1].move(5760, 4040, 720, 240);
    Label4[1].setCaption("背景色：");
    Label4[0].move(5700, 3990, 3240, 340);
    Label4[0].setTransparent(true);

    Cm編集終了[0].move(7380, 4380, 1440, 375);
    Cm編集終了[1].move(8880, 4380, 1440, 375);
    // The explanation button is hidden; ListSMP carries the explanation text.
    Cm解説.setVisible(false);
    List1.move(120, 5800, 735, 240);
    VS.move(60, 120, 255, 4440);
    useGridHeightBar(VS);
    StBar.move(0, 4800, 10530, 300);
    useStatusBar(StBar);

    for (int k = 0; k < 2; ++k) Opp[static_cast<std::size_t>(k)].onClick = [this, k] { Opp_Click(k); };
    for (int i = 0; i < kPens; ++i) {
        const auto k = static_cast<std::size_t>(i);
        OpC[k].onClick = [this, i] { OpC_Click(i); };
        OpC[k].onMouseDown = [this, i](int, int, double, double) { OpC_MouseDown(i); };
        setHoverHint(OpC[k], std::string(kHintPen));
        setHoverHint(Lb[k], std::string(kHintColour));
        setHoverHint(L線幅[k], std::string(kHintWidth));
    }
    for (platform::Label& l : L実点) setHoverHint(l, std::string(kHintDot));
    for (platform::Label& l : Label3) setHoverHint(l, std::string(kHintDiameter));
    for (platform::Label& l : Label4) setHoverHint(l, std::string(kHintSample));
    setHoverHint(ListSMP, std::string(kHintList));
    for (int k = 0; k < 3; ++k) {
        HSc[static_cast<std::size_t>(k)].onChange = [this, k] { HSc_Change(k); };
        HSc[static_cast<std::size_t>(k)].onScroll = [this, k] { HSc_Scroll(k); };
    }
    HS線幅.onChange = [this] { HS線幅_Change(); };
    HS線幅.onScroll = [this] { HS線幅_Scroll(); };
    HS実点.onChange = [this] { HS実点_Change(); };
    HS実点.onScroll = [this] { HS実点_Scroll(); };
    HSh.onChange = [this] { HSh_Change(); };
    HSh.onScroll = [this] { HSh_Scroll(); };
    // Moving over a frame selects the grid row of its key: the selected pen for Frame1, P_dpi for
    // Frame2.
    Frame1.onMouseMove = [this](int, int, double, double) { Frame1_MouseMove(); };
    Frame2.onMouseMove = [this](int, int, double, double) { Frame2_MouseMove(); };
}

std::vector<int> J01_PCOLLOR::keyRows() const {
    // P_dpi first: キャンセル puts its value to write back like the pens'.
    std::vector<int> rows{st_.EditRow[1]};
    // The pens are consecutive from EditBaseRow, separate from P_dpi's EditRow[1].
    for (int i = 0; i < kPens; ++i) rows.push_back(st_.EditBaseRow + i);
    return rows;
}

void J01_PCOLLOR::loadFields() {
    fillSampleList(ListSMP, kListLines);

    // P_dpi: "300" exactly chooses [300]; an empty text is written as the default at once;
    // any other text shows [600] and stays as it is.
    const std::string& dpi = st_.EditValue[1];
    // Only the write column gets the default; st_.EditValue[1] stays empty.
    if (dpi.empty()) {
        platform::FlexGrid& g = grid();
        if (st_.EditRow[1] >= 1 && st_.EditRow[1] < g.rows()) g.setTextMatrix(st_.EditRow[1], kColWrite, std::string(kDpiDefault));
    } else if (dpi == "300") {
        Opp[0].setValue(true);
    }

    // One text per pen; an empty text becomes that pen's built-in default.
    st_.EditValues.resize(kPens);
    for (int i = 0; i < kPens; ++i) {
        std::string& t = st_.EditValues[static_cast<std::size_t>(i)];
        t = startText(t, kPenDesign[static_cast<std::size_t>(i)].builtinDefault);
    }
    // Each pen on its own: a text that does not parse leaves its row's design captions and
    // the other pens are still read.
    for (int i = 0; i < kPens; ++i) parsePen(i);

    // A PickIndex outside 0 to 8 falls back to pen 0. Pen 0's button is already set, so it is
    // selected by calling OpC_Click directly.
    const int pick = st_.PickIndex >= 0 && st_.PickIndex < kPens ? st_.PickIndex : 0;
    if (pick != 0) OpC[static_cast<std::size_t>(pick)].setValue(true);
    else OpC_Click(0);
    // col_ holds the colour last loaded by OpC_Click or parsePen.
    ListSMP.setForeColor(col_.color());
}

void J01_PCOLLOR::parsePen(int i) {
    // SelIndex is set so that 色文字 and the predicate in colourPart act on pen i while it is parsed.
    st_.SelIndex = i;
    const auto k = static_cast<std::size_t>(i);
    parseKey([&] {
        FieldCutter f(trimBlanks(st_.EditValues[k]));
        // A colour part that is no byte stays as read; the other parts, the width and the dot
        // are still read.
        const ColorFields c = cutColorFields(f);
        // Width and dot radius are kept as read, each the token at its place; what follows
        // the last of them is ignored.
        std::string width, dot;
        // A pen text that ends after its colour keeps the design width and dot.
        if (i < kDotPens && !f.atEnd()) {
            width = f.next();
            if (!f.atEnd()) dot = f.next();
        } else if (!f.atEnd()) {
            width = f.next();
        }
        if (!width.empty()) L線幅[k].setCaption(width);
        if (!dot.empty()) L実点[k].setCaption(dot);
        col_ = takeColorFields(held_, st_.EditBaseRow + i, c, colourPart(i));
        // 色文字 also sets the colour bars under SetGuard, so after parsing the bars show the last
        // pen parsed until a pen is selected.
        色文字();
    });
}

void J01_PCOLLOR::afterLoad() { pick_.loadEnded(); }

std::function<HeldControls(int)> J01_PCOLLOR::colourPart(int i) {
    // The predicate passed to rowColourPart is true only while pen i is the selected pen.
    return [this, i](int part) { return rowColourPart(HSc, Coget, part, [this, i] { return st_.SelIndex == i; }); };
}

// Puts every pen's text, rebuilt from its labels, into the write column.
void J01_PCOLLOR::loadWriteBack() { コマンドset(); }

std::string J01_PCOLLOR::penText(int i) {
    const auto k = static_cast<std::size_t>(i);
    // The colour is followed by the width and, for dot pens, the dot radius.
    if (i < kDotPens) return colorKeyText(Lb[k], {&L線幅[k], &L実点[k]});
    return colorKeyText(Lb[k], {&L線幅[k]});
}

// P_dpi is written from the options alone, so a read text such as "1200" becomes "600" at the
// first write.
void J01_PCOLLOR::コマンド書込() { writeKeyAndShow(st_.EditRow[1], Opp[0].value() ? "300" : "600"); }

void J01_PCOLLOR::コマンド書込2() {
    const int i = st_.SelIndex;
    // Only the selected pen is written; a SelIndex outside the pens writes nothing.
    if (i < 0 || i >= kPens) return;
    writeKeyAndShow(st_.EditBaseRow + i, penText(i));
}

// Rebuilds every pen's text, then refreshes the main window's written and read captions for the
// current key row.
void J01_PCOLLOR::コマンドset() {
    platform::FlexGrid& g = grid();
    g.setRedraw(false);
    for (int i = 0; i < kPens; ++i) {
        const int row = st_.EditBaseRow + i;
        if (row >= 1 && row < g.rows()) g.setTextMatrix(row, kColWrite, penText(i));
    }
    g.setRedraw(true);
    MainWindow& m = main();
    m.L書出値.setCaption(cell(st_.KeyRow, kColWrite));
    m.L既定値.setCaption(cell(st_.KeyRow, kColRead));
}

void J01_PCOLLOR::色文字() {
    const int i = st_.SelIndex;
    const auto k = static_cast<std::size_t>(i);
    {
        // SetGuard makes HSc_Change ignore these moves, so setting the bars does not write the pen
        // again.
        platform::FlagGuard guard(st_.SetGuard);
        HSc[0].setValue(col_.r);
        HSc[1].setValue(col_.g);
        HSc[2].setValue(col_.b);
    }
    const platform::Color colour = col_.color();
    Lb[k].setForeColor(colour);
    L線幅[k].setForeColor(colour);
    if (i < kDotPens) L実点[k].setForeColor(colour);
    Lb[k].setCaption(colorCaption(held_, st_.EditBaseRow + i, col_));
    // While LoadingFlag is set, the sample list and focus are left alone.
    if (st_.LoadingFlag != kTrue) {
        ListSMP.setForeColor(colour);
        List1.setFocus();
    }
}

void J01_PCOLLOR::Opp_Click(int) {
    // Nothing is written while LoadingFlag is set, because loadFields sets Opp[0] itself.
    if (st_.LoadingFlag == kTrue) return;
    List1.setFocus();
    コマンド書込();
}

void J01_PCOLLOR::showOnBar(platform::ScrollBar& bar, const platform::Label& label, double scale) {
    // A number the bar cannot show leaves the bar where it is; the label keeps its text.
    try {
        // The label's leading number is scaled and rounded half to even; for example, a dot "0.25"
        // becomes 2.5 and then 2, and a width "2.5" becomes 2.
        const double v = text::roundHalfEven(text::leadingNumber(label.caption()) * scale);
        // The 16-bit range check keeps the int cast in bounds before the bar's own range is asked.
        if (v >= -32768 && v <= 32767 && bar.inRange(static_cast<int>(v))) bar.setValue(static_cast<int>(v));
    } catch (const text::Overflow&) {
    }
}

void J01_PCOLLOR::OpC_Click(int index) {
    const auto k = static_cast<std::size_t>(index);
    st_.SelIndex = index;
    Frame1.setCaption(rowKeyCaption("PCOLLOR_", index, "G"));
    selectRow(st_.EditBaseRow + index);
    // For the grey pen the width bar starts at 0, and its dot bar is disabled and not loaded.
    if (index == kGreyPen) {
        platform::FlagGuard guard(st_.SetGuard);
        HS線幅.setMin(0);
        showOnBar(HS線幅, L線幅[k], 1);
        HS実点.setEnabled(false);
    } else {
        HS実点.setEnabled(true);
        // The guard covers setMin as well as the bar loads, so any change event they raise writes
        // nothing.
        platform::FlagGuard guard(st_.SetGuard);
        HS線幅.setMin(1);
        showOnBar(HS線幅, L線幅[k], 1);
        showOnBar(HS実点, L実点[k], 10);
    }
    // col_ comes from the label caption; 色文字 then puts it on the colour bars and repaints the
    // pen's labels.
    col_ = labelColor(Lb[k].caption());
    色文字();
}

void J01_PCOLLOR::OpC_MouseDown(int) { List1.setFocus(); }

void J01_PCOLLOR::HSc_Change(int) {
    if (st_.SetGuard == kTrue) return;
    // A user move of any bar takes all three bars as the pen's colour; the pen is then repainted
    // and written.
    col_ = {HSc[0].value(), HSc[1].value(), HSc[2].value()};
    色文字();
    コマンド書込2();
}

void J01_PCOLLOR::HS線幅_Change() {
    if (st_.SetGuard == kTrue) return;
    // The width label takes the bar value as a whole number, so bar value 12 gives "12".
    L線幅[static_cast<std::size_t>(st_.SelIndex)].setCaption(std::to_string(HS線幅.value()));
    コマンド書込2();
}

void J01_PCOLLOR::HS実点_Change() {
    if (st_.SetGuard == kTrue || st_.SelIndex < 0 || st_.SelIndex >= kDotPens) return;
    // Only dot pens have a dot label; bar value 7 gives "0.7".
    L実点[static_cast<std::size_t>(st_.SelIndex)].setCaption(text::formatFixed(HS実点.value() / 10.0, 1));
    コマンド書込2();
}

void J01_PCOLLOR::HSh_Change() {
    const int v = HSh.value();
    // HSh's value gives a grey that tints the sample list and all pen labels; no key is written.
    const platform::Color grey = rgb(v, v, v);
    ListSMP.setBackColor(grey);
    for (platform::Label& l : Lb) l.setBackColor(grey);
    for (platform::Label& l : L線幅) l.setBackColor(grey);
    for (platform::Label& l : L実点) l.setBackColor(grey);
}

void J01_PCOLLOR::Frame1_MouseMove() { selectRow(st_.EditBaseRow + st_.SelIndex); }

void J01_PCOLLOR::Frame2_MouseMove() { selectRow(st_.EditRow[1]); }

// Form mouse-down and unload are passed on to the colour pick.
void J01_PCOLLOR::Form_MouseDown(int, int, double, double) { pick_.Form_MouseDown(); }

void J01_PCOLLOR::Form_Unload(int&) { pick_.windowClosing(); }

}  // namespace pelko
