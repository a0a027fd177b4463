#pragma once
// The launcher batch file "Pelko.bat" in the program folder: through it Zo_dov starts this
// program as an external command.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/textfile.h"

namespace pelko {

inline constexpr std::string_view kLauncherBatName = "Pelko.bat";
// The program's executable, in the program folder.
inline constexpr std::string_view kProgramExeName = "pelko";

// The launcher's lines. They name no folder: the launcher starts the program that lies beside
// it, so that it goes on starting the right one when the program folder is moved or copied.
std::vector<std::string> LauncherBatLines();

// Writes the launcher into the folder when no file of its name is there, or when the file is,
// byte for byte, a launcher that earlier versions wrote: the one that started a "pelko.exe" that
// is not there, or one naming the program by its absolute path (which after a move starts
// nothing and in a copy starts the program of the folder copied from). Any other file is left
// as it is (the user has adapted it). ok when nothing had to be written.
platform::text::WriteResult LauncherBatWrite(const std::filesystem::path& programDir);

}  // namespace pelko
