/*
 * Answers two questions about a process from its /proc entries: whether its executable's file name
 * begins with "wine", and whether it has a given file mapped, matched by device and inode or by
 * canonical path.
 */
#include "platform/system/processes.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/text/textfile.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

fs::path procFile(long pid, const char* name) { return fs::path("/proc") / std::to_string(pid) / name; }

}  // namespace

bool runsCompatibilityLayer(long pid) {
    // Non-positive ids answer false before /proc is read.
    if (pid <= 0) return false;
    std::error_code ec;
    const fs::path exe = fs::read_symlink(procFile(pid, "exe"), ec);
    return !ec && exe.filename().string().starts_with("wine");
}

bool mapsFile(long pid, const fs::path& file) {
    if (pid <= 0) return false;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return false;
    std::error_code ec;
    const fs::path canonical = fs::canonical(file, ec);
    const text::BytesRead maps = text::readFileBytes(procFile(pid, "maps"));
    if (!maps.ok) return false;
    // "start-end perms offset major:minor inode   path": the path, after the padding, is the
    // rest of the line (a file removed since reads "path (deleted)").
    std::istringstream lines(maps.bytes);
    for (std::string line; std::getline(lines, line);) {
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        int pathAt = 0;
        // Lines with fewer than three fields read, or inode 0 (an anonymous mapping), are skipped.
        if (std::sscanf(line.c_str(), "%*s %*s %*s %x:%x %llu %n", &major, &minor, &inode, &pathAt) < 3 || inode == 0)
            continue;
        if (makedev(major, minor) == st.st_dev && inode == st.st_ino) return true;
        // Otherwise the text after the padding must equal the canonical path exactly; this test is
        // skipped when canonicalisation failed.
        if (!ec && pathAt > 0 && line.compare(static_cast<std::size_t>(pathAt), std::string::npos, canonical.string()) == 0)
            return true;
    }
    return false;
}

}  // namespace platform
