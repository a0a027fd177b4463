#pragma once
// Editor of S_COMM_8 and S_COMM_9, side by side. S_COMM_8: the reading state of display-only
// layers (three packed options), a field without meaning, saving and reading the dimension
// settings (two packed options), the screen colour of dimension values, no temporary display
// after parametric changes, moves and copies (three packed options), ending the layer list by a
// right click, sensing the mouse wheel while drawing, the line-attribute dialog's swapped
// clicks and the arc preset of the three-point command. S_COMM_9: the radius of auxiliary real
// points, the rubber-band line type of continuous lines, and the block tree's translucency
// with its transparency. Every change writes both rows; the pointer's height over the window
// picks the row the main window shows.
#include <array>

#include "editors/framework/editor_form.h"

namespace pelko {

class A11_S_COMM_8 : public EditorForm {
public:
    explicit A11_S_COMM_8(Context& ctx);

    // Index 2 names S_COMM_8, index 0 S_COMM_9; index 1 is not used by this window.
    std::array<platform::Label, 3> L6 = controlArray<platform::Label, 3>(*this, "L6");
    platform::CheckBox Ch尺度変更{*this, "Ch尺度変更"};
    platform::CheckBox Ch読取点{*this, "Ch読取点"};
    platform::CheckBox Ch基準線{*this, "Ch基準線"};
    platform::CheckBox Chブロック{*this, "Chブロック"};
    platform::CheckBox Ch保存{*this, "Ch保存"};
    platform::CheckBox Ch読込{*this, "Ch読込"};
    std::array<platform::Label, 5> Label7 = controlArray<platform::Label, 5>(*this, "Label7");
    platform::ComboBox Cm文字色{*this, "Cm文字色"};
    platform::CheckBox Ch複写{*this, "Ch複写"};
    platform::CheckBox Ch移動{*this, "Ch移動"};
    platform::CheckBox Chパラメ{*this, "Chパラメ"};
    platform::CheckBox Ch一覧表示{*this, "Ch一覧表示"};
    platform::CheckBox Ch感知{*this, "Ch感知"};
    platform::CheckBox Ch線属性{*this, "Ch線属性"};
    platform::CheckBox Ch3点指示{*this, "Ch3点指示"};
    std::array<platform::HScrollBar, 3> HSc = controlArray<platform::HScrollBar, 3>(*this, "HSc");
    platform::Label L無効{*this, "L無効"};
    platform::Label L線種{*this, "L線種"};
    platform::Frame Frame2{*this, "Frame2"};
    platform::CheckBox Chブロックツリー{*this, "Chブロックツリー"};
    platform::Label L透過率{*this, "L透過率"};
    platform::VScrollBar VS{*this, "VS"};
    platform::StatusBar StBar{*this, "StBar"};
    platform::Frame Frame1{*this, "Frame1"};
    platform::Label Lmes{*this, "Lmes"};

    // Composes both keys from the controls and writes both rows.
    void コマンド書込() override;
    // The hint on the display-only layers' reading state.
    void 表示msg();
    // Parse S_COMM_8 (EditValue1) and S_COMM_9 (EditValue2), each in its own error scope.
    void load00();
    void load01();

    void Cm文字色_Click() { liveWrite(); }
    void HSc_Change(int index);
    void HSc_Scroll(int index) { HSc_Change(index); }
    void Form_MouseMove(int button, int shift, double x, double y) override;
    void Ch尺度変更_MouseMove();
    void Frame1_MouseMove() { parkHintPanel(); }

private:
    std::vector<int> keyRows() const override { return {st_.EditRow[1], st_.EditRow[2]}; }
    void loadFields() override;
    KeyDiagram keyDiagram() const override;
};

}  // namespace pelko
