#pragma once
// Editor of S_COMM_0 (ten fields of the start-up behaviour: layer, clock-menu drag amount,
// paper size, reading of display-only layers, AUTO-mode switch distance, embedded print
// texts, overwrite mode, three packed start-up options and the FILE dialog divisions) and of
// COM_RV_C (the text colours of the clock menu's line-colour switch, meaningful only while the
// AUTO distance is negative and the clock menu is used; written empty otherwise). Every
// change writes both rows.
//
// SetGuard is this form's loading flag. QuietFlag mutes the handlers of the drag amount, the
// AUTO distance and their boxes while code moves them, so that the interlocks between the
// drag amount's range groups, its minus box and the AUTO distance's minimum run in one place.
#include <array>
#include <string>

#include "editors/framework/editor_form.h"

namespace pelko {

class A01_S_COMM_0_RV_C : public EditorForm {
public:
    explicit A01_S_COMM_0_RV_C(Context& ctx);

    platform::Label L6{*this, "L6"};
    std::array<platform::Label, 4> La = controlArray<platform::Label, 4>(*this, "La");
    platform::HScrollBar Scレイヤグループ{*this, "Scレイヤグループ"};
    platform::Label Lレイヤグループ{*this, "Lレイヤグループ"};
    platform::HScrollBar Scレイヤ{*this, "Scレイヤ"};
    platform::Label Lレイヤ{*this, "Lレイヤ"};
    platform::Frame Frame1{*this, "Frame1"};
    platform::HScrollBar Sc移行{*this, "Sc移行"};
    platform::Label L移行{*this, "L移行"};
    platform::CheckBox Chー値c{*this, "Chー値c"};
    platform::CheckBox ChクロックOFF{*this, "ChクロックOFF"};
    platform::CheckBox Chコンボ{*this, "Chコンボ"};
    platform::Frame Frame0{*this, "Frame0"};
    platform::HScrollBar ScAT切替{*this, "ScAT切替"};
    platform::Label LAT切替{*this, "LAT切替"};
    platform::CheckBox Chー値{*this, "Chー値"};
    platform::CheckBox Chプリンタ文字{*this, "Chプリンタ文字"};
    platform::Frame Frame2{*this, "Frame2"};
    platform::Label Label8{*this, "Label8"};
    platform::Label L左{*this, "L左"};
    platform::ComboBox Cm左ボタン{*this, "Cm左ボタン"};
    platform::Label L右{*this, "L右"};
    platform::ComboBox Cm右ボタン{*this, "Cm右ボタン"};
    platform::Label Label7{*this, "Label7"};
    platform::ComboBox Cm用紙サイズ{*this, "Cm用紙サイズ"};
    platform::CommandButton Cb上書{*this, "Cb上書"};
    platform::CheckBox Chレイヤー読取{*this, "Chレイヤー読取"};
    platform::CheckBox Ch表示レイヤの読取{*this, "Ch表示レイヤの読取"};
    platform::CheckBox Ch見込枠巾{*this, "Ch見込枠巾"};
    platform::Label Label2{*this, "Label2"};
    platform::ComboBox Cm辺寸{*this, "Cm辺寸"};
    platform::Label Label11{*this, "Label11"};
    platform::ComboBox Cm初期位置{*this, "Cm初期位置"};
    platform::Label Label3{*this, "Label3"};
    platform::HScrollBar ScFILE{*this, "ScFILE"};
    platform::Label LFILLE{*this, "LFILLE"};
    platform::StatusBar StBar{*this, "StBar"};
    platform::Frame Fr{*this, "Fr"};
    platform::Label Lmes{*this, "Lmes"};

    // Composes both keys from the controls and writes both rows.
    void コマンド書込() override;
    // Parse S_COMM_0 (EditValue1) and COM_RV_C (EditValue2).
    void load00();
    void load01();

    void Sc移行_Change();
    void ScAT切替_Change();
    void Chー値c_Click();
    void Chー値_Click();
    void ChクロックOFF_Click();
    void Chコンボ_Click();
    void Chプリンタ文字_Click();
    void Ch見込枠巾_Click();
    void Chレイヤー読取_Click();
    void Ch表示レイヤの読取_Click();
    void Cb上書_Click();
    void Cm用紙サイズ_Click();
    void Cm辺寸_Click();
    void Cm初期位置_Click();
    void Cm左ボタン_Click();
    void Cm右ボタン_Click();
    void Scレイヤグループ_Change();
    void Scレイヤ_Change();
    void ScFILE_Change();

    void Cm解説_Click() override;
    void Form_MouseMove(int button, int shift, double x, double y) override;
    void Frame2_MouseMove();
    void Chー値_MouseMove();
    void Fr_MouseMove();

    bool QuietFlag = false;

private:
    std::vector<int> keyRows() const override;
    void loadFields() override;
    void afterLoad() override;
    KeyDiagram keyDiagram() const override;

    // The two flags that the write-back and the COM_RV_C controls follow.
    bool colourSwitchOn() const;
    void enableColourControls(bool on);
    // Puts the drag amount on its slider: while loading, an amount held as read leaves the
    // slider; a user's change that leaves the range takes the nearest end.
    void setDragAmount(long amount);
    // Whether the drag amount read from the key is held as read, one its range group cannot
    // hold: the label keeps the text as read and the slider does not stand for it. The hold
    // ends when the user moves the slider or a box of the group.
    static constexpr int kDragField = 1;
    bool dragAsRead() const;
    // The same for the AUTO distance and its label.
    static constexpr int kAutoField = 5;
    bool autoAsRead() const;
    void wireHints();
    // The fields of S_COMM_0 that take more than one control, each from the parse's next field.
    void takeLayer(HeldParse& f);
    void takeDragAmount(HeldParse& f);
    void takeReadingSwitch(HeldParse& f, platform::CheckBox& box, void (A01_S_COMM_0_RV_C::*clicked)());
    void takeAutoDistance(HeldParse& f);
};

}  // namespace pelko
