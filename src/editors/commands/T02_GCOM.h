#pragma once
// Editor of GCOM_100 to GCOM_190: the batch files of Zo_dov's external commands. Row r
// (GCOM_1r0) names ten batch files, those of external commands 100 + 10r to 100 + 10r + 9, and
// the folder they lie in, eleven fields joined by ",". The window shows one row and one slot
// at a time; names and folders are typed or picked with the open-file and folder dialogs, and
// the launcher "Pelko.bat" can be entered as an external command. Every change writes the row
// at once; "編集終了" rebuilds the external-command names that the clock-menu and key editors
// show.
#include <array>
#include <string>

#include "editors/framework/editor_form.h"

namespace pelko {

class T02_GCOM : public EditorForm {
public:
    static constexpr int kRows = 10;
    static constexpr int kSlots = 10;
    static constexpr int kFolderField = 10;

    explicit T02_GCOM(Context& ctx);

    std::array<platform::OptionButton, kRows> OpC = controlArray<platform::OptionButton, kRows>(*this, "OpC");
    platform::Label LLRD{*this, "LLRD"};
    platform::Frame Frame1{*this, "Frame1"};
    std::array<platform::OptionButton, kSlots> Opw = controlArray<platform::OptionButton, kSlots>(*this, "Opw");
    platform::CommandButton CmOpf{*this, "CmOpf"};
    platform::Label Label2{*this, "Label2"};
    platform::Label Label1{*this, "Label1"};
    // 0: the row's folder; 1: the current slot's batch name.
    std::array<platform::TextBox, 2> TFB = controlArray<platform::TextBox, 2>(*this, "TFB");
    platform::CommandButton Cmバッチ{*this, "Cmバッチ"};
    platform::CheckBox ChPelkob{*this, "ChPelkob"};
    platform::Label Lmes{*this, "Lmes"};
    std::array<platform::Label, kSlots> Lバッチ名 = controlArray<platform::Label, kSlots>(*this, "Lバッチ名");
    // Label6 to Label15: the slot digits beside the names.
    std::array<platform::Label, kSlots> LabelDigit{
        platform::Label{*this, "Label6"},  platform::Label{*this, "Label7"},  platform::Label{*this, "Label8"},
        platform::Label{*this, "Label9"},  platform::Label{*this, "Label10"}, platform::Label{*this, "Label11"},
        platform::Label{*this, "Label12"}, platform::Label{*this, "Label13"}, platform::Label{*this, "Label14"},
        platform::Label{*this, "Label15"}};
    platform::VScrollBar VS{*this, "VS"};
    platform::StatusBar StBar{*this, "StBar"};

    // Writes all ten rows.
    void コマンドset();
    // Writes the current row.
    void コマンド書込2();
    // Shows the current row and slot.
    void データセット();

    void OpC_Click(int index);
    void Opw_Click(int index);
    void TFB_Change(int index);
    void Cmバッチ_Click();
    void CmOpf_Click();
    void ChPelkob_Click();

    // Field s of row r as it will be written.
    const std::string& field(int r, int s) const {
        return GcomFields[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)];
    }
    // The text of row r: its eleven fields joined by ",".
    std::string rowText(int r) const;

private:
    std::vector<int> keyRows() const override { return editRows(kRows); }
    void loadFields() override;
    void writeBack() override { コマンドset(); }
    void beforeEnd() override;
    KeyDiagram keyDiagram() const override;

    // The program folder as Zo_dov, which runs the batch files, names it.
    std::string programFolder() const;
    // The same folder, whichever form (Zo_dov's or ours) and trailing separator either text has.
    bool sameFolder(const std::string& a, const std::string& b) const;
    // Whether a slot of the current row other than the current one holds a name.
    bool rowHoldsOtherNames() const;
    // The message that a row's folder cannot change under its other names.
    void refuseOtherFolder();

    // The working copy of the ten rows, built afresh at every opening.
    std::array<std::array<std::string, kFolderField + 1>, kRows> GcomFields{};
    mutable std::string programFolder_;
};

}  // namespace pelko
