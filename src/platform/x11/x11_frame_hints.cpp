/*
 * Turns a form's frame settings into the Motif hint words and writes them onto a window as the
 * _MOTIF_WM_HINTS property. motifHintsOf only computes the words; setFrameHints computes them and
 * stores them on the server, so it can run before the window is mapped or again after the settings
 * change.
 */
#include "platform/x11/x11_frame_hints.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform::x11 {

namespace {
// The Motif window-manager hint bits.
constexpr unsigned long kHintsFunctions = 1UL << 0;
constexpr unsigned long kHintsDecorations = 1UL << 1;
constexpr unsigned long kFuncResize = 1UL << 1;
constexpr unsigned long kFuncMove = 1UL << 2;
constexpr unsigned long kFuncMinimize = 1UL << 3;
constexpr unsigned long kFuncMaximize = 1UL << 4;
constexpr unsigned long kFuncClose = 1UL << 5;
constexpr unsigned long kDecorBorder = 1UL << 1;
constexpr unsigned long kDecorResizeHandle = 1UL << 2;
constexpr unsigned long kDecorTitle = 1UL << 3;
constexpr unsigned long kDecorMenu = 1UL << 4;
constexpr unsigned long kDecorMinimize = 1UL << 5;
constexpr unsigned long kDecorMaximize = 1UL << 6;
}  // namespace

MotifHints motifHintsOf(const FrameHints& h) {
    MotifHints m;
    m.flags = kHintsFunctions | kHintsDecorations;
    // The "all" bit stays clear: the functions listed are the only ones offered.
    m.functions = kFuncMove | (h.resizable ? kFuncResize : 0) | (h.minimize ? kFuncMinimize : 0) |
                  (h.maximize ? kFuncMaximize : 0) | (h.close ? kFuncClose : 0);
    // Border and title are always drawn. Close has no button bit of its own. The minimise button
    // follows minimizeButton, while the minimise function follows minimize.
    m.decorations = kDecorBorder | kDecorTitle | (h.resizable ? kDecorResizeHandle : 0) |
                    (h.systemMenu ? kDecorMenu : 0) | (h.minimizeButton ? kDecorMinimize : 0) |
                    (h.maximize ? kDecorMaximize : 0);
    return m;
}

void setFrameHints(_XDisplay* display, unsigned long window, const FrameHints& hints) {
    if (!display || !window) return;
    const MotifHints m = motifHintsOf(hints);
    const long data[5] = {static_cast<long>(m.flags), static_cast<long>(m.functions),
                          static_cast<long>(m.decorations), static_cast<long>(m.inputMode),
                          static_cast<long>(m.status)};
    const Atom atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    // Format 32 takes its items as longs, so five longs make the five words; the property's type
    // is the hint atom itself.
    XChangeProperty(display, window, atom, atom, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(data), 5);
    XFlush(display);
}

}  // namespace platform::x11
