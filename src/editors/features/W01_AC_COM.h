#pragma once
// Editor of AC_COM: whether the standard clock menu serves as the AUTO-mode clock menu (or
// only offers a switch for it), the layer bar's text colours for hidden and for display-only
// layers, and whether the clock menus offer "戻る" and "進む". Each colour is three labels
// edited with the R, G, B bars of the chosen trio or picked from the screen; the explanation
// list shows the chosen colour as a sample on an adjustable grey ground.
#include <array>

#include "editors/framework/editor_form.h"
#include "editors/linetype_colour/screen_color_pick.h"

namespace pelko {

class W01_AC_COM : public EditorForm {
public:
    explicit W01_AC_COM(Context& ctx);

    platform::Frame Frame2{*this, "Frame2"};
    std::array<platform::OptionButton, 2> OpC = controlArray<platform::OptionButton, 2>(*this, "OpC");
    std::array<platform::Label, 3> Lc = controlArray<platform::Label, 3>(*this, "Lc");
    std::array<platform::Label, 3> Ls = controlArray<platform::Label, 3>(*this, "Ls");
    platform::Label Lr{*this, "Lr"};
    platform::Label Label1{*this, "Label1"};
    platform::Label Label2{*this, "Label2"};
    std::array<platform::HScrollBar, 3> HSc = controlArray<platform::HScrollBar, 3>(*this, "HSc");
    platform::CommandButton Coget{*this, "Coget"};
    platform::Frame Frame1{*this, "Frame1"};
    platform::HScrollBar Hcs{*this, "Hcs"};
    platform::Label Lcs{*this, "Lcs"};
    platform::Label Lcs2{*this, "Lcs2"};
    // Label4 lies under Chクロック: it takes the pointer only around the box.
    platform::Label Label4{*this, "Label4"};
    platform::CheckBox Chクロック{*this, "Chクロック"};
    platform::ListBox ListSMP{*this, "ListSMP"};
    platform::Frame Frame3{*this, "Frame3"};
    platform::Label Label3{*this, "Label3"};
    platform::HScrollBar HSb{*this, "HSb"};
    platform::Timer Timer1{*this, "Timer1"};
    platform::StatusBar StBar{*this, "StBar"};

    // Composes AC_COM from the labels and the check box and writes its row.
    void コマンド書込() override;
    // Draws the sample list in the chosen trio's colour.
    void 色文字();

    void Form_MouseDown(int button, int shift, double x, double y) override;
    void Form_Unload(int& cancel) override;
    void Hcs_Change();
    void OpC_Click(int index);
    void OpC_MouseDown(int index);
    void HSc_Change(int index);
    void HSc_Scroll(int index) { HSc_Change(index); }
    void HSb_Change();
    void HSb_Scroll() { HSb_Change(); }
    void Chクロック_Click();

    ScreenColorPick& pick() { return pick_; }

private:
    std::vector<int> keyRows() const override { return {st_.EditRow[1]}; }
    void loadFields() override;
    void afterLoad() override { pick_.loadEnded(); }

    // The three labels of the chosen trio.
    std::array<platform::Label, 3>& trio() { return st_.SelIndex == 1 ? Ls : Lc; }
    void showMode();
    // A mode the bar cannot take is held as read, shown in its label, until the bar moves.
    bool modeAsRead() const { return held_.isHeld(st_.EditRow[1], 0); }

    // While a trio is chosen its bars follow its labels; the labels keep their texts.
    bool choosing_ = false;
    ScreenColorPick pick_{ctx_, *this, Coget, Timer1, HSc, &ListSMP, &held_};
};

}  // namespace pelko
