#pragma once
// Saved window positions in "RuV.ini": one line per window, "name,top,left" in twips, in the
// order the windows were first opened. Windows read their line when they load and rewrite it
// when they close, each under one hold of the ini folder's lock, so that two instances of the
// program folder keeping their places at the same moment keep both.
#include <string>

#include "platform/text/textfile.h"

#include <vector>

#include "platform/system/backend.h"

namespace platform {
class Form;
}

namespace pelko {

struct ProgramState;

// Sets FormPosTop and FormPosLeft from the first line named FormPosName; a window without a
// line gets one appended with 1000,1000. On a file error the position is 1000,1000 and the
// result says why; where another instance keeps the ini folder's lock past the wait, a saved line
// is still read, and only the one to append says so.
platform::text::WriteResult FormPosLoad(ProgramState& st);

// Rewrites every line named FormPosName with FormPosTop and FormPosLeft; other lines stay as
// they are, but for a damaged line that cannot be written back as it was read, which the
// rewrite leaves out. Adds no line.
platform::text::WriteResult FormPosSave(ProgramState& st);

// The screen that shows the largest part of the window, else the one nearest to it (the first
// listed on a tie).
platform::ScreenArea screenOf(const platform::Form& form, const std::vector<platform::ScreenArea>& screens);

// Keeps a saved place that the screens show whole, wherever they are (a monitor left of the
// primary one included); a window that some part of leaves every screen is moved onto the screen
// of screenOf, fully visible there as far as its size allows. A window opened out of reach
// without a close box would lock the program.
void keepOnScreen(platform::Form& form, const std::vector<platform::ScreenArea>& screens);

}  // namespace pelko
