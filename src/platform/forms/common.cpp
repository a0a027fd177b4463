/*
 * Maps a console colour number to its stored colour through a fixed sixteen-entry table, refusing
 * any number outside 0..15 with InvalidValue instead of reading past the table.
 */
#include "platform/forms/common.h"

namespace platform {

Color qbColor(int n) {
    static constexpr Color table[16] = {
        rgb(0, 0, 0),       rgb(0, 0, 128),     rgb(0, 128, 0),   rgb(0, 128, 128),
        rgb(128, 0, 0),     rgb(128, 0, 128),   rgb(128, 128, 0), rgb(192, 192, 192),
        rgb(128, 128, 128), rgb(0, 0, 255),     rgb(0, 255, 0),   rgb(0, 255, 255),
        rgb(255, 0, 0),     rgb(255, 0, 255),   rgb(255, 255, 0), rgb(255, 255, 255),
    };
    if (n < 0 || n > 15) throw InvalidValue("colour number outside 0..15");
    return table[n];
}

}  // namespace platform
