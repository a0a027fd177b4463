#pragma once
// Editor of WD_COM: which of six commands chosen from the standard clock menu (envelope,
// erase, stretch, parallel line, centre line, text) are used only for the moment, and whether
// Zo_dov then also returns to the layer and line colour and type from before the interruption.
// One check box per field; every click writes the key.
#include <array>

#include "editors/framework/editor_form.h"

namespace pelko {

class V01_WD_COM : public EditorForm {
public:
    static constexpr int kBoxes = 7;

    explicit V01_WD_COM(Context& ctx);

    // Lab(1), the blue band, and Lab(0), the rest of the caption on it: the band first, so
    // that the text lies above it.
    platform::Label Lab1{*this, "Lab", 1};
    platform::Label Lab0{*this, "Lab", 0};
    platform::Frame Frame1{*this, "Frame1"};
    std::array<platform::CheckBox, kBoxes> Ch = controlArray<platform::CheckBox, kBoxes>(*this, "Ch");

    // Composes WD_COM from the seven boxes and writes its row.
    void コマンド書込() override;

private:
    std::vector<int> keyRows() const override { return {st_.EditRow[1]}; }
    void loadFields() override;
    KeyDiagram keyDiagram() const override;
};

}  // namespace pelko
