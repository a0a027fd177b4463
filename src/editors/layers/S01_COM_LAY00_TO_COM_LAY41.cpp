/*
 * Edits the command layer keys: COM_LAY00, three 0/1 switches shown as check boxes, and COM_LAY01
 * to COM_LAY41, five rows of two-digit hexadecimal layer codes, one code label beside each
 * command's option button. The load cuts each row's text, or a default when it is empty, into the
 * boxes and labels. Choosing a command sets st_.SelIndex and puts its code on the slider. Moving
 * the slider rewrites that label and its block's row, and box clicks rewrite the COM_LAY00 row.
 * Each write rebuilds the whole row from the controls, and loadWriteBack puts all six rows into
 * the grid's write column at once.
 */
#include "editors/layers/S01_COM_LAY00_TO_COM_LAY41.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"
#include "editors/framework/highlight.h"

namespace pelko {

using platform::rgb;

namespace {

// The COM_LAY00 text used when its row is empty after trimming; it matches the start values the
// constructor gives the three boxes (1, 1, 0).
constexpr std::string_view kDefault00 = "1 1 0";
// Per block, the text used when its row is empty: ten codes for the first four blocks, three for
// the last, where the first command of COM_LAY41 gets F1.
constexpr std::array<std::string_view, kCmdBlocks> kBlockDefault{
    "00 00 00 00 00 00 00 00 00 00", "00 00 00 00 00 00 00 00 00 00", "00 00 00 00 00 00 00 00 00 00",
    "00 00 00 00 00 00 00 00 00 00", "F1 00 00",
};

constexpr DigitCaptions kColourCaptions{"1　コマンド選択のレイヤ変更による線色・線種変更を行う",
                                        "0　コマンド選択のレイヤ変更による線色・線種変更をしない"};
constexpr DigitCaptions kClockCaptions{
    "1　AUTOモードのカスタマイズクロックメニューによるコマンド選択のときにレイヤを変更する",
    "0　AUTOモードのカスタマイズクロックメニューによるコマンド選択のときにレイヤを変更しない"};
constexpr DigitCaptions kCircleCaptions{"1　AUTOモードの線・円・コーナー等の作図・編集のときレイヤを変更する",
                                        "0　AUTOモードの線・円・コーナー等の作図・編集のときレイヤを変更しない"};

// The block panels, left to right: caption and back colour.
struct Panel {
    std::string_view caption;
    platform::Color back;
};
// Indexed by block, as kPanelLeft and kOptionLeft are; each block's option buttons start 75 units
// right of its panel's left edge (195 against 120).
constexpr std::array<Panel, kCmdBlocks> kPanels{{
    {"[COM_LAY01]", rgb(255, 255, 192)},
    {"      COM_LAY11", rgb(255, 192, 192)},
    {"      COM_LAY21", rgb(255, 224, 192)},
    {"      COM_LAY31", rgb(192, 255, 255)},
    {"      COM_LAY41", rgb(192, 192, 255)},
}};
constexpr std::array<int, kCmdBlocks> kPanelLeft{120, 1800, 3480, 5160, 6840};
constexpr std::array<int, kCmdBlocks> kOptionLeft{195, 1875, 3555, 5235, 6915};


// The main window's value labels: COM_LAY00 at the size of the other keys, the long code
// lines a size smaller.
constexpr double kSizeSwitches = 20;
constexpr double kSizeCodes = 18;

// The help text keyDiagram returns; its example lines show the same texts as kDefault00 and
// kBlockDefault.
constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎コマンドごとのレイヤグループとレイヤ既定値設定",
    "",
    "　　コマンドを変えた時、指定したレイヤに切替わります。 (16進数 00 ～ FF)",
    "",
    "    COM_LAY01 、COM_LAY11 、COM_LAY21 、COM_LAY31 に各コマンド毎のレイヤを",
    "    設定します",
    "    「0E」とした場合、グループは変更せず「Eレイヤ」なり、「10」とした場合、",
    "    「1グループ」になりレイヤは変更されません。",
    "    「00」を指定すると、レイヤの切替えを行いません。したがって、０グループ",
    "    ０レイヤへの切替えはできません。",
    "    「式計算」コマンドを選択したときＦグループ１レイヤに変更する場合は下記",
    "    のように「COM_LAY41」の（41）に「F1」を記述します。",
    "",
    "    COM_LAY00 に「1」を記述するとコマンドを選択したときにレイヤの切替えと同時",
    "    に、レイヤーごとの線種の既定値、またはレイヤーごとの線色の既定値が設定され",
    "    て場合に、線種・線色がその設定値に変ります。また、スペースに続けて「1」を",
    "    記述すると、AUTOモードのカスタマイズクロックメニューによるコマンド選択の",
    "    ときにレイヤを変更します。(0～1)",
    "",
    "  記述例",
    "    ①コマンド選択のレイヤ変更による線色・線種変更を行う(0 で変更無)。",
    "           ｜     ",
    "           ｜②AUTOモードのカスタマイズクロックメニューによるコマンド選択の",
    "           ｜  ときにレイヤを変更する(0 で変更無)。",
    "           ↓     ↓",
    "COM_LAY00=  1      1      0",
    "                         ↑",
    "            ③AUTOモードの線・円・コーナー等の作図・編集のときレイヤを変更す",
    "              る(0 で変更無)。",
    "",
    "    コマンド毎のレイヤ設定(16進数 00～ff)",
    "          AUTO , 線  , 矩形 , 円弧 , 文字 ,  点  , 寸法 , ２線 ,中心線, 連続線",
    "          ( 1)  ( 2)   ( 3)   ( 4)   ( 5)   ( 6)   ( 7)   ( 8)   ( 9)   (10)  ",
    "COM_LAY01= 00    00     00     00     00     00     00     00     00     00   ",
    "",
    "          複線 , ｺｰﾅｰ, 伸縮 , 面取 , 消去 , 複写 , 移動 , 接線 , 接円,建具平面",
    "          (11)  (12)   (13)   (14)   (15)   (16)   (17)   (18)   (19)   (20)  ",
    "COM_LAY11= 00    00     00     00     00     00     00     00     00     00   ",
    "",
    "       建具断面,立面,多角形,曲線,包絡,分割,図形,記号変形,ﾊﾟﾗﾒﾄﾘｯｸ変形,外部変形",
    "          (21)  (22)  (23)  (24) (25) (26) (27)   (28)      (29)        (30)  ",
    "COM_LAY21= 00    00    00    00   00   00   00     00        00          00   ",
    "",
    "         測定,登録選択図,選択,貼付,ハッチ,ﾃﾞｰﾀ整理,座標ﾌｧｲﾙ,接楕円,表計算, 距離",
    "          (31)  (32)    (33)   (34)  (35)    (36)     (37)    (38)   (39)  (40)",
    "COM_LAY31= 00    00      00     00    00      00       00      00     00    00 ",
    "                                              ",
    "        式計算,属性変更,ｿﾘｯﾄﾞ図形",
    "          (41)  (42)     (43)    ",
    "COM_LAY41= F1    00       00     ",
    "          ↑                    ",
    "        式計算を F グループ 1 レイヤに設定した例",
    "",
    "",
};

// A code as the slider shows it: two upper-case hexadecimal digits.
std::string codeText(int value) {
    // Splits the value into its high and low nibble: 241 gives 15 and 1, written F1; bits above
    // the low eight are dropped.
    return hexDigitText((value >> 4) & 15) + hexDigitText(value & 15);
}

// The slider's value for a code of one or two hexadecimal digits. Any other text ("-11",
// "11.5", "1FF", a full-width digit) is no code the slider can show: it would take only a
// part of it.
std::optional<int> sliderValueOf(std::string_view code) {
    const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    // Accepts one or two hexadecimal digits of either case, so "f1" gives 241 just as "F1" does.
    if (code.empty() || code.size() > 2 || !std::all_of(code.begin(), code.end(), hex)) return std::nullopt;
    // std::stoi cannot fail here: the checks leave one or two hexadecimal digits, a value from 0
    // to 255.
    return std::stoi(std::string(code), nullptr, 16);
}

}  // namespace

// Lays out the controls and wires their handlers; the start values (boxes 1, 1, 0, every code 00,
// the first command selected) stay only where the load does not overwrite them.
S01_COM_LAY00_TO_COM_LAY41::S01_COM_LAY00_TO_COM_LAY41(Context& ctx)
    : EditorForm(ctx, "S01_COM_LAY00_TO_COM_LAY41", "◎コマンドごとのレイヤグループとレイヤ既定値設定", 9000, 6240) {
    designKeyName(Frame2, 120, 120, 8655, 1455, "[COM_LAY00]");
    // Each box with its start value: the colour and clock switches on, the circle switch off.
    const std::array<std::pair<platform::CheckBox*, int>, 3> boxes{{{&Ch線色, 1}, {&Chクロック, 1}, {&Ch円, 0}}};
    const std::array<const DigitCaptions*, 3> captions{&kColourCaptions, &kClockCaptions, &kCircleCaptions};
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        platform::CheckBox& b = *boxes[k].first;
        b.setContainer(&Frame2);
        b.move(120, 360 + 360 * static_cast<int>(k), 8400, 300);
        b.setValue(boxes[k].second);
        showDigitCaption(b, *captions[k]);
    }

    Frame1.move(120, 1680, 8655, 3975);
    Frame1.setCaption("コマンドごとのレイヤグループとレイヤ既定値設定");
    const std::array<platform::Label*, kCmdBlocks> panels{&Label4, &Label3, &Label5, &Label6, &Label7};
    for (int k = 0; k < kCmdBlocks; ++k) {
        platform::Label& p = *panels[static_cast<std::size_t>(k)];
        p.setContainer(&Frame1);
        // The last panel is drawn shorter than the others because its block holds fewer commands.
        designKeyName(p, kPanelLeft[static_cast<std::size_t>(k)], 360, 1635, k == kCmdBlocks - 1 ? 1440 : 3480,
                      std::string(kPanels[static_cast<std::size_t>(k)].caption));
        p.setBackColor(kPanels[static_cast<std::size_t>(k)].back);
        p.setFont({"ＭＳ Ｐゴシック", 9.75, false});
    }
    Label4.setAlignment(platform::Alignment::Center);
    for (int i = 0; i < kCmdCount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const int left = kOptionLeft[static_cast<std::size_t>(cmdBlockOf(i))];
        // Commands sit in rows of ten: command i is at row i mod 10 of its block's column, 300
        // apart from 720 down, so command 23 sits at top 1620.
        const int top = 720 + 300 * (i % 10);
        platform::OptionButton& o = Option1[n];
        o.setContainer(&Frame1);
        o.move(left, top, 1000, 300);
        o.setGraphical(true);
        o.setBackColor(kGrey);
        o.setCaption(std::string(CmdBlockLabels[n].caption));
        platform::Label& code = Label2[n];
        code.setContainer(&Frame1);
        code.move(left + 1080, top, 450, 300);
        code.setBorder(true);
        code.setAlignment(platform::Alignment::Center);
        code.setFont({"MS UI Gothic", 11.25, true});
        // Only the first command's code starts highlighted, matching Option1[0] being selected
        // below.
        code.setBackColor(i == 0 ? kLightGrey : kGrey);
        code.setCaption("00");
    }
    Option1[0].setValue(true);
    sc.setContainer(&Frame1);
    designSlider(sc, 0, 255, 16, 3);
    sc.move(6915, 2160, 1600, 200);
    for (platform::Control* c : {static_cast<platform::Control*>(&Cm解説), static_cast<platform::Control*>(&Cm編集終了[0]),
                                 static_cast<platform::Control*>(&Cm編集終了[1])})
        c->setContainer(&Frame1);
    Cm解説.move(6915, 2640, 1600, 375);
    Cm編集終了[0].move(6915, 3015, 1600, 375);
    Cm編集終了[1].move(6915, 3390, 1600, 375);
    List1.move(240, 6480, 735, 240);

    // Every box click rewrites the COM_LAY00 row and moves the focus to the sink.
    useDigitBox(Ch線色, kColourCaptions, [this] { boxWrite(true); });
    useDigitBox(Chクロック, kClockCaptions, [this] { boxWrite(true); });
    useDigitBox(Ch円, kCircleCaptions, [this] { boxWrite(true); });
    for (int i = 0; i < kCmdCount; ++i) {
        Option1[static_cast<std::size_t>(i)].onClick = [this, i] { Option1_Click(i); };
        Option1[static_cast<std::size_t>(i)].onMouseDown = [this, i](int, int, double, double) { Option1_MouseDown(i); };
    }
    sc.onChange = [this] { sc_Change(); };
    sc.onScroll = [this] { sc_Scroll(); };
}

// COM_LAY00 and the five block rows, EditRow[1] to EditRow[6].
std::vector<int> S01_COM_LAY00_TO_COM_LAY41::keyRows() const {
    std::vector<int> rows;
    for (std::size_t i = 1; i <= 6; ++i) rows.push_back(st_.EditRow[i]);
    return rows;
}

void S01_COM_LAY00_TO_COM_LAY41::load00() {
    // The fields are cut as in every other key: blanks in a row are one separator, and what
    // follows the third field is ignored. A number a box refuses stays as read; the boxes
    // after it are still read.
    std::string text = trimBlanks(st_.EditValue[1]);
    if (text.empty()) text = kDefault00;
    parseKey([&] {
        HeldParse f(held_, st_.EditRow[1], text);
        for (platform::CheckBox* box : {&Ch線色, &Chクロック, &Ch円}) {
            f.box(*box);
            // A text of fewer than three fields leaves the later boxes at their start values.
            if (f.atEnd()) return;
        }
    });
}

void S01_COM_LAY00_TO_COM_LAY41::loadBlock(int block) {
    // Codes are taken as they stand; labels the text does not reach keep "00".
    std::string text = trimBlanks(st_.EditValue[static_cast<std::size_t>(block) + 2]);
    if (text.empty()) text = kBlockDefault[static_cast<std::size_t>(block)];
    FieldCutter f(text);
    // Fields past the block's last command are ignored. A code is shown whatever its text, so
    // "1FF" or "-1" reaches its label unchanged.
    for (int i = cmdBlockFirst(block); i <= cmdBlockLast(block) && !f.atEnd(); ++i)
        Label2[static_cast<std::size_t>(i)].setCaption(f.next());
}

void S01_COM_LAY00_TO_COM_LAY41::loadFields() {
    load00();
    for (int block = 0; block < kCmdBlocks; ++block) loadBlock(block);
}

void S01_COM_LAY00_TO_COM_LAY41::afterLoad() {
    // The first command is selected, so the slider and block writes refer to a real command before
    // any click.
    st_.SelIndex = 0;
    // The double-clicked key: COM_LAY00 shows its row; a block selects its first command.
    const int k = st_.KeyRow - st_.EditRow[1];
    if (k == 0) {
        showDigitCaption(Ch線色, kColourCaptions);
        boxWrite(false);
    }
    else if (k == 1) Option1_Click(0);
    else if (k >= 2 && k <= 5) Option1[static_cast<std::size_t>((k - 1) * 10)].setValue(true);
}

void S01_COM_LAY00_TO_COM_LAY41::loadWriteBack() {
    // Puts all six rows, rebuilt from the controls, into the grid's write column, rather than
    // using the per-row writeKey the handlers use.
    コマンドset();
    // The labels show the row that opened, as this write left it.
    if (st_.ShowRow >= st_.EditRow[1] && st_.ShowRow <= st_.EditRow[6]) {
        MainWindow& m = main();
        m.L書出値.setCaption(cell(st_.ShowRow, kColWrite));
        m.L既定値.setCaption(cell(st_.ShowRow, kColRead));
    }
}

KeyDiagram S01_COM_LAY00_TO_COM_LAY41::keyDiagram() const { return kKeyDiagram; }

std::string S01_COM_LAY00_TO_COM_LAY41::switchesText() {
    // Joins the three box digits through held_, which load00 filled, so a field a box refused goes
    // out as it was read.
    return held_.join(st_.EditRow[1], {boxValue(Ch線色), boxValue(Chクロック), boxValue(Ch円)});
}

std::string S01_COM_LAY00_TO_COM_LAY41::blockText(int block) const {
    std::vector<std::string> codes;
    for (int i = cmdBlockFirst(block); i <= cmdBlockLast(block); ++i)
        codes.push_back(Label2[static_cast<std::size_t>(i)].caption());
    // A block is always written with all its codes: COM_LAY41 read as "F1" goes out as "F1 00 00".
    return joinFields(codes);
}

void S01_COM_LAY00_TO_COM_LAY41::コマンド書込1() {
    // Keeps EditValue[1] in step with the row text it writes.
    st_.EditValue[1] = switchesText();
    writeKey(st_.EditRow[1], st_.EditValue[1]);
}

void S01_COM_LAY00_TO_COM_LAY41::コマンド書込2() {
    // Only the selected command's block is rebuilt and written; the other rows keep their texts.
    const int block = cmdBlockOf(st_.SelIndex);
    std::string& text = st_.EditValue[static_cast<std::size_t>(block) + 2];
    text = blockText(block);
    writeKey(blockRow(block), text);
}

void S01_COM_LAY00_TO_COM_LAY41::コマンドset() {
    platform::FlexGrid& g = grid();
    // Redraw stays off while the six cells are set, so the grid repaints once.
    g.setRedraw(false);
    st_.EditValue[1] = switchesText();
    auto put = [&](int row, const std::string& text) {
        // Rows outside the grid's data rows are skipped, not written.
        if (row >= 1 && row < g.rows()) g.setTextMatrix(row, kColWrite, text);
    };
    put(st_.EditRow[1], st_.EditValue[1]);
    for (int block = 0; block < kCmdBlocks; ++block) {
        std::string& text = st_.EditValue[static_cast<std::size_t>(block) + 2];
        text = blockText(block);
        put(blockRow(block), text);
    }
    g.setRedraw(true);
}

void S01_COM_LAY00_TO_COM_LAY41::iro替00() {
    selectRow(st_.ShowRow);
    MainWindow& m = main();
    // COM_LAY00's short line is shown at 20 points, the long code lines at 18.
    const double size = st_.ShowRow == st_.EditRow[1] ? kSizeSwitches : kSizeCodes;
    m.L既定値.setFontSize(size);
    m.L書出値.setFontSize(size);
}

void S01_COM_LAY00_TO_COM_LAY41::com色() { HighlightEditRow(ctx_); }

void S01_COM_LAY00_TO_COM_LAY41::Option1_Click(int index) {
    // SelIndex is set before the slider moves, so any slider change raised from here applies to
    // this command's label.
    st_.SelIndex = index;
    // The slider takes the code read as hexadecimal; a code it cannot show leaves the
    // slider, and the code stays as read until the slider is moved.
    if (const auto code = sliderValueOf(Label2[static_cast<std::size_t>(index)].caption())) sc.setValue(*code);
    // Only the chosen command's code is highlighted.
    for (int i = 0; i < kCmdCount; ++i) Label2[static_cast<std::size_t>(i)].setBackColor(i == index ? kLightGrey : kGrey);
    // While loading, nothing is shown; otherwise the command's block row becomes the shown row.
    if (st_.LoadingFlag == kTrue) return;
    st_.ShowRow = blockRow(cmdBlockOf(index));
    iro替00();
}

void S01_COM_LAY00_TO_COM_LAY41::Option1_MouseDown(int) { moveFocusToSink(); }

void S01_COM_LAY00_TO_COM_LAY41::sc_Change() {
    // The slider value becomes the code, so 241 shows F1; outside loading, the block's row is then
    // written.
    Label2[static_cast<std::size_t>(st_.SelIndex)].setCaption(codeText(sc.value()));
    if (st_.LoadingFlag != kTrue) コマンド書込2();
}

void S01_COM_LAY00_TO_COM_LAY41::boxWrite(bool moveFocus) {
    // Ignored while loading, so box values set from the key text write nothing.
    if (st_.LoadingFlag == kTrue) return;
    if (moveFocus) moveFocusToSink();
    st_.ShowRow = st_.EditRow[1];
    iro替00();
    コマンド書込1();
}


}  // namespace pelko
