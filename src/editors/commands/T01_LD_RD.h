#pragma once
// Editor of the customisable clock menus of AUTO mode: LD_AM, LD_PM, RD_AM, RD_PM (clock menu
// 1, left and right button, AM and PM half) and LD2_AM to RD2_PM (clock menu 2). Each key
// holds twelve command numbers, one per clock hour. The window shows one key and one hour at
// a time: the number on a slider that steps over the gaps of the command table, the "-値"
// variant that keeps the command active, and the command's name, or for the external
// commands 100 to 199 the batch file and its folder. Hours whose function Zo_dov fixes are
// shown with their fixed value and keep the stored field. A fixed command list below can be
// copied to the clipboard.
#include <array>
#include <string>

#include "editors/framework/editor_form.h"

namespace pelko {

// The caption of the clock-menu window, which the external-command window (T02_GCOM) shares.
inline constexpr const char* kClockMenuCaption = "◎AUTOモードのカスタマイズクロックメニューと外部変形用バッチファイルの設定";

class T01_LD_RD : public EditorForm {
public:
    static constexpr int kKeys = 8;
    static constexpr int kHours = 12;

    explicit T01_LD_RD(Context& ctx);

    platform::VScrollBar VS{*this, "VS"};
    platform::Frame Frame1{*this, "Frame1"};
    platform::Frame Frame2{*this, "Frame2"};
    std::array<platform::OptionButton, kHours> Opt = controlArray<platform::OptionButton, kHours>(*this, "Opt");
    std::array<platform::Label, 4> LL = controlArray<platform::Label, 4>(*this, "LL");
    std::array<platform::OptionButton, kKeys> Opm = controlArray<platform::OptionButton, kKeys>(*this, "Opm");
    platform::Label LLRD{*this, "LLRD"};
    platform::Label L値{*this, "L値"};
    platform::CheckBox Chマイナス値{*this, "Chマイナス値"};
    platform::Label L固定値{*this, "L固定値"};
    platform::HScrollBar sc{*this, "sc"};
    platform::Label Lmes{*this, "Lmes"};
    platform::Label Lcom{*this, "Lcom"};
    platform::Label Lコマンド名{*this, "Lコマンド名"};
    platform::Label Lフォルダ{*this, "Lフォルダ"};
    platform::Label Lフォルダ名{*this, "Lフォルダ名"};
    platform::Label Label5{*this, "Label5"};
    platform::StatusBar StBar{*this, "StBar"};

    // Writes all eight rows.
    void コマンド書込() override;
    // Writes the selected key's row and shows it in the main window's labels.
    void コマンド書込2();
    // Shows the value of the selected key and hour.
    void 値チェック();
    // Enables "-値" for the numbers that offer the variant.
    void マイナスチェック();

    void Opm_Click(int index);
    void Opt_Click(int index);
    void sc_Change();
    void sc_Scroll() { sc_Change(); }
    void Chマイナス値_Click();
    void Label5_DblClick();

    // The field of key k (0 LD_AM .. 7 RD2_PM) for hour h as it will be written.
    const std::string& clockValue(int k, int h) const {
        return ClockValues[static_cast<std::size_t>(k)][static_cast<std::size_t>(h)];
    }
    // Whether hour h of key k is fixed by Zo_dov, and the value shown for it.
    static bool fixedHour(int k, int h);
    static const char* fixedValue(int k, int h);

private:
    std::vector<int> keyRows() const override { return editRows(kKeys); }
    void loadFields() override;
    KeyDiagram keyDiagram() const override;

    void loadKey(int k);
    int keyRow(int k) const;
    // The key's text to write: its hours joined, the fields held as read given as read.
    std::string keyText(int k);
    // Whether the slider and the "-" box give back the field text t exactly.
    bool onSlider(const std::string& t) const;
    // The name labels for the number the value label shows.
    void showNames(long n);

    std::array<std::array<std::string, kHours>, kKeys> ClockValues{};
};

}  // namespace pelko
