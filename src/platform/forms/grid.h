#pragma once
// The flex grid: a table of text cells with fixed rows and columns, a current cell through
// which text and cell colours are read and written, column widths and alignments, a top row,
// redraw control, and files dropped from the desktop.
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace platform {

// Alignment values of the grid (left-centre 1, centre-centre 4, ...).
enum GridAlign : int {
    kGridLeftTop = 0, kGridLeftCenter = 1, kGridLeftBottom = 2, kGridCenterTop = 3,
    kGridCenterCenter = 4, kGridCenterBottom = 5, kGridRightTop = 6, kGridRightCenter = 7,
    kGridRightBottom = 8, kGridGeneral = 9,
};

class FlexGrid : public Control {
public:
    FlexGrid(Form& owner, std::string name, int index = -1);
    ControlKind kind() const override { return ControlKind::FlexGrid; }

    int rows() const { return static_cast<int>(cells_.size()); }
    int cols() const { return cols_; }
    // Growing keeps the cells that were there; shrinking drops the cut ones.
    void setRows(int n);
    void setCols(int n);
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    void setFixedRows(int n);
    void setFixedCols(int n);

    // The current cell.
    int row() const { return row_; }
    int col() const { return col_; }
    void setRow(int r);
    void setCol(int c);
    const std::string& text() const;
    void setText(std::string v);
    const std::string& textMatrix(int r, int c) const;
    void setTextMatrix(int r, int c, std::string v);

    // Colours of the current cell; 0 stands for the grid's default colour.
    Color cellBackColor() const;
    void setCellBackColor(Color c);
    Color cellForeColor() const;
    void setCellForeColor(Color c);
    void setCellAlignment(int a);
    // The colours a cell is painted with (its own or the default).
    Color shownBackColor(int r, int c) const;
    Color shownForeColor(int r, int c) const;
    int shownAlignment(int r, int c) const;

    int colWidth(int c) const;
    void setColWidth(int c, int twips);
    int colAlignment(int c) const;
    void setColAlignment(int c, int align);
    int rowHeight(int r) const;
    void setRowHeight(int r, int twips);
    static constexpr int kDefaultRowHeight = 240;

    // First scrollable row shown at the top.
    int topRow() const { return topRow_; }
    void setTopRow(int r);
    bool redraw() const { return redraw_; }
    void setRedraw(bool on);

    // Files dropped from the desktop.
    bool acceptsDrops() const { return acceptsDrops_; }
    void setAcceptsDrops(bool a);
    std::function<void(const std::vector<std::string>& files, int& effect, int button, int shift,
                       double x, double y, int state)> onOLEDragOver;
    std::function<void(const std::vector<std::string>& files, int& effect, int button, int shift,
                       double x, double y)> onOLEDragDrop;

    // User actions.
    // A click on a cell: the current cell moves there (scrollable cells only), then Click.
    void clickCell(int r, int c);
    void doubleClickCell(int r, int c);
    // Drag of files over the grid; returns the effect the handler chose (0 refuses).
    int dragFiles(const std::vector<std::string>& files, int state, double x = 0, double y = 0);
    // Drop of files on the grid (Enter, then Drop).
    void dropFiles(const std::vector<std::string>& files, double x = 0, double y = 0);

    // Bumped on each change the view must repaint; lets the Qt side skip work while Redraw is off.
    unsigned long revision() const { return revision_; }

private:
    struct Cell {
        std::string text;
        std::optional<Color> back, fore;
        std::optional<int> align;
    };
    // What a click on a cell does, in a single click and in a double click.
    void takeClick(int r, int c);
    void checkCell(int r, int c) const;
    const Cell& cell(int r, int c) const;
    Cell& cell(int r, int c);
    void touched();

    std::vector<std::vector<Cell>> cells_;
    int cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
    int row_ = 1, col_ = 1, topRow_ = 1;
    std::vector<int> colWidths_, colAligns_, rowHeights_;
    bool redraw_ = true, acceptsDrops_ = false;
    unsigned long revision_ = 0;
};

}  // namespace platform
