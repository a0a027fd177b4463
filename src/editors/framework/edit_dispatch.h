#pragma once
// The edit dispatch: picks the editor window of a double-clicked key's group, hands the
// group's grid rows and start texts over in the hand-over variables of ProgramState, and
// shows the editor modally. The main window's List2_DblClick runs the steps before and after
// (status text, tint, refresh of the main window).
//
// Editor windows are found by form name: first in ProgramState::Editors (where tests put
// recording editors), then among the built-in editors (editors/editor_registry.cpp). A group
// whose editor does not exist yet still hands over; nothing is shown.
#include <functional>
#include <string>
#include <string_view>

#include "state/context.h"

namespace platform {
class FlexGrid;
}

namespace pelko {

// Loads an editor window and shows it modally; returns when the window has closed.
using EditorFactory = std::function<void(Context&)>;

template <class EditorWindow>
EditorFactory editorWindow() {
    return [](Context& ctx) { ctx.forms.get<EditorWindow>(ctx).showModal(); };
}

// The built-in editor of the form name, or nullptr when it does not exist.
const EditorFactory* builtInEditor(std::string_view formName);

// The editor form of the key's group, or "" when no group lists the key.
std::string_view editorFormOf(std::string_view key);

// Hands the key's group over and shows its editor. The head of the dispatch (HeaderMarked,
// PickIndex, PickFound, MajorIndex and EditKey reset or set) has run. Returns the group's form
// name, or "" when no group lists the key.
std::string EditDispatch(Context& ctx, platform::FlexGrid& grid, std::string_view key);

}  // namespace pelko
