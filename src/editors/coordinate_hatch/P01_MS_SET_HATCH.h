#pragma once
// Editor of the text tally (MS_SET: text kind, sort, block names, place and writing of the
// count, the file-output separator, the texts added around tallied block names) and of the
// hatch settings: HATCH_0 (the hatch kind offered first) and the five hatch rows HATCH_1 to
// HATCH_5 (angle, pitch, line spacing, real-size flag). The hatch rows are shown at once as
// rows of labels; the selected row is edited with five bars, the labels being the values.
#include <array>

#include "editors/framework/editor_form.h"
#include "editors/framework/free_text.h"

namespace pelko {

class P01_MS_SET_HATCH : public EditorForm {
public:
    explicit P01_MS_SET_HATCH(Context& ctx);

    platform::VScrollBar VSs{*this, "VSs"};

    // MS_SET
    platform::Frame Fr0{*this, "Fr", 0};
    platform::Label Label2{*this, "Label2"};
    platform::ComboBox Cm書込文字種{*this, "Cm書込文字種"};
    platform::CheckBox Chソート{*this, "Chソート"};
    platform::CheckBox Chブロック名{*this, "Chブロック名"};
    platform::CheckBox Ch文字位置{*this, "Ch文字位置"};
    platform::CheckBox Ch文字書込{*this, "Ch文字書込"};
    platform::CommandButton Cb文字区切{*this, "Cb文字区切"};
    platform::Label Label4{*this, "Label4"};
    platform::TextBox T追加文字文頭{*this, "T追加文字文頭"};
    platform::Label Label1{*this, "Label1"};
    platform::TextBox T追加文字文末{*this, "T追加文字文末"};

    // The band Lab(1) is made before its title Lab(0), which lies above it.
    platform::Label Lab1{*this, "Lab", 1};
    platform::Label Lab0{*this, "Lab", 0};

    // HATCH_0
    platform::Label Label9{*this, "Label9"};
    platform::Frame Fr1{*this, "Fr", 1};
    platform::Label Label3{*this, "Label3"};
    platform::ComboBox Cmハッチ{*this, "Cmハッチ"};

    // HATCH_1 to HATCH_5: the row buttons and four column frames (angle, pitch, spacing, flag).
    platform::Frame Fr2{*this, "Fr", 2};
    std::array<platform::OptionButton, 5> Opm = controlArray<platform::OptionButton, 5>(*this, "Opm");
    std::array<platform::Frame, 4> FrCol = controlArray<platform::Frame, 4>(*this, "FrCol");
    platform::Label Label5{*this, "Label5"};
    std::array<platform::Label, 5> L角度 = controlArray<platform::Label, 5>(*this, "L角度");
    platform::Label Label6{*this, "Label6"};
    std::array<platform::Label, 5> Lピッチ = controlArray<platform::Label, 5>(*this, "Lピッチ");
    platform::Label Label7{*this, "Label7"};
    std::array<platform::Label, 5> L線間 = controlArray<platform::Label, 5>(*this, "L線間");
    platform::Label Label8{*this, "Label8"};
    std::array<platform::CheckBox, 5> Chm = controlArray<platform::CheckBox, 5>(*this, "Chm");
    // VS(0) the angle, VS(1) the pitch's and VS(2) the spacing's integer part; Ss(0) and Ss(1)
    // their two-digit fractions; Lmx(0) and Lmx(1) the ranges of VS(1) and VS(2).
    std::array<platform::VScrollBar, 3> VS = controlArray<platform::VScrollBar, 3>(*this, "VS");
    std::array<platform::VScrollBar, 2> Ss = controlArray<platform::VScrollBar, 2>(*this, "Ss");
    std::array<platform::Label, 2> Lmx = controlArray<platform::Label, 2>(*this, "Lmx");

    // The note panel, parked below the visible area; made last so that it covers the HATCH_0
    // strip when shown.
    platform::Frame Frame3{*this, "Frame3"};
    platform::Label Lmes{*this, "Lmes"};

    // Compose and write: all seven rows; MS_SET alone (showing its row); HATCH_0 alone; the
    // selected hatch row.
    void コマンド書込() override;
    void コマンド書込1();
    void コマンド書込2();
    void コマンド書込3();
    void load00();
    void load01();
    void load02();

    void Cm書込文字種_Click();
    void Cb文字区切_Click();
    void T追加文字_Change(platform::TextBox& box);
    void Cmハッチ_Click();
    void Frame3_MouseMove();
    void Label9_MouseMove();
    void Fr_MouseMove(int index);

    // Selects hatch row i: its values go onto the bars and the row is written.
    void Opm_Click(int i);
    void VS_Change(int n);
    void Ss_Change(int m);
    void Lmx_Click(int n);
    void Chm_Click(int n);

private:
    std::vector<int> keyRows() const override;
    void loadFields() override;
    void afterLoad() override;
    void loadWriteBack() override;
    KeyDiagram keyDiagram() const override;

    // A box of MS_SET written: its own row, or every row where the box changes them all.
    void msWrite(bool allRows);
    int hatchRow(int i) const { return st_.EditRow[2] + 1 + i; }
    std::string msText();
    std::string hatch0Text();
    std::string hatchText(int i);
    void parseHatch(int i);
    // Puts row i's labels on the bars (and the ranges), paints the rows; showRow: the row
    // becomes the shown row.
    void loadBars(int i, bool showRow);
    void setRange(int n, bool wide);

    FreeText head_{T追加文字文頭, " ,", [this](std::string_view hint) { showHintPanel(std::string(hint)); }};
    FreeText tail_{T追加文字文末, " ,", [this](std::string_view hint) { showHintPanel(std::string(hint)); }};
};

}  // namespace pelko
