/*
 * Edits the LD2_RV and RD2_RV keys as two frames of twelve hour boxes: ChL for the left-drag row
 * EditBaseRow and ChR for the right-drag row EditBaseRow + 1. On load, parseHours fills each array
 * from its handed-over text, or from the all-ones built-in default, through a HeldParse that keeps
 * in held_ whatever a box cannot hold. コマンド書込 writes only the row named by ShowRow. So
 * loadWriteBack sets ShowRow to each row in turn, and a box click first sets ShowRow to its own
 * row. A box caption follows its value even while loading, but nothing is written until loading is
 * over.
 */
#include "editors/general/A02_LRD2_RD2.h"

#include <string>

#include "editors/framework/fields.h"
#include "platform/text/number.h"

namespace pelko {

using platform::rgb;

namespace {

constexpr std::string_view kBuiltinDefault = "1    1    1    1    1    1    1    1    1    1    1    1";

constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎一般設定",
    "",
    "  ※「クロックメニューによる線色等切替え機能」の時間ごとの設定",
    "    環境設定ファイルでのみ設定可（環境設定ファイルへの書出不可）",
    "    0:無効   1:有効（初期値は全て「1」）（「#」を削除して使用する）",
    "    左ドラッグの時間ごとの切替え機能設定",
    "          0時  1時  2時  3時  4時  5時  6時  7時  8時  9時 10時 11時",
    "LD2_RV =   1    1    1    1    1    1    1    1    1    1    1    1 ",
    "    右ドラッグの時間ごとの切替え機能設定",
    "RD2_RV =   1    1    1    1    1    1    1    1    1    1    1    1 ",
    "",
    "",
};

// " 7 時有効" / "11 時無効": the hour in two places and whether it is on.
std::string hourCaption(int hour, int value) {
    // Pads one-digit hours with a leading space so the twelve captions line up: hour 7 gives " 7"
    // and hour 11 stays "11". Any value other than 1 reads as 無効.
    std::string h = std::to_string(hour);
    if (h.size() < 2) h = " " + h;
    return h + (value == 1 ? " 時有効" : " 時無効");
}

std::vector<std::string> composeHours(const std::array<platform::CheckBox, 12>& boxes) {
    std::vector<std::string> fields;
    for (const platform::CheckBox& b : boxes) fields.push_back(std::to_string(b.value()));
    return fields;
}

}  // namespace

A02_LRD2_RD2::A02_LRD2_RD2(Context& ctx) : EditorForm(ctx, "A02_LRD2_RD2", "◎一般設定", 6500, 4900) {
    Label1.move(120, 60, 6200, 480);
    Label1.setCaption("「クロックメニューによる線色等切替え機能」の時間ごとの設定\n"
                      "環境設定ファイルでのみ設定可（環境設定ファイルへの書出不可）");
    Label1.setAlignment(platform::Alignment::Center);
    const std::array<const char*, 2> frameKeys{"[LD2_RV]", "[RD2_RV]"};
    const std::array<const char*, 2> notes{"\n左ドラッグの時間ごとの切替え機能設定", "\n右ドラッグの時間ごとの切替え機能設定"};
    for (std::size_t f = 0; f < 2; ++f) {
        const int left = f == 0 ? 60 : 3220;
        designKeyName(Fr[f], left, 600, 3100, 2160, frameKeys[f]);
        std::array<platform::CheckBox, 12>& boxes = f == 0 ? ChL : ChR;
        for (int h = 0; h < 12; ++h) {
            platform::CheckBox& b = boxes[static_cast<std::size_t>(h)];
            b.setContainer(&Fr[f]);
            // Two columns of six: hours 0 to 5 sit at left 120 and hours 6 to 11 at 1560, with
            // rows 300 apart, so hour 7 sits at (1560, 600).
            b.move(h < 6 ? 120 : 1560, 300 + 300 * (h % 6), 1320, 255);
            b.setFont({"ＭＳ ゴシック", 9, false});
            b.setValue(1);
            b.setCaption(hourCaption(h, 1));
        }
        Label2[f].move(left, 2820, 3100, 480);
        Label2[f].setCaption(notes[f]);
        Label2[f].setForeColor(platform::kWhite);
        Label2[f].setBackColor(kNoteBack);
        Label2[f].setAlignment(platform::Alignment::Center);
        Fr[f].onMouseMove = [this, f](int, int, double, double) { Fr_MouseMove(static_cast<int>(f)); };
    }
    Cm解説.move(1200, 3480, 1300, 375);
    Cm編集終了[0].move(2640, 3480, 1300, 375);
    Cm編集終了[1].move(4080, 3480, 1300, 375);
    List1.move(120, 5000, 735, 240);
    useHoverArming();

    for (int h = 0; h < 12; ++h) {
        ChL[static_cast<std::size_t>(h)].onClick = [this, h] { ChL_Click(h); };
        ChR[static_cast<std::size_t>(h)].onClick = [this, h] { ChR_Click(h); };
    }
}

std::vector<int> A02_LRD2_RD2::keyRows() const { return {st_.EditBaseRow, st_.EditBaseRow + 1}; }

void A02_LRD2_RD2::parseHours(std::array<platform::CheckBox, 12>& boxes, const std::string& handedOver, int row) {
    parseKey([&] {
        // An hour its box cannot hold (no number, a number with decimals or one the box
        // refuses) stays as read, and the later hours are still read.
        HeldParse f(held_, row, startText(handedOver, kBuiltinDefault));
        // An empty token keeps the whole text as read.
        for (std::size_t h = 0; h < boxes.size() && !f.atEnd(); ++h)
            if (!f.takeWhole(boxes[h], [&](short) { boxes[h].setValue(platform::text::toInt16(platform::text::toNumber(f.last()))); }) &&
                f.last().empty()) {
                // At the last hour no later box is left to tie the hold to, so it is kept as a
                // surplus field; otherwise the boxes after hour h carry it.
                if (h + 1 == boxes.size()) f.holdWholeKey(NoControl::SurplusField);
                else f.holdWholeKey(std::vector<HeldControls>(boxes.begin() + static_cast<std::ptrdiff_t>(h) + 1, boxes.end()));
            }
    });
}

void A02_LRD2_RD2::loadFields() {
    parseHours(ChL, st_.EditValue[1], st_.EditBaseRow);
    load01();
}

void A02_LRD2_RD2::load01() { parseHours(ChR, st_.EditValue[2], st_.EditBaseRow + 1); }

// Writes both rows after loading, because コマンド書込 writes only ShowRow's row; ShowRow is left on the
// RD2_RV row afterwards.
void A02_LRD2_RD2::loadWriteBack() {
    st_.ShowRow = st_.EditBaseRow;
    コマンド書込();
    st_.ShowRow = st_.EditBaseRow + 1;
    コマンド書込();
}

void A02_LRD2_RD2::コマンド書込() {
    const std::string text = held_.join(st_.ShowRow, composeHours(st_.ShowRow == st_.EditBaseRow ? ChL : ChR));
    writeKeys({{st_.ShowRow, text}});
}

void A02_LRD2_RD2::hourClicked(std::array<platform::CheckBox, 12>& boxes, int hour, int row) {
    platform::CheckBox& b = boxes[static_cast<std::size_t>(hour)];
    // The caption is refreshed before the loading check, so values set by the parse also show
    // their 有効 or 無効 text.
    b.setCaption(hourCaption(hour, b.value()));
    if (loading()) return;
    moveFocusToSink();
    st_.ShowRow = row;
    コマンド書込();
}

void A02_LRD2_RD2::ChL_Click(int hour) { hourClicked(ChL, hour, st_.EditBaseRow); }
void A02_LRD2_RD2::ChR_Click(int hour) { hourClicked(ChR, hour, st_.EditBaseRow + 1); }

void A02_LRD2_RD2::Fr_MouseMove(int index) {
    if (!takeHover()) return;
    selectRow(st_.EditBaseRow + index);
}

KeyDiagram A02_LRD2_RD2::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
