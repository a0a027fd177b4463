#pragma once
// Editor of S_COMM_2: nine fields about line widths on screen and printer (a switch and a
// width that is a maximum in dots or, negative, the 1/N mm unit), the printer image's base
// point and background (packed: tens the base point, ones the background), how points on a
// circle are read, the initial AUTO mode, what a line-length measurement gives for a circle,
// the paper frame, the layer change of the clock menu and the overwrite display.
//
// Handlers write only while neither LoadingFlag nor SetGuard is up; the form raises SetGuard
// itself while it preselects the base point.
#include <array>

#include "editors/framework/editor_form.h"

namespace pelko {

class A05_S_COMM_2 : public EditorForm {
public:
    explicit A05_S_COMM_2(Context& ctx);

    platform::Label L6{*this, "L6"};
    platform::CheckBox Ch1ドット{*this, "Ch1ドット"};
    std::array<platform::Label, 2> Label1 = controlArray<platform::Label, 2>(*this, "Label1");
    platform::Label L最大幅{*this, "L最大幅"};
    platform::HScrollBar Sc最大幅{*this, "Sc最大幅"};
    platform::CheckBox Chー値{*this, "Chー値"};
    std::array<platform::Label, 2> Label5 = controlArray<platform::Label, 2>(*this, "Label5");
    platform::ComboBox Cm基準点{*this, "Cm基準点"};
    platform::CheckBox Ch背景色{*this, "Ch背景色"};
    platform::CheckBox Ch読取{*this, "Ch読取"};
    platform::CheckBox ChAUTOモード{*this, "ChAUTOモード"};
    platform::CheckBox Ch円{*this, "Ch円"};
    platform::CheckBox Ch用紙枠{*this, "Ch用紙枠"};
    platform::CheckBox Chレイヤ変更{*this, "Chレイヤ変更"};
    platform::CheckBox Ch上書{*this, "Ch上書"};
    platform::VScrollBar VS{*this, "VS"};
    platform::StatusBar StBar{*this, "StBar"};

    // Composes S_COMM_2 from the controls and writes it into the catalogue.
    void コマンド書込() override;
    // Explains the width field in the status bar.
    void 線幅msg();

    void Ch1ドット_Click();
    void Cm基準点_Click();
    void Sc最大幅_Change();
    void Chー値_Click();

private:
    std::vector<int> keyRows() const override { return {st_.EditRow[1]}; }
    void loadFields() override;
    KeyDiagram keyDiagram() const override;

    // Whether LoadingFlag or SetGuard keeps the handlers from writing.
    bool quiet() const;
    // L最大幅: the width, with "-" while Chー値 is ticked.
    void showWidth();
};

}  // namespace pelko
