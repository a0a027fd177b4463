#pragma once
// Editor of R_CROSS_SET, Zo_dov's scaled cross-line cursor: whether it is set, whether its
// scale is in real or paper size, the smallest number of decimals of one scale step (a button
// that steps through 0 to 3), the smallest width of a step and the reference length in dots,
// and whether distances and coordinates are adjusted to the scale's smallest unit.
#include <array>

#include "editors/framework/editor_form.h"

namespace pelko {

class C01_R_CROSS_SET : public EditorForm {
public:
    explicit C01_R_CROSS_SET(Context& ctx);

    platform::Label L6{*this, "L6"};
    platform::CheckBox Ch目盛付{*this, "Ch目盛付"};
    platform::CheckBox Ch実寸法{*this, "Ch実寸法"};
    platform::CommandButton Cb最小桁{*this, "Cb最小桁"};
    // L1(1) and L2(1) have no caption: they lie around the sliders as their hover areas.
    std::array<platform::Label, 2> L1 = controlArray<platform::Label, 2>(*this, "L1");
    platform::Label L最小巾{*this, "L最小巾"};
    platform::HScrollBar Sc最小巾{*this, "Sc最小巾"};
    std::array<platform::Label, 2> L2 = controlArray<platform::Label, 2>(*this, "L2");
    platform::Label L基準長{*this, "L基準長"};
    platform::HScrollBar Sc基準長{*this, "Sc基準長"};
    platform::CheckBox Ch調整{*this, "Ch調整"};
    platform::StatusBar StBar{*this, "StBar"};

    // Composes R_CROSS_SET from the controls and writes its row.
    void コマンド書込() override;

    void Cb最小桁_Click();
    void Sc最小巾_Change();
    void Sc最小巾_Scroll() { Sc最小巾_Change(); }
    void Sc基準長_Change();
    void Sc基準長_Scroll() { Sc基準長_Change(); }

private:
    std::vector<int> keyRows() const override { return {st_.EditRow[1]}; }
    void loadFields() override;
    KeyDiagram keyDiagram() const override;
};

}  // namespace pelko
