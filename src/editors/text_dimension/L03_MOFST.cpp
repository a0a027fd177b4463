#include "editors/text_dimension/L03_MOFST.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"
#include "platform/text/number.h"

namespace pelko {

using platform::rgb;
namespace text = platform::text;

namespace {

constexpr std::string_view kBuiltinDefault = "0  -1.00  0.00  0.00 -1.00  0.00  1.00  0";

constexpr DigitCaptions kShift{"1　文字基準点のずれを使用する", "0　文字基準点のずれを使用しない"};
constexpr DigitCaptions kRemember{"1　文字の基準点を記憶し文字変更等でその基準点に読取り ON",
                                  "0　文字の基準点を記憶し文字変更等でその基準点に読取り OFF"};
constexpr const char* kOffsetCaptions[] = {"X方向のずれ寸法　左：", "X方向のずれ寸法　中：", "X方向のずれ寸法　右：",
                                           "Y方向のずれ寸法　下：", "Y方向のずれ寸法　中：", "Y方向のずれ寸法　上："};
constexpr const char* kOffsetDesign[] = {"-1.0", "0.0", "0.0", "-1.0", "0.0", "1.0"};
constexpr const char* kRememberNotes =
    "この設定はﾌﾟﾛﾌｨｰﾙﾌｧｲﾙに記録されない。\r"
    "※文字ｺﾏﾝﾄﾞのとき[Shift]+[Ctrl]キーを押しながら[基点]ボタンで On／Off。\r"
    "※文字コマンドで文字の選択後に基準点の変更を行うと、選択された文字の記憶されている基準点が変更される。\r"
    "※JWC・DXFファイル読込時の基準点の初期値は左下になる。";


constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎文字サイズ・文字色設定",
    "",
    "  文字基準点のずれを設定",
    "",
    "           ①文字基準点のずれを使用（  0:使用しない  1:使用する   ）",
    "           ｜  X方向のずれ寸法(図寸法mm）",
    "           ｜  ②   ③   ④",
    "           ｜  (左) (中) (右)",
    "           ｜  ｜   ｜   ｜   Y方向のずれ寸法",
    "           ｜  ｜   ｜   ｜   ⑤   ⑥   ⑦",
    "           ｜  ｜   ｜   ｜   (下) (中) (上)",
    "           ｜  ｜   ｜   ｜   ｜   ｜   ｜   ⑧文字の基準点を記憶し文字変更等で",
    "           ｜  ｜   ｜   ｜   ｜   ｜   ｜   その基準点に読取り(0:Off 、1:On)",
    "           ｜  ｜   ｜   ｜   ｜   ｜   ｜   この設定はﾌﾟﾛﾌｨｰﾙﾌｧｲﾙに記録されない",
    "           ｜  ｜   ｜   ｜   ｜   ｜   ｜   ※文字ｺﾏﾝﾄﾞのとき[Shift]+[Ctrl]キー",
    "           ｜  ｜   ｜   ｜   ｜   ｜   ｜   　を押しながら[基点]ボタンで On／Off",
    "           ｜  ｜   ｜   ｜   ｜   ｜   ｜   ※文字コマンドで文字の選択後に基準点",
    "           ｜  ｜   ｜   ｜   ｜   ｜   ｜   　の変更を行うと、選択された文字の",
    "           ｜  ｜   ｜   ｜   ｜   ｜   ｜   　記憶されている基準点が変更される。",
    "           ｜  ｜   ｜   ｜   ｜   ｜   ｜   ※JWC・DXFファイル読込時の基準点の",
    "           ｜  ｜   ｜   ｜   ｜   ｜   ｜   　初期値は左下になる。",
    "           ｜  ｜   ｜   ｜   ｜   ｜   ｜   ｜",
    "           ↓  ↓   ↓   ↓   ↓   ↓   ↓   ↓",
    "MOFST =    0  -1.0  0.0  0.0 -1.0  0.0  1.0  0",
    "",
    "",
};

// An offset as its label shows it: two decimals; an offset with more decimals (0.125) or a
// text that is no number stays as read.
std::string offsetText(const std::string& field) { return text::formatFixedIfExact(field, 2); }

}  // namespace

L03_MOFST::L03_MOFST(Context& ctx) : EditorForm(ctx, "L03_MOFST", "◎文字サイズ・文字色設定", 6460, 3600) {
    designKeyName(Frame2, 120, 60, 6200, 2500, "[MOFST]");
    Chずれ.setContainer(&Frame2);
    Chずれ.move(150, 270, 5000, 255);
    Chずれ.setCaption(std::string(kShift.off));
    for (int i = 0; i < 6; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int x = i < 3 ? 150 : 3150;
        const int y = 600 + (i % 3) * 360;
        Opz[k].setContainer(&Frame2);
        Opz[k].move(x, y, 2100, 330);
        Opz[k].setCaption(kOffsetCaptions[i]);
        Opz[k].setGraphical(true);
        Opz[k].setBackColor(kGrey);
        Lz[k].setContainer(&Frame2);
        Lz[k].move(x + 2130, y, 780, 330);
        Lz[k].setBorder(true);
        Lz[k].setAlignment(platform::Alignment::Right);
        Lz[k].setFont({"ＭＳ ゴシック", 11.25, false});
        Lz[k].setBackColor(kLightGrey);
        Lz[k].setCaption(kOffsetDesign[i]);
    }
    Opz[0].setValue(true);
    Scz.setContainer(&Frame2);
    Scz.move(150, 1740, 5900, 255);
    designSlider(Scz, -500, 500, 1, 10);
    Ch記憶.setContainer(&Frame2);
    Ch記憶.move(150, 2110, 5900, 255);
    Ch記憶.setCaption(std::string(kRemember.off));

    Cm解説.move(120, 2650, 1300, 375);
    Cm編集終了[0].move(1500, 2650, 1300, 375);
    Cm編集終了[1].move(2880, 2650, 1300, 375);
    List1.move(240, 5000, 735, 240);

    useHintPanel(Frame1, Lmes,
                 {.frame = {120, 3500, 6200, 1320}, .text = {200, 60, 5805, 1200}, .shownTop = 350, .parkedTop = 3500});
    Lmes.setWordWrap(true);

    useDigitBox(Chずれ, kShift);
    useDigitBox(Ch記憶, kRemember);
    for (int i = 0; i < 6; ++i) {
        platform::OptionButton& b = Opz[static_cast<std::size_t>(i)];
        b.onClick = [this, i] { Opz_Click(i); };
        b.onMouseDown = [this](int, int, double, double) { Opz_MouseDown(); };
    }
    Scz.onChange = Scz.onScroll = [this] { Scz_Change(); };
    Ch記憶.onMouseMove = [this](int, int, double, double) { Ch記憶_MouseMove(); };
    Frame1.onMouseMove = [this](int, int, double, double) { Frame1_MouseMove(); };
}

void L03_MOFST::loadFields() {
    parseKey([&] {
        HeldParse f(held_, st_.EditRow[1], startText(trimBlanks(st_.EditValue[1]), kBuiltinDefault));
        // A number a box refuses stays as read and the later fields are still read; an offset
        // its bar cannot show stays as read in its label.
        f.box(Chずれ);
        for (platform::Label& offset : Lz) {
            if (f.atEnd()) return;
            offset.setCaption(offsetText(f.next()));
        }
        if (f.atEnd()) return;
        // The last field is one token; surplus fields are ignored.
        f.box(Ch記憶);
    });
    Opz_Click(0);
}

void L03_MOFST::コマンド書込() {
    std::vector<std::string> fields{boxValue(Chずれ)};
    // An offset the start text did not reach still shows its design caption ("-1.0"); it is
    // written as every offset is read, with two decimals, so that the text reads back as written.
    for (const platform::Label& offset : Lz) fields.push_back(offsetText(offset.caption()));
    fields.push_back(boxValue(Ch記憶));
    st_.EditValue[1] = held_.join(st_.EditRow[1], std::move(fields));
    writeKey(st_.EditRow[1], st_.EditValue[1]);
}

// An offset the bar cannot show (no number, more than two decimals, or beyond -5.00..5.00)
// leaves the bar where it is; the label and the value written keep it until the bar is moved.
void L03_MOFST::Opz_Click(int index) {
    st_.SelIndex = index;
    for (std::size_t i = 0; i < Lz.size(); ++i)
        Lz[i].setBackColor(static_cast<int>(i) == index ? kChosenBack : kLightGrey);
    const auto v = text::boundedNumericValue(Lz[static_cast<std::size_t>(index)].caption());
    if (!v) return;
    const double hundredths = text::roundHalfEven(*v * 100);
    if (std::fabs(hundredths) <= 1e6 && std::fabs(hundredths - *v * 100) <= 1e-6 && Scz.inRange(static_cast<int>(hundredths))) Scz.setValue(static_cast<int>(hundredths));
}

void L03_MOFST::Opz_MouseDown() { moveFocusToSink(); }

void L03_MOFST::Scz_Change() {
    const auto i = static_cast<std::size_t>(std::clamp(st_.SelIndex, 0, 5));
    Lz[i].setCaption(text::formatFixed(Scz.value() / 100.0, 2));
    liveWrite();
}

void L03_MOFST::Ch記憶_MouseMove() { showHintPanel(kRememberNotes); }

KeyDiagram L03_MOFST::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
