#pragma once
// Editor of LAYSCALE, the default scale of each of the sixteen layer groups 0 to F: a reduction
// 1/N (N set with the sliders of a SliderNumber shared by all groups), an enlargement M/1 (M
// set with the slider Scs) or 0, which leaves the group's scale as it is. Each group's scale is
// a fraction in two labels, numerator L子 and denominator L母, the only store of the scales.
#include <array>
#include <string>

#include "editors/framework/editor_form.h"
#include "editors/units_cursor/slider_number.h"

namespace pelko {

// An enlargement M/1 as LAYSCALE writes it: 1/M taken to single precision, cut (not rounded)
// to eight decimals, without trailing zeros ("0.5", "0.33333334", "0.00999999"); reading
// it back gives M again for M = 1 to 100.
std::string reciprocalText(int m);

class G01_LAYSCALE : public EditorForm {
public:
    static constexpr int kGroups = 16;

    explicit G01_LAYSCALE(Context& ctx);

    platform::Label L6{*this, "L6", 2};
    std::array<platform::OptionButton, kGroups> OpLs = controlArray<platform::OptionButton, kGroups>(*this, "OpLs");
    std::array<platform::Label, kGroups> L子 = controlArray<platform::Label, kGroups>(*this, "L子");
    std::array<platform::Label, kGroups> Lスラッシュ = controlArray<platform::Label, kGroups>(*this, "Lスラッシュ");
    std::array<platform::Label, kGroups> L母 = controlArray<platform::Label, kGroups>(*this, "L母");
    std::array<platform::HScrollBar, 3> HSs = controlArray<platform::HScrollBar, 3>(*this, "HSs");
    std::array<platform::Label, 3> La = controlArray<platform::Label, 3>(*this, "La");
    platform::Label Label17{*this, "Label17"};
    platform::HScrollBar Scs{*this, "Scs"};

    // Composes LAYSCALE from the sixteen fractions and writes its row.
    void コマンド書込() override;

    void OpLs_MouseDown(int index) { OpLs_Click(index); }
    void OpLs_Click(int index);
    void OpLs_DblClick();
    void HSs_Change(int index);
    void HSs_Scroll(int index) { HSs_Change(index); }
    void Scs_Change();
    void Scs_Scroll() { Scs_Change(); }

private:
    std::vector<int> keyRows() const override { return {st_.EditRow[1]}; }
    void loadFields() override;
    KeyDiagram keyDiagram() const override;

    // The selected group's labels.
    std::size_t selected() const;
    // The group's scale as the key writes it.
    std::string groupText(std::size_t group) const;
    // Whether Scs and the sliders can show the group's fraction exactly.
    bool slidersCanShow(std::size_t group) const;

    SliderNumber number_{kLayerScaleSliders, st_, {&HSs[2], &HSs[1], &HSs[0]}, {&La[0], &La[1], &La[2]}};
};

}  // namespace pelko
