#include "platform/qt/qt_widgets.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QFontInfo>
#include <QItemSelectionModel>
#include <QPainterPath>
#include <QScrollBar>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>
#include <QStyleOption>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "platform/forms/flag_guard.h"
#include "platform/forms/grid.h"
#include "platform/qt/qt_util.h"

namespace platform::qt {

// ---- ScrollBarStyle

ScrollBarStyle::ScrollBarStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

QStyle* ScrollBarStyle::instance() {
    static QPointer<ScrollBarStyle> style;
    if (!style) {
        style = new ScrollBarStyle;
        style->setParent(qApp);
    }
    return style;
}

QRect ScrollBarStyle::subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                                     const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(opt);
    if (cc != CC_ScrollBar || !bar || styleHint(SH_ScrollBar_Transient, opt, widget))
        return QProxyStyle::subControlRect(cc, opt, sc, widget);
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? bar->rect.width() : bar->rect.height();
    const int extent = pixelMetric(PM_ScrollBarExtent, opt, widget);
    const int styleThumb = pixelMetric(PM_ScrollBarSliderMin, opt, widget);
    // Room for the style's arrows and its smallest thumb with as much again to travel.
    if (length - 2 * extent >= 2 * styleThumb) return QProxyStyle::subControlRect(cc, opt, sc, widget);

    const int minThumb = std::max(4, extent / 2 + 1);
    const int minArrow = std::max(3, extent / 3);
    int arrow = std::min(extent, (length - 2 * minThumb) / 2);
    const bool thumbShown = arrow >= minArrow;
    if (!thumbShown) arrow = std::min(extent, length / 2);
    const int track = std::max(0, length - 2 * arrow);
    int thumb = 0, thumbStart = arrow;
    if (thumbShown) {
        // The thumb keeps at least half the track to travel in.
        const int smallest = std::min(styleThumb, std::max(minThumb, track / 2));
        const qint64 range = qint64(bar->maximum) - bar->minimum;
        thumb = range > 0 ? static_cast<int>(qint64(bar->pageStep) * track / (range + bar->pageStep)) : track;
        thumb = std::clamp(thumb, smallest, track);
        thumbStart += sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, track - thumb,
                                              bar->upsideDown);
    }
    // [from, to) along the bar, across its whole thickness.
    auto span = [&](int from, int to) {
        const int size = std::max(0, to - from);
        const QRect r = horizontal ? QRect(from, 0, size, bar->rect.height()) : QRect(0, from, bar->rect.width(), size);
        return visualRect(bar->direction, bar->rect, r.translated(bar->rect.topLeft()));
    };
    switch (sc) {
        case SC_ScrollBarSubLine: return span(0, arrow);
        case SC_ScrollBarAddLine: return span(length - arrow, length);
        case SC_ScrollBarSubPage: return span(arrow, thumbShown ? thumbStart : arrow);
        case SC_ScrollBarAddPage:
            return span(thumbShown ? thumbStart + thumb : length - arrow, length - arrow);
        case SC_ScrollBarSlider: return thumbShown ? span(thumbStart, thumbStart + thumb) : QRect();
        case SC_ScrollBarGroove: return span(arrow, length - arrow);
        default: return QRect();
    }
}

const QColor kDisabledText(109, 109, 109);

// ---- ColourButtonStyle

const QColor ColourButtonStyle::kEdgeLight(255, 255, 255);
const QColor ColourButtonStyle::kEdgeShadow(160, 160, 160);
const QColor ColourButtonStyle::kEdgeDark(64, 64, 64);

ColourButtonStyle::ColourButtonStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

QStyle* ColourButtonStyle::instance() {
    static QPointer<ColourButtonStyle> style;
    if (!style) {
        style = new ColourButtonStyle;
        style->setParent(qApp);
    }
    return style;
}

namespace {

// Whether the window's keys answer a default button: its buttons show their focus from the start
// then, as a message box shows it on the button Return presses.
bool answersReturn(const QWidget* w) {
    const QList<QPushButton*> buttons = w->window()->findChildren<QPushButton*>();
    return std::any_of(buttons.begin(), buttons.end(), [](const QPushButton* b) { return b->isDefault(); });
}

}  // namespace

void ColourButtonStyle::drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p,
                                      const QWidget* w) const {
    // The focus of a coloured button is drawn with its panel, below.
    if (pe == PE_FrameFocusRect && qobject_cast<const QPushButton*>(w)) return;
    if (pe != PE_PanelButtonCommand) {
        QProxyStyle::drawPrimitive(pe, opt, p, w);
        return;
    }
    QRect r = opt->rect;
    if (r.width() < 4 || r.height() < 4) return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(opt);
    if (button && (button->features & QStyleOptionButton::DefaultButton)) {
        // The default button: a dark line round its edge.
        p->setPen(kEdgeDark);
        p->setBrush(Qt::NoBrush);
        p->drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    p->fillRect(r, opt->palette.color(QPalette::Button));
    // The two-pixel edge of the Windows buttons: light above and left, dark below and right;
    // the other way round while the button is down or chosen.
    const bool down = opt->state & (State_Sunken | State_On);
    const QColor outerLight = down ? kEdgeDark : kEdgeLight, outerDark = down ? kEdgeLight : kEdgeDark;
    const QColor innerDark = kEdgeShadow;
    auto edge = [&](const QRect& box, const QColor& topLeft, const QColor& bottomRight) {
        p->setPen(topLeft);
        p->drawLine(box.topLeft(), box.topRight() - QPoint(1, 0));
        p->drawLine(box.topLeft(), box.bottomLeft() - QPoint(0, 1));
        p->setPen(bottomRight);
        p->drawLine(box.bottomLeft(), box.bottomRight());
        p->drawLine(box.topRight(), box.bottomRight());
    };
    edge(r, outerLight, outerDark);
    const QRect inner = r.adjusted(1, 1, -1, -1);
    if (down) edge(inner, innerDark, opt->palette.color(QPalette::Button));
    else edge(inner, opt->palette.color(QPalette::Button), innerDark);
    // The focus: a dotted frame inside the edge. In a window whose keys answer a default button
    // it shows from the start, as a message box shows it on the button Return answers; elsewhere
    // once the keyboard has moved the focus, as the base style shows it.
    if ((opt->state & State_HasFocus) && w && ((opt->state & State_KeyboardFocusChange) || answersReturn(w))) {
        p->setPen(QPen(opt->palette.color(QPalette::ButtonText), 1, Qt::DotLine));
        p->setBrush(Qt::NoBrush);
        p->drawRect(r.adjusted(3, 3, -4, -4));
    }
    p->restore();
}

void ColourButtonStyle::drawItemText(QPainter* p, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                                     const QString& text, QPalette::ColorRole textRole) const {
    if (enabled || text.isEmpty()) {
        QProxyStyle::drawItemText(p, rect, flags, pal, enabled, text, textRole);
        return;
    }
    p->save();
    p->setPen(kEdgeLight);
    p->drawText(rect.translated(1, 1), flags, text);
    p->setPen(kDisabledText);
    p->drawText(rect, flags, text);
    p->restore();
}

// ---- FrameWidget

const QColor FrameWidget::kFrameShadow(128, 128, 128);
const QColor FrameWidget::kFrameLight(255, 255, 255);

LabelWidget::LabelWidget(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void LabelWidget::setDesignedFace(bool designed) {
    if (designed_ == designed) return;
    designed_ = designed;
    update();
}

std::vector<std::unique_ptr<QTextLayout>> LabelWidget::layoutLines(int& lines) const {
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    lines = 0;
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    const qreal width = contentsRect().width();
    for (const QString& paragraph : text().split(QLatin1Char('\n'))) {
        auto layout = std::make_unique<QTextLayout>(paragraph, font());
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            ++lines;
        }
        layout->endLayout();
        layouts.push_back(std::move(layout));
    }
    return layouts;
}

qreal LabelWidget::linePitch() const {
    const QFontMetricsF metrics(font());
    const qreal own = metrics.height();
    if (!designed_) return own;
    const qreal em = QFontInfo(font()).pixelSize();
    if (em <= 0 || em >= own) return own;
    // Paragraphs that fit the width unwrapped and fit the height need no layout.
    const QRect cr = contentsRect();
    const QStringList paragraphs = text().split(QLatin1Char('\n'));
    qreal widest = 0;
    for (const QString& paragraph : paragraphs) widest = std::max(widest, metrics.horizontalAdvance(paragraph));
    if (widest <= cr.width() && paragraphs.size() * own <= cr.height()) return own;
    int lines = 0;
    layoutLines(lines);
    // A single line has no pitch to take.
    return lines > 1 && lines * own > cr.height() ? em : own;
}

void LabelWidget::paintEvent(QPaintEvent* e) {
    const qreal pitch = linePitch();
    if (pitch == QFontMetricsF(font()).height()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    const QRect cr = contentsRect();
    p.setClipRect(cr);
    p.setPen(palette().color(foregroundRole()));
    int lines = 0;
    const auto layouts = layoutLines(lines);
    qreal y = 0;
    for (const auto& layout : layouts) {
        for (int i = 0; i < layout->lineCount(); ++i) {
            layout->lineAt(i).setPosition(QPointF(0, y));
            y += pitch;
        }
        layout->draw(&p, cr.topLeft());
    }
}

FrameWidget::FrameWidget(QWidget* parent) : QWidget(parent) {}

void FrameWidget::setCaption(const QString& c) {
    if (caption_ == c) return;
    caption_ = c;
    update();
}

void FrameWidget::setBorder(bool b) {
    if (border_ == b) return;
    border_ = b;
    update();
}

// The etched border of the forms' frames: a shadow line with a light line inside it, in the
// system's colours whatever the caption's colour. It runs at half the caption's height, so that
// the caption sits on the top edge; a frame without caption has its edge at its top.
QRect FrameWidget::borderRect() const {
    const int top = caption_.isEmpty() ? 0 : QFontMetrics(font()).height() / 2;
    return rect().adjusted(0, top, 0, 0);
}

namespace {
// Where a frame's caption lies on its top edge: the gap before it, and the clear pixels on each
// side of its text.
constexpr int kFrameCaptionLeft = 8;
constexpr int kFrameCaptionPad = 2;
}  // namespace

QFont FrameWidget::captionFont() const {
    // The caption ends as far inside the right corner as it starts inside the left one, so that
    // the end of the top line still shows.
    const int room = width() - 2 * kFrameCaptionLeft - 2 * kFrameCaptionPad;
    return fittedFont(font(), stripMnemonic(caption_), room);
}

void FrameWidget::paintEvent(QPaintEvent*) {
    if (!border_) return;
    QPainter p(this);
    const QRect box = borderRect();
    p.setPen(kFrameShadow);
    p.drawRect(box.adjusted(0, 0, -2, -2));
    p.setPen(kFrameLight);
    p.drawLine(box.left() + 1, box.top() + 1, box.right() - 2, box.top() + 1);
    p.drawLine(box.left() + 1, box.top() + 1, box.left() + 1, box.bottom() - 2);
    p.drawLine(box.left(), box.bottom(), box.right(), box.bottom());
    p.drawLine(box.right(), box.top(), box.right(), box.bottom());
    if (caption_.isEmpty()) return;
    const QFont shown = captionFont();
    p.setFont(shown);
    const QFontMetrics fm(shown);
    const QString text = stripMnemonic(caption_);
    QRect textRect(kFrameCaptionLeft, 0, fm.horizontalAdvance(text) + 2 * kFrameCaptionPad, fm.height());
    p.fillRect(textRect, palette().color(QPalette::Window));
    // Disabled, the caption greys as a disabled label's does.
    p.setPen(isEnabled() ? palette().color(QPalette::Active, QPalette::WindowText) : kDisabledText);
    p.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, text);
}

// ---- TabWidget

TabWidget::TabWidget(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this)) {
    bar_->setExpanding(false);
    layoutBar();
}

bool TabWidget::hasPane() const { return height() > bar_->sizeHint().height() + 4; }

void TabWidget::layoutBar() {
    // A strip no taller than its tabs draws only their base line; a taller one its page pane.
    bar_->setDrawBase(!hasPane());
    bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
}

void TabWidget::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    layoutBar();
}

void TabWidget::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) layoutBar();
}

void TabWidget::paintEvent(QPaintEvent*) {
    if (!hasPane()) return;
    QPainter p(this);
    QStyleOptionTabWidgetFrame opt;
    opt.initFrom(this);
    const int barHeight = bar_->sizeHint().height();
    opt.rect = rect().adjusted(0, barHeight - 1, 0, 0);
    opt.shape = QTabBar::RoundedNorth;
    opt.tabBarSize = bar_->size();
    opt.tabBarRect = bar_->geometry();
    if (bar_->currentIndex() >= 0) opt.selectedTabRect = bar_->tabRect(bar_->currentIndex());
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &opt, &p, this);
}

// ---- LineWidget

LineWidget::LineWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void LineWidget::setLine(QPointF from, QPointF to, QColor color, int width, QRect clip) {
    from_ = from;
    clip_ = clip;
    to_ = to;
    color_ = color;
    width_ = std::max(1, width);
    update();
}

void LineWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QPen pen(color_);
    pen.setWidth(width_);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    if (!clip_.isNull()) p.setClipRect(clip_);
    p.drawLine(from_, to_);
}

// ---- ShapeWidget

ShapeWidget::ShapeWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void ShapeWidget::setShape(Kind k, bool filled, QColor fill, QColor border) {
    kind_ = k;
    filled_ = filled;
    fill_ = fill;
    border_ = border;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, kind_ == Kind::Oval || kind_ == Kind::Circle);
    p.setPen(border_);
    p.setBrush(filled_ ? QBrush(fill_) : Qt::NoBrush);
    QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (kind_ == Kind::Square || kind_ == Kind::Circle) {
        const qreal side = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    if (kind_ == Kind::Oval || kind_ == Kind::Circle) p.drawEllipse(r);
    else p.drawRect(r);
}

// ---- PictureWidget

PictureWidget::PictureWidget(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignLeft | Qt::AlignTop); }

void PictureWidget::setPictureFile(const QString& path) {
    pending_ = path;
    setPixmap(QPixmap());
    if (isVisible()) loadPending();
}

void PictureWidget::loadPending() {
    if (pending_.isEmpty()) return;
    const QPixmap picture(pending_);
    pending_.clear();
    setPixmap(picture);
}

void PictureWidget::showEvent(QShowEvent* e) {
    loadPending();
    QLabel::showEvent(e);
}

void PictureWidget::paintEvent(QPaintEvent* e) {
    loadPending();  // a widget painted without being shown (grabbed) shows its picture as well
    QLabel::paintEvent(e);
}

// ---- StatusBarWidget

StatusBarWidget::StatusBarWidget(QWidget* parent) : QLabel(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Only the border is taken from the height: a bar as low as the forms make it still shows
    // its text whole, underscores included.
    setMargin(0);
    setIndent(2);
}

// ---- underscores of the grid's cells and the lists' entries

namespace {

// The stand-in face draws an underscore as a hairline, a third of a pixel thick at the sizes of
// the grid and the lists, which shows as a pale grey: "S_COMM_1" reads "S COMM 1". The designed
// face draws it as a whole pixel line, and so it is drawn here, over the hairline, on the pixel
// row the hairline lies on, inside the text's room: never on the line that parts the cell from
// the next row.
void strengthenUnderscores(QPainter& p, const QRect& room, int flags, const QString& text) {
    constexpr QChar kUnderscore = QLatin1Char('_');
    if (!text.contains(kUnderscore) || room.height() < 2) return;
    const QFontMetricsF fm(p.font());
    const QRectF laid = p.boundingRect(QRectF(room), flags, text);
    const QRectF glyph = fm.tightBoundingRect(QString(kUnderscore));  // from the baseline
    if (glyph.isEmpty()) return;
    const qreal baseline = laid.top() + fm.ascent();
    const int row = std::clamp(static_cast<int>(std::floor(baseline + glyph.center().y())), room.top(), room.bottom() - 1);
    p.save();
    p.setClipRect(room);
    for (qsizetype i = text.indexOf(kUnderscore); i >= 0; i = text.indexOf(kUnderscore, i + 1)) {
        const qreal x = laid.left() + fm.horizontalAdvance(text.left(i));
        const int from = static_cast<int>(std::lround(x + glyph.left())), to = static_cast<int>(std::lround(x + glyph.right()));
        p.fillRect(QRect(from, row, std::max(1, to - from), 1), p.pen().color());
    }
    p.restore();
}

}  // namespace

// ---- ListWidget

void ListWidget::focusInEvent(QFocusEvent* e) {
    if (currentRow() >= 0) {
        QListWidget::focusInEvent(e);
        return;
    }
    // The entry Qt makes current goes again before anyone hears of it.
    const QSignalBlocker quiet(this);
    QListWidget::focusInEvent(e);
    if (selectionModel()) selectionModel()->clearCurrentIndex();
}

// ---- ListEntries

void ListEntries::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    if (!opt.text.contains(QLatin1Char('_'))) {
        QStyledItemDelegate::paint(p, option, index);
        return;
    }
    const QWidget* w = opt.widget;
    const QStyle* style = w ? w->style() : QApplication::style();
    // The text where the style lays it, drawn here so that its underscores are drawn over the
    // very hairlines the text drew.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, w).adjusted(margin, 0, -margin, 0);
    const QString text = opt.fontMetrics.elidedText(opt.text, opt.textElideMode, room.width());
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
    QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
    p->save();
    p->setFont(opt.font);
    p->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    const int flags = static_cast<int>(opt.displayAlignment) | Qt::TextSingleLine;
    p->drawText(room, flags, text);
    strengthenUnderscores(*p, room, flags, text);
    p->restore();
}

// ---- GridWidget

namespace {
const QColor kGridBackground(128, 128, 128);  // area beyond the last row and column
const QColor kGridLine(192, 192, 192);
const QColor kFixedGridLine(96, 96, 96);
}  // namespace

GridWidget::GridWidget(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void GridWidget::setGrid(FlexGrid* grid, double tppX, double tppY) {
    grid_ = grid;
    tppX_ = tppX;
    tppY_ = tppY;
    revision_ = ~0UL;
    viewport()->update();
}

void GridWidget::refresh() {
    if (!grid_ || !grid_->redraw()) return;
    const bool layoutMoved = grid_->revision() != revision_;
    if (layoutMoved) {
        revision_ = grid_->revision();
        relayout();
    }
    if (layoutMoved || shownRow_ != grid_->row() || shownCol_ != grid_->col()) {
        shownRow_ = grid_->row();
        shownCol_ = grid_->col();
        viewport()->update();
    }
}

void GridWidget::relayout() {
    const FlexGrid& g = *grid_;
    fixedRows_ = g.fixedRows();
    fixedCols_ = g.fixedCols();
    colPx_.resize(static_cast<std::size_t>(g.cols()));
    for (int c = 0; c < g.cols(); ++c) colPx_[static_cast<std::size_t>(c)] = static_cast<int>(std::lround(g.colWidth(c) / tppX_));
    rowPx_.resize(static_cast<std::size_t>(g.rows()));
    for (int r = 0; r < g.rows(); ++r) rowPx_[static_cast<std::size_t>(r)] = static_cast<int>(std::lround(g.rowHeight(r) / tppY_));
    updateScrollBars();
}

void GridWidget::updateScrollBars() {
    if (!grid_) return;
    const int rows = static_cast<int>(rowPx_.size());
    const int cols = static_cast<int>(colPx_.size());
    // The last top row is the one from which the remaining rows just fit below the fixed ones.
    int fixedH = 0;
    for (int r = 0; r < std::min(fixedRows_, rows); ++r) fixedH += rowPx_[static_cast<std::size_t>(r)];
    const int availH = viewport()->height() - fixedH;
    int lastTop = rows, used = 0;
    while (lastTop > fixedRows_ && used + rowPx_[static_cast<std::size_t>(lastTop - 1)] <= availH) {
        used += rowPx_[static_cast<std::size_t>(lastTop - 1)];
        --lastTop;
    }
    if (lastTop == rows) lastTop = std::max(fixedRows_, rows - 1);
    int fixedW = 0;
    for (int c = 0; c < std::min(fixedCols_, cols); ++c) fixedW += colPx_[static_cast<std::size_t>(c)];
    const int availW = viewport()->width() - fixedW;
    int lastLeft = cols;
    used = 0;
    while (lastLeft > fixedCols_ && used + colPx_[static_cast<std::size_t>(lastLeft - 1)] <= availW) {
        used += colPx_[static_cast<std::size_t>(lastLeft - 1)];
        --lastLeft;
    }
    if (lastLeft == cols) lastLeft = std::max(fixedCols_, cols - 1);

    const FlagGuard applying(applying_);
    verticalScrollBar()->setRange(0, std::max(0, lastTop - fixedRows_));
    verticalScrollBar()->setPageStep(std::max(1, rows - lastTop));
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setValue(grid_->topRow() - fixedRows_);
    horizontalScrollBar()->setRange(0, std::max(0, lastLeft - fixedCols_));
    horizontalScrollBar()->setPageStep(std::max(1, cols - lastLeft));
    horizontalScrollBar()->setSingleStep(1);
}

void GridWidget::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    if (grid_) updateScrollBars();
}

void GridWidget::scrollContentsBy(int, int) {
    viewport()->update();
    if (applying_ || !grid_) return;
    if (onTopRowScrolled) onTopRowScrolled(fixedRows_ + verticalScrollBar()->value());
}

std::vector<GridWidget::Band> GridWidget::visibleRows() const {
    std::vector<Band> out;
    const int limit = viewport()->height();
    const int rows = static_cast<int>(rowPx_.size());
    int y = 0;
    for (int r = 0; r < std::min(fixedRows_, rows) && y < limit; ++r) {
        out.push_back({r, y, rowPx_[static_cast<std::size_t>(r)]});
        y += rowPx_[static_cast<std::size_t>(r)];
    }
    for (int r = fixedRows_ + verticalScrollBar()->value(); r < rows && y < limit; ++r) {
        out.push_back({r, y, rowPx_[static_cast<std::size_t>(r)]});
        y += rowPx_[static_cast<std::size_t>(r)];
    }
    return out;
}

std::vector<GridWidget::Band> GridWidget::visibleCols() const {
    std::vector<Band> out;
    const int limit = viewport()->width();
    const int cols = static_cast<int>(colPx_.size());
    int x = 0;
    for (int c = 0; c < std::min(fixedCols_, cols) && x < limit; ++c) {
        out.push_back({c, x, colPx_[static_cast<std::size_t>(c)]});
        x += colPx_[static_cast<std::size_t>(c)];
    }
    for (int c = fixedCols_ + horizontalScrollBar()->value(); c < cols && x < limit; ++c) {
        out.push_back({c, x, colPx_[static_cast<std::size_t>(c)]});
        x += colPx_[static_cast<std::size_t>(c)];
    }
    return out;
}

std::pair<int, int> GridWidget::cellAt(QPoint p) const {
    if (!grid_) return {-1, -1};
    int row = -1, col = -1;
    for (const Band& b : visibleRows())
        if (p.y() >= b.start && p.y() < b.start + b.size) row = b.index;
    for (const Band& b : visibleCols())
        if (p.x() >= b.start && p.x() < b.start + b.size) col = b.index;
    if (row < 0 || col < 0) return {-1, -1};
    return {row, col};
}

QRect GridWidget::cellRect(int row, int col) const {
    QRect r;
    for (const Band& b : visibleRows())
        if (b.index == row) r.setRect(0, b.start, 0, b.size);
    if (r.isNull()) return {};
    for (const Band& b : visibleCols())
        if (b.index == col) return QRect(b.start, r.y(), b.size, r.height());
    return {};
}

void GridWidget::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), kGridBackground);
    // Cells are only painted against the model as it is; the grid's revision was taken by refresh().
    if (!grid_ || grid_->rows() != static_cast<int>(rowPx_.size()) || grid_->cols() != static_cast<int>(colPx_.size()))
        return;
    const FlexGrid& g = *grid_;
    p.setFont(font());
    const auto rows = visibleRows();
    const auto cols = visibleCols();
    for (const Band& rb : rows) {
        for (const Band& cb : cols) {
            const QRect cell(cb.start, rb.start, cb.size, rb.size);
            const bool fixed = rb.index < fixedRows_ || cb.index < fixedCols_;
            p.fillRect(cell, toQColor(g.shownBackColor(rb.index, cb.index)));
            // A cell shows one line, and a character narrower than half a pixel shows nothing:
            // twice the cell's width in characters fills it, however long the value.
            const QString text = textPrefix(g.textMatrix(rb.index, cb.index), 2 * static_cast<std::size_t>(std::max(cb.size, 1)));
            if (!text.isEmpty()) {
                p.setPen(toQColor(g.shownForeColor(rb.index, cb.index)));
                const QRect room = cell.adjusted(2, 0, -2, 0);
                const int flags = static_cast<int>(gridAlignment(g.shownAlignment(rb.index, cb.index), text)) | Qt::TextSingleLine;
                p.drawText(room, flags, text);
                strengthenUnderscores(p, room, flags, text);
            }
            p.setPen(fixed ? kFixedGridLine : kGridLine);
            p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
            p.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
        }
    }
    if (hasFocus()) {
        const QRect cur = cellRect(g.row(), g.col());
        if (!cur.isEmpty()) {
            QStyleOptionFocusRect opt;
            opt.initFrom(this);
            opt.rect = cur.adjusted(1, 1, -2, -2);
            opt.backgroundColor = toQColor(g.shownBackColor(g.row(), g.col()));
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
        }
    }
}

void GridWidget::mousePressEvent(QMouseEvent* e) {
    pressCell_ = e->button() == Qt::LeftButton ? cellAt(e->position().toPoint()) : std::pair{-1, -1};
    e->accept();
}

void GridWidget::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() != Qt::LeftButton) return;
    const auto cell = pressCell_;
    pressCell_ = {-1, -1};
    if (grid_ && cell.first >= 0 && onCellClick) onCellClick(cell.first, cell.second);
}

void GridWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() != Qt::LeftButton) return;
    const auto cell = cellAt(e->position().toPoint());
    if (grid_ && cell.first >= 0 && onCellDoubleClick) onCellDoubleClick(cell.first, cell.second);
}

std::vector<std::string> GridWidget::localFiles(const QMimeData* mime) {
    std::vector<std::string> files;
    if (!mime || !mime->hasUrls()) return files;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) files.push_back(ss(url.toLocalFile()));
    return files;
}

void GridWidget::dragEnterEvent(QDragEnterEvent* e) {
    dragFiles_ = localFiles(e->mimeData());
    if (!grid_ || dragFiles_.empty() || !onDrag || onDrag(dragFiles_, kDragEnter, e->position().toPoint()) == 0) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
}

void GridWidget::dragMoveEvent(QDragMoveEvent* e) {
    if (!grid_ || dragFiles_.empty() || !onDrag || onDrag(dragFiles_, kDragOver, e->position().toPoint()) == 0) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
}

void GridWidget::dragLeaveEvent(QDragLeaveEvent* e) {
    if (grid_ && !dragFiles_.empty() && onDrag) onDrag(dragFiles_, kDragLeave, QPoint());
    dragFiles_.clear();
    e->accept();
}

void GridWidget::dropEvent(QDropEvent* e) {
    std::vector<std::string> files = localFiles(e->mimeData());
    dragFiles_.clear();
    if (!grid_ || files.empty() || !onDrop) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    onDrop(files, e->position().toPoint());
}

}  // namespace platform::qt
