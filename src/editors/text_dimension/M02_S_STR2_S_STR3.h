#pragma once
// Editor of S_STR2 and S_STR3: how dimension values are shown (commas, zeros after the point,
// the (R)(φ) marks, the angle unit, what is done with the digits below the last one shown)
// and whether values, commas and points are full-width, a space stands for the comma and the
// text direction is corrected. Every field is one digit; every change writes both keys.
#include "editors/framework/editor_form.h"

namespace pelko {

class M02_S_STR2_S_STR3 : public EditorForm {
public:
    explicit M02_S_STR2_S_STR3(Context& ctx);

    std::array<platform::Frame, 2> Fr = controlArray<platform::Frame, 2>(*this, "Fr");
    platform::CheckBox Chカンマ{*this, "Chカンマ"};
    platform::CheckBox Ch0表示{*this, "Ch0表示"};
    platform::CommandButton Cbパイ表示{*this, "Cbパイ表示"};
    platform::CommandButton Cb角度単位{*this, "Cb角度単位"};
    platform::CommandButton Cb表示桁{*this, "Cb表示桁"};
    platform::CheckBox Ch寸法値{*this, "Ch寸法値"};
    platform::CheckBox Ch寸法カンマ{*this, "Ch寸法カンマ"};
    platform::CheckBox Ch寸法カンマ半角{*this, "Ch寸法カンマ半角"};
    platform::CheckBox Ch寸法ドット{*this, "Ch寸法ドット"};
    platform::CheckBox Ch補正{*this, "Ch補正"};

    // Composes both keys and writes both rows; the main window shows row ShowRow.
    void コマンド書込() override;
    // Parse the S_STR2 and S_STR3 start texts.
    void load00();
    void load01();

    void Cbパイ表示_Click();
    void Cb角度単位_Click();
    void Cb表示桁_Click();
    void Fr_MouseMove(int index);

private:
    std::vector<int> keyRows() const override { return editRows(2); }
    void loadFields() override;
    void afterLoad() override { st_.ShowRow = st_.KeyRow; }
    KeyDiagram keyDiagram() const override;

    // A box or button of key 0 (S_STR2) or 1 (S_STR3) changed: the key is shown and both are
    // written.
    void changed(int key);
};

}  // namespace pelko
