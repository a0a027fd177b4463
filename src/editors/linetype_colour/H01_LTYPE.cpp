/*
 * Edits the 17 line-type keys as a table of option buttons and cells, with byte bars and number
 * bars that change the selected row. loadFields reads each key's text into that row's cells and
 * pattern_. Ops_Click then makes a row the selection and puts its values on the bars under the
 * selecting_ guard. Moving a bar changes only the selected row's cell or pattern and writes that
 * one key. コマンドset writes all rows from the cells. Table order k and grid order g are converted
 * with gridIndex and tableIndex wherever a grid row or EditValues entry is used.
 */
#include "editors/linetype_colour/H01_LTYPE.h"

#include <cctype>

#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"
#include "editors/linetype_colour/color_row.h"
#include "platform/forms/flag_guard.h"
#include "platform/text/cp932.h"

namespace pelko {

using platform::rgb;
namespace text = platform::text;

namespace {

// One entry per table row k: the key name, the button caption, and the captions the cells show
// until a key text is read.
struct RowDesign {
    std::string_view key;
    std::string_view caption;         // of Ops(k)
    std::string_view builtinDefault;  // replaces an empty start text
    std::string_view pattern;         // design captions of Lb, Lc, Ld, Le, Lf
    // e is empty for every row without a printer-amplitude cell, and f is empty for the auxiliary
    // line, which has no printer-pitch cell.
    std::string_view c, d, e, f;
};

// In table order: the numbered types, the auxiliary line, the long types, the random lines.
constexpr std::array<RowDesign, H01_LTYPE::kRows> kRowDesign{{
    {"LTYPE_02", "線種 2：", "99999999       4           1        10", "99 99 99 99", "4", "1", "", "10"},
    {"LTYPE_03", "線種 3：", "c3c3c3c3       8           1        10", "c3 c3 c3 c3", "8", "1", "", "10"},
    {"LTYPE_04", "線種 4：", "e7e7e7e7       8           1        10", "e7 e7 e7 e7", "8", "1", "", "10"},
    {"LTYPE_05", "線種 5：", "f99ff99f      16           1        10", "f9 9f f9 9f", "16", "1", "", "10"},
    {"LTYPE_06", "線種 6：", "fff99fff      32           1        10", "ff f9 9f ff", "32", "1", "", "10"},
    {"LTYPE_07", "線種 7：", "f24ff24f      16           1        10", "f2 4f f2 4f", "16", "1", "", "10"},
    {"LTYPE_08", "線種 8：", "fff24fff      32           1        10", "ff f2 4f ff", "32", "1", "", "10"},
    {"LTYPE_09", "補助線：", "22222222       4           1", "22 22 22 22", "4", "1", "", ""},
    {"LTYPE_L1", "ﾛﾝｸﾞ線 1：", "fff99fff        32         2        20", "ff f9 9f ff", "32", "2", "", "20"},
    {"LTYPE_L2", "ﾛﾝｸ線 2：", "fff24fff        32         2        20", "ff f2 4f ff", "32", "2", "", "20"},
    {"LTYPE_L3", "ﾛﾝｸ線 3：", "fffe7fff        32         2        20", "ff fe 7f ff", "32", "2", "", "20"},
    {"LTYPE_L4", "ﾛﾝｸ線 4：", "fffe7fff        32         4        40", "ff fe 7f ff", "32", "4", "", "40"},
    {"LTYPE_R1", "ﾗﾝﾀﾞﾑ線 1：", "ccb2b32a    1      3       1      5", "cc b2 b3 2a", "1", "3", "1", "5"},
    {"LTYPE_R2", "ﾗﾝﾀﾞﾑ線 2：", "ccb2b32a    1      4       1     10", "cc b2 b3 2a", "1", "4", "1", "10"},
    {"LTYPE_R3", "ﾗﾝﾀﾞﾑ線 3：", "ccb2b32a    2      5       2     15", "cc b2 b3 2a", "2", "5", "2", "15"},
    {"LTYPE_R4", "ﾗﾝﾀﾞﾑ線 4：", "ccb2b32a    2      6       2     20", "cc b2 b3 2a", "2", "6", "2", "20"},
    {"LTYPE_R5", "ﾗﾝﾀﾞﾑ線 5：", "ccb2b32a    2      7       2     25", "cc b2 b3 2a", "2", "7", "2", "25"},
}};

// The help text returned by keyDiagram, one entry per line.
constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎線種設定",
    "",
    "  線種のビットパターンを１６進数で表して(00000001～ffffffff)記述します。",
    "  線種１は固定値「ffffffff」です。",
    "",
    "  記述例",
    " ●＿＿●●＿＿●●＿＿●●＿＿●●＿＿●●＿＿●●＿＿●●＿＿● = 99999999",
    "",
    "                        ①          ②        ③ ",
    "    線    パターン  １パターン   画面表示  プリンタ出力",
    "                    のドット数    ピッチ    ピッチ",
    "                     (1～32)     (1～16)   (1～160)",
    "LTYPE_02 = 99999999       4           1        10",
    "LTYPE_03 = c3c3c3c3       8           1        10",
    "LTYPE_04 = e7e7e7e7       8           1        10",
    "LTYPE_05 = f99ff99f      16           1        10",
    "LTYPE_06 = fff99fff      32           1        10",
    "LTYPE_07 = f24ff24f      16           1        10",
    "LTYPE_08 = fff24fff      32           1        10",
    "   補助線",
    "LTYPE_09 = 22222222       4           1",
    "",
    "    ランダム線        画面表示      プリンタ出力",
    "                     ①      ②      ③    ④  ",
    "          パターン  振幅   ピッチ   振幅 ピッチ",
    "                  (1～16) (1～16) (1～160) (1～160)",
    "LTYPE_R1 = ccb2b32a    1      3       1      5",
    "LTYPE_R2 = ccb2b32a    1      4       1     10",
    "LTYPE_R3 = ccb2b32a    2      5       2     15",
    "LTYPE_R4 = ccb2b32a    2      6       2     20",
    "LTYPE_R5 = ccb2b32a    2      7       2     25",
    "",
    "    ロング線       ①１パターン ②画面表示 ③プリンタ出力",
    "                     のドット数   ピッチ     ピッチ",
    "                     (1～32)     (1～16)    (1～160)",
    "LTYPE_L1 = fff99fff        32         2        20",
    "LTYPE_L2 = fff24fff        32         2        20",
    "LTYPE_L3 = fffe7fff        32         2        20",
    "LTYPE_L4 = fffe7fff        32         4        40",
    "",
    "",
};

constexpr platform::Color kStripBack = rgb(0x40, 0x40, 0x40);

// The dots of the strip: set and clear, for the random lines and for every other type.
constexpr std::string_view kRandomSet = "’";
constexpr std::string_view kRandomClear = "，";
constexpr std::string_view kLineSet = "━";
constexpr std::string_view kLineClear = "　";

// Layout: the strip and its digits on top, then the bars, then the two tables. Each number
// bar stands above the column of cells it edits.
constexpr int kLeft = 360;
constexpr int kDigitWidth = 825;
constexpr int kColOps = 360, kColB = 1470, kColC = 2800, kColD = 3580, kColE = 4360, kColF = 5140;
constexpr int kOpsWidth = 1080, kPatternWidth = 1300, kNumberWidth = 760;
constexpr int kBarTop = 760, kBarHeight = 600, kBarWidth = 255;
constexpr int kUpperHeadTop = 1380, kUpperTop = 2060;
constexpr int kLowerHeadTop = 5320, kLowerTop = 6000;
constexpr int kRowHeight = 270, kHeadHeight = 660;
constexpr int kFrameTop = 2040;
constexpr int kButtonLeft = 5960, kButtonWidth = 1000;

// This is also true for k of kRows or more, so callers that index Le check the upper bound
// themselves.
bool isRandom(int k) { return k >= H01_LTYPE::kFirstRandomRow; }

// Upper rows stack from kUpperTop and random rows from kLowerTop: k=3 gives 2060+3*270=2870, and
// k=13 (LTYPE_R2) gives 6000+270=6270.
int rowTop(int k) {
    return isRandom(k) ? kLowerTop + kRowHeight * (k - H01_LTYPE::kFirstRandomRow) : kUpperTop + kRowHeight * k;
}

// Grid order (LTYPE_02 .. LTYPE_09, LTYPE_R1 .. LTYPE_R5, LTYPE_L1 .. LTYPE_L4) and table order.
int gridIndex(int k) { return k < H01_LTYPE::kFirstLongRow ? k : k < H01_LTYPE::kFirstRandomRow ? k + 5 : k - 4; }
// This is the inverse of gridIndex. For example, g=8 (LTYPE_R1) gives table row 12 and
// gridIndex(12) gives 8; g=13 (LTYPE_L1) gives 8 and gridIndex(8) gives 13.
int tableIndex(int g) { return g < 8 ? g : g < 13 ? g + 4 : g - 5; }

bool isEightHexDigits(std::string_view token) {
    if (token.size() != 8) return false;
    for (char ch : token)
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
    return true;
}

std::string lowerCase(std::string_view token) {
    std::string out(token);
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// The pattern cell's caption of a token: characters 1-2, 3-4, 5-6 and the last two, one blank
// between (a group beyond the end of the token is empty).
std::string patternGroups(std::string_view token) {
    // Positions are counted from 1. "fff24fff" gives "ff f2 4f ff"; the six-character "abcdef"
    // gives "ab cd ef ef", because the last group always takes the final two characters.
    return text::charLeft(token, 2) + " " + text::charMid(token, 3, 2) + " " + text::charMid(token, 5, 2) + " " +
           text::charRight(token, 2);
}

// Two characters read as a hexadecimal number that stops at the first character that is no
// hexadecimal digit; no digit gives 0.
int leadingHexByte(std::string_view s) {
    // "9f" gives 9*16+15=159, "4z" gives 4, and " f" gives 0. This lets a pattern caption built
    // from a token that is not hexadecimal still put some value on a byte bar.
    int value = 0;
    for (std::size_t i = 0; i < s.size() && i < 2; ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) break;
        value = value * 16 + hexDigit(s.substr(i, 1));
    }
    return value;
}

// Byte bars range from 0 to 255, so the result always has two digits: 195 gives the digits for 12
// and 3. kinyu lower-cases the result.
std::string byteText(int value) { return hexDigitText(value / 16) + hexDigitText(value % 16); }

// Takes a field that must be followed by another one: a text that ends here is too short for
// its kind of line type, which ends the key's parse.
std::string token(FieldCutter& f) {
    // For "c3c3c3c3" alone, the pattern token is the last field, so this throws and the row keeps
    // its current pattern and cells.
    if (f.lastField()) throw KeyTextEnds("a line-type value ends before its last field");
    return f.next();
}

void designHeading(platform::Label& label, int left, int top, int width, int height, const char* caption) {
    label.move(left, top, width, height);
    label.setAlignment(platform::Alignment::Center);
    label.setCaption(caption);
}

}  // namespace

// Lays out both tables, the strip, the digit labels and the bars, then wires the handlers. Row 0
// starts selected.
H01_LTYPE::H01_LTYPE(Context& ctx) : EditorForm(ctx, "H01_LTYPE", "◎線種設定", 7140, 8300) {
    // The frame holding the option buttons spans from the first upper row to the bottom of the
    // fifth random row: 6000+5*270-2040=5310 high.
    Fr.move(kColOps, kFrameTop, kOpsWidth, kLowerTop + kRowHeight * 5 - kFrameTop);
    Fr.setBorder(false);
    for (int k = 0; k < kRows; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const RowDesign& d = kRowDesign[i];
        const int top = rowTop(k);
        Ops[i].setContainer(&Fr);
        // Buttons live inside Fr, so their top is measured from the frame's top rather than the
        // window's.
        designRowButton(Ops[i], 0, top - kFrameTop, kOpsWidth, kRowHeight, std::string(d.caption), std::string(d.key));
        designRowLabel(Lb[i], kColB, top, kPatternWidth, kRowHeight, std::string(d.pattern), kLightGrey);
        designRowLabel(Lc[i], kColC, top, kNumberWidth, kRowHeight, std::string(d.c), kLightGrey);
        designRowLabel(Ld[i], kColD, top, kNumberWidth, kRowHeight, std::string(d.d), kLightGrey);
        // le and lf give nullptr for rows without those cells, so only cells that exist are laid
        // out.
        if (platform::Label* e = le(k)) designRowLabel(*e, kColE, top, kNumberWidth, kRowHeight, std::string(d.e), kLightGrey);
        if (platform::Label* f = lf(k)) designRowLabel(*f, kColF, top, kNumberWidth, kRowHeight, std::string(d.f), kLightGrey);
    }
    // loadFields relies on this when the picked row is 0: the button is already set, so it calls
    // Ops_Click directly.
    Ops[0].setValue(true);
    // The upper heading has no column E, because only the random lines have a printer amplitude.
    designHeading(Label18, kColB, kUpperHeadTop + kHeadHeight - 255, kPatternWidth, 255, "パターン");
    designHeading(Label1, kColC, kUpperHeadTop, kNumberWidth, kHeadHeight, "1ﾊﾟﾀｰﾝの\r\nﾄﾞｯﾄ数\r\n(1～32)");
    designHeading(Label2, kColD, kUpperHeadTop, kNumberWidth, kHeadHeight, "画面\r\n表示ﾋﾟｯﾁ\r\n(1～16)");
    designHeading(Label17, kColF, kUpperHeadTop, kNumberWidth, kHeadHeight, "ﾌﾟﾘﾝﾀ\r\n出力ﾋﾟｯﾁ\r\n(1～160)");
    designHeading(Label4, kColB, kLowerHeadTop + kHeadHeight - 255, kPatternWidth, 255, "パターン");
    designHeading(Label5, kColC, kLowerHeadTop, kNumberWidth, kHeadHeight, "画面\r\n表示振幅\r\n(1～16)");
    designHeading(Label19, kColD, kLowerHeadTop, kNumberWidth, kHeadHeight, "画面\r\n表示ﾋﾟｯﾁ\r\n(1～16)");
    designHeading(Label21, kColE, kLowerHeadTop, kNumberWidth, kHeadHeight, "ﾌﾟﾘﾝﾀ\r\n出力振幅\r\n(1～160)");
    designHeading(Label20, kColF, kLowerHeadTop, kNumberWidth, kHeadHeight, "ﾌﾟﾘﾝﾀ\r\n出力ﾋﾟｯﾁ\r\n(1～160)");

    designKeyName(LLRD, kLeft, kBarTop, 1080, 255, "[LTYPE_R1]");
    LLRD.setFontBold(true);
    Lsen.move(kLeft, 60, kDigitWidth * 8, 360);
    Lsen.setBorder(true);
    Lsen.setAlignment(platform::Alignment::Center);
    Lsen.setBackColor(kStripBack);
    Lsen.setForeColor(platform::kWhite);
    Lsen.setFont({"ＭＳ ゴシック", 9.75, false});
    // One cell per bit of the 32-bit pattern; showPattern replaces it as soon as a row is
    // selected.
    std::string strip;
    for (int i = 0; i < 32; ++i) strip += kLineSet;
    Lsen.setCaption(strip);
    for (int i = 0; i < 8; ++i) {
        platform::Label& t = Lt[static_cast<std::size_t>(i)];
        t.move(kLeft + kDigitWidth * i, 440, kDigitWidth, 270);
        t.setBorder(true);
        t.setAlignment(platform::Alignment::Center);
        t.setFontBold(true);
        t.setBackColor(kStripBack);
        t.setForeColor(platform::kWhite);
        t.setCaption("1");
    }
    for (int i = 0; i < 4; ++i) {
        platform::ScrollBar& bar = sc[static_cast<std::size_t>(i)];
        bar.move(kColB + 10 + 325 * i, kBarTop, kBarWidth, kBarHeight);
        // Bars 0 to 3 each hold one byte of the pattern, highest byte on the left, matching the
        // four groups of the pattern cell.
        bar.setRange(0, 255);
        bar.setSmallChange(1);
        bar.setLargeChange(16);
        bar.setValue(0);
    }
    Label3.move(kColB - 460, kBarTop + 255, 420, 240);
    Label3.setCaption("↑減");
    Label6.move(kColB - 460, kBarTop + 495, 420, 240);
    Label6.setCaption("↓増");
    // Each number bar is centred over its column: (760-255)/2 = 252 from the column's left edge.
    const int numberColumns[] = {kColC, kColD, kColE, kColF};
    for (int i = 4; i < 8; ++i)
        sc[static_cast<std::size_t>(i)].move(numberColumns[i - 4] + (kNumberWidth - kBarWidth) / 2, kBarTop, kBarWidth,
                                             kBarHeight);
    // The ranges follow the column headings; loadBars lowers sc[4] to 16 for random lines, where
    // it edits the screen amplitude.
    designSlider(sc[4], 1, 32, 1, 1);
    designSlider(sc[5], 1, 16, 1, 1);
    designSlider(sc[6], 1, 160, 10, 1);
    designSlider(sc[7], 1, 160, 10, 1);

    Cm解説.move(kButtonLeft, kLowerTop, kButtonWidth, 375);
    Cm編集終了[0].move(kButtonLeft, kLowerTop + 440, kButtonWidth, 375);
    Cm編集終了[1].move(kButtonLeft, kLowerTop + 880, kButtonWidth, 375);
    List1.move(kLeft, 8400, 735, 240);
    VS.move(60, kBarTop, 255, kLowerTop + kRowHeight * 5 - kBarTop);
    useGridHeightBar(VS);

    for (int k = 0; k < kRows; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Each lambda captures its own index, so one handler serves every button and every bar.
        Ops[i].onClick = [this, k] { Ops_Click(k); };
        Ops[i].onMouseDown = [this, k](int, int, double, double) { Ops_MouseDown(k); };
    }
    for (int i = 0; i < 8; ++i) {
        sc[static_cast<std::size_t>(i)].onChange = [this, i] { sc_Change(i); };
        sc[static_cast<std::size_t>(i)].onScroll = [this, i] { sc_Scroll(i); };
    }
}

platform::Label* H01_LTYPE::le(int k) {
    return isRandom(k) && k < kRows ? &Le[static_cast<std::size_t>(k - kFirstRandomRow)] : nullptr;
}
platform::Label* H01_LTYPE::lf(int k) {
    if (k < 0 || k == kAuxRow || k >= kRows) return nullptr;
    // Lf has no cell for row 7, so rows 8 to 16 map to LfLongRandom 0 to 8: k=9 (LTYPE_L2) gives
    // LfLongRandom[1].
    return k < kAuxRow ? &LfNumbered[static_cast<std::size_t>(k)] : &LfLongRandom[static_cast<std::size_t>(k - kFirstLongRow)];
}
// The const overloads reuse the non-const lookup only to find the cell; nothing is changed through
// it.
const platform::Label* H01_LTYPE::le(int k) const { return const_cast<H01_LTYPE*>(this)->le(k); }
const platform::Label* H01_LTYPE::lf(int k) const { return const_cast<H01_LTYPE*>(this)->lf(k); }

// This is the grid row of table row k: k=12 (LTYPE_R1) gives EditBaseRow+8.
int H01_LTYPE::rowOf(int k) const { return st_.EditBaseRow + gridIndex(k); }

std::vector<int> H01_LTYPE::keyRows() const {
    std::vector<int> rows;
    // The keys are listed in grid order, one per row from EditRow[1].
    for (int g = 0; g < kRows; ++g) rows.push_back(st_.EditRow[1] + g);
    return rows;
}

void H01_LTYPE::loadFields() {
    // EditValues is indexed by grid order, not table order; parseRow converts with gridIndex.
    st_.EditValues.resize(kRows);
    for (int k = 0; k < kRows; ++k) {
        // The pattern starts as the first eight characters of the built-in default, so a text
        // whose parse stops before its pattern still writes a pattern.
        pattern_[static_cast<std::size_t>(k)] = kRowDesign[static_cast<std::size_t>(k)].builtinDefault.substr(0, 8);
        parseRow(k);
    }
    // The double-clicked key's row is selected; the bars write nothing meanwhile.
    platform::FlagGuard guard(st_.SetGuard);
    // PickIndex is in grid order, and anything out of range falls back to the first row.
    const int pick = st_.PickIndex >= 0 && st_.PickIndex < kRows ? tableIndex(st_.PickIndex) : 0;
    if (pick == 0) Ops_Click(0);
    else Ops[static_cast<std::size_t>(pick)].setValue(true);
}

// Each key on its own: a text too short for its kind keeps the cells set so far, and the
// other rows keep their design captions; every other key is still read.
void H01_LTYPE::parseRow(int k) {
    const auto i = static_cast<std::size_t>(k);
    std::string& start = st_.EditValues[static_cast<std::size_t>(gridIndex(k))];
    start = startText(start, kRowDesign[i].builtinDefault);
    // parseKey runs the cutting, and a KeyTextEnds from token stops it there. For example,
    // LTYPE_R1 = "ccb2b32a 1 3" sets the pattern and Lc to 1, then throws on the screen pitch, so
    // Ld, Le and Lf keep their current captions.
    parseKey([&] {
        FieldCutter f(trimBlanks(start));
        setPattern(k, token(f));
        Lc[i].setCaption(token(f));
        if (k < kFirstLongRow) {
            // For numbered rows the screen pitch may be the last field, so a plain next is used
            // instead of token.
            Ld[i].setCaption(f.next());
            // The printer pitch is the token after the screen pitch; a third number on the
            // auxiliary line, and anything after the printer pitch, is ignored.
            if (!f.atEnd() && k != kAuxRow) lf(k)->setCaption(f.next());
            return;
        }
        // Long and random rows need a further field after the screen pitch; a random row also
        // needs one after its printer amplitude.
        Ld[i].setCaption(token(f));
        if (isRandom(k)) le(k)->setCaption(token(f));
        lf(k)->setCaption(f.next());
    });
}

// A token of eight hexadecimal digits is the pattern, in lower case, never all zero; any
// other token stays as read until the user moves a byte bar of its row.
void H01_LTYPE::setPattern(int k, const std::string& token) {
    std::string& pattern = pattern_[static_cast<std::size_t>(k)];
    // "C3C3C3C3" becomes "c3c3c3c3"; a token such as "c3c3" is kept as it is.
    pattern = isEightHexDigits(token) ? lowerCase(token) : token;
    // An all-zero pattern is turned into 00000001, the same result kinyu gives when all four bars
    // are zero.
    if (pattern == "00000000") pattern = "00000001";
    Lb[static_cast<std::size_t>(k)].setCaption(patternGroups(pattern));
}

std::string H01_LTYPE::rowText(int k) const {
    const auto i = static_cast<std::size_t>(k);
    std::vector<std::string> fields{pattern_[i], Lc[i].caption(), Ld[i].caption()};
    if (const platform::Label* e = le(k)) fields.push_back(e->caption());
    if (const platform::Label* f = lf(k)) fields.push_back(f->caption());
    return joinFields(fields);
}

void H01_LTYPE::コマンドset() {
    std::vector<std::pair<int, std::string>> rows;
    // Keys are written in grid order, and each grid row takes its text from the table row
    // tableIndex gives.
    for (int g = 0; g < kRows; ++g) rows.emplace_back(st_.EditRow[1] + g, rowText(tableIndex(g)));
    writeKeys(rows);
}

// Only the selected key is written, at its grid row.
void H01_LTYPE::コマンド書込() { writeKeys({{rowOf(st_.SelIndex), rowText(st_.SelIndex)}}, false); }

void H01_LTYPE::Ops_Click(int index) {
    const int k = index;
    // SelIndex is in table order; kinyu, showPattern and sc_Change all read it.
    st_.SelIndex = k;
    LLRD.setCaption("[" + std::string(kRowDesign[static_cast<std::size_t>(k)].key) + "]");
    selectRow(rowOf(k));
    // sc[6] edits the printer amplitude, which only random lines have, and sc[7] edits the printer
    // pitch, which the auxiliary line lacks.
    sc[6].setEnabled(isRandom(k));
    sc[7].setEnabled(k != kAuxRow);
    for (int r = 0; r < kRows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        // The colour follows the buttons' values, so a button must already be set when its click
        // arrives.
        const platform::Color back = Ops[i].value() ? kChosenBack : kLightGrey;
        for (platform::Label* cell : {&Lb[i], &Lc[i], &Ld[i], le(r), lf(r)})
            if (cell) cell->setBackColor(back);
    }
    {
        // While the guard is set, bar changes caused by loading the row rewrite no cell.
        const platform::FlagGuard selecting(selecting_);
        loadBars(k);
    }
    // Runs after the guard ends, so the strip and digits follow the bars just loaded.
    showPattern();
}

// The row's values on the bars. A cell that a bar cannot take leaves that bar as it is; the
// cell itself is never rewritten by selecting its row.
void H01_LTYPE::loadBars(int k) {
    // The bars are read from the pattern cell's groups: "ff f9 9f ff" gives second "f9 9f ff" and
    // third "9f ff", so the bars get 255, 249, 159 and 255.
    const std::string& groups = Lb[static_cast<std::size_t>(k)].caption();
    const std::size_t first = groups.find(' ');
    const std::string second = first == std::string::npos ? std::string() : groups.substr(first + 1);
    const std::size_t next = second.find(' ');
    const std::string third = next == std::string::npos ? std::string() : second.substr(next + 1);
    sc[0].setValue(leadingHexByte(groups));
    sc[1].setValue(leadingHexByte(second));
    sc[2].setValue(leadingHexByte(third));
    // The last two characters of the third piece are the fourth group, matching charRight in
    // patternGroups.
    sc[3].setValue(leadingHexByte(text::charRight(third, 2)));

    // The maximum is set before follow runs, so a random row's Lc of 20 lies outside 1-16 and
    // leaves sc[4] where it was.
    sc[4].setMax(isRandom(k) ? 16 : 32);
    auto follow = [](platform::ScrollBar& bar, const platform::Label* cell) {
        if (!cell) return;
        const auto n = captionNumber(cell->caption());
        // A caption that is not a number, or lies outside the bar's range, leaves the bar
        // unchanged.
        if (n && bar.inRange(static_cast<int>(*n))) bar.setValue(static_cast<int>(*n));
    };
    follow(sc[4], &Lc[static_cast<std::size_t>(k)]);
    follow(sc[5], &Ld[static_cast<std::size_t>(k)]);
    follow(sc[6], le(k));
    follow(sc[7], lf(k));
}

void H01_LTYPE::kinyu() {
    // Bar values being loaded for a newly selected row must not rebuild its pattern.
    if (selecting_) return;
    const int k = st_.SelIndex;
    if (sc[0].value() == 0 && sc[1].value() == 0 && sc[2].value() == 0 && sc[3].value() == 0) {
        // Setting sc[3] fires sc_Change again; this guard makes that call do nothing, so kinyu
        // does not re-enter itself and the key is not written twice.
        const platform::FlagGuard settingLastByte(settingLastByte_);
        sc[3].setValue(1);
    }
    std::string& pattern = pattern_[static_cast<std::size_t>(k)];
    pattern.clear();
    // The bars 255, 242, 79 and 255 give "fff24fff".
    for (int i = 0; i < 4; ++i) pattern += lowerCase(byteText(sc[static_cast<std::size_t>(i)].value()));
    Lb[static_cast<std::size_t>(k)].setCaption(patternGroups(pattern));
    showPattern();
}

// The eight digits and the strip of the bars' pattern: four cells per digit, highest bit first.
void H01_LTYPE::showPattern() {
    // Random lines draw their dots with their own set and clear glyphs.
    const bool random = isRandom(st_.SelIndex);
    std::string strip;
    for (int i = 0; i < 4; ++i) {
        const int byte = sc[static_cast<std::size_t>(i)].value();
        for (int half = 0; half < 2; ++half) {
            const int digit = half == 0 ? byte / 16 : byte % 16;
            Lt[static_cast<std::size_t>(2 * i + half)].setCaption(lowerCase(hexDigitText(digit)));
            // Bits are taken 8, 4, 2, 1, so digit 9 (1001) gives set, clear, clear, set. Eight
            // digits times four cells make the 32-cell strip.
            for (int bit = 8; bit >= 1; bit /= 2)
                strip += (digit & bit) ? (random ? kRandomSet : kLineSet) : (random ? kRandomClear : kLineClear);
        }
    }
    Lsen.setCaption(strip);
}

void H01_LTYPE::sc_Change(int index) {
    // Changes that come from loading, from selecting a row, or from kinyu's zero correction are
    // not user edits, so no cell changes and nothing is written.
    if (loading() || st_.SetGuard == kTrue || selecting_ || settingLastByte_) return;
    const int k = st_.SelIndex;
    const std::string value = std::to_string(sc[static_cast<std::size_t>(index)].value());
    switch (index) {
        case 4: Lc[static_cast<std::size_t>(k)].setCaption(value); break;
        case 5: Ld[static_cast<std::size_t>(k)].setCaption(value); break;
        case 6:
            if (platform::Label* e = le(k)) e->setCaption(value);
            break;
        case 7:
            if (platform::Label* f = lf(k)) f->setCaption(value);
            break;
        // Indices 0 to 3 are the byte bars; their change rebuilds the whole pattern from all four
        // bars.
        default: kinyu(); break;
    }
    moveFocusToSink();
    // Only the selected row's key is written, from its cells, after the cell has been updated.
    コマンド書込();
}

// Pressing a row's button moves the focus to List1.
void H01_LTYPE::Ops_MouseDown(int) { List1.setFocus(); }

KeyDiagram H01_LTYPE::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
