#pragma once
// Tinting of the catalogue's value cells, the highlight of the row an editor shows, closing the
// key-help popup when another window opens, and the edit-state tooltip of the end buttons.
#include <string>

#include "platform/forms/common.h"

namespace platform {
class FlexGrid;
}

namespace pelko {

struct Context;
struct ProgramState;

inline constexpr platform::Color kValueTint = platform::rgb(180, 160, 240);

// Paints columns 2 and 3 of every row below the headings; leaves Redraw off for the caller and
// the current cell at column 3 of the last row.
void TintValueCells(platform::FlexGrid& grid);

// Re-tints the catalogue and shows row ShowRow white, mirrored in the main window's labels.
// Does nothing while LoadingFlag is set.
void HighlightEditRow(Context& ctx);

// Closes the key-help popup when any window besides the main window is loaded, then lets
// pending events run once.
void CloseKeyHelp(Context& ctx);

// The tooltip EditStateTip puts on EndButton.
std::string editStateTipText(const ProgramState& st);
void EditStateTip(Context& ctx);

}  // namespace pelko
