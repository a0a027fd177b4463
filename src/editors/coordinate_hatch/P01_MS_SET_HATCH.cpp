/*
 * Edits three groups of settings on one form and writes each change back as its own key row. The
 * groups are the MS_SET key for text tallies, the HATCH_0 initial hatch kind, and the five HATCH_1
 * to HATCH_5 rows of angle, pitch, spacing and real-size flag. Loading fills the lists, then
 * parses each key on its own into the controls; hatch values live as label captions that the
 * scroll bars edit. SelIndex names the hatch row the bars and flag box work on: Opm_Click sets it
 * and loadBars puts that row's labels onto the bars under the load flag. A change writes only its
 * own key (コマンド書込1, 2 or 3), except the write-text box, the real-size flags and the write-back
 * after loading, which write all seven rows.
 */
#include "editors/coordinate_hatch/P01_MS_SET_HATCH.h"

#include <algorithm>
#include <optional>
#include <string>

#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"
#include "platform/forms/flag_guard.h"
#include "platform/text/cp932.h"
#include "platform/text/number.h"

namespace pelko {

using platform::rgb;
namespace text = platform::text;

namespace {

// Fallback texts handed to startText for each key, laid out as in the key diagram below; MS_SET
// has eight fields, the last two being the added texts enclosed in commas.
constexpr std::string_view kMS_SETDefault = "2 0 0 0 0 0 ,[, ,],";
constexpr std::string_view kHATCH_0Default = "1";
// One default per hatch row, indexed like Opm, L角度 and the other row arrays; parseHatch also reads
// it first so that a short stored text is completed from it.
constexpr std::string_view kHatchDefaults[] = {
    "45.00      10.00       1.00     0", "45.00      10.00       1.00     0", "45.00      10.00       1.00     0",
    "0.00       3.00       6.00     0", "0.00      10.00      10.00     0"};

// Fore colors of an Lmx range label, telling the wide range from the narrow one at a glance.
constexpr platform::Color kWideRange = rgb(255, 255, 0);
constexpr platform::Color kNarrowRange = rgb(255, 255, 255);
// Backgrounds of the angle, pitch, spacing and flag columns in that order, repeated on each
// column's heading and on the flag boxes.
constexpr std::array<platform::Color, 4> kColumnBack{rgb(192, 255, 255), rgb(255, 255, 192), rgb(255, 224, 192),
                                                     rgb(224, 224, 255)};

// Caption pairs for the digit boxes: the `on` text goes with a stored 1, the `off` text with a
// stored 0, which is why the boxes start on `off`.
constexpr DigitCaptions kSort{"1　文字集計で、文字数の多い順にソート", "0　文字集計で、文字順にソート"};
constexpr DigitCaptions kBlocks{"1　文字集計のときブロック名の集計をする", "0　文字集計のときブロック名の集計をしない"};
constexpr DigitCaptions kPlace{"1　文字数を書く位置　文字の後", "0　文字数を書く位置　文字の前"};
constexpr DigitCaptions kWriteText{"1　文字数の書込み　文字を書かない", "0　文字数の書込み　文字を書く"};
// Captions cycled by Cb文字区切; msText writes only the first character of the current caption, so the
// digit that leads each text is the stored value.
constexpr std::string_view kSeparatorCycle[] = {"0　文字集計のファイル出力のときの文字数と文字列の区切り　Space",
                                                "1　文字集計のファイル出力のときの文字数と文字列の区切り　Tab",
                                                "2　文字集計のファイル出力のときの文字数と文字列の区切り　( , )カンマ"};
constexpr std::string_view kTextKinds[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
constexpr std::string_view kHatchKinds[] = {"1：１線　", "2：２線　", "3：３線　", "4：馬目地", "5：図形　"};
constexpr DigitCaptions kRealSize{"指定", "無指定"};

// Captions and integer-bar maxima of the two ranges; Lmx_Click compares the caption with kWide to
// tell which range is active.
constexpr std::string_view kWide = "Max 10000";
constexpr std::string_view kNarrow = "Max 100";
constexpr int kWideMax = 10000;
constexpr int kNarrowMax = 100;
constexpr std::string_view kRangeTip = "クリックで、整数値Max100 Or Max10000 切換";
constexpr std::string_view kNarrowRefused = "整数値が100を超えているので Max 100 に切換えられません。先に値を100以下にしてください。";

constexpr std::string_view kNote =
    "ハッチ種類の1線では線間隔はダミーとなる。\n"
    "ハッチ種類の馬目地と図形では「ピッチ」と「線間隔」の設定が\n"
    "「縦ﾋﾟｯﾁ」と「横ﾋﾟｯﾁ」の設定になる。";

// The key diagram, row by row; the static_assert keeps its row count fixed at 43.
constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎文字集計の設定",
    "",
    "        ①文字集計の書き込み文字種( 1 ～ 10 )",
    "          ｜",
    "          ｜ ②文字集計のソート方法",
    "          ｜  ( 0 : 文字順にソート   1 : 文字数の多い順にソート )",
    "          ｜   ｜",
    "          ｜   ｜ ③文字集計のときブロック名の集計",
    "          ｜   ｜  ( 0 : 集計しない   1 : 集計する )",
    "          ｜   ｜   ｜",
    "          ｜   ｜   ｜④文字数を書く位置( 0:文字の前 1:文字の後 )",
    "          ｜   ｜   ｜   ｜",
    "          ｜   ｜   ｜   ｜⑤文字数の書込み( 0:文字を書く 1:文字を書かない )",
    "          ｜   ｜   ｜   ｜   ｜",
    "          ｜   ｜   ｜   ｜   ｜⑥文字集計のファイル出力のときの",
    "          ｜   ｜   ｜   ｜   ｜  文字数と文字列の区切り",
    "          ｜   ｜   ｜   ｜   ｜  ( 0:Space   1:Tab   2:(,)カンマ  )",
    "          ｜   ｜   ｜   ｜   ｜   ｜",
    "          ｜   ｜   ｜   ｜   ｜   ｜  集計したブロック名に追加する文字",
    "          ｜   ｜   ｜   ｜   ｜   ｜ ⑦文頭 ⑧文末の追加文字 (｢,] は不可)",
    "          ｜   ｜   ｜   ｜   ｜   ｜   ｜    ｜",
    "          ↓   ↓   ↓   ↓   ↓   ↓   ↓    ↓",
    "MS_SET =   2    0    0    0    0    0    ,[,   ,], ",
    "",
    "",
    "◎ハッチの設定",
    "",
    "「HATCH_0」ハッチ種類の初期値の設定(1:1線、2:２線、3:３線、4:馬目地、5:図形)",
    "             ↓",
    "HATCH_0 =    1",
    "",
    " ハッチ種類   角度      ピッチ      線間隔   実寸指定(0:無指定 1:指定)",
    "               ↓          ↓           ↓        ↓",
    "HATCH_1 =     45.00      10.00       1.00     0 ",
    "HATCH_2 =     45.00      10.00       1.00     0 ",
    "HATCH_3 =     45.00      10.00       1.00     0 ",
    "HATCH_4 =      0.00       3.00       6.00     0 ",
    "HATCH_5 =      0.00      10.00      10.00     0 ",
    "    ハッチ種類の1線では線間隔はダミーとなる。ハッチ種類の馬目地と図形では",
    "    「ピッチ」と「線間隔」の設定が「縦ﾋﾟｯﾁ」と「横ﾋﾟｯﾁ」の設定になる。",
    "",
    "",
};
static_assert(std::size(kKeyDiagram) == 43);

// A number text as the hatch rows hold it: without "." it gets ".00", with one digit after
// the first "." a "0"; any other text stays.
std::string mojiチェック(std::string work) {
    // For example "45" becomes "45.00", "45.5" becomes "45.50" and "45.25" is unchanged; the count
    // after the dot is in characters, not bytes.
    const std::size_t dot = work.find('.');
    if (dot == std::string::npos) return work + ".00";
    if (text::charCount(std::string_view(work).substr(dot + 1)) == 1) return work + "0";
    return work;
}

// The bar values of a pitch or spacing label: its integer part and its two-digit fraction,
// or nothing when the bars cannot show it (a sign, other characters, more than two
// fraction digits, an integer part above 10000).
std::optional<std::pair<int, int>> barsOf(std::string_view label) {
    // Example: "12.5" gives {12, 50}, "7" gives {7, 0}, "12." gives {12, 0} and "-3.00" gives
    // nothing.
    const std::size_t dot = label.find('.');
    const std::string_view whole = label.substr(0, dot);
    std::string fraction = dot == std::string_view::npos ? "00" : std::string(label.substr(dot + 1));
    if (fraction.size() == 1) fraction += "0";
    if (fraction.empty()) fraction = "0";
    // The five-digit limit keeps std::stoi within int before the range check below, for example
    // "10001.00" passes here and is then refused.
    if (!allDigits(whole) || whole.size() > 5 || !allDigits(fraction) || fraction.size() > 2) return std::nullopt;
    const int w = std::stoi(std::string(whole));
    if (w > kWideMax) return std::nullopt;
    return std::pair{w, std::stoi(fraction)};
}

// The angle bar's value for a label, or nothing when the label is no angle of -90 to 90 on the
// bar's step of 0.01.
std::optional<int> angleBarOf(std::string_view label) {
    // The bar runs from 0 for -90.00 to 18000 for 90.00; "45.00" gives (45 + 90) * 100 = 13500,
    // and VS_Change turns 13500 back into "45.00".
    const std::optional<double> v = text::valueOnStep(label, 2);
    if (!v || *v < -90 || *v > 90) return std::nullopt;
    // Rounding half to even absorbs binary error such as 0.29 * 100 coming out just below 29.
    return static_cast<int>(text::roundHalfEven((*v + 90) * 100));
}

// Where the bars stand for a label they cannot show: the angle bar, and the integer and
// hundredths bars of a pitch or spacing, on the step nearest the label's number within their
// ranges, so that the user's first step moves one step from the value shown. Nothing for a
// label that is no number.
std::optional<int> nearestAngleBar(std::string_view label) {
    // For example "120" gives 21000, clamped to 18000, and "45.123" gives 13512.3, rounded to
    // 13512; the label itself keeps its text.
    const std::optional<double> v = text::boundedNumericValue(label);
    if (!v) return std::nullopt;
    return static_cast<int>(std::clamp(text::roundHalfEven((*v + 90) * 100), 0.0, 18000.0));
}
std::optional<std::pair<int, int>> nearestBars(std::string_view label) {
    const std::optional<double> v = text::boundedNumericValue(label);
    if (!v) return std::nullopt;
    // The number is rounded to hundredths and clamped to what the bars can hold, 0 to 10000.99.
    // For example "12.345" gives 1234, that is {12, 34}, "-5" gives {0, 0} and "20000" gives
    // {10000, 99}.
    const int h = static_cast<int>(std::clamp(text::roundHalfEven(*v * 100), 0.0, kWideMax * 100.0 + 99));
    return std::pair{h / 100, h % 100};
}

}  // namespace

// Lays out every control inside its frame, gives the hatch columns their bars, then wires each
// control's events to the handlers below.
P01_MS_SET_HATCH::P01_MS_SET_HATCH(Context& ctx) : EditorForm(ctx, "P01_MS_SET_HATCH", "◎文字集計の設定", 6800, 7460) {
    Cm編集終了[1].setToolTipText(" 大項目：◎文字集計の設定　◎ハッチの設定 ");
    VSs.move(100, 240, 135, 2600);
    useGridHeightBar(VSs);

    designKeyName(Fr0, 350, 120, 6255, 2775, "[MS_SET]");
    for (platform::Control* c : std::initializer_list<platform::Control*>{
             &Label2, &Cm書込文字種, &Chソート, &Chブロック名, &Ch文字位置, &Ch文字書込, &Cb文字区切, &Label4,
             &T追加文字文頭, &Label1, &T追加文字文末, &Cm解説, &Cm編集終了[0], &Cm編集終了[1]})
        c->setContainer(&Fr0);
    Label2.move(120, 270, 2500, 240);
    Label2.setCaption("文字集計の書き込み文字種：");
    Cm書込文字種.move(2640, 220, 800, 300);
    Cm書込文字種.setStyle(platform::ComboStyle::DropDownList);
    Chソート.move(120, 580, 4300, 255);
    Chソート.setCaption(std::string(kSort.off));
    Chブロック名.move(120, 850, 4300, 255);
    Chブロック名.setCaption(std::string(kBlocks.off));
    Ch文字位置.move(120, 1120, 4300, 255);
    Ch文字位置.setCaption(std::string(kPlace.off));
    Ch文字書込.move(120, 1390, 4300, 255);
    Ch文字書込.setCaption(std::string(kWriteText.off));
    Cb文字区切.move(120, 1740, 6000, 375);
    Cb文字区切.setCaption(std::string(kSeparatorCycle[0]));
    Cb文字区切.setGraphical(true);
    Cb文字区切.setBackColor(kCycleBack);
    Label4.move(120, 2215, 3700, 240);
    Label4.setCaption("集計したブロック名に追加する文字　文頭：");
    T追加文字文頭.move(3840, 2170, 700, 285);
    Label1.move(120, 2495, 3700, 240);
    Label1.setCaption("集計したブロック名に追加する文字　文末：");
    T追加文字文末.move(3840, 2450, 700, 285);
    for (platform::TextBox* t : {&T追加文字文頭, &T追加文字文末}) t->setAlignment(platform::Alignment::Center);
    head_.setDesignText("[");
    tail_.setDesignText("]");
    Cm解説.move(4600, 580, 1500, 375);
    Cm編集終了[0].move(4600, 960, 1500, 375);
    Cm編集終了[1].move(4600, 1340, 1500, 375);

    Lab1.move(0, 3000, 6885, 375);
    designBandText(Lab0, 105, 3060, "◎ハッチの設定　");

    designKeyName(Label9, 50, 3495, 1300, 735, "\n[HATCH_0]");
    Label9.setAlignment(platform::Alignment::Center);
    Fr1.move(1425, 3480, 5175, 735);
    Fr1.setBorder(false);
    Label3.setContainer(&Fr1);
    Label3.move(100, 300, 2600, 240);
    Label3.setCaption("ハッチ種類の初期値の設定：");
    Cmハッチ.setContainer(&Fr1);
    Cmハッチ.move(2700, 250, 1500, 300);
    Cmハッチ.setStyle(platform::ComboStyle::DropDownList);

    // The hatch rows: row buttons, then the angle, pitch, spacing and flag columns.
    designKeyName(Fr2, 100, 4360, 6500, 2500, "[HATCH_1]");
    // Rows share one pitch: row i sits at 540 + 300 * i in Fr2. The value labels use 200 less,
    // because their column frames start 200 down in Fr2, so both line up.
    constexpr int kRowTop = 500, kRowStep = 300, kRowHeight = 270;
    for (std::size_t i = 0; i < 5; ++i) {
        Opm[i].setContainer(&Fr2);
        Opm[i].move(80, kRowTop + 40 + static_cast<int>(i) * kRowStep, 900, kRowHeight);
        Opm[i].setCaption("HATCH_" + std::to_string(i + 1));
        Opm[i].setGraphical(true);
    }
    // Row 0 is the starting row, matching afterLoad's SelIndex of 0 and the flag box enabled for
    // row 0 only.
    Opm[0].setValue(true);
    const std::array<int, 4> colLeft{1020, 2210, 3800, 5390}, colWidth{1150, 1550, 1550, 1010};
    const std::array<platform::Label*, 4> headings{&Label5, &Label6, &Label7, &Label8};
    const std::array<const char*, 4> headingTexts{"角度", "ピッチ", "線間隔", "実寸指定"};
    for (std::size_t c = 0; c < 4; ++c) {
        FrCol[c].setContainer(&Fr2);
        FrCol[c].move(colLeft[c], 200, colWidth[c], 2220);
        FrCol[c].setBorder(false);
        FrCol[c].setBackColor(kColumnBack[c]);
        headings[c]->setContainer(&FrCol[c]);
        headings[c]->move(40, 60, colWidth[c] - 80, 240);
        headings[c]->setCaption(headingTexts[c]);
        headings[c]->setAlignment(platform::Alignment::Center);
        headings[c]->setBackColor(kColumnBack[c]);
    }
    FrCol[2].setToolTipText("クリックでMax 100 & Max 10000 切換");
    for (std::size_t i = 0; i < 5; ++i) {
        const int top = kRowTop - 200 + 40 + static_cast<int>(i) * kRowStep;
        L角度[i].setContainer(&FrCol[0]);
        designValueLabel(L角度[i], 40, top, 800, kRowHeight, "");
        Lピッチ[i].setContainer(&FrCol[1]);
        designValueLabel(Lピッチ[i], 40, top, 860, kRowHeight, "");
        L線間[i].setContainer(&FrCol[2]);
        designValueLabel(L線間[i], 40, top, 860, kRowHeight, "");
        for (auto* l : {&L角度[i], &Lピッチ[i], &L線間[i]}) l->setBackColor(kLightGrey);
        Chm[i].setContainer(&FrCol[3]);
        Chm[i].move(80, top, 900, kRowHeight);
        Chm[i].setCaption(std::string(kRealSize.off));
        Chm[i].setBackColor(kColumnBack[3]);
        // Only the selected row's flag box is enabled; loadBars moves this enabling along with the
        // selection.
        Chm[i].setEnabled(i == 0);
    }
    // One bar per column spans all five rows: 4 * 300 + 270 = 1470 high.
    const int barTop = kRowTop - 200 + 40, barHeight = 4 * kRowStep + kRowHeight;
    VS[0].setContainer(&FrCol[0]);
    VS[0].move(870, barTop, 240, barHeight);
    designSlider(VS[0], 0, 18000, 100, 1);
    for (std::size_t n = 0; n < 2; ++n) {
        platform::Frame& col = FrCol[n + 1];
        VS[n + 1].setContainer(&col);
        VS[n + 1].move(930, barTop, 240, barHeight);
        // The integer bars VS[1] and VS[2] start on the wide range of 0 to 10000, and the Ss bars
        // give the hundredths, 0 to 99.
        designSlider(VS[n + 1], 0, kWideMax, 10, n == 0 ? 1 : 0);
        Ss[n].setContainer(&col);
        Ss[n].move(1210, barTop, 240, barHeight);
        designSlider(Ss[n], 0, 99, 10, 0);
        Lmx[n].setContainer(&col);
        Lmx[n].move(40, barTop + barHeight + 60, 1410, 255);
        Lmx[n].setAlignment(platform::Alignment::Center);
        Lmx[n].setBackColor(kNoteBack);
        Lmx[n].setToolTipText(std::string(kRangeTip));
        setRange(static_cast<int>(n), true);
        // The designed page step stays until the range is switched.
        VS[n + 1].setLargeChange(10);
    }

    useHintPanel(Frame3, Lmes,
                 {.frame = {100, 7200, 6500, 780}, .text = {100, 60, 6300, 660}, .shownTop = 3480, .parkedTop = 7200});
    Lmes.setCaption(std::string(kNote));
    useHoverArming();
    List1.move(240, 7400, 735, 240);

    Cm書込文字種.onClick = [this] { Cm書込文字種_Click(); };
    // Each digit box writes only MS_SET, except the write-text box, which writes all seven rows.
    useDigitBox(Chソート, kSort, [this] { msWrite(false); });
    useDigitBox(Chブロック名, kBlocks, [this] { msWrite(false); });
    useDigitBox(Ch文字位置, kPlace, [this] { msWrite(false); });
    useDigitBox(Ch文字書込, kWriteText, [this] { msWrite(true); });
    Cb文字区切.onClick = [this] { Cb文字区切_Click(); };
    T追加文字文頭.onChange = [this] { T追加文字_Change(T追加文字文頭); };
    T追加文字文末.onChange = [this] { T追加文字_Change(T追加文字文末); };
    Cmハッチ.onClick = [this] { Cmハッチ_Click(); };
    Frame3.onMouseMove = [this](int, int, double, double) { Frame3_MouseMove(); };
    Label9.onMouseMove = [this](int, int, double, double) { Label9_MouseMove(); };
    Fr0.onMouseMove = [this](int, int, double, double) { Fr_MouseMove(0); };
    Fr1.onMouseMove = [this](int, int, double, double) { Fr_MouseMove(1); };
    Fr2.onMouseMove = [this](int, int, double, double) { Fr_MouseMove(2); };
    for (int i = 0; i < 5; ++i) {
        platform::OptionButton& o = Opm[static_cast<std::size_t>(i)];
        o.onClick = [this, i] { Opm_Click(i); };
        // Pressing a row button moves the focus off the button before its click selects the row.
        o.onMouseDown = [this](int, int, double, double) { moveFocusToSink(); };
        Chm[static_cast<std::size_t>(i)].onClick = [this, i] { Chm_Click(i); };
    }
    // Both change and scroll reach VS_Change, so the label follows the thumb while it is dragged
    // as well as on release.
    for (int n = 0; n < 3; ++n) VS[static_cast<std::size_t>(n)].onChange = VS[static_cast<std::size_t>(n)].onScroll = [this, n] { VS_Change(n); };
    for (int m = 0; m < 2; ++m) {
        Ss[static_cast<std::size_t>(m)].onChange = Ss[static_cast<std::size_t>(m)].onScroll = [this, m] { Ss_Change(m); };
        Lmx[static_cast<std::size_t>(m)].onClick = [this, m] { Lmx_Click(m); };
    }
}

// Rows in the same order as the EditValue slots: MS_SET, HATCH_0, then hatch rows 1 to 5 in slots
// 3 to 7.
std::vector<int> P01_MS_SET_HATCH::keyRows() const {
    std::vector<int> rows{st_.EditRow[1], st_.EditRow[2]};
    for (int i = 0; i < 5; ++i) rows.push_back(hatchRow(i));
    return rows;
}

void P01_MS_SET_HATCH::msWrite(bool allRows) {
    // Parsing sets the boxes too; writing is held back until loading ends.
    if (loading()) return;
    moveFocusToSink();
    if (allRows) コマンド書込();
    else コマンド書込1();
}

void P01_MS_SET_HATCH::loadFields() {
    Lab1.setBackColor(kTitleBandBack);
    // The lists are filled before parsing, so that load00 and load01 can select the stored item in
    // them.
    fillItems(Cm書込文字種, kTextKinds, 2);
    fillItems(Cmハッチ, kHatchKinds, 0);
    load00();
    load01();
    load02();
}

void P01_MS_SET_HATCH::afterLoad() {
    st_.ShowRow = st_.KeyRow;
    // Row 0 is selected on the bars until a row button is clicked.
    st_.SelIndex = 0;
}

void P01_MS_SET_HATCH::loadWriteBack() {
    // Writes all seven rows first, so that each key stands in the form its controls give, defaults
    // included.
    コマンド書込();
    // The double-clicked key: MS_SET or HATCH_0 shows its own row and still puts hatch 1 on
    // the bars, so that a bar moved first edits hatch 1 as it is; a hatch row is selected.
    if (st_.KeyRow == st_.EditRow[1] || st_.KeyRow == st_.EditRow[2]) {
        selectRow(st_.KeyRow);
        loadBars(0, false);
    } else if (st_.PickIndex > 0 && st_.PickIndex < 5) {
        // A hatch key row from 2 to 5 marks its row button; index 0, or one out of range, selects
        // hatch 1 through Opm_Click.
        Opm[static_cast<std::size_t>(st_.PickIndex)].setValue(true);
    } else {
        Opm_Click(0);
    }
}

// ---- MS_SET

void P01_MS_SET_HATCH::load00() {
    // Fields are read in key-diagram order; a text that ends early returns, and the remaining
    // controls keep what they held before.
    parseKey([&] {
        HeldParse f(held_, st_.EditRow[1], startText(st_.EditValue[1], kMS_SETDefault));
        f.item(Cm書込文字種);
        for (platform::CheckBox* box : {&Chソート, &Chブロック名, &Ch文字位置, &Ch文字書込}) {
            if (f.atEnd()) return;
            f.box(*box);
        }
        if (f.atEnd()) return;
        f.takeWhole(Cb文字区切, [&](short n) {
            // Only 0, 1 and 2 exist in kSeparatorCycle; any other number is refused and the
            // caption stays.
            if (n < 0 || n > 2) throw platform::InvalidValue("no such separator");
            setCycleCaption(Cb文字区切, kSeparatorCycle, std::to_string(n));
        });
        if (f.atEnd()) return;
        // The added texts are enclosed in commas; a field of one character is no such text.
        f.take(T追加文字文頭, [&](const std::string& w) {
            const std::size_t n = text::charCount(w);
            if (n < 2) throw platform::InvalidValue("an added text without its commas");
            // The enclosing commas are stripped, so ",[," puts "[" in the box.
            T追加文字文頭.setText(text::charMid(w, 2, n - 2));
        });
        if (f.atEnd()) return;
        // The closing text ends at its closing comma; what follows is ignored, as any surplus
        // field is.
        f.takeRestInto(T追加文字文末, [&](const std::string& rest) {
            // For example the rest ",]," gives close = 2 and the text "]"; a rest not opening with
            // "," is refused.
            const std::size_t close = rest.starts_with(',') ? rest.find(',', 1) : std::string::npos;
            if (close == std::string::npos) throw platform::InvalidValue("an added text without its commas");
            T追加文字文末.setText(rest.substr(1, close - 1));
        });
    });
}

std::string P01_MS_SET_HATCH::msText() {
    // The eight fields in key-diagram order, with the added texts enclosed in commas again so that
    // load00 reads them back.
    return held_.join(st_.EditRow[1], {Cm書込文字種.text(), boxValue(Chソート), boxValue(Chブロック名), boxValue(Ch文字位置),
                                       boxValue(Ch文字書込), firstChar(Cb文字区切.caption()), "," + T追加文字文頭.text() + ",",
                                       "," + T追加文字文末.text() + ","});
}

void P01_MS_SET_HATCH::Cm書込文字種_Click() {
    if (loading()) return;
    moveFocusToSink();
    コマンド書込1();
}

void P01_MS_SET_HATCH::Cb文字区切_Click() {
    // The caption advances even while loading; only the write waits for loading to end.
    cycleCaption(Cb文字区切, kSeparatorCycle);
    if (loading()) return;
    moveFocusToSink();
    コマンド書込1();
}

// The box keeps the focus; a "," or a blank would shift the fields on the next read.
void P01_MS_SET_HATCH::T追加文字_Change(platform::TextBox& box) {
    // Each text box has its own FreeText checker; a refused text, or a change made while loading,
    // writes nothing.
    FreeText& checked = &box == &T追加文字文頭 ? head_ : tail_;
    if (!checked.accept(loading()) || loading()) return;
    コマンド書込1();
}

// ---- HATCH_0

void P01_MS_SET_HATCH::load01() {
    parseKey([&] {
        // The kind is the first field; fields after it mean nothing to Zo_dov.
        HeldParse f(held_, st_.EditRow[2], trimBlanks(startText(st_.EditValue[2], kHATCH_0Default)));
        // A kind other than 1 to 5 (0 included) leaves the first kind in the list, so that the
        // key is never written empty, and stays as read.
        f.take(Cmハッチ, [&](const std::string& t) {
            const std::optional<double> n = text::valueOnStep(t, 0);
            if (!n || *n < 1 || *n > 5) throw platform::InvalidValue("no such hatch kind");
            Cmハッチ.setListIndex(static_cast<int>(*n) - 1);
        });
    });
}

std::string P01_MS_SET_HATCH::hatch0Text() { return held_.join(st_.EditRow[2], {firstChar(Cmハッチ.text())}); }

void P01_MS_SET_HATCH::Cmハッチ_Click() {
    if (loading()) return;
    moveFocusToSink();
    // The HATCH_0 row is shown and selected before only that key is written.
    st_.ShowRow = st_.EditRow[2];
    selectRow(st_.ShowRow);
    コマンド書込2();
}

// ---- HATCH_1 to HATCH_5

void P01_MS_SET_HATCH::load02() {
    for (int i = 0; i < 5; ++i) parseHatch(i);
}

// Each row on its own: the row's default first, so that a short text is completed from it and
// a refused flag leaves the default flag; then the text's fields over it.
void P01_MS_SET_HATCH::parseHatch(int i) {
    const auto k = static_cast<std::size_t>(i);
    // A row with no handed-over value gets an empty text, which startText turns into the row's
    // default.
    const std::string handedOver = k < st_.EditValues.size() ? trimBlanks(st_.EditValues[k]) : std::string();
    const std::string texts[] = {std::string(kHatchDefaults[k]), startText(handedOver, kHatchDefaults[k])};
    HeldFields defaultHoldsNothing;
    // Pass 0 parses the default text into a throwaway HeldFields, so held_ keeps only what the
    // stored text holds. Pass 1 parses the stored text over the result, so "30" leaves pitch
    // 10.00, spacing 1.00 and flag 0 from the default.
    for (int pass = 0; pass < 2; ++pass) {
        parseKey([&] {
            HeldParse f(pass == 0 ? defaultHoldsNothing : held_, hatchRow(i), texts[pass]);
            // The row is written back with all four fields, so a short text's last field takes
            // the two-decimal form as well: the text written reads back as itself.
            for (platform::Label* l : {&L角度[k], &Lピッチ[k], &L線間[k]}) {
                l->setCaption(mojiチェック(f.next()));
                if (f.atEnd()) return;
            }
            // The flag is read only when all three numbers were present.
            f.box(Chm[k]);
        });
    }
}

std::string P01_MS_SET_HATCH::hatchText(int i) {
    const auto k = static_cast<std::size_t>(i);
    // Label captions are written as they stand, so a label the bars could not show is kept
    // unchanged.
    return held_.join(hatchRow(i), {L角度[k].caption(), Lピッチ[k].caption(), L線間[k].caption(), boxValue(Chm[k])});
}

void P01_MS_SET_HATCH::setRange(int n, bool wide) {
    platform::Label& l = Lmx[static_cast<std::size_t>(n)];
    l.setCaption(std::string(wide ? kWide : kNarrow));
    l.setForeColor(wide ? kWideRange : kNarrowRange);
    platform::ScrollBar& bar = VS[static_cast<std::size_t>(n + 1)];
    // The maximum is set on the integer bar only; the hundredths bars keep 0 to 99. The page step
    // is 100 on the wide range and 10 on the narrow one.
    bar.setMax(wide ? kWideMax : kNarrowMax);
    bar.setLargeChange(wide ? 100 : 10);
}

void P01_MS_SET_HATCH::Opm_Click(int i) {
    // SelIndex is set before the bars are loaded, because the bars' change handler writes to row
    // SelIndex.
    st_.SelIndex = i;
    Fr2.setCaption("[HATCH_" + std::to_string(i + 1) + "]");
    loadBars(i, true);
}

void P01_MS_SET_HATCH::loadBars(int i, bool showRow) {
    const auto k = static_cast<std::size_t>(i);
    if (showRow) selectRow(hatchRow(i));
    {
        // Setting a bar here runs VS_Change with the load flag raised, which rewrites the selected
        // row's label from the bars but neither selects a row nor writes.
        platform::FlagGuard loading(loadFlag());
        // A label that the bars cannot show stays as read until the user moves them; its bars
        // stand on the step nearest it meanwhile.
        {
            const std::string shown = L角度[k].caption();
            if (const auto angle = angleBarOf(shown)) {
                VS[0].setValue(*angle);
            } else if (const auto nearest = nearestAngleBar(shown)) {
                VS[0].setValue(*nearest);
                // VS_Change has just rewritten the label from the nearest step, so the original
                // text is put back.
                L角度[k].setCaption(shown);
            }
        }
        const std::array<platform::Label*, 2> labels{&Lピッチ[k], &L線間[k]};
        for (std::size_t n = 0; n < 2; ++n) {
            const std::string shown = labels[n]->caption();
            const bool onBars = barsOf(shown).has_value();
            const auto bars = onBars ? barsOf(shown) : nearestBars(shown);
            if (!bars) continue;
            // An integer part of 100 or more gets the wide range. The range is set before the
            // value so that the bar's maximum accepts it, for example 5000 needs the 10000
            // maximum.
            setRange(static_cast<int>(n), bars->first >= kNarrowMax);
            VS[n + 1].setValue(bars->first);
            Ss[n].setValue(bars->second);
            // A label the bars can show is left as VS_Change rebuilt it, for example "12.5"
            // becomes "12.50".
            if (!onBars) labels[n]->setCaption(shown);
        }
        for (std::size_t j = 0; j < 5; ++j) {
            // The selected row's value labels are highlighted and only its flag box is enabled.
            for (platform::Label* l : {&L角度[j], &Lピッチ[j], &L線間[j]}) l->setBackColor(j == k ? kChosenBack : kLightGrey);
            Chm[j].setEnabled(j == k);
        }
    }
    コマンド書込3();
}

void P01_MS_SET_HATCH::VS_Change(int n) {
    // The bars always edit row SelIndex, whichever row is shown.
    const auto s = static_cast<std::size_t>(st_.SelIndex);
    if (!loading()) selectRow(hatchRow(st_.SelIndex));
    // Angle: a bar value of 13500 gives (13500 - 9000) / 100 = "45.00". Pitch and spacing join the
    // integer bar with the two-digit hundredths bar, so 12 and 5 give "12.05".
    if (n == 0) L角度[s].setCaption(text::formatFixed((VS[0].value() - 9000) / 100.0, 2));
    else if (n == 1) Lピッチ[s].setCaption(std::to_string(VS[1].value()) + "." + text::twoDigits(Ss[0].value()));
    else L線間[s].setCaption(std::to_string(VS[2].value()) + "." + text::twoDigits(Ss[1].value()));
    if (!loading()) コマンド書込3();
}

// Ss[0] is the pitch hundredths and Ss[1] the spacing hundredths, so index m maps to bar m + 1.
void P01_MS_SET_HATCH::Ss_Change(int m) { VS_Change(m + 1); }

// "Max 100" is refused while the integer part stands above 100, so that no stored value
// changes by switching the range.
void P01_MS_SET_HATCH::Lmx_Click(int n) {
    const bool toWide = Lmx[static_cast<std::size_t>(n)].caption() != kWide;
    // Exactly 100 is still allowed, because the narrow maximum is 100.
    if (!toWide && VS[static_cast<std::size_t>(n + 1)].value() > kNarrowMax) {
        showHintPanel(std::string(kNarrowRefused));
        return;
    }
    setRange(n, toWide);
}

void P01_MS_SET_HATCH::Chm_Click(int n) {
    platform::CheckBox& box = Chm[static_cast<std::size_t>(n)];
    // A checked box shows "指定" and an unchecked box shows "無指定", matching the real-size digit
    // written by boxValue.
    box.setCaption(std::string(box.value() != 0 ? kRealSize.on : kRealSize.off));
    if (loading()) return;
    moveFocusToSink();
    // The flag edits row SelIndex, so that row is shown before all seven rows are written.
    st_.ShowRow = hatchRow(st_.SelIndex);
    selectRow(st_.ShowRow);
    コマンド書込();
}

// ---- Writing

void P01_MS_SET_HATCH::コマンド書込() {
    // EditValue slot 1 is MS_SET, slot 2 is HATCH_0 and slots 3 to 7 are the hatch rows; all of
    // them go to writeKeys in one call.
    st_.EditValue[1] = msText();
    st_.EditValue[2] = hatch0Text();
    std::vector<std::pair<int, std::string>> rows{{st_.EditRow[1], st_.EditValue[1]}, {st_.EditRow[2], st_.EditValue[2]}};
    for (int i = 0; i < 5; ++i) {
        st_.EditValue[static_cast<std::size_t>(3 + i)] = hatchText(i);
        rows.emplace_back(hatchRow(i), st_.EditValue[static_cast<std::size_t>(3 + i)]);
    }
    writeKeys(rows);
}

void P01_MS_SET_HATCH::コマンド書込1() {
    // An MS_SET change shows the editor's base row.
    st_.ShowRow = st_.EditBaseRow;
    st_.EditValue[1] = msText();
    writeKeys({{st_.EditRow[1], st_.EditValue[1]}});
}

void P01_MS_SET_HATCH::コマンド書込2() {
    st_.EditValue[2] = hatch0Text();
    writeKeys({{st_.EditRow[2], st_.EditValue[2]}});
}

void P01_MS_SET_HATCH::コマンド書込3() {
    const int s = st_.SelIndex;
    // Nothing is written while SelIndex names no hatch row.
    if (s < 0 || s > 4) return;
    st_.EditValue[static_cast<std::size_t>(3 + s)] = hatchText(s);
    writeKeys({{hatchRow(s), st_.EditValue[static_cast<std::size_t>(3 + s)]}});
}

// ---- Hover and the note panel

void P01_MS_SET_HATCH::Frame3_MouseMove() { parkHintPanel(); }

// Hovering the HATCH_0 key name acts like hovering its frame.
void P01_MS_SET_HATCH::Label9_MouseMove() { Fr_MouseMove(1); }

void P01_MS_SET_HATCH::Fr_MouseMove(int index) {
    // takeHover gates the hover actions, so a move is ignored unless it grants one.
    if (!takeHover()) return;
    if (index == 0) {
        // The MS_SET frame shows the base row, and the HATCH_0 frame parks the note panel. The
        // hatch frame shows the note and selects the row on the bars.
        selectRow(st_.EditBaseRow);
    } else if (index == 1) {
        parkHintPanel();
        selectRow(st_.EditRow[2]);
    } else {
        showHintPanel(std::string(kNote));
        selectRow(hatchRow(st_.SelIndex));
    }
}

KeyDiagram P01_MS_SET_HATCH::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
