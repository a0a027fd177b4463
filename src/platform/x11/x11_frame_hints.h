#pragma once
// What a window's frame offers, told to the X11 window manager through the Motif hints: the
// functions (move, resize, minimise, maximise, close) and the decorations that show them.
// Qt offers every function to a window without frame buttons; these hints offer only what the
// form's frame gives. Window managers differ in how far they follow them: metacity offers and
// draws only what they give; openbox takes moving and resizing from them but keeps its minimise,
// maximise and close buttons on every window with a title bar (a request through them that the
// window does not offer comes to nothing: a modal window minimised comes straight back).

struct _XDisplay;

namespace platform::x11 {

struct FrameHints {
    bool resizable = false;
    bool systemMenu = false;
    bool close = false;
    // A request to minimise is honoured (the main window minimises itself through its own button).
    bool minimize = false;
    bool minimizeButton = false;
    bool maximize = false;
};

// The _MOTIF_WM_HINTS words: flags, functions, decorations, input mode, status.
struct MotifHints {
    unsigned long flags = 0, functions = 0, decorations = 0, inputMode = 0, status = 0;
};

MotifHints motifHintsOf(const FrameHints& hints);

// Writes the hints onto the window (before it is mapped, or again when they change).
void setFrameHints(_XDisplay* display, unsigned long window, const FrameHints& hints);

}  // namespace platform::x11
