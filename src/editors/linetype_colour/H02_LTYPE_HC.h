#pragma once
// Editor of LTYPE_HC: the line types of the temporary range-selection line and of the
// cross-line cursor, whether dotted and chain lines have their pitch adjusted when drawn, the
// line colour and line type that a right click on the toolbars switches to, and the end-point
// style of lines. The value is rebuilt from the controls at every write.
#include <array>

#include "editors/framework/editor_form.h"

namespace pelko {

class H02_LTYPE_HC : public EditorForm {
public:
    explicit H02_LTYPE_HC(Context& ctx);

    platform::Frame Frame1{*this, "Frame1"};
    platform::Label Label7{*this, "Label7"};
    platform::Label Label1{*this, "Label1"};
    platform::CheckBox Ch鎖線{*this, "Ch鎖線"};
    platform::Label Label2{*this, "Label2"};
    platform::Label Label3{*this, "Label3"};
    std::array<platform::ComboBox, 4> Cmb = controlArray<platform::ComboBox, 4>(*this, "Cmb");
    platform::CommandButton CBスタイル{*this, "CBスタイル"};
    platform::VScrollBar VS{*this, "VS"};

    // Composes LTYPE_HC from the controls and writes its row.
    void コマンド書込() override;

    void Cmb_Click(int index);
    void CBスタイル_Click();

private:
    std::vector<int> keyRows() const override { return {st_.EditRow[1]}; }
    void loadFields() override;
    KeyDiagram keyDiagram() const override;
};

}  // namespace pelko
