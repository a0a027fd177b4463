#pragma once
// Editor of the screen colours LCOLLOR_1 to LCOLLOR_8, LCOLLOR_G, LCOLLOR_H, LCOLLOR_S,
// LCOLLOR_K, LCOLLOR_B, LCOLLOR_Z and LCOLLOR_M: one colour row per key (ten of them with a
// line width), three colour bars and the screen colour pick for the selected row. Every
// label is painted on the background colour LCOLLOR_B; the temporary-line colour LCOLLOR_K
// and the zoom-frame colour LCOLLOR_Z are shown in the colour Zo_dov really draws them in
// against that background. The explanation list is the colour sample.
#include <array>
#include <string>

#include "editors/framework/editor_form.h"
#include "editors/linetype_colour/color_row.h"
#include "editors/linetype_colour/screen_color_pick.h"

namespace pelko {

class I01_LCOLLOR : public EditorForm {
public:
    static constexpr int kRows = 15;
    static constexpr int kWidthRows = 10;  // rows 0 to 9 carry a line width

    explicit I01_LCOLLOR(Context& ctx);

    platform::Frame Frame1{*this, "Frame1"};
    std::array<platform::OptionButton, kRows> OpC = controlArray<platform::OptionButton, kRows>(*this, "OpC");
    std::array<platform::Label, kRows> Lb = controlArray<platform::Label, kRows>(*this, "Lb");
    std::array<platform::Label, kWidthRows> L線幅 = controlArray<platform::Label, kWidthRows>(*this, "L線幅");
    std::array<platform::HScrollBar, 3> HSc = controlArray<platform::HScrollBar, 3>(*this, "HSc");
    platform::HScrollBar HS線幅{*this, "HS線幅"};
    platform::Label Label18{*this, "Label18"};
    platform::Label Lr{*this, "Lr"};
    platform::Label Label1{*this, "Label1"};
    platform::Label Label2{*this, "Label2"};
    std::array<platform::Label, 2> Lab = controlArray<platform::Label, 2>(*this, "Lab");
    platform::Label Label3{*this, "Label3", 2};
    platform::CommandButton Coget{*this, "Coget"};
    platform::Timer Timer1{*this, "Timer1"};
    platform::ListBox ListSMP{*this, "ListSMP"};
    platform::StatusBar StBar{*this, "StBar"};
    platform::VScrollBar VS{*this, "VS"};

    // Writes all 15 rows from their labels.
    void コマンドset();
    // The drawn colour of LCOLLOR_K (of LCOLLOR_Z) from the configured colour being worked on
    // and the background, with its tooltip on the row's colour label.
    void 仮線色();
    void ズーム枠();
    // Colours the labels of the selected row (all of them for the background row) and puts
    // its colour into its colour label.
    void 色文字();

    // The controls whose user action ends the hold of a part of row i's colour.
    std::function<HeldControls(int)> colourPart(int i);
    // A bar move: the bar's part of the selected row's colour (its hold ended by the user's
    // move), then colourChanged.
    void HSc_Change(int index);
    void HSc_Scroll(int index) { HSc_Change(index); }
    void HS線幅_Change();
    void OpC_Click(int index);
    void OpC_MouseDown(int index);
    void Form_MouseDown(int button, int shift, double x, double y) override;
    void Form_Unload(int& cancel) override;

    // The colour Zo_dov draws LCOLLOR_K (LCOLLOR_Z) in, as last computed.
    Rgb drawnTemporary() const { return drawnK_; }
    Rgb drawnZoomFrame() const { return drawnZ_; }
    ScreenColorPick& pick() { return pick_; }

private:
    std::vector<int> keyRows() const override;
    void loadFields() override;
    void afterLoad() override;
    void writeBack() override { コマンドset(); }
    void loadWriteBack() override {}

    void parseRow(int i);
    std::string rowText(int i);
    void showWidthOnBar(int i);
    // The selected row takes the bars' colour and is written.
    void colourChanged();
    void setDrawnTip(platform::Label& label, const Rgb& drawn);

    Rgb col_;         // the working colour of the selected row
    Rgb back_;        // LCOLLOR_B as last read or set
    Rgb configured_;  // the colour of LCOLLOR_K or LCOLLOR_Z being worked on
    Rgb drawnK_, drawnZ_;
    bool selecting_ = false;
    ScreenColorPick pick_{ctx_, *this, Coget, Timer1, HSc, &List1, &held_};
};

}  // namespace pelko
