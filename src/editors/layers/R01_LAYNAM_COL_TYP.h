#pragma once
// Editor of the layer table: LAYNAM_N, the group and layer names LAYNAM_0 to LAYNAM_F, and
// per layer the line colour, width and type that Zo_dov switches to when the layer becomes the
// one drawn on (LAYCOL_0 to LAYCOL_F, LAYWID_0 to LAYWID_F, LAYTYP_0 to LAYTYP_F): 65 keys
// of 16 groups with 16 layers each. One group is shown at a time, one of its layers in the
// edit controls; every change writes the group's rows it touches. While the window is open the
// main window's major-item list is covered by two labels that name the key being edited and
// show its text.
//
// The four tables hold each field as cut from its key text or as a control composed it;
// nothing is converted to a number, so a value that no control can show stays as read until
// its layer's control is changed.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "editors/framework/editor_form.h"

namespace pelko {

class R01_LAYNAM_COL_TYP : public EditorForm {
public:
    static constexpr int kGroups = 16;
    static constexpr int kLayers = 16;
    static constexpr int kNames = kLayers + 1;  // the group name, then the 16 layer names
    static constexpr std::size_t kGroupNameBytes = 18;
    static constexpr std::size_t kLayerNameBytes = 16;

    explicit R01_LAYNAM_COL_TYP(Context& ctx);

    platform::Label LAY{*this, "LAY", 16};
    platform::CheckBox Chカンマ{*this, "Chカンマ"};
    platform::VScrollBar VS{*this, "VS"};
    std::array<platform::Frame, 4> Fr = controlArray<platform::Frame, 4>(*this, "Fr");
    platform::Label Label4{*this, "Label4"};
    platform::Label Lray{*this, "Lray"};
    std::array<platform::TextBox, 2> Tレイヤ = controlArray<platform::TextBox, 2>(*this, "Tレイヤ");
    platform::Frame Frame2{*this, "Frame2"};
    std::array<platform::OptionButton, kGroups> Oph = controlArray<platform::OptionButton, kGroups>(*this, "Oph");
    platform::Frame Frame3{*this, "Frame3"};
    // The layer digits "0" to "F": the labels Label6 to Label21.
    std::array<platform::Label, kLayers> LayerDigit = layerDigitLabels(*this);
    std::array<platform::Label, kLayers> Lレイヤ名 = controlArray<platform::Label, kLayers>(*this, "Lレイヤ名", 1);
    platform::Frame Frame4{*this, "Frame4"};
    platform::Label LGn{*this, "LGn"};
    std::array<platform::CommandButton, 2> Coc = controlArray<platform::CommandButton, 2>(*this, "Coc");
    platform::Label Label2{*this, "Label2"};
    platform::Frame Frame1{*this, "Frame1"};
    std::array<platform::OptionButton, kLayers> Opw = controlArray<platform::OptionButton, kLayers>(*this, "Opw", 1);
    platform::Label LCn{*this, "LCn"};
    std::array<platform::ComboBox, 2> Cmレイヤ = controlArray<platform::ComboBox, 2>(*this, "Cmレイヤ");
    std::array<platform::Label, 2> Lレイヤ = controlArray<platform::Label, 2>(*this, "Lレイヤ");
    platform::Label LWn{*this, "LWn"};
    platform::HScrollBar Sc線幅0{*this, "Sc線幅0"};
    platform::HScrollBar Sc線幅1{*this, "Sc線幅1"};
    platform::Label LvT{*this, "LvT", 0};
    platform::CheckBox Ch桁大{*this, "Ch桁大"};
    std::array<platform::Label, kLayers> Lv = controlArray<platform::Label, kLayers>(*this, "Lv");
    std::array<platform::Label, kLayers> L線幅 = controlArray<platform::Label, kLayers>(*this, "L線幅");
    std::array<platform::OptionButton, 3> Op線幅 = controlArray<platform::OptionButton, 3>(*this, "Op線幅");
    platform::Label LTn{*this, "LTn"};
    platform::StatusBar StBar{*this, "StBar"};
    // The section titles Lab(0), Lab(4), Lab(2) and the bands beneath them Lab(1), Lab(5),
    // Lab(3). Built in the constructor, each band before its title: of two labels the one
    // made later is drawn on top.
    std::array<std::optional<platform::Label>, 6> Lab;

    // Opw(index) and Lレイヤ名(index) by their indexes 1 to 16.
    platform::OptionButton& opw(int index) { return Opw[static_cast<std::size_t>(index - 1)]; }
    platform::Label& layerName(int index) { return Lレイヤ名[static_cast<std::size_t>(index - 1)]; }

    // The width controls of no layer: bars and box disabled, the box unchecked, hundreds at 1.
    void 線幅初期化();
    // Shows the current group (names, colour and type lines, widths, the current layer) and
    // writes its LAYNAM row as composed in GroupNameLine.
    void レイヤチェック();
    // The copy button's tooltip for the current group and whether 貼付 may paste here.
    void レイヤコピーチェック();

    void Oph_Click(int index);
    void Oph_MouseDown(int index);
    void Opw_Click(int index);
    void Tレイヤ_Change(int index);
    void Tレイヤ_GotFocus(int index);
    void Tレイヤ_MouseMove(int index);
    void Coc_Click(int index);
    void Chカンマ_Click();
    void Chカンマ_MouseMove();
    void Fr_MouseMove(int index);
    void Lab_MouseMove(int index);
    void Cmレイヤ_Click(int index);
    void Op線幅_Click(int index);
    void Sc線幅0_Change();
    void Sc線幅1_Change();
    void Ch桁大_Click();

    // The width of a layer as the form holds it.
    const std::string& widthCell(int group, int layer) const { return widths_[idx(group)][idx(layer)]; }
    int currentGroup() const { return st_.SelIndex; }
    int currentLayer() const { return curLayer_; }

private:
    using NameRow = std::array<std::string, kNames>;
    using NumberRow = std::array<std::string, kLayers>;
    static std::size_t idx(int i) { return static_cast<std::size_t>(i); }
    static std::array<platform::Label, kLayers> layerDigitLabels(platform::Form& form);

    std::vector<int> keyRows() const override;
    void loadFields() override;
    void afterLoad() override;
    // Every handler writes the rows it changes; the load writes the start texts itself.
    void writeBack() override {}
    void loadWriteBack() override {}
    KeyDiagram keyDiagram() const override;

    int nameRow(int group) const { return st_.EditRow[1] + 1 + group; }
    int colourRow(int group) const { return st_.EditRow[2] + group; }
    int widthRow(int group) const { return st_.EditRow[3] + group; }
    int typeRow(int group) const { return st_.EditRow[4] + group; }

    // Whether an empty name empties its layer's name in Zo_dov: LAYNAM_N 1, or one held as
    // read, which may be a number that does so too.
    bool emptyNamesCount() const;
    // A group's LAYNAM line: all 17 names, or, where empty names count, as many names as the
    // line held when read, or up to the last name filled when that lies further on.
    std::string nameLine(int group) const;
    // LAYNAM_N as the box gives it, or as read while the box could not hold it.
    std::string commaText();
    // A typed name as the row holds it: the blanks the next reading would drop go.
    static std::string takenName(std::string_view typed, int slot);
    // Shows name `slot` of the current group in a name box, unless the box holds it already.
    void showName(platform::TextBox& box, int slot);
    // "現在、グループ x レイヤー y を編集中です".
    std::string editingText() const;
    // The grid's top row, when the row is one of the data rows.
    void scrollGridTo(int row);
    // The row display of the hovers: the row's text in L書出値 and LLL(1), its key in LLL(0),
    // its read value in L既定値, ShowRow, and the highlight unless the row shows white.
    void showRow(int row);
    // The row of section frame Fr(index) for the current group, shown as its hover shows it.
    void showSectionRow(int index, bool withStatus);
    // Writes column 3 of a row and puts the row's bare key into LLL(0) and the text into
    // LLL(1) and L書出値.
    void writeRowText(int row, const std::string& text);
    // A colour or type list shows the cell's item, or nothing when no item has that text.
    static void showListCell(platform::ComboBox& list, const std::string& cell);
    // The width display of the current layer's width cell: in the group display (nothing
    // written) and at a layer choice (a bar that moves rewrites the LAYWID row).
    void showWidthInGroup();
    void showWidthOnLayerChoice();
    // A width the options and bars cannot show: no option selected, bars and box off.
    void showUnknownWidth();

    std::array<NameRow, kGroups> names_{};
    // How many names each group's LAYNAM line held when read. With LAYNAM_N 1 an empty name
    // empties the layer's name in Zo_dov, where a name the line leaves out keeps it: a short
    // line never gains the empty names it did not have.
    std::array<int, kGroups> namesRead_{};
    // The groups whose LAYNAM line was composed during this opening (every group shown); the
    // others keep their start texts as they stand.
    std::array<bool, kGroups> nameLineComposed_{};
    std::array<NumberRow, kGroups> colours_{};
    std::array<NumberRow, kGroups> widths_{};
    std::array<NumberRow, kGroups> types_{};
    std::array<std::string, kLayers> layerNameCopy_{};
    std::string groupNameLine_;
    int curLayer_ = 0;
    // Set from the group display of the load until its end: the LAYNAM_N box keeps the focus
    // where it is.
    bool focusHold_ = false;
};

}  // namespace pelko
