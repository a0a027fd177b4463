#pragma once
// Editor of MHEN: whether, and about which base point, the size of existing text changes when
// an environment file's text sizes are read, and the font new text starts with (the font
// block).
#include "editors/text_dimension/font_block.h"

namespace pelko {

class L01_MHEN : public FontBlockForm {
public:
    explicit L01_MHEN(Context& ctx);

    platform::Frame Frame1{*this, "Frame1"};
    platform::CheckBox Ch変更{*this, "Ch変更"};
    platform::ComboBox Cm変更指定{*this, "Cm変更指定"};
    std::array<platform::Label, 2> L変更 = controlArray<platform::Label, 2>(*this, "L変更");
    platform::StatusBar StBar{*this, "StBar"};
    // The heading of the other typefaces and the caption of the sample size bar.
    platform::Label& Label1 = L欧文見出し;
    platform::Label& Label2 = Lサイズ見出し;

    // Composes MHEN from the controls and writes its row; refuses while no face is chosen.
    void コマンド書込() override;

    void Cm変更指定_Click();
    void Ch変更_Click();

private:
    std::vector<int> keyRows() const override { return {st_.EditRow[1]}; }
    void loadFields() override;
    KeyDiagram keyDiagram() const override;
    // The size-change list and its label are usable exactly while the box is ticked.
    void enableSizeChange(bool on);
};

}  // namespace pelko
