/*
 * Fills ProgramState's hand-over variables from the main grid and opens the editor of a key's
 * group. The HandOver helpers read cells, header rows and row ranges for each group's handOver
 * function. The private lookups find the first registered editor whose blank-separated keys or
 * major items contain the key. EditDispatch runs that entry's handOver, then opens its editor,
 * preferring one from ProgramState::Editors, and returns the form name.
 */
#include "editors/framework/edit_dispatch.h"

#include "catalogue/catalogue.h"
#include "platform/forms/grid.h"
#include "state/messages.h"

namespace pelko {

std::string HandOver::text(int row, int col) const {
    // Rows below 1 or past the last row read as empty, so a failed lookup (0) or a range running
    // off the grid gives empty texts instead of touching the grid.
    if (row < 1 || row >= grid.rows()) return {};
    return grid.textMatrix(row, col);
}

std::string HandOver::start(int row) const {
    std::string w = text(row, kColWrite);
    return w.empty() ? text(row, kColRead) : w;
}

int HandOver::groupColumn(int row) const { return text(row, kColWrite).empty() ? kColRead : kColWrite; }

std::vector<std::string> HandOver::column(int first, int count, int col) const {
    std::vector<std::string> out;
    for (int j = 0; j < count; ++j) out.push_back(text(first + j, col));
    return out;
}

std::vector<std::string> HandOver::starts(int first, int count) const {
    std::vector<std::string> out;
    for (int j = 0; j < count; ++j) out.push_back(start(first + j));
    return out;
}

int HandOver::row(std::string_view key) const { return findKeyRow(grid, key); }

const std::string& HandOver::caption(int item) const { return st.ItemHeaders.at(static_cast<std::size_t>(item)); }

void HandOver::mark(int headerRow, int item, int slot) {
    // A headerRow below 1 means the header was not found; HeaderRow and the grid are then left
    // unchanged.
    if (headerRow < 1) return;
    st.HeaderRow[static_cast<std::size_t>(slot)] = headerRow;
    if (text(headerRow, kColWrite).empty()) {
        grid.setTextMatrix(headerRow, kColWrite, caption(item));
        st.HeaderMarked[static_cast<std::size_t>(slot)] = kTrue;
    }
}

void HandOver::header(int item, int slot) { mark(findHeaderRow(grid, caption(item)), item, slot); }

int HandOver::walkUpToHeader(int from, int item) const {
    // The scan runs upward from the given row to row 1, and the nearest header whose read text
    // equals the caption wins; 0 means none above.
    for (int r = from; r >= 1; --r)
        if (isHeaderRow(grid, r) && text(r, kColRead) == caption(item)) return r;
    return 0;
}

void HandOver::top(int row) {
    if (row >= grid.fixedRows() && row < grid.rows()) grid.setTopRow(row);
}

bool HandOver::pick(int first, int count) {
    // Example: first 20, count 5, KeyRow 22 gives PickIndex 2; KeyRow 25 is outside, returns false
    // and leaves PickIndex as it was.
    if (st.KeyRow < first || st.KeyRow >= first + count) return false;
    st.PickIndex = st.KeyRow - first;
    return true;
}

void HandOver::keyRowOnly() {
    st.EditRow[1] = st.KeyRow;
    st.EditValue[1] = start(st.KeyRow);
}

void HandOver::consecutive(int r, int count) {
    for (int i = 0; i < count; ++i) {
        // Slots start at 1, so row r goes to EditRow[1] and row r+count-1 to EditRow[count].
        st.EditRow[static_cast<std::size_t>(i + 1)] = r + i;
        st.EditValue[static_cast<std::size_t>(i + 1)] = start(r + i);
    }
}

namespace {

bool listed(std::string_view key, std::string_view keys) {
    while (!keys.empty()) {
        // Example: key "B" in "A B C" fails on "A", drops "A " and matches the next token; the
        // last token has no blank and ends the loop.
        const std::size_t sp = keys.find(' ');
        if (keys.substr(0, sp) == key) return true;
        if (sp == std::string_view::npos) break;
        keys.remove_prefix(sp + 1);
    }
    return false;
}

bool holds(const EditorEntry& e, std::string_view key) {
    if (key.empty()) return false;
    if (listed(key, e.keys)) return true;
    // Unused item slots hold -1 and are skipped.
    for (int k : e.items)
        if (k >= 0)
            for (std::string_view itemKey : majorItemKeys(k))
                if (itemKey == key) return true;
    return false;
}

const EditorEntry* entryOf(std::string_view key) {
    for (const EditorEntry& e : registeredEditors())
        if (holds(e, key)) return &e;
    return nullptr;
}

}  // namespace

const EditorEntry* builtInEditor(std::string_view formName) {
    for (const EditorEntry& e : registeredEditors())
        if (e.form == formName) return &e;
    return nullptr;
}

std::string_view editorFormOf(std::string_view key) {
    const EditorEntry* e = entryOf(key);
    return e ? e->form : std::string_view{};
}

std::string EditDispatch(Context& ctx, platform::FlexGrid& grid, std::string_view key) {
    const EditorEntry* e = entryOf(key);
    if (!e) return {};
    HandOver h{ctx.state, grid};
    e->handOver(h);
    const std::string form(e->form);
    EditorFactory editor = e->open;
    // An editor stored under the same form name replaces the registered opener; when neither
    // exists nothing opens, but the form name is still returned.
    if (auto it = ctx.state.Editors.find(form); it != ctx.state.Editors.end()) editor = it->second;
    // An editor whose load fails is reported and gone; the caller's refresh follows as after
    // any closing.
    if (editor) openWindow(ctx.backend, form, [&] { editor(ctx); });
    return form;
}

}  // namespace pelko
