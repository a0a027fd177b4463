#pragma once
// Editor of ZOOM: what Zo_dov does when both mouse buttons are dragged towards 0, 3, 6 and 9
// o'clock, the range of such a drag, the step rates of the arrow-key zoom, the distance at
// which a drag becomes a mark jump (at least twice the drag range), and the mouse-wheel and
// layer-list switches. It warns when S_COMM_5 switches the arrow-key zoom off.
#include <array>

#include "editors/framework/editor_form.h"

namespace pelko {

class F01_ZOOM : public EditorForm {
public:
    explicit F01_ZOOM(Context& ctx);

    platform::Label L6{*this, "L6", 2};
    platform::Frame Frame1{*this, "Frame1"};
    platform::ComboBox Cmズーム{*this, "Cmズーム"};
    std::array<platform::OptionButton, 4> Opz = controlArray<platform::OptionButton, 4>(*this, "Opz");
    std::array<platform::Label, 4> Lz = controlArray<platform::Label, 4>(*this, "Lz");
    platform::Label Label1{*this, "Label1"};
    platform::Label L移動{*this, "L移動"};
    platform::HScrollBar Sc移動{*this, "Sc移動"};
    platform::Frame Frame3{*this, "Frame3"};
    std::array<platform::Label, 2> LFrame3 = controlArray<platform::Label, 2>(*this, "LFrame3");
    platform::Label Label5{*this, "Label5"};
    platform::Label L移動率{*this, "L移動率"};
    platform::HScrollBar Sc移動率{*this, "Sc移動率"};
    platform::Label Lmes{*this, "Lmes"};
    platform::Label Label2{*this, "Label2"};
    platform::Label L拡大縮小率{*this, "L拡大縮小率"};
    platform::HScrollBar Sc拡大縮小率{*this, "Sc拡大縮小率"};
    platform::Label Label3{*this, "Label3"};
    platform::Label L移行{*this, "L移行"};
    platform::HScrollBar Sc移行{*this, "Sc移行"};
    platform::Frame Frame2{*this, "Frame2"};
    platform::CheckBox Ch範囲表示{*this, "Ch範囲表示"};
    platform::CheckBox Ch拡大縮小{*this, "Ch拡大縮小"};
    platform::CheckBox Ch逆方向{*this, "Ch逆方向"};

    // Composes ZOOM from the controls and writes its row.
    void コマンド書込() override;
    // Parses the start text into the controls.
    void load00();

    void Opz_Click(int index);
    void Cmズーム_Click();
    void Sc移動_Change();
    void Sc移動_Scroll() { Sc移動_Change(); }
    void Sc移動率_Change();
    void Sc拡大縮小率_Change();
    void Sc拡大縮小率_Scroll() { Sc拡大縮小率_Change(); }
    void Sc移行_Change();
    void Sc移行_Scroll() { Sc移行_Change(); }

private:
    std::vector<int> keyRows() const override { return {st_.EditRow[1]}; }
    void loadFields() override;
    // Shows the warning when S_COMM_5 switches the arrow-key zoom off.
    void afterLoad() override;
    KeyDiagram keyDiagram() const override;

    // The direction whose option button is selected.
    std::size_t direction() const;
};

}  // namespace pelko
