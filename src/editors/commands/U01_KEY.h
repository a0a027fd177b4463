#pragma once
// Editor of the key customisation: which Zo_dov command each letter key A to Z and each
// function key F2 to F9 calls, alone and with Shift (KEY_A .. KEY_Z, KEYF2 .. KEYF9), which
// command the space key calls (KEYSP), the four switches of the key customisation (N_KEY) and
// how key command 76 behaves (KEY76). The window edits the 37 consecutive rows from N_KEY.
//
// A key's numbers live in its two labels (Lk, Lsk; LLSP for the space key); the bars only
// edit them. A bar steps over the numbers that name no command, reaches the external commands
// 1100 to 1200 while its "外部変形直接実行" box is ticked, and a "-" before 1 to 59 (the command
// stays selected in AUTO mode) is offered only when S_COMM_6 lets key commands work in AUTO
// mode. Selecting a key only shows its numbers: a number no bar can take, or a "-" that
// S_COMM_6 does not offer, stays as read until the user edits that number.
#include <array>
#include <string>
#include <vector>

#include "editors/framework/editor_form.h"

namespace pelko {

class U01_KEY : public EditorForm {
public:
    // KEY_A .. KEY_Z, KEYF2 .. KEYF9.
    static constexpr int kKeys = 34;
    // N_KEY and the keys after it: the 34 keys, KEYSP, KEY76.
    static constexpr int kRows = 37;
    static constexpr int kSpaceOffset = 35;
    static constexpr int kKey76Offset = 36;

    explicit U01_KEY(Context& ctx);

    platform::Frame Frame1{*this, "Frame1"};
    std::array<platform::OptionButton, kKeys> OpA = controlArray<platform::OptionButton, kKeys>(*this, "OpA");
    std::array<platform::Label, kKeys> Lk = controlArray<platform::Label, kKeys>(*this, "Lk");
    std::array<platform::Label, kKeys> Lsk = controlArray<platform::Label, kKeys>(*this, "Lsk");
    platform::Frame Frame5{*this, "Frame5"};
    platform::Label LLRD{*this, "LLRD"};
    platform::Label Lauto{*this, "Lauto"};
    platform::Label Lmm{*this, "Lmm"};
    platform::Label Lコマンド番号{*this, "Lコマンド番号"};
    platform::CheckBox Chー値{*this, "Chー値"};
    platform::Label Lmfol{*this, "Lmfol"};
    platform::Label Lfol{*this, "Lfol"};
    platform::Label Lcom{*this, "Lcom"};
    platform::Label Lコマンド名{*this, "Lコマンド名"};
    platform::Label Label9{*this, "Label9"};
    platform::Label Label11{*this, "Label11"};
    platform::HScrollBar ScL{*this, "ScL"};
    platform::HScrollBar ScR{*this, "ScR"};
    std::array<platform::CheckBox, 2> Chg = controlArray<platform::CheckBox, 2>(*this, "Chg");
    platform::Frame Frame3{*this, "Frame3"};
    platform::Label Ln{*this, "Ln"};
    std::array<platform::CheckBox, 3> Chn = controlArray<platform::CheckBox, 3>(*this, "Chn");
    platform::CommandButton Cbn4{*this, "Cbn4"};
    platform::Frame Frame2{*this, "Frame2"};
    platform::Label LLSP{*this, "LLSP"};
    platform::HScrollBar ScLSP{*this, "ScLSP"};
    platform::Frame Frame4{*this, "Frame4"};
    std::array<platform::Label, 2> Label7 = controlArray<platform::Label, 2>(*this, "Label7");
    platform::CheckBox Ch入替{*this, "Ch入替"};
    platform::CheckBox Ch無指定{*this, "Ch無指定"};
    platform::HScrollBar HS角度{*this, "HS角度"};
    platform::Label L角度{*this, "L角度"};
    platform::Label La1{*this, "La1"};
    platform::TextBox Text1{*this, "Text1"};
    platform::VScrollBar VS{*this, "VS"};
    platform::StatusBar StBar{*this, "StBar"};

    // ---- Public methods of the form.

    // After the edited bar's value changed: gap step, number and name, status text, "-" box,
    // write.
    void 数値();
    // Writes all 37 rows.
    void コマンドset();
    // Writes N_KEY.
    void コマンド書込0();
    // Writes the selected key's row, or KEYSP's while the space key's bar is edited.
    void コマンド書込1();
    // Writes KEY76.
    // KEY76 as its controls give it, with what they could not hold as read.
    std::string key76Text();
    void コマンド書込2();
    // Parses N_KEY into its four switches.
    void load00();
    // Composes N_KEY and writes it.
    void nkeyCheck();
    // Selects key SelIndex: its numbers on the bars, its labels marked.
    void mup();
    // The name of the selected key above the bars.
    void comチェック();

    // ---- Handlers.

    void OpA_MouseDown(int index);
    void OpA_Click(int index);
    void ScL_Change();
    void ScR_Change();
    void ScLSP_Change();
    void Chg_Click(int index);
    void Chー値_Click();
    void Chn_Click(int index);
    void Cbn4_Click();
    void Ch入替_Click();
    void HS角度_Change();
    void Ch無指定_Click();
    void Text1_DblClick();
    void Form_MouseMove(int button, int shift, double x, double y) override;

    // Which number the bars edit: 0 the plain number, 1 the Shift number, 3 the space key's.
    int activeBar() const { return ActiveBar; }
    // Whether the "-" may be used (S_COMM_6 lets key commands work in AUTO mode).
    bool minusAllowed() const { return MinusAllowed; }
    // The GCOM line shown on hover while an external box is ticked.
    const std::string& gcomHint() const { return GcomHint; }

private:
    std::vector<int> keyRows() const override;
    void loadFields() override;
    void afterLoad() override;
    void writeBack() override { コマンドset(); }
    KeyDiagram keyDiagram() const override;

    void loadKeys();
    void loadSpaceKey();
    void loadKey76();
    // The angle's label shows the text; the bar stands on it, or on the step nearest it.
    void showAngle(const std::string& angle);
    void readAutoModeSwitch();
    void selectKeyAtLoad();

    // The label that shows the number of a bar (0, 1, 3).
    platform::Label& labelOf(int bar);
    platform::ScrollBar& barOf(int bar);
    // The work of 数値; an edit (a bar moved by the user) rewrites the label from the bar, a
    // selection only shows what the label holds.
    void showNumber(bool edit);
    // The "-" box for number n; onBar: whether the edited bar holds n.
    void achck(bool edit, long n, bool onBar);
    // The key row's highlight in the main grid.
    void highlightKeyRow();
    void keyBarMoved(int bar);
    void scrollGridTo(int row);
    // "GCOM_1r0=" and that row's value to write, for external number n (1100 to 1199).
    std::string gcomLine(long n) const;
    // The GCOM line of whichever key bar holds an external command, or "".
    std::string otherGcomLine() const;

    int ActiveBar = 0;
    int LastKeyBar = 0;
    int PickedKey = 0;
    bool MinusAllowed = false;
    std::string AutoChoiceText;
    bool MinusOn = false;
    std::string SavedPlain, SavedShift;
    bool KeyspActive = false;
    std::string GcomHint;
    // The bar being edited and the label that shows its number.
    platform::ScrollBar* CurCtl = nullptr;
    platform::Label* CurLabel = nullptr;
    // Set while mup selects a key: the box and bar changes it causes only show.
    bool selecting_ = false;
};

}  // namespace pelko
