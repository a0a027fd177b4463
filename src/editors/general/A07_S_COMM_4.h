#pragma once
// Editor of S_COMM_4: the cross-line cursor, attributes from display-only layers, reverse
// drawing and search order, the clock menus after AUTO mode and for every command, how
// layer hiding acts (ones digit) with the left AM6 clock menu's exception (tens digit),
// keeping the line command's dimension value, and the dot range of the point and data search.
#include <array>

#include "editors/framework/editor_form.h"

namespace pelko {

class A07_S_COMM_4 : public EditorForm {
public:
    explicit A07_S_COMM_4(Context& ctx);

    platform::Label L6{*this, "L6"};
    platform::VScrollBar VS{*this, "VS"};
    platform::StatusBar StBar{*this, "StBar"};
    platform::Label Label1{*this, "Label1"};
    platform::ComboBox Cmクロス{*this, "Cmクロス"};
    platform::CheckBox Ch属性{*this, "Ch属性"};
    platform::CheckBox Ch描画{*this, "Ch描画"};
    platform::CheckBox Chサーチ{*this, "Chサーチ"};
    platform::Label Label8{*this, "Label8"};
    platform::ComboBox Cmクロックメニュー{*this, "Cmクロックメニュー"};
    platform::CheckBox Ch標準クロック{*this, "Ch標準クロック"};
    platform::CheckBox Chレイヤ切替{*this, "Chレイヤ切替"};
    std::array<platform::Label, 2> L1 = controlArray<platform::Label, 2>(*this, "L1");
    platform::ComboBox Cmレイヤ{*this, "Cmレイヤ"};
    platform::CheckBox Ch寸法値{*this, "Ch寸法値"};
    std::array<platform::Label, 2> Label2 = controlArray<platform::Label, 2>(*this, "Label2");
    platform::HScrollBar Sc読取ドット{*this, "Sc読取ドット"};
    platform::Label L読取ドット{*this, "L読取ドット"};

    // Composes S_COMM_4 from the controls and writes its row.
    void コマンド書込() override;

    void Cmクロス_Click() { liveWrite(); }
    void Cmクロックメニュー_Click() { liveWrite(); }
    void Cmレイヤ_Click() { liveWrite(); }
    void Sc読取ドット_Change();
    void Sc読取ドット_Scroll() { Sc読取ドット_Change(); }

private:
    std::vector<int> keyRows() const override { return {st_.EditRow[1]}; }
    void loadFields() override;
    KeyDiagram keyDiagram() const override;
};

}  // namespace pelko
