#pragma once
// Editor of AutoSaveDir (the folder of the automatic saves, chosen in a drive list and a folder
// list, with the launch-count mode stepped by a button) and of OldVerSave (the older version
// whose format the saves take, from a list of ten items). Every change writes both rows; the
// main window's value labels are sized for the row shown (the folder in small type). The folder
// is written as Zo_dov, running under the compatibility layer, names it.
#include <array>

#include "editors/framework/editor_form.h"

namespace pelko {

class A12_ASDir_OVSave : public EditorForm {
public:
    explicit A12_ASDir_OVSave(Context& ctx);

    platform::Frame Frame1{*this, "Frame1"};
    std::array<platform::Label, 2> Label1 = controlArray<platform::Label, 2>(*this, "Label1");
    platform::Label L_自動保存フォルダ{*this, "L_自動保存フォルダ"};
    platform::DirListBox Dir1{*this, "Dir1"};
    platform::DriveListBox Drive1{*this, "Drive1"};
    platform::CommandButton Cb_クリア{*this, "Cb_クリア"};
    platform::Label L回数{*this, "L回数"};
    platform::HScrollBar Sc回数{*this, "Sc回数"};
    platform::CommandButton Cb指定{*this, "Cb指定"};
    platform::Frame Frame2{*this, "Frame2"};
    platform::Label Label7{*this, "Label7"};
    platform::ComboBox Cm旧{*this, "Cm旧"};
    platform::VScrollBar VS{*this, "VS"};

    // Composes both keys from the controls and writes both rows.
    void コマンド書込() override;
    // Selects the Cm旧 item of the OldVerSave start text.
    void load01();
    // Sizes the main window's value labels for row ShowRow.
    void Fonts();

    void Drive1_Change();
    void Dir1_Change();
    void Cb指定_Click();
    void Sc回数_Change();
    void Sc回数_Scroll() { Sc回数_Change(); }
    void Cb_クリア_Click();
    void Cm旧_Click();
    void Frame1_MouseMove();
    void Frame2_MouseMove();

private:
    std::vector<int> keyRows() const override { return {st_.EditRow[1], st_.EditRow[2]}; }
    void loadFields() override;
    void afterLoad() override { st_.ShowRow = st_.KeyRow; }
    void beforeEnd() override;
    KeyDiagram keyDiagram() const override;

    void readAutoSaveDir();
    // Our folder that a folder in Zo_dov's form names (a folder of ours stays as it is); ""
    // when it names none.
    std::string ourFolder(const std::string& zodovForm) const;
    // The row selection of this window: the row is shown and, when it was highlighted now, the
    // main window's labels are sized for it.
    void selectRowWithFonts(int row);
    // The drive list shows the drive of the folder list's path.
    void followFolderWithDrive();
    // Tells why the folder list's folder cannot be taken and keeps the folder as it was.
    void refuseFolder(const std::string& refusal);

    bool followingFolder_ = false;
};

}  // namespace pelko
