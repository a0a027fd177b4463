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
// How long the file dialog that "R" opens may take to come to the front, and the step. The
// compatibility layer's first dialog in a process is slow: on loaded desktops a Zo_dov just
// started has taken from half a second to well over five seconds to show it
// (tests/wine/repeat_apply.sh measures it). The wait ends at once when Zo_dov ends.
inline constexpr int kZodovDialogWaitMs = 30000;
inline constexpr int kZodovDialogPollMs = 50;
// A dialog open this long without the front was kept from it (the window manager gives a
// window that asks for the front after the user's last click elsewhere none): it is brought
// forward, and again each time it has been without the front this long, until the wait ends.
inline constexpr int kZodovDialogFrontGraceMs = 1000;
// How long the dialog may take to close once it has Enter. The wait starts after the dialog's
// name box has asked for the pasted path, so that every key before Enter is known to have been
// handled: Enter alone is left, which a loaded desktop may still hold up a while.
inline constexpr int kZodovDialogCloseWaitMs = 10000;
// Pause between activating the window and typing into it.
inline constexpr int kZodovActivatePauseMs = 100;

// The lines of "temp.jwf": one setting line per key with a value to write (header rows give
// none), JWW_USER once per comma-separated name, a disabled key's lines behind "# ".
std::vector<std::string> BareKeyList(const platform::FlexGrid& grid);

// The read keys, by their place in JwReadKeys.
enum JwReadKey : std::size_t { kJwAltS, kJwF, kJwR, kJwNameBox, kJwPath, kJwEnter, kJwReadKeyCount };

// Alt+S, F, R, Alt+N, the path pasted, Enter: Zo_dov's menu for reading a settings file, then
// the path into its read dialog's name box. The path goes over through the clipboard whatever
// it holds: the name box asking for it is what tells that the box had the keyboard focus and
// took it. A dialog whose focus is on its file list asks for nothing, where a typed path's
// characters would select a file there by its first letters, and Enter would open that file.
std::vector<platform::KeyStroke> JwReadKeys(const std::string& zodovPath);
// Alt+N: the key of the read dialog's name box ("ファイル名(N)"), which gives it the keyboard
// focus with its text selected, so that the path pasted next replaces that text. A dialog
// without that key keeps its focus where it is.
platform::KeyStroke JwNameBoxKey();

// Sent: the dialog took the path and Enter and closed. Refused: a key found another window in
// front. NoDialog: the dialog did not come to the front, or lost it before Enter. NotPasted:
// the clipboard could not be kept to be given back, or the path not offered on it, so the path
// was not pasted. ClipboardTaken: another program took the clipboard while the path was on
// offer, before the dialog asked for it. NameNotTaken: the dialog stayed in front but did not
// ask for the pasted path, also after its name box's key once more. DialogStaysOpen: the dialog
// is still open with the path in it after Enter. ZodovEnded: Zo_dov ended before its dialog had
// closed after Enter (a dialog that closes as its process ends read nothing).
enum class JwReadResult {
    Sent,
    Refused,
    NoDialog,
    NotPasted,
    ClipboardTaken,
    NameNotTaken,
    DialogStaysOpen,
    ZodovEnded
};

// How far the read keys went: none, some of the menu keys (Alt+S, F, R), all of them (and
// perhaps the name box's key, which types nothing), the path (taken or not), and Enter after it.
enum class JwKeysSent { Nothing, SomeMenuKeys, MenuKeys, Path, Enter };

// Zo_dov's read dialog as the keys left it: not open, not open yet though "R" has asked for it
// (it may still open), open before the path was pasted, open without the path that it did not
// take, open with the path in its name box.
enum class JwDialogLeft { NotOpen, NotOpenYet, OpenEmpty, OpenNameNotTaken, OpenWithPath };

struct JwReadOutcome {
    JwReadResult result = JwReadResult::Sent;
    JwKeysSent sent = JwKeysSent::Nothing;
    JwDialogLeft dialog = JwDialogLeft::NotOpen;
    // A dialog left open came in front of the program's windows when asked; the caller brings
    // it forward once more after its notice (bringDialogForward), whose window covers it. A
    // dialog not open yet is brought forward after the notice if it has opened by then.
    bool dialogComesForward = false;
};

// Split form, for a window just activated: a short pause, then each stroke sent on its own
// (each send checks again that Zo_dov's window, or the dialog it opened, is in front). The name
// box's key, the path and Enter wait until the file dialog that "R" opens is in front: sent to
// Zo_dov's main window they would run its keyboard commands. A dialog open without the front is
// brought forward, again each time it has stood without it a while. Alt+N goes before the path,
// so that it lands in the name box wherever the dialog's focus was; a pasted path that the
// dialog in front did not ask for goes once more after Alt+N. Enter follows only once the name
// box has taken the path and while the dialog is still in front (NoDialog otherwise), and the
// dialog must close after it, with Zo_dov still running. When the keys stop short, the outcome
// says how far they went and where the dialog stands. The whole runs under one input hold
// (HeldInput): the windows paint, and the user's input waits.
JwReadOutcome JwReadKeysSplit(platform::Backend& backend, const std::string& linuxPath);

// The first executable file of that name in the directories of a PATH-style list.
std::optional<std::filesystem::path> findOnPath(std::string_view name, std::string_view pathList);

// NotActivated: the window (of the Zo_dov started, or of the one already running) never came
// to the front. ReadFailed: it came, but did not read the file (JwStartOutcome::read says why).
enum class JwStartResult { Sent, NotStarted, NoWindow, NotActivated, ReadFailed };

struct JwStartOutcome {
    JwStartResult result = JwStartResult::Sent;
    JwReadOutcome read;    // for ReadFailed
    bool started = false;  // false: a Zo_dov was already running
};

// Makes Zo_dov read the file. A Zo_dov started from this program folder (running `exe`) that
// is already running reads it as "設定を即反映" makes it, and none is started; a Zo_dov of
// another folder is no reason not to start this one. Otherwise the executable is started
// (through "wine" when that is on the PATH), and the program waits a bounded time, with the
// pending events running, for a verified Zo_dov window of that process running `exe` (never one
// of another Zo_dov), and sends it the strokes that make it read the file: the menu keys at once,
// the path once its dialog is in front, Enter when the dialog is still in front after that. The
// program's own windows must have settled before (settleWindows). The whole runs under one
// input hold.
JwStartOutcome JwStartAndRead(platform::Backend& backend, platform::Forms& forms, const std::filesystem::path& exe,
                              const std::string& linuxPath);

}  // namespace pelko
