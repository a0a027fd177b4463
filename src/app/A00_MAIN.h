#pragma once
// The main window: start-up and shut-down of the program, the settings catalogue grid, the
// major-item and key lists, the large value labels and the command buttons.
#include <array>
#include <string>

#include "app/context.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"

namespace pelko {

class A00_MAIN : public platform::Form {
public:
    explicit A00_MAIN(Context& ctx);

    // Set when another instance was already running: the start-up stopped at once and the
    // window must be dropped without touching any file.
    bool secondInstance() const { return secondInstance_; }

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
    // -- end reading

    // -- Edit dispatch.
    // -- end edit dispatch

    // -- Key help popup, version window and the small commands.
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
    void List2SizeToggle();
    void shrinkList1();
    static void keepVisible(platform::ListBox& list);
    void LauncherBatWrite();
    void readGridHeight();

    // -- Private state of reading, navigation and hints.
    // -- end private reading

    // -- Private state of the small commands.
    // -- end private small commands

    Context& ctx_;
    ProgramState& st_;
    short MarkGuard = kFalse;
    bool secondInstance_ = false;
};

// Lines of the launcher batch file "Pelko.bat".
inline constexpr std::array<const char*, 7> kLauncherBat{
    "@REM Pelko起動", "@echo off", "REM #jww", "REM #cd", "REM #e", "del jwc_temp.txt", "start pelko.exe",
};

}  // namespace pelko
