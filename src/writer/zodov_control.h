#pragma once
// Zo_dov and the settings it reads at once: the bare key lines of "temp.jwf", and Zo_dov made to
// read a file through its own menu 設定 → 環境設定ファイル → 読込み, by the Win32 reader that works
// its windows under the compatibility layer (platform/system/zodov_reader.h), started in this
// program folder's Zo_dov after writing where none runs.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/backend.h"

namespace platform {
class FlexGrid;
}

namespace pelko {

// The title fragment by which Zo_dov's window is found.
inline constexpr const char* kZodovTitle = "jw_win";
inline constexpr const char* kZodovExe = "Jw_win.exe";

// The lines of "temp.jwf": one setting line per key with a value to write (header rows give
// none), JWW_USER once per comma-separated name, a disabled key's lines behind "# ".
std::vector<std::string> BareKeyList(const platform::FlexGrid& grid);

// "設定を即反映": the running Zo_dov the user brought forward last reads the file (our path);
// once it has read it, it is brought to the front. The whole runs under one input hold: the
// program's windows paint and answer, and the user's input waits.
platform::ZodovReadResult JwApply(platform::Backend& backend, const std::string& linuxPath);

// The start after writing: this program folder's Zo_dov (running `exe`) reads the file. One
// already running reads it, and none is started; a Zo_dov of another folder is another
// installation and no reason not to start this one. Otherwise the reader starts `exe` and waits
// until its main window takes input. Once Zo_dov has read the file it is brought to the front.
// Under one input hold; the program's own windows must have settled before (settleWindows).
platform::ZodovReadResult JwStartAndRead(platform::Backend& backend, const std::filesystem::path& exe,
                                         const std::string& linuxPath);

// Whether Zo_dov still shows a window after a read that failed so (its main window, a dialog or a
// message of its own): the reader's report does not say that Zo_dov has gone, and a window of it
// (of that executable, if one is given) runs. Then it is brought forward once the user has read
// the notice.
bool JwStillShown(platform::Backend& backend, const platform::ZodovReadResult& result,
                  const std::filesystem::path& exe = {});

// Brings Zo_dov (of that executable, if one is given) to the front, after the program's windows
// have settled.
void JwBringForward(platform::Backend& backend, const std::filesystem::path& exe = {});

}  // namespace pelko
