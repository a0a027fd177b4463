#pragma once
// Editor of R_CROSS_ST1 to R_CROSS_ST30: the glyph of up to 30 straight lines that Zo_dov shows
// as the unit text of its scaled cross-line cursor, one line per key ("x1 y1 x2 y2" in glyph
// units, the origin at the top left, Y downwards).
//
// The four coordinate labels of each line are its data and are written as they stand; the
// lines in use are lines 0 to n-1, n being the count bar. The window draws the glyph in a
// preview frame, lets the user pick a line and move its end points with four sliders, set the
// count, and fill the glyph from the presets. It differs from the other editors in that it
// writes nothing while it loads: every activation selects the double-clicked key's line and
// writes all 30 rows (all emptied first, then the lines in use).
#include <array>

#include "editors/framework/editor_form.h"

namespace pelko {

class D01_R_CROSS_ST : public EditorForm {
public:
    static constexpr int kLines = 30;
    static constexpr int kLinesPerTab = 10;
    static constexpr int kPresets = 5;

    explicit D01_R_CROSS_ST(Context& ctx);

    platform::Label L6{*this, "L6"};
    platform::Frame Frame1{*this, "Frame1"};
    std::array<platform::Line, kLines> Lina = controlArray<platform::Line, kLines>(*this, "Lina");
    platform::TabStrip Tab1{*this, "Tab1"};
    platform::Label L始点{*this, "L始点"};
    platform::Label L終点{*this, "L終点"};
    std::array<platform::Label, 2> LXY = controlArray<platform::Label, 2>(*this, "LXY");
    std::array<platform::OptionButton, kLines> Opn = controlArray<platform::OptionButton, kLines>(*this, "Opn");
    std::array<platform::Label, kLines> L左 = controlArray<platform::Label, kLines>(*this, "L左");
    std::array<platform::Label, kLines> L上 = controlArray<platform::Label, kLines>(*this, "L上");
    std::array<platform::Label, kLines> L右 = controlArray<platform::Label, kLines>(*this, "L右");
    std::array<platform::Label, kLines> L下 = controlArray<platform::Label, kLines>(*this, "L下");
    platform::HScrollBar HS左{*this, "HS左"};
    platform::HScrollBar HS上{*this, "HS上"};
    platform::HScrollBar HS右{*this, "HS右"};
    platform::HScrollBar HS下{*this, "HS下"};
    platform::Frame Frame2{*this, "Frame2"};
    platform::HScrollBar Sc使用本数{*this, "Sc使用本数"};
    platform::Label L使用本数{*this, "L使用本数"};
    std::array<platform::OptionButton, kPresets> Op自動 =
        controlArray<platform::OptionButton, kPresets>(*this, "Op自動");
    platform::VScrollBar VS{*this, "VS"};

    // Empties the 30 rows and writes every line in use into its row.
    void コマンド書込() override;
    // Draws the preview from the labels and, unless loading, writes.
    void 文字作成();
    // Every preview line to the centre of the frame, hidden.
    void 線初期化();
    // Every coordinate label to "0".
    void ラベル初期化();
    // Free editing of the count on or off.
    void 直接on();
    void 直接off();

    void firstActivated() override;
    void Opn_Click(int index);
    void Opn_MouseDown(int index);
    void HS左_Change();
    void HS上_Change();
    void HS右_Change();
    void HS下_Change();
    void Sc使用本数_Change();
    void Op自動_Click(int index);
    void Op自動_MouseDown(int index);

    // The line the sliders show and change.
    int selectedLine() const { return selected_; }

private:
    std::vector<int> keyRows() const override;
    void loadFields() override;
    // The first write happens at activation.
    void loadWriteBack() override {}
    KeyDiagram keyDiagram() const override;

    // Cuts one start text into the four labels of line i.
    void loadLine(int i, const std::string& text);
    // The written text of line i, "" for a line of fewer than four fields.
    std::string lineText(int i) const;
    // Selects line i as Opn_Click does, also when Opn(i) is selected already.
    void selectLine(int i);
    // Shows the tab that holds line i.
    void showLinePage(int i);
    // A coordinate slider moved: the selected line's label takes its value.
    void coordinateChanged(std::array<platform::Label, kLines>& labels, const platform::ScrollBar& bar);

    int selected_ = 0;
};

}  // namespace pelko
