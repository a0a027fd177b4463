#pragma once
// Runs the Win32 reader ("pelko_zodov_reader.exe", zodov_reader_protocol.h) under the
// compatibility layer in Zo_dov's prefix, and reads its report: Zo_dov reads a settings file
// through its own windows, and the program learns how that went, step by step.
//
// The reader is started through the "wine" on the PATH, with no shell, from the root folder, its
// arguments hex-encoded data. Where the environment's locale is not a UTF-8 one, the reader that
// only applies (no start) runs in C.UTF-8, so that the layer can name the reader's file and the
// settings file in a folder of Japanese names; a reader that may start Zo_dov runs in the user's
// own locale, which Zo_dov then inherits (its menus are in the locale's code page).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/backend.h"
#include "platform/system/wine_paths.h"

namespace platform {

// The first executable file of that name in the directories of a PATH-style list.
std::optional<std::filesystem::path> findOnPath(std::string_view name, std::string_view pathList);

// Whether the environment's locale (LC_ALL, LC_CTYPE, LANG) is a UTF-8 one.
bool environmentLocaleIsUtf8();

// How many UTF-16 units a Windows program holds a UTF-8 text in, as it counts a path's length:
// one for each character, two for one beyond the Basic Multilingual Plane.
std::size_t utf16Length(std::string_view utf8);

// The characters that Windows does not allow in a name which a Windows path (as WinePaths gives
// it: after its drive, or after "\\?\" where no drive holds it) holds, each once, in their order;
// "" for a path Windows takes.
std::string charactersWindowsRefuses(std::string_view windowsPath);

class ZodovReader {
public:
    // The reader's program (beside ours), and the prefix whose drives name our paths to Zo_dov
    // and in which the reader runs (none: the environment's own); how long a run may take.
    ZodovReader(std::filesystem::path reader, WinePaths paths, int boundMs = zodov_reader::kRunBoundMs)
        : reader_(std::move(reader)), paths_(std::move(paths)), boundMs_(boundMs) {}

    // Runs the reader to its end, but no longer than its bound; blocks the calling thread. A
    // reader that never began (the compatibility layer could not start it) is run again, twice
    // at most.
    ZodovReadResult read(const ZodovReadRequest& request) const;

    const std::filesystem::path& reader() const { return reader_; }

private:
    // One run; `output` holds what it printed.
    ZodovReadResult runOnce(const ZodovReadRequest& request, std::string& output) const;

    std::filesystem::path reader_;
    WinePaths paths_;
    int boundMs_;
};

}  // namespace platform
