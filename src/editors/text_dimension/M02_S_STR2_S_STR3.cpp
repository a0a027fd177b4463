/*
 * Edits S_STR2 and S_STR3, two rows of five one-digit fields each. Check boxes give 0 or 1 through
 * boxValue; the three buttons of S_STR2 cycle through three captions, and the first character of
 * the caption shown is the digit written. Each key is parsed on its own with a HeldParse on its
 * row, EditRow[1] or EditRow[2]. Every change made after loading goes through changed, which
 * points ShowRow at the changed key's row and has コマンド書込 write both rows. Hovering a frame selects
 * its key's row.
 */
#include "editors/text_dimension/M02_S_STR2_S_STR3.h"

#include <string>

#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"
#include "platform/text/number.h"

namespace pelko {

namespace text = platform::text;

namespace {

// Fallback texts for the two keys; the design values set in the constructor match them field by
// field.
constexpr std::string_view kBuiltinStr2 = "1 0 0 1 0";
constexpr std::string_view kBuiltinStr3 = "0 0 0 0 0";

constexpr DigitCaptions kComma{"1　寸法値の( , )表示　有", "0　寸法値の( , )表示　無", true};
constexpr DigitCaptions kZeros{"1　小数点下位0表示 　有", "0　小数点下位0表示 　無", true};
constexpr DigitCaptions kFullWidth{"1　寸法値　全角", "0　寸法値　半角", true};
constexpr DigitCaptions kSpace{"1 寸法の スペース", "0 寸法の ｢ , ｣", true};
constexpr DigitCaptions kCommaWidth{"1 寸法の｢ , ｣全角", "0 寸法の｢ , ｣半角", true};
constexpr DigitCaptions kPointWidth{"1 寸法の｢ . ｣ 全角", "0 寸法の｢ . ｣ 半角", true};
constexpr DigitCaptions kDirection{"1　文字方向無補正　無", "0　文字方向無補正　有", true};

// Each caption opens with the digit written for it, which コマンド書込 takes with firstChar.
constexpr std::string_view kMarks[] = {"0　(R)(φ)表示 無", "1　(R)(φ)表示 前", "2　(R)(φ)表示 後"};
constexpr std::string_view kAngleUnits[] = {"0　角度単位　度", "1　角度単位　度分秒", "2　角度単位　度単位追加無"};
constexpr std::string_view kRounding[] = {"0　表示桁以下四捨五入", "1　表示桁以下切り捨て", "2　表示桁以下切り上げ"};

constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎寸法設定",
    "",
    "      ①寸法値の(,)表示 ②小数点下位0表示    ③(R)(φ)表示   ④角度単位",
    "          (0:無 1:有)     (0:無 1:有)     (0:無 1:前 2:後) (0:度 1:度分秒)",
    "                                                           (2:度単位追加無)",
    "               ↓              ↓                  ↓            ↓",
    "S_STR2 =       1               0                   0             1       0   ",
    "                                                                         ↑",
    "                                                                  ⑤表示桁以下の処理",
    "                                                            (0:四捨五入 1:切捨 2:切上)",
    "",
    "",
    "           ①寸法値   ②寸法の｢,｣  ③寸法の｢,｣  ④寸法の｢.｣ ⑤文字方向無補正",
    "            0:半角       0:｢,｣       0:半角       0:半角    0:補正　有り",
    "            1:全角      1:｢ｽﾍﾟｰｽ｣    1:全角       1:全角    1:補正　無し",
    "               ↓          ↓           ↓           ↓        ↓",
    "S_STR3 =       0           0            0            0         0             ",
    "",
    "",
};

}  // namespace

M02_S_STR2_S_STR3::M02_S_STR2_S_STR3(Context& ctx) : EditorForm(ctx, "M02_S_STR2_S_STR3", "◎寸法設定", 7000, 3360) {
    designKeyName(Fr[0], 120, 60, 3330, 2160, "[S_STR2]");
    designKeyName(Fr[1], 3550, 60, 3330, 2160, "[S_STR3]");

    auto box = [](platform::CheckBox& b, platform::Frame& frame, int top, int value, std::string_view caption) {
        b.setContainer(&frame);
        b.move(150, top, 3100, 255);
        b.setValue(value);
        b.setCaption(std::string(caption));
    };
    auto cycle = [this](platform::CommandButton& b, int top, std::string_view caption) {
        b.setContainer(&Fr[0]);
        b.move(150, top, 3030, 330);
        b.setGraphical(true);
        b.setBackColor(kCycleBack);
        b.setCaption(std::string(caption));
    };
    box(Chカンマ, Fr[0], 270, 1, kComma.on);
    box(Ch0表示, Fr[0], 580, 0, kZeros.off);
    cycle(Cbパイ表示, 920, kMarks[0]);
    // The angle button starts at kAngleUnits[1], matching 1, the fourth field of the built-in
    // S_STR2; the other two buttons start at entry 0.
    cycle(Cb角度単位, 1310, kAngleUnits[1]);
    cycle(Cb表示桁, 1700, kRounding[0]);
    box(Ch寸法値, Fr[1], 270, 0, kFullWidth.off);
    box(Ch寸法カンマ, Fr[1], 630, 0, kSpace.off);
    box(Ch寸法カンマ半角, Fr[1], 990, 0, kCommaWidth.off);
    box(Ch寸法ドット, Fr[1], 1350, 0, "0 寸法の｢ . ｣半角");
    box(Ch補正, Fr[1], 1710, 0, kDirection.off);

    Cm解説.move(1270, 2340, 1400, 375);
    Cm編集終了[0].move(2800, 2340, 1400, 375);
    Cm編集終了[1].move(4330, 2340, 1400, 375);
    List1.move(240, 3800, 735, 240);
    useHoverArming();

    // Each box's callback reports the key it belongs to: 0 for the two S_STR2 boxes, 1 for the
    // five S_STR3 boxes.
    useDigitBox(Chカンマ, kComma, [this] { changed(0); });
    useDigitBox(Ch0表示, kZeros, [this] { changed(0); });
    Cbパイ表示.onClick = [this] { Cbパイ表示_Click(); };
    Cb角度単位.onClick = [this] { Cb角度単位_Click(); };
    Cb表示桁.onClick = [this] { Cb表示桁_Click(); };
    useDigitBox(Ch寸法値, kFullWidth, [this] { changed(1); });
    useDigitBox(Ch寸法カンマ, kSpace, [this] { changed(1); });
    useDigitBox(Ch寸法カンマ半角, kCommaWidth, [this] { changed(1); });
    useDigitBox(Ch寸法ドット, kPointWidth, [this] { changed(1); });
    useDigitBox(Ch補正, kDirection, [this] { changed(1); });
    // Frame 0 holds S_STR2 and frame 1 holds S_STR3, so the index is also the key's offset from
    // EditBaseRow.
    for (int i = 0; i < 2; ++i) Fr[static_cast<std::size_t>(i)].onMouseMove = [this, i](int, int, double, double) { Fr_MouseMove(i); };
}

void M02_S_STR2_S_STR3::loadFields() {
    load00();
    load01();
}

// Each key on its own: a field that does not read ends that key's parse only. A last field is
// the token before the next blank; what follows it is ignored.
void M02_S_STR2_S_STR3::load00() {
    parseKey([&] {
        HeldParse f(held_, st_.EditRow[1], startText(trimBlanks(st_.EditValue[1]), kBuiltinStr2));
        // A field a control refuses, or a digit that names no caption, stays as read.
        f.box(Chカンマ);
        if (f.atEnd()) return;
        f.box(Ch0表示);
        if (f.atEnd()) return;
        f.cycle(Cbパイ表示, kMarks);
        if (f.atEnd()) return;
        f.cycle(Cb角度単位, kAngleUnits);
        if (f.atEnd()) return;
        f.cycle(Cb表示桁, kRounding);
    });
}

void M02_S_STR2_S_STR3::load01() {
    parseKey([&] {
        HeldParse f(held_, st_.EditRow[2], startText(trimBlanks(st_.EditValue[2]), kBuiltinStr3));
        // The loop reads at most five fields, so any text after the fifth is ignored; atEnd after
        // each box stops early on a short text.
        for (platform::CheckBox* b : {&Ch寸法値, &Ch寸法カンマ, &Ch寸法カンマ半角, &Ch寸法ドット, &Ch補正}) {
            f.box(*b);
            if (f.atEnd()) return;
        }
    });
}

void M02_S_STR2_S_STR3::コマンド書込() {
    // The main window is moved to ShowRow before both rows are written.
    selectRow(st_.ShowRow);
    const std::string str2 = held_.join(st_.EditRow[1], {boxValue(Chカンマ), boxValue(Ch0表示), firstChar(Cbパイ表示.caption()),
                                         firstChar(Cb角度単位.caption()), firstChar(Cb表示桁.caption())});
    const std::string str3 = held_.join(st_.EditRow[2], {boxValue(Ch寸法値), boxValue(Ch寸法カンマ), boxValue(Ch寸法カンマ半角),
                                         boxValue(Ch寸法ドット), boxValue(Ch補正)});
    // Both rows go to one writeKeys call, even when only one key changed.
    writeKeys({{st_.EditRow[1], str2}, {st_.EditRow[2], str3}});
}

void M02_S_STR2_S_STR3::changed(int key) {
    // While loading, the boxes and buttons set by the parse write nothing.
    if (loading()) return;
    moveFocusToSink();
    // Key 0 shows row EditBaseRow, and key 1 shows the row after it.
    st_.ShowRow = st_.EditBaseRow + key;
    コマンド書込();
}

void M02_S_STR2_S_STR3::Cbパイ表示_Click() {
    // The caption moves on before the write, so the digit written is the new one.
    cycleCaption(Cbパイ表示, kMarks);
    changed(0);
}

void M02_S_STR2_S_STR3::Cb角度単位_Click() {
    cycleCaption(Cb角度単位, kAngleUnits);
    changed(0);
}

void M02_S_STR2_S_STR3::Cb表示桁_Click() {
    cycleCaption(Cb表示桁, kRounding);
    changed(0);
}

void M02_S_STR2_S_STR3::Fr_MouseMove(int index) {
    // A hover selects the frame's row only when takeHover grants it; useHoverArming in the
    // constructor sets this up.
    if (!takeHover()) return;
    selectRow(st_.EditBaseRow + index);
}

KeyDiagram M02_S_STR2_S_STR3::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
