#pragma once
// Editor of MSET: the text kind and base point that a right click on the text command's
// buttons switches to, the size mode and size of the text-input dialog, the width at which
// image data is read (negative: an image in the drawing's folder is named by file name
// alone), how text is drawn against the background and how far that range grows, and whether
// the writing angle carries on.
#include "editors/framework/editor_form.h"

namespace pelko {

class K01_MSET : public EditorForm {
public:
    explicit K01_MSET(Context& ctx);

    // The title band Lab(1) and its caption Lab(0), made in that order so that the caption
    // lies above the band.
    platform::Label Lab1{*this, "Lab", 1};
    platform::Label Lab0{*this, "Lab", 0};
    std::array<platform::Label*, 2> Lab{&Lab0, &Lab1};
    platform::Frame Frame1{*this, "Frame1"};
    std::array<platform::Label, 3> Label18 = controlArray<platform::Label, 3>(*this, "Label18");
    platform::HScrollBar Sc設定文字{*this, "Sc設定文字"};
    platform::Label L設定文字{*this, "L設定文字"};
    std::array<platform::Label, 2> Label7 = controlArray<platform::Label, 2>(*this, "Label7");
    platform::ComboBox Cm設定基準{*this, "Cm設定基準"};
    platform::Frame Frame2{*this, "Frame2"};
    std::array<platform::OptionButton, 5> Ops = controlArray<platform::OptionButton, 5>(*this, "Ops");
    platform::Label Label1{*this, "Label1"};
    platform::HScrollBar Swサイズ{*this, "Swサイズ"};
    platform::Label Lwサイズ{*this, "Lwサイズ"};
    platform::Label Label2{*this, "Label2"};
    platform::HScrollBar Shサイズ{*this, "Shサイズ"};
    platform::Label Lhサイズ{*this, "Lhサイズ"};
    platform::Label Label3{*this, "Label3"};
    platform::HScrollBar Sgサイズ{*this, "Sgサイズ"};
    platform::Label Lgサイズ{*this, "Lgサイズ"};
    platform::CheckBox Chー値{*this, "Chー値"};
    platform::CommandButton Cb文字描画{*this, "Cb文字描画"};
    platform::CheckBox Ch最後{*this, "Ch最後"};
    platform::Label L18{*this, "L18"};
    platform::HScrollBar Sc範囲増{*this, "Sc範囲増"};
    platform::Label L範囲増{*this, "L範囲増"};
    platform::CheckBox Ch書込角度{*this, "Ch書込角度"};
    platform::StatusBar StBar{*this, "StBar"};

    // Composes MSET from the controls and writes its row.
    void コマンド書込() override;
    void 基準点msg();
    void 文字種mes();

    void Sc設定文字_Change();
    void Cm設定基準_Click();
    void Ops_Click(int index);
    void Swサイズ_Change();
    void Shサイズ_Change();
    void Sgサイズ_Change();
    void Cb文字描画_Click();
    void Sc範囲増_Change();

private:
    std::vector<int> keyRows() const override { return {st_.EditRow[1]}; }
    void loadFields() override;
    KeyDiagram keyDiagram() const override;
};

}  // namespace pelko
