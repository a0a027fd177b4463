#include "jwf/launcher_bat.h"

#include <system_error>

#include "platform/text/cp932.h"

namespace pelko {

namespace {

// The head of a batch file that Zo_dov runs as an external command. Zo_dov reads the "REM #"
// lines as its directives for such a file, so they are written exactly as it expects them: they
// are file content, not texts the user reads.
constexpr std::array<std::string_view, 6> kLauncherHead{
    "@REM Pelko起動", "@echo off", "REM #jww", "REM #cd", "REM #e", "del jwc_temp.txt",
};

// The last line that earlier versions wrote.
constexpr std::string_view kEarlierStartLine = "start pelko.exe";

std::vector<std::string> launcherWith(std::string startLine) {
    std::vector<std::string> lines(kLauncherHead.begin(), kLauncherHead.end());
    lines.push_back(std::move(startLine));
    return lines;
}

}  // namespace

std::vector<std::string> LauncherBatLines(const std::filesystem::path& programDir) {
    const std::string exe = (programDir / kProgramExeName).string();
    // A batch file reads "%" as the start of a variable.
    std::string escaped;
    for (char c : exe) {
        if (c == '%') escaped += '%';
        escaped += c;
    }
    // The command interpreter splits the line at blanks and acts on its special characters
    // outside quotes; and it takes a quoted first word for a window title, so an empty title
    // goes before a quoted path.
    if (exe.find_first_of(" \t&()[]{}^=;!'+,`~<>|") == std::string::npos)
        return launcherWith("start /unix " + escaped);
    return launcherWith("start \"\" /unix \"" + escaped + "\"");
}

platform::text::WriteResult LauncherBatWrite(const std::filesystem::path& programDir) {
    const std::filesystem::path bat = programDir / kLauncherBatName;
    std::error_code ec;
    if (std::filesystem::exists(bat, ec)) {
        std::string earlier;
        for (const std::string& line : launcherWith(std::string(kEarlierStartLine))) earlier += line + "\r\n";
        const platform::text::BytesRead old = platform::text::readFileBytes(bat);
        if (!old.ok || old.bytes != platform::text::toCp932(earlier)) return {.ok = true, .error = {}};
    }
    return platform::text::writeCp932Lines(bat, LauncherBatLines(programDir));
}

}  // namespace pelko
