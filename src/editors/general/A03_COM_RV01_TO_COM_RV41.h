#pragma once
// Editor of COM_RV01, COM_RV11, COM_RV21, COM_RV31 and COM_RV41: per drawing command whether
// its line colour, line type and the like can be changed on left drags, right drags or both.
// One option button per command with its value label; the slider sets the value of the
// selected command. Every change writes all five rows.
#include <array>

#include "editors/framework/editor_form.h"
#include "editors/framework/cmd_block_labels.h"

namespace pelko {

class A03_COM_RV01_TO_COM_RV41 : public EditorForm {
public:
    explicit A03_COM_RV01_TO_COM_RV41(Context& ctx);

    platform::Label Label8{*this, "Label8"};
    std::array<platform::Label, kCmdBlocks> Lp = controlArray<platform::Label, kCmdBlocks>(*this, "Lp");
    std::array<platform::Label, kCmdBlocks> La = controlArray<platform::Label, kCmdBlocks>(*this, "La");
    std::array<platform::OptionButton, kCmdCount> Option1 =
        controlArray<platform::OptionButton, kCmdCount>(*this, "Option1");
    std::array<platform::Label, kCmdCount> Label2 = controlArray<platform::Label, kCmdCount>(*this, "Label2");
    platform::HScrollBar sc{*this, "sc"};
    platform::Label Label1{*this, "Label1"};
    platform::VScrollBar VS{*this, "VS"};

    // Composes the five key texts from the value labels and writes all five rows.
    void コマンド書込() override;
    // Each parses one key's start text into the value labels of its block.
    void load01() { loadBlock(0); }
    void load02() { loadBlock(1); }
    void load03() { loadBlock(2); }
    void load04() { loadBlock(3); }
    void load05() { loadBlock(4); }

    void Option1_MouseDown(int index);
    void sc_Change();
    void sc_Scroll() { sc_Change(); }

    // The command the slider edits.
    int selectedCommand() const { return selected_; }
    // Whether the command's value is fixed at 0.
    static bool fixedCommand(int index);

private:
    std::vector<int> keyRows() const override;
    void loadFields() override;
    void afterLoad() override;
    KeyDiagram keyDiagram() const override;

    void loadBlock(int block);
    // Slider range and value for a command; a value the slider cannot show leaves it alone.
    void showOnSlider(int index);

    int selected_ = 1;
    bool selecting_ = false;
};

}  // namespace pelko
