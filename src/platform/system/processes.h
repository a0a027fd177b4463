#pragma once
// What the program can tell of another process of this machine: whether it is a process of the
// Windows compatibility layer, and whether it has a file mapped
// (the layer maps the program it runs from that program's file, so a mapping tells which
// Zo_dov a process runs). The kernel's process files are read through platform/text/textfile.h.
#include <filesystem>

namespace platform {

// Whether the process runs the compatibility layer: its executable is the layer's loader
// ("wine", "wine64", "wine-preloader", "wine64-preloader", each name beginning "wine").
bool runsCompatibilityLayer(long pid);

// Whether the process has the file mapped: a mapping of the same file (device and inode), or of
// the same path, in its memory map. False when the file or the process is not there.
bool mapsFile(long pid, const std::filesystem::path& file);

}  // namespace platform
