#pragma once
// Zo_dov runs under a Windows compatibility layer whose prefix folder maps its drive letters to
// our folders: "dosdevices" holds one link per drive ("c:" -> "../drive_c", "z:" -> "/"). Paths
// are converted by reading those links, as the layer itself does, without starting its own
// converter (a process that may take seconds, longer when the layer's server has to start).
#include <filesystem>
#include <string>

namespace platform {

// The prefix Zo_dov runs in for a program folder: the nearest folder at or above it that holds
// "dosdevices" (the program sits inside a prefix, e.g. in Zo_dov's folder under "drive_c");
// otherwise the environment's (WINEPREFIX, else "~/.wine"); empty when neither can be named.
std::filesystem::path winePrefixFor(const std::filesystem::path& programDir);

class WinePaths {
public:
    explicit WinePaths(std::filesystem::path prefix) : prefix_(std::move(prefix)) {}
    const std::filesystem::path& prefix() const { return prefix_; }

    // The path under which Zo_dov sees a path of ours: on the drive whose folder holds it most
    // closely ("C:\Zo_dov\a.jwf"), "\\?\unix\..." when no drive does. Without a prefix that maps
    // drives, the whole file system is the "Z:" drive.
    std::string windowsPath(const std::string& ours) const;
    // Our path of a path Zo_dov names (a path of ours stays as it is); names are matched without
    // case where the folder holds one that differs only so, as Zo_dov's file system does. ""
    // for a drive the prefix does not map, a relative or a network path.
    std::string hostPath(const std::string& windows) const;

    // The conversions without a prefix: the "Z:" drive with backslashes, and back ("" for any
    // other drive).
    static std::string fallbackWindowsPath(const std::string& path);
    static std::string fallbackHostPath(const std::string& path);

private:
    std::filesystem::path prefix_;
};

}  // namespace platform
