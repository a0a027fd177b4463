#pragma once
// Editor of the 17 line-type keys LTYPE_02 to LTYPE_09, LTYPE_R1 to LTYPE_R5 and LTYPE_L1 to
// LTYPE_L4. Each line type is a 32-dot pattern of eight hexadecimal digits followed by its
// numbers (dots per pattern or amplitude, pitches on the screen and on the printer). The
// window shows all of them as a table of cells; the selected row is edited with four byte bars
// (the pattern, drawn as a strip of 32 cells) and four number bars.
//
// The table is indexed by its own order k (numbered types, the auxiliary line, the long types,
// then the random lines); the grid holds the keys in grid order g, with the random lines
// before the long types. The cells are the model of the values: every text written is built
// from them. A cell is only rewritten when the user moves its bar, so a value the bars cannot
// show (a number out of range, a pattern that is not eight hexadecimal digits) is written back
// as read until then.
#include <array>
#include <string>

#include "editors/framework/editor_form.h"

namespace pelko {

class H01_LTYPE : public EditorForm {
public:
    static constexpr int kRows = 17;
    static constexpr int kAuxRow = 7;          // LTYPE_09: no printer pitch
    static constexpr int kFirstLongRow = 8;    // LTYPE_L1 to LTYPE_L4
    static constexpr int kFirstRandomRow = 12; // LTYPE_R1 to LTYPE_R5: amplitudes and pitches

    explicit H01_LTYPE(Context& ctx);

    platform::Frame Fr{*this, "Fr", 11};
    std::array<platform::OptionButton, kRows> Ops = controlArray<platform::OptionButton, kRows>(*this, "Ops");
    std::array<platform::Label, kRows> Lb = controlArray<platform::Label, kRows>(*this, "Lb");
    std::array<platform::Label, kRows> Lc = controlArray<platform::Label, kRows>(*this, "Lc");
    std::array<platform::Label, kRows> Ld = controlArray<platform::Label, kRows>(*this, "Ld");
    // Le(12) to Le(16): the printer amplitude of the random lines.
    std::array<platform::Label, 5> Le = controlArray<platform::Label, 5>(*this, "Le", kFirstRandomRow);
    // Lf(0) to Lf(6) and Lf(8) to Lf(16): the printer pitch; the auxiliary line has none.
    std::array<platform::Label, 7> LfNumbered = controlArray<platform::Label, 7>(*this, "Lf");
    std::array<platform::Label, 9> LfLongRandom = controlArray<platform::Label, 9>(*this, "Lf", kFirstLongRow);
    platform::Label Label18{*this, "Label18"};
    platform::Label Label1{*this, "Label1"};
    platform::Label Label2{*this, "Label2"};
    platform::Label Label17{*this, "Label17"};
    platform::Label Label4{*this, "Label4"};
    platform::Label Label5{*this, "Label5"};
    platform::Label Label19{*this, "Label19"};
    platform::Label Label21{*this, "Label21"};
    platform::Label Label20{*this, "Label20"};
    platform::Label LLRD{*this, "LLRD"};
    platform::Label Lsen{*this, "Lsen"};
    std::array<platform::Label, 8> Lt = controlArray<platform::Label, 8>(*this, "Lt");
    std::array<platform::VScrollBar, 8> sc = controlArray<platform::VScrollBar, 8>(*this, "sc");
    platform::Label Label3{*this, "Label3"};
    platform::Label Label6{*this, "Label6"};
    platform::VScrollBar VS{*this, "VS"};

    // The printer-amplitude cell of row k (random lines only) and the printer-pitch cell
    // (every row but the auxiliary line); nullptr where the row has none.
    platform::Label* le(int k);
    platform::Label* lf(int k);
    const platform::Label* le(int k) const;
    const platform::Label* lf(int k) const;

    // Writes all 17 values.
    void コマンドset();
    // Rebuilds the selected pattern from the byte bars.
    void kinyu();
    // Writes the value of the selected row.
    void コマンド書込() override;

    void Ops_Click(int index);
    void Ops_MouseDown(int index);
    void sc_Change(int index);
    void sc_Scroll(int index) { sc_Change(index); }

    // The value of table row k as it is written.
    std::string rowText(int k) const;

private:
    std::vector<int> keyRows() const override;
    void loadFields() override;
    void writeBack() override { コマンドset(); }
    KeyDiagram keyDiagram() const override;

    void parseRow(int k);
    void setPattern(int k, const std::string& token);
    void loadBars(int k);
    void showPattern();
    int rowOf(int k) const;

    // The pattern field of each row as it is written: eight lower-case hexadecimal digits,
    // or the token as read when the bars cannot show it.
    std::array<std::string, kRows> pattern_;
    // Set while a row's values are put on the bars: the bars' handlers then change no cell.
    bool selecting_ = false;
    // Set while kinyu turns an all-zero pattern into 00000001.
    bool settingLastByte_ = false;
};

}  // namespace pelko
