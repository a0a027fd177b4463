/*
 * Runs the key-customisation editor: the N_KEY switches, the plain and Shift command numbers of
 * KEY_A to KEYF9, the space-key number KEYSP and KEY76's swap switch and angle. The constructor
 * lays out the controls with their default captions and wires their events. loadFields parses the
 * stored rows into labels, bars and boxes, and anything a control refuses is left to held_ so that
 * a later write rejoins it as read. Selecting a key runs mup, and moving a bar runs keyBarMoved or
 * ScLSP_Change. Either way the path ends in showNumber, which redraws the names and the "-" box
 * through achck and writes the affected row. CurCtl and CurLabel name the bar and label being
 * edited, ActiveBar numbers them (0 plain, 1 Shift, 3 space), and st_.SetGuard marks value changes
 * the code makes itself so that the change handlers ignore them.
 */
#include "editors/commands/U01_KEY.h"

#include <optional>
#include <string_view>
#include <utility>

#include "catalogue/catalogue.h"
#include "editors/commands/command_tables.h"
#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"
#include "platform/forms/flag_guard.h"
#include "platform/text/cp932.h"

namespace pelko {

namespace {

constexpr const char* kCaption = "◎キーカスタマイズの設定";

// Colours as the forms store them (0x00BBGGRR).
constexpr platform::Color kRed = 0x000000FF;
constexpr platform::Color kNameText = 0x00404040;

// Top edge shared by the plain bar ScL and the Shift bar ScR.
constexpr int kBarsTop = 4160;
// Upper end of the plain and Shift bars while their external box is unticked; Chg_Click also uses
// it as the fallback when a restored number does not fit.
constexpr int kKeyBarMax = 162;
constexpr int kSpaceBarMax = 155;
// Numbers from kExternalMin up to, but not including, kExternalMax name external commands and get
// a GCOM line and folder in showNumber. kExternalMax itself is handled there as the repeat entry.
constexpr int kExternalMin = kKeyExtCmdOffset + kExtCmdFirst;   // 1100
constexpr int kExternalMax = kKeyExtCmdOffset + kExtCmdRepeat;  // 1200
// A number from this up ticks the key's external box when the key is selected.
constexpr int kExternalFrom = 1001;
// The numbers that may carry the "-" that keeps the command selected in AUTO mode.
constexpr int kMinusFirst = 1;
constexpr int kMinusLast = 59;

// The key buttons: four columns of up to nine keys.
constexpr std::array<std::string_view, U01_KEY::kKeys> kKeyCaptions{
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q",
    "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9"};
// Index of the first key in each column: keys 0-8, 9-17 and 18-25 fill the first three columns,
// and the eight function keys 26-33 fill the fourth.
constexpr std::array<int, 4> kColumnFirst{0, 9, 18, 26};
// Left edge of each column's key button. The plain label sits 495 to its left and the Shift label
// 420 to its right.
constexpr std::array<int, 4> kColumnLeft{495, 2055, 3615, 5175};
constexpr int kKeyRowHeight = 255;

// The defaults of KEY_A .. KEYF9: command number alone, and with Shift.
constexpr std::array<std::array<std::string_view, 2>, U01_KEY::kKeys> kKeyDefaults{{
    {"5", "1"},   {"3", "2"},   {"16", "3"},  {"15", "4"},  {"4", "5"},    {"11", "6"},  {"30", "7"},
    {"2", "0"},   {"9", "9"},   {"20", "101"}, {"24", "102"}, {"10", "103"}, {"17", "13"}, {"28", "14"},
    {"18", "15"}, {"29", "0"},  {"25", "17"}, {"14", "18"}, {"7", "19"},   {"13", "20"}, {"37", "104"},
    {"12", "0"},  {"8", "23"},  {"35", "24"}, {"33", "25"}, {"27", "26"},  {"81", "0"},  {"82", "0"},
    {"84", "0"},  {"86", "0"},  {"97", "0"},  {"98", "0"},  {"99", "0"},   {"100", "0"},
}};
// Used when the stored KEYSP value is blank.
constexpr std::string_view kSpaceDefault = "76";
// Used when the stored KEY76 value is blank: swap switch 0 and angle 90.
constexpr std::string_view kKey76Default = "0 90";

// N_KEY.
constexpr std::array<DigitCaptions, 3> kSwitchCaptions{{
    {"1　キーカスタマイズ設定が無効", "0　キーカスタマイズ設定が有効"},
    {"1　Numキー部分のキー設定が無効", "0　Numキー部分のキー設定が有効"},
    // A click joins the two lines with a CR alone; the design caption has CR LF.
    {"1　キーによる属性取得は\r　　直接属性取得を行う", "0　キーによる属性取得は\r　　直接属性取得を行わない"},
}};
// Set on the third switch at design time, replacing its CR-only off caption.
constexpr std::string_view kThirdSwitchDesign = "0　キーによる属性取得は\r\n　　直接属性取得を行わない";
// Indexed by the fourth N_KEY digit. Cbn4 steps through these on each click, and nkeyCheck writes
// the first character of whichever caption is showing.
constexpr std::string_view kRepeatKeyCaptions[] = {"0　無効", "1　一度使った外部変形を[:]キーで再実行",
                                                    "2　[@]キーを有効にする", "3　[\\]キーを有効にする"};
// The caption the parse gives for 1: an ordinary blank after the digit.
constexpr std::string_view kRepeatKeyParsedOne = "1 一度使った外部変形を[:]キーで再実行";

// KEY76.
constexpr DigitCaptions kSwapCaptions{"1　入替指定", "0　無指定"};
// The angle written when none is given. Ticking Ch無指定 pins the angle bar to it.
constexpr int kFreeAngle = 90;

// Headings shown in Lmm for the active bar, and titles shown in Lcom for a command or an external
// command.
constexpr std::string_view kPlainHeading = "キー対応コマンド番号";
constexpr std::string_view kShiftHeading = "[Shift] + キー対応コマンド番号";
constexpr std::string_view kSpaceHeading = "スペースキー対応コマンド番号";
constexpr std::string_view kCommandTitle = "コマンド名：";
constexpr std::string_view kExternalTitle = "外部変形名：";
constexpr std::string_view kFolderTitle = "フォルダ名：";
constexpr std::string_view kRepeatNote = "一度使用した外部変形は[1200]の記述で再度実行できます。";

// Status hints that showNumber gives for command 42 and for the key-only numbers (64 to 71 and
// above 100).
constexpr std::string_view kHint42 = "線変更";
constexpr std::string_view kHintKeyOnly = "Ｋｅｙコマンド専用";

// Lauto captions chosen by readAutoModeSwitch from the S_COMM_6 value.
constexpr std::string_view kAutoNone =
    "S_COMM_6 → ⑨の現在値はありません。「AUTOモードでキーコマンドを使用しない」 を適用します。";
constexpr std::string_view kAutoOff = "S_COMM_6 → ⑨の現在値は、「AUTOモードでキーコマンドを使用しない」 が設定されています。";
constexpr std::string_view kAutoOn = "S_COMM_6 → ⑨の現在値は、「AUTOモードでキーコマンドを使用する」 が設定されています。";
// Stored in AutoChoiceText and placed between kAutoHover and kAutoHoverEnd when the pointer is
// over Lauto.
constexpr std::string_view kChoiceOff = "(0:使用しない)";
constexpr std::string_view kChoiceOn = "(1:使用する)";

constexpr std::string_view kAutoHover = "◎一般設定[S_COMM_6]⑨AUTOモードでキーコマンドの使用 で、";
constexpr std::string_view kAutoHoverEnd = " が選択されています。";
constexpr std::string_view kKeyGridHover = "[A]～[Z]キーに対応したコマンド番号";
constexpr std::string_view kSpaceHover = "[スペース]キーに対応したコマンド番号";
// Hover hints indexed by the digit that starts Cbn4's caption.
constexpr std::string_view kRepeatKeyHover[] = {
    "キーカスタマイズ設定が無効",
    "一度使用した外部変形用バッチファイルを[:]キーで再実行ができようになる。(環境設定ファイルでのみ設定可)",
    "[@]キーが有効、[@]キーによる度分秒入力はできない。",
    "[\\]キーが有効、[\\]キーによる目盛り間隔の入力はできない。",
};
constexpr std::string_view kFreeAngleHover = "Pelkoでは、無指定は数値90で書き出します。";
constexpr std::string_view kFileOnlyHover = "環境設定ファイルでのみ指定可";

// Help lines returned by keyDiagram: the format of N_KEY, the KEY_ and KEYF rows, KEYSP and KEY76,
// with their default values.
constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎キーカスタマイズの設定",
    "",
    "   ・キーカスタマイズの設定はコマンド番号で記述します。",
    "     コマンド番号",
    "     設定できるコマンド番号については、[設定]→[基本設定]→[KEY]を",
    "     御覧ください。",
    "   ・「N_KEY =  1    」に１を記述すると、キーカスタマイズ設定が無効になる。",
    "   　「N_KEY =  0  1 」にするとNumキー部分のキー設定が無効になる。",
    "   　「N_KEY =  0  0   1 」にするとキーによる属性取得は直接属性取得になる。",
    "   　「N_KEY =  0  0   0  1 」にすると一度使用した外部変形用バッチファイル",
    "       を[:]キーで再実行ができようになります(環境設定ファイルでのみ設定可)。",
    "       「1」を「2」すると[@]キーが有効になります。ただし、[@]キーによる度",
    "       分秒入力ができなくなりなす。",
    "       「1」を「3」すると[\\]キーが有効になります。ただし、[\\]キーによる目",
    "       盛り間隔の入力ができなくなりなす。",
    "   ・「S_COMM_6」でAUTOモードでキーコマンドの使用を設定している場合、",
    "     マイナス値でコマンド番号を記述すると、AUTOモードでそのコマンドを使用",
    "     するとコマンド継続になる。",
    "   ・キーによるコマンド選択は、文字の入力状態と外部変形のｵﾌﾟｼｮﾝ入力",
    "   　のときは使用できない。",
    "   ・文字コマンド選択後に他のコマンドを選択する必要がある場合は",
    "   　「S_COMM_5」の「文字コマンドのとき文字位置指示後に文字入力を行う」",
    "   　を設定しておく。",
    "       ",
    "  記述例",
    "N_KEY =  0    0    0    0 ",
    "",
    "     ①[A]～[Z]キーに対応したコマンド番号",
    "        ｜②[Shift]＋[A]～[Z]キーに対応したコマンド番号",
    "        ↓   ↓  ",
    "KEY_A =  5    1  ",
    "KEY_B =  3    2  ",
    "KEY_C = 16    3  ",
    "KEY_D = 15    4  ",
    "KEY_E =  4    5  ",
    "KEY_F = 11    6  ",
    "KEY_G = 30    7  ",
    "KEY_H =  2    0  ",
    "KEY_I =  9    9  ",
    "KEY_J = 20  101  ",
    "KEY_K = 24  102  ",
    "KEY_L = 10  103  ",
    "KEY_M = 17   13  ",
    "KEY_N = 28   14  ",
    "KEY_O = 18   15  ",
    "KEY_P = 29    0  ",
    "KEY_Q = 25   17  ",
    "KEY_R = 14   18  ",
    "KEY_S =  7   19  ",
    "KEY_T = 13   20  ",
    "KEY_U = 37  104  ",
    "KEY_V = 12    0  ",
    "KEY_W =  8   23  ",
    "KEY_X = 35   24  ",
    "KEY_Y = 33   25  ",
    "KEY_Z = 27   26  ",
    "",
    "      ①[F2]～[F9]キーに対応したコマンド番号",
    "        ｜②[Shift]＋ [F2]～[F9]キーに対応したコマンド番号",
    "        ｜   ｜ ",
    "        ↓   ↓ ",
    "KEYF2 = 81    0",
    "KEYF3 = 82    0",
    "KEYF4 = 84    0",
    "KEYF5 = 86    0",
    "KEYF6 = 97    0",
    "KEYF7 = 98    0",
    "KEYF8 = 99    0",
    "KEYF9 = 100   0",
    "",
    "      ①[スペース]キーに対応したコマンド番号",
    "        ↓ ",
    "KEYSP = 76 ",
    "",
    "      ①線コマンドのときキーコマンド[76]と[Shift+76]を入れ替える指定",
    "       ｜（0:無指定  1:入替指定）（環境設定ファイルでのみ指定可）",
    "       ｜",
    "       ｜   ②キーコマンド[76]でﾍﾟｰｽﾄ、図形、線記号変形のときの",
    "       ｜   ｜角度変更値（無指定:90°）（1～180°）",
    "       ｜   ｜（環境設定ファイルでのみ指定可）",
    "       ｜   ｜",
    "       ↓ 　↓",
    "KEY76 = 0   90",
    "",
    "",
};

// The command list below the controls: fixed lines, and lines of command entries (numbers
// listed up to the first 0) with an optional note after them.
struct CommandListLine {
    // Fixed text that starts the line; empty for lines made only of command entries.
    std::string_view text;
    // Up to nine command numbers. The first 0 ends the list, so the zero-filled tail of a shorter
    // list is never read.
    std::array<short, 9> numbers{};
    // Text appended after the entries.
    std::string_view note{};
};
constexpr CommandListLine kCommandList[] = {
    {""},
    {"コマンド一覧　（【0】は無指定）"},
    {"   "},
    {{}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    {{}, {10}, " (連続線・円の場合は、自動的にオートモードに戻らない)"},
    {{}, {11, 12, 13, 14, 15, 16, 17, 18, 19}},
    {{}, {20, 21, 22, 23, 24, 25, 26, 27}},
    {{}, {28}, " (線記号変形の場合は、自動的にAUTOモードに戻らない)"},
    {{}, {29, 30, 31, 32, 33, 34}},
    {{}, {35, 36, 37, 38, 39, 40, 41}},
    {{}, {42, 43, 44, 45, 46, 47}},
    {{}, {48, 50, 51, 52, 53, 54, 55}},
    {{}, {56, 59}},
    {""},
    {"  ※　(60)以降は【割込操作】になる。【割込操作】ではAUTOモードの「 [－]値による指定コマンドを継続」は無視される。"},
    {"  "},
    {{}, {60, 61, 62}},
    {""},
    {"  （ 64 ～ 71はＫｅｙコマンド専用 ）"},
    {{}, {64, 65, 66, 67, 68}},
    {{}, {70, 71}},
    {""},
    {{}, {73, 74, 75, 76, 77}},
    {{}, {78, 79, 80, 81, 82}},
    {{}, {83, 84, 85, 86, 87, 88}},
    {{}, {89, 90, 91, 92, 93, 94, 95}},
    {{}, {96, 97, 98, 99, 100}},
    {""},
    {"  ※　(101)以降はＫｅｙコマンド専用"},
    {{}, {101, 102, 103, 104}},
    {{}, {105, 106}},
    {{}, {107, 108}},
    {""},
    {{}, {110, 111, 112}},
    {""},
    {{}, {121, 122, 123, 124}},
    {{}, {125, 126}},
    {{}, {127, 128}},
    {""},
    {{}, {150, 151, 155}},
    {{}, {160, 161, 162}},
};

// One entry of the command list: the number right-aligned in four characters, a blank and the
// name; a few commands are worded more fully here than in the table.
std::string commandListEntry(int n) {
    // Right-aligns the number in four characters: 7 becomes "   7" and 101 becomes " 101".
    std::string number = std::to_string(n);
    number.insert(0, 4 - number.size(), ' ');
    // These four cases carry their own wording. Every other number takes its name from KeyCmdTable
    // after one blank.
    switch (n) {
        case 37: return number + "座標ファイル";
        case 42: return number + " データ変更(線変更)";
        case 62: return number + " 線幅･点倍率表示切替";
        case 74: return number + " (表示のみレイヤ)読取変更";
        default: return number + " " + std::string(KeyCmdTable.name(n));
    }
}

// Builds Text1's content line by line. Each line is its fixed text, its entries separated by two
// blanks, its note and CR LF.
std::string commandListText() {
    std::string text;
    for (const CommandListLine& line : kCommandList) {
        std::string out(line.text);
        for (short n : line.numbers) {
            if (n == 0) break;
            // Two blanks go only between entries, or after fixed text. The first entry of a
            // number-only line begins with its own padding, so {10} with its note gives "  10 "
            // plus the name and the note.
            if (!out.empty()) out += "  ";
            out += commandListEntry(n);
        }
        // Ends every line with CR LF, including the empty ones, for the multi-line text box.
        text += out + std::string(line.note) + "\r\n";
    }
    return text;
}

// The number a label or key text stands for, read after its "-"; nothing when the text holds
// no number a whole number can hold.
std::optional<long> numberOf(const std::string& caption) { return captionNumber(splitSign(caption).number); }

// A trimmed key text's first field: what follows it is no part of the number.
std::string firstField(const std::string& text) { return FieldCutter(trimBlanks(text)).next(); }

}  // namespace

// Places every control at its design position with its design caption, then hooks up the events.
// The loaded values replace the captions later, in loadFields.
U01_KEY::U01_KEY(Context& ctx) : EditorForm(ctx, "U01_KEY", kCaption, 11320, 8580) {
    const platform::Font gothic9{"ＭＳ ゴシック", 9, false};
    const platform::Font boldP{"ＭＳ Ｐゴシック", 11.25, true};
    auto bordered = [](platform::Label& l) {
        l.setBorder(true);
        l.setAlignment(platform::Alignment::Center);
    };
    // Style shared by the number, folder and command-name labels: bordered, centred, grey and
    // bold.
    auto nameLabel = [&](platform::Label& l) {
        bordered(l);
        l.setBackColor(kGrey);
        l.setForeColor(kNameText);
        l.setFont(boldP);
    };

    // Frame1 holds the key buttons with their plain and Shift labels. The hover over it selects
    // the key's grid row.
    Frame1.move(350, 340, 6260, 2420);
    Frame1.setBorder(false);
    for (int i = 0; i < kKeys; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Picks the column by walking down from the last column until i is at or past that
        // column's first index. Key 20 ("U") skips column 3 (first index 26) and lands in column 2
        // (first index 18), at top (20 - 18) * 255 = 510.
        int column = 3;
        while (i < kColumnFirst[static_cast<std::size_t>(column)]) --column;
        const int left = kColumnLeft[static_cast<std::size_t>(column)];
        const int top = (i - kColumnFirst[static_cast<std::size_t>(column)]) * kKeyRowHeight;
        OpA[k].setContainer(&Frame1);
        OpA[k].setGraphical(true);
        OpA[k].setBackColor(kGrey);
        OpA[k].setCaption(std::string(kKeyCaptions[k]));
        OpA[k].move(left, top, 400, kKeyRowHeight);
        // Both number labels of a key share the frame and the light-grey bordered style. mup later
        // recolours the selected pair.
        for (platform::Label* l : {&Lk[k], &Lsk[k]}) {
            l->setContainer(&Frame1);
            bordered(*l);
            l->setBackColor(kLightGrey);
        }
        // The button is 400 wide, so the Shift label starts 20 past its right edge, while the
        // plain label ends 30 before its left edge.
        Lk[k].move(left - 495, top, 465, kKeyRowHeight);
        Lk[k].setCaption(std::string(kKeyDefaults[k][0]));
        Lsk[k].move(left + 420, top, 465, kKeyRowHeight);
        Lsk[k].setCaption(std::string(kKeyDefaults[k][1]));
    }
    // Key A starts selected. selectKeyAtLoad relies on this and calls mup itself when key A is the
    // one to select.
    OpA[0].setValue(true);
    Frame5.setContainer(&Frame1);
    Frame5.move(4000, 2140, 2200, 280);
    Frame5.setBorder(false);
    // Frame5 holds LLRD, which names the selected key's row, such as "[KEY_A]" or "[KEYSP]".
    LLRD.setContainer(&Frame5);
    designKeyName(LLRD, 0, 0, 2200, 280, "[KEY_A]");
    LLRD.setFont(boldP);
    LLRD.setAlignment(platform::Alignment::Center);
    // Red line whose caption readAutoModeSwitch replaces with the S_COMM_6 state.
    Lauto.move(300, 40, 10800, 195);
    Lauto.setForeColor(kRed);
    Lauto.setTransparent(true);
    Lauto.setCaption("AUTOモードでキーコマンドを使用しない");
    Lmm.move(1095, 3020, 3000, 255);
    Lmm.setCaption("キー対応番号");
    // Mirrors the text of the label being edited; showNumber copies it here, and achck and
    // Chー値_Click edit it together with that label.
    Lコマンド番号.move(4215, 2920, 900, 345);
    nameLabel(Lコマンド番号);
    Lコマンド番号.setCaption("1200");
    Chー値.move(5280, 3000, 1100, 255);
    Chー値.setCaption("-値付加");
    Lmfol.move(1580, 3380, 1000, 195);
    Lmfol.setTransparent(true);
    Lmfol.setAutoSize(true);
    Lmfol.setCaption(std::string(kFolderTitle));
    Lfol.move(2640, 3300, 3660, 300);
    nameLabel(Lfol);
    Lfol.setCaption("マークジャンプ");
    Lcom.move(1400, 3660, 1200, 255);
    Lcom.setAlignment(platform::Alignment::Right);
    Lcom.setCaption(std::string(kCommandTitle));
    Lコマンド名.move(2640, 3580, 3660, 300);
    nameLabel(Lコマンド名);
    Lコマンド名.setCaption("マークジャンプ登録(Shift+4)");
    Label9.move(600, 3915, 2400, 255);
    Label9.setCaption("キー対応コマンド番号");
    Label11.move(3900, 3915, 2600, 255);
    Label11.setCaption("[Shift]+ｷｰ対応ｺﾏﾝﾄﾞ番号");
    // The plain-number bar is on the left and the Shift-number bar on the right. Chg_Click widens
    // both to the external range while their box is ticked.
    ScL.move(500, kBarsTop, 2600, 160);
    designSlider(ScL, 0, kKeyBarMax, 10, 1);
    ScR.move(3800, kBarsTop, 2600, 160);
    designSlider(ScR, 0, kKeyBarMax, 10, 1);
    // Chg[0] belongs to the plain bar and Chg[1] to the Shift bar, matching the 0 and 1 that barOf
    // and labelOf take.
    Chg[0].move(1300, 4420, 1800, 255);
    Chg[1].move(4600, 4420, 1800, 255);
    for (platform::CheckBox& c : Chg) {
        c.setFont(gothic9);
        c.setCaption("外部変形直接実行");
    }

    // The N_KEY group. Ln shows the joined N_KEY text that nkeyCheck writes.
    designKeyName(Frame3, 6735, 260, 4380, 2040, "[N_KEY]");
    Ln.setContainer(&Frame3);
    Ln.move(2700, 200, 1500, 330);
    bordered(Ln);
    Ln.setFont({"ＭＳ Ｐゴシック", 12, true});
    Ln.setCaption("0 0 0 0");
    // The third switch is taller because its caption spans two lines.
    constexpr std::array<int, 3> kSwitchTop{585, 900, 1140};
    constexpr std::array<int, 3> kSwitchHeight{255, 240, 420};
    for (std::size_t k = 0; k < Chn.size(); ++k) {
        Chn[k].setContainer(&Frame3);
        Chn[k].setFont(gothic9);
        Chn[k].move(200, kSwitchTop[k], 4000, kSwitchHeight[k]);
        // Each switch starts on its "0" caption. The third then takes the CR LF design caption.
        Chn[k].setCaption(std::string(kSwitchCaptions[k].off));
    }
    Chn[2].setCaption(std::string(kThirdSwitchDesign));
    // Cbn4 holds the fourth N_KEY digit and changes caption on each click rather than holding a
    // value.
    Cbn4.setContainer(&Frame3);
    Cbn4.move(100, 1560, 4140, 375);
    Cbn4.setBackColor(kCycleBack);
    Cbn4.setCaption(std::string(kRepeatKeyCaptions[0]));

    // The KEYSP group. ScLSP's range (0 to 155) is narrower than the key bars'.
    designKeyName(Frame2, 6735, 2400, 4380, 600, "[KEYSP]");
    LLSP.setContainer(&Frame2);
    LLSP.move(300, 240, 600, 255);
    bordered(LLSP);
    LLSP.setCaption(std::string(kSpaceDefault));
    ScLSP.setContainer(&Frame2);
    ScLSP.move(980, 280, 3000, 160);
    designSlider(ScLSP, 0, kSpaceBarMax, 1, 76);

    // The KEY76 group: the swap box, the "no angle" box, the angle bar with its label and the
    // notes.
    designKeyName(Frame4, 6735, 3040, 4380, 1160, "[KEY76]");
    for (platform::Control* c : std::initializer_list<platform::Control*>{&Label7[0], &Label7[1], &Ch入替, &Ch無指定,
                                                                          &HS角度, &L角度, &La1})
        c->setContainer(&Frame4);
    Label7[0].move(80, 240, 2820, 420);
    Label7[0].setCaption("線コマンドのときキーコマンド[76]と　　　\r\n[Shift+76]を入れ替える指定：");
    Label7[1].move(4480, 240, 300, 420);
    Label7[1].setTransparent(true);
    Ch入替.move(2920, 360, 1400, 255);
    Ch入替.setFont(gothic9);
    Ch入替.setCaption(std::string(kSwapCaptions.off));
    Ch無指定.move(120, 700, 900, 255);
    Ch無指定.setFont(gothic9);
    Ch無指定.setCaption("無指定");
    HS角度.move(1100, 760, 2400, 160);
    // The angle bar runs from 1 to 180, so an angle outside that stays only in L角度 (see
    // showAngle).
    designSlider(HS角度, 1, 180, 5, 76);
    L角度.move(3720, 720, 540, 255);
    bordered(L角度);
    L角度.setCaption(std::to_string(kFreeAngle));
    La1.move(2640, 680, 1725, 375);
    La1.setTransparent(true);

    Cm解説.move(6735, 4300, 1460, 375);
    Cm編集終了[0].move(8190, 4300, 1460, 375);
    Cm編集終了[1].move(9645, 4300, 1460, 375);
    // Read-only list of command numbers and names; double-clicking copies it to the clipboard.
    Text1.move(120, 4780, 11000, 3050);
    Text1.setBackColor(kNoteBack);
    Text1.setForeColor(platform::kWhite);
    Text1.setFont(gothic9);
    Text1.setMultiLine(true);
    Text1.setScrollBars(true);
    Text1.setLocked(true);
    Text1.setText(commandListText());
    VS.move(120, 240, 135, 4000);
    useGridHeightBar(VS);
    List1.move(360, 8880, 735, 240);
    StBar.move(0, 7925, 11230, 255);
    useStatusBar(StBar);
    useHoverArming();
    keepDisableMarkAtLoad();

    // Each key button gets both a press and a click handler; OpA_MouseDown explains how they
    // divide the work.
    for (int i = 0; i < kKeys; ++i) {
        const auto k = static_cast<std::size_t>(i);
        OpA[k].onMouseDown = [this, i](int, int, double, double) { OpA_MouseDown(i); };
        OpA[k].onClick = [this, i] { OpA_Click(i); };
    }
    // Change and Scroll both route to the same handler, so dragging a bar updates the label live,
    // not only when it is released.
    ScL.onChange = [this] { ScL_Change(); };
    ScL.onScroll = [this] { ScL_Change(); };
    ScR.onChange = [this] { ScR_Change(); };
    ScR.onScroll = [this] { ScR_Change(); };
    ScLSP.onChange = [this] { ScLSP_Change(); };
    ScLSP.onScroll = [this] { ScLSP_Change(); };
    Chg[0].onClick = [this] { Chg_Click(0); };
    Chg[1].onClick = [this] { Chg_Click(1); };
    Chー値.onClick = [this] { Chー値_Click(); };
    for (int k = 0; k < 3; ++k) Chn[static_cast<std::size_t>(k)].onClick = [this, k] { Chn_Click(k); };
    Cbn4.onClick = [this] { Cbn4_Click(); };
    Ch入替.onClick = [this] { Ch入替_Click(); };
    HS角度.onChange = [this] { HS角度_Change(); };
    HS角度.onScroll = [this] { HS角度_Change(); };
    Ch無指定.onClick = [this] { Ch無指定_Click(); };
    Text1.onDblClick = [this] { Text1_DblClick(); };

    // Shows which AUTO-mode choice S_COMM_6 carries, then arms the hover so that the next frame
    // hover may select a grid row.
    Lauto.onMouseMove = [this](int, int, double, double) {
        showHint(std::string(kAutoHover) + AutoChoiceText + std::string(kAutoHoverEnd));
        st_.HoverArmed = kTrue;
    };
    // Each frame shows its hint on every move. The grid row is selected only when takeHover allows
    // it, and the row is computed at that moment, so the key row follows the current SelIndex.
    auto frameHover = [this](platform::Frame& frame, std::string_view hint, std::function<int()> row) {
        frame.onMouseMove = [this, hint, row = std::move(row)](int, int, double, double) {
            showHint(hint);
            if (takeHover()) selectRow(row());
        };
    };
    // Grid rows start at EditBaseRow with the N_KEY row, followed by the key rows; the space and
    // KEY76 rows sit at their offsets from the base.
    frameHover(Frame1, kKeyGridHover, [this] { return st_.EditBaseRow + st_.SelIndex + 1; });
    frameHover(Frame2, kSpaceHover, [this] { return st_.EditBaseRow + kSpaceOffset; });
    frameHover(Frame3, "", [this] { return st_.EditBaseRow; });
    frameHover(Frame4, "", [this] { return st_.EditBaseRow + kKey76Offset; });
    // Shows the hint for the digit that starts Cbn4's caption; a caption not starting with 0 to 3
    // shows none.
    Cbn4.onMouseMove = [this](int, int, double, double) {
        const std::string digit = firstChar(Cbn4.caption());
        for (std::size_t d = 0; d < std::size(kRepeatKeyHover); ++d)
            if (digit == std::to_string(d)) showHint(kRepeatKeyHover[d]);
    };
    setHoverHint(Ch無指定, std::string(kFreeAngleHover));
    setHoverHint(La1, std::string(kFileOnlyHover));
    for (platform::Label& l : Label7) setHoverHint(l, std::string(kFileOnlyHover));
    setHoverHint(Text1, std::string(kCommandListHint));
}

// The kRows consecutive grid rows of this setting, starting at the N_KEY row.
std::vector<int> U01_KEY::keyRows() const {
    std::vector<int> rows;
    for (int k = 0; k < kRows; ++k) rows.push_back(st_.EditRow[1] + k);
    return rows;
}

// ---- Load

void U01_KEY::loadFields() {
    // Order matters here. The switches, keys, space key and KEY76 fill their controls first, and
    // readAutoModeSwitch sets MinusAllowed before selectKeyAtLoad reaches showNumber and achck,
    // which read it. nkeyCheck runs last so that Ln is built from the loaded switches.
    parseKey([&] { load00(); });
    // Each key on its own: a text one control refuses leaves the others to be read.
    loadKeys();
    loadSpaceKey();
    loadKey76();
    // Loading starts on the plain bar, and key clicks return to whichever key bar was moved last.
    ActiveBar = 0;
    LastKeyBar = 0;
    readAutoModeSwitch();
    selectKeyAtLoad();
    nkeyCheck();
}

// Normalises every key entry in st_.KeyTable in place and shows it, so that コマンドset later writes
// the defaults for blank fields. An entry {"", ""} for KEY_A becomes {"5", "1"}.
void U01_KEY::loadKeys() {
    for (std::size_t i = 0; i < kKeys; ++i) {
        auto& entry = st_.KeyTable[i];
        // The Shift number is the field after the plain one; further fields are not read.
        entry[1] = firstField(entry[1]);
        for (std::size_t c = 0; c < 2; ++c)
            if (entry[c].empty()) entry[c] = kKeyDefaults[i][c];
        Lk[i].setCaption(entry[0]);
        Lsk[i].setCaption(entry[1]);
    }
}

// Reads only the first field of the KEYSP value. A blank value gives 76.
void U01_KEY::loadSpaceKey() {
    std::string text = firstField(st_.EditValue[2]);
    if (text.empty()) text = kSpaceDefault;
    LLSP.setCaption(text);
    // A number the bar cannot take puts it on the step nearest it; the text stays as read.
    if (const auto n = numberOf(text); n && ScLSP.inRange(static_cast<int>(*n))) ScLSP.setValue(static_cast<int>(*n));
    else if (const std::optional<int> step = nearestStep(ScLSP, splitSign(text).number)) ScLSP.setValue(*step);
}

void U01_KEY::loadKey76() {
    std::string text = trimBlanks(st_.EditValue[3]);
    if (text.empty()) text = kKey76Default;
    // The swap switch and the angle, one blank apart. A swap field the box refuses ("-1",
    // "01", "163") stays as read alone, the angle still read into its bar and label; an angle
    // the bar cannot hold stays in the label as read. A text with no blank after a swap field
    // of more than one character ("145") does not say where the angle begins: it stays as
    // read, the swap box at its design state and the angle's label showing it with the bar on
    // the step nearest it, until one of them moves.
    const int row = st_.EditRow[1] + kKey76Offset;
    // "0 90" splits into swap "0" and the rest "90"; "145" yields one field of three characters
    // with nothing after it.
    FieldCutter fields(text);
    const std::string swap = fields.next();
    // Only a multi-character first field with no second field is ambiguous. "1" alone is taken as
    // the swap digit, and the angle is then left as designed.
    if (platform::text::charCount(swap) != 1 && fields.atEnd()) {
        held_.holdKey(row, text, {&Ch入替, &HS角度, &Ch無指定});
        showAngle(text);
        return;
    }
    // Any text other than exactly one character is refused by throwing, and HeldParse keeps it for
    // the write, as the comment above describes.
    parseKey([&] {
        HeldParse f(held_, row, swap);
        f.take(Ch入替, [&](const std::string& t) {
            if (platform::text::charCount(t) != 1) throw platform::InvalidValue("one swap digit");
            Ch入替.setValue(fieldNumber(t));
        });
    });
    // With no second field, L角度 keeps its design 90.
    if (fields.atEnd()) return;
    showAngle(trimBlanks(fields.rest()));
}

// The label always takes the angle text as given. Only the bar's position depends on whether the
// text is a number in range.
void U01_KEY::showAngle(const std::string& angle) {
    // An angle the bar cannot hold puts it on the step nearest it, so that a step moves from there.
    if (const auto n = captionNumber(angle); n && HS角度.inRange(static_cast<int>(*n))) HS角度.setValue(static_cast<int>(*n));
    else if (const std::optional<int> step = nearestStep(HS角度, angle)) HS角度.setValue(*step);
    L角度.setCaption(angle);
}

// A last character of '0' turns AUTO-mode key commands off, and any other last character counts as
// on. A blank in both columns is treated as off and shows the "no value" caption.
void U01_KEY::readAutoModeSwitch() {
    // S_COMM_6's ninth field is its last character: whether key commands work in AUTO mode.
    // A file that sets it without a value to write yet is read from its read value.
    const int row = findKeyRow(grid(), "S_COMM_6");
    std::string text = trimBlanks(cell(row, kColWrite));
    if (text.empty()) text = trimBlanks(cell(row, kColRead));
    if (text.empty()) {
        MinusAllowed = false;
        AutoChoiceText.clear();
        Lauto.setCaption(std::string(kAutoNone));
    } else if (text.back() == '0') {
        MinusAllowed = false;
        AutoChoiceText = kChoiceOff;
        Lauto.setCaption(std::string(kAutoOff));
    } else {
        MinusAllowed = true;
        AutoChoiceText = kChoiceOn;
        Lauto.setCaption(std::string(kAutoOn));
    }
    Chー値.setVisible(MinusAllowed);
}

// PickIndex is used only when PickFound is set and the index names a key; otherwise key A is
// selected. PickFound is cleared so that the pick is applied once.
void U01_KEY::selectKeyAtLoad() {
    const bool picked = st_.PickFound == kTrue && st_.PickIndex >= 0 && st_.PickIndex < kKeys;
    const int pick = picked ? st_.PickIndex : 0;
    CurCtl = &ScL;
    st_.SelIndex = pick;
    PickedKey = pick;
    if (picked) {
        st_.PickFound = kFalse;
        CurLabel = &Lk[static_cast<std::size_t>(pick)];
        // Key A's button is selected from the start and raises no Click.
        if (pick == 0) mup();
        else OpA[static_cast<std::size_t>(pick)].setValue(true);
    } else {
        mup();
        CurLabel = &Lk[0];
    }
    // When the row being edited is KEYSP, the space bar becomes active instead of a key bar, and
    // its number is shown without being edited.
    if (st_.EditKey == "KEYSP") {
        ActiveBar = 3;
        Lmm.setCaption(std::string(kSpaceHeading));
        Lcom.setCaption(std::string(kCommandTitle));
        Lfol.setCaption("");
        CurCtl = &ScLSP;
        CurLabel = &LLSP;
        showNumber(false);
    }
}

// When the second edit row is the key row, LLRD names the space key.
void U01_KEY::afterLoad() {
    if (st_.EditRow[2] == st_.KeyRow) LLRD.setCaption("[KEYSP]");
}

// ---- Writing

void U01_KEY::コマンドset() {
    // Writes every row of the setting in one go: N_KEY at the base, the keys at base+1 to
    // base+kKeys from st_.KeyTable (not from the labels), KEYSP at kSpaceOffset and KEY76 at
    // kKey76Offset.
    st_.EditValue[1] = Ln.caption();
    const int base = st_.EditRow[1];
    std::vector<std::pair<int, std::string>> rows;
    rows.emplace_back(base, Ln.caption());
    for (std::size_t i = 0; i < kKeys; ++i)
        rows.emplace_back(base + 1 + static_cast<int>(i), joinFields({st_.KeyTable[i][0], st_.KeyTable[i][1]}));
    rows.emplace_back(base + kSpaceOffset, LLSP.caption());
    rows.emplace_back(base + kKey76Offset, key76Text());
    writeKeysShowingKeyRow(rows);
}

void U01_KEY::コマンド書込0() {
    // Keeps st_.EditValue[1] in step with what it writes to the N_KEY row.
    st_.EditValue[1] = Ln.caption();
    writeKeyAndShow(st_.EditRow[1], Ln.caption());
}

void U01_KEY::コマンド書込1() {
    // KeyspActive, set by showNumber, decides whether the space row or the selected key's row is
    // written.
    if (KeyspActive) {
        writeKeyAndShow(st_.EditRow[1] + kSpaceOffset, LLSP.caption());
        return;
    }
    const auto k = static_cast<std::size_t>(st_.SelIndex);
    // The key row is base + 1 + SelIndex, so key C (index 2) writes base+3, with its plain and
    // Shift texts joined.
    writeKeyAndShow(st_.EditRow[1] + 1 + st_.SelIndex, joinFields({Lk[k].caption(), Lsk[k].caption()}));
}

std::string U01_KEY::key76Text() {
    // Joins the swap value and the angle text through held_, which loadKey76 told which KEY76 text
    // to keep as read.
    return held_.join(st_.EditRow[1] + kKey76Offset, {boxValue(Ch入替), L角度.caption()});
}

void U01_KEY::コマンド書込2() { writeKeyAndShow(st_.EditRow[1] + kKey76Offset, key76Text()); }

// ---- Choosing a key and editing its numbers

platform::Label& U01_KEY::labelOf(int bar) {
    // Bar 3 is the space bar. Bar 1 means the selected key's Shift label, and any other number
    // means its plain label.
    if (bar == 3) return LLSP;
    const auto k = static_cast<std::size_t>(st_.SelIndex);
    return bar == 1 ? Lsk[k] : Lk[k];
}

platform::ScrollBar& U01_KEY::barOf(int bar) {
    if (bar == 3) return ScLSP;
    return bar == 1 ? static_cast<platform::ScrollBar&>(ScR) : ScL;
}

void U01_KEY::comチェック() {
    const int i = st_.SelIndex;
    const std::string& key = OpA[static_cast<std::size_t>(i)].caption();
    // Letter keys (indices 0 to 25) get an underscore and function keys do not: index 27, caption
    // "F3", gives "[KEYF3]".
    LLRD.setCaption(i < 26 ? "[KEY_" + key + "]" : "[KEY" + key + "]");
}

void U01_KEY::highlightKeyRow() { selectRow(st_.EditBaseRow + st_.SelIndex + 1); }

void U01_KEY::scrollGridTo(int row) {
    platform::FlexGrid& g = grid();
    // Rows outside the scrollable range are ignored rather than passed to the grid.
    if (row >= g.fixedRows() && row < g.rows()) g.setTopRow(row);
}

// Syncs the boxes, bars and colours to the newly selected key. selecting_ makes any Chg_Click
// raised during this only change the bar's range. SetGuard keeps the bar change handlers from
// treating these sets as edits.
void U01_KEY::mup() {
    const auto k = static_cast<std::size_t>(st_.SelIndex);
    {
        const platform::FlagGuard selecting(selecting_);
        {
            platform::FlagGuard guard(st_.SetGuard);
            const std::optional<long> plain = numberOf(Lk[k].caption());
            const std::optional<long> shift = numberOf(Lsk[k].caption());
            // The external boxes are set before the bars, so the range a Chg_Click sets is in
            // place when inRange checks the number: "1150" ticks Chg[0] and then fits the widened
            // bar.
            Chg[0].setValue(plain && *plain >= kExternalFrom ? 1 : 0);
            Chg[1].setValue(shift && *shift >= kExternalFrom ? 1 : 0);
            // A number the bar cannot take leaves the bar where it is; the label keeps the text.
            if (plain && ScL.inRange(static_cast<int>(*plain))) ScL.setValue(static_cast<int>(*plain));
            if (shift && ScR.inRange(static_cast<int>(*shift))) ScR.setValue(static_cast<int>(*shift));
            for (std::size_t i = 0; i < kKeys; ++i) {
                // Only the selected key's pair of labels shows the chosen colour.
                const platform::Color back = i == k ? kChosenBack : kLightGrey;
                Lk[i].setBackColor(back);
                Lsk[i].setBackColor(back);
            }
        }
        // Runs after both guards are released. showNumber(false) only displays the active label's
        // text against its bar.
        comチェック();
        CurCtl = &barOf(ActiveBar);
        CurLabel = &labelOf(ActiveBar);
        showNumber(false);
    }
    Chー値.setVisible(MinusAllowed);
    highlightKeyRow();
}

void U01_KEY::OpA_MouseDown(int index) {
    moveFocusToSink();
    // The selected key's button raises no Click: the press selects it again. Another key is
    // selected by its Click, so that a press released off the button changes nothing.
    if (index == PickedKey) OpA_Click(index);
}

// The active bar returns to the key bar used last, so editing stays on the plain or Shift side
// when another key is chosen.
void U01_KEY::OpA_Click(int index) {
    st_.SelIndex = index;
    comチェック();
    PickedKey = index;
    Lmm.setCaption(std::string(LastKeyBar == 1 ? kShiftHeading : kPlainHeading));
    ActiveBar = LastKeyBar;
    mup();
}

void U01_KEY::keyBarMoved(int bar) {
    // Ignores changes made during loading or under SetGuard, leaving only user moves to edit and
    // write.
    if (st_.LoadingFlag == kTrue || st_.SetGuard == kTrue) return;
    ActiveBar = bar;
    LastKeyBar = bar;
    Lmm.setCaption(std::string(bar == 1 ? kShiftHeading : kPlainHeading));
    comチェック();
    // The grid scrolls to the GCOM rows for an external number and to the command rows otherwise.
    if (Chg[static_cast<std::size_t>(bar)].value() == 1) {
        scrollGridTo(st_.GcomRow);
        Lcom.setCaption(std::string(kExternalTitle));
    } else {
        scrollGridTo(st_.ItemRow);
        Lcom.setCaption(std::string(kCommandTitle));
        Lfol.setCaption("");
    }
    highlightKeyRow();
    CurCtl = &barOf(bar);
    CurLabel = &labelOf(bar);
    showNumber(true);
}

void U01_KEY::ScL_Change() { keyBarMoved(0); }
void U01_KEY::ScR_Change() { keyBarMoved(1); }

void U01_KEY::ScLSP_Change() {
    // Same guard as keyBarMoved; the space bar has no external box, so the grid does not scroll.
    if (st_.LoadingFlag == kTrue || st_.SetGuard == kTrue) return;
    ActiveBar = 3;
    Lmm.setCaption(std::string(kSpaceHeading));
    Lcom.setCaption(std::string(kCommandTitle));
    Lfol.setCaption("");
    LLRD.setCaption("[KEYSP]");
    CurCtl = &ScLSP;
    CurLabel = &LLSP;
    showNumber(true);
}

void U01_KEY::数値() {
    // Falls back to the active bar and its label when either pointer is still unset.
    if (!CurCtl || !CurLabel) {
        CurCtl = &barOf(ActiveBar);
        CurLabel = &labelOf(ActiveBar);
    }
    showNumber(true);
}

// Forms the GCOM line of an external number from its GCOM row r and that row's write column: for r
// = 3 it is "GCOM_130=" followed by the cell text.
std::string U01_KEY::gcomLine(long n) const {
    const long external = n - kKeyExtCmdOffset;
    const int r = extCmdRow(static_cast<int>(external));
    return "GCOM_1" + std::to_string(r) + "0=" + cell(st_.GcomRow + r, kColWrite);
}

std::string U01_KEY::otherGcomLine() const {
    // The GCOM line of the selected key's external numbers; 1200 runs the last one used and
    // names no GCOM row.
    const auto k = static_cast<std::size_t>(st_.SelIndex);
    // The plain label is checked before the Shift label, so when both are external the plain one's
    // line is returned.
    for (const platform::Label* l : {&Lk[k], &Lsk[k]})
        if (const auto n = numberOf(l->caption()); n && *n >= kExternalMin && *n < kExternalMax) return gcomLine(*n);
    return {};
}

// With edit true, the bar's value becomes the label text, keeping any "-". With edit false, the
// label keeps its text and onBar records whether its number equals the bar's value. Both paths
// then show the name, folder and hints, run achck, and write the row unless loading.
void U01_KEY::showNumber(bool edit) {
    platform::ScrollBar& bar = *CurCtl;
    platform::Label& label = *CurLabel;
    long n = 0;
    bool onBar = true;
    {
        platform::FlagGuard guard(st_.SetGuard);
        std::string previous = label.caption();
        // The "-" is set aside to read the number, and when MinusAllowed is set it decides the
        // box's tick.
        const bool hadMinus = !previous.empty() && previous.front() == '-';
        if (hadMinus) previous.erase(0, 1);
        if (MinusAllowed) {
            Chー値.setVisible(true);
            Chー値.setValue(hadMinus ? 1 : 0);
            MinusOn = hadMinus;
        } else {
            MinusOn = false;
        }

        if (edit) {
            const int v = bar.value();
            // For gap value v, with b = belowGap(v) and a = aboveGap(v): a step from b onto v
            // moves the bar on to a if a is in range. Reaching v any other way, such as stepping
            // down from a, puts the bar on b.
            if (KeyCmdTable.contains(v) && KeyCmdTable.isGap(v)) {
                // One step up from the number below a gap crosses it; every other way in lands below.
                const int below = KeyCmdTable.belowGap(v);
                const int above = KeyCmdTable.aboveGap(v);
                const bool fromBelow = captionNumber(previous) == below;
                bar.setValue(fromBelow && bar.inRange(above) ? above : below);
            }
            n = bar.value();
            label.setCaption((MinusOn ? "-" : "") + std::to_string(n));
        } else {
            // Selecting only shows: the label keeps its text, also one its bar cannot take.
            const std::optional<long> read = captionNumber(previous);
            // A label of "1300" with the bar at 162 gives onBar false and n 1300, so it gets no
            // name and no hint.
            onBar = read && *read == bar.value();
            n = read.value_or(-1);
        }

        std::string_view status;
        if (onBar) {
            if (n == 10) status = kCmdHint10;
            else if (n == 28) status = kCmdHint28;
            else if (n == 42) status = kHint42;
            else if ((n >= 64 && n <= 71) || n > 100) status = kHintKeyOnly;
        }
        showHint(status);
    }
    // Tells コマンド書込1 whether to write the space row.
    KeyspActive = CurCtl == &ScLSP;
    // The folder labels show only for an external number, which the second branch turns back on.
    Lfol.setVisible(false);
    Lmfol.setVisible(false);

    // The repeat entry names no command or folder; it shows the note and keeps the GCOM line of
    // any other external number on the key.
    if (onBar && n == kExternalMax) {
        Lcom.setCaption("");
        Lコマンド名.setVisible(false);
        Lmfol.setCaption(std::string(kRepeatNote));
        Lmfol.setVisible(true);
        GcomHint = otherGcomLine();
    } else if (onBar && n >= kExternalMin && n < kExternalMax) {
        GcomHint = gcomLine(n);
        showHint(GcomHint);
        Lcom.setCaption(std::string(kExternalTitle));
        Lmfol.setCaption(std::string(kFolderTitle));
        Lmfol.setVisible(true);
        Lfol.setVisible(true);
        Lコマンド名.setVisible(true);
        // The external number's offset from kKeyExtCmdOffset indexes the names, while the folder
        // is indexed by its GCOM row.
        const int external = static_cast<int>(n) - kKeyExtCmdOffset;
        Lコマンド名.setCaption(st_.ExtCmdNames[static_cast<std::size_t>(external)]);
        Lfol.setCaption(st_.ExtCmdFolders[static_cast<std::size_t>(extCmdRow(external))]);
    } else {
        GcomHint = otherGcomLine();
        Lcom.setCaption(std::string(kCommandTitle));
        Lコマンド名.setVisible(true);
        // A number no bar position names has no name.
        const bool named = onBar && KeyCmdTable.contains(static_cast<int>(n));
        Lコマンド名.setCaption(named ? std::string(KeyCmdTable.name(static_cast<int>(n))) : "");
    }
    // Runs after the edit path has rewritten the label, so the mirror shows the final text; achck
    // may still strip its "-".
    Lコマンド番号.setCaption(label.caption());
    achck(edit, n, onBar);
    if (st_.LoadingFlag != kTrue) コマンド書込1();
}

// The "-" box is enabled only for numbers 1 to 59 on the bar. Any other number unticks and
// disables it, and on an edit the "-" is stripped from both labels. A label "-5" moved to 60 is
// first set to "-60", then becomes "60" here, before showNumber writes it.
void U01_KEY::achck(bool edit, long n, bool onBar) {
    // The "-" goes from a number that cannot keep it only when the user edits that number.
    auto dropMinus = [&] {
        if (!edit || st_.LoadingFlag == kTrue) return;
        std::string text = Lコマンド番号.caption();
        if (!text.empty() && text.front() == '-') text.erase(0, 1);
        Lコマンド番号.setCaption(text);
        labelOf(ActiveBar).setCaption(text);
    };
    if (MinusAllowed) {
        Chー値.setVisible(true);
        if (onBar && n >= kMinusFirst && n <= kMinusLast) {
            Chー値.setEnabled(true);
            return;
        }
        {
            platform::FlagGuard guard(st_.SetGuard);
            Chー値.setValue(0);
        }
        dropMinus();
        Chー値.setEnabled(false);
    } else {
        Chー値.setVisible(false);
        if (ActiveBar != 3) dropMinus();
    }
}

void U01_KEY::Chー値_Click() {
    // Ignores ticks set by code under SetGuard, such as those in showNumber and achck.
    if (st_.SetGuard == kTrue) return;
    moveFocusToSink();
    std::string text = Lコマンド番号.caption();
    const bool minus = !text.empty() && text.front() == '-';
    // Adds or removes the leading "-" on both the mirror and the active label, then writes the
    // row.
    if (Chー値.value() == 1 && !minus) text.insert(0, "-");
    if (Chー値.value() != 1 && minus) text.erase(0, 1);
    Lコマンド番号.setCaption(text);
    labelOf(ActiveBar).setCaption(text);
    コマンド書込1();
}

// The Chg box's index selects its bar, label and saved text. Ticking stores the label text in
// SavedPlain or SavedShift so that unticking can restore it.
void U01_KEY::Chg_Click(int index) {
    if (st_.LoadingFlag != kTrue) moveFocusToSink();
    comチェック();
    platform::ScrollBar& bar = barOf(index);
    platform::Label& label = labelOf(index);
    std::string& saved = index == 0 ? SavedPlain : SavedShift;
    const bool ticked = Chg[static_cast<std::size_t>(index)].value() == 1;

    if (selecting_) {
        // Selecting a key: the range follows the key's number, which the label keeps as it is.
        if (ticked) {
            scrollGridTo(st_.GcomRow);
            saved = label.caption();
            // Max is raised before min is raised, and below min is lowered before max is lowered,
            // so min never exceeds max between the two calls (for example min 1100 with max 162).
            bar.setMax(kExternalMax);
            bar.setMin(kExternalMin);
        } else {
            scrollGridTo(st_.ItemRow);
            bar.setMin(0);
            bar.setMax(kKeyBarMax);
        }
        return;
    }

    if (ticked) {
        scrollGridTo(st_.GcomRow);
        saved = label.caption();
        // The label loses its "-" while external, since external numbers fall outside 1 to 59.
        label.setCaption(splitSign(saved).number);
        // The bar rises to 1100, a move of the bar: the key gets external command 100.
        bar.setMax(kExternalMax);
        bar.setMin(kExternalMin);
        Lcom.setCaption(std::string(kExternalTitle));
        return;
    }

    // Back to the number the key had when the box was ticked, with its "-"; a number the bar
    // cannot take leaves the bar at its top.
    scrollGridTo(st_.ItemRow);
    // Saved "-12" comes back as "-12" with the bar on 12. Saved "300" does not fit, so the bar
    // goes to 162 and the label reads "162" with no "-".
    const SignedField restored = splitSign(saved);
    const std::optional<long> n = captionNumber(restored.number);
    const bool fits = n && *n >= 0 && *n <= kKeyBarMax;
    const int target = fits ? static_cast<int>(*n) : kKeyBarMax;
    label.setCaption((fits && restored.negative ? "-" : "") + std::to_string(target));
    {
        platform::FlagGuard guard(st_.SetGuard);
        bar.setMin(0);
        bar.setMax(kKeyBarMax);
        bar.setValue(target);
    }
    // Runs as a user move would, so showNumber(true) refreshes the names and writes the row.
    keyBarMoved(index);
}

// ---- N_KEY and KEY76

void U01_KEY::load00() {
    // A blank N_KEY leaves every switch and Cbn4 at its design state.
    HeldParse f(held_, st_.EditRow[1], trimBlanks(st_.EditValue[1]));
    if (f.rest().empty()) return;
    for (platform::CheckBox& box : Chn) {
        // A last field is read whole, one followed by another by its first character; a
        // field of more characters than that one shows its first and stays as read.
        if (f.lastField()) {
            // The last field is read whole: in "0 0 1" the third switch takes "1".
            f.take(box, [&](const std::string& t) { box.setValue(fieldNumber(t)); });
            return;
        }
        // A field followed by another gives only its first character. In "0 10 0" the second
        // switch takes 1, and "10" is held for the write.
        if (f.take(box, [&](const std::string& t) { box.setValue(fieldNumber(firstChar(t))); }) &&
            platform::text::charCount(f.last()) != 1)
            f.holdLast(box);
    }
    // The fourth digit "1" gets the caption the parse produces, with an ordinary blank. Other
    // digits must match a caption, or they are held.
    const std::string d = f.next();
    if (d == "1") Cbn4.setCaption(std::string(kRepeatKeyParsedOne));
    else if (!setCycleCaption(Cbn4, kRepeatKeyCaptions, d)) f.holdLast(Cbn4);
}

void U01_KEY::nkeyCheck() {
    // A grey switch is written as 2, as it was read.
    Ln.setCaption(held_.join(st_.EditRow[1], {boxValue(Chn[0]), boxValue(Chn[1]), boxValue(Chn[2]), firstChar(Cbn4.caption())}));
    if (st_.LoadingFlag == kTrue) return;
    moveFocusToSink();
    コマンド書込0();
}

void U01_KEY::Chn_Click(int index) {
    const auto k = static_cast<std::size_t>(index);
    // The clicked switch shows the caption for its new value before Ln is rebuilt.
    showDigitCaption(Chn[k], kSwitchCaptions[k]);
    nkeyCheck();
}

void U01_KEY::Cbn4_Click() {
    cycleCaption(Cbn4, kRepeatKeyCaptions);
    nkeyCheck();
}

// The caption follows the box even while loading, but the KEY76 row is written only outside
// loading.
void U01_KEY::Ch入替_Click() {
    showDigitCaption(Ch入替, kSwapCaptions);
    if (st_.LoadingFlag == kTrue) return;
    moveFocusToSink();
    コマンド書込2();
}

// The label follows the bar only on user moves; showAngle's placements under a label it could not
// take are ignored here while loading.
void U01_KEY::HS角度_Change() {
    if (st_.LoadingFlag == kTrue || st_.SetGuard == kTrue) return;
    L角度.setCaption(std::to_string(HS角度.value()));
    コマンド書込2();
}

// Unticking only re-enables the bar, so the label and the row stay as they were. Ticking pins the
// bar to 90 and disables it.
void U01_KEY::Ch無指定_Click() {
    moveFocusToSink();
    if (Ch無指定.value() != 1) {
        HS角度.setEnabled(true);
        return;
    }
    HS角度.setValue(kFreeAngle);
    // The bar may already stand on 90 under an angle text it could not take.
    if (L角度.caption() != std::to_string(kFreeAngle)) {
        L角度.setCaption(std::to_string(kFreeAngle));
        コマンド書込2();
    }
    HS角度.setEnabled(false);
}

// ---- Help texts

void U01_KEY::Text1_DblClick() {
    // Copies the whole command list, as built by commandListText, to the clipboard.
    copyToClipboard(Text1.text(), "コマンド番号とコマンド名をクリップボードに送りました。");
}

void U01_KEY::Form_MouseMove(int button, int shift, double x, double y) {
    EditorForm::Form_MouseMove(button, shift, x, y);
    // While either external box is ticked, the GCOM line from the last showNumber replaces the
    // form's own hint.
    if (Chg[0].value() == 1 || Chg[1].value() == 1) showHint(GcomHint);
}

// Returns the KEY setting's help lines for the help view.
KeyDiagram U01_KEY::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
