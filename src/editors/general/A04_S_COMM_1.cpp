/*
 * Edits the nine fields of the S_COMM_1 key, a single row at EditRow[1]. loadFields reads the
 * start text field by field through a HeldParse, filling in turn the auto-save interval slider and
 * label, four switches, a two-digit field split over a cycling button and a box, two three-digit
 * fields each spread over three boxes, and the backup count slider. コマンド書込 builds the text back
 * from the controls, joins it with what held_ kept, and writes it. The clearing button and the
 * backup slider write on every change, and the interval writes through liveWrite. BKmes turns the
 * backup count into a hint.
 */
#include "editors/general/A04_S_COMM_1.h"

#include <string>

#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"
#include "platform/text/cp932.h"

namespace pelko {

using platform::rgb;

namespace {

constexpr std::string_view kBuiltinDefault = "30    0    0    0    0    0    0    0    1";

constexpr std::string_view kClearCaptions[] = {
    "0　クリアーしない",
    "1　コマンド移行時にクリアー",
    "2　１回のみでクリアーする",
};

// In each pair the first text is for value 1 and the second for value 0, as their leading digits
// show.
constexpr DigitCaptions kTempPoint{"1　読取り点に仮点表示", "0　読取り点に仮点非表示"};
constexpr DigitCaptions kClock{"1　AM／PMは前操作状態", "0　AMに戻す"};
constexpr DigitCaptions kArrowKeys{"1　複写･パラメトリック変形のとき数値位置入力を矢印キーで確定",
                                   "0　複写･パラメトリック変形のとき数値位置入力を矢印キーで確定無"};
constexpr DigitCaptions kParallelEnter{"1　複線の時、数値入力後の[Enter]キーで連続間隔入力の複線に",
                                       "0　複線の時、数値入力後の[Enter]キーを無視"};
constexpr DigitCaptions kSegmentErase{"1　節間消去の初期値、節間消去", "0　節間消去の初期値、部分消去"};
constexpr DigitCaptions kEraseOrder{"1　消去のとき、右クリックの選択順指定で文字優先消去",
                                    "0　消去のとき、右クリックの選択順指定で線等優先消去"};
constexpr DigitCaptions kRedisplay{"1　消去部分の再表示をする", "0　消去部分の再表示をしない"};
constexpr DigitCaptions kReadTextBase{"1　ファイル読込項目で文字基準点ずれを読み込む",
                                      "0　ファイル読込項目で文字基準点ずれを読み込まない"};
constexpr DigitCaptions kReadPrint{"1　ファイル読込項目で印刷倍率・90度回転を読み込む",
                                   "0　ファイル読込項目で印刷倍率・90度回転を読み込まない"};
constexpr DigitCaptions kReadLineColour{"1　ファイル読込項目で線色要素・線種パターンを読み込む",
                                        "0　ファイル読込項目で線色要素・線種パターンを読み込まない"};

constexpr const char* kHintClear = "環境設定ファイルでのみ設定可";
constexpr const char* kHintArrowKeys = "｢S_COMM_5］の矢印・PageUp・Down・Homeキーでズーム操作の使用を参照";


constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎一般設定",
    "",
    "     ①オートセーブ時間(１～1000分)",
    "             ｜",
    "             ｜   ②読取り点に仮点表示(0:非表示  1:表示)",
    "             ｜   ｜",
    "             ｜   ｜   ③左クロックメニュー開始のAM／PMは前操作状態",
    "             ｜   ｜   ｜  (0:AMに戻す   1:AM／PMは前操作状態)",
    "             ｜   ｜   ｜",
    "             ｜   ｜   ｜   ④右クロックメニュー開始のAM／PMは前操作状態",
    "             ｜   ｜   ｜   ｜  (0:AMに戻す   1:AM／PMは前操作状態)",
    "             ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ⑤複写･パラメトリック変形のとき、",
    "             ｜   ｜   ｜   ｜     数値位置入力を矢印キーで確定",
    "             ｜   ｜   ｜   ｜     (0:確定無し 1:確定)",
    "             ｜   ｜   ｜   ｜     ｢S_COMM_5］の矢印・PageUp・Down・Homeキー",
    "             ｜   ｜   ｜   ｜     でズーム操作の使用を参照",
    "             ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜   ⑥複線コマンド",
    "             ｜   ｜   ｜   ｜   ｜   一の位：複線のとき、数値入力後の[Enter]キー",
    "             ｜   ｜   ｜   ｜   ｜           で連続間隔入力の複線にする",
    "             ｜   ｜   ｜   ｜   ｜           (0:[Enter]を無視  1:連続間隔入力)",
    "             ｜   ｜   ｜   ｜   ｜   十の位：複線コマンドの移動ﾁｪｯｸのクリアー",
    "             ｜   ｜   ｜   ｜   ｜           線コマンドの矢印ﾁｪｯｸ等のクリアー",
    "             ｜   ｜   ｜   ｜   ｜           ( 0 : クリアーしない          )",
    "             ｜   ｜   ｜   ｜   ｜           ( 1 : コマンド移行時にクリアー)",
    "             ｜   ｜   ｜   ｜   ｜           ( 2 : １回のみでクリアーする  )",
    "             ｜   ｜   ｜   ｜   ｜     環境設定ファイルでのみ設定可",
    "             ｜   ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ⑦消去部分の処理",
    "             ｜   ｜   ｜   ｜   ｜   ｜     一の位(0:再表示しない 1:再表示する)",
    "             ｜   ｜   ｜   ｜   ｜   ｜     消去のとき、右クリックの選択順指定",
    "             ｜   ｜   ｜   ｜   ｜   ｜     十の位(0:線等優先消去 1:文字優先消去)",
    "             ｜   ｜   ｜   ｜   ｜   ｜     　節間消去の初期値",
    "             ｜   ｜   ｜   ｜   ｜   ｜     百の位(0:部分消去　　 1:節間消去)",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜   ⑧ファイル読込項目",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜     線色要素・線種パターン",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜     (  1の位  0:読込まない 1:読込む)",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜     印刷倍率・90度回転",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜     ( 10の位  0:読込まない 1:読込む)",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜     文字基準点ずれ",
    "             ｜   ｜   ｜   ｜   ｜   ｜   ｜     (100の位  0:読込まない 1:読込む)",
    "             ↓   ↓   ↓   ↓   ↓   ↓   ↓   ↓ ",
    "S_COMM_1 =   30    0    0    0    0    0    0    0    1 ",
    "                                                     ↑",
    "                               ⑨バックアップファイル数指定(-9～9)",
    "               絶対値１以上で「*.BAK」のバックファイル作成",
    "               絶対値２以上で「*.BK2」～「*.BK9」のバックアップファイル作成",
    "               「*.BAK」→「*.BK2」→「*.BK9」の順に古いファイルになる",
    "               マイナス値の場合は A,Bﾄﾞﾗｲﾌﾞのバックアップファイルは作成しない",
    "               プラス２以上の場合でも A,Bﾄﾞﾗｲﾌﾞ には「*.BAK」ファイルのみ作成",
    "",
    "",
};

}  // namespace

A04_S_COMM_1::A04_S_COMM_1(Context& ctx) : EditorForm(ctx, "A04_S_COMM_1", "◎一般設定", 11800, 3760) {
    // A box shows its design caption until its value first changes; four of them differ
    // slightly from their 0-texts.
    struct Box {
        platform::CheckBox& box;
        const DigitCaptions& captions;
        const char* design;
    };
    const Box boxes[] = {
        {Ch仮点, kTempPoint, "0　読取り点に仮点非表示"},
        {Ch左クロック, kClock, "0 AMに戻す"},
        {Ch右クロック, kClock, "0 AMに戻す"},
        {Ch矢印キー, kArrowKeys, "0　複写･パラメトリック変形のとき数値位置入力を矢印キーで確定無し"},
        {Ch複線の時, kParallelEnter, "0　複線のとき、数値入力後の[Enter]キーを無視"},
        {Ch節間消去, kSegmentErase, "0　節間消去の初期値、部分消去"},
        {Ch選択順, kEraseOrder, "0　消去のとき、右クリックの選択順指定で線等優先消去"},
        {Ch消去, kRedisplay, "0　消去部分の再表示をしない"},
        {Ch文字, kReadTextBase, "0　ファイル読込項目で文字基準点ずれを読み込まない"},
        {Ch印刷, kReadPrint, "0　ファイル読込項目で印刷倍率・90度回転を読み込まない"},
        {Ch線色, kReadLineColour, "0　ファイル読込項目で線色要素・線種パターンを読み込まない"},
    };
    for (const Box& b : boxes) {
        b.box.setCaption(b.design);
        useDigitBox(b.box, b.captions);
    }

    // Left part.
    designKeyName(L6[2], 360, 120, 1300, 255, "[S_COMM_1]");
    Label1.move(480, 450, 1600, 255);
    Label1.setCaption("オートセーブ時間：");
    designValueLabel(Lセーブ, 2100, 375, 795, 285, "30");
    Label2.move(3000, 465, 255, 255);
    Label2.setCaption("分");
    Scセーブ.move(400, 720, 2700, 200);
    designSlider(Scセーブ, 1, 1000, 10, 30);
    Ch仮点.move(480, 960, 2700, 255);
    Frame1.move(3300, 345, 2900, 900);
    Frame1.setCaption("ｸﾛｯｸﾒﾆｭｰ開始のAM/PM");
    for (platform::Control* c : std::initializer_list<platform::Control*>{&Label3, &Ch左クロック, &Label4, &Ch右クロック})
        c->setContainer(&Frame1);
    Label3.move(120, 300, 375, 255);
    Label3.setCaption("左：");
    Ch左クロック.move(480, 270, 2300, 255);
    Label4.move(120, 570, 375, 255);
    Label4.setCaption("右：");
    Ch右クロック.move(480, 540, 2300, 255);
    Ch矢印キー.move(480, 1320, 5700, 255);
    Frame2.move(360, 1740, 5835, 1215);
    Frame2.setCaption("複線コマンド");
    for (platform::Control* c : std::initializer_list<platform::Control*>{&Label5, &Cbクリアー, &Ch複線の時})
        c->setContainer(&Frame2);
    Label5.move(120, 270, 5600, 255);
    Label5.setCaption("複線コマンドの移動チェック・線コマンドの矢印チェック等のクリアー：");
    Cbクリアー.move(120, 540, 2355, 375);
    Cbクリアー.setGraphical(true);
    Cbクリアー.setBackColor(kCycleBack);
    Cbクリアー.setCaption(std::string(kClearCaptions[0]));
    Ch複線の時.move(120, 900, 5600, 255);

    // Right part: the packed options one under the other, then the backup count.
    int top = 120;
    // The six packed-option boxes stack 360 apart from top 120, so Ch線色 ends at 120 + 5 × 360 =
    // 1920.
    for (platform::CheckBox* c : {&Ch節間消去, &Ch選択順, &Ch消去, &Ch文字, &Ch印刷, &Ch線色}) {
        c->move(6300, top, 5400, 255);
        top += 360;
    }
    L6[0].move(6195, 2320, 2400, 255);
    L6[0].setCaption("バックアップファイル数指定：");
    designValueLabel(Lバックアップ, 8595, 2240, 555, 285, "1");
    Scバックアップ.move(9300, 2320, 2300, 200);
    designSlider(Scバックアップ, -9, 9, 1, 1);
    L6[1].move(9195, 2280, 2445, 375);

    Cm解説.move(6480, 2600, 1600, 375);
    Cm編集終了[0].move(8085, 2600, 1600, 375);
    Cm編集終了[1].move(9690, 2600, 1600, 375);
    StBar.move(0, 3060, 11710, 300);
    useStatusBar(StBar);
    VS.move(120, 360, 135, 2355);
    useGridHeightBar(VS);
    List1.move(120, 4000, 735, 240);

    Cbクリアー.onClick = [this] { Cbクリアー_Click(); };
    Scセーブ.onChange = Scセーブ.onScroll = [this] { Scセーブ_Change(); };
    // Change and scroll run the same handler, so dragging the backup slider rewrites the key and
    // the hint at every step.
    Scバックアップ.onChange = Scバックアップ.onScroll = [this] { Scバックアップ_Change(); };

    // Hovering over the backup labels shows BKmes' explanation of the current count.
    for (platform::Control* c : std::initializer_list<platform::Control*>{&L6[0], &L6[1], &L6[2], &Lバックアップ})
        c->onMouseMove = [this](int, int, double, double) { BKmes(); };
    setHoverHint(Cbクリアー, kHintClear);
    setHoverHint(Ch矢印キー, kHintArrowKeys);
    setHoverHint(Frame2, "");
}

void A04_S_COMM_1::loadFields() {
    parseKey([&] {
        HeldParse f(held_, st_.EditRow[1], startText(st_.EditValue[1], kBuiltinDefault));
        // A field its control cannot hold stays as read (the interval's label shows it) and
        // the later fields are still read.

        // 1 to 5: the interval and four switches.
        f.bar(Scセーブ, &Lセーブ);
        // Each early return leaves the later controls as they were; a text of three fields sets
        // only the interval and two switches.
        for (platform::CheckBox* b : {&Ch仮点, &Ch左クロック, &Ch右クロック, &Ch矢印キー}) {
            if (f.atEnd()) return;
            f.box(*b);
        }
        if (f.atEnd()) return;

        // 6: tens the clearing of checks, ones the Enter key. One character is the ones only.
        f.takeDigits(2, {&Cbクリアー, &Ch複線の時}, [&](const std::string& t) {
            if (t.size() == 2 && !setCycleCaption(Cbクリアー, kClearCaptions, firstChar(t)))
                throw platform::InvalidValue("no clearing caption has the digit");
            // The ones digit is the last character, so a one-character token such as "1" sets only
            // the Enter box and leaves the clearing caption unchanged.
            Ch複線の時.setValue(fieldNumber(platform::text::charRight(t, 1)));
        });
        if (f.atEnd()) return;

        // 7 and 8: three packed options each, read right-aligned.
        for (const auto& boxes : {std::array{&Ch節間消去, &Ch選択順, &Ch消去}, std::array{&Ch文字, &Ch印刷, &Ch線色}}) {
            f.takeDigits(3, {boxes[0], boxes[1], boxes[2]}, [&](const std::string& t) {
                // Places run hundreds, tens, ones over the three boxes. For field 7, "11" sets
                // Ch選択順 and Ch消去 to 1 and leaves Ch節間消去 unchanged, since its place is not reached.
                const auto digits = unpackDigits(t, 3);
                for (std::size_t i = 0; i < boxes.size(); ++i)
                    if (digits[i]) boxes[i]->setValue(fieldNumber(*digits[i]));
            });
            if (f.atEnd()) return;
        }

        // 9: one token, surplus fields ignored; the label keeps the token as it stood.
        if (!f.takeWhole(Scバックアップ, [&](short n) { Scバックアップ.setValue(n); })) {
            // A count the slider does not take is kept by placeHeld against the slider, in the
            // same way other refused fields are held against their controls.
            f.placeHeld(Scバックアップ);
            showHint("");  // the hint would speak of the step, not of the count held
        }
        // Runs whether or not the count was taken, so the label ends with the token's own text,
        // which may differ from the plain number written by the slider's handler.
        if (f.last() != Lバックアップ.caption()) Lバックアップ.setCaption(f.last());
    });
}

void A04_S_COMM_1::コマンド書込() {
    auto v = [](const platform::CheckBox& b) { return std::to_string(b.value()); };
    // Field 1 is Lセーブ's caption rather than the slider, so an interval held as read in the label
    // is written as it stands. Field 6 is the clearing caption's first character followed by the
    // Enter box, so 1 and 0 give "10". Fields 7 and 8 always carry all three places, so boxes 0,
    // 1, 1 give "011". Field 9 is the slider value, not the label's spelling.
    st_.EditValue[1] = held_.join(st_.EditRow[1], {
        Lセーブ.caption(), v(Ch仮点), v(Ch左クロック), v(Ch右クロック), v(Ch矢印キー),
        firstChar(Cbクリアー.caption()) + v(Ch複線の時),
        v(Ch節間消去) + v(Ch選択順) + v(Ch消去),
        v(Ch文字) + v(Ch印刷) + v(Ch線色),
        std::to_string(Scバックアップ.value()),
    });
    writeKey(st_.EditRow[1], st_.EditValue[1]);
}

void A04_S_COMM_1::BKmes() {
    const int n = Scバックアップ.value();
    std::string text;
    // Negative counts skip A and B drive backups and use -n as the top file, so -3 names *.BK2 to
    // *.BK3. Counts from 2 up name *.BK2 to *.BKn with only *.BAK on those drives, so 5 gives
    // *.BK2 to *.BK5.
    if (n <= -2)
        text = "「*.BK2 ～ *.BK" + std::to_string(-n) + "」 の BakUpファイル作成、A,Bﾄﾞﾗｲﾌﾞの BakUpファイルは作成しない";
    else if (n == -1)
        text = "「*.BAK」 のBakUpファイル作成、A,Bﾄﾞﾗｲﾌﾞの BakUpファイルは作成しない";
    else if (n == 0)
        text = "BakUpファイルを作成しない";
    else if (n == 1)
        text = "「*.BAK」 のBakUpファイル作成";
    else
        text = "「*.BK2～ *.BK" + std::to_string(n) + "」 の BakUpファイル作成、A,Bﾄﾞﾗｲﾌﾞ には *.BAK ファイルのみ作成";
    showHint(text);
}

void A04_S_COMM_1::Cbクリアー_Click() {
    // Each click advances the caption over kClearCaptions and writes at once; the digit written is
    // the new caption's first character.
    moveFocusToSink();
    cycleCaption(Cbクリアー, kClearCaptions);
    コマンド書込();
}

void A04_S_COMM_1::Scセーブ_Change() {
    // The label is updated first because コマンド書込 takes field 1 from Lセーブ, not from the slider.
    Lセーブ.setCaption(std::to_string(Scセーブ.value()));
    liveWrite(Focus::Keep);
}

// Writes also while the window loads: a parsed count is written and explained at once.
void A04_S_COMM_1::Scバックアップ_Change() {
    // The label, the hint and the key all follow the new count at each step.
    Lバックアップ.setCaption(std::to_string(Scバックアップ.value()));
    BKmes();
    コマンド書込();
}

KeyDiagram A04_S_COMM_1::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
