#pragma once
// Editor of S_COMM_5: nine one-digit options: text position before text input, the layer,
// line colour and line type given to figures, the "\" key in numeric input, zooming with the
// arrow and page keys, and how real points and circles are drawn and printed. The zoom
// button carries a dark panel with the notes on arrow-key zooming.
#include "editors/framework/editor_form.h"

namespace pelko {

class A08_S_COMM_5 : public EditorForm {
public:
    explicit A08_S_COMM_5(Context& ctx);

    platform::Label L6{*this, "L6"};
    platform::VScrollBar VS{*this, "VS"};
    platform::CheckBox Ch位置指示{*this, "Ch位置指示"};
    platform::Label Label1{*this, "Label1"};
    platform::CommandButton Cbレイヤ{*this, "Cbレイヤ"};
    platform::CheckBox Ch線色{*this, "Ch線色"};
    platform::CheckBox Ch線種{*this, "Ch線種"};
    platform::CheckBox ChYen{*this, "ChYen"};
    platform::Label Label2{*this, "Label2"};
    platform::CommandButton Cbズーム{*this, "Cbズーム"};
    platform::CheckBox Ch実点プ{*this, "Ch実点プ"};
    platform::CheckBox Ch円{*this, "Ch円"};
    platform::CheckBox Ch画面{*this, "Ch画面"};
    platform::Frame Frame1{*this, "Frame1"};
    platform::Label Lmes{*this, "Lmes"};

    // Composes S_COMM_5 from the controls and writes its row.
    void コマンド書込() override;
    // Shows the notes on arrow-key zooming while the zoom button reads 1, else parks them.
    void 矢印mes();

    void Cbレイヤ_Click();
    void Cbズーム_Click();
    void Cbズーム_MouseMove() { 矢印mes(); }
    void Label2_MouseMove() { 矢印mes(); }
    void Frame1_MouseMove() { parkHintPanel(); }

private:
    std::vector<int> keyRows() const override { return {st_.EditRow[1]}; }
    void loadFields() override;
    KeyDiagram keyDiagram() const override;
};

}  // namespace pelko
