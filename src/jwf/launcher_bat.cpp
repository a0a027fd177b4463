#include "jwf/launcher_bat.h"

#include <algorithm>
#include <array>
#include <optional>
#include <system_error>

#include "platform/text/cp932.h"

namespace pelko {

namespace {

// The head of a batch file that Zo_dov runs as an external command. Zo_dov reads the "REM #"
// lines as its directives for such a file, so they are written exactly as it expects them: they
// are file content, not texts the user reads. "REM #cd" has Zo_dov start the batch in its own
// folder.
constexpr std::array<std::string_view, 6> kLauncherHead{
    "@REM Pelko起動", "@echo off", "REM #jww", "REM #cd", "REM #e", "del jwc_temp.txt",
};

// The start of the program beside the launcher, after the head. Zo_dov runs the launcher under
// the compatibility layer, where "start /unix" starts a program of this system by its path; the
// path is relative, so that it names the program in the launcher's own folder ("%~dp0"), which
// the first line makes the working folder for a start from elsewhere too. The layer's start of a
// Windows path would try the program extensions first and find "Pelko.bat" itself. A missing
// program is not started at all: the layer would show a box about it that nobody sees, and the
// command interpreter would wait for it.
std::vector<std::string> startLines() {
    const std::string exe(kProgramExeName);
    return {"cd /d \"%~dp0\"", "if exist " + exe + " start \"\" /unix " + exe};
}

// The last line that the first versions wrote.
constexpr std::string_view kPelkoExeStartLine = "start pelko.exe";

std::vector<std::string> launcherWith(const std::vector<std::string>& startLines) {
    std::vector<std::string> lines(kLauncherHead.begin(), kLauncherHead.end());
    lines.insert(lines.end(), startLines.begin(), startLines.end());
    return lines;
}

// The launcher's bytes on the disk, as writeCp932Lines writes its lines.
std::string launcherBytes(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return platform::text::toCp932(text);
}

// The start line that later versions wrote for a program folder: the executable by its absolute
// path, "%" doubled, quoted behind an empty window title where the command interpreter would
// split the path or act on its characters.
std::string absoluteStartLine(const std::filesystem::path& programDir) {
    const std::string exe = (programDir / kProgramExeName).string();
    std::string escaped;
    for (char c : exe) {
        if (c == '%') escaped += '%';
        escaped += c;
    }
    if (exe.find_first_of(" \t&()[]{}^=;!'+,`~<>|") == std::string::npos) return "start /unix " + escaped;
    return "start \"\" /unix \"" + escaped + "\"";
}

// The program folder that such a start line names; none for a line of another shape.
// absoluteStartLine gives the line back only where those versions wrote it.
std::optional<std::filesystem::path> absoluteStartFolder(std::string_view line) {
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

// Whether the file is, byte for byte, a launcher that earlier versions wrote: then it holds
// nothing of the user's.
bool writtenByEarlierVersion(const std::string& bytes) {
    const std::vector<std::string> lines = platform::text::splitLines(platform::text::decodeFileText(bytes).text);
    if (lines.size() != kLauncherHead.size() + 1 || !std::equal(kLauncherHead.begin(), kLauncherHead.end(), lines.begin()))
        return false;
    if (lines.back() == kPelkoExeStartLine) return bytes == launcherBytes(launcherWith({std::string(kPelkoExeStartLine)}));
    const std::optional<std::filesystem::path> folder = absoluteStartFolder(lines.back());
    return folder && bytes == launcherBytes(launcherWith({absoluteStartLine(*folder)}));
}

}  // namespace

std::vector<std::string> LauncherBatLines() { return launcherWith(startLines()); }

platform::text::WriteResult LauncherBatWrite(const std::filesystem::path& programDir) {
    const std::filesystem::path bat = programDir / kLauncherBatName;
    std::error_code ec;
    if (std::filesystem::exists(bat, ec)) {
        const platform::text::BytesRead old = platform::text::readFileBytes(bat);
        if (!old.ok || !writtenByEarlierVersion(old.bytes)) return {.ok = true, .error = {}};
    }
    return platform::text::writeCp932Lines(bat, LauncherBatLines());
}

}  // namespace pelko
