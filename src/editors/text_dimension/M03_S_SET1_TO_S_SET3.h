#pragma once
// Editor of S_SET1, S_SET2 and S_SET3: colours and line types of dimension line, leader and
// arrow (a line type is the tens digit of a colour), the dimension-line end and the leader
// overshoot; arrow length and angle and the base point, base-circle radius and text-height
// reference of cumulative dimensions; the distances of the dimension placement presets and the
// overshoot of a reverse-arrow dimension line. Each control writes its own key's row.
#include "editors/framework/editor_form.h"

namespace pelko {

class M03_S_SET1_TO_S_SET3 : public EditorForm {
public:
    explicit M03_S_SET1_TO_S_SET3(Context& ctx);

    // The field captions beside the bars: 0..2 the colours, 3 the leader overshoot, 4 and 5
    // the arrow, 6 the base-circle radius, 7..12 the six distances of S_SET3.
    std::array<platform::Label, 13> Lab = controlArray<platform::Label, 13>(*this, "Lab");
    std::array<platform::Frame, 3> Fr = controlArray<platform::Frame, 3>(*this, "Fr");
    std::array<platform::HScrollBar, 3> Sc色 = controlArray<platform::HScrollBar, 3>(*this, "Sc色");
    std::array<platform::Label, 3> L色 = controlArray<platform::Label, 3>(*this, "L色");
    std::array<platform::CheckBox, 3> Ch種 = controlArray<platform::CheckBox, 3>(*this, "Ch種");
    platform::CommandButton Cb端部{*this, "Cb端部"};
    platform::HScrollBar Sc引出突{*this, "Sc引出突"};
    platform::Label L引出突{*this, "L引出突"};
    platform::HScrollBar Sc矢印長{*this, "Sc矢印長"};
    platform::Label L矢印長{*this, "L矢印長"};
    platform::HScrollBar Sc矢印角{*this, "Sc矢印角"};
    platform::Label L矢印角{*this, "L矢印角"};
    platform::CheckBox Ch基点{*this, "Ch基点"};
    platform::HScrollBar Sc円半径{*this, "Sc円半径"};
    platform::Label L円半径{*this, "L円半径"};
    platform::CheckBox Ch高{*this, "Ch高"};
    platform::HScrollBar Sc基点1{*this, "Sc基点1"};
    platform::Label L基点1{*this, "L基点1"};
    platform::HScrollBar Sc寸法1{*this, "Sc寸法1"};
    platform::Label L寸法1{*this, "L寸法1"};
    platform::HScrollBar Sc基点2{*this, "Sc基点2"};
    platform::Label L基点2{*this, "L基点2"};
    platform::HScrollBar Sc寸法2{*this, "Sc寸法2"};
    platform::Label L寸法2{*this, "L寸法2"};
    platform::HScrollBar Sc間隔{*this, "Sc間隔"};
    platform::Label L間隔{*this, "L間隔"};
    platform::HScrollBar Sc逆矢印{*this, "Sc逆矢印"};
    platform::Label L逆矢印{*this, "L逆矢印"};

    // Writes all three keys (at the end of the opening).
    void コマンドset();
    // Writes a key's text into row ShowRow and shows that row in the main window's labels.
    void 書込(const std::string& text);
    // Write S_SET1, S_SET2 or S_SET3 alone.
    void コマンド書込0();
    void コマンド書込1();
    void コマンド書込2();
    // Parse the start texts of S_SET1, S_SET2 and S_SET3.
    void load00();
    void load01();
    void load02();

    void Ch種_Click(int index);
    void Sc色_Change(int index);
    void Cb端部_Click();
    void Sc引出突_Change();
    void Sc矢印長_Change();
    void Sc矢印角_Change();
    void Ch基点_Click();
    void Ch高_Click();
    void Sc円半径_Change();
    // The six distance bars of S_SET3, 0 Sc基点1 .. 5 Sc逆矢印.
    void S_SET3_Change(int index);
    void Fr_MouseMove(int index);

private:
    std::vector<int> keyRows() const override;
    void loadFields() override;
    void writeBack() override { コマンドset(); }
    KeyDiagram keyDiagram() const override;

    std::string composed(int key);
    void onStep(HeldParse& f, platform::HScrollBar& bar, platform::Label& label, int decimals);
    // A change handler's write of one key: unless loading, the focus goes to the sink (when
    // asked) and the key's row is written.
    void changed(int key, Focus focus);
    // The start text of key 0, 1 or 2 of the group.
    std::string handedOver(std::size_t key) const;

    // The six distances of S_SET3 in field order.
    const std::array<platform::HScrollBar*, 6> distanceBars_{&Sc基点1, &Sc寸法1, &Sc基点2, &Sc寸法2, &Sc間隔, &Sc逆矢印};
    const std::array<platform::Label*, 6> distanceLabels_{&L基点1, &L寸法1, &L基点2, &L寸法2, &L間隔, &L逆矢印};
};

}  // namespace pelko
