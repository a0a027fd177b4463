/*
 * Edits LAYSCALE, whose sixteen layer-group scales are held as numerator/denominator label pairs.
 * loadFields reads each key token into a pair: a decimal below 1 that is an enlargement becomes
 * M/1, and anything else becomes 1/token. groupText turns each pair back into its token, and
 * コマンド書込 joins the tokens into the row. Selecting a group loads its pair into Scs and the shared
 * SliderNumber under SetGuard, so their Change handlers do not write back. Moving Scs or a
 * denominator slider rewrites only the selected pair.
 */
#include "editors/units_cursor/G01_LAYSCALE.h"

#include <cmath>
#include <limits>
#include <string>

#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"
#include "platform/forms/flag_guard.h"
#include "platform/text/number.h"

namespace pelko {

namespace text = platform::text;
using platform::rgb;

namespace {

// The text used when the row has none: every group 0, except E read as 1/100 and F as 1/1. These
// are the same captions the constructor gives the labels.
constexpr std::string_view kBuiltinDefault = "0   0   0   0   0   0   0   0   0   0   0   0   0   0 100   1";

// The largest enlargement M/1 the window handles, and also the top of Scs's range.
constexpr int kMaxEnlargement = 100;

constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎レイヤーグループごとのスケール設定",
    "",
    "　　各レイヤーグループごとのスケールの既定値を記述します。",
    "　　0 を指定したレイヤーグループのスケール変更は行いません。",
    "　（既にデータの存在するレイヤーグループのスケールは変更しません）",
    "    縮尺設定可能範囲は 0.01～3000000 (S=100/1 ～ S=1/3000000)です。",
    "",
    "  記述例",
    "　　　　　[0] [1] [2] [3] [4] [5] [6] [7] [8] [9] [A] [B] [C] [D] [E] [F]",
    "LAYSCALE = 0   0   0   0   0   0   0   0   0   0   0   0   0   0  100  1",
    "",
    "",
    "　　【縮小でスケール設定する際のヒント】",
    "　　縮小の数値を指定するスライダーは設定しやすいように桁数制限をかけています。",
    "　　設定値が1/2～1/9までの範囲の場合、桁数は1",
    "　　設定値が1/10～1/99までの範囲の場合、桁数は2",
    "　　設定値が1/100～1/999までの範囲の場合、桁数は3",
    "　　以下同様にして1/3,000,000まで最適な桁数を選んでください。",
    "　　スライダーを直接操作して1/1000より小さい縮小設定値を指定するのは困難です。",
    "　　その際、縮小スライダーを選択した状態で矢印キー・PageUpキー・PageDownキー",
    "　　を使用すると設定かなり設定しやすくなります。",
    "",
    "",
};

const platform::Font kSlashFont{"MS UI Gothic", 12, false};

// The number a label shows, as a real number; 0 for a text that is none, infinity for a
// number beyond the range of a double (which stands as read, as any other scale the window
// cannot show).
double labelNumber(const std::string& caption) {
    try {
        return text::leadingNumber(caption);
    } catch (const text::Overflow&) {
        return std::numeric_limits<double>::infinity();
    }
}

}  // namespace

std::string reciprocalText(int m) {
    const float r = static_cast<float>(1.0 / m);
    // Float 1/3 is 0.3333333433, so k is 33333334 and the text is "0.33333334"; for m = 1 k is
    // exactly 100000000 and the text is just "1".
    const auto k = static_cast<long long>(std::floor(static_cast<double>(r) * 100000000.0));
    const long long whole = k / 100000000, eighths = k % 100000000;
    std::string out = std::to_string(whole);
    if (eighths == 0) return out;
    std::string decimals = std::to_string(eighths);
    // Puts back the leading zeros to_string drops: for m = 100 the float is 0.0099999998, k is
    // 999999 (six digits), padded to 00999999.
    decimals.insert(0, 8 - decimals.size(), '0');
    // Trailing zeros go, so m = 2 turns 50000000 into "5" and gives "0.5".
    decimals.erase(decimals.find_last_not_of('0') + 1);
    return out + "." + decimals;
}

G01_LAYSCALE::G01_LAYSCALE(Context& ctx)
    : EditorForm(ctx, "G01_LAYSCALE", "◎レイヤーグループごとのスケール設定", 6900, 4640) {
    designKeyName(L6, 240, 60, 1500, 225, "[LAYSCALE]");
    // Groups 0 to 7 in the left column, 8 to F in the right one.
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    for (std::size_t i = 0; i < kGroups; ++i) {
        const int left = i < 8 ? 120 : 3480;
        const int top = 360 + static_cast<int>(i % 8) * 330;
        OpLs[i].move(left, top, 900, 300);
        OpLs[i].setGraphical(true);
        OpLs[i].setCaption(std::string(1, kDigits[i]) + "：　 S=");
        designValueLabel(L子[i], left + 960, top, 840, 300, i >= 14 ? "1" : "0");
        Lスラッシュ[i].move(left + 1830, top, 210, 300);
        Lスラッシュ[i].setFont(kSlashFont);
        Lスラッシュ[i].setAlignment(platform::Alignment::Center);
        Lスラッシュ[i].setCaption("/");
        designValueLabel(L母[i], left + 2070, top, 1200, 300, i == 14 ? "100" : i == 15 ? "1" : "0");
    }
    // Group 0 starts selected, as loadFields also selects it after reading the key.
    OpLs[0].setValue(true);
    // The denominator's sliders top group first: ×10000, ×100, ×1.
    for (int row = 0; row < 3; ++row) {
        La[static_cast<std::size_t>(row)].move(120, 3060 + row * 270, 1260, 210);
        La[static_cast<std::size_t>(row)].setAlignment(platform::Alignment::Right);
        // Row 0 gets HSs[2], so HSs[2] is the top denominator group and HSs[0] the units, the
        // order number_ is built with.
        HSs[static_cast<std::size_t>(2 - row)].move(1440, 3060 + row * 270, 2520, 210);
    }
    number_.design();
    Label17.move(4140, 3060, 600, 210);
    Label17.setCaption("拡大：");
    Label17.setAlignment(platform::Alignment::Right);
    Scs.move(4800, 3060, 1890, 210);
    designSlider(Scs, 0, kMaxEnlargement, 10, 1);

    Cm解説.move(4140, 3540, 840, 375);
    Cm編集終了[0].move(4995, 3540, 840, 375);
    Cm編集終了[1].move(5850, 3540, 840, 375);
    List1.move(240, 5000, 735, 240);

    for (int i = 0; i < kGroups; ++i) {
        platform::OptionButton& option = OpLs[static_cast<std::size_t>(i)];
        // A mouse-down already selects the group, before the click arrives.
        option.onMouseDown = [this, i](int, int, double, double) { OpLs_MouseDown(i); };
        option.onClick = [this, i] { OpLs_Click(i); };
        option.onDblClick = [this] { OpLs_DblClick(); };
    }
    for (int i = 0; i < 3; ++i) {
        HSs[static_cast<std::size_t>(i)].onChange = [this, i] { HSs_Change(i); };
        HSs[static_cast<std::size_t>(i)].onScroll = [this, i] { HSs_Scroll(i); };
    }
    Scs.onChange = [this] { Scs_Change(); };
    Scs.onScroll = [this] { Scs_Scroll(); };
}

void G01_LAYSCALE::loadFields() {
    parseKey([&] {
        // startText falls back to kBuiltinDefault when the row has no value.
        FieldCutter f(startText(st_.EditValue[1], kBuiltinDefault));
        for (std::size_t i = 0; i < kGroups; ++i) {
            const std::string token = f.next();
            // A number beyond the range of a double stands as read, as a negative one does.
            double c = -1;
            try {
                c = text::leadingNumber(token);
            } catch (const text::Overflow&) {
            }
            if (c == 0) {
                L子[i].setCaption("0");
                L母[i].setCaption("0");
            } else if (c > 0 && c < 1 && text::roundHalfEven(1 / c) <= kMaxEnlargement) {
                L子[i].setCaption(std::to_string(static_cast<int>(text::roundHalfEven(1 / c))));
                L母[i].setCaption("1");
            } else {
                // A reduction 1/N. A negative scale and an enlargement above 100 have no place
                // in the window: they stand as read, as 1/that number, which writes them back
                // unchanged.
                L子[i].setCaption("1");
                L母[i].setCaption(token);
            }
            // With fewer than sixteen fields, the later groups keep the captions they already
            // held.
            if (f.atEnd()) return;
        }
    });
    // Selecting group 0 after all labels are filled loads its pair into the sliders and writes the
    // key.
    OpLs_Click(0);
}

void G01_LAYSCALE::コマンド書込() {
    std::vector<std::string> groups;
    for (std::size_t i = 0; i < kGroups; ++i) groups.push_back(groupText(i));
    st_.EditValue[1] = joinFields(groups);
    writeKey(st_.EditRow[1], st_.EditValue[1]);
}

std::string G01_LAYSCALE::groupText(std::size_t i) const {
    const double denominator = labelNumber(L母[i].caption());
    // A denominator of 0, or a caption with no leading number, writes 0: the group's scale is left
    // unchanged.
    if (denominator == 0) return "0";
    // Any denominator other than 1 goes out as its caption text: a reduction, or a scale kept as
    // read.
    if (denominator != 1) return L母[i].caption();
    const std::optional<long> m = captionNumber(L子[i].caption());
    // Only the window's own enlargements 1 to 100 have a numerator other than 1.
    if (!m || *m < 1 || *m > kMaxEnlargement) return L母[i].caption();
    // 5/1 writes "0.2", and 1/1 writes "1".
    return reciprocalText(static_cast<int>(*m));
}

std::size_t G01_LAYSCALE::selected() const {
    // An out-of-range SelIndex falls back to group 0, so the label arrays are never indexed past
    // 15.
    return st_.SelIndex >= 0 && st_.SelIndex < kGroups ? static_cast<std::size_t>(st_.SelIndex) : 0;
}

bool G01_LAYSCALE::slidersCanShow(std::size_t i) const {
    const std::optional<long> numerator = captionNumber(L子[i].caption());
    // Scs must take the numerator (1 for any reduction), and number_ must reproduce the
    // denominator exactly.
    return numerator && Scs.inRange(static_cast<int>(*numerator)) && number_.canShow(L母[i].caption());
}

void G01_LAYSCALE::OpLs_Click(int index) {
    st_.SelIndex = index;
    for (std::size_t i = 0; i < kGroups; ++i) {
        const platform::Color back = static_cast<int>(i) == index ? kChosenBack : kLightGrey;
        L子[i].setBackColor(back);
        L母[i].setBackColor(back);
    }
    // A scale read from the key text that the sliders cannot show leaves them as they are.
    const std::size_t g = selected();
    if (slidersCanShow(g)) {
        // Holding SetGuard makes Scs_Change and the SetGuard-guarded compose of HSs_Change return
        // at once, so setting the sliders does not overwrite the pair being shown.
        platform::FlagGuard guard(st_.SetGuard);
        Scs.setValue(static_cast<int>(*captionNumber(L子[g].caption())));
        number_.split(L母[g].caption());
    }
    liveWrite();
}

// The selected group's scale becomes 0: left as it is. The sliders stay.
void G01_LAYSCALE::OpLs_DblClick() {
    const std::size_t g = selected();
    L子[g].setCaption("0");
    L母[g].setCaption("0");
    コマンド書込();
}

void G01_LAYSCALE::HSs_Change(int) {
    // compose() gives nothing while SetGuard is held, which keeps slider moves made by OpLs_Click
    // and Scs_Change from landing in the labels.
    if (auto composed = number_.compose()) {
        const std::size_t g = selected();
        L母[g].setCaption(*composed);
        // Any denominator slider move makes the group a reduction 1/N, even if it was an
        // enlargement.
        L子[g].setCaption("1");
        liveWrite(Focus::Keep);
    }
}

void G01_LAYSCALE::Scs_Change() {
    if (st_.SetGuard == kTrue) return;
    const std::size_t g = selected();
    const int v = Scs.value();
    L子[g].setCaption(std::to_string(v));
    // Scs at 5 gives 5/1; Scs at 0 gives 0/0, the unchanged scale.
    L母[g].setCaption(v == 0 ? "0" : "1");
    {
        platform::FlagGuard guard(st_.SetGuard);
        // HSs[0] is the lowest denominator group, so the sliders read 1 for an enlargement and 0
        // for 0, matching L母. The guard keeps HSs_Change from turning the pair into 1/1.
        HSs[0].setValue(v == 0 ? 0 : 1);
        HSs[1].setValue(0);
        HSs[2].setValue(0);
    }
    liveWrite(Focus::Keep);
}

KeyDiagram G01_LAYSCALE::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
