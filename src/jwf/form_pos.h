#pragma once
// Saved window positions in "RuV.ini": one line per window, "name,top,left" in twips, in the
// order the windows were first opened. Windows read their line when they load and rewrite it
// when they close.
#include <string>

#include "platform/text/textfile.h"

namespace platform {
class Form;
struct ScreenInfo;
}

namespace pelko {

struct ProgramState;

// Sets FormPosTop and FormPosLeft from the first line named FormPosName; a window without a
// line gets one appended with 1000,1000. On a file error the position is 1000,1000 and the
// result says why.
platform::text::WriteResult FormPosLoad(ProgramState& st);

// Rewrites every line named FormPosName with FormPosTop and FormPosLeft; other lines stay as
// they are. Adds and removes no line.
platform::text::WriteResult FormPosSave(ProgramState& st);

// Moves a window whose place lies partly off the screen so that it is fully visible (as far
// as its size allows); a window opened off-screen without a close box would lock the program.
void keepOnScreen(platform::Form& form, const platform::ScreenInfo& screen);

}  // namespace pelko
