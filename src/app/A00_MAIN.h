#pragma once
// The main window: start-up and shut-down of the program, the settings catalogue grid, the
// major-item and key lists, the large value labels and the command buttons.
#include <array>
#include <string>

#include "editors/framework/main_window.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "state/context.h"

namespace pelko {

struct JwfRead;

class A00_MAIN : public platform::Form, public MainWindow {
public:
    explicit A00_MAIN(Context& ctx);

    // Set when another instance was already running: the start-up stopped at once and the
    // window must be dropped without touching any file.
    bool secondInstance() const { return secondInstance_; }
    // The lock file in the "ini" folder that only one running instance holds.
    static constexpr const char* kInstanceLockName = "pelko.lock";

    platform::Image Image1{*this, "Image1"};
    platform::CommandButton ComHLP{*this, "ComHLP"};
    platform::CommandButton Com情報{*this, "Com情報"};
    platform::CommandButton Cm読込{*this, "Cm読込"};
    platform::CommandButton Cm値セット{*this, "Cm値セット"};
    platform::CommandButton Cm書出{*this, "Cm書出"};
    platform::CommandButton Cmtulvo{*this, "Cmtulvo"};
    platform::CommandButton Cm終了{*this, "Cm終了"};
    platform::CommandButton Cm最小化{*this, "Cm最小化"};
    platform::ListBox List1{*this, "List1"};
    platform::ListBox List2{*this, "List2"};
    platform::Label Label3{*this, "Label3"};
    platform::Label L既定値{*this, "L既定値"};
    platform::Label Label4{*this, "Label4"};
    platform::Label L書出値{*this, "L書出値"};
    platform::CheckBox Ch無効{*this, "Ch無効"};
    platform::Label Lmes{*this, "Lmes"};
    platform::Label Label1{*this, "Label1"};
    platform::HScrollBar HScroll1{*this, "HScroll1"};
    platform::FlexGrid MSFlexGrid1{*this, "MSFlexGrid1"};
    platform::StatusBar StBar{*this, "StBar"};
    platform::ListBox ListFome{*this, "ListFome"};
    std::array<platform::Label, 2> LLL{platform::Label{*this, "LLL", 0}, platform::Label{*this, "LLL", 1}};

    void Form_Load() override;
    void Form_Activate() override {}
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_MouseUp(int button, int shift, double x, double y) override;

    void HScroll1_Change();
    void HScroll1_Scroll();
    void List1_Click();
    void List1_MouseUp(int button, int shift, double x, double y);
    void List1_KeyUp(int keyCode, int shift);
    void Cm終了_Click();
    void Cm書出_Click();
    void Cm読込_Click();

    // -- Reading, notice window, value set, navigation, deletion and disable mark, hover hints.
    // Cm読込_Click (declared above) is the read command; the start-up runs it too.
    void Cm読込_MouseMove(int button, int shift, double x, double y);
    void MSFlexGrid1_OLEDragOver(const std::vector<std::string>& files, int& effect, int button, int shift,
                                 double x, double y, int state);
    void MSFlexGrid1_OLEDragDrop(const std::vector<std::string>& files, int& effect, int button, int shift,
                                 double x, double y);
    void Com情報_Click();
    void Com情報_MouseMove(int button, int shift, double x, double y);
    void Cm値セット_Click();
    // The value set replaces values to write the user edited, and brings back those the user
    // deleted, only when the user says so.
    bool mayReplaceEdits();
    // A read (the read button, a dropped file) empties values to write the user edited and has
    // not written only when the user says so.
    bool mayEmptyEdits();
    void Cm値セット_MouseMove(int button, int shift, double x, double y);
    // The key selection: KeyRow, CurKey, the key help, the large labels and Ch無効. When it runs
    // to its end the grid's current cell is row KeyRow, column 3.
    void List2_Click();
    void MSFlexGrid1_DblClick();
    void Ch無効_Click();
    void Cm終了_MouseMove(int button, int shift, double x, double y);
    void Cm書出_MouseMove(int button, int shift, double x, double y);
    void L既定値_MouseMove(int button, int shift, double x, double y);
    void L書出値_MouseMove(int button, int shift, double x, double y);
    void MSFlexGrid1_MouseMove(int button, int shift, double x, double y);
    void Label3_MouseMove(int button, int shift, double x, double y);
    void Label4_MouseMove(int button, int shift, double x, double y);
    void Cmtulvo_MouseMove(int button, int shift, double x, double y);
    // Tells whether the help file is there, looked at afresh on every move.
    void ComHLP_MouseMove(int button, int shift, double x, double y);
    void Image1_MouseMove(int button, int shift, double x, double y);
    void Form_MouseMove(int button, int shift, double x, double y) override;
    // -- end reading

    // Takes what the reader found in the file JwfPath: the import results, the read values in
    // the catalogue (every earlier value, value to write and disable mark emptied first), the
    // import label and the read notice (bytes outside code page 932, lines of keys the catalogue
    // does not know, a UTF-8 byte-order mark before text beyond ASCII). A file without a line of
    // a known key is not taken: a notice says so, and the result is false. The values taken move
    // into the catalogue: a file at the read bound is not held twice.
    bool takeImport(JwfRead& read);

    // -- Edit dispatch.
    // The double-click on a key: hands the key's group over to its editor window, shows it
    // modally and brings the main window up to date with what the catalogue then holds.
    void List2_DblClick();
    // -- end edit dispatch

    // -- Key help popup, version window and the small commands.
    void List1_MouseMove(int button, int shift, double x, double y);
    void List2_MouseMove(int button, int shift, double x, double y);
    void ComHLP_Click();
    void List1_DblClick();
    void Cmtulvo_Click();
    void Cm最小化_Click();
    // The minimise hint, and the version window's hidden gesture.
    void Cm最小化_MouseMove(int button, int shift, double x, double y);
    void StBar_PanelClick(int panel);
    void Image1_Click();
    // -- end small commands

    // Closes the key-help popup; the pointer moving over the window calls it.
    void Formchck();
    // Sets every external-command name and folder to "未登録".
    void gcom初期化();
    // Tints the value cells and List2 while values to write exist, unless a read just happened.
    void 色付け();

    static constexpr const char* kCaption = "Zo_dov 環境設定支援　Pelko ";
    static constexpr const char* kVersion = "Ver 7.00a-a";

private:
    // The major-item list's back colour, which a drag over the grid changes for a while.
    static constexpr platform::Color kList1Back = platform::rgb(255, 255, 192);
    // The write button's back colour while values wait to be written.
    static constexpr platform::Color kWriteReady = platform::rgb(192, 192, 255);

    void List2SizeToggle();
    void shrinkList1();
    static void keepVisible(platform::ListBox& list);
    void LauncherBatWrite();
    // Start-up step 1: false when another instance holds the lock of this program folder.
    bool takeInstanceLock();
    // What writes that a kill cut short left in the program folder and "ini": put back or
    // removed, only while this instance holds the lock (no other one is writing there).
    void recoverCutShortWrites();
    void readGridHeight();

    // -- Private state of reading, navigation and hints.
    // The notice window's question, with the third button キャンセル or without it.
    void askNotice(bool withCancel);
    bool readPelkoJwf();
    // The open dialog and the read of the file chosen; `before` is what a read button that reads
    // nothing gives back.
    void openDialogAndRead(const ReadState& before);
    // The read state as it was before the read button, but for the edit state.
    void endReadWithoutFile(const ReadState& before, const std::string& editState);
    // The edit state of a read button that read nothing after the user cancelled: the file read
    // last is still being edited.
    static std::string stillEditing(const ReadState& before);
    void selectFirstKey();
    void readNotice(const JwfRead& read, const std::string& unreadableKeys, const std::string& unknownLines,
                    int unknownCount);
    void nothingTakenNotice(const JwfRead& read, const std::string& unknownLines, int unknownCount);
    // -- end private reading

    // -- Private state of the small commands.
    // -- end private small commands

    Context& ctx_;
    ProgramState& st_;
    bool MarkGuard = false;
    bool secondInstance_ = false;
    bool locked_ = false;
};

// Reads the file JwfPath into the main window (takeImport). The file is read whole first: a
// file that cannot be read, or from which nothing can be taken, is reported in a message box
// and changes nothing (the result is then false).
bool ImportJwf(Context& ctx, A00_MAIN& main);

}  // namespace pelko
