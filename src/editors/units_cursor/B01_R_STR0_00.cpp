#include "editors/units_cursor/B01_R_STR0_00.h"

#include <string>

#include "editors/framework/fields.h"
#include "platform/text/cp932.h"

namespace pelko {

namespace text = platform::text;

namespace {

constexpr std::string_view kBuiltinDefault = "1000    0   0   0   0  ,ｍ,";

// The captions the handlers set; "指定単位入力" is followed by an ordinary blank there, a
// full-width one in the design caption.
constexpr DigitCaptions kUnitInput{"1　指定単位入力 設定する", "0　指定単位入力 設定しない"};
constexpr DigitCaptions kDimensionUnit{"1　寸法単位を指定単位　設定する", "0　寸法単位を指定単位　設定しない"};
constexpr DigitCaptions kUnitShown{"1　寸法単位表示の設定　設定する", "0　寸法単位表示の設定　設定しない"};
constexpr DigitCaptions kLeadingZero{
    "1　寸法単位が指定単位に設定されている場合の\r　　　　１未満の寸法表示のとき１桁目の０表示　無",
    "0　寸法単位が指定単位に設定されている場合の\r　　　　１未満の寸法表示のとき１桁目の０表示　有"};

constexpr std::string_view kHintDimension = "寸法設定が記載されている場合、後述が優先";
constexpr std::string_view kHintLeadingZero = "無しの場合 0.2 が .2 になる";
constexpr std::string_view kHintUnitText = "無指定の場合は既設定文字";

constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎mm（ｍ）以外の単位指定(環境ファイルでのみ設定可)",
    "",
    "   起動時は、指定単位の mm 換算値に 1000 指定単位文字に ｍ が設定されている。",
    "   したがって、起動時にはｍ単位の設定は読み込む必要はない。尺等の単位の使用",
    "   中にｍ単位に切り替える場合にｍ単位の設定を読み込む。",
    "",
    "               ①指定単位の mm 換算値",
    "               ｜",
    "               ｜   ②指定単位入力(設定しない:0 設定する:1)",
    "               ｜   ｜",
    "               ｜   ｜  ③寸法単位を指定単位(設定しない:0 設定する:1)",
    "               ｜   ｜    （寸法設定が記載されている場合、後述が優先）",
    "               ｜   ｜  ｜",
    "               ｜   ｜  ｜  ④寸法単位表示の設定(設定しない:0 設定する:1)",
    "               ｜   ｜  ｜    （寸法設定が記載されている場合、後述が優先）",
    "               ｜   ｜  ｜  ｜",
    "               ｜   ｜  ｜  ｜  ⑤寸法単位が指定単位に設定されている場合",
    "               ｜   ｜  ｜  ｜    １未満の寸法表示のとき１桁目の０表示",
    "               ｜   ｜  ｜  ｜    １桁目の０表示（0:有り  1:無し）",
    "               ｜   ｜  ｜  ｜    （ 1:無しの場合 0.2 が .2 になる）",
    "               ｜   ｜  ｜  ｜  ｜",
    "               ｜   ｜  ｜  ｜  ｜   ⑥指定単位文字の変更",
    "               ｜   ｜  ｜  ｜  ｜      (無指定の場合は既設定文字)",
    "               ↓   ↓  ↓  ↓  ↓   ↓",
    "R_STR0_00  = 1000    0   0   0   0  ,ｍ,",
    "",
    " 【 Km 】を使用する場合の記述例（１文字目の#を削除して使用する）",
    "R_STR0_00 = 1000000  1   1   1   0  ,Km,",
    "",
    " 【 尺 】を使用する場合の記述例（１文字目の#を削除して使用する）",
    "R_STR0_00  = 303.03  1   1   1   0  ,尺,",
    "",
    "",
};

const platform::Font kUnitTextFont{"MS UI Gothic", 11.25, false};

}  // namespace

B01_R_STR0_00::B01_R_STR0_00(Context& ctx)
    : EditorForm(ctx, "B01_R_STR0_00", "◎mm（ｍ）以外の単位指定(環境ファイルでのみ設定可)", 5840, 4400) {
    Cm編集終了[1].setToolTipText(" 大項目：◎mm（ｍ）以外の単位指定 ");

    designKeyName(L6, 240, 60, 1500, 225, "[R_STR0_00]");
    Frame1.move(120, 300, 5500, 1540);
    Frame1.setCaption("mm換算値");
    // The sliders top group first: ×10000, ×100, ×1, then the hundredths.
    constexpr int kRowTop = 600, kRowStep = 235;
    for (int row = 0; row < 4; ++row) {
        platform::HScrollBar& bar = HSs[static_cast<std::size_t>(3 - row)];
        platform::Label& caption = La[static_cast<std::size_t>(row)];
        bar.setContainer(&Frame1);
        caption.setContainer(&Frame1);
        caption.move(120, kRowTop + row * kRowStep, 1260, 210);
        caption.setAlignment(platform::Alignment::Right);
        bar.move(1440, kRowTop + row * kRowStep, 3900, 210);
    }
    number_.design();
    L数値.setContainer(&Frame1);
    designValueLabel(L数値, 1440, 210, 2400, 330, "");
    Ch指定単位.move(240, 1920, 5400, 240);
    Ch指定単位.setCaption("0　指定単位入力　設定しない");
    Ch寸法単位.move(240, 2170, 5400, 240);
    Ch寸法単位.setCaption(std::string(kDimensionUnit.off));
    Ch単位表示.move(240, 2420, 5400, 240);
    Ch単位表示.setCaption(std::string(kUnitShown.off));
    Ch0表示.move(240, 2670, 5400, 420);
    Ch0表示.setCaption(std::string(kLeadingZero.off));
    Label22.move(240, 3210, 1300, 240);
    Label22.setCaption("指定単位文字：");
    T文字.move(1560, 3150, 1100, 330);
    T文字.setAlignment(platform::Alignment::Center);
    T文字.setFont(kUnitTextFont);
    unitText_.setDesignText("ｍ");

    Cm解説.move(2780, 3130, 940, 375);
    Cm編集終了[0].move(3730, 3130, 940, 375);
    Cm編集終了[1].move(4680, 3130, 940, 375);
    StBar.move(0, 3580, 5750, 300);
    useStatusBar(StBar);
    List1.move(240, 4800, 735, 240);

    for (int i = 0; i < 4; ++i) {
        HSs[static_cast<std::size_t>(i)].onChange = [this, i] { HSs_Change(i); };
        HSs[static_cast<std::size_t>(i)].onScroll = [this, i] { HSs_Scroll(i); };
    }
    useDigitBox(Ch指定単位, kUnitInput);
    useDigitBox(Ch寸法単位, kDimensionUnit);
    useDigitBox(Ch単位表示, kUnitShown);
    useDigitBox(Ch0表示, kLeadingZero);
    T文字.onChange = [this] { T文字_Change(); };

    setHoverHint(Ch寸法単位, std::string(kHintDimension));
    setHoverHint(Ch0表示, [this] { return std::string(Ch0表示.value() == 1 ? kHintLeadingZero : ""); });
    setHoverHint(T文字, std::string(kHintUnitText));
    setHoverHint(Label22, std::string(kHintUnitText));
}

void B01_R_STR0_00::loadFields() {
    parseKey([&] {
        HeldParse f(held_, st_.EditRow[1], startText(st_.EditValue[1], kBuiltinDefault));
        // 1: the mm value into the sliders. A value they cannot hold (negative, beyond
        // 1009999.99, more decimals than two, no number) stays as read in the label and is
        // held until a slider is moved, also at its end; the sliders stand on the number
        // nearest it, and the other fields are still read.
        const std::string mm = f.next();
        if (mm.empty() || number_.canShow(mm)) {
            number_.split(mm);
        } else {
            mmAsRead_ = mm;
            f.holdLast(HSs);
            number_.placeNearest(mm);
        }
        if (f.atEnd()) return;
        // 2 to 5: the four boxes; a value a box refuses stays as read.
        for (platform::CheckBox* box : {&Ch指定単位, &Ch寸法単位, &Ch単位表示, &Ch0表示}) {
            f.box(*box);
            if (f.atEnd()) return;
        }
        // 6: the unit text between its two commas; what follows the closing comma is ignored
        // as any surplus field is. A rest that is no text between commas stays as read.
        f.takeRestInto(T文字, [&](const std::string& rest) {
            const std::size_t close = rest.starts_with(',') ? rest.find(',', 1) : std::string::npos;
            if (close == std::string::npos) throw platform::InvalidValue("the unit text stands between two commas");
            T文字.setText(rest.substr(1, close - 1));
        });
    });
}

// The number is composed once the controls are filled, and that compose writes; a value
// held as read is written as it stands until a slider moves.
void B01_R_STR0_00::afterLoad() {
    if (!mmAsRead_) return HSs_Change(0);
    L数値.setCaption(*mmAsRead_);
    コマンド書込();
}

void B01_R_STR0_00::コマンド書込() {
    st_.EditValue[1] = held_.join(st_.EditRow[1], {L数値.caption(), boxValue(Ch指定単位), boxValue(Ch寸法単位),
                                                   boxValue(Ch単位表示), boxValue(Ch0表示), "," + T文字.text() + ","});
    writeKey(st_.EditRow[1], st_.EditValue[1]);
}

// Dragging a thumb composes and writes at every step; the focus stays on the slider.
void B01_R_STR0_00::HSs_Change(int) {
    if (auto composed = number_.compose()) {
        L数値.setCaption(*composed);
        コマンド書込();
    }
}

// Every key stroke writes; a character the unit text cannot hold is taken back.
void B01_R_STR0_00::T文字_Change() {
    if (unitText_.accept(loading())) liveWrite(Focus::Keep);
}

KeyDiagram B01_R_STR0_00::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
