#pragma once
// Editor of R_STR0_00, Zo_dov's unit other than mm and m: how many mm one unit is (set with the
// sliders of a SliderNumber, two decimals), whether input and dimensions use it, whether
// dimensions show it and the 0 before the point, and the unit's text.
#include <array>
#include <optional>
#include <string>

#include "editors/framework/editor_form.h"
#include "editors/framework/free_text.h"
#include "editors/units_cursor/slider_number.h"

namespace pelko {

class B01_R_STR0_00 : public EditorForm {
public:
    explicit B01_R_STR0_00(Context& ctx);

    platform::Label L6{*this, "L6", 2};
    platform::Frame Frame1{*this, "Frame1"};
    std::array<platform::HScrollBar, 4> HSs = controlArray<platform::HScrollBar, 4>(*this, "HSs");
    std::array<platform::Label, 4> La = controlArray<platform::Label, 4>(*this, "La");
    platform::Label L数値{*this, "L数値"};
    platform::CheckBox Ch指定単位{*this, "Ch指定単位"};
    platform::CheckBox Ch寸法単位{*this, "Ch寸法単位"};
    platform::CheckBox Ch単位表示{*this, "Ch単位表示"};
    platform::CheckBox Ch0表示{*this, "Ch0表示"};
    platform::Label Label22{*this, "Label22", 3};
    platform::TextBox T文字{*this, "T文字"};
    platform::StatusBar StBar{*this, "StBar"};

    // Composes R_STR0_00 from the controls and writes its row.
    void コマンド書込() override;

    void HSs_Change(int index);
    void HSs_Scroll(int index) { HSs_Change(index); }
    void T文字_Change();

private:
    std::vector<int> keyRows() const override { return {st_.EditRow[1]}; }
    void loadFields() override;
    void afterLoad() override;
    KeyDiagram keyDiagram() const override;

    // Field 1 as read when the sliders cannot hold it.
    std::optional<std::string> mmAsRead_;
    SliderNumber number_{kUnitSliders, st_, {&HSs[3], &HSs[2], &HSs[1], &HSs[0]}, {&La[0], &La[1], &La[2], &La[3]}};
    FreeText unitText_{T文字, " ,", [this](std::string_view hint) { showHint(hint); }};
};

}  // namespace pelko
