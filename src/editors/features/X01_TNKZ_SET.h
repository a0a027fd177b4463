#pragma once
// Editor of TNKZ_SET, Zo_dov's sky-map (天空図) and sky-factor settings: the radius of the
// sky-map circle, four display and calculation flags, the form of the building-position
// table, three point colours, two text kinds, the hatch-line angle of buildings, two line
// colours, the threshold of the OK/NG mark with the colour of the scale lines, and the radius
// of the triangle-method sky map. Nine fields; several pack one option per decimal digit.
#include "editors/framework/editor_form.h"

namespace pelko {

class X01_TNKZ_SET : public EditorForm {
public:
    explicit X01_TNKZ_SET(Context& ctx);

    platform::Frame Frame1{*this, "Frame1"};
    platform::Label Label4{*this, "Label4"};
    platform::Label L円半径{*this, "L円半径"};
    platform::HScrollBar Sc円半径{*this, "Sc円半径"};
    platform::CheckBox Ch作図指定{*this, "Ch作図指定"};
    platform::CheckBox Ch計算指定{*this, "Ch計算指定"};
    platform::CheckBox Ch面積{*this, "Ch面積"};
    platform::CheckBox Ch測定面{*this, "Ch測定面"};
    platform::CheckBox Ch建物位置{*this, "Ch建物位置"};
    platform::Label Label2{*this, "Label2"};
    platform::ComboBox Cm分点色{*this, "Cm分点色"};
    platform::Label Label1{*this, "Label1"};
    platform::ComboBox Cm時間点色{*this, "Cm時間点色"};
    platform::Label Label3{*this, "Label3"};
    platform::ComboBox Cm点色{*this, "Cm点色"};
    platform::Label Label12{*this, "Label12"};
    platform::ComboBox Cm表示文字種{*this, "Cm表示文字種"};
    platform::Label Label5{*this, "Label5"};
    platform::ComboBox Cm文字種{*this, "Cm文字種"};
    platform::Label Label10{*this, "Label10"};
    platform::Label Lハッチ線{*this, "Lハッチ線"};
    platform::HScrollBar Scハッチ線{*this, "Scハッチ線"};
    platform::Label Label6{*this, "Label6"};
    platform::ComboBox Cm枠線色{*this, "Cm枠線色"};
    platform::Label Label8{*this, "Label8"};
    platform::ComboBox Cmハッチ色{*this, "Cmハッチ色"};
    platform::Label Label11{*this, "Label11"};
    platform::Label L線角{*this, "L線角"};
    platform::HScrollBar HS線角{*this, "HS線角"};
    platform::Label Label9{*this, "Label9"};
    platform::ComboBox Cm目盛線色{*this, "Cm目盛線色"};
    platform::Label Label7{*this, "Label7"};
    platform::Label L半径{*this, "L半径"};
    platform::HScrollBar Sc半径{*this, "Sc半径"};

    // Composes TNKZ_SET from the controls and writes its row.
    void コマンド書込() override;

    void Sc円半径_Change();
    void HS線角_Change();
    void Scハッチ線_Change();
    void Sc半径_Change();

private:
    std::vector<int> keyRows() const override { return {st_.EditRow[1]}; }
    void loadFields() override;
    KeyDiagram keyDiagram() const override;

    void parse(const std::string& text);
};

}  // namespace pelko
