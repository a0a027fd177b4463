/*
 * Lays out fifteen colour rows in Frame1, rows 0 to 9 with a width label in the left column and
 * rows 10 to 14 in the right, and edits the selected row with three colour bars and a width bar.
 * loadFields reads LCOLLOR_B first, then every row, into the colour labels Lb and the width labels
 * L線幅; from then on those captions hold the value, and rowText rebuilds each key from them.
 * OpC_Click copies a row's label colour onto the bars under SetGuard and runs colourChanged, which
 * repaints through 色文字 and writes the row. Rows 11 and 13 are painted in a colour computed against
 * the background, and a change to row 12 repaints every label and recomputes both.
 */
#include "editors/linetype_colour/I01_LCOLLOR.h"

#include <algorithm>
#include <string_view>

#include "catalogue/catalogue.h"
#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"
#include "platform/forms/flag_guard.h"

namespace pelko {

using platform::rgb;

namespace {

// Design data of one row, indexed like OpC and Lb; width is empty for rows 10 to 14, which have no
// width label.
struct RowDesign {
    std::string_view caption;         // of OpC(i)
    std::string_view key;
    std::string_view builtinDefault;  // replaces an empty start text
    std::string_view colour;          // design caption of Lb(i)
    std::string_view width;           // design caption of L線幅(i), rows 0 to 9
};

// Row i is key kRowDesign[i].key, and keyRows and コマンドset place it at EditRow[1] + i, so this
// order must match the keys' row order. Defaults of rows 10 to 14 carry three fields only.
constexpr std::array<RowDesign, I01_LCOLLOR::kRows> kRowDesign{{
    {"線色 １", "LCOLLOR_1", "0  192  192   1", "0 192 192", "1"},
    {"線色 ２", "LCOLLOR_2", "0    0    0   1", "0 0 0 ", "1"},
    {"線色 ３", "LCOLLOR_3", "0  192    0   1", "0 192 0", "1"},
    {"線色 ４", "LCOLLOR_4", "192  192    0   1", "192 192 0", "1"},
    {"線色 ５", "LCOLLOR_5", "192    0  192   1", "192 0 192", "1"},
    {"線色 ６", "LCOLLOR_6", "0    0  255   2", "0 0 255", "2"},
    {"線色 ７", "LCOLLOR_7", "0  128  128   3", "0 128 128", "3"},
    {"線色 ８", "LCOLLOR_8", "255    0  128   5", "255 0 128", "16"},
    {"グレー", "LCOLLOR_G", "192  192  192   0", "192 192 192", "0"},
    {"補助線色", "LCOLLOR_H", "255  128  255   1", "255 128 255", "1"},
    {"選択色", "LCOLLOR_S", "255    0  255", "255 0 255", ""},
    {"仮線色", "LCOLLOR_K", "255    0    0", "255 0 0", ""},
    {"背景色", "LCOLLOR_B", "255  255  255", "255 255 255", ""},
    {"Z枠・ｸﾛｽﾗｲﾝ", "LCOLLOR_Z", "128  128  128", "128 128 128", ""},
    {"Zoom文字色", "LCOLLOR_M", "200  200  200", "200 200 200", ""},
}};

// The letters that end the key names of rows 8 to 14.
constexpr std::string_view kKeyLetters = "GHSKBZM";
// The grey row is the only width row whose width bar starts at 0; the others start at 1.
constexpr int kGreyRow = 8;
// The background row's label takes its foreground colour from this row's label.
constexpr int kAuxRow = 9;
constexpr int kTempRow = 11;
constexpr int kBackRow = 12;
constexpr int kZoomRow = 13;

constexpr platform::Color kColourHeading = rgb(255, 192, 192);
constexpr platform::Color kWidthHeading = rgb(192, 192, 255);

// Filled into ListSMP, whose foreground and background follow the selected row's colour and the
// background colour.
constexpr std::string_view kListLines[] = {
    "",
    " ◎画面表示色設定",
    "",
    " 画面表示の線色要素設定（0～255)",
    "　 と線幅（1～16)を記述します。",
    "  　記述例",
    "             　　 ①   ②   ③   ④ ",
    "         　　 赤   緑   青  線幅",
    "LCOLLOR_1 =    0  192  192   1 ",
    "LCOLLOR_2 =    0    0    0   1 ",
    "LCOLLOR_3 =    0  192    0   1 ",
    "LCOLLOR_4 =  192  192    0   1 ",
    "LCOLLOR_5 =  192    0  192   1 ",
    "LCOLLOR_6 =    0    0  255   2 ",
    "LCOLLOR_7 =    0  128  128   3 ",
    "LCOLLOR_8 =  255    0  128   5 ",
    "  グレー              ┌画面表示のグレー線表示幅(0:元線幅)",
    "　　                  │(環境設定ファイルでのみ設定可)(書出し無し)",
    "                      ↓基本設定の色・画面タグのグレー行に表示される",
    "LCOLLOR_G =  192  192  192 ",
    "  補助線色",
    "LCOLLOR_H =  255  128  255   1 ",
    "　選択色",
    "LCOLLOR_S =  255    0  255 ",
    "  仮線色",
    "LCOLLOR_K =  255    0    0 ",
    "  背景色",
    "LCOLLOR_B = 255  255  255",
    " ズーム枠色・クロスライン色",
    "LCOLLOR_Z = 128  128  128 ",
    " ズームの文字色",
    "LCOLLOR_M = 200  200  200 ",
    "",
};

constexpr std::string_view kHintList = "選択された線種の線色及び背景色の確認エリア　（内容はコメントを表示しています）";
constexpr std::string_view kHintColour = "画面表示の線色要素";
constexpr std::string_view kHintWidth = "画面表示の線線幅";
// Put on OpC for the three rows whose shown colour depends on another row; the other buttons get
// an empty hint.
constexpr std::string_view kHintTemp = "「仮線色」は背景色に影響されます。";
constexpr std::string_view kHintBack = "背景色は「仮線色」「ズーム枠色・クロスライン色」に影響します。";
constexpr std::string_view kHintZoom = "「ズーム枠色・クロスライン色」は背景色に影響されます。";

// Row layout inside Frame1: rows 0 to 9 in the left column, 10 to 14 in the right one.
constexpr int kRowTop = 600;
// With a step of 330 and a row height of 300, rows are 30 apart. For example, row 3 tops at 600 +
// 990 = 1590, and row 12, third in the right column, at 600 + 660 = 1260.
constexpr int kRowStep = 330;
constexpr int kRowHeight = 300;

}  // namespace

I01_LCOLLOR::I01_LCOLLOR(Context& ctx) : EditorForm(ctx, "I01_LCOLLOR", "◎画面表示色設定", 12500, 4960) {
    designKeyName(Frame1, 360, 60, 7020, 4020, "[LCOLLOR_1]");
    Frame1.setFont({"ＭＳ Ｐゴシック", 11.25, true});
    for (int i = 0; i < kRows; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const RowDesign& d = kRowDesign[k];
        const bool left = i < kWidthRows;
        // Right-column rows restart their count at kWidthRows, so row 10 is level with row 0.
        const int top = kRowTop + kRowStep * (left ? i : i - kWidthRows);
        OpC[k].setContainer(&Frame1);
        designRowButton(OpC[k], left ? 120 : 3900, top, left ? 1080 : 1140, kRowHeight, std::string(d.caption),
                        " " + std::string(d.key) + " ");
        Lb[k].setContainer(&Frame1);
        designColorLabel(Lb[k], left ? 1260 : 5100, top, 1800, kRowHeight, d.colour, kLightGrey);
        // Only left-column rows get a width label; L線幅 has kWidthRows entries, so a right row's
        // index would pass its end.
        if (left) {
            L線幅[k].setContainer(&Frame1);
            designRowLabel(L線幅[k], 3120, top, 660, kRowHeight, std::string(d.width), kLightGrey);
        }
    }
    // Row 0 starts selected; loadFields then selects the row given by PickIndex.
    OpC[0].setValue(true);
    Lb[kZoomRow].setToolTipText("背景色に対して反対色になります");
    for (int k = 0; k < 3; ++k) {
        HSc[static_cast<std::size_t>(k)].setContainer(&Frame1);
        // The bars stand 290 apart at 2340, 2630 and 2920, each 10 below the letter label of its
        // part placed further down.
        designColorBar(HSc[static_cast<std::size_t>(k)], 4200, 2340 + 290 * k, 2700, 220, 10);
    }
    HS線幅.setContainer(&Frame1);
    designSlider(HS線幅, 1, 16, 1, 1);
    HS線幅.move(4560, 3230, 2340, 220);
    Label18.setContainer(&Frame1);
    Label18.move(3900, 3220, 660, 240);
    Label18.setCaption("線幅：");
    for (platform::Label* l : {&Lr, &Label1, &Label2}) l->setContainer(&Frame1);
    designColorLetters(Lr, Label1, Label2);
    Lr.move(3900, 2330, 240, 240);
    Label1.move(3900, 2620, 240, 240);
    Label2.move(3900, 2910, 240, 240);
    for (int k = 0; k < 2; ++k) {
        platform::Label& l = Lab[static_cast<std::size_t>(k)];
        l.setContainer(&Frame1);
        l.move(k == 0 ? 1260 : 5100, 300, 1800, 240);
        l.setCaption("赤     緑     青");
        l.setAlignment(platform::Alignment::Center);
        l.setBackColor(kColourHeading);
    }
    Label3.setContainer(&Frame1);
    Label3.move(3120, 300, 660, 240);
    Label3.setCaption(" 線幅");
    Label3.setBackColor(kWidthHeading);
    Coget.setContainer(&Frame1);
    designColorPickButton(Coget, 3900, 3540, 1320, 375, " 画面上のマウス位置の色を取得 ");
    ListSMP.move(7500, 120, 4800, 3420);
    ListSMP.setFont({"ＭＳ ゴシック", 9, false});
    List1.move(120, 5200, 735, 240);
    StBar.move(0, 4200, 12500, 300);
    useStatusBar(StBar);
    Cm編集終了[0].move(8940, 3660, 1620, 375);
    Cm編集終了[1].move(10620, 3660, 1620, 375);
    // The explanation button is hidden; ListSMP carries the explanation text.
    Cm解説.setVisible(false);
    VS.move(60, 120, 255, 3900);
    useGridHeightBar(VS);

    for (int i = 0; i < kRows; ++i) {
        const auto k = static_cast<std::size_t>(i);
        OpC[k].onClick = [this, i] { OpC_Click(i); };
        // Pressing a row button moves focus to List1.
        OpC[k].onMouseDown = [this, i](int, int, double, double) { OpC_MouseDown(i); };
        setHoverHint(Lb[k], std::string(kHintColour));
        std::string_view hint = i == kTempRow ? kHintTemp : i == kBackRow ? kHintBack : i == kZoomRow ? kHintZoom : "";
        setHoverHint(OpC[k], std::string(hint));
    }
    for (platform::Label& l : L線幅) setHoverHint(l, std::string(kHintWidth));
    setHoverHint(ListSMP, std::string(kHintList));
    for (int k = 0; k < 3; ++k) {
        // Both change and scroll events of a bar go to HSc_Change, so dragging updates the row as
        // it moves.
        HSc[static_cast<std::size_t>(k)].onChange = [this, k] { HSc_Change(k); };
        HSc[static_cast<std::size_t>(k)].onScroll = [this, k] { HSc_Scroll(k); };
    }
    HS線幅.onChange = [this] { HS線幅_Change(); };
}

// All fifteen keys are consecutive rows from EditRow[1]: row 0 is LCOLLOR_1 and row 14 is
// LCOLLOR_M.
std::vector<int> I01_LCOLLOR::keyRows() const {
    std::vector<int> rows;
    for (int i = 0; i < kRows; ++i) rows.push_back(st_.EditRow[1] + i);
    return rows;
}

void I01_LCOLLOR::loadFields() {
    fillSampleList(ListSMP, kListLines);
    // EditValues holds one text per row before the texts are read; an empty text becomes that
    // row's built-in default.
    st_.EditValues.resize(kRows);
    for (int i = 0; i < kRows; ++i) {
        std::string& text = st_.EditValues[static_cast<std::size_t>(i)];
        text = startText(text, kRowDesign[static_cast<std::size_t>(i)].builtinDefault);
    }
    // The background comes first: the drawn colours of the rows before it depend on it. A
    // background text that does not parse leaves the background of its design caption.
    back_ = labelColor(Lb[kBackRow].caption());
    parseKey([&] {
        FieldCutter f(trimBlanks(st_.EditValues[kBackRow]));
        // takeColorFields gives the parsed background, which replaces the design caption's colour
        // only when the text parses.
        back_ = takeColorFields(held_, st_.EditRow[1] + kBackRow, cutColorFields(f), colourPart(kBackRow));
    });
    // Each key on its own: a text that does not parse leaves its row's design captions and
    // the other rows are still read.
    for (int i = 0; i < kRows; ++i) parseRow(i);
    // After every row is parsed, each row's text, rebuilt from its labels, goes to the write
    // column.
    コマンドset();

    // A PickIndex outside 0 to 14 falls back to row 0. Row 0's button is already set by the
    // constructor, so row 0 is selected by calling OpC_Click directly.
    const int pick = st_.PickIndex >= 0 && st_.PickIndex < kRows ? st_.PickIndex : 0;
    if (pick != 0) OpC[static_cast<std::size_t>(pick)].setValue(true);
    else OpC_Click(0);
    // The sample list takes the picked row's label foreground, which for rows 11 and 13 is the
    // drawn colour.
    ListSMP.setForeColor(Lb[static_cast<std::size_t>(pick)].foreColor());
}

void I01_LCOLLOR::parseRow(int i) {
    // SelIndex is set to the row being parsed because 色文字 and the predicate in colourPart both act
    // on the selected row.
    st_.SelIndex = i;
    parseKey([&] {
        FieldCutter f(trimBlanks(st_.EditValues[static_cast<std::size_t>(i)]));
        // A colour part that is no byte stays as read; the other parts and the width are
        // still read.
        const ColorFields c = cutColorFields(f);
        // The width is the token after the colour; what follows it is ignored. It is kept as
        // read: a width the bar cannot show stays until the bar is moved.
        std::string width;
        // Only rows 0 to 9 read a width. For example, "0 192 192 3" gives width "3", while a
        // fourth token on a right-column row is ignored.
        if (i < kWidthRows && !f.atEnd()) width = f.next();
        // An absent width leaves the design caption, such as "16" for row 7.
        if (!width.empty()) L線幅[static_cast<std::size_t>(i)].setCaption(width);
        col_ = takeColorFields(held_, st_.EditRow[1] + i, c, colourPart(i));
        // For rows 11 and 13 the drawn colour is computed before 色文字 paints the label, against
        // back_ as read at the start of loadFields.
        if (i == kTempRow || i == kZoomRow) {
            configured_ = col_;
            if (i == kTempRow) 仮線色();
            else ズーム枠();
        }
        色文字();
    });
}

void I01_LCOLLOR::afterLoad() { pick_.loadEnded(); }

std::function<HeldControls(int)> I01_LCOLLOR::colourPart(int i) {
    // The predicate passed to rowColourPart is true only while row i is the selected row.
    return [this, i](int part) { return rowColourPart(HSc, Coget, part, [this, i] { return st_.SelIndex == i; }); };
}

std::string I01_LCOLLOR::rowText(int i) {
    const auto k = static_cast<std::size_t>(i);
    // Rows 0 to 9 add their width label after the colour; the other rows write the colour alone.
    if (i < kWidthRows) return colorKeyText(Lb[k], {&L線幅[k]});
    return colorKeyText(Lb[k], {});
}

void I01_LCOLLOR::コマンドset() {
    platform::FlexGrid& g = grid();
    g.setRedraw(false);
    for (int i = 0; i < kRows; ++i) {
        const int row = st_.EditRow[1] + i;
        // Rows outside 1 to rows() - 1 of the grid are skipped, so a key without a grid row writes
        // nothing.
        if (row >= 1 && row < g.rows()) g.setTextMatrix(row, kColWrite, rowText(i));
    }
}

void I01_LCOLLOR::setDrawnTip(platform::Label& label, const Rgb& drawn) {
    label.setToolTipText(" 実際の描画色（RGB値） ------ " + std::to_string(drawn.r) + " , " + std::to_string(drawn.g) +
                         " , " + std::to_string(drawn.b) + " ");
}

void I01_LCOLLOR::仮線色() {
    // Both drawn colours depend on configured_ and back_, so callers set configured_ to the right
    // row's colour first.
    drawnK_ = drawnAgainst(configured_, back_);
    setDrawnTip(Lb[kTempRow], drawnK_);
}

void I01_LCOLLOR::ズーム枠() {
    drawnZ_ = drawnAgainst(configured_, back_);
    setDrawnTip(Lb[kZoomRow], drawnZ_);
}

void I01_LCOLLOR::色文字() {
    const int i = st_.SelIndex;
    const auto k = static_cast<std::size_t>(i);
    const platform::Color colour = col_.color();
    // The branch depends on the selected row: background, temporary line, zoom frame or any other
    // row. The caption update at the end applies to all of them.
    if (i == kBackRow) {
        // A new background repaints every colour label, every width label and the sample list.
        for (platform::Label& l : Lb) l.setBackColor(colour);
        for (platform::Label& l : L線幅) l.setBackColor(colour);
        // back_ must take the new colour before 仮線色 and ズーム枠 run, because both compute against it.
        back_ = col_;
        Lb[kBackRow].setForeColor(Lb[kAuxRow].foreColor());
        ListSMP.setBackColor(colour);
        // configured_ is reloaded from each label's caption, because col_ now holds the background
        // and not these rows' colours.
        configured_ = labelColor(Lb[kTempRow].caption());
        仮線色();
        Lb[kTempRow].setForeColor(drawnK_.color());
        configured_ = labelColor(Lb[kZoomRow].caption());
        ズーム枠();
        Lb[kZoomRow].setForeColor(drawnZ_.color());
    } else if (i == kTempRow) {
        // These rows show the drawn colour computed just before, not the configured colour in
        // col_.
        Lb[kTempRow].setForeColor(drawnK_.color());
        ListSMP.setForeColor(drawnK_.color());
    } else if (i == kZoomRow) {
        Lb[kZoomRow].setForeColor(drawnZ_.color());
        ListSMP.setForeColor(drawnZ_.color());
    } else {
        Lb[k].setForeColor(colour);
        if (i < kWidthRows) L線幅[k].setForeColor(colour);
        // The background label follows the auxiliary row's foreground, so a change here carries
        // over to it.
        if (i == kAuxRow) Lb[kBackRow].setForeColor(Lb[kAuxRow].foreColor());
        // During loading the sample list is left alone; loadFields colours it from the picked row
        // afterwards.
        if (st_.LoadingFlag != kTrue) ListSMP.setForeColor(colour);
    }
    // Every branch ends by writing col_ into the selected row's label, which rowText later reads.
    Lb[k].setCaption(colorCaption(held_, st_.EditRow[1] + i, col_));
}

void I01_LCOLLOR::HSc_Change(int) {
    // SetGuard is set while OpC_Click loads the bars, so those moves do not write the row.
    if (st_.SetGuard == kTrue) return;
    colourChanged();
}

void I01_LCOLLOR::colourChanged() {
    col_ = {HSc[0].value(), HSc[1].value(), HSc[2].value()};
    const int i = st_.SelIndex;
    // back_ is refreshed from the background label before the drawn colour of row 11 or 13 is
    // computed.
    if (i == kTempRow || i == kZoomRow) {
        back_ = labelColor(Lb[kBackRow].caption());
        configured_ = col_;
        if (i == kTempRow) 仮線色();
        else ズーム枠();
    }
    色文字();
    // Written after 色文字 has put col_ into the caption that rowText reads.
    writeKeyAndShow(st_.EditBaseRow + i, rowText(i));
}

void I01_LCOLLOR::HS線幅_Change() {
    // Selecting a row sets the bar from the row's width; that never rewrites the width.
    if (selecting_) return;
    const int i = st_.SelIndex;
    // Rows 10 to 14 have no width; the bar is disabled for them.
    if (i < 0 || i >= kWidthRows) return;
    L線幅[static_cast<std::size_t>(i)].setCaption(std::to_string(HS線幅.value()));
    writeKeyAndShow(st_.EditBaseRow + i, rowText(i));
}

void I01_LCOLLOR::showWidthOnBar(int i) {
    const auto n = captionNumber(L線幅[static_cast<std::size_t>(i)].caption());
    // A caption that is not a number, or one outside the bar's range, leaves the bar where it is
    // and the caption unchanged.
    if (n && HS線幅.inRange(static_cast<int>(*n))) HS線幅.setValue(static_cast<int>(*n));
}

void I01_LCOLLOR::OpC_Click(int index) {
    const auto k = static_cast<std::size_t>(index);
    st_.SelIndex = index;
    // The frame caption names the selected key; rows 8 to 14 take their letter from kKeyLetters.
    Frame1.setCaption(rowKeyCaption("LCOLLOR_", index, kKeyLetters));
    selectRow(st_.EditBaseRow + index);
    {
        // selecting_ is set only inside this block, so bar changes caused by setMin or
        // showWidthOnBar do not rewrite the width.
        const platform::FlagGuard selecting(selecting_);
        if (index < kWidthRows) {
            HS線幅.setEnabled(true);
            // Only the grey row's bar goes down to 0, matching its design width "0".
            HS線幅.setMin(index == kGreyRow ? 0 : 1);
            showWidthOnBar(index);
        } else {
            if (index == kBackRow) {
                Lb[kBackRow].setForeColor(Lb[kAuxRow].foreColor());
                ListSMP.setForeColor(Lb[kAuxRow].foreColor());
            }
            HS線幅.setEnabled(false);
        }
    }
    // The bars are loaded under SetGuard, then colourChanged runs once, repainting and writing the
    // row even if its colour did not change.
    col_ = labelColor(Lb[k].caption());
    {
        platform::FlagGuard guard(st_.SetGuard);
        HSc[0].setValue(col_.r);
        HSc[1].setValue(col_.g);
        HSc[2].setValue(col_.b);
    }
    colourChanged();
}

void I01_LCOLLOR::OpC_MouseDown(int) { List1.setFocus(); }

// Form mouse-down and unload are passed on to the colour pick.
void I01_LCOLLOR::Form_MouseDown(int, int, double, double) { pick_.Form_MouseDown(); }

void I01_LCOLLOR::Form_Unload(int&) { pick_.windowClosing(); }

}  // namespace pelko
