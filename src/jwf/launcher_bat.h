#pragma once
// The launcher batch file "Pelko.bat" in the program folder: through it Zo_dov starts this
// program as an external command.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/textfile.h"

namespace pelko {

inline constexpr std::string_view kLauncherBatName = "Pelko.bat";
// The program's executable, in the program folder.
inline constexpr std::string_view kProgramExeName = "pelko";

// The launcher's lines for a program folder. Zo_dov runs it under the compatibility layer,
// where "start /unix" starts a program of this system by its own path.
std::vector<std::string> LauncherBatLines(const std::filesystem::path& programDir);

// Writes the launcher into the folder when no file of its name is there, or when the file is,
// byte for byte, a launcher this program wrote for another folder (the program folder was moved
// or copied) or the launcher of earlier versions, which started a "pelko.exe" that is not there.
// Any other file is left as it is (the user has adapted it). ok when nothing had to be written;
// a folder whose path code page 932 cannot hold is refused, with the character named.
platform::text::WriteResult LauncherBatWrite(const std::filesystem::path& programDir);

}  // namespace pelko
