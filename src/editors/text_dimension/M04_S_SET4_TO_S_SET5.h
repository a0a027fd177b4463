#pragma once
// Editor of S_SET4 and S_SET5: six switches for dimension objects (selection by line type and
// colour, dimension line and value as one object, continuing the last dimension-line angle,
// decimals of angle dimensions, what a changed dimension value does, text end points in the
// dimension command, what copying does to dimension objects), and the one to ten leader angles
// that Zo_dov's "引出角" button steps through. Every change writes both keys.
#include "editors/framework/editor_form.h"

namespace pelko {

class M04_S_SET4_TO_S_SET5 : public EditorForm {
public:
    explicit M04_S_SET4_TO_S_SET5(Context& ctx);

    std::array<platform::Frame, 2> Fr = controlArray<platform::Frame, 2>(*this, "Fr");
    platform::CheckBox Ch選択{*this, "Ch選択"};
    platform::CheckBox Ch図形化{*this, "Ch図形化"};
    platform::CheckBox Ch継続{*this, "Ch継続"};
    platform::CheckBox Ch端点読取{*this, "Ch端点読取"};
    platform::CheckBox Ch寸法設定{*this, "Ch寸法設定"};
    platform::Label Label2{*this, "Label2"};
    platform::HScrollBar Sc小数桁数{*this, "Sc小数桁数"};
    platform::Label L小数桁数{*this, "L小数桁数"};
    platform::CommandButton CB変更時{*this, "CB変更時"};
    std::array<platform::OptionButton, 10> Opb = controlArray<platform::OptionButton, 10>(*this, "Opb");
    std::array<platform::Label, 10> Ls = controlArray<platform::Label, 10>(*this, "Ls");
    platform::HScrollBar Sch{*this, "Sch"};
    platform::Label Label1{*this, "Label1"};

    // Composes both keys and writes both rows; the main window shows row ShowRow.
    void コマンド書込() override;
    // Parse the S_SET4 and S_SET5 start texts.
    void load00();
    void load01();
    // Colours the angle labels and enables the slots that can be chosen.
    void チェック0();

    void Sc小数桁数_Change();
    void CB変更時_Click();
    void Opb_MouseDown(int index);
    void Opb_Click(int index);
    void Sch_Change();
    void Fr_MouseMove(int index);

private:
    std::vector<int> keyRows() const override;
    void loadFields() override;
    void afterLoad() override { st_.ShowRow = st_.KeyRow; }
    KeyDiagram keyDiagram() const override;

    // An S_SET4 control changed: S_SET4 is shown and both keys are written.
    void changedSet4();
    std::string handedOver(std::size_t key) const;
    // The slot of the first angle "0", which ends the list (10: none).
    int listEnd() const;
};

}  // namespace pelko
