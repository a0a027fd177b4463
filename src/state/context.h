#pragma once
// The program-wide state shared by the main window, the editors and the writer, and the
// context every form receives at construction. Each test builds its own context, so no state
// leaks from one test to the next.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/system/backend.h"
#include "platform/text/textfile.h"
#include "state/a_read.h"
#include "state/build_config.h"

namespace platform {
class Control;
}

namespace pelko {

// 16-bit flags keep the -1 / 0 convention where the value is compared as a number.
constexpr short kTrue = -1;
constexpr short kFalse = 0;

struct Context;

// What the file the last write made holds of a key, which the questions before a read compare the
// grid with.
struct WrittenKey {
    enum class Held : std::uint8_t {
        Setting,  // a setting line of `value`
        Comment,  // a comment line of `value` (a key marked 無効, in plain mode): the mark, and a
                  // value the reader does not take
        Nothing,  // the write left the key out while its value to write was `value` (maybe none)
        Mark,     // a comment line whose value the value set has replaced since: the mark alone
    };
    std::string value;
    Held held = Held::Setting;
    bool operator==(const WrittenKey&) const = default;
};

// A text an editor opened on (the value to write, or the value read where there was none), and
// the text the editor wrote of it before any input of the user reached the window: the same
// value in the editor's own form (a trailing field the file lacked, a packed field at its width).
struct EditorRewrite {
    std::string of;
    std::string form;
    bool operator==(const EditorRewrite&) const = default;
};

// The file read last and what became of the user's work since: the read button saves it whole
// and gives it back whole where it reads nothing; a read that takes a file starts it afresh; the
// questions before a read and a value set compare the grid with the file it names.
struct ReadState {
    // The path of the file a read takes: set as the read begins, so that what the read says names
    // it; the file read last once a read has taken one.
    std::string JwfPath;
    // Name and folder (with its trailing separator) of the file read last; empty before any.
    std::string JwfName;
    std::string JwfDir;
    // The edit-state text: the main status bar's tooltip, the information window's first line
    // and the tooltip of every editor's 編集終了 button.
    std::string EditState;
    // The main window's import label after the read ("<file> を取込済み"), "" before any; the
    // label shows while it is not empty.
    std::string ImportLabel;
    // The value set took the read values over since the read (the information window and the
    // editors' 編集終了 tip say so).
    short ValuesSet = kFalse;
    // The keys of the catalogue that the file holds (sorted, each once) and that file as it was
    // read: while it stays so, a write over it need not read it again.
    std::vector<std::string> ReadFileKeys;
    std::optional<platform::text::FileIdentity> ReadFileIdentity;
    // What the last write since the read put into a settings file, by key. A key without an entry
    // is held by the file read, as the value set gives it: the write left it out while it held
    // that (or, before the values were set, nothing), or the value set came after the write.
    // Nothing before the first write.
    std::optional<std::map<std::string, WrittenKey>> LastWrite;
    // Per key, the editors' own forms of the texts they opened on since the read, where the form
    // reads otherwise than the text (sameValueAsRead): a value to write that is such a form is
    // that text. Neither text is ever empty: a value an editor gives a key that had none, or
    // empties, is the user's.
    std::map<std::string, std::vector<EditorRewrite>> EditorRewrites;
    bool operator==(const ReadState&) const = default;
};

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
    short NoColoring = kFalse;
    short LoadingFlag = kFalse;
    short SetGuard = kFalse;
    short HoverArmed = kFalse;
    AReadSetting AReadScan = kNoARead;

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

    // Import results: the header of the file read last.
    std::string Creator;
    std::string Memo;
    short Imported = kFalse;
    // Status text of a read that met bytes outside code page 932; empty after a clean read.
    std::string ReadWarning;
    AReadSetting AReadState = kNoARead;
    // The file read last, its label, whether its values were set, and what the last write wrote.
    ReadState Read;

    // Version window: ticks left until it closes itself, and whether its hidden picture was found.
    short VerCountdown = 0;
    short VerGameSolved = kFalse;

    // External commands: names indexed 100 to 200, folders of the ten batch rows.
    std::array<std::string, 201> ExtCmdNames{};
    std::array<std::string, 10> ExtCmdFolders{};

    // Hand-over to the editor windows: the edit dispatch fills these before it shows an
    // editor, the editor reads them while it is open. A group writes only what it uses; the
    // rest keeps what an earlier double-click left. Arrays keep the 1-based numbering of the
    // names (EditRow[1] is EditRow1); element 0 is unused.
    std::array<int, 11> EditRow{};
    std::array<std::string, 11> EditValue{};
    // Start texts of a group handed over as one list, in grid order (the layer group: keys 0
    // to F of LAYNAM_, LAYCOL_, LAYWID_ and LAYTYP_ in EditValues to EditValues4).
    std::vector<std::string> EditValues;
    std::vector<std::string> EditValues2;
    std::vector<std::string> EditValues3;
    std::vector<std::string> EditValues4;
    int EditBaseRow = 0;
    int PickIndex = 0;
    short PickFound = kFalse;
    std::string EditKey;
    int MajorIndex = 0;
    // Key customisation: per key KEY_A..KEY_Z, KEYF2..KEYF9 the command number alone [0] and
    // with Shift [1].
    std::array<std::array<std::string, 2>, 34> KeyTable{};
    std::array<int, 5> HeaderRow{};
    std::array<short, 5> HeaderMarked{};
    // Number of glyph lines handed to the cursor-glyph editor (LoopJ equals it when not 0).
    int LoopK = 0;
    int LoopJ = 0;

    // The screen colour pick of the colour editors: the pointer position read at the last
    // tick; whether a pick ever started (never cleared); whether the press that ended the last
    // pick has been taken (cleared when a pick starts and when a carrying editor has loaded);
    // whether a pick runs now.
    platform::PixelPoint ColorPickPt{};
    short ColorPickStarted = kFalse;
    short ColorPickDone = kFalse;
    short ColorPickActive = kFalse;

    // Owned by the open editor: the value-to-write texts of its rows as they were when it
    // opened, and its selections.
    std::vector<std::string> CancelBuffer;
    int SelIndex = 0;
    int SelIndex2 = 0;

    // Editor windows by form name, consulted before the built-in ones; tests put recording
    // editors here.
    std::map<std::string, std::function<void(Context&)>> Editors;

    // Write window and writer: start Zo_dov after writing (-1 / 0, reset whenever the write
    // window opens), the program folder with its trailing separator, Zo_dov's executable there,
    // and the CRC-32 that recognises the comment template.
    short StartJwAfter = kFalse;
    std::string JwDir;
    std::filesystem::path JwExePath;
    std::string SampleJwfCrc = kSampleJwfCrc;
};

struct Context {
    platform::Forms& forms;
    platform::Backend& backend;
    ProgramState& state;
};

}  // namespace pelko
