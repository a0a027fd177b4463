#pragma once
// Editor of S_COMM_7: the layer-group name in the status bar, clearing the scale for the
// paste, coordinate-file and registered-figure commands with the copy command's return to the
// source attributes (one packed field), the status bar's dimensions while a line's end point is
// given, the shortest repetition times of the [連続] button for parallel lines, copy and move,
// and 2.5D viewpoints, blanks around the 2.5D separator, the proportional division method, and
// the figure-file kind with its combined list (one packed field).
#include "editors/framework/editor_form.h"

namespace pelko {

class A10_S_COMM_7 : public EditorForm {
public:
    explicit A10_S_COMM_7(Context& ctx);

    platform::Label L6{*this, "L6"};
    platform::CheckBox Ch名表示{*this, "Ch名表示"};
    platform::CheckBox Ch属性{*this, "Ch属性"};
    platform::CheckBox Ch倍率{*this, "Ch倍率"};
    platform::CheckBox Ch寸法表示{*this, "Ch寸法表示"};
    platform::Label Label2{*this, "Label2"};
    platform::HScrollBar Sc複線{*this, "Sc複線"};
    platform::Label L複線{*this, "L複線"};
    platform::Label Label3{*this, "Label3", 1};
    platform::HScrollBar Sc複写{*this, "Sc複写"};
    platform::Label L複写{*this, "L複写"};
    platform::Label Label4{*this, "Label4", 1};
    platform::HScrollBar Sc25D{*this, "Sc25D"};
    platform::Label L25D{*this, "L25D"};
    platform::Label Label1{*this, "Label1"};
    platform::CheckBox Chデータ区切{*this, "Chデータ区切"};
    platform::CheckBox Ch分割法{*this, "Ch分割法"};
    platform::CheckBox Ch同時表示{*this, "Ch同時表示"};
    platform::CheckBox Ch種類{*this, "Ch種類"};
    platform::VScrollBar VS{*this, "VS"};
    platform::StatusBar StBar{*this, "StBar"};

    // Composes S_COMM_7 from the controls, keeps it in EditValue1 and writes its row.
    void コマンド書込() override;

    void Sc複線_Change();
    void Sc複写_Change();
    void Sc25D_Change();

private:
    std::vector<int> keyRows() const override { return {st_.EditRow[1]}; }
    void loadFields() override;
    KeyDiagram keyDiagram() const override;

    // A slider's Change: its value into its label, then the write.
    void sliderChanged(const platform::ScrollBar& slider, platform::Label& shown);
};

}  // namespace pelko
