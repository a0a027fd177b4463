#pragma once
// Widgets drawn by the backend itself: the label, the frame with caption, line and shape, the
// status bar and the flex grid.
#include <QAbstractScrollArea>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QProxyStyle>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTextLayout>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/forms/common.h"

namespace platform {
class FlexGrid;
}

namespace platform::qt {

// The style of the scroll bars: a bar too short for the style's arrows and smallest thumb keeps
// a thumb to drag, its arrows shrinking first; only when even short arrows leave no room does
// the thumb go. Longer bars are laid out as the style lays them out.
class ScrollBarStyle : public QProxyStyle {
public:
    ScrollBarStyle();
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* widget) const override;
    // One instance for every bar of the application.
    static QStyle* instance();
};

// The grey of disabled text in the forms environment: the caption of a disabled label, frame,
// check box or option button, the text of a disabled combo box, and a disabled coloured
// button's caption over its white etch.
extern const QColor kDisabledText;

// The style of the coloured (graphical) buttons: their back colour fills them flat, as the
// design gives it, inside a raised edge (sunken while pressed or chosen); the application's
// style would shade it into a pale gradient. A disabled caption is etched, as the Windows
// buttons draw it: a white copy one pixel down and right beneath the caption in dark grey, which
// reads on any face, where the application's style would give it a pale grey lost on a grey
// face. Everything else is drawn as that style draws it.
class ColourButtonStyle : public QProxyStyle {
public:
    ColourButtonStyle();
    void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const override;
    void drawItemText(QPainter* p, const QRect& rect, int flags, const QPalette& pal, bool enabled, const QString& text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;
    // One instance for every coloured button of the application.
    static QStyle* instance();
    static const QColor kEdgeLight, kEdgeShadow, kEdgeDark;
};

// A label. Its caption is drawn as QLabel draws it, but when the lines do not fit its height at
// the font's own line spacing and the font stands in for a designed face, the lines are laid
// one em apart, as the designed faces lay them: the stand-ins space lines about a fourteenth
// wider, which cuts off the last line of a label sized for the designed face.
class LabelWidget : public QLabel {
public:
    explicit LabelWidget(QWidget* parent);
    // Whether the font stands in for a designed face, whose lines lie one em apart.
    void setDesignedFace(bool designed);
    // The distance between two lines as drawn: the font's line spacing, or its em where the
    // designed face's pitch applies.
    qreal linePitch() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // The caption's lines laid out at the contents' width, each paragraph its own layout.
    std::vector<std::unique_ptr<QTextLayout>> layoutLines(int& lines) const;
    bool designed_ = false;
};

// A frame: optional etched border with the caption set into its top edge. A caption longer than
// the edge has room for is condensed until it fits, as a one-line label's is.
class FrameWidget : public QWidget {
public:
    explicit FrameWidget(QWidget* parent);
    void setCaption(const QString& c);
    void setBorder(bool b);
    QString caption() const { return caption_; }
    // The rectangle the border is drawn round, in the frame's coordinates.
    QRect borderRect() const;
    // The font the caption is drawn in: the frame's own, condensed when the caption needs it.
    QFont captionFont() const;
    static const QColor kFrameShadow, kFrameLight;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString caption_;
    bool border_ = true;
};

// A tab control: the row of tabs along the top edge and, below it, the pane of the selected
// tab's page. The controls of the pages are children of this widget, placed from its top left.
class TabWidget : public QWidget {
public:
    explicit TabWidget(QWidget* parent);
    QTabBar* bar() const { return bar_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void layoutBar();
    bool hasPane() const;
    QTabBar* bar_;
};

// A line between two points of its own rectangle; it never takes the mouse.
class LineWidget : public QWidget {
public:
    explicit LineWidget(QWidget* parent);
    // A clip that is not null keeps the line inside it.
    void setLine(QPointF from, QPointF to, QColor color, int width, QRect clip = {});

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPointF from_, to_;
    QRect clip_;
    QColor color_;
    int width_ = 1;
};

class ShapeWidget : public QWidget {
public:
    enum class Kind { Rectangle, Square, Oval, Circle };
    explicit ShapeWidget(QWidget* parent);
    void setShape(Kind k, bool filled, QColor fill, QColor border);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Kind kind_ = Kind::Rectangle;
    bool filled_ = false;
    QColor fill_, border_;
};

// An image control: its picture is read from its file when the widget is first shown or painted,
// so that a window built long before it shows (the main window behind the start-up question)
// does not read and decode its pictures before the first window is up.
class PictureWidget : public QLabel {
public:
    explicit PictureWidget(QWidget* parent);
    // "" shows nothing.
    void setPictureFile(const QString& path);

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void loadPending();
    QString pending_;
};

// A list box that takes the keyboard focus as it stands. Qt makes the first entry of a list
// without a current entry current as the list takes the focus other than by a click (the window
// activated, a Tab), and a list of one selection draws it so; the model would take that for the
// user's choice of the entry, and raise its Click. Here the list keeps no entry current then.
class ListWidget : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void focusInEvent(QFocusEvent* e) override;
};

// The entries of a list box as the style draws them, but for the underscores of an entry's text
// (the key names), which are drawn as whole pixel lines as in the grid's cells.
class ListEntries : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// One sunken panel across the bottom of the window.
class StatusBarWidget : public QLabel {
public:
    explicit StatusBarWidget(QWidget* parent);
};

// The flex grid, painted from the model: fixed rows and columns stay in place while the others
// scroll, the vertical bar scrolls whole rows (its value is the top row), the horizontal one
// whole columns. Only the visible cells are painted, so a long grid costs nothing extra.
class GridWidget : public QAbstractScrollArea {
public:
    explicit GridWidget(QWidget* parent);
    // Detached (nullptr) it paints nothing and reports nothing.
    void setGrid(FlexGrid* grid, double twipsPerPixelX, double twipsPerPixelY);
    FlexGrid* grid() const { return grid_; }
    // Takes the model's state; the layout is rebuilt only when the grid's revision moved.
    void refresh();

    // Row and column at a viewport point, {-1, -1} outside the cells.
    std::pair<int, int> cellAt(QPoint viewportPos) const;
    // Viewport rectangle of a cell, empty when it is not shown.
    QRect cellRect(int row, int col) const;

    std::function<void(int row, int col)> onCellClick, onCellDoubleClick;
    std::function<void(int topRow)> onTopRowScrolled;
    // Returns the effect the form chose; 0 refuses the drop.
    std::function<int(const std::vector<std::string>& files, int state, QPoint pos)> onDrag;
    std::function<void(const std::vector<std::string>& files, QPoint pos)> onDrop;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    struct Band {
        int index, start, size;
    };
    void relayout();
    void updateScrollBars();
    std::vector<Band> visibleRows() const;
    std::vector<Band> visibleCols() const;
    static std::vector<std::string> localFiles(const QMimeData* mime);

    FlexGrid* grid_ = nullptr;
    double tppX_ = 15.0, tppY_ = 15.0;
    unsigned long revision_ = ~0UL;
    int shownRow_ = -1, shownCol_ = -1;
    std::vector<int> colPx_, rowPx_;
    int fixedRows_ = 0, fixedCols_ = 0;
    bool applying_ = false;
    std::pair<int, int> pressCell_{-1, -1};
    std::vector<std::string> dragFiles_;
};

}  // namespace platform::qt
