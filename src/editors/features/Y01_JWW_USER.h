#pragma once
// Editor of JWW_USER (the user name for Zo_dov's folder protection, with a check box that
// puts in the administrator name) and REF_FILE (the reference file of text substitution, as
// a name and an extension). Every change writes both rows.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "editors/framework/editor_form.h"
#include "editors/framework/free_text.h"

namespace pelko {

class Y01_JWW_USER : public EditorForm {
public:
    explicit Y01_JWW_USER(Context& ctx);

    // The name that gives a user the right to change every folder (set by the build).
    static std::string_view adminName();

    // The blue bands Lab(3), Lab(1), Lab(5) and the texts on them Lab(2), Lab(0), Lab(4): each
    // band is made before its text, so that the text lies above it.
    std::array<std::optional<platform::Label>, 6> Lab;
    std::array<platform::Frame, 2> Fr = controlArray<platform::Frame, 2>(*this, "Fr");
    platform::CheckBox Chユーザ{*this, "Chユーザ"};
    platform::TextBox Tユーザ{*this, "Tユーザ"};
    platform::Label Lb{*this, "Lb"};
    platform::TextBox T参照{*this, "T参照"};
    platform::Label Label1{*this, "Label1"};
    platform::TextBox T拡張子{*this, "T拡張子"};
    platform::Label Label2{*this, "Label2"};
    platform::StatusBar StBar{*this, "StBar"};

    // Composes both keys from the boxes and writes both rows.
    void コマンド書込() override;
    // Reads REF_FILE into the name and extension boxes.
    void load00();

    void firstActivated() override;
    void Lab_MouseMove(int index);
    void Fr_MouseMove(int index);
    void Chユーザ_Click();
    void Tユーザ_Change();
    void T参照_Change();
    void T拡張子_Change();

    const std::string& keptUserName() const { return keptUserName_; }

private:
    std::vector<int> keyRows() const override { return {st_.EditRow[1], st_.EditRow[2]}; }
    void loadFields() override;
    void afterLoad() override { st_.ShowRow = st_.KeyRow; }
    KeyDiagram keyDiagram() const override;

    // KeptUserName: the user name that unticking the administrator box puts back.
    std::string keptUserName_;
    // REF_FILE as the two boxes compose it.
    std::string composedRef() const;

    FreeText userText_{Tユーザ, "", [this](std::string_view hint) { showHint(hint); }};
    FreeText refName_{T参照, "", [this](std::string_view hint) { showHint(hint); }};
    FreeText refExtension_{T拡張子, "", [this](std::string_view hint) { showHint(hint); }};
};

}  // namespace pelko
