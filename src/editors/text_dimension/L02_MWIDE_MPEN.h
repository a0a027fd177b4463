#pragma once
// Editor of MWIDE, MHIGH, MDIST and MPEN: the width, height, spacing and pen number of the
// ten text kinds, as a table of ten rows by four columns. A row is picked with the text-kind
// buttons; five bars set its four values (the spacing with one bar for the whole part and one
// for the hundredths), and each change writes the row of the key whose bar moved.
#include "editors/framework/editor_form.h"

namespace pelko {

class L02_MWIDE_MPEN : public EditorForm {
public:
    explicit L02_MWIDE_MPEN(Context& ctx);

    // The column headings come first: labels lie beneath the labels made after them.
    std::array<platform::Label, 4> La = controlArray<platform::Label, 4>(*this, "La");
    std::array<platform::Label, 4> Lkey = controlArray<platform::Label, 4>(*this, "Lkey");
    std::array<platform::OptionButton, 10> Opm = controlArray<platform::OptionButton, 10>(*this, "Opm");
    std::array<platform::Label, 10> L巾 = controlArray<platform::Label, 10>(*this, "L巾");
    std::array<platform::Label, 10> L高 = controlArray<platform::Label, 10>(*this, "L高");
    std::array<platform::Label, 10> L間隔 = controlArray<platform::Label, 10>(*this, "L間隔");
    std::array<platform::Label, 10> LPen = controlArray<platform::Label, 10>(*this, "LPen");
    std::array<platform::VScrollBar, 5> VS = controlArray<platform::VScrollBar, 5>(*this, "VS");
    platform::StatusBar StBar{*this, "StBar"};

    // The key shown in the main window: 0 MWIDE, 1 MHIGH, 2 MDIST, 3 MPEN.
    int ActiveKey = 0;
    bool BarsLoading = false;

    // Writes all four keys.
    void コマンドset();
    // Writes one key (0..3).
    void コマンド書込(int key);
    // Shades the selected row's four labels.
    void 色文字();

    void Opm_Click(int index);
    void VS_Change(int bar);
    void La_MouseMove(int column);
    void Opm_MouseMove();

private:
    std::vector<int> keyRows() const override;
    void loadFields() override;
    void afterLoad() override;
    void writeBack() override { コマンドset(); }
    // The write of one key above takes the place of the whole form's.
    using EditorForm::コマンド書込;
    void loadWriteBack() override;
    KeyDiagram keyDiagram() const override;

    std::array<platform::Label, 10>& column(int key);
    std::string keyText(int key);
    // The main window's value labels at the size for the key's values: large for the pen
    // numbers, smaller for the longer rows of the three others.
    void showValueSizeOf(int key);
};

}  // namespace pelko
