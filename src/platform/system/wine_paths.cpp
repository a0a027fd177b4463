#include "platform/system/wine_paths.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string backslashed(std::string s) {
    std::replace(s.begin(), s.end(), '/', '\\');
    return s;
}

std::string lowerAscii(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "/a/b/" and "/a/b" name one folder; the root keeps its slash.
fs::path withoutTrailingSlash(fs::path p) {
    if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
    return p;
}

bool isDriveLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// The entry of the folder that the name means where names are compared without case: the name
// itself when it exists (or nothing matches), else the one entry that differs only in case.
std::string entryNamed(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    if (fs::symlink_status(folder / name, ec).type() != fs::file_type::not_found) return name;
    const std::string wanted = lowerAscii(name);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (lowerAscii(entry) == wanted) return entry;
    }
    return name;
}

}  // namespace

fs::path winePrefixFor(const fs::path& programDir) {
    std::error_code ec;
    fs::path dir = programDir.is_absolute() ? programDir : fs::absolute(programDir, ec);
    for (fs::path at = withoutTrailingSlash(dir.lexically_normal()); !at.empty(); at = at.parent_path()) {
        if (fs::is_directory(at / "dosdevices", ec)) return at;
        if (at == at.root_path()) break;
    }
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix) return prefix;
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".wine";
    return {};
}

std::string WinePaths::windowsPath(const std::string& ours) const {
    const fs::path devices = prefix_ / "dosdevices";
    std::error_code ec;
    if (prefix_.empty() || !fs::is_directory(devices, ec)) return fallbackWindowsPath(ours);

    // A drive is known by the folder its link leads to, as the layer knows it: by device and
    // inode, so that a folder reached through other links still lies on its drive.
    struct Root {
        char letter;
        dev_t dev;
        ino_t ino;
    };
    std::vector<Root> roots;
    for (char c = 'a'; c <= 'z'; ++c) {
        struct stat st {};
        const fs::path link = devices / std::string{c, ':'};
        if (stat(link.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) roots.push_back({c, st.st_dev, st.st_ino});
    }

    fs::path path(ours);
    if (!path.is_absolute()) path = fs::absolute(path, ec);
    path = withoutTrailingSlash(path.lexically_normal());
    // The deepest folder holding the path that is a drive's folder; the first letter of equals.
    for (fs::path at = path;; at = at.parent_path()) {
        struct stat st {};
        if (stat(at.c_str(), &st) == 0) {
            for (const Root& r : roots) {
                if (r.dev != st.st_dev || r.ino != st.st_ino) continue;
                const std::string rest = at == path ? std::string() : path.lexically_relative(at).string();
                return std::string{static_cast<char>(std::toupper(static_cast<unsigned char>(r.letter))), ':', '\\'} +
                       backslashed(rest);
            }
        }
        if (at.empty() || at == at.root_path()) break;
    }
    return "\\\\?\\unix" + backslashed(path.string());
}

std::string WinePaths::hostPath(const std::string& windows) const {
    if (windows.starts_with('/')) return windows;
    if (windows.size() < 2 || !isDriveLetter(windows[0]) || windows[1] != ':') return {};
    if (windows.size() > 2 && windows[2] != '\\' && windows[2] != '/') return {};  // relative to the drive's current folder
    const fs::path devices = prefix_ / "dosdevices";
    std::error_code ec;
    if (prefix_.empty() || !fs::is_directory(devices, ec)) return fallbackHostPath(windows);

    const fs::path link = devices / std::string{static_cast<char>(std::tolower(static_cast<unsigned char>(windows[0]))), ':'};
    if (!fs::is_directory(link, ec)) return {};
    fs::path root = link;
    if (fs::is_symlink(link, ec)) {
        const fs::path target = fs::read_symlink(link, ec);
        if (ec) return {};
        root = target.is_absolute() ? target : devices / target;
    }
    root = withoutTrailingSlash(root.lexically_normal());

    fs::path out = root;
    std::size_t from = 2;
    while (from < windows.size()) {
        const std::size_t end = windows.find_first_of("\\/", from + 1);
        std::string part = windows.substr(from + 1, end == std::string::npos ? std::string::npos : end - from - 1);
        from = end == std::string::npos ? windows.size() : end;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (out != root) out = out.parent_path();
            continue;
        }
        out /= entryNamed(out, part);
    }
    return out.string();
}

std::string WinePaths::fallbackWindowsPath(const std::string& path) { return backslashed("Z:" + path); }

std::string WinePaths::fallbackHostPath(const std::string& path) {
    if (path.size() < 2 || (path[0] != 'Z' && path[0] != 'z') || path[1] != ':') return {};
    std::string out = path.substr(2);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out.empty() ? "/" : out;
}

}  // namespace platform
