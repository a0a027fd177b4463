#pragma once
// Editor of LD2_RV and RD2_RV: per clock hour 0 to 11 whether the clock menu's line-colour
// switch works on left drags (LD2_RV) and right drags (RD2_RV). Each change writes only the
// key whose box changed.
#include <array>

#include "editors/framework/editor_form.h"

namespace pelko {

class A02_LRD2_RD2 : public EditorForm {
public:
    explicit A02_LRD2_RD2(Context& ctx);

    platform::Label Label1{*this, "Label1"};
    std::array<platform::Frame, 2> Fr = controlArray<platform::Frame, 2>(*this, "Fr");
    std::array<platform::CheckBox, 12> ChL = controlArray<platform::CheckBox, 12>(*this, "ChL");
    std::array<platform::CheckBox, 12> ChR = controlArray<platform::CheckBox, 12>(*this, "ChR");
    std::array<platform::Label, 2> Label2 = controlArray<platform::Label, 2>(*this, "Label2");

    // Writes the key of row ShowRow, composed from its twelve boxes.
    void コマンド書込() override;
    // Parses the RD2_RV start text into ChR.
    void load01();

    void ChL_Click(int hour);
    void ChR_Click(int hour);
    void Fr_MouseMove(int index);

private:
    std::vector<int> keyRows() const override;
    void loadFields() override;
    void loadWriteBack() override;
    KeyDiagram keyDiagram() const override;

    void parseHours(std::array<platform::CheckBox, 12>& boxes, const std::string& handedOver, int row);
    void hourClicked(std::array<platform::CheckBox, 12>& boxes, int hour, int row);
};

}  // namespace pelko
