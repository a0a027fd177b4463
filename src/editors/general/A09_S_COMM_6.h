#pragma once
// Editor of S_COMM_6: the Undo limit, how pasting picks layer, line colour and line type, the
// idle time not counted as drawing time, two drawing-time options, the items preselected by
// the measurement (tens) and spreadsheet (ones) commands, and key commands in AUTO mode. The
// key-customisation editor reads the last character of this key's value to write as the
// AUTO-mode switch, so the written text always ends with that digit.
#include <array>

#include "editors/framework/editor_form.h"

namespace pelko {

class A09_S_COMM_6 : public EditorForm {
public:
    explicit A09_S_COMM_6(Context& ctx);

    platform::Label L6{*this, "L6"};
    platform::VScrollBar VS{*this, "VS"};
    std::array<platform::Label, 5> Label2 = controlArray<platform::Label, 5>(*this, "Label2");
    platform::HScrollBar Sc回数{*this, "Sc回数"};
    platform::Label L回数{*this, "L回数"};
    platform::CommandButton Cbレイヤ{*this, "Cbレイヤ"};
    platform::CheckBox Ch線色{*this, "Ch線色"};
    platform::CheckBox Ch線種{*this, "Ch線種"};
    platform::HScrollBar Sc未操作時間{*this, "Sc未操作時間"};
    platform::Label L未操作時間{*this, "L未操作時間"};
    platform::CheckBox Ch作図時間{*this, "Ch作図時間"};
    platform::CheckBox Chステータス{*this, "Chステータス"};
    platform::ComboBox Cm測定コマンド{*this, "Cm測定コマンド"};
    platform::ComboBox Cb表計算{*this, "Cb表計算"};
    platform::CheckBox Chキー{*this, "Chキー"};
    platform::Frame Frame1{*this, "Frame1"};
    platform::Label Lmes{*this, "Lmes"};

    // Composes S_COMM_6 from the controls and writes its row.
    void コマンド書込() override;

    void Sc回数_Change();
    void Sc回数_Scroll() { Sc回数_Change(); }
    void Sc未操作時間_Change();
    void Sc未操作時間_Scroll() { Sc未操作時間_Change(); }
    void Cbレイヤ_Click();
    void Cm測定コマンド_Click() { liveWrite(); }
    void Cb表計算_Click() { liveWrite(); }
    void Chキー_MouseMove();
    void Frame1_MouseMove() { parkHintPanel(); }

private:
    std::vector<int> keyRows() const override { return {st_.EditRow[1]}; }
    void loadFields() override;
    KeyDiagram keyDiagram() const override;
};

}  // namespace pelko
