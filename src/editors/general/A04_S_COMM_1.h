#pragma once
// Editor of S_COMM_1: nine fields of everyday behaviour: the auto-save interval, temporary
// points at read points, where the two clock menus start, arrow keys in copy and parametric
// transform, the parallel-line command (packed: tens the clearing of checks, ones the Enter
// key), three packed options of erasing, three packed items of reading a drawing file, and
// the number of backup files.
//
// The backup-count slider writes even while the window loads, so a parsed count is written
// (and explained in the status bar) at once.
#include <array>

#include "editors/framework/editor_form.h"

namespace pelko {

class A04_S_COMM_1 : public EditorForm {
public:
    explicit A04_S_COMM_1(Context& ctx);

    std::array<platform::Label, 3> L6 = controlArray<platform::Label, 3>(*this, "L6");
    platform::Label Label1{*this, "Label1"};
    platform::Label Lセーブ{*this, "Lセーブ"};
    platform::Label Label2{*this, "Label2"};
    platform::HScrollBar Scセーブ{*this, "Scセーブ"};
    platform::CheckBox Ch仮点{*this, "Ch仮点"};
    platform::Frame Frame1{*this, "Frame1"};
    platform::Label Label3{*this, "Label3"};
    platform::CheckBox Ch左クロック{*this, "Ch左クロック"};
    platform::Label Label4{*this, "Label4"};
    platform::CheckBox Ch右クロック{*this, "Ch右クロック"};
    platform::CheckBox Ch矢印キー{*this, "Ch矢印キー"};
    platform::Frame Frame2{*this, "Frame2"};
    platform::Label Label5{*this, "Label5"};
    platform::CommandButton Cbクリアー{*this, "Cbクリアー"};
    platform::CheckBox Ch複線の時{*this, "Ch複線の時"};
    platform::CheckBox Ch節間消去{*this, "Ch節間消去"};
    platform::CheckBox Ch選択順{*this, "Ch選択順"};
    platform::CheckBox Ch消去{*this, "Ch消去"};
    platform::CheckBox Ch文字{*this, "Ch文字"};
    platform::CheckBox Ch印刷{*this, "Ch印刷"};
    platform::CheckBox Ch線色{*this, "Ch線色"};
    platform::Label Lバックアップ{*this, "Lバックアップ"};
    platform::HScrollBar Scバックアップ{*this, "Scバックアップ"};
    platform::VScrollBar VS{*this, "VS"};
    platform::StatusBar StBar{*this, "StBar"};

    // Composes S_COMM_1 from the controls and writes it into the catalogue.
    void コマンド書込() override;
    // Explains the backup count in the status bar.
    void BKmes();

    void Cbクリアー_Click();
    void Scセーブ_Change();
    void Scバックアップ_Change();

private:
    std::vector<int> keyRows() const override { return {st_.EditRow[1]}; }
    void loadFields() override;
    KeyDiagram keyDiagram() const override;
};

}  // namespace pelko
