#pragma once

// Whole-file text I/O in code page 932 with CR LF line ends.

#include <filesystem>
#include <string>
#include <vector>

namespace platform::text {

struct ReadResult {
    bool ok = false;
    std::vector<std::string> lines;  // UTF-8, without line ends
    bool hadInvalidBytes = false;    // some bytes were not code page 932 (shown as U+FFFD)
    std::string error;               // short reason when !ok
};

// What a lone CR (one not followed by LF) is in a file being read.
enum class LoneCr {
    StaysInLine,  // settings files: only CR LF and LF end a line
    EndsLine,     // the program's own small files, which other tools may have saved with CR ends
};

// Reads the whole file and splits it into lines. CR LF and a lone LF both end
// a line, and a lone CR as `loneCr` says; a last line without a line end is
// still a line, and a final line end adds no empty line.
ReadResult readCp932Lines(const std::filesystem::path& path, LoneCr loneCr = LoneCr::StaysInLine);

struct WriteResult {
    bool ok = false;
    std::string error;  // short reason when !ok; names the character that cp932 cannot hold
};

// Writes every line followed by CR LF. The text is encoded first (nothing is
// written when a character cannot be held), then written to a temporary file
// beside the target and renamed over it once it is whole on the disk, so a
// failure (a full disk, a short write) leaves the old file as it was. A
// read-only target is refused.
WriteResult writeCp932Lines(const std::filesystem::path& path,
                            const std::vector<std::string>& lines);

// Same, for text whose line ends are already in place (written as given).
WriteResult writeCp932Text(const std::filesystem::path& path, const std::string& utf8);

// Appends one line and CR LF to the end of the file, creating it when missing. A last line
// without a line end gets CR LF first, so the new line never runs into it.
WriteResult appendCp932Line(const std::filesystem::path& path, const std::string& line);

// A file without write permission is never replaced or appended to; the writers above refuse
// it with this reason.
inline constexpr const char* kReadOnlyReason = "読み取り専用です";
bool isReadOnlyFile(const std::filesystem::path& path);

// The reason shown for a failed write, from its errno ("ディスクの空きがありません", …).
std::string writeErrorReason(int err);

}  // namespace platform::text
