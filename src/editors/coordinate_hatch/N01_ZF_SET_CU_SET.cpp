/*
 * Edits three settings rows of space-separated fields: ZF_SET (coordinate-file output), SL_SET
 * (range selection and copy or move) and CU_SET (measuring and sheet calculation), kept at
 * st_.EditRow[1], [2] and [3]. The constructor lays out and wires every control. loadFields fills
 * the lists and then parses each row into its controls through HeldParse; a field that its control
 * refuses is kept in held_. Every later user change goes through changed(key), which points the
 * grid at that key's row and rebuilds all three rows from the controls with held_.join before
 * writing them. Mouse moves over the frames select a row and show hints while hover arming allows
 * it.
 */
#include "editors/coordinate_hatch/N01_ZF_SET_CU_SET.h"

#include <optional>
#include <string>
#include <vector>

#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"

namespace pelko {

using platform::rgb;

namespace {

// Used as the form's caption and again inside the tooltip of the second Cm編集終了 button.
constexpr std::string_view kCaption = "◎座標ファイルの出力設定（座標ファイルの出力の【少数桁指定】のときに有効）";
// Each parse starts from startText of the stored value and its default. These defaults have as
// many fields as コマンド書込 writes: six for ZF_SET and SL_SET, nine for CU_SET.
constexpr std::string_view kZF_SETDefault = "3 -1 0 0 0 0";
constexpr std::string_view kSL_SETDefault = "111 0 11 0 0 0";
constexpr std::string_view kCU_SETDefault = "1 0 3 2 1 1 0 1 0";

// kDarkRed marks the CU_SET controls that the sheet calculation uses; kNoteBlue is used for the
// note beside the ZF_SET lists.
constexpr platform::Color kDarkRed = rgb(128, 0, 0);
constexpr platform::Color kNoteBlue = rgb(0, 0, 255);
// Set only on the three one-line ZF_SET boxes (Chm単位, ChYX書込, Ch数値区切).
const platform::Font kFixedFont{"ＭＳ ゴシック", 9, false};

// ZF_SET
constexpr DigitCaptions kMetre{"1　(ｍ)単位 読込・書込 指定", "0　(ｍ)単位 読込・書込 無指定"};
// In each DigitCaptions pair, the caption beginning with "1" is for a ticked box and the one
// beginning with "0" is for a cleared box, so the caption shows the digit that the box writes.
constexpr DigitCaptions kYX{"1　YX 書込 指定", "0　YX 書込 無指定"};
constexpr DigitCaptions kTab{"1　数値区切を[TAB] 指定", "0　数値区切を[TAB] 無指定"};
// Two lines: the box is two lines high and a check box does not wrap its caption.
constexpr DigitCaptions kSetBase{"1　最初に読込んだデータ（線、円、文字、点）の座標値を\r基準位置座標ダイアログへセットする。",
                                 "0　最初に読込んだデータ（線、円、文字、点）の座標値を\r基準位置座標ダイアログへセットしない。"};
// SL_SET
constexpr DigitCaptions kColour{"1　書込線色", "0　無指定"};
constexpr DigitCaptions kType{"1　書込線種", "0　無指定"};
constexpr DigitCaptions kLeft{"1　データ選択後の左AM８時：コピー", "0　無指定"};
constexpr DigitCaptions kRight{"1　データ選択後の右AM８時：コピー", "0　無指定"};
// This caption is one line; kAfterSelectionLine2 goes in the separate label L選択後 and is shown only
// while the box is ticked.
constexpr DigitCaptions kAfterSelection{"1　AUTOモード以外のときデータ選択後 ", "0　無指定"};
constexpr std::string_view kAfterSelectionLine2 = "左AM１時：データ整理 　左AM２時：ハッチ";
constexpr DigitCaptions kKeepScale{"1　複写、移動の倍率と角度を継続する", "0　複写、移動の倍率と角度を継続しない"};
constexpr DigitCaptions kDirection{"1　複写・移動・パラメトリックで方向を\r任意方向に戻す。",
                                   "0　複写・移動・パラメトリックで方向を\r任意方向に戻さない。"};
constexpr DigitCaptions kMouseScale{"1　マウス倍率のときのXY倍率 XY等倍", "0　マウス倍率のときのXY倍率 XY独立"};
constexpr std::string_view kLayerCycle[] = {"0　無指定", "1　書込レイヤ", "2　書込レイヤグループ"};
constexpr std::string_view kAm4Cycle[] = {"0　無指定", "1　データ選択後 - 左AM４時：追加範囲", "2　複写・移動時 - 左AM４時：追加範囲"};
// Tooltip of Cb_左am4, shown only while its digit is 1.
constexpr std::string_view kAm4Tip = "（範囲選択を追加範囲に変更）";
// CU_SET
constexpr DigitCaptions kMeasureUnit{"1　測定単位　ｍ", "0　測定単位　mm"};
constexpr DigitCaptions kAngleUnit{"1　角度単位　度分秒", "0　角度単位　十進数の度"};
constexpr DigitCaptions kZeros{"1　小数以下の[0]表示（表計算）　有", "0　小数以下の[0]表示（表計算）　無"};
constexpr DigitCaptions kCommas{"1　カンマ表示（表計算）　有", "0　カンマ表示（表計算）　無"};
constexpr DigitCaptions kUnitShown{"1　単位表示　有", "0　単位表示　無"};
constexpr DigitCaptions kAreaDistance{"1　測定コマンド面積で距離測定同時にする", "0　測定コマンド面積で距離測定同時にしない"};
constexpr DigitCaptions kFormula{"1　文字コマンドの式計算時、上記項目を有効", "0　文字コマンドの式計算時、上記項目を無効"};
constexpr std::string_view kResultCycle[] = {"0　結果表示（表計算）　四捨五入", "1　結果表示（表計算）　切捨て",
                                             "2　結果表示（表計算）　切上げ"};

// Cm座標 and Cm角度 write their item text unchanged, so "-1" (the first item) is written as -1.
constexpr std::string_view kDecimals[] = {"-1", "0", "1", "2", "3", "4", "5"};
// The CU_SET decimals list stops at 4, one short of kDecimals.
constexpr std::string_view kSheetDecimals[] = {"-1", "0", "1", "2", "3", "4"};
// Only the magnitude of the text kind; its minus sign belongs to Chー値 and is added by withSign
// when writing.
constexpr std::string_view kTextKinds[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
// The list position is the written value: "設定しない" is 0 and "PM 12 時に設定する" is 12.
constexpr std::string_view kHours[] = {"設定しない", "PM 1 時に設定する", "PM 2 時に設定する", "PM 3 時に設定する",
                                       "PM 4 時に設定する", "PM 5 時に設定する", "PM 6 時に設定する", "PM 7 時に設定する",
                                       "PM 8 時に設定する", "PM 9 時に設定する", "PM 10 時に設定する",
                                       "PM 11 時に設定する", "PM 12 時に設定する"};

// The hints appear in the status bar when the mouse enters the matching frame or box; see
// Fr_MouseMove, Frm_MouseMove, Chセット_MouseMove and Ch方向_MouseMove.
constexpr std::string_view kSetBaseHint =
    "セットしない指定でも基準位置座標ダイアログの右隅の▼を左クリックすると読込んだ座標値が表示される。";
constexpr std::string_view kZF_SETHint =
    "座標ファイル出力設定はプロフィールファイルに記録されません。常時使用する設定内容は「Jw_win.Jwf」に記述しておいてください。";
constexpr std::string_view kCU_SETHint =
    "測定（表計算）設定はプロフィールファイルに記録されません。常時使用する設定内容は「Jw_win.Jwf」に記述しておいてください。";
constexpr std::string_view kAfterSelectionHint = "範囲選択のデータ選択後のクロックメニュー設定は、環境設定ファイルのみで設定可、初期値:11";
constexpr std::string_view kDirectionHint = "環境設定ファイルでのみ指定可";

// The help text that keyDiagram returns: one entry per line, with empty strings as blank lines,
// and the default values laid out under the arrows.
constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎座標ファイルの出力設定（座標ファイルの出力の【小数桁指定】のときに有効）",
    "",
    "  　座標ファイル出力設定はプロフィールファイルに記録されません。したがって、",
    "    常時使用する設定内容は「Jw_win.Jwf」に記述しておいてください。",
    "  　（Zo_dov起動時は有効桁になっている。）",
    "",
    "       ①座標の小数点以下桁数（0～5)(-1:有効桁)",
    "          ｜",
    "          ｜ ②角度の小数点以下桁数（0～5)(-1:有効桁)",
    "          ｜     ｜",
    "          ｜     ｜   ③(ｍ)単位 読込・書込（0:無指定  1:指定)",
    "          ｜     ｜     ｜",
    "          ｜     ｜     ｜   ④ YX 書込（0:無指定  1:指定)",
    "          ｜     ｜     ｜     ｜",
    "          ｜     ｜     ｜     ｜  ⑤数値区切を[TAB]（0:無指定  1:指定)",
    "          ｜     ｜     ｜     ｜     ｜",
    "          ｜     ｜     ｜     ｜     ｜ ⑥最初に読込んだデータ（線、円、文字、点）の座標値を",
    "          ｜     ｜     ｜     ｜     ｜ 　基準位置座標ダイアログへ書込む指定",
    "          ｜     ｜     ｜     ｜     ｜ 　（0:セットしない　　1:セットする）",
    "          ｜     ｜     ｜     ｜     ｜ 　セットしない指定でも基準位置座標ダイアログの右隅の▼を",
    "          ｜     ｜     ｜     ｜     ｜ 　左クリックすると読込んだ座標値が表示される。",
    "          ↓     ↓     ↓     ↓     ↓     ↓",
    "ZF_SET =   3     -1      0      0      0      0",
    "",
    "",
    "",
    "◎範囲選択、複写・移動の設定",
    "",
    "       ①範囲選択のクロックメニュー左PM９時による「指定属性選択」の",
    "         指定属性を設定(初期値:111)",
    "         一位　　0:無指定　1:書込線種",
    "         十位　　0:無指定　1:書込線色",
    "         百位　　0:無指定　1:書込レイヤ　2:書込レイヤグループ",
    "          ｜",
    "          ｜  ②複写・移動のクロックメニュー左PMの任意時間に",
    "          ｜   「書込レイヤ･線色･線種で作図」の作図属性を設定",
    "          ｜   （0:設定しない　1～12:PM1～12時に設定する）",
    "          ｜   ｜",
    "          ｜   ｜ ③範囲選択のデータ選択後のクロックメニュー設定",
    "          ｜   ｜   （環境設定ファイルのみで設定可、初期値:11）",
    "          ｜   ｜   一位 0:無指定　1:データ選択後 - 左AM８時：コピー",
    "          ｜   ｜   十位 0:無指定　1:データ選択後 - 右AM８時：コピー",
    "          ｜   ｜   百位 0:無指定　1:AUTOモード以外のときデータ選択後",
    "          ｜   ｜   　               左AM１時：データ整理、左AM２時：ハッチ",
    "          ｜   ｜   千位 0:無指定　1:データ選択後 - 左AM４時：追加範囲",
    "          ｜   ｜   ｜                             (範囲選択を追加範囲に変更)",
    "          ｜   ｜   ｜             2:複写・移動時 - 左AM４時：追加範囲",
    "          ｜   ｜   ｜",
    "          ｜   ｜   ｜④複写、移動の倍率と角度を継続する設定",
    "          ｜   ｜   ｜（0:継続しない　1:継続する）",
    "          ｜   ｜   ｜   ｜",
    "          ｜   ｜   ｜   ｜ ⑤複写・移動・パラメトリックで方向を任意方向に",
    "          ｜   ｜   ｜   ｜   ｜戻す。（0:戻さない　1:戻す）",
    "          ｜   ｜   ｜   ｜   ｜(環境設定ファイルでのみ指定可)",
    "          ｜   ｜   ｜   ｜   ｜",
    "          ｜   ｜   ｜   ｜   ｜ ⑥マウス倍率のときのXY倍率(0：XY独立、1:XY等倍）",
    "          ↓   ↓   ↓   ↓   ↓   ↓",
    "SL_SET = 111    0   11    0    0    0",
    "",
    "",
    "◎測定（表計算）設定",
    "  　測定（表計算）設定はプロフィールファイルに記録されません。したがって、",
    "    常時使用する設定内容は「Jw_win.Jwf」に記述しておいてください。",
    "",
    "       ①測定単位（0:mm   1:ｍ)",
    "          ｜",
    "          ｜ ②角度単位（0:十進数の度  1:度分秒)",
    "          ｜     ｜",
    "          ｜     ｜ ③小数点以下の桁数（表計算）",
    "          ｜     ｜  （-1～4 、 -1の場合は最大６桁までの有効桁数）",
    "          ｜     ｜     ｜",
    "          ｜     ｜     ｜④文字種番号（表計算）(1～10）",
    "          ｜     ｜     ｜   マイナス値にするとフォントが寸法値と同じになる",
    "          ｜     ｜     ｜     ｜",
    "          ｜     ｜     ｜     ｜⑤小数以下の[0]表示（表計算）（0:無  1:有）",
    "          ｜     ｜     ｜     ｜     ｜",
    "          ｜     ｜     ｜     ｜     ｜⑥カンマ表示（表計算）（0:無  1:有）",
    "          ｜     ｜     ｜     ｜     ｜     ｜",
    "          ｜     ｜     ｜     ｜     ｜     ｜⑦結果表示（表計算）",
    "          ｜     ｜     ｜     ｜     ｜     ｜（0:四捨五入 1:切捨 2:切上）",
    "          ｜     ｜     ｜     ｜     ｜     ｜     ｜",
    "          ｜     ｜     ｜     ｜     ｜     ｜     ｜⑧単位表示(0:無  1:有)",
    "          ↓     ↓     ↓     ↓     ↓     ↓     ↓     ↓",
    "CU_SET =   1      0      3      2      1      1      0      1     0",
    "                                                                 ↑",
    "      ⑨一の位：文字コマンドの式計算のときに上記③、⑤、⑥および⑦を有効にする",
    "      　十の位：測定コマンドの面積測定で距離測定も同時に行う(無指定:0  指定:1)",
    "                 ([Shift]キー ＋ [面積測定]ボタンの左クリックで指定切替え)",
    "",
    "",
};
// Keeps the diagram's line count fixed at 91, so adding or dropping a line stops the build.
static_assert(std::size(kKeyDiagram) == 91);

// A caption of a check box or cycle button in place, as the form designs it.
void place(platform::Control& c, platform::Control* container, int left, int top, int width, int height) {
    c.setContainer(container);
    c.move(left, top, width, height);
}
// The value is set before the caption is picked, so the design caption agrees with the design
// value.
void designBox(platform::CheckBox& box, const DigitCaptions& captions, int value) {
    box.setValue(value);
    showDigitCaption(box, captions);
}
void designCycle(platform::CommandButton& button, std::string_view caption) {
    button.setCaption(std::string(caption));
    // Graphical style with kCycleBack makes the cycle buttons look different from the check boxes
    // beside them.
    button.setGraphical(true);
    button.setBackColor(kCycleBack);
}

// Every option of a packed field (a check box or a cycle button) takes 0 to 2: a field with
// another digit is refused before any of its controls is set, so that all of them keep their
// design state.
void refuseOtherOptions(const std::string& digits) {
    // For example, "110" passes and "103" throws. The throw comes before any control is touched.
    if (digits.find_first_not_of("012") != std::string::npos) throw platform::InvalidValue("no such option");
}

// A "-" that stands apart before field `index` ("1 1 3 - 5 ..."): Zo_dov reads the sign with
// the number after it, and the later fields follow that number. Joins the two in `text` and
// gives the field as read; nothing when there is no such sign.
std::optional<std::string> joinSignApart(std::string& text, int index) {
    // Worked case with index 3 and text "1 0 3 - 5 1 1 0 1 0": before becomes {"1","0","3"}, the
    // rest "- 5 1 1 0 1 0" starts with "- ", number is "5 1 1 0 1 0", text becomes "1 0 3 -5 1 1 0
    // 1 0" and the result is "- 5".
    FieldCutter f(text);
    std::vector<std::string> before;
    // A text with index fields or fewer stops here at its end; the check below then returns
    // nothing.
    for (int i = 0; i < index && !f.atEnd(); ++i) before.push_back(f.next());
    // Only a "-" followed by a blank counts; "-5" already belongs to its field and leaves text
    // unchanged.
    if (f.atEnd() || !f.rest().starts_with("- ")) return std::nullopt;
    const std::string number = trimLeadingBlanks(f.rest().substr(2));
    text = joinFields(before) + " -" + number;
    // Returns the field as it was read, sign and first number, so a held part can write back "- 5"
    // unchanged.
    return "- " + FieldCutter(number).next();
}

}  // namespace

// The form's name, caption and design size are given to EditorForm. Everything below only places
// controls, sets their design state and wires handlers.
N01_ZF_SET_CU_SET::N01_ZF_SET_CU_SET(Context& ctx) : EditorForm(ctx, "N01_ZF_SET_CU_SET", std::string(kCaption), 9880, 7160) {
    // The second finish button names both headings this form edits.
    Cm編集終了[1].setToolTipText(" 大項目：" + std::string(kCaption) + "　◎測定（表計算）設定 ");

    // Frame and heading for ZF_SET: the two decimal lists and the four boxes for its last four
    // fields.
    designKeyName(Fr0, 120, 100, 4800, 2440, "[ZF_SET]");
    place(Label2, &Fr0, 20, 380, 2040, 240);
    Label2.setCaption("座標の少数点以下桁数：");
    Label2.setAlignment(platform::Alignment::Right);
    place(Label1, &Fr0, 20, 720, 2040, 240);
    Label1.setCaption("角度の少数点以下桁数：");
    Label1.setAlignment(platform::Alignment::Right);
    place(Cm座標, &Fr0, 2080, 300, 800, 300);
    Cm座標.setStyle(platform::ComboStyle::DropDownList);
    place(Cm角度, &Fr0, 2080, 645, 800, 300);
    Cm角度.setStyle(platform::ComboStyle::DropDownList);
    place(Label5, &Fr0, 3000, 345, 1515, 555);
    Label5.setCaption("座標ファイルの出力の【少数桁指定】のときに有効");
    Label5.setForeColor(kNoteBlue);
    Label5.setWordWrap(true);
    place(Chm単位, &Fr0, 200, 1000, 4500, 255);
    place(ChYX書込, &Fr0, 200, 1300, 4500, 255);
    place(Ch数値区切, &Fr0, 200, 1600, 4500, 255);
    for (platform::CheckBox* b : {&Chm単位, &ChYX書込, &Ch数値区切}) b->setFont(kFixedFont);
    designBox(Chm単位, kMetre, 0);
    designBox(ChYX書込, kYX, 0);
    designBox(Ch数値区切, kTab, 0);
    // Taller than the other boxes because the kSetBase captions hold a line break.
    place(Chセット, &Fr0, 200, 1900, 4500, 400);
    designBox(Chセット, kSetBase, 0);

    // Lab1 and Lab3 are the title bands; loadFields gives them kTitleBandBack.
    Lab1.move(0, 2640, 4900, 375);
    Lab3.move(5040, 0, 4995, 375);
    designBandText(Lab0, 105, 2745, "◎測定（表計算）設定");
    designBandText(Lab2, 5145, 100, "◎範囲選択、複写・移動の設定");

    // Frame and heading for CU_SET. Its box and cycle design values (1, 0, 1, 1, rounding 0, 1, 0,
    // 0) are the default's digits.
    designKeyName(Fr4, 120, 3120, 4800, 3200, "[CU_SET]");
    place(Ch測定単位, &Fr4, 200, 360, 2000, 255);
    designBox(Ch測定単位, kMeasureUnit, 1);
    place(Ch角度単位, &Fr4, 2300, 360, 2400, 255);
    designBox(Ch角度単位, kAngleUnit, 0);
    place(Label3, &Fr4, 120, 740, 2420, 240);
    Label3.setCaption("小数点以下の桁数（表計算）：");
    Label3.setForeColor(kDarkRed);
    Label3.setAlignment(platform::Alignment::Right);
    place(Cm桁数, &Fr4, 2500, 680, 800, 300);
    Cm桁数.setStyle(platform::ComboStyle::DropDownList);
    place(Label4, &Fr4, 200, 1060, 2000, 240);
    Label4.setCaption("文字種番号（表計算）：");
    // Lh sits between the label and the text-kind list. Chー値_Click sets it to "-" so the sign
    // reads in front of the number.
    place(Lh, &Fr4, 2220, 1060, 240, 240);
    Lh.setAlignment(platform::Alignment::Center);
    Lh.setFont({"ＭＳ ゴシック", 14.25, true});
    place(Cm文字種番号, &Fr4, 2500, 1020, 800, 300);
    Cm文字種番号.setStyle(platform::ComboStyle::DropDownList);
    // The sign box for the text kind. It has no DigitCaptions because its caption never changes.
    place(Chー値, &Fr4, 3400, 1060, 1300, 255);
    Chー値.setCaption("-値付加");
    place(Ch0表示, &Fr4, 200, 1400, 4500, 255);
    designBox(Ch0表示, kZeros, 1);
    place(Chカンマ表示, &Fr4, 200, 1700, 2780, 255);
    designBox(Chカンマ表示, kCommas, 1);
    for (platform::CheckBox* b : {&Ch0表示, &Chカンマ表示}) b->setForeColor(kDarkRed);
    place(Ch単位表示, &Fr4, 3000, 1700, 1750, 255);
    designBox(Ch単位表示, kUnitShown, 1);
    place(Cb_結果表示, &Fr4, 120, 2000, 2865, 375);
    designCycle(Cb_結果表示, kResultCycle[0]);
    place(Ch式計算, &Fr4, 200, 2460, 4500, 255);
    designBox(Ch式計算, kFormula, 0);
    place(Ch測定, &Fr4, 200, 2760, 4500, 255);
    designBox(Ch測定, kAreaDistance, 0);

    // SL_SET has no single frame. Its heading is a label above three frames, and the last three
    // boxes sit below them on the form.
    designKeyName(Label8, 5160, 440, 4400, 240, "[SL_SET]");
    Label8.setAlignment(platform::Alignment::Center);
    Frm[0].move(5060, 660, 4600, 900);
    Frm[0].setCaption("範囲選択のクロックメニュー左PM９時による");
    place(Label7, &Frm[0], 200, 180, 2700, 200);
    Label7.setCaption("「指定属性選択」の指定属性");
    place(Cb_レイヤ, &Frm[0], 120, 380, 2700, 375);
    // Layer starts at 1 and colour and type are ticked below, which matches the default's first
    // field 111.
    designCycle(Cb_レイヤ, kLayerCycle[1]);
    place(Ch線色, &Frm[0], 3000, 260, 1500, 255);
    designBox(Ch線色, kColour, 1);
    place(Ch線種, &Frm[0], 3000, 560, 1500, 255);
    designBox(Ch線種, kType, 1);

    Frm[1].move(5060, 1700, 4600, 900);
    Frm[1].setCaption("複写・移動のクロックメニュー左PMの任意時間に");
    place(Label6, &Frm[1], 100, 220, 4400, 240);
    Label6.setCaption("「書込レイヤ･線色･線種で作図」の作図属性を設定：");
    Label6.setAlignment(platform::Alignment::Right);
    place(Cm時間, &Frm[1], 2400, 500, 2025, 300);
    Cm時間.setStyle(platform::ComboStyle::DropDownList);

    Frm[2].move(5060, 2700, 4600, 1900);
    Frm[2].setCaption("範囲選択のデータ選択後のクロックメニュー設定");
    place(Ch左, &Frm[2], 200, 300, 4300, 255);
    // Ch左 and Ch右 ticked with Ch選択後 and Cb_左am4 at 0 match the default's third field 11.
    designBox(Ch左, kLeft, 1);
    place(Ch右, &Frm[2], 200, 620, 4300, 255);
    designBox(Ch右, kRight, 1);
    place(Ch選択後, &Frm[2], 200, 960, 4300, 255);
    designBox(Ch選択後, kAfterSelection, 0);
    // Transparent so it can overlap Ch選択後's area inside Frm[2]. It holds the second line of that
    // box's caption.
    place(L選択後, &Frm[2], 900, 1200, 3500, 225);
    L選択後.setTransparent(true);
    L選択後.setAlignment(platform::Alignment::Right);
    place(Cb_左am4, &Frm[2], 120, 1400, 4260, 375);
    designCycle(Cb_左am4, kAm4Cycle[0]);

    Ch倍率角度.move(5100, 4700, 4500, 255);
    designBox(Ch倍率角度, kKeepScale, 0);
    Ch方向.move(5100, 5100, 4500, 400);
    designBox(Ch方向, kDirection, 0);
    Chマウス倍率.move(5100, 5600, 4500, 255);
    designBox(Chマウス倍率, kMouseScale, 0);

    Cm解説.move(5100, 5960, 1500, 375);
    Cm編集終了[0].move(6600, 5960, 1500, 375);
    Cm編集終了[1].move(8100, 5960, 1500, 375);
    StBar.move(0, 6420, 9880, 300);
    // Hints from showHint appear in StBar. useHoverArming sets up st_.HoverArmed, which the
    // mouse-move handlers below test.
    useStatusBar(StBar);
    useHoverArming();
    List1.move(240, 7200, 735, 240);

    // The argument of changed is the key index: 1 for ZF_SET, 2 for SL_SET, 3 for CU_SET. It picks
    // the row the grid shows after the change; all three rows are still rewritten.
    Cm座標.onClick = Cm角度.onClick = [this] { changed(1); };
    useDigitBox(Chm単位, kMetre, [this] { changed(1); });
    useDigitBox(ChYX書込, kYX, [this] { changed(1); });
    useDigitBox(Ch数値区切, kTab, [this] { changed(1); });
    useDigitBox(Chセット, kSetBase, [this] { changed(1); });
    // Cycle buttons and the boxes with an extra effect get their own handlers. useDigitBox covers
    // the rest.
    Cb_レイヤ.onClick = [this] { Cb_レイヤ_Click(); };
    useDigitBox(Ch線色, kColour, [this] { changed(2); });
    useDigitBox(Ch線種, kType, [this] { changed(2); });
    Cm時間.onClick = [this] { changed(2); };
    Cb_左am4.onClick = [this] { Cb_左am4_Click(); };
    Ch選択後.onClick = [this] { Ch選択後_Click(); };
    useDigitBox(Ch右, kRight, [this] { changed(2); });
    useDigitBox(Ch左, kLeft, [this] { changed(2); });
    useDigitBox(Ch倍率角度, kKeepScale, [this] { changed(2); });
    useDigitBox(Ch方向, kDirection, [this] { changed(2); });
    useDigitBox(Chマウス倍率, kMouseScale, [this] { changed(2); });
    useDigitBox(Ch測定単位, kMeasureUnit, [this] { changed(3); });
    useDigitBox(Ch角度単位, kAngleUnit, [this] { changed(3); });
    Cm桁数.onClick = Cm文字種番号.onClick = [this] { changed(3); };
    Chー値.onClick = [this] { Chー値_Click(); };
    useDigitBox(Ch0表示, kZeros, [this] { changed(3); });
    useDigitBox(Chカンマ表示, kCommas, [this] { changed(3); });
    Cb_結果表示.onClick = [this] { Cb_結果表示_Click(); };
    useDigitBox(Ch単位表示, kUnitShown, [this] { changed(3); });
    useDigitBox(Ch測定, kAreaDistance, [this] { changed(3); });
    useDigitBox(Ch式計算, kFormula, [this] { changed(3); });

    // Fr0 passes 0 and Fr4 passes 4; Fr_MouseMove maps 0 to ZF_SET's row and any other index to
    // CU_SET's.
    Fr0.onMouseMove = [this](int, int, double, double) { Fr_MouseMove(0); };
    Fr4.onMouseMove = [this](int, int, double, double) { Fr_MouseMove(4); };
    // The index is captured by value so each frame keeps its own number; Frm_MouseMove uses only
    // index 2 for a hint.
    for (int i = 0; i < 3; ++i)
        Frm[static_cast<std::size_t>(i)].onMouseMove = [this, i](int, int, double, double) { Frm_MouseMove(i); };
    Chセット.onMouseMove = [this](int, int, double, double) { Chセット_MouseMove(); };
    Ch倍率角度.onMouseMove = [this](int, int, double, double) { Ch倍率角度_MouseMove(); };
    Ch方向.onMouseMove = [this](int, int, double, double) { Ch方向_MouseMove(); };
}

void N01_ZF_SET_CU_SET::changed(int key) {
    // While loading, the parse itself sets controls. Returning here keeps those changes from
    // writing the rows back half-built.
    if (loading()) return;
    moveFocusToSink();
    // For example, changed(2) makes the grid show st_.EditRow[2], the SL_SET row.
    st_.ShowRow = st_.EditRow[static_cast<std::size_t>(key)];
    // Rebuilds and writes all three rows, not just the one whose control changed.
    コマンド書込();
}

void N01_ZF_SET_CU_SET::loadFields() {
    // The title bands get their colour here, on each load, rather than in the constructor.
    Lab1.setBackColor(kTitleBandBack);
    Lab3.setBackColor(kTitleBandBack);
    // The lists are filled before parsing, so item and selectItemText can find the text they read.
    fillItems(Cm座標, kDecimals, 4);
    fillItems(Cm角度, kDecimals, 5);
    fillItems(Cm時間, kHours, 0);
    fillItems(Cm桁数, kSheetDecimals, 3);
    fillItems(Cm文字種番号, kTextKinds, 2);
    // ZF_SET, SL_SET and CU_SET in that order. Each runs inside its own parseKey, so a failure in
    // one row does not stop the next.
    load00();
    load01();
    load02();
}

// Fields from left to right; the field that no blank follows is the last and ends the parse.
// A surplus field after the last is ignored. A field its control refuses stays as read and
// the later fields are still read.
void N01_ZF_SET_CU_SET::load00() {
    parseKey([&] {
        // HeldParse ties the parse to row 1, so fields it holds are stored in held_ under that row
        // for コマンド書込 to merge back.
        HeldParse f(held_, st_.EditRow[1], startText(st_.EditValue[1], kZF_SETDefault));
        f.item(Cm座標);
        // For example, "3 -1" has no more fields, so the four boxes keep their current state.
        if (f.atEnd()) return;
        f.item(Cm角度);
        for (platform::CheckBox* box : {&Chm単位, &ChYX書込, &Ch数値区切, &Chセット}) {
            if (f.atEnd()) return;
            f.box(*box);
        }
    });
}

void N01_ZF_SET_CU_SET::load01() {
    parseKey([&] {
        HeldParse f(held_, st_.EditRow[2], startText(st_.EditValue[2], kSL_SETDefault));
        // The packed fields right-aligned at their width: a shorter number has its higher
        // digits 0, as the number reads ("11" is colour and type without layer).
        auto options = [](const std::string& field, std::size_t width) {
            refuseOtherOptions(field);
            // For example, "11" at width 3 becomes "011": layer 0, colour 1, type 1.
            return std::string(width - field.size(), '0') + field;
        };
        auto digit = [](const std::string& digits, std::size_t i) { return std::string_view(digits).substr(i, 1); };
        auto box = [&](platform::CheckBox& b, const std::string& digits, std::size_t i) {
            b.setValue(fieldNumber(digit(digits, i)));
        };
        // ① layer, colour and type digits.
        f.takeDigits(3, {&Cb_レイヤ, &Ch線色, &Ch線種}, [&](const std::string& attributes) {
            // With an empty field, the layer button and both boxes stay as they are.
            if (attributes.empty()) return;
            const std::string digits = options(attributes, 3);
            setCycleCaption(Cb_レイヤ, kLayerCycle, digit(digits, 0));
            box(Ch線色, digits, 1);
            box(Ch線種, digits, 2);
        });
        if (f.atEnd()) return;
        // ② the PM hour as the list position. −1 is a position the list takes (none), which
        // the list cannot show: it stays as read with the hours below it.
        f.takeWhole(Cm時間, [&](short hour) {
            // The list has positions 0 to 12 only. A negative hour is refused here, and Cm時間 is
            // left alone.
            if (hour < 0) throw platform::InvalidValue("no such hour");
            Cm時間.setListIndex(hour);
        });
        if (f.atEnd()) return;
        // ③ four digits read right-aligned: thousands (the AM 4 o'clock button), hundreds,
        // tens, ones; a shorter field has its missing boxes cleared and leaves the button.
        f.takeDigits(4, {&Cb_左am4, &Ch選択後, &Ch右, &Ch左}, [&](const std::string& menu) {
            if (menu.empty()) return;
            const std::string digits = options(menu, 4);
            // For example, "11" pads to "0011": Ch選択後 0, Ch右 1, Ch左 1, and the AM 4 button keeps
            // its caption because only a four-digit field sets it.
            if (menu.size() == 4) {
                // The tooltip is cleared first so that only digit 1 leaves kAm4Tip showing, as in
                // Cb_左am4_Click.
                Cb_左am4.setToolTipText("");
                setCycleCaption(Cb_左am4, kAm4Cycle, digit(digits, 0));
                if (firstChar(Cb_左am4.caption()) == "1") Cb_左am4.setToolTipText(std::string(kAm4Tip));
            }
            box(Ch選択後, digits, 1);
            box(Ch右, digits, 2);
            box(Ch左, digits, 3);
        });
        // ④ to ⑥ in field order, each a 0 or 1 box. The parse stops quietly when the row has fewer
        // fields.
        for (platform::CheckBox* box : {&Ch倍率角度, &Ch方向, &Chマウス倍率}) {
            if (f.atEnd()) return;
            f.box(*box);
        }
    });
}

void N01_ZF_SET_CU_SET::load02() {
    parseKey([&] {
        std::string text = startText(st_.EditValue[3], kCU_SETDefault);
        // The sign is joined before HeldParse sees the text, so the text kind is a single field
        // and the later fields keep their places.
        const std::optional<std::string> signApart = joinSignApart(text, 3);
        HeldParse f(held_, st_.EditRow[3], text);
        f.box(Ch測定単位);
        if (f.atEnd()) return;
        f.box(Ch角度単位);
        if (f.atEnd()) return;
        f.item(Cm桁数);
        if (f.atEnd()) return;
        // ④ the text kind with its sign: the sign is the box's, the number the list's. A kind
        // the list lacks ("99") shows no item, and a sign apart from its number ("- 10") is
        // read as the signed number; either is written as read until the box or the list is
        // acted on, and then the other of them keeps its part as read.
        const std::string kind = f.next();
        const bool minus = kind.starts_with('-');
        if (minus) Chー値.setValue(1);
        const std::string number = minus ? kind.substr(1) : kind;
        bool listed = true;
        try {
            // Throws InvalidValue when the list has no item with that text. The list is then
            // cleared to show nothing.
            selectItemText(Cm文字種番号, number);
        } catch (const platform::InvalidValue&) {
            listed = false;
            Cm文字種番号.setListIndex(-1);
        }
        // The kind is held in two parts, the sign owned by Chー値 and the number by Cm文字種番号. The
        // text is written back as read: the joined sign-apart form if there was one, otherwise the
        // field.
        if (!listed || signApart)
            f.holdLastInParts({{HeldPart::Cut::Sign, minus ? "-" : "", Chー値}, {HeldPart::Cut::Rest, number, Cm文字種番号}},
                              signApart.value_or(kind));
        if (f.atEnd()) return;
        f.box(Ch0表示);
        if (f.atEnd()) return;
        f.box(Chカンマ表示);
        if (f.atEnd()) return;
        f.takeWhole(Cb_結果表示, [&](short result) {
            // Only 0, 1 and 2 have a caption in kResultCycle; another number is refused and the
            // button keeps its caption.
            if (result < 0 || result > 2) throw platform::InvalidValue("no such rounding");
            setCycleCaption(Cb_結果表示, kResultCycle, std::to_string(result));
        });
        if (f.atEnd()) return;
        f.box(Ch単位表示);
        if (f.atEnd()) return;
        // ⑨ tens: area with distance; ones: the formula switch. One digit is the ones.
        f.takeDigits(2, {&Ch測定, &Ch式計算}, [&](const std::string& t) {
            refuseOtherOptions(t);
            // For example, "10" sets Ch測定 to 1 and Ch式計算 to 0, and "1" alone sets only the ones.
            setTensAndOnes(Ch測定, Ch式計算, t);
        });
    });
}

void N01_ZF_SET_CU_SET::コマンド書込() {
    // held_.join takes this row's written fields and puts back any part held for the row in place
    // of the control's text.
    st_.EditValue[1] = held_.join(st_.EditRow[1], {Cm座標.text(), Cm角度.text(), boxValue(Chm単位), boxValue(ChYX書込),
                                                   boxValue(Ch数値区切), boxValue(Chセット)});
    // The packed fields are built from the first character of the cycle caption followed by the
    // box digits: "111" and "0011" for the design state.
    st_.EditValue[2] = held_.join(st_.EditRow[2], {
        firstChar(Cb_レイヤ.caption()) + boxValue(Ch線色) + boxValue(Ch線種),
        std::to_string(Cm時間.listIndex()),
        firstChar(Cb_左am4.caption()) + boxValue(Ch選択後) + boxValue(Ch右) + boxValue(Ch左),
        boxValue(Ch倍率角度),
        boxValue(Ch方向),
        boxValue(Chマウス倍率),
    });
    // The text kind is written with its sign from Chー値, and the last field is two digits, tens
    // Ch測定 and ones Ch式計算.
    st_.EditValue[3] = held_.join(st_.EditRow[3], {
        boxValue(Ch測定単位),
        boxValue(Ch角度単位),
        Cm桁数.text(),
        withSign(Chー値, Cm文字種番号.text()),
        boxValue(Ch0表示),
        boxValue(Chカンマ表示),
        firstChar(Cb_結果表示.caption()),
        boxValue(Ch単位表示),
        boxValue(Ch測定) + boxValue(Ch式計算),
    });
    // All three rows are written together, each paired with the value just built.
    writeKeys({{st_.EditRow[1], st_.EditValue[1]}, {st_.EditRow[2], st_.EditValue[2]}, {st_.EditRow[3], st_.EditValue[3]}});
}

void N01_ZF_SET_CU_SET::Ch選択後_Click() {
    // The caption follows the new box value, and the second line is shown only while the box is
    // ticked.
    showDigitCaption(Ch選択後, kAfterSelection);
    L選択後.setCaption(Ch選択後.value() == 1 ? std::string(kAfterSelectionLine2) : std::string());
    changed(2);
}

void N01_ZF_SET_CU_SET::Chー値_Click() {
    // Keeps the "-" beside the list in step with the sign that withSign writes.
    Lh.setCaption(Chー値.value() == 1 ? "-" : "");
    changed(3);
}

void N01_ZF_SET_CU_SET::Cb_レイヤ_Click() {
    // Moves to the next caption in kLayerCycle, then writes; the written digit is the new
    // caption's first character.
    cycleCaption(Cb_レイヤ, kLayerCycle);
    changed(2);
}

void N01_ZF_SET_CU_SET::Cb_左am4_Click() {
    // The tooltip is cleared before cycling so that it appears again only when the new digit is 1.
    Cb_左am4.setToolTipText("");
    cycleCaption(Cb_左am4, kAm4Cycle);
    if (firstChar(Cb_左am4.caption()) == "1") Cb_左am4.setToolTipText(std::string(kAm4Tip));
    changed(2);
}

void N01_ZF_SET_CU_SET::Cb_結果表示_Click() {
    // Rounding cycles 0, 1, 2 through kResultCycle. The new caption's first digit is what コマンド書込
    // writes.
    cycleCaption(Cb_結果表示, kResultCycle);
    changed(3);
}

// Entering the ZF_SET or CU_SET frame selects its row once; the form's surface or Chセット
// arms it again.
void N01_ZF_SET_CU_SET::Fr_MouseMove(int index) {
    // takeHover is one-shot: after one selection the frame does nothing until the surface or Chセット
    // arms it again.
    if (!takeHover()) return;
    // Index 0 (Fr0) selects the ZF_SET row; Fr4's 4 selects the CU_SET row.
    selectRow(st_.EditRow[index == 0 ? 1 : 3]);
    showHint(index == 0 ? kZF_SETHint : kCU_SETHint);
}

// The SL_SET frames select its row on every move while armed.
void N01_ZF_SET_CU_SET::Frm_MouseMove(int index) {
    // Unlike Fr_MouseMove, this handler does not disarm, so every move over an SL_SET frame
    // selects the row again.
    if (st_.HoverArmed == kFalse) return;
    selectRow(st_.EditRow[2]);
    if (index == 2) showHint(kAfterSelectionHint);
}

void N01_ZF_SET_CU_SET::Chセット_MouseMove() {
    // Entering Chセット arms hovering again, so the next frame the mouse enters selects its row.
    st_.HoverArmed = kTrue;
    showHint(kSetBaseHint);
}

void N01_ZF_SET_CU_SET::Ch倍率角度_MouseMove() {
    // Ch倍率角度 lies outside the SL_SET frames, so it selects that row itself, the same way the
    // frames do.
    if (st_.HoverArmed == kFalse) return;
    selectRow(st_.EditRow[2]);
}

// Shows its hint whether or not hovering is armed, and selects no row.
void N01_ZF_SET_CU_SET::Ch方向_MouseMove() { showHint(kDirectionHint); }

// The 91 lines of kKeyDiagram, which the static_assert above pins.
KeyDiagram N01_ZF_SET_CU_SET::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
