#pragma once
// Editor of MOFST: whether the base points of texts are shifted, the six shift distances (X
// for base points on the left, in the middle and on the right; Y for those at the bottom, in
// the middle and at the top; millimetres on the paper), and whether a text remembers its base
// point. One bar edits the offset whose button is chosen.
#include "editors/framework/editor_form.h"

namespace pelko {

class L03_MOFST : public EditorForm {
public:
    explicit L03_MOFST(Context& ctx);

    platform::Frame Frame2{*this, "Frame2"};
    platform::CheckBox Chずれ{*this, "Chずれ"};
    std::array<platform::OptionButton, 6> Opz = controlArray<platform::OptionButton, 6>(*this, "Opz");
    std::array<platform::Label, 6> Lz = controlArray<platform::Label, 6>(*this, "Lz");
    platform::HScrollBar Scz{*this, "Scz"};
    platform::CheckBox Ch記憶{*this, "Ch記憶"};
    platform::Frame Frame1{*this, "Frame1"};
    platform::Label Lmes{*this, "Lmes"};

    // Composes MOFST from the controls and writes its row.
    void コマンド書込() override;

    void Opz_Click(int index);
    void Opz_MouseDown();
    void Scz_Change();
    void Ch記憶_MouseMove();
    void Frame1_MouseMove() { parkHintPanel(); }

private:
    std::vector<int> keyRows() const override { return {st_.EditRow[1]}; }
    void loadFields() override;
    KeyDiagram keyDiagram() const override;
};

}  // namespace pelko
