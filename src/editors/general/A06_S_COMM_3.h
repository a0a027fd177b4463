#pragma once
// Editor of S_COMM_3: nine fields about large digits for input numbers and the status bar,
// character counts in two-byte units, the dot count at which text is drawn as a frame,
// zooming by holding a mouse button, switching line directions by mouse movement, the font
// magnification (written "0.00"), re-initialising layers for a new file, and the drawing
// order of images and solids (ones by a cycle button; tens by a slider that counts only
// while the ones digit is 1 or 2).
#include <array>

#include "editors/framework/editor_form.h"

namespace pelko {

class A06_S_COMM_3 : public EditorForm {
public:
    explicit A06_S_COMM_3(Context& ctx);

    platform::Label L6{*this, "L6"};
    platform::CheckBox Ch数値{*this, "Ch数値"};
    platform::CheckBox Chバーの文字{*this, "Chバーの文字"};
    platform::CheckBox Ch2バイト{*this, "Ch2バイト"};
    platform::Label Label1{*this, "Label1"};
    platform::Label L切替ドット{*this, "L切替ドット"};
    platform::HScrollBar Sc切替ドット{*this, "Sc切替ドット"};
    platform::CheckBox Chズーム{*this, "Chズーム"};
    platform::CheckBox Ch切替{*this, "Ch切替"};
    platform::Label Label2{*this, "Label2"};
    platform::Label L倍率{*this, "L倍率"};
    platform::HScrollBar Sc倍率{*this, "Sc倍率"};
    platform::CheckBox Ch状態{*this, "Ch状態"};
    std::array<platform::Label, 2> Label4 = controlArray<platform::Label, 2>(*this, "Label4");
    platform::Label L描画{*this, "L描画"};
    platform::HScrollBar Sc描画{*this, "Sc描画"};
    platform::CommandButton Cb描画{*this, "Cb描画"};
    platform::VScrollBar VS{*this, "VS"};
    platform::StatusBar StBar{*this, "StBar"};

    // Composes S_COMM_3 from the controls and writes it into the catalogue.
    void コマンド書込() override;
    // Explains the drawing order of solids in the status bar.
    void 描画_mes();

    void Sc切替ドット_Change();
    void Sc倍率_Change();
    void Cb描画_Click();
    void Sc描画_Change();

private:
    std::vector<int> keyRows() const override { return {st_.EditRow[1]}; }
    void loadFields() override;
    KeyDiagram keyDiagram() const override;

    // The tens slider and its label follow the ones digit on Cb描画: counted for 1 and 2,
    // disabled and blank for 0.
    void followDrawDigit();
};

}  // namespace pelko
