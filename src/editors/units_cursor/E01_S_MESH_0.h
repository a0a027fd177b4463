#pragma once
// Editor of S_MESH_0, the scale marks Zo_dov shows on its drawing: whether and how marks are
// shown, whether their points can be picked, the X and Y intervals (two labels sharing the
// sliders of one SliderNumber, switched by two option buttons), the smallest distance of shown
// marks and whether the intervals are in real size.
#include <array>

#include "editors/framework/editor_form.h"
#include "editors/units_cursor/slider_number.h"

namespace pelko {

class E01_S_MESH_0 : public EditorForm {
public:
    explicit E01_S_MESH_0(Context& ctx);

    platform::Label L6{*this, "L6", 2};
    platform::Label Label4{*this, "Label4"};
    platform::ComboBox Cm目盛{*this, "Cm目盛"};
    platform::CheckBox Ch目盛読取{*this, "Ch目盛読取"};
    platform::Frame Frame1{*this, "Frame1"};
    std::array<platform::OptionButton, 2> O間隔 = controlArray<platform::OptionButton, 2>(*this, "O間隔");
    std::array<platform::Label, 2> L間隔 = controlArray<platform::Label, 2>(*this, "L間隔");
    std::array<platform::HScrollBar, 3> HSs = controlArray<platform::HScrollBar, 3>(*this, "HSs");
    // La(1) to La(3), the captions beside the sliders.
    std::array<platform::Label, 3> La = controlArray<platform::Label, 3>(*this, "La", 1);
    platform::Label Label3{*this, "Label3"};
    platform::Label L最小間隔{*this, "L最小間隔"};
    platform::HScrollBar Sc最小間隔{*this, "Sc最小間隔"};
    platform::CheckBox Ch実寸法指定{*this, "Ch実寸法指定"};

    // Composes S_MESH_0 from the controls and writes its row.
    void コマンド書込() override;

    void Cm目盛_Click();
    void O間隔_MouseDown(int index);
    void O間隔_Click(int index);
    void HSs_Change(int index);
    void HSs_Scroll(int index) { HSs_Change(index); }
    void Sc最小間隔_Change();
    void Sc最小間隔_Scroll() { Sc最小間隔_Change(); }

private:
    std::vector<int> keyRows() const override { return {st_.EditRow[1]}; }
    void loadFields() override;
    KeyDiagram keyDiagram() const override;

    SliderNumber number_{kMeshSliders, st_, {&HSs[2], &HSs[1], &HSs[0]}, {&La[0], &La[1], &La[2]}};
};

}  // namespace pelko
