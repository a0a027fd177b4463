#include "jwf/launcher_bat.h"

#include <algorithm>
#include <optional>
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

// The launcher's bytes on the disk, as writeCp932Lines writes its lines.
std::string launcherBytes(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return platform::text::toCp932(text);
}

// The program folder whose executable a start line of LauncherBatLines starts; none for a line
// of another shape. LauncherBatLines gives the line back only where this one wrote it.
std::optional<std::filesystem::path> startedFolder(std::string_view line) {
    constexpr std::string_view kPlain = "start /unix ", kQuoted = "start \"\" /unix \"";
    std::string_view exe;
    if (line.starts_with(kQuoted) && line.size() > kQuoted.size() && line.ends_with('"'))
        exe = line.substr(kQuoted.size(), line.size() - kQuoted.size() - 1);
    else if (line.starts_with(kPlain))
        exe = line.substr(kPlain.size());
    else
        return std::nullopt;
    std::string path;
    for (std::size_t i = 0; i < exe.size(); ++i) {
        path += exe[i];
        if (exe[i] == '%' && i + 1 < exe.size() && exe[i + 1] == '%') ++i;
    }
    const std::filesystem::path p(path);
    if (!p.is_absolute() || p.filename() != kProgramExeName) return std::nullopt;
    return p.parent_path();
}

// Whether the file is a launcher this program wrote, byte for byte, for any program folder, or
// the launcher of earlier versions: then it holds nothing of the user's.
bool writtenByThisProgram(const std::string& bytes) {
    const std::vector<std::string> lines = platform::text::splitLines(platform::text::decodeFileText(bytes).text);
    if (lines.size() != kLauncherHead.size() + 1 || !std::equal(kLauncherHead.begin(), kLauncherHead.end(), lines.begin()))
        return false;
    if (lines.back() == kEarlierStartLine) return bytes == launcherBytes(launcherWith(std::string(kEarlierStartLine)));
    const std::optional<std::filesystem::path> folder = startedFolder(lines.back());
    return folder && bytes == launcherBytes(LauncherBatLines(*folder));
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
    const std::vector<std::string> lines = LauncherBatLines(programDir);
    if (std::filesystem::exists(bat, ec)) {
        // A launcher of ours that starts another folder's program is left from where the folder
        // was before it moved or was copied: it would start nothing, or the old copy.
        const platform::text::BytesRead old = platform::text::readFileBytes(bat);
        if (!old.ok || !writtenByThisProgram(old.bytes) || old.bytes == launcherBytes(lines))
            return {.ok = true, .error = {}};
    }
    return platform::text::writeCp932Lines(bat, lines);
}

}  // namespace pelko
