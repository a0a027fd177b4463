// The flex grid: cells, current cell, colours, clicks and dropped files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/headless/headless_backend.h"
#include "platform/forms/event_log.h"

namespace {

using namespace platform;
using testing_support::EventLog;
using testing_support::Events;

// Each test gets a fresh grid on its own form, with a log that its handlers write to.
class ControlGrid : public ::testing::Test {
protected:
    HeadlessBackend backend;
    Forms forms{backend};
    Form form{forms, "F"};
    FlexGrid grid{form, "Grid1"};
    EventLog log;
};

TEST_F(ControlGrid, NewGridHasUsableColumns) {
    // A new grid is 2×2, each column 960 wide with general alignment; row 1 shows that alignment
    // too.
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.cols(), 2);
    for (int c = 0; c < grid.cols(); ++c) {
        EXPECT_EQ(grid.colWidth(c), 960);
        EXPECT_EQ(grid.colAlignment(c), kGridGeneral);
        EXPECT_EQ(grid.shownAlignment(1, c), kGridGeneral);
    }
    grid.setColWidth(1, 1500);
    EXPECT_EQ(grid.colWidth(1), 1500);
}

TEST_F(ControlGrid, GrowingKeepsCellsAndShrinkingDropsThem) {
    grid.setTextMatrix(1, 1, "b");
    grid.setRow(1);
    grid.setCol(1);
    grid.setCellBackColor(rgb(255, 0, 0));
    // Growing keeps cell (1,1)'s text and colour; new cells are empty, and new columns get the
    // default width of 960.
    grid.setRows(5);
    grid.setCols(4);
    EXPECT_EQ(grid.textMatrix(1, 1), "b");
    EXPECT_EQ(grid.shownBackColor(1, 1), rgb(255, 0, 0));
    EXPECT_EQ(grid.textMatrix(4, 3), "");
    EXPECT_EQ(grid.colWidth(3), 960);

    grid.setTextMatrix(4, 3, "x");
    // Shrinking to 2×2 drops cell (4,3), so growing again brings it back empty, while (1,1)
    // survives.
    grid.setRows(2);
    grid.setCols(2);
    grid.setRows(5);
    grid.setCols(4);
    EXPECT_EQ(grid.textMatrix(4, 3), "");
    EXPECT_EQ(grid.textMatrix(1, 1), "b");
}

TEST_F(ControlGrid, CellsOutsideTheGridThrow) {
    grid.setRows(3);
    grid.setCols(3);
    // Valid indices run from 0 to count−1, so on a 3×3 grid both 3 and −1 are out of range.
    const std::pair<int, int> outside[] = {{3, 0}, {0, 3}, {-1, 0}, {0, -1}};
    for (auto [r, c] : outside) {
        SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
        EXPECT_THROW(grid.textMatrix(r, c), InvalidValue);
        EXPECT_THROW(grid.setTextMatrix(r, c, "x"), InvalidValue);
        EXPECT_THROW(grid.shownBackColor(r, c), InvalidValue);
    }
    EXPECT_THROW(grid.setRow(3), InvalidValue);
    EXPECT_THROW(grid.setCol(-1), InvalidValue);
    EXPECT_THROW(grid.colWidth(3), InvalidValue);
}

TEST_F(ControlGrid, CurrentCellCarriesTextAndColours) {
    grid.setRows(4);
    grid.setCols(3);
    grid.setRow(2);
    grid.setCol(1);
    // setText and setCellForeColor act on the current cell, here (2,1).
    grid.setText("線色");
    grid.setCellForeColor(rgb(0, 0, 255));
    EXPECT_EQ(grid.textMatrix(2, 1), "線色");
    EXPECT_EQ(grid.shownForeColor(2, 1), rgb(0, 0, 255));
    // A cell with no colour of its own shows the grid's fore colour.
    EXPECT_EQ(grid.shownForeColor(2, 2), grid.foreColor());

    grid.setCol(2);
    EXPECT_EQ(grid.text(), "");
    // cellForeColor reports only the cell's own colour, and 0 means it has none.
    EXPECT_EQ(grid.cellForeColor(), 0u);  // no colour of its own
    grid.setCol(1);
    EXPECT_EQ(grid.text(), "線色");
    EXPECT_EQ(grid.cellForeColor(), rgb(0, 0, 255));
}

TEST_F(ControlGrid, ColourZeroMeansTheDefault) {
    grid.setBackColor(rgb(250, 250, 210));
    grid.setRow(1);
    grid.setCol(1);
    grid.setCellBackColor(rgb(0, 128, 0));
    EXPECT_EQ(grid.shownBackColor(1, 1), rgb(0, 128, 0));
    // Setting 0 clears the cell's colour, so the cell shows the grid's back colour again.
    grid.setCellBackColor(0);
    EXPECT_EQ(grid.cellBackColor(), 0u);
    EXPECT_EQ(grid.shownBackColor(1, 1), rgb(250, 250, 210));
    // Fixed cells keep the face colour when they have none of their own.
    EXPECT_EQ(grid.shownBackColor(0, 1), kButtonFace);
    // Row 0 is a fixed row; a colour set on one of its cells overrides the face colour.
    grid.setRow(0);
    grid.setCellBackColor(rgb(1, 2, 3));
    EXPECT_EQ(grid.shownBackColor(0, 1), rgb(1, 2, 3));
}

TEST_F(ControlGrid, ClickCellMovesTheCurrentCellBeforeClick) {
    grid.setRows(5);
    grid.setCols(4);
    grid.onClick = [&] { log.events.push_back(std::to_string(grid.row()) + "," + std::to_string(grid.col())); };
    grid.onDblClick = log.add("DblClick");
    grid.clickCell(3, 2);
    // A click on a fixed cell still raises Click but leaves the current cell at 3,2. A double
    // click first moves to the cell, then raises Click and then DblClick.
    grid.clickCell(0, 0);  // a fixed cell: the current cell stays
    grid.doubleClickCell(4, 1);
    EXPECT_EQ(log.take(), (Events{"3,2", "3,2", "4,1", "DblClick"}));
    EXPECT_TRUE(grid.hasFocus());
    // A disabled grid ignores clicks and raises no events.
    grid.setEnabled(false);
    grid.clickCell(1, 1);
    EXPECT_EQ(log.take(), Events{});
}

TEST_F(ControlGrid, DropRunsDragOverThenDragDropWithThePaths) {
    const std::vector<std::string> files{"/home/u/a.jwf", "/home/u/b.jwf"};
    grid.onOLEDragOver = [&](const std::vector<std::string>& f, int&, int, int, double, double, int state) {
        EXPECT_EQ(f, files);
        log.events.push_back("Over " + std::to_string(state));
    };
    grid.onOLEDragDrop = [&](const std::vector<std::string>& f, int&, int, int, double, double) {
        EXPECT_EQ(f, files);
        log.events.push_back("Drop");
    };
    // No handler runs until setAcceptsDrops(true).
    grid.dropFiles(files);
    EXPECT_EQ(log.take(), Events{});  // drops are off until the form turns them on

    grid.setAcceptsDrops(true);
    grid.dropFiles(files);
    // Drag-over runs first with the enter state, then drag-drop, each with the same paths.
    EXPECT_EQ(log.take(), (Events{"Over " + std::to_string(kDragEnter), "Drop"}));

    // A drag-over handler that refuses the files stops the drop.
    grid.onOLEDragOver = [&](const std::vector<std::string>&, int& effect, int, int, double, double, int) {
        // Setting the effect to 0 in drag-over refuses the files, so drag-drop never runs.
        effect = 0;
        log.events.push_back("Refused");
    };
    grid.dropFiles(files);
    EXPECT_EQ(log.take(), (Events{"Refused"}));
}

}  // namespace
