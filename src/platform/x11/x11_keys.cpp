/*
 * Lists the key codes the server reports down, read from its 256-bit keymap.
 */
#include "platform/x11/x11_keys.h"

#include <X11/Xlib.h>

namespace platform::x11 {

std::vector<unsigned char> keysDown(Display* d) {
    char keys[32];
    XQueryKeymap(d, keys);
    std::vector<unsigned char> down;
    for (int code = 0; code < 256; ++code)
        if (keys[code / 8] & (1 << (code % 8))) down.push_back(static_cast<unsigned char>(code));
    return down;
}

}  // namespace platform::x11
