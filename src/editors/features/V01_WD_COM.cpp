/*
 * Edits the WD_COM key with seven check boxes in Frame1: six mark the clock-menu commands that are
 * used only for the moment, and the seventh sets the return to the earlier layer and line colour
 * and type. loadFields reads the row's fields through HeldParse and ticks the boxes. A field that
 * a box refuses is kept in held_, so コマンド書込 can join it back as read. コマンド書込 builds the seven
 * fields from the boxes and writes the row.
 */
#include "editors/features/V01_WD_COM.h"

#include <string>

#include "editors/framework/fields.h"
#include "platform/text/number.h"

namespace pelko {

namespace {

// Seven fields, one per box, in the order of kCaptions; it is handed to startText along with the
// row's value.
constexpr std::string_view kBuiltinDefault = "0 0 0 0 0 0 0";
constexpr const char* kMajorItemCaption =
    "◎標準クロックメニューにより選択した包絡、消去、伸縮、複線、中心線および文字コマンドを一時的に使用し、元のコマンドにもどる設定";

// Each entry holds the caption for a ticked box, then the one for an unticked box; the return box
// says "-1" where the others say "1".
constexpr std::array<DigitCaptions, V01_WD_COM::kBoxes> kCaptions{{
    {"1 包絡", "0 包絡"},
    {"1 消去", "0 消去"},
    {"1 伸縮", "0 伸縮"},
    {"1 複線", "0 複線"},
    {"1 中線", "0 中線"},
    {"1 文字", "0 文字"},
    {"-1 割込み前のレイヤと線色・種に戻る", " 0 割込み前のレイヤと線色・種に戻らない"},
}};
// The return box's design caption has a full-width space where the clicked one has a blank.
constexpr std::string_view kReturnDesignCaption = " 0　割込み前のレイヤと線色・種に戻らない";
// The command boxes are 0 to 5 and share one row, so kBoxLefts has only six entries; the layout
// loop must skip this index.
constexpr int kReturnBox = 6;
constexpr int kBoxLefts[] = {120, 1200, 2280, 3240, 4320, 5400};

constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎標準クロックメニューにより選択した包絡、消去、伸縮、複線、中心線および",
    "  文字コマンドを一時的に使用し、元のコマンドにもどる設定",
    "  （AUTOモードクロックメニューを除く）",
    "",
    "※一時的に使用するコマンドの設定は環境設定ファイルでのみ行える。",
    "  クロックメニューで一時的に使用するコマンドを通常のコマンド選択にするには",
    "  再度クロックメニューでそのコマンドを選択する。",
    "  一時的に使用するコマンドに対応した数値に[1]を記述する。",
    "        (包絡)(消去)(伸縮)(複線)(中線)(文字)",
    "          ①    ②    ③    ④    ⑤    ⑥ ",
    "           |     |     |     |     |     | ",
    "WD_COM =   0     0     0     0     0     0    0",
    "                                              |",
    "                                             ⑦[-1]にすると割込み前のレイヤと",
    "                                             　線色・種に戻る。ただし、コマン",
    "                                             　ド毎のレイヤ設定が優先される。",
    "",
    "",
};

const platform::Font kBoxFont{"ＭＳ ゴシック", 9, false};

}  // namespace

V01_WD_COM::V01_WD_COM(Context& ctx)
    : EditorForm(ctx, "V01_WD_COM", "◎標準クロックメニューにより選択した包絡、消去、伸縮、複線、中心線", 6800, 2600) {
    Lab1.move(0, 0, 10005, 375);
    designBandText(Lab0, 600, 105, "および、文字コマンドを一時的に使用し、元のコマンドにもどる設定");
    designKeyName(Frame1, 120, 500, 6495, 1100, "[WD_COM]");
    // Every box joins Frame1 and takes kBoxFont. Only the six command boxes are placed here; the
    // return box gets its own row below them.
    for (int k = 0; k < kBoxes; ++k) {
        platform::CheckBox& box = Ch[static_cast<std::size_t>(k)];
        box.setContainer(&Frame1);
        box.setFont(kBoxFont);
        if (k < kReturnBox) {
            box.move(kBoxLefts[k], 360, 1000, 225);
            box.setCaption(std::string(kCaptions[static_cast<std::size_t>(k)].off));
        }
    }
    Ch[kReturnBox].move(120, 720, 4725, 225);
    Ch[kReturnBox].setCaption(std::string(kReturnDesignCaption));
    Cm解説.move(2040, 1660, 1500, 375);
    Cm編集終了[0].move(3540, 1660, 1500, 375);
    Cm編集終了[1].move(5040, 1660, 1500, 375);
    Cm編集終了[1].setToolTipText(std::string(" 大項目：") + kMajorItemCaption + " ");
    List1.move(120, 2520, 735, 240);

    // This runs after the design captions are set, so each box gets its click captions from
    // kCaptions.
    for (std::size_t k = 0; k < Ch.size(); ++k) useDigitBox(Ch[k], kCaptions[k]);
}

void V01_WD_COM::loadFields() {
    Lab1.setBackColor(kTitleBandBack);
    parseKey([&] {
        // A number a box refuses stays as read; the later fields are still read.
        HeldParse f(held_, st_.EditRow[1], startText(st_.EditValue[1], kBuiltinDefault));
        // If the text ends early, the boxes not reached keep their unticked design state and the
        // return field is not read.
        for (int k = 0; k < kReturnBox; ++k) {
            f.box(Ch[static_cast<std::size_t>(k)]);
            if (f.atEnd()) return;
        }
        // The return field: the box writes only "-1" and "0", so any other number ("1", "-2",
        // "0.5") stays as read with the box unticked; further fields are ignored.
        const double back = platform::text::leadingNumber(f.next());
        // "-1" ticks the box, and "0" leaves it unticked with nothing held.
        if (back == -1) Ch[kReturnBox].setValue(1);
        else if (back != 0) f.holdLast(Ch[kReturnBox]);
    });
}

void V01_WD_COM::コマンド書込() {
    std::vector<std::string> fields;
    for (int k = 0; k < kReturnBox; ++k) fields.push_back(boxValue(Ch[static_cast<std::size_t>(k)]));
    // The return field is composed as the diagram's ⑦ expects: "-1" when ticked, "0" otherwise.
    fields.push_back(Ch[kReturnBox].value() == 1 ? "-1" : "0");
    st_.EditValue[1] = held_.join(st_.EditRow[1], fields);
    writeKey(st_.EditRow[1], st_.EditValue[1]);
}

KeyDiagram V01_WD_COM::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
