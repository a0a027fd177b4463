#pragma once
// The edit dispatch: picks the editor window of a double-clicked key's group, hands the
// group's grid rows and start texts over in the hand-over variables of ProgramState, and
// shows the editor modally. The main window's List2_DblClick runs the steps before and after
// (status text, tint, refresh of the main window).
//
// The editor windows are registered in editors/editor_registry.cpp, one row each (form, keys
// or major items, hand-over, how it opens): the dispatch lives here, below the editors, and
// sees them only through that table. When it shows an editor it looks in
// ProgramState::Editors first (where tests put recording editors).
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/major_items.h"
#include "state/context.h"

namespace platform {
class FlexGrid;
}

namespace pelko {

// Loads an editor window and shows it modally; returns when the window has closed.
using EditorFactory = std::function<void(Context&)>;

template <class EditorWindow>
void openEditorWindow(Context& ctx) {
    ctx.forms.get<EditorWindow>(ctx).showModal();
}

template <class EditorWindow>
EditorFactory editorWindow() {
    return &openEditorWindow<EditorWindow>;
}

// The grid as a group reads it while it hands over. Start text of a row: its value to write,
// or its read value when that is empty.
struct HandOver {
    ProgramState& st;
    platform::FlexGrid& grid;

    std::string text(int row, int col) const;
    std::string start(int row) const;
    // The column a group handed over as one list reads all its keys from, decided once on
    // one row of the group.
    int groupColumn(int row) const;
    std::vector<std::string> column(int first, int count, int col) const;
    std::vector<std::string> starts(int first, int count) const;
    int row(std::string_view key) const;
    const std::string& caption(int item) const;

    // Header row of the major item into HeaderRow[slot]. An empty value-to-write cell receives
    // the caption (which makes the writer put the item's comment block) and the mark that lets
    // キャンセル take it back; a header that already has one is left alone.
    void mark(int headerRow, int item, int slot);
    void header(int item, int slot);
    // The header of the major item found by walking up from a row of its keys.
    int walkUpToHeader(int from, int item) const;
    void top(int row);
    // PickIndex: the place of the double-clicked key among count rows from first.
    bool pick(int first, int count);
    // A group of one key: the double-clicked row.
    void keyRowOnly();
    // Rows r .. r+count-1 into EditRow1.. and EditValue1.., each start text by its own row.
    void consecutive(int r, int count);
};

// Up to four major items all of whose keys a group edits.
using GroupItems = std::array<int, 4>;
template <class... Item>
constexpr GroupItems majorItems(Item... items) {
    static_assert(sizeof...(items) >= 1 && sizeof...(items) <= 4);
    GroupItems out{-1, -1, -1, -1};
    std::size_t i = 0;
    ((out[i++] = items), ...);
    return out;
}

// One editor window and the keys it edits.
struct EditorEntry {
    std::string_view form;
    void (*open)(Context&) = nullptr;
    std::string_view keys{};                // separated by single blanks
    GroupItems items{-1, -1, -1, -1};       // and every key of these major items
    void (*handOver)(HandOver&) = nullptr;  // fills the hand-over variables before it opens
};

// The registered editors in the order the keys are tested; the first that lists a key wins.
// Defined with the editor windows, in editors/editor_registry.cpp.
std::span<const EditorEntry> registeredEditors();

// The registered editor of the form name, or nullptr when none is.
const EditorEntry* builtInEditor(std::string_view formName);

// The editor form of the key's group, or "" when no group lists the key.
std::string_view editorFormOf(std::string_view key);

// Hands the key's group over and shows its editor. The head of the dispatch (HeaderMarked,
// PickIndex, PickFound, MajorIndex and EditKey reset or set) has run. Returns the group's form
// name, or "" when no group lists the key.
std::string EditDispatch(Context& ctx, platform::FlexGrid& grid, std::string_view key);

}  // namespace pelko
