#pragma once
// The launcher batch file "Pelko.bat" in the program folder: through it Zo_dov starts this
// program as an external command.
#include <array>
#include <filesystem>
#include <string_view>

#include "platform/text/textfile.h"

namespace pelko {

inline constexpr std::string_view kLauncherBatName = "Pelko.bat";

inline constexpr std::array<std::string_view, 7> kLauncherBat{
    "@REM Pelko起動", "@echo off", "REM #jww", "REM #cd", "REM #e", "del jwc_temp.txt", "start pelko.exe",
};

// Writes the launcher into the folder when no file of its name is there; a file that exists is
// left as it is, whatever it holds (the user may have adapted it). ok when nothing had to be
// written.
platform::text::WriteResult LauncherBatWrite(const std::filesystem::path& programDir);

}  // namespace pelko
