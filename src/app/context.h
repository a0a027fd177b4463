#pragma once
// The program-wide state shared by the main window, the editors and the writer, and the
// context every form receives at construction. Each test builds its own context, so no state
// leaks from one test to the next.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/system/backend.h"

namespace platform {
class Control;
}

namespace pelko {

// 16-bit flags keep the -1 / 0 convention where the value is compared as a number.
constexpr short kTrue = -1;
constexpr short kFalse = 0;

struct ProgramState {
    // Folders and files.
    std::filesystem::path programDir;
    std::filesystem::path IniDir;
    std::filesystem::path RuVIniPath;
    std::filesystem::path HelpPath;
    short HelpOpen = kFalse;

    // Window positions exchange.
    std::string FormPosName;
    int FormPosTop = 0;
    int FormPosLeft = 0;

    // Catalogue.
    std::vector<std::string> ItemHeaders;
    int GcomRow = 0;

    // Main-window flags.
    short HasWriteValues = kFalse;
    short Refreshing = kFalse;
    short ValuesPending = kFalse;
    short ValuesSet = kFalse;
    short NoColoring = kFalse;
    short LoadingFlag = kFalse;
    short SetGuard = kFalse;
    short HoverArmed = kFalse;
    short AReadScan = kFalse;
    std::string EditState;

    // Navigation.
    int KeyRow = 0;
    std::string CurKey;
    int ItemRow = 0;
    int ShowRow = 0;

    // Notice window modes.
    short InfoMode = kFalse;
    short AskMode = kFalse;
    short AskCancel = kFalse;
    int AskAnswer = 0;

    // The control whose tooltip EditStateTip sets.
    platform::Control* EndButton = nullptr;

    // Import results.
    std::string JwfPath;
    std::string JwfName;
    std::string JwfDir;
    std::string Creator;
    std::string Memo;
    short Imported = kFalse;
    int AReadState = 0;

    // External commands: names indexed 100 to 200, folders of the ten batch rows.
    std::array<std::string, 201> ExtCmdNames{};
    std::array<std::string, 10> ExtCmdFolders{};
};

struct Context {
    platform::Forms& forms;
    platform::Backend& backend;
    ProgramState& state;
};

}  // namespace pelko
