#include "jwf/launcher_bat.h"

#include <string>
#include <system_error>
#include <vector>

namespace pelko {

platform::text::WriteResult LauncherBatWrite(const std::filesystem::path& programDir) {
    const std::filesystem::path bat = programDir / kLauncherBatName;
    std::error_code ec;
    if (std::filesystem::exists(bat, ec)) return {.ok = true, .error = {}};
    return platform::text::writeCp932Lines(bat, std::vector<std::string>(kLauncherBat.begin(), kLauncherBat.end()));
}

}  // namespace pelko
