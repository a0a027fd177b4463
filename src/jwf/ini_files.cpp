/*
 * Loads and saves the program's small settings files in the ini folder. Each path comes from
 * iniPath, which uses the state's IniDir, or the program folder's ini subfolder while IniDir is
 * empty. A load treats a missing file as an ok, empty result and passes on the reason for any
 * other read failure. A save returns the text layer's write result. Only AuthorsPutLast takes the
 * folder lock, and it reads and rewrites the list within one hold.
 */
#include "jwf/ini_files.h"

#include <algorithm>
#include <system_error>

#include "platform/text/cp932.h"
#include "platform/text/folder_lock.h"
#include "platform/text/number.h"
#include "state/context.h"

namespace pelko {

namespace fs = std::filesystem;
namespace text = platform::text;

namespace {

// With an error code, a path whose status cannot be taken (its folder not searchable, say) counts
// as absent and throws nothing.
bool isThere(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

// AuthorsLoad and AuthorsPutLast both go through this, so the list they see is read the same way.
IniRead<std::vector<std::string>> readAuthors(const fs::path& file) {
    auto read = text::readRewritableCp932Lines(file);
    if (!read.ok) return {false, read.error, {}};
    return {true, {}, std::move(read.lines)};
}

}  // namespace

fs::path iniDir(const ProgramState& st) { return st.IniDir.empty() ? st.programDir / kIniFolder : st.IniDir; }

fs::path iniPath(const ProgramState& st, std::string_view name) { return iniDir(st) / name; }

IniRead<std::optional<int>> GridHeightLoad(const ProgramState& st) {
    const fs::path file = iniPath(st, kGridHeightIni);
    // Only not_found is passed over here. Any other status error falls through to the read, so the
    // returned error names the reason.
    if (std::error_code ec; fs::status(file, ec).type() == fs::file_type::not_found) return {};
    auto read = text::readCp932Lines(file);
    if (!read.ok) return {false, read.error, {}};
    // An empty file is ok and has no height; only the first line is ever used.
    if (read.lines.empty()) return {};
    return {true, {}, text::int32FromTextOrNone(read.lines[0])};
}

text::WriteResult GridHeightSave(const ProgramState& st, int height) {
    return text::writeCp932Lines(iniPath(st, kGridHeightIni), {std::to_string(height)});
}

IniRead<std::string> LastJwfLoad(const ProgramState& st) {
    const fs::path file = iniPath(st, kLastJwfIni);
    if (!isThere(file)) return {};
    auto read = text::readCp932Lines(file);
    if (!read.ok) return {false, read.error, {}};
    return {true, {}, read.lines.empty() ? std::string() : std::move(read.lines[0])};
}

text::WriteResult LastJwfSave(const ProgramState& st, const std::string& jwfPath) {
    // Characters code page 932 cannot hold become '?' first.
    std::string remembered = text::unencodableAsQuestionMarks(jwfPath);
    // Line breaks also become '?', so the path reads back as one line: "a\nb" is saved as "a?b".
    std::replace_if(remembered.begin(), remembered.end(), [](char c) { return c == '\r' || c == '\n'; }, '?');
    return text::writeCp932Lines(iniPath(st, kLastJwfIni), {remembered});
}

IniRead<std::vector<std::string>> AuthorsLoad(const ProgramState& st) {
    const fs::path file = iniPath(st, kAuthorsIni);
    if (!isThere(file)) return {};
    return readAuthors(file);
}

text::WriteResult AuthorsPutLast(const ProgramState& st, const std::string& author) {
    const fs::path file = iniPath(st, kAuthorsIni);
    // The list is read and written again under one hold of the folder's lock: another instance
    // adding its author in between would otherwise have its name written over by a list read
    // before it was there.
    text::FolderLock lock;
    // Only a lock held by another instance stops the save. The held lock is passed to the write
    // below.
    if (text::lockFolderForWrite(lock, file.parent_path()) == text::LockState::HeldElsewhere)
        return {false, text::kFolderBusyReason};
    std::vector<std::string> lines;
    if (isThere(file)) {
        auto read = readAuthors(file);
        // A list that cannot be read is left as it is rather than replaced by the one name.
        if (!read.ok) return {false, read.error};
        // Earlier copies of the author are dropped so it appears once, last: [A, B, C] with B
        // gives [A, C, B].
        for (std::string& line : read.value)
            if (line != author) lines.push_back(std::move(line));
    }
    lines.push_back(author);
    return text::writeConvertedLines(file, text::Cp932Lines::encode(lines), {}, &lock);
}

std::string KeptFolderLoad(const ProgramState& st, std::string_view file) {
    const fs::path path = iniPath(st, file);
    if (!isThere(path)) return {};
    auto read = text::readCp932Lines(path);
    // A read error gives "" here, not a reason.
    return read.ok && !read.lines.empty() ? read.lines.front() : std::string();
}

text::WriteResult KeptFolderSave(const ProgramState& st, std::string_view file, const std::string& folder) {
    return text::writeCp932Lines(iniPath(st, file), {folder});
}

}  // namespace pelko
