#pragma once
// The write window: where the settings file goes, its A-Read line, author and memo, comment
// mode, starting Zo_dov afterwards; writing the file, and applying the values at once to a
// running Zo_dov through "temp.jwf".
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editors/framework/free_text.h"
#include "platform/forms/control.h"
#include "platform/forms/flag_guard.h"
#include "platform/forms/form.h"
#include "platform/text/era_date.h"
#include "state/context.h"
#include "writer/zodov_control.h"

namespace platform {
class FlexGrid;
}

namespace pelko {

class A00_WRIT : public platform::Form {
public:
    // The catalogue is the main window's grid; the window only reads it.
    A00_WRIT(Context& ctx, const platform::FlexGrid& catalogue);

    platform::Label Label1{*this, "Label1"};
    platform::ComboBox Cmb作成者{*this, "Cmb作成者"};
    platform::Label Label3{*this, "Label3"};
    platform::TextBox Tメモ{*this, "Tメモ"};
    platform::CommandButton Co反映{*this, "Co反映"};
    platform::CommandButton Coチェック{*this, "Coチェック"};
    platform::CommandButton Cm書出{*this, "Cm書出"};
    platform::CommandButton Command1{*this, "Command1"};
    platform::Frame FrAread{*this, "FrAread"};
    platform::Label Lrm{*this, "Lrm"};
    platform::CheckBox ChRead{*this, "ChRead"};
    platform::OptionButton OComent{*this, "OComent"};
    platform::Label Lrd{*this, "Lrd"};
    platform::Label Label2{*this, "Label2"};
    platform::CommandButton Comt{*this, "Comt"};
    platform::Frame Fr書出{*this, "Fr書出"};
    platform::OptionButton Op0{*this, "Op0"};
    platform::OptionButton Op2{*this, "Op2"};
    platform::OptionButton Op1{*this, "Op1"};
    platform::Label L03{*this, "L03"};
    platform::CommandButton Cm保存パス{*this, "Cm保存パス"};
    platform::Label L保存パス{*this, "L保存パス"};
    platform::Label Label9{*this, "Label9"};
    platform::TextBox T保存F{*this, "T保存F"};
    platform::Label Lkt{*this, "Lkt"};
    platform::CheckBox Chs{*this, "Chs"};
    platform::CheckBox Ch既定値{*this, "Ch既定値"};
    platform::Label Lk{*this, "Lk"};
    platform::Frame Fmes{*this, "Fmes"};
    platform::Label Lmes{*this, "Lmes"};
    platform::CheckBox ChZodov{*this, "ChZodov"};
    platform::Label L02{*this, "L02"};
    platform::ListBox Lists{*this, "Lists"};
    platform::ListBox List書出{*this, "List書出"};
    // Panel 1 says why a typed text or a file name was refused.
    platform::StatusBar StBar{*this, "StBar"};

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

    void Op0_Click();
    void Op1_Click();
    void Op2_Click();
    void T保存F_Change();
    void Tメモ_Change();
    void ChRead_Click();
    void OComent_MouseUp();
    void Comt_Click();
    void ChZodov_Click();
    void Chs_Click();
    void Ch既定値_Click();
    void Cmb作成者_Change();
    void Cm保存パス_Click();
    void Command1_Click();
    void Coチェック_Click();
    void Co反映_Click();
    void Cm書出_Click();

    // Paints the jw_win target red when the backups leave no slot free, else in its plain colours.
    void カラーセット(bool backupWarning);
    // Loads the comment template recognised by its CRC-32 into Lists.
    void Kチェック();
    // The bare key lines of "temp.jwf" into List書出.
    void Hozon();
    // Makes a running Zo_dov read the values to write at once.
    void Tempk();
    // Whether Zo_dov runs; Co反映 follows the answer.
    void 起動チェック();

    // The A-Read token without "#", from which OComent rebuilds Lrd.
    std::string AReadToken = "A-Read0";
    std::filesystem::path TempJwfPath;
    // The file the window's last write wrote ("" before one): Zo_dov reads it after the write.
    std::string WrittenPath;
    bool JwRunning = false;

    static constexpr const char* kDesignCaption = "Zo_dov　環境設定ファイルの書出";

private:
    std::string programDirText() const;
    void showProgress();
    void hideProgress();
    void writeFailed(const std::string& path, const std::string& reason);
    // What the write is to be, as the window's options stand when it starts.
    struct WriteRequest {
        std::string folder;  // as the header and the notice name it, with its closing separator
        std::string file;
        bool commentMode = false;
        bool removeTemplateLines = false;
        std::string path() const { return folder + file; }
    };
    WriteRequest writeRequest() const;
    // Whether the name typed for another file can be a file name; says why not at the field.
    bool typedNameAccepted();
    // Whether the target may be written: not a read-only file, and an existing other file
    // only when the user says so.
    bool mayReplace(const std::string& target);
    // Asks the question about the target: whether the user answered はい. A question that ended
    // without an answer is said to have written nothing.
    bool userSaysYes(const platform::MessageRequest& ask, const std::string& target);
    // Writing over the file that was read with fewer of its keys takes those keys out of it: the
    // user says whether to, told which keys go and why (keysLeftOut), given the keys the new
    // text sets.
    bool mayLeaveKeysOut(const std::string& target, const std::vector<std::string>& writtenKeys, bool commentMode);
    // The keys of the catalogue the file holds: as the read kept them while the file is the one
    // read and unchanged since, else from its key lines; nothing when it cannot be read.
    std::optional<std::vector<std::string>> catalogueKeysIn(const std::string& file) const;
    // The whole settings file (the A-Read line, the header, the body of the mode, the trailer)
    // converted to code page 932, with what its body tells: the keys its lines set and the rows
    // whose values they hold, and whether every line reads again.
    struct ComposedFile {
        platform::text::Cp932Lines text;
        std::vector<std::string> writtenKeys;
        std::vector<int> rowsWritten;
        std::size_t dateLine = 0;  // the header's line that tells when it was written
        std::string linesRefusal;  // why a line of it would not read again (JwfLinesRefusal), or ""
    };
    ComposedFile composeSettingsFile(const WriteRequest& req, const std::string& author,
                                     const platform::text::DateTime& now) const;
    // Writes it over the target, moving the backups of "jw_win.jwf"; says why when it fails.
    bool commitSettingsFile(const std::string& target, const platform::text::Cp932Lines& text);
    static std::string writtenNotice(const WriteRequest& req, const platform::text::DateTime& now);
    void startZodovAfterWrite();
    // The notice about a read that failed; then Zo_dov (of that executable, if one is given)
    // comes forward where it still shows a window (JwStillShown), which the text says.
    void readFailed(const std::string& title, const std::string& text, bool zodovComesForward,
                    const std::filesystem::path& exe = {});
    void showMessage(const std::string& title, const std::string& text);
    void showHint(std::string_view text);
    // A hint that says why a text of the field was refused; it goes once the field takes a
    // change again.
    void showRefusal(const platform::Control& field, std::string_view text);
    void fieldPutRight(const platform::Control& field);
    Context& ctx_;
    ProgramState& st_;
    const platform::FlexGrid& catalogue_;
    // Set while the opening step sets the A-Read controls: their handlers leave the focus alone.
    bool opening_ = false;
    std::string captionBeforeWrite_;
    // The field whose refusal the status bar shows, or none.
    const platform::Control* refusedField_ = nullptr;
    // Author and memo go into the header's comment lines; the file name names a file that Zo_dov
    // opens on Windows.
    FreeText authorText_{Cmb作成者, "", [this](std::string_view hint) { showRefusal(Cmb作成者, hint); }};
    FreeText memoText_{Tメモ, "", [this](std::string_view hint) { showRefusal(Tメモ, hint); }};
    FreeText fileName_;
};

}  // namespace pelko
