#pragma once
// Editor of the printer resolution P_dpi and the printer pens PCOLLOR_1 to PCOLLOR_8 and
// PCOLLOR_G: [300] or [600] dpi, and per pen a colour row with its line width and (but for
// the grey pen) the radius of a printed dot. Three colour bars, the width and radius bars and
// the screen colour pick edit the selected pen; a grey bar shades the sample background
// without writing anything.
#include <array>
#include <string>

#include "editors/framework/editor_form.h"
#include "editors/linetype_colour/color_row.h"
#include "editors/linetype_colour/screen_color_pick.h"

namespace pelko {

class J01_PCOLLOR : public EditorForm {
public:
    static constexpr int kPens = 9;
    static constexpr int kDotPens = 8;  // PCOLLOR_1 to PCOLLOR_8 carry a dot radius

    explicit J01_PCOLLOR(Context& ctx);

    platform::Frame Frame2{*this, "Frame2"};
    std::array<platform::Label, 3> Label18 = controlArray<platform::Label, 3>(*this, "Label18");
    std::array<platform::OptionButton, 2> Opp = controlArray<platform::OptionButton, 2>(*this, "Opp");
    platform::Frame Frame1{*this, "Frame1"};
    std::array<platform::OptionButton, kPens> OpC = controlArray<platform::OptionButton, kPens>(*this, "OpC");
    std::array<platform::Label, kPens> Lb = controlArray<platform::Label, kPens>(*this, "Lb");
    std::array<platform::Label, kPens> L線幅 = controlArray<platform::Label, kPens>(*this, "L線幅");
    std::array<platform::Label, kDotPens> L実点 = controlArray<platform::Label, kDotPens>(*this, "L実点");
    std::array<platform::Label, 4> Label3 = controlArray<platform::Label, 4>(*this, "Label3");
    std::array<platform::HScrollBar, 3> HSc = controlArray<platform::HScrollBar, 3>(*this, "HSc");
    platform::Label Lr{*this, "Lr"};
    platform::Label Label1{*this, "Label1"};
    platform::Label Label2{*this, "Label2"};
    platform::HScrollBar HS線幅{*this, "HS線幅"};
    platform::HScrollBar HS実点{*this, "HS実点"};
    platform::HScrollBar HSh{*this, "HSh"};
    std::array<platform::Label, 2> Label4 = controlArray<platform::Label, 2>(*this, "Label4");
    platform::CommandButton Coget{*this, "Coget"};
    platform::Timer Timer1{*this, "Timer1"};
    platform::ListBox ListSMP{*this, "ListSMP"};
    platform::StatusBar StBar{*this, "StBar"};
    platform::VScrollBar VS{*this, "VS"};

    // Writes P_dpi from the resolution options.
    void コマンド書込() override;
    // Writes the selected pen's key.
    void コマンド書込2();
    // Writes all nine pen keys.
    void コマンドset();
    // Shows the colour of the selected pen on the bars and its labels.
    void 色文字();

    void Opp_Click(int index);
    void OpC_Click(int index);
    void OpC_MouseDown(int index);
    // The controls whose user action ends the hold of a part of pen i's colour.
    std::function<HeldControls(int)> colourPart(int i);
    void HSc_Change(int index);
    void HSc_Scroll(int index) { HSc_Change(index); }
    void HS線幅_Change();
    void HS線幅_Scroll() { HS線幅_Change(); }
    void HS実点_Change();
    void HS実点_Scroll() { HS実点_Change(); }
    void HSh_Change();
    void HSh_Scroll() { HSh_Change(); }
    void Frame1_MouseMove();
    void Frame2_MouseMove();
    void Form_MouseDown(int button, int shift, double x, double y) override;
    void Form_Unload(int& cancel) override;

    ScreenColorPick& pick() { return pick_; }

private:
    std::vector<int> keyRows() const override;
    void loadFields() override;
    void afterLoad() override;
    void writeBack() override { コマンドset(); }
    void loadWriteBack() override;

    void parsePen(int i);
    std::string penText(int i);
    // Puts the number a label shows onto the bar (scaled), when the bar can show it.
    static void showOnBar(platform::ScrollBar& bar, const platform::Label& label, double scale);

    Rgb col_;  // the working colour of the selected pen
    ScreenColorPick pick_{ctx_, *this, Coget, Timer1, HSc, nullptr, &held_};
};

}  // namespace pelko
