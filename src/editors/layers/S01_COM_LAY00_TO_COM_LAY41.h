#pragma once
// Editor of COM_LAY00 to COM_LAY41: for each of the 43 drawing commands the layer group and
// layer Zo_dov switches to when the command is chosen (two hexadecimal digits, group then
// layer; a 0 digit leaves that part as it is), and in COM_LAY00 three switches on how that
// layer change behaves. One option button per command with its code label; the slider sets
// the chosen command's code. The editor keeps its own highlight of the row it edits, with the
// main window's value labels a size smaller for the long code lines.
#include <array>

#include "editors/framework/cmd_block_labels.h"
#include "editors/framework/editor_form.h"

namespace pelko {

class S01_COM_LAY00_TO_COM_LAY41 : public EditorForm {
public:
    explicit S01_COM_LAY00_TO_COM_LAY41(Context& ctx);

    platform::Frame Frame2{*this, "Frame2"};
    platform::CheckBox Ch線色{*this, "Ch線色"};
    platform::CheckBox Chクロック{*this, "Chクロック"};
    platform::CheckBox Ch円{*this, "Ch円"};
    platform::Frame Frame1{*this, "Frame1"};
    // The block panels COM_LAY01 to COM_LAY41, left to right.
    platform::Label Label4{*this, "Label4"};
    platform::Label Label3{*this, "Label3"};
    platform::Label Label5{*this, "Label5"};
    platform::Label Label6{*this, "Label6"};
    platform::Label Label7{*this, "Label7"};
    std::array<platform::OptionButton, kCmdCount> Option1 =
        controlArray<platform::OptionButton, kCmdCount>(*this, "Option1");
    std::array<platform::Label, kCmdCount> Label2 = controlArray<platform::Label, kCmdCount>(*this, "Label2");
    platform::HScrollBar sc{*this, "sc"};

    // Writes all six rows.
    void コマンドset();
    // Parses COM_LAY00 into the three boxes.
    void load00();
    // Writes COM_LAY00 from the boxes.
    void コマンド書込1();
    // Writes the block of the chosen command from its code labels.
    void コマンド書込2();
    // Shows row ShowRow: highlighted unless it already shows white, and the main window's
    // value labels sized for it.
    void iro替00();
    void com色();

    void Option1_Click(int index);
    void Option1_MouseDown(int index);
    void sc_Change();
    void sc_Scroll() { sc_Change(); }

private:
    std::vector<int> keyRows() const override;
    void loadFields() override;
    void afterLoad() override;
    void writeBack() override { コマンドset(); }
    void loadWriteBack() override;
    KeyDiagram keyDiagram() const override;

    // The write the three COM_LAY00 boxes share (the focus stays where it is when the window
    // opens).
    void boxWrite(bool moveFocus);
    void loadBlock(int block);
    // COM_LAY00 as its boxes give it, with the fields they could not hold as read.
    std::string switchesText();
    std::string blockText(int block) const;
    int blockRow(int block) const { return st_.EditRow[static_cast<std::size_t>(block) + 2]; }
};

}  // namespace pelko
