#pragma once
// Editor of S_STR1: how Zo_dov writes dimension values: the text kind they start with (negative:
// length values below the dimension line, cumulative values along the leader), the number of
// decimals, the gap between dimension line and value, the unit and whether it is shown, and
// the font of the values (the font block).
#include "editors/text_dimension/font_block.h"

namespace pelko {

class M01_S_STR1 : public FontBlockForm {
public:
    explicit M01_S_STR1(Context& ctx);

    platform::Frame Frame1{*this, "Frame1"};
    platform::Label Label3{*this, "Label3"};
    platform::HScrollBar Sc初期値{*this, "Sc初期値"};
    platform::CheckBox Chー値指定{*this, "Chー値指定"};
    platform::Label L初期値{*this, "L初期値"};
    platform::Label Label1{*this, "Label1"};
    platform::HScrollBar Sc桁数{*this, "Sc桁数"};
    platform::Label L桁数{*this, "L桁数"};
    platform::Label Label4{*this, "Label4"};
    platform::HScrollBar Sc値離{*this, "Sc値離"};
    platform::Label L値離{*this, "L値離"};
    platform::CheckBox Ch寸法の単位{*this, "Ch寸法の単位"};
    platform::CheckBox Ch単位表示{*this, "Ch単位表示"};
    platform::StatusBar StBar{*this, "StBar"};
    // The heading of the other typefaces and the caption of the sample size bar.
    platform::Label& Label2 = L欧文見出し;
    platform::Label& Label5 = Lサイズ見出し;

    // Composes S_STR1 from the labels and boxes and writes its row; refuses while no face is
    // chosen.
    void コマンド書込() override;

    void Chー値指定_Click();
    void Sc初期値_Change();
    void Sc桁数_Change();
    void Sc値離_Change();
    void Ch寸法の単位_Click();
    void Ch単位表示_Click();

private:
    std::vector<int> keyRows() const override { return {st_.EditRow[1]}; }
    void loadFields() override;
    KeyDiagram keyDiagram() const override;
};

}  // namespace pelko
