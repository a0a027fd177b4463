#include "editors/units_cursor/D01_R_CROSS_ST.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <tuple>

#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"
#include "jwf/glyph_line.h"
#include "platform/forms/flag_guard.h"
#include "platform/text/number.h"

namespace pelko {

using platform::rgb;

namespace {

constexpr const char* kCaption = "◎目盛り付きクロスラインカーソルに表示する単位の線文字データの作成";
constexpr const char* kCancelTip =
    " 大項目：◎目盛り付きクロスラインカーソルに表示する単位の線文字データの作成　(環境ファイルでのみ設定可) ";

// The preview: the glyph's origin at the centre of the 3000-twip frame, one unit 80 twips.
constexpr int kFrameSize = 3000;
constexpr int kCentre = 1500;
constexpr int kUnit = 80;
// The coordinate sliders' range.
constexpr int kCoordMin = -20;
constexpr int kCoordMax = 20;

constexpr platform::Color kLabelBack = rgb(236, 233, 216);

constexpr std::array<std::string_view, D01_R_CROSS_ST::kPresets> kPresetCaptions{"線文字作成", "ｍ", "Km", "尺",
                                                                                 "間"};

struct GlyphLine {
    int x1, y1, x2, y2;
};
// The preset glyphs: the letter K, 尺 and 間.
constexpr GlyphLine kPresetKm[] = {{0, 0, 0, 7}, {5, 0, 0, 5}, {3, 4, 6, 7}};
constexpr GlyphLine kPresetShaku[] = {{0, 0, 7, 0}, {0, 1, 0, 5}, {0, 5, -2, 7},
                                      {6, 1, 6, 4}, {1, 3, 6, 3}, {4, 4, 7, 7}};
constexpr GlyphLine kPresetKen[] = {
    {2, -3, 2, 9},  {6, -3, 6, 2},  {12, -3, 12, 9}, {5, 3, 5, 8},   {9, 3, 9, 8},
    {2, -3, 7, -3}, {2, -1, 6, -1}, {2, 1, 7, 1},    {5, 3, 10, 3},  {5, 5, 10, 5},
    {5, 7, 10, 7},  {8, -3, 13, -3}, {8, -1, 13, -1}, {8, 1, 8, -2}, {8, 1, 13, 1},
};

constexpr std::string_view kKeyDiagram[] = {
    "",
    "◎目盛り付きクロスラインカーソルに表示する単位の線文字データの作成",
    "",
    "    (環境ファイルでのみ設定可)",
    "    文字の左上を基準点(0 0)として線の始点(X Y)と終点(X Y)座標を記載する",
    "    （ Y 座標は下方向が＋値）",
    "    （最大線数:30   「CROSS_ST1」 ～ 「CROSS_ST30」 で記述）",
    "",
    "   【 Km 】を使用する場合の記述例（１文字目の#を削除して使用する）",
    "    [ K ]を表示",
    "R_CROSS_ST1  =  0  0  0  7",
    "R_CROSS_ST2  =  5  0  0  5",
    "R_CROSS_ST3  =  3  4  6  7",
    "",
    "   【 尺 】を使用する場合の記述例（１文字目の#を削除して使用する）",
    "    [ 尺 ]を表示",
    "R_CROSS_ST1  =  0  0  7  0",
    "R_CROSS_ST2  =  0  1  0  5",
    "R_CROSS_ST3  =  0  5 -2  7",
    "R_CROSS_ST4  =  6  1  6  4",
    "R_CROSS_ST5  =  1  3  6  3",
    "R_CROSS_ST6  =  4  4  7  7",
    "   mm以外の単位指定が設定されていて、かつmm以外の単位の入力状態のときは、",
    "   実寸法の目盛付クロスラインカーソルに表示される単位は上記で記載した線文字",
    "   データになる。",
    "   この線文字データの記述が無い場合は\"+\"の記号が表示される。",
    "   ただし、「ｍ」の設定では無視される。",
    "",
    "",
};

// Layout. The line rows lie on the tab pages, ten to a page, below two heading lines. The four
// coordinate sliders stand under the tab in two rows, the X sliders above the Y sliders, each
// under the heading of its point.
constexpr int kTabLeft = 3420;
constexpr int kTabTop = 60;
constexpr int kTabWidth = 3120;
constexpr int kTabHeight = 3690;
constexpr int kRowTop = 930;
constexpr int kRowPitch = 270;
constexpr int kRowHeight = 255;
constexpr int kOptionLeft = 90;
constexpr int kOptionWidth = 600;
constexpr std::array<int, 4> kColumnLeft{750, 1290, 1890, 2430};
constexpr int kColumnWidth = 540;
constexpr int kSliderTop = kTabTop + kTabHeight + 60;
constexpr int kSliderPitch = 300;

// A label's text read as a glyph coordinate for the preview: its leading number, or nothing when
// that lies beyond 16 bits (the line then stays where it was drawn).
std::optional<double> previewCoordinate(const platform::Label& label) {
    try {
        const double v = platform::text::leadingNumber(label.caption());
        if (!std::isfinite(v) || std::fabs(v) > 32767) return std::nullopt;
        return v;
    } catch (const platform::text::Overflow&) {
        return std::nullopt;
    }
}

int previewTwips(double coordinate) { return static_cast<int>(std::lround(kCentre + kUnit * coordinate)); }

}  // namespace

D01_R_CROSS_ST::D01_R_CROSS_ST(Context& ctx) : EditorForm(ctx, "D01_R_CROSS_ST", kCaption, 7100, 5760) {
    Cm編集終了[1].setToolTipText(kCancelTip);
    designKeyName(L6, 300, 60, 3000, 255, "[R_CROSS_ST1 ～]");
    Frame1.move(300, 360, kFrameSize, kFrameSize);
    for (platform::Line& line : Lina) {
        line.setContainer(&Frame1);
        line.setPoints(kCentre, kCentre, kCentre, kCentre);
    }
    Tab1.move(kTabLeft, kTabTop, kTabWidth, kTabHeight);
    Tab1.setTabs({"01～10", "11～20", "21～30"});
    auto heading = [&](platform::Label& l, int left, int top, int width, const char* caption) {
        l.setContainer(&Tab1);
        l.move(left, top, width, 240);
        l.setAlignment(platform::Alignment::Center);
        l.setCaption(caption);
    };
    heading(L始点, kColumnLeft[0], 450, 2 * kColumnWidth, "始　点");
    heading(L終点, kColumnLeft[2], 450, 2 * kColumnWidth, "終　点");
    heading(LXY[0], kColumnLeft[0], 690, 2 * kColumnWidth, "( X　　　Y )");
    heading(LXY[1], kColumnLeft[2], 690, 2 * kColumnWidth, "( X　　　Y )");
    for (int i = 0; i < kLines; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int page = i / kLinesPerTab + 1;
        const int top = kRowTop + kRowPitch * (i % kLinesPerTab);
        platform::OptionButton& b = Opn[k];
        b.setContainer(&Tab1, page);
        b.move(kOptionLeft, top, kOptionWidth, kRowHeight);
        b.setGraphical(true);
        b.setCaption((i < 9 ? "線0" : "線") + std::to_string(i + 1));
        std::array<platform::Label*, 4> labels{&L左[k], &L上[k], &L右[k], &L下[k]};
        for (std::size_t c = 0; c < labels.size(); ++c) {
            platform::Label& l = *labels[c];
            l.setContainer(&Tab1, page);
            l.move(kColumnLeft[c], top, kColumnWidth, kRowHeight);
            l.setBorder(true);
            l.setAlignment(platform::Alignment::Center);
            l.setCaption("0");
        }
        b.onClick = [this, i] { Opn_Click(i); };
        b.onMouseDown = [this, i](int, int, double, double) { Opn_MouseDown(i); };
    }
    // x1 under 始点 and x2 under 終点 in the first row, y1 and y2 in the second.
    const std::array<std::tuple<platform::HScrollBar*, int, int>, 4> sliders{
        {{&HS左, kColumnLeft[0], 0}, {&HS上, kColumnLeft[0], 1}, {&HS右, kColumnLeft[2], 0}, {&HS下, kColumnLeft[2], 1}}};
    for (auto [bar, left, row] : sliders) {
        bar->move(kTabLeft + left, kSliderTop + kSliderPitch * row, 2 * kColumnWidth, 255);
        designSlider(*bar, kCoordMin, kCoordMax, 1, 0);
    }
    Frame2.move(300, 3600, kFrameSize, 660);
    Frame2.setCaption("線文字作成で使用する線の本数");
    Sc使用本数.setContainer(&Frame2);
    Sc使用本数.move(150, 300, 2160, 255);
    designSlider(Sc使用本数, 0, kLines, 1, 0);
    L使用本数.setContainer(&Frame2);
    designValueLabel(L使用本数, 2430, 270, 450, 300, "1");
    const std::array<int, kPresets> presetLeft{300, 1560, 2160, 2760, 3360};
    const std::array<int, kPresets> presetWidth{1200, 540, 540, 540, 540};
    for (int k = 0; k < kPresets; ++k) {
        const auto i = static_cast<std::size_t>(k);
        Op自動[i].move(presetLeft[i], 4500, presetWidth[i], 375);
        Op自動[i].setGraphical(true);
        Op自動[i].setCaption(std::string(kPresetCaptions[i]));
        Op自動[i].onClick = [this, k] { Op自動_Click(k); };
        Op自動[i].onMouseDown = [this, k](int, int, double, double) { Op自動_MouseDown(k); };
    }
    Cm解説.move(4080, 4500, 900, 375);
    Cm編集終了[0].move(5040, 4500, 900, 375);
    Cm編集終了[1].move(6000, 4500, 900, 375);
    VS.move(60, 360, 180, kFrameSize);
    useGridHeightBar(VS);
    List1.move(120, 6000, 735, 240);

    HS左.onChange = [this] { HS左_Change(); };
    HS上.onChange = [this] { HS上_Change(); };
    HS右.onChange = [this] { HS右_Change(); };
    HS下.onChange = [this] { HS下_Change(); };
    Sc使用本数.onChange = [this] { Sc使用本数_Change(); };
    keepDisableMarkAtLoad();
}

std::vector<int> D01_R_CROSS_ST::keyRows() const {
    std::vector<int> rows;
    for (int i = 0; i < kLines; ++i) rows.push_back(st_.EditRow[1] + i);
    return rows;
}

void D01_R_CROSS_ST::loadFields() {
    // Nothing here can refuse a value: the texts go into labels as they stand, and the count
    // stays within the bar's range.
    if (st_.LoopK < 1) {
        線初期化();
        ラベル初期化();
        Sc使用本数.setValue(1);
        return;
    }
    const int n = std::clamp(std::min(st_.LoopJ, static_cast<int>(st_.EditValues.size())), 0, kLines);
    for (int i = 0; i < n; ++i) loadLine(i, st_.EditValues[static_cast<std::size_t>(i)]);
    Sc使用本数.setValue(n);
    文字作成();
}

void D01_R_CROSS_ST::loadLine(int i, const std::string& text) {
    // x1, y1 and x2 are cut from the front; a label for which no blank remains keeps its text,
    // and the end Y takes all that is left (so surplus fields are written back unchanged).
    const auto k = static_cast<std::size_t>(i);
    FieldCutter f(separateGlyphCells(text));
    for (platform::Label* l : {&L左[k], &L上[k], &L右[k]}) {
        if (f.lastField()) break;
        l->setCaption(f.next());
    }
    L下[k].setCaption(f.takeRest());
}

void D01_R_CROSS_ST::firstActivated() {
    st_.ShowRow = st_.KeyRow;
    st_.PickIndex = st_.KeyRow - st_.EditRow[1];
    const int pick = st_.PickIndex;
    if (pick >= 0 && pick < kLines && Opn[static_cast<std::size_t>(pick)].visible()) {
        Opn[static_cast<std::size_t>(pick)].setValue(true);
    } else {
        Opn[0].setValue(true);
        selectRow(st_.EditRow[1]);
    }
    showLinePage(selected_);
    コマンド書込();
}

std::string D01_R_CROSS_ST::lineText(int i) const {
    const auto k = static_cast<std::size_t>(i);
    const std::array<const platform::Label*, 4> labels{&L左[k], &L上[k], &L右[k], &L下[k]};
    for (const platform::Label* l : labels)
        if (l->caption().empty()) return {};
    return joinFields({L左[k].caption(), L上[k].caption(), L右[k].caption(), L下[k].caption()});
}

void D01_R_CROSS_ST::コマンド書込() {
    // Every row is written, the rows of lines not in use empty: the grid always holds exactly
    // the lines in use.
    std::vector<std::pair<int, std::string>> rows;
    for (int i = 0; i < kLines; ++i) {
        std::string text;
        if (Opn[static_cast<std::size_t>(i)].visible()) {
            text = lineText(i);
            if (i == 0) st_.EditValue[1] = text;
        }
        rows.emplace_back(st_.EditRow[1] + i, std::move(text));
    }
    writeKeys(rows, false);
    platform::FlexGrid& g = grid();
    if (st_.ShowRow >= 1 && st_.ShowRow < g.rows()) g.setRow(st_.ShowRow);
    main().Ch無効.setEnabled(true);
}

void D01_R_CROSS_ST::文字作成() {
    for (int i = 0; i < kLines; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const auto x1 = previewCoordinate(L左[k]), y1 = previewCoordinate(L上[k]);
        const auto x2 = previewCoordinate(L右[k]), y2 = previewCoordinate(L下[k]);
        if (!x1 || !y1 || !x2 || !y2) continue;
        // A line with equal ends would not show: a point is drawn one unit long upwards.
        double endX = *x2, endY = *y2;
        if (*x1 == *x2) endY -= 1;
        else if (*y1 == *y2) endX -= 1;
        Lina[k].setPoints(previewTwips(*x1), previewTwips(*y1), previewTwips(endX), previewTwips(endY));
    }
    if (st_.LoadingFlag != kTrue) コマンド書込();
}

void D01_R_CROSS_ST::線初期化() {
    for (platform::Line& line : Lina) {
        line.setPoints(kCentre, kCentre, kCentre, kCentre);
        line.setVisible(false);
    }
}

void D01_R_CROSS_ST::ラベル初期化() {
    for (auto* labels : {&L左, &L上, &L右, &L下})
        for (platform::Label& l : *labels) l.setCaption("0");
}

void D01_R_CROSS_ST::直接on() {
    Frame2.setEnabled(true);
    Sc使用本数.setEnabled(true);
    L使用本数.setEnabled(true);
}

void D01_R_CROSS_ST::直接off() {
    Frame2.setEnabled(false);
    Sc使用本数.setEnabled(false);
    L使用本数.setEnabled(false);
}

void D01_R_CROSS_ST::Opn_Click(int index) {
    const auto k = static_cast<std::size_t>(index);
    selected_ = index;
    for (auto* labels : {&L左, &L上, &L右, &L下}) {
        for (platform::Label& l : *labels) l.setBackColor(kLabelBack);
        (*labels)[k].setBackColor(kChosenBack);
    }
    selectRow(st_.EditRow[1] + index);
    showLinePage(index);
    // The sliders show the line's coordinates; one the slider cannot take (beyond -20..20)
    // leaves that slider where it is, and the label keeps its text until the slider moves.
    platform::FlagGuard guard(st_.SetGuard);
    const std::array<std::pair<platform::Label*, platform::ScrollBar*>, 4> pairs{
        {{&L左[k], &HS左}, {&L上[k], &HS上}, {&L右[k], &HS右}, {&L下[k], &HS下}}};
    for (auto [label, bar] : pairs) {
        const auto v = captionNumber(label->caption());
        if (v && bar->inRange(static_cast<int>(*v))) bar->setValue(static_cast<int>(*v));
    }
}

void D01_R_CROSS_ST::Opn_MouseDown(int) { moveFocusToSink(); }

void D01_R_CROSS_ST::selectLine(int i) {
    platform::OptionButton& b = Opn[static_cast<std::size_t>(i)];
    if (b.value()) Opn_Click(i);
    else b.setValue(true);
}

void D01_R_CROSS_ST::showLinePage(int i) {
    if (i < 0 || i >= kLines) return;
    Tab1.setSelectedIndex(i / kLinesPerTab + 1);
}

void D01_R_CROSS_ST::coordinateChanged(std::array<platform::Label, kLines>& labels, const platform::ScrollBar& bar) {
    if (st_.SetGuard == kTrue) return;
    platform::Label& label = labels[static_cast<std::size_t>(selected_)];
    if (!label.visible()) return;
    label.setCaption(std::to_string(bar.value()));
    文字作成();
    moveFocusToSink();
}

void D01_R_CROSS_ST::HS左_Change() { coordinateChanged(L左, HS左); }
void D01_R_CROSS_ST::HS上_Change() { coordinateChanged(L上, HS上); }
void D01_R_CROSS_ST::HS右_Change() { coordinateChanged(L右, HS右); }
void D01_R_CROSS_ST::HS下_Change() { coordinateChanged(L下, HS下); }

void D01_R_CROSS_ST::Sc使用本数_Change() {
    const int n = Sc使用本数.value();
    L使用本数.setCaption(std::to_string(n));
    for (int i = 0; i < kLines; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const bool inUse = i < n;
        Lina[k].setVisible(inUse);
        Opn[k].setVisible(inUse);
        L左[k].setVisible(inUse);
        L上[k].setVisible(inUse);
        L右[k].setVisible(inUse);
        L下[k].setVisible(inUse);
    }
    liveWrite();
}

void D01_R_CROSS_ST::Op自動_Click(int index) {
    ラベル初期化();
    selected_ = 0;
    switch (index) {
        case 0:
            // An empty glyph to draw: the user raises the count and moves the lines.
            線初期化();
            Sc使用本数.setValue(0);
            直接on();
            selectLine(0);
            return;
        case 1:
            // Zo_dov's own unit text: no glyph rows at all.
            線初期化();
            ラベル初期化();
            直接off();
            Sc使用本数.setValue(0);
            コマンド書込();
            return;
        default: break;
    }
    std::span<const GlyphLine> preset;
    if (index == 2) preset = kPresetKm;
    else if (index == 3) preset = kPresetShaku;
    else preset = kPresetKen;
    線初期化();
    ラベル初期化();
    直接off();
    for (std::size_t i = 0; i < preset.size(); ++i) {
        L左[i].setCaption(std::to_string(preset[i].x1));
        L上[i].setCaption(std::to_string(preset[i].y1));
        L右[i].setCaption(std::to_string(preset[i].x2));
        L下[i].setCaption(std::to_string(preset[i].y2));
    }
    // The preset's lines are shown and written also when the count is already theirs.
    const int n = static_cast<int>(preset.size());
    if (Sc使用本数.value() == n) Sc使用本数_Change();
    else Sc使用本数.setValue(n);
    文字作成();
    selectLine(0);
}

void D01_R_CROSS_ST::Op自動_MouseDown(int) { moveFocusToSink(); }

KeyDiagram D01_R_CROSS_ST::keyDiagram() const { return kKeyDiagram; }

}  // namespace pelko
