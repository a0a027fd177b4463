#pragma once
// Editor of three keys, each alone in its major item: ZF_SET (the coordinate-file output:
// decimals, (m) unit, YX order, TAB separator, the base-position dialog), SL_SET (range
// selection and copy/move: the attributes of 「指定属性選択」, a PM hour that draws with the
// write attributes, the clock menu after data selection, scale and angle, direction, XY
// scale) and CU_SET (measurement and its spreadsheet output). Every change writes all three
// rows; the main labels show the row of the key whose control changed last.
#include <array>

#include "editors/framework/editor_form.h"

namespace pelko {

class N01_ZF_SET_CU_SET : public EditorForm {
public:
    explicit N01_ZF_SET_CU_SET(Context& ctx);

    // The blue bands Lab(1) and Lab(3), made before their titles Lab(0) and Lab(2) so that the
    // titles lie above them.
    platform::Label Lab1{*this, "Lab", 1};
    platform::Label Lab3{*this, "Lab", 3};
    platform::Label Lab0{*this, "Lab", 0};
    platform::Label Lab2{*this, "Lab", 2};
    std::array<platform::Label*, 4> Lab{&Lab0, &Lab1, &Lab2, &Lab3};

    // ZF_SET
    platform::Frame Fr0{*this, "Fr", 0};
    platform::Label Label2{*this, "Label2"};
    platform::Label Label1{*this, "Label1"};
    platform::ComboBox Cm座標{*this, "Cm座標"};
    platform::ComboBox Cm角度{*this, "Cm角度"};
    platform::Label Label5{*this, "Label5"};
    platform::CheckBox Chm単位{*this, "Chm単位"};
    platform::CheckBox ChYX書込{*this, "ChYX書込"};
    platform::CheckBox Ch数値区切{*this, "Ch数値区切"};
    platform::CheckBox Chセット{*this, "Chセット"};

    // CU_SET
    platform::Frame Fr4{*this, "Fr", 4};
    platform::CheckBox Ch測定単位{*this, "Ch測定単位"};
    platform::CheckBox Ch角度単位{*this, "Ch角度単位"};
    platform::Label Label3{*this, "Label3"};
    platform::ComboBox Cm桁数{*this, "Cm桁数"};
    platform::Label Label4{*this, "Label4"};
    platform::Label Lh{*this, "Lh"};
    platform::ComboBox Cm文字種番号{*this, "Cm文字種番号"};
    platform::CheckBox Chー値{*this, "Chー値"};
    platform::CheckBox Ch0表示{*this, "Ch0表示"};
    platform::CheckBox Chカンマ表示{*this, "Chカンマ表示"};
    platform::CheckBox Ch単位表示{*this, "Ch単位表示"};
    platform::CommandButton Cb_結果表示{*this, "Cb_結果表示"};
    platform::CheckBox Ch式計算{*this, "Ch式計算"};
    platform::CheckBox Ch測定{*this, "Ch測定"};

    // SL_SET
    platform::Label Label8{*this, "Label8"};
    std::array<platform::Frame, 3> Frm = controlArray<platform::Frame, 3>(*this, "Frm");
    platform::Label Label7{*this, "Label7"};
    platform::CommandButton Cb_レイヤ{*this, "Cb_レイヤ"};
    platform::CheckBox Ch線色{*this, "Ch線色"};
    platform::CheckBox Ch線種{*this, "Ch線種"};
    platform::Label Label6{*this, "Label6"};
    platform::ComboBox Cm時間{*this, "Cm時間"};
    platform::CheckBox Ch左{*this, "Ch左"};
    platform::CheckBox Ch右{*this, "Ch右"};
    platform::CheckBox Ch選択後{*this, "Ch選択後"};
    platform::Label L選択後{*this, "L選択後"};
    platform::CommandButton Cb_左am4{*this, "Cb_左am4"};
    platform::CheckBox Ch倍率角度{*this, "Ch倍率角度"};
    platform::CheckBox Ch方向{*this, "Ch方向"};
    platform::CheckBox Chマウス倍率{*this, "Chマウス倍率"};

    platform::StatusBar StBar{*this, "StBar"};

    // Composes the three keys from the controls, writes their rows and shows row ShowRow in
    // the main window's labels.
    void コマンド書込() override;
    // Parse the start texts of ZF_SET, SL_SET and CU_SET, each key on its own; a field its
    // control refuses stays as read and the later fields are still read.
    void load00();
    void load01();
    void load02();

    void Fr_MouseMove(int index);
    void Frm_MouseMove(int index);
    void Chセット_MouseMove();
    void Ch倍率角度_MouseMove();
    void Ch方向_MouseMove();

    void Ch選択後_Click();
    void Chー値_Click();
    void Cb_レイヤ_Click();
    void Cb_左am4_Click();
    void Cb_結果表示_Click();

private:
    std::vector<int> keyRows() const override { return editRows(3); }
    void loadFields() override;
    void afterLoad() override { st_.ShowRow = st_.KeyRow; }
    KeyDiagram keyDiagram() const override;

    // A value control of key `key` (1 ZF_SET, 2 SL_SET, 3 CU_SET) changed: unless loading, the
    // focus goes to List1, that key's row is shown and all three keys are written.
    void changed(int key);
};

}  // namespace pelko
