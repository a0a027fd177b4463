#pragma once
// Editor of the sky-map texts TNK3_NM1, TNK3_NM2 and TNKN_SET: the names of the reference and
// the planned building that Zo_dov's triangle calculation puts in brackets (20 Shift-JIS bytes
// each), and the eight short texts (6 bytes each) put before and after the building position
// numbers and the triangle numbers. Each name is shown in the captions of its building's
// frames; every change writes the three keys at once.
#include <array>
#include <vector>

#include "editors/framework/editor_form.h"
#include "editors/framework/free_text.h"

namespace pelko {

class X02_TNK3_NM1_TO_TNKN_SET : public EditorForm {
public:
    explicit X02_TNK3_NM1_TO_TNKN_SET(Context& ctx);

    std::array<platform::Label, 2> L1 = controlArray<platform::Label, 2>(*this, "L1");
    std::array<platform::TextBox, 2> Ts = controlArray<platform::TextBox, 2>(*this, "Ts");
    std::array<platform::Label, 2> La = controlArray<platform::Label, 2>(*this, "La");
    platform::Frame Frame5{*this, "Frame5"};
    platform::Frame Frame1{*this, "Frame1"};
    platform::Frame Frame2{*this, "Frame2"};
    platform::Frame Frame3{*this, "Frame3"};
    platform::Frame Frame4{*this, "Frame4"};
    platform::Label Label11{*this, "Label11"};
    platform::Label Label12{*this, "Label12"};
    platform::Label Label13{*this, "Label13"};
    platform::Label Label14{*this, "Label14"};
    std::array<platform::TextBox, 8> Tu = controlArray<platform::TextBox, 8>(*this, "Tu");
    platform::Label Label2{*this, "Label2"};
    platform::Label Label3{*this, "Label3"};
    platform::Label Label5{*this, "Label5"};
    platform::Label Label6{*this, "Label6"};
    platform::Label Label7{*this, "Label7"};
    platform::Label Label8{*this, "Label8"};
    platform::Label Label9{*this, "Label9"};
    platform::Label Label10{*this, "Label10"};
    platform::StatusBar StBar{*this, "StBar"};

    // Composes the three keys from the boxes and writes their rows.
    void コマンド書込() override;

    void firstActivated() override;
    void Ts_Change(int index);
    void Tu_Change(int index);
    void Ts_MouseMove(int index);
    void L1_MouseMove();
    void La_Click(int index);
    void Frame_MouseMove();  // Frame1 to Frame4
    void Frame5_MouseMove();

private:
    std::vector<int> keyRows() const override { return {st_.EditRow[1], st_.EditRow[1] + 1, st_.EditRow[1] + 2}; }
    void loadFields() override;
    KeyDiagram keyDiagram() const override;

    // The box's text cut to its byte limit and checked as free text; false when the change
    // is not to be taken (a cut's own Change, or a refused character taken back).
    bool limitText(platform::TextBox& box, FreeText& check, std::size_t maxBytes);

    std::vector<FreeText> names_, texts_;
};

}  // namespace pelko
