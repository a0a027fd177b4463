// pelko_write_launcher DIR: puts the launcher "Pelko.bat" into the program folder DIR as the
// program's start does there (LauncherBatWrite: a launcher the user changed is left as it is).
// The install runs it (cmake --install), so that Zo_dov can start the program from its folder
// before the program has ever been started there. It is built beside the program, not installed.
#include <cstdio>
#include <filesystem>

#include "jwf/launcher_bat.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pelko_write_launcher DIR\n");
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    if (const auto written = pelko::LauncherBatWrite(dir); !written.ok) {
        std::fprintf(stderr, "%s: %s\n", (dir / pelko::kLauncherBatName).c_str(), written.error.c_str());
        return 1;
    }
    return 0;
}
