/*
 * Keeps the grid's cells as a vector of rows, each holding cols_ cells, with parallel vectors for
 * column widths, column alignments and row heights, where -1 marks a size left at its default.
 * Every property that is read or written "of the current cell" goes through row_ and col_, and the
 * indexing helpers check the bounds first, throwing InvalidValue for anything outside the grid.
 * Content changes go through touched(), which bumps the revision and repaints only while Redraw is
 * on, while moving the current cell repaints without a bump. User clicks and file drops run inside
 * actOn, and they re-check that the form is still loaded between the events they raise.
 */
#include "platform/forms/grid.h"

#include <algorithm>

#include "platform/forms/form.h"

namespace platform {

FlexGrid::FlexGrid(Form& owner, std::string name, int index) : Control(owner, std::move(name), index) {
    setBackColor(kWindowBack);
    setRows(2);
    setCols(2);  // sizes the column widths and alignments as well
}

// The revision counts changes even while Redraw is off, so the view can tell that it has fallen
// behind when Redraw comes back on.
void FlexGrid::touched() {
    ++revision_;
    if (redraw_) changed();
}

void FlexGrid::checkCell(int r, int c) const {
    if (r < 0 || r >= rows() || c < 0 || c >= cols_) throw InvalidValue("grid cell outside the grid");
}
const FlexGrid::Cell& FlexGrid::cell(int r, int c) const {
    checkCell(r, c);
    return cells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
}
FlexGrid::Cell& FlexGrid::cell(int r, int c) {
    checkCell(r, c);
    return cells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
}

// The test refuses any count below fixedRows_. New rows get cols_ cells and a row height of -1.
// Example: with row_ 5 and topRow_ 5, setRows(3) with one fixed row moves both to 2.
void FlexGrid::setRows(int n) {
    if (n < 0 || n <= fixedRows_ - 1) throw InvalidValue("fewer rows than fixed rows");
    cells_.resize(static_cast<std::size_t>(n), std::vector<Cell>(static_cast<std::size_t>(cols_)));
    rowHeights_.resize(static_cast<std::size_t>(n), -1);
    if (row_ >= n) row_ = std::max(0, n - 1);
    if (topRow_ >= n) topRow_ = std::max(fixedRows_, n - 1);
    touched();
}
// cols_ is set first, so rows added later by setRows get the new width.
void FlexGrid::setCols(int n) {
    if (n < 0 || n <= fixedCols_ - 1) throw InvalidValue("fewer columns than fixed columns");
    cols_ = n;
    for (auto& r : cells_) r.resize(static_cast<std::size_t>(n));
    colWidths_.resize(static_cast<std::size_t>(n), -1);
    colAligns_.resize(static_cast<std::size_t>(n), kGridGeneral);
    if (col_ >= n) col_ = std::max(0, n - 1);
    touched();
}
// The current row and the top row are pushed out of the fixed part. Example: with row_ 1,
// setFixedRows(2) moves row_ to 2.
void FlexGrid::setFixedRows(int n) {
    if (n < 0 || n >= rows()) throw InvalidValue("fixed rows must leave a scrollable row");
    fixedRows_ = n;
    row_ = std::max(row_, n);
    topRow_ = std::max(topRow_, n);
    touched();
}
void FlexGrid::setFixedCols(int n) {
    if (n < 0 || n >= cols_) throw InvalidValue("fixed columns must leave a scrollable column");
    fixedCols_ = n;
    col_ = std::max(col_, n);
    touched();
}

// Unlike a click, this may put the current cell on a fixed row. It repaints without bumping the
// revision.
void FlexGrid::setRow(int r) {
    if (r < 0 || r >= rows()) throw InvalidValue("row outside the grid");
    row_ = r;
    if (redraw_) changed();
}
void FlexGrid::setCol(int c) {
    if (c < 0 || c >= cols_) throw InvalidValue("column outside the grid");
    col_ = c;
    if (redraw_) changed();
}
const std::string& FlexGrid::text() const { return cell(row_, col_).text; }
void FlexGrid::setText(std::string v) { cell(row_, col_).text = std::move(v); touched(); }
const std::string& FlexGrid::textMatrix(int r, int c) const { return cell(r, c).text; }
void FlexGrid::setTextMatrix(int r, int c, std::string v) { cell(r, c).text = std::move(v); touched(); }

// A cell with no colour of its own reads as 0, and writing 0 clears the cell's colour, so the
// default shows again.
Color FlexGrid::cellBackColor() const { return cell(row_, col_).back.value_or(0); }
void FlexGrid::setCellBackColor(Color c) {
    auto& x = cell(row_, col_);
    if (c == 0) x.back.reset(); else x.back = c;
    touched();
}
Color FlexGrid::cellForeColor() const { return cell(row_, col_).fore.value_or(0); }
void FlexGrid::setCellForeColor(Color c) {
    auto& x = cell(row_, col_);
    if (c == 0) x.fore.reset(); else x.fore = c;
    touched();
}
void FlexGrid::setCellAlignment(int a) {
    if (a < 0 || a > 9) throw InvalidValue("alignment outside 0..9");
    cell(row_, col_).align = a;
    touched();
}
// A cell without its own colour shows kButtonFace in the fixed rows and columns and the grid's
// back colour elsewhere.
Color FlexGrid::shownBackColor(int r, int c) const {
    const Cell& x = cell(r, c);
    if (x.back) return *x.back;
    return (r < fixedRows_ || c < fixedCols_) ? kButtonFace : backColor();
}
Color FlexGrid::shownForeColor(int r, int c) const { return cell(r, c).fore.value_or(foreColor()); }
// The cell's own alignment wins; otherwise the column's applies, which is kGridGeneral (9) until
// it is set.
int FlexGrid::shownAlignment(int r, int c) const {
    const Cell& x = cell(r, c);
    if (x.align) return *x.align;
    return colAligns_[static_cast<std::size_t>(c)];
}

// A stored -1, or any other negative width, reads as 960 twips.
int FlexGrid::colWidth(int c) const {
    if (c < 0 || c >= cols_) throw InvalidValue("column outside the grid");
    int w = colWidths_[static_cast<std::size_t>(c)];
    return w < 0 ? 960 : w;
}
void FlexGrid::setColWidth(int c, int twips) {
    if (c < 0 || c >= cols_) throw InvalidValue("column outside the grid");
    colWidths_[static_cast<std::size_t>(c)] = twips;
    touched();
}
int FlexGrid::colAlignment(int c) const {
    if (c < 0 || c >= cols_) throw InvalidValue("column outside the grid");
    return colAligns_[static_cast<std::size_t>(c)];
}
void FlexGrid::setColAlignment(int c, int a) {
    if (c < 0 || c >= cols_) throw InvalidValue("column outside the grid");
    if (a < 0 || a > 9) throw InvalidValue("alignment outside 0..9");
    colAligns_[static_cast<std::size_t>(c)] = a;
    touched();
}
int FlexGrid::rowHeight(int r) const {
    if (r < 0 || r >= rows()) throw InvalidValue("row outside the grid");
    int h = rowHeights_[static_cast<std::size_t>(r)];
    return h < 0 ? kDefaultRowHeight : h;
}
void FlexGrid::setRowHeight(int r, int twips) {
    if (r < 0 || r >= rows()) throw InvalidValue("row outside the grid");
    rowHeights_[static_cast<std::size_t>(r)] = twips;
    touched();
}

// A row inside the fixed part is raised to the first scrollable row. Example: setTopRow(0) with
// one fixed row gives 1.
void FlexGrid::setTopRow(int r) {
    if (r < 0 || r >= rows()) throw InvalidValue("row outside the grid");
    topRow_ = std::max(r, fixedRows_);
    touched();
}
// Turning Redraw on repaints once, so the view catches up with every change made while it was off.
// Turning it off repaints nothing.
void FlexGrid::setRedraw(bool on) {
    redraw_ = on;
    if (on) changed();
}
void FlexGrid::setAcceptsDrops(bool a) { acceptsDrops_ = a; changed(); }

// A click on a fixed row or column leaves that coordinate of the current cell as it was, but Click
// is still raised.
void FlexGrid::takeClick(int r, int c) {
    setFocus();
    if (r >= fixedRows_ && r < rows()) row_ = r;
    if (c >= fixedCols_ && c < cols_) col_ = c;
    changed();
    raise(onClick);
}
// A disabled or hidden grid ignores the click: no focus, no move and no event.
void FlexGrid::clickCell(int r, int c) {
    if (!enabled() || !visible()) return;
    actOn([&] { takeClick(r, c); });
}
// Click is always raised before DblClick, because both go through takeClick first.
void FlexGrid::doubleClickCell(int r, int c) {
    if (!enabled() || !visible()) return;
    // One action, so that a Click handler that unloads the form leaves this object alive.
    actOn([&] {
        const bool wasLoaded = form().forms().isLoaded(form());
        takeClick(r, c);
        if (wasLoaded && !form().forms().isLoaded(form())) return;  // the Click handler closed the form
        raise(onDblClick);
    });
}
// The handler can change `effect` through its reference parameter; a return of 0 refuses the drop.
// When drops are off, nothing is raised and 0 is returned.
int FlexGrid::dragFiles(const std::vector<std::string>& files, int state, double x, double y) {
    int effect = 1;  // copy
    if (!acceptsDrops_) return 0;
    userAction([&] { raise(onOLEDragOver, files, effect, kLeftButton, kNoShift, x, y, state); });
    return effect;
}
// The drop first raises a drag-over with kDragEnter, and a refusal there (effect 0) raises no
// DragDrop. The drop's effect starts again at 1, whatever the drag-over chose.
void FlexGrid::dropFiles(const std::vector<std::string>& files, double x, double y) {
    if (!acceptsDrops_) return;
    actOn([&] {
        const bool wasLoaded = form().forms().isLoaded(form());
        if (dragFiles(files, kDragEnter, x, y) == 0) return;
        if (wasLoaded && !form().forms().isLoaded(form())) return;  // the drag-over handler closed the form
        int effect = 1;
        raise(onOLEDragDrop, files, effect, kLeftButton, kNoShift, x, y);
    });
}

}  // namespace platform
