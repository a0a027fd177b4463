#pragma once
// The saved place of a window, for every window that keeps one (the main window, the editors,
// the notice window's list layout, the write window): read from its line of "RuV.ini" as it
// loads and written back as it closes, under the window's form name. A file error is told in
// the error box and the window opens anyway; the file itself is jwf/form_pos.h.
namespace platform {
class Form;
}

namespace pelko {

struct Context;

// Moves the window to its saved place (1000,1000 for a window without a line, which gets one).
// Keeping it on the screen is the caller's part, once the window has its size.
void restoreWindowPos(Context& ctx, platform::Form& form);

// Writes the window's place over its line; a window without a line adds none.
void keepWindowPos(Context& ctx, const platform::Form& form);

}  // namespace pelko
