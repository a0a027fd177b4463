#pragma once
// Driving the running Zo_dov: the bare key lines it is made to read at once, the key strokes
// of its menu 設定 → 環境設定ファイル → 読込み, and starting it from the program folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/backend.h"

namespace platform {
class FlexGrid;
class Forms;
}

namespace pelko {

// The title fragment by which Zo_dov's window is found.
inline constexpr const char* kZodovTitle = "jw_win";
inline constexpr const char* kZodovExe = "Jw_win.exe";
// How long a freshly started Zo_dov may take to show its window, and the step of the wait;
// measured by the clock, whatever each attempt to find and activate it costs.
inline constexpr int kZodovStartWaitMs = 20000;
inline constexpr int kZodovStartPollMs = 250;
// How long the file dialog that "R" opens may take to come to the front, and the step.
inline constexpr int kZodovDialogWaitMs = 5000;
inline constexpr int kZodovDialogPollMs = 50;
// Pause between activating the window and typing into it.
inline constexpr int kZodovActivatePauseMs = 100;

// The lines of "temp.jwf": one setting line per key with a value to write (header rows give
// none), JWW_USER once per comma-separated name, a disabled key's lines behind "# ".
std::vector<std::string> BareKeyList(const platform::FlexGrid& grid);

// Alt+S, F, R, the path as literal text, Enter: Zo_dov's menu for reading a settings file.
std::vector<platform::KeyStroke> JwReadKeys(const std::string& zodovPath);

enum class JwReadResult { Sent, Refused, NoDialog };

// Split form, for a window just activated: a short pause, then each stroke sent on its own
// (each send checks again that Zo_dov's window, or the dialog it opened, is in front). The
// path waits until the file dialog that "R" opens is in front: typed into Zo_dov's main window
// it would run its keyboard commands. Enter follows only while the dialog is still in front
// after the path (NoDialog otherwise).
JwReadResult JwReadKeysSplit(platform::Backend& backend, const std::string& linuxPath);

// The first executable file of that name in the directories of a PATH-style list.
std::optional<std::filesystem::path> findOnPath(std::string_view name, std::string_view pathList);

enum class JwStartResult { Sent, NotStarted, NoWindow, NotActivated, NotSent, NoDialog };

// Starts the executable (through "wine" when that is on the PATH), waits a bounded time for
// a verified Zo_dov window with the pending events running, and sends it the strokes that
// make it read the file: the menu keys at once, the path once its dialog is in front, Enter
// when the dialog is still in front after that. NotActivated: a window appeared but never
// came to the front. The program's own windows must have settled before (settleWindows).
JwStartResult JwStartAndRead(platform::Backend& backend, platform::Forms& forms, const std::filesystem::path& exe,
                             const std::string& linuxPath);

}  // namespace pelko
