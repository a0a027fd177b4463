/*
 * Builds the LTYPE_HC editor: four drop-down lists holding the numbers 1 to 9, a check box for the
 * pitch digit and a button that cycles the end-point style, all placed in Frame1. loadFields fills
 * the lists, then reads up to six blank-separated fields of the key's start text into the controls
 * in order, stopping at the first missing field. A click on a list or on the style button calls
 * liveWrite. コマンド書込 joins the controls' current values back into six fields in the same order and
 * writes the key's row.
 */
#include "editors/linetype_colour/H02_LTYPE_HC.h"

#include <array>
#include <iterator>
#include <string>

#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"

namespace pelko {

namespace {

// Passed to startText as the fallback start text; its six fields follow the order loadFields
// reads, and it equals the sample line in kKeyDiagram.
constexpr std::string_view kBuiltinDefault = "1    1    0    2    1    0";

// Items of all four lists; the list text is what コマンド書込 writes, so each item string is the field
// value itself.
constexpr std::string_view kNumbers[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
// The items preselected in Cmb(0) to Cmb(3) before the value is read.
constexpr std::array<int, 4> kPreselected{0, 0, 1, 0};

// Captions of Ch鎖線, each starting with the digit it stands for; the constructor shows the off
// caption before any value is read.
constexpr DigitCaptions kPitch{"1　点・鎖線ピッチの自動調節描画 調節なし", "0　点・鎖線ピッチの自動調節描画 自動調節"};

// CBスタイル steps through these captions; コマンド書込 writes only the first character of the current
// caption, so each caption must begin with its field digit.
constexpr std::string_view kStyleCycle[] = {
    "0　線の端点スタイル　丸",
    "1　線の端点スタイル　四角",
    "2　線の端点スタイル　平",
};

// Returned by keyDiagram, one string per line; the last labelled line lists the six fields in the
// order loadFields reads them.
constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎線種設定",
    "",
    "        ①範囲選択仮線の線種No.(1～9)",
    "            ｜",
    "            ｜②クロスラインカーソルの線種No.(1～9)",
    "            ｜   ｜",
    "            ｜   ｜※以下の設定は環境設定ファイルでのみ設定可",
    "            ｜   ｜",
    "            ｜   ｜③点線・鎖線のピッチの自動調節描画",
    "            ｜   ｜（自動調節:0  調節しない:1）",
    "            ｜   ｜   ｜",
    "            ｜   ｜   ｜④線色・種ツールバー右クリックで切りかえる基準線の設定",
    "            ｜   ｜   ｜基準線の線色No.と線種No.の設定",
    "            ｜   ｜   ｜線色No.(1～9)",
    "            ｜   ｜   ｜   ｜",
    "            ｜   ｜   ｜   ｜⑤線種No.(1～9)",
    "            ｜   ｜   ｜   ｜   ｜",
    "            ｜   ｜   ｜   ｜   ｜⑥線の端点スタイル",
    "            ｜   ｜   ｜   ｜   ｜　（0:丸　1:四角　2:平）",
    "            ↓   ↓   ↓   ↓   ↓   ↓",
    "LTYPE_HC =   1    1    0    2    1    0 ",
    "",
    "",
};

}  // namespace

H02_LTYPE_HC::H02_LTYPE_HC(Context& ctx) : EditorForm(ctx, "H02_LTYPE_HC", "◎線種設定", 5460, 4100) {
    designKeyName(Frame1, 360, 60, 4920, 2700, "[LTYPE_HC]");
    // A control is parented to Frame1 before it is moved, so the coordinates given are relative to
    // the frame.
    auto inFrame = [&](platform::Control& c, int left, int top, int width, int height) {
        c.setContainer(&Frame1);
        c.move(left, top, width, height);
    };
    auto name = [&](platform::Label& l, int top, const char* caption) {
        inFrame(l, 60, top, 4140, 255);
        l.setCaption(caption);
        l.setAlignment(platform::Alignment::Right);
    };
    // Each list's top is 30 units above its label's top (for example 300 against 330), so a label
    // and its list sit on one row.
    auto list = [&](platform::ComboBox& c, int top) {
        inFrame(c, 4260, top, 540, 300);
        c.setStyle(platform::ComboStyle::DropDownList);
        c.setFont({"MS UI Gothic", 9, false});
    };
    name(Label7, 330, "範囲選択仮線の線種 No：");
    list(Cmb[0], 300);
    name(Label1, 720, "クロスラインカーソルの線種 No：");
    list(Cmb[1], 690);
    inFrame(Ch鎖線, 240, 1110, 4560, 255);
    Ch鎖線.setCaption(std::string(kPitch.off));
    name(Label2, 1530, "線色ツールバー右クリックで切りかえる線色 No：");
    list(Cmb[2], 1500);
    name(Label3, 1920, "線種ツールバー右クリックで切りかえる線種 No：");
    list(Cmb[3], 1890);
    // A graphical command button serves as a three-state cycle; it starts on style 0.
    inFrame(CBスタイル, 240, 2250, 3600, 330);
    CBスタイル.setCaption(std::string(kStyleCycle[0]));
    CBスタイル.setGraphical(true);
    CBスタイル.setBackColor(kCycleBack);

    Cm解説.move(360, 2940, 1440, 375);
    Cm編集終了[0].move(1920, 2940, 1440, 375);
    Cm編集終了[1].move(3480, 2940, 1440, 375);
    List1.move(360, 4200, 735, 240);
    VS.move(60, 120, 255, 3200);
    useGridHeightBar(VS);

    // Capturing i by value gives each list its own index; Cmb_Click ignores it and rewrites the
    // whole value.
    for (int i = 0; i < 4; ++i) Cmb[static_cast<std::size_t>(i)].onClick = [this, i] { Cmb_Click(i); };
    useDigitBox(Ch鎖線, kPitch);
    CBスタイル.onClick = [this] { CBスタイル_Click(); };
}

// The lists get their items and preselection before parsing, so an absent field keeps its
// preselected item; for Cmb(2) that is the second item, "2", as in the default.
void H02_LTYPE_HC::loadFields() {
    for (std::size_t i = 0; i < Cmb.size(); ++i) fillItems(Cmb[i], kNumbers, kPreselected[i]);
    parseKey([&] {
        // held_ is the same object that コマンド書込 later joins from, and the row ties what is held to
        // this key.
        HeldParse f(held_, st_.EditRow[1], startText(st_.EditValue[1], kBuiltinDefault));
        // A field that names no item or that a control refuses stays as read.
        auto item = [&](platform::ComboBox& list) { f.item(list); };
        item(Cmb[0]);
        // Each check stops after the last present field: a value such as "3 4" sets only the first
        // two lists and leaves the rest as preselected or designed.
        if (f.atEnd()) return;
        item(Cmb[1]);
        if (f.atEnd()) return;
        f.box(Ch鎖線);
        if (f.atEnd()) return;
        item(Cmb[2]);
        if (f.atEnd()) return;
        item(Cmb[3]);
        if (f.atEnd()) return;
        // The style is the token after the line type; what follows it is ignored, so that a
        // surplus field never turns into another style.
        f.cycle(CBスタイル, kStyleCycle);
    });
}

// Fields go in the order loadFields reads them; the style is only the caption's first character,
// so "1" is written while the second style caption is shown.
void H02_LTYPE_HC::コマンド書込() {
    st_.EditValue[1] = held_.join(st_.EditRow[1], {Cmb[0].text(), Cmb[1].text(), boxValue(Ch鎖線), Cmb[2].text(), Cmb[3].text(),
                                   firstChar(CBスタイル.caption())});
    // The composed value is also kept in st_.EditValue[1], so the state matches what was written.
    writeKey(st_.EditRow[1], st_.EditValue[1]);
}

// Any list change rewrites the whole key; the index is unused.
void H02_LTYPE_HC::Cmb_Click(int) { liveWrite(); }

// The caption advances first, so liveWrite sees the new style.
void H02_LTYPE_HC::CBスタイル_Click() {
    cycleCaption(CBスタイル, kStyleCycle);
    liveWrite();
}

KeyDiagram H02_LTYPE_HC::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
