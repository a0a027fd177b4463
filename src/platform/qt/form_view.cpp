#include "platform/qt/form_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/forms/control.h"
#include "platform/forms/flag_guard.h"
#include "platform/forms/grid.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_util.h"
#include "platform/qt/qt_widgets.h"
#include "platform/x11/x11_frame_hints.h"

namespace platform::qt {

namespace {

// Windowless controls are drawn on their container's surface, beneath every windowed control.
bool windowless(ControlKind k) {
    return k == ControlKind::Label || k == ControlKind::Image || k == ControlKind::Line || k == ControlKind::Shape;
}

// Controls that hold others: their widgets are the parents of the held controls' widgets.
bool holdsControls(ControlKind k) { return k == ControlKind::Frame || k == ControlKind::TabStrip; }

// Whether the control lies on the selected page of the tab strip that holds it (or on none).
bool onSelectedPage(const Control& c) {
    const Control* k = c.container();
    if (!k || k->kind() != ControlKind::TabStrip || c.page() == 0) return true;
    return c.page() == static_cast<const TabStrip*>(k)->selectedIndex();
}

Qt::Alignment horizontal(Alignment a) {
    switch (a) {
        case Alignment::Right: return Qt::AlignRight;
        case Alignment::Center: return Qt::AlignHCenter;
        default: return Qt::AlignLeft;
    }
}

// Back and text colours through the palette; the disabled group keeps the style's grey text
// (greyWhenDisabled darkens it).
void setColors(QWidget* w, QPalette::ColorRole backRole, Color back, QPalette::ColorRole textRole, Color fore) {
    QPalette pal = w->palette();
    pal.setColor(backRole, toQColor(back));
    pal.setColor(QPalette::Active, textRole, toQColor(fore));
    pal.setColor(QPalette::Inactive, textRole, toQColor(fore));
    if (pal != w->palette()) w->setPalette(pal);
}

// A disabled control draws its text in the grey of a disabled label, which reads on the grey
// backs of the windows; the style's own disabled grey is too pale for them.
void greyWhenDisabled(QWidget* w, QPalette::ColorRole textRole) {
    if (QPalette pal = w->palette(); pal.color(QPalette::Disabled, textRole) != kDisabledText) {
        pal.setColor(QPalette::Disabled, textRole, kDisabledText);
        w->setPalette(pal);
    }
}

// A widget under p that takes mouse events itself; when there is one, an event reaching w was
// passed up from that child, which has had its turn already.
bool mouseChildAt(const QWidget* w, QPoint p) {
    for (const QObject* o : w->children()) {
        if (!o->isWidgetType()) continue;
        const auto* c = static_cast<const QWidget*>(o);
        if (c->isWindow() || c->isHidden() || !c->isEnabled() || c->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        if (c->geometry().contains(p)) return true;
    }
    return false;
}

QString modelToWidgetMultiLine(const std::string& s) { return displayText(s); }

// A label's caption as shown: line ends as Qt takes them, "&" markers resolved.
QString labelText(const Label& l) {
    const QString t = displayText(l.caption(), kLabelShownChars);
    return l.useMnemonic() ? stripMnemonic(t) : t;
}

// The font a control's widget shows: its converted font, condensed where a caption or text is
// wider than the room for it on its one line. A Windows button would wrap such a caption onto a
// second line, which the buttons' designed height leaves no room for; a check box, option
// button, label of one line or drop-down list sized for the designed face would cut it.
// Condensed it shows whole.
QFont shownFont(const ControlView& cv) {
    // Pixels on each side between the button's edge and its caption: its border and a clear one.
    constexpr int kButtonCaptionInset = 3;
    // Pixels kept clear right of a check box's or option button's caption.
    constexpr int kCaptionRightMargin = 2;
    // Pixels of a drop-down list's text field that the style keeps clear round the text.
    constexpr int kComboTextInset = 2;
    const Control& c = *cv.control;
    const QWidget* w = cv.widget;
    if (qobject_cast<const QPushButton*>(w)) {
        const std::string* caption = nullptr;
        if (c.kind() == ControlKind::CommandButton) caption = &static_cast<const CommandButton&>(c).caption();
        else if (c.kind() == ControlKind::OptionButton) caption = &static_cast<const OptionButton&>(c).caption();
        if (caption) return buttonCaptionFont(cv.qfont, displayText(*caption), w->width() - 2 * kButtonCaptionInset);
    } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        // The caption lies right of the style's indicator and the spacing after it.
        const bool check = c.kind() == ControlKind::CheckBox;
        const std::string& caption =
            check ? static_cast<const CheckBox&>(c).caption() : static_cast<const OptionButton&>(c).caption();
        const QStyle* style = w->style();
        const int room =
            w->width() - kCaptionRightMargin -
            style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) -
            style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
        return buttonCaptionFont(cv.qfont, displayText(caption), room);
    } else if (const auto* label = dynamic_cast<const LabelWidget*>(w)) {
        // Only a label that holds one line, even at the designed faces' pitch of one em: a
        // taller one wraps its caption onto the lines it has.
        const QString text = labelText(static_cast<const Label&>(c));
        const QRect room = label->contentsRect();
        if (text.contains(QLatin1Char('\n')) || room.height() >= 2 * QFontInfo(cv.qfont).pixelSize()) return cv.qfont;
        return fittedFont(cv.qfont, text, room.width());
    } else if (const auto* combo = qobject_cast<const QComboBox*>(w);
               combo && c.kind() == ControlKind::ComboBox &&
               static_cast<const ComboBox&>(c).style() == ComboStyle::DropDownList) {
        // The chosen entry in the text field; an editable field scrolls its text instead.
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.frame = combo->hasFrame();
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
        return fittedFont(cv.qfont, qs(static_cast<const ComboBox&>(c).text()), field.width() - 2 * kComboTextInset);
    }
    return cv.qfont;
}

std::string widgetToModelMultiLine(const QString& s) {
    QString t = s;
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return ss(t);
}

// Caret positions of a multi-line box: the model counts CR LF as two characters, the widget
// shows one line feed.
int widgetPosOfModel(const std::string& modelText, int chars) {
    const QString m = qs(modelText);
    const int idx = qtPosFromChars(m, chars);
    return idx - static_cast<int>(m.left(idx).count(QStringLiteral("\r\n")));
}

int modelPosOfWidget(const std::string& modelText, const QString& widgetText, int pos) {
    const int idx = pos + static_cast<int>(widgetText.left(pos).count(QLatin1Char('\n')));
    return charsFromQtPos(qs(modelText), idx);
}

// What a user's action on a scroll bar does to the model bar: `target` is where Qt wants the
// value, in the model's numbers. A step or page moves by the distance to it, a held thumb only
// scrolls, and every other move (a released thumb, a jump) changes the value once.
void scrollBarAction(ScrollBar& bar, int action, int target, bool thumbHeld) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
        case QAbstractSlider::SliderSingleStepSub:
        case QAbstractSlider::SliderPageStepAdd:
        case QAbstractSlider::SliderPageStepSub: {
            const int delta = target - bar.value();
            if (delta != 0) {
                bar.stepBy(bar.min() <= bar.max() ? delta : -delta);
            } else {
                // A step at the bar's end moves nothing, yet it is the user's act on the bar
                // (it ends a held value there): a step towards the end, which the bar clamps.
                const bool towardsMax = action == QAbstractSlider::SliderSingleStepAdd || action == QAbstractSlider::SliderPageStepAdd;
                bar.stepBy(towardsMax ? 1 : -1);
            }
            break;
        }
        case QAbstractSlider::SliderNoAction: break;
        case QAbstractSlider::SliderMove:
            if (thumbHeld) bar.dragTo(target);
            else bar.scrollTo(target);
            break;
        default: bar.scrollTo(target); break;
    }
}

}  // namespace

// ---- FormWindow

FormWindow::FormWindow(FormView* view) : QWidget(nullptr), view_(view) {}

void FormWindow::closeEvent(QCloseEvent* e) {
    // The model decides: its unload drops this window.
    e->ignore();
    if (view_) view_->closeRequested();
}

void FormWindow::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    if (view_) view_->windowMoved();
}

void FormWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (view_) view_->windowResized();
}

void FormWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (view_) view_->windowResized();
}

void FormWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && view_) view_->windowStateChanged();
    if (e->type() == QEvent::ActivationChange && view_) {
        if (isActiveWindow()) view_->windowActivated();
        else view_->windowDeactivated();
    }
}

// ---- FormView: building

FormView::FormView(QtBackend& backend, Form& form) : backend_(backend), form_(&form), window_(new FormWindow(this)) {
    window_->setMouseTracking(true);
    window_->installEventFilter(this);
    for (Control* c : form.controls()) createView(c);
    for (auto& v : views_) refreshControl(*v);
    restack(window_);
    for (auto& v : views_)
        if (v->widget && holdsControls(v->control->kind())) restack(v->widget);
    form.viewUpdate = [this] { refreshForm(); };
    refreshForm();
}

FormView::~FormView() {
    detach();
    delete window_;
}

QWidget* FormView::widgetOf(const Control& c) const {
    for (auto& v : views_)
        if (v->control == &c) return v->widget;
    return nullptr;
}

ControlView& FormView::createView(Control* c) {
    auto owned = std::make_unique<ControlView>();
    ControlView& cv = *owned;
    cv.control = c;
    views_.push_back(std::move(owned));
    if (c->kind() == ControlKind::Timer) {
        cv.timer = new QTimer(this);
        connect(cv.timer, &QTimer::timeout, this, [this, &cv] {
            userAct(cv, [&] { static_cast<Timer*>(cv.control)->tick(); });
        });
    } else {
        cv.widget = makeWidget(cv);
        byWidget_.insert(cv.widget, &cv);
        if (!c->canTakeFocus() && c->kind() != ControlKind::Frame) cv.widget->setFocusPolicy(Qt::NoFocus);
        if (c->kind() == ControlKind::Frame) cv.widget->setFocusPolicy(Qt::NoFocus);
        connectWidget(cv);
        watch(cv.widget);
    }
    c->viewUpdate = [this, &cv] { refreshControl(cv); };
    return cv;
}

QWidget* FormView::makeWidget(ControlView& cv) {
    Control& c = *cv.control;
    switch (c.kind()) {
        case ControlKind::Label: {
            return new LabelWidget(window_);
        }
        case ControlKind::TextBox:
            if (static_cast<TextBox&>(c).multiLine()) return new QPlainTextEdit(window_);
            return new QLineEdit(window_);
        case ControlKind::CommandButton: {
            auto* b = new QPushButton(window_);
            b->setAutoDefault(false);
            return b;
        }
        case ControlKind::CheckBox: return new QCheckBox(window_);
        case ControlKind::OptionButton: {
            QAbstractButton* b;
            if (static_cast<OptionButton&>(c).graphical()) {
                b = new QPushButton(window_);
                b->setCheckable(true);
            } else {
                b = new QRadioButton(window_);
            }
            // The model decides which option is selected.
            b->setAutoExclusive(false);
            return b;
        }
        case ControlKind::Frame: return new FrameWidget(window_);
        case ControlKind::ComboBox:
        case ControlKind::DriveListBox: {
            auto* cb = new QComboBox(window_);
            cb->setInsertPolicy(QComboBox::NoInsert);
            return cb;
        }
        case ControlKind::ListBox:
        case ControlKind::DirListBox: {
            auto* lw = new ListWidget(window_);
            lw->setSelectionMode(QAbstractItemView::SingleSelection);
            lw->setUniformItemSizes(true);
            if (c.kind() == ControlKind::ListBox) lw->setItemDelegate(new ListEntries(lw));
            return lw;
        }
        case ControlKind::HScrollBar:
        case ControlKind::VScrollBar: {
            auto* sb = new QScrollBar(c.kind() == ControlKind::HScrollBar ? Qt::Horizontal : Qt::Vertical, window_);
            sb->setStyle(ScrollBarStyle::instance());
            return sb;
        }
        case ControlKind::Image: return new PictureWidget(window_);
        case ControlKind::Line: return new LineWidget(window_);
        case ControlKind::Shape: return new ShapeWidget(window_);
        case ControlKind::TabStrip: return new TabWidget(window_);
        case ControlKind::StatusBar: return new StatusBarWidget(window_);
        case ControlKind::FlexGrid: {
            auto* g = new GridWidget(window_);
            g->setGrid(static_cast<FlexGrid*>(&c), backend_.twipsPerPixelX(), backend_.twipsPerPixelY());
            return g;
        }
        case ControlKind::Timer: break;
    }
    return new QWidget(window_);
}

void FormView::connectWidget(ControlView& cv) {
    switch (cv.control->kind()) {
        case ControlKind::CommandButton:
        case ControlKind::CheckBox:
        case ControlKind::OptionButton:
            connect(static_cast<QAbstractButton*>(cv.widget), &QAbstractButton::clicked, this,
                    [this, &cv] { userAct(cv, [&] { cv.control->click(); }); });
            break;
        case ControlKind::TextBox: connectTextBox(cv); break;
        case ControlKind::ComboBox:
            connect(static_cast<QComboBox*>(cv.widget), &QComboBox::activated, this,
                    [this, &cv](int i) { userAct(cv, [&] { static_cast<ComboBox*>(cv.control)->select(i); }); });
            break;
        case ControlKind::ListBox: connectListBox(cv); break;
        case ControlKind::DriveListBox:
            connect(static_cast<QComboBox*>(cv.widget), &QComboBox::activated, this,
                    [this, &cv](int i) { userAct(cv, [&] { static_cast<DriveListBox*>(cv.control)->select(i); }); });
            break;
        case ControlKind::DirListBox: connectDirList(cv); break;
        case ControlKind::HScrollBar:
        case ControlKind::VScrollBar: connectScrollBar(cv); break;
        case ControlKind::TabStrip:
            connect(static_cast<TabWidget*>(cv.widget)->bar(), &QTabBar::tabBarClicked, this, [this, &cv](int i) {
                if (i < 0) return;
                userAct(cv, [&] { static_cast<TabStrip*>(cv.control)->select(i + 1); });
            });
            break;
        case ControlKind::FlexGrid: connectGrid(cv); break;
        default: break;
    }
}

void FormView::connectTextBox(ControlView& cv) {
    if (auto* e = qobject_cast<QLineEdit*>(cv.widget)) {
        connect(e, &QLineEdit::textEdited, this, [this, &cv](const QString& t) {
            {
                const FlagGuard editing(cv.userEditing);
                userAct(cv, [&] { static_cast<TextBox*>(cv.control)->edit(ss(t)); });
            }
            if (form_) takeSelection(cv);
        });
        connect(e, &QLineEdit::cursorPositionChanged, this, [this, &cv] { takeSelection(cv); });
        connect(e, &QLineEdit::selectionChanged, this, [this, &cv] { takeSelection(cv); });
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(cv.widget)) {
        connect(pe, &QPlainTextEdit::textChanged, this, [this, &cv, pe] {
            {
                const FlagGuard editing(cv.userEditing);
                userAct(cv, [&] { static_cast<TextBox*>(cv.control)->edit(widgetToModelMultiLine(pe->toPlainText())); });
            }
            if (form_) takeSelection(cv);
        });
        connect(pe, &QPlainTextEdit::cursorPositionChanged, this, [this, &cv] { takeSelection(cv); });
        connect(pe, &QPlainTextEdit::selectionChanged, this, [this, &cv] { takeSelection(cv); });
    }
}

void FormView::connectListBox(ControlView& cv) {
    auto* lw = static_cast<QListWidget*>(cv.widget);
    // A press on another entry (or a key) moves the current row, which selects it; a press
    // on the entry that was selected already reports a click of its own.
    connect(lw, &QListWidget::currentRowChanged, this, [this, &cv](int row) {
        if (row < 0) return;
        userAct(cv, [&] { static_cast<ListBox*>(cv.control)->select(row); });
    });
    connect(lw, &QListWidget::itemPressed, this, [this, &cv, lw](QListWidgetItem* item) {
        const int row = item ? lw->row(item) : -1;
        if (row < 0 || row != cv.indexAtPress) return;
        userAct(cv, [&] { static_cast<ListBox*>(cv.control)->select(row); });
    });
    // Scrolling by the user moves the list's TopIndex.
    connect(lw->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, &cv, lw] {
        if (refreshDepth_ > 0 || !form_) return;
        auto& list = *static_cast<ListBox*>(cv.control);
        QListWidgetItem* top = lw->itemAt(QPoint(2, 2));
        const int row = top ? lw->row(top) : 0;
        if (row == list.topIndex()) return;
        cv.topIndex = row;
        formAct([&] { list.setTopIndex(row); });
    });
    connect(lw, &QListWidget::itemDoubleClicked, this, [this, &cv] { userAct(cv, [&] { cv.control->doubleClick(); }); });
}

void FormView::connectDirList(ControlView& cv) {
    // A double click (or Enter) opens the folder; a single click only marks it.
    auto* lw = static_cast<QListWidget*>(cv.widget);
    connect(lw, &QListWidget::itemActivated, this, [this, &cv, lw](QListWidgetItem* item) {
        const int row = item ? lw->row(item) : -1;
        if (row < 0) return;
        userAct(cv, [&] { static_cast<DirListBox*>(cv.control)->open(row); });
    });
}

void FormView::connectScrollBar(ControlView& cv) {
    auto* sb = static_cast<QScrollBar*>(cv.widget);
    connect(sb, &QAbstractSlider::actionTriggered, this, [this, &cv, sb](int action) {
        auto& bar = *static_cast<ScrollBar*>(cv.control);
        // The slider position already holds where Qt wants to go; the model decides and
        // the refresh afterwards puts the slider where the model ended.
        const int target = bar.min() > bar.max() ? -sb->sliderPosition() : sb->sliderPosition();
        userAct(cv, [&] { scrollBarAction(bar, action, target, sb->isSliderDown()); });
        if (form_) {
            const QSignalBlocker block(sb);
            sb->setSliderPosition(bar.min() > bar.max() ? -bar.value() : bar.value());
        }
    });
    connect(sb, &QAbstractSlider::sliderReleased, this,
            [this, &cv] { userAct(cv, [&] { static_cast<ScrollBar*>(cv.control)->endDrag(); }); });
}

void FormView::connectGrid(ControlView& cv) {
    auto* g = static_cast<GridWidget*>(cv.widget);
    g->onCellClick = [this, &cv](int r, int col) {
        cv.lastClickCell = {r, col};
        userAct(cv, [&] { static_cast<FlexGrid*>(cv.control)->clickCell(r, col); });
    };
    g->onCellDoubleClick = [this, &cv](int r, int col) {
        // The first click of the pair has moved the cell and raised Click already.
        const bool clicked = cv.lastClickCell == std::pair{r, col};
        userAct(cv, [&] {
            auto* grid = static_cast<FlexGrid*>(cv.control);
            if (clicked) grid->doubleClick();
            else grid->doubleClickCell(r, col);
        });
    };
    g->onTopRowScrolled = [this, &cv](int top) {
        userAct(cv, [&] { static_cast<FlexGrid*>(cv.control)->setTopRow(top); });
    };
    g->onDrag = [this, &cv, g](const std::vector<std::string>& files, int state, QPoint pos) {
        int effect = 0;
        const QPoint p = g->viewport()->mapTo(g, pos);
        userAct(cv, [&] {
            effect = static_cast<FlexGrid*>(cv.control)->dragFiles(
                files, state, p.x() * backend_.twipsPerPixelX(), p.y() * backend_.twipsPerPixelY());
        });
        return effect;
    };
    g->onDrop = [this, &cv, g](const std::vector<std::string>& files, QPoint pos) {
        const QPoint p = g->viewport()->mapTo(g, pos);
        userAct(cv, [&] {
            static_cast<FlexGrid*>(cv.control)->dropFiles(files, p.x() * backend_.twipsPerPixelX(),
                                                          p.y() * backend_.twipsPerPixelY());
        });
    };
}

// Mouse, key and focus events of the control's widget and of the widgets it is made of.
void FormView::watch(QWidget* w) {
    w->installEventFilter(this);
    w->setMouseTracking(true);
    for (QWidget* child : w->findChildren<QWidget*>()) {
        if (child->isWindow()) continue;
        child->installEventFilter(this);
        child->setMouseTracking(true);
    }
}

bool FormView::widgetFits(const ControlView& cv) const {
    const Control& c = *cv.control;
    if (c.kind() == ControlKind::TextBox)
        return static_cast<const TextBox&>(c).multiLine() == (qobject_cast<QPlainTextEdit*>(cv.widget) != nullptr);
    if (c.kind() == ControlKind::OptionButton)
        return static_cast<const OptionButton&>(c).graphical() == (qobject_cast<QRadioButton*>(cv.widget) == nullptr);
    return true;
}

// A widget that no longer shows a control: nothing of it reaches the view any more.
void FormView::unhook(QWidget* w) {
    byWidget_.remove(w);
    disconnect(w, nullptr, this, nullptr);
    w->removeEventFilter(this);
    for (QObject* o : w->findChildren<QObject*>()) {
        disconnect(o, nullptr, this, nullptr);
        o->removeEventFilter(this);
    }
    w->hide();
    w->deleteLater();
}

void FormView::replaceWidget(ControlView& cv) {
    unhook(cv.widget);
    cv.comboEdit = nullptr;
    cv.widget = makeWidget(cv);
    byWidget_.insert(cv.widget, &cv);
    cv.selStart = cv.selLength = -1;
    connectWidget(cv);
    watch(cv.widget);
}

void FormView::addMissingControls() {
    if (!form_) return;
    // Views of controls that left the form go first.
    const auto& controls = form_->controls();
    for (auto it = views_.begin(); it != views_.end();) {
        if (std::find(controls.begin(), controls.end(), (*it)->control) == controls.end()) {
            ControlView& cv = **it;
            if (pressed_ == &cv) pressed_ = nullptr;
            if (cv.widget) {
                if (cv.control->kind() == ControlKind::FlexGrid) static_cast<GridWidget*>(cv.widget)->setGrid(nullptr, 1, 1);
                unhook(cv.widget);
            }
            if (cv.timer) cv.timer->stop();
            it = views_.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<ControlView*> added;
    for (Control* c : controls) {
        const bool known = std::any_of(views_.begin(), views_.end(), [&](auto& v) { return v->control == c; });
        if (!known) added.push_back(&createView(c));
    }
    for (ControlView* cv : added) refreshControl(*cv);
    if (!added.empty()) {
        restack(window_);
        for (auto& v : views_)
            if (v->widget && holdsControls(v->control->kind())) restack(v->widget);
    }
}

void FormView::detach() {
    if (!form_) return;
    for (auto& v : views_) {
        v->control->viewUpdate = nullptr;
        if (v->timer) {
            v->timer->stop();
            disconnect(v->timer, nullptr, this, nullptr);
        }
        if (v->widget) {
            disconnect(v->widget, nullptr, this, nullptr);
            for (QObject* o : v->widget->findChildren<QObject*>()) disconnect(o, nullptr, this, nullptr);
            if (v->control->kind() == ControlKind::FlexGrid) static_cast<GridWidget*>(v->widget)->setGrid(nullptr, 1, 1);
        }
        if (v->comboEdit) disconnect(v->comboEdit, nullptr, this, nullptr);
    }
    form_->viewUpdate = nullptr;
    form_ = nullptr;
    pressed_ = nullptr;
    window_->drop();
}

void FormView::show(QWidget* owner) {
    if (!form_) return;
    refreshForm();
    if (!measuring_) {
        measuring_ = true;
        for (auto& v : views_) {
            if (!v->widget) continue;
            const QSignalBlocker block(v->widget);
            refreshFont(*v);
            if (v->control->kind() == ControlKind::ListBox) placeWidget(*v);
        }
    }
    // The native window exists from here on, with the hints the window manager reads at mapping.
    window_->winId();
    if (owner && owner != window_)
        if (QWindow* h = window_->windowHandle()) h->setTransientParent(owner->windowHandle());
    applyFrameHints();
    if (QWidget* active = QApplication::activeWindow(); active != window_) activeBefore_ = active;
    if (form_->minimized()) {
        window_->showMinimized();
    } else {
        const bool wasShown = window_->isVisible();
        window_->show();
        if (wasShown) window_->raise();
        if (!form_->noActivate()) window_->activateWindow();
    }
}

// ---- the form's window

int FormView::pxX(double twips) const { return static_cast<int>(std::lround(twips / backend_.twipsPerPixelX())); }
int FormView::pxY(double twips) const { return static_cast<int>(std::lround(twips / backend_.twipsPerPixelY())); }

// What the form's frame offers. Dialog and tool frames never carry minimise or maximise
// buttons; a modal window is never minimised, since the windows under it wait for it.
static x11::FrameHints frameHintsOf(const Form& f) {
    const BorderStyle b = f.borderStyle();
    const bool dialogFrame = b == BorderStyle::FixedDialog || b == BorderStyle::FixedToolWindow;
    x11::FrameHints h;
    h.resizable = b == BorderStyle::Sizable;
    h.systemMenu = f.controlBox();
    h.close = f.controlBox();
    h.minimizeButton = f.controlBox() && f.minButton() && !dialogFrame && !f.modal();
    h.maximize = f.controlBox() && f.maxButton() && !dialogFrame;
    // A window with a taskbar entry may minimise itself (the main window has a button of its
    // own for it) and comes back from there.
    h.minimize = !f.modal() && (h.minimizeButton || f.showInTaskbar());
    return h;
}

static Qt::WindowFlags windowFlagsOf(const Form& f) {
    const BorderStyle b = f.borderStyle();
    Qt::WindowFlags flags = Qt::Tool;
    // A modal window is a dialog, transient for the window it was opened over.
    if (f.showInTaskbar() && b != BorderStyle::FixedToolWindow) flags = f.modal() ? Qt::Dialog : Qt::Window;
    if (b == BorderStyle::None) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        const x11::FrameHints h = frameHintsOf(f);
        if (h.systemMenu) flags |= Qt::WindowSystemMenuHint;
        if (h.close) flags |= Qt::WindowCloseButtonHint;
        if (h.minimizeButton) flags |= Qt::WindowMinimizeButtonHint;
        if (h.maximize) flags |= Qt::WindowMaximizeButtonHint;
    }
    if (f.topMost()) flags |= Qt::WindowStaysOnTopHint;
    if (f.noActivate()) flags |= Qt::WindowDoesNotAcceptFocus;
    return flags;
}

void FormView::applyFrameHints() {
    // Qt offers every function to a frame without buttons; on X11 the hints are ours.
    if (!form_ || form_->borderStyle() == BorderStyle::None) return;
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window_->testAttribute(Qt::WA_WState_Created)) return;
    auto* x11App = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11App) return;
    x11::setFrameHints(x11App->display(), static_cast<unsigned long>(window_->winId()), frameHintsOf(*form_));
}

void FormView::refreshForm() {
    if (!form_) return;
    Form& f = *form_;
    const FlagGuard applying(applyingWindow_);
    const QString title = qs(f.caption());
    if (window_->windowTitle() != title) window_->setWindowTitle(title);
    // Read when the window maps: the window manager is told not to give it the focus.
    window_->setAttribute(Qt::WA_ShowWithoutActivating, f.noActivate());
    const Qt::WindowFlags flags = windowFlagsOf(f);
    if (window_->windowFlags() != flags) {
        const bool shown = window_->isVisible();
        window_->setWindowFlags(flags);
        // Qt wrote its own frame hints with the new flags.
        if (shown) window_->winId();
        applyFrameHints();
        if (shown) window_->show();
    }
    QPalette pal = window_->palette();
    pal.setColor(QPalette::Window, toQColor(f.backColor()));
    if (pal != window_->palette()) window_->setPalette(pal);
    window_->setAutoFillBackground(true);
    window_->setFont(toQFont(f.font()));
    applyFormGeometry();
    if (window_->isVisible() && f.minimized() != window_->isMinimized()) {
        if (f.minimized()) window_->showMinimized();
        else window_->showNormal();
    }
}

QMargins FormView::frameMargins() const {
    const bool decorated = form_ && form_->borderStyle() != BorderStyle::None;
    if (!decorated) return {};
    // Until the window manager has framed the window its margins read as none.
    if (window_->isVisible())
        if (QWindow* h = window_->windowHandle(); h && !h->frameMargins().isNull()) return h->frameMargins();
    return backend_.knownFrameMargins(true);
}

QMargins designFrameOf(const Form& f) {
    // One-pixel borders and a title bar 20 pixels high: the frame the forms' layouts are fitted to.
    return f.borderStyle() != BorderStyle::None ? QMargins(1, 20, 1, 1) : QMargins();
}

void noteDesignFrame(Form& f, double twipsPerPixelY) {
    const QMargins m = designFrameOf(f);
    f.frameHeightTwips = static_cast<int>(std::lround((m.top() + m.bottom()) * twipsPerPixelY));
}

QMargins FormView::designFrame() const { return form_ ? designFrameOf(*form_) : QMargins(); }

void FormView::applyFormGeometry() {
    Form& f = *form_;
    appliedMargins_ = frameMargins();
    // The client area is the form's size less the design frame, whatever frame the window
    // manager draws: a taller title bar makes the window taller instead of taking the bottom of
    // what the form shows (a status bar would cover its last row).
    const QMargins m = designFrame();
    noteDesignFrame(f, backend_.twipsPerPixelY());
    const FlagGuard applying(applyingWindow_);
    const QPoint pos(pxX(f.left()), pxY(f.top()));
    QSize size(std::max(1, pxX(f.width()) - m.left() - m.right()), std::max(1, pxY(f.height()) - m.top() - m.bottom()));
    // A dialog sized to its lines (the notice window's information) is made as wide as its title
    // needs, as a message box is, so that the window manager does not cut the title short.
    if (f.borderStyle() == BorderStyle::FixedDialog) {
        const QString title = qs(f.caption());
        const int frame = m.left() + m.right();
        if (titleWidthBoundPx(window_->font(), window_->logicalDpiY(), title) - frame > size.width())
            size.setWidth(std::max(size.width(), titleWidthPx(window_->font(), title) - frame));
    }
    if (window_->pos() != pos) window_->move(pos);
    const bool sizable = f.borderStyle() == BorderStyle::Sizable || f.borderStyle() == BorderStyle::None;
    if (sizable) {
        window_->setMinimumSize(0, 0);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (window_->size() != size) window_->resize(size);
    } else if (window_->minimumSize() != size || window_->maximumSize() != size) {
        window_->setFixedSize(size);
    }
    if (f.cornerRadius() > 0) {
        QPainterPath path;
        path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), f.cornerRadius(), f.cornerRadius());
        window_->setMask(QRegion(path.toFillPolygon().toPolygon()));
    } else if (!window_->mask().isEmpty()) {
        window_->clearMask();
    }
    for (auto& v : views_)
        if (v->control->kind() == ControlKind::StatusBar) placeWidget(*v);
}

void FormView::closeRequested() {
    formAct([&] { form_->userClose(); });
}

void FormView::windowMoved() {
    if (!form_ || applyingWindow_ || !window_->isVisible()) return;
    if (frameMargins() != appliedMargins_) {
        windowResized();
        return;
    }
    const QPoint p = window_->pos();
    if (p.x() == pxX(form_->left()) && p.y() == pxY(form_->top())) return;
    formAct([&] {
        form_->move(static_cast<int>(std::lround(p.x() * backend_.twipsPerPixelX())),
                    static_cast<int>(std::lround(p.y() * backend_.twipsPerPixelY())));
    });
}

void FormView::windowResized() {
    if (!form_ || applyingWindow_ || !window_->isVisible()) return;
    const QMargins m = frameMargins();
    if (form_->borderStyle() != BorderStyle::None) backend_.noteFrameMargins(m);
    if (m != appliedMargins_) {
        // The real frame is known now.
        applyFormGeometry();
        return;
    }
    if (window_->isMinimized()) return;
    const QMargins design = designFrame();
    const int w = window_->width() + design.left() + design.right();
    const int h = window_->height() + design.top() + design.bottom();
    if (w != pxX(form_->width()) || h != pxY(form_->height())) {
        formAct([&] {
            form_->setWidth(static_cast<int>(std::lround(w * backend_.twipsPerPixelX())));
            if (form_) form_->setHeight(static_cast<int>(std::lround(h * backend_.twipsPerPixelY())));
        });
    }
    if (form_)
        for (auto& v : views_)
            if (v->control->kind() == ControlKind::StatusBar) placeWidget(*v);
}

void FormView::windowStateChanged() {
    if (!form_ || applyingWindow_) return;
    const bool minimized = window_->isMinimized();
    if (minimized != form_->minimized()) formAct([&] { form_->setMinimized(minimized); });
    // A window manager that minimises a window the model keeps up (a modal one) is undone at
    // once, once the state change has been delivered.
    if (form_ && minimized && !form_->minimized()) {
        QTimer::singleShot(0, this, [this] {
            if (!form_ || form_->minimized() || !window_->isMinimized()) return;
            window_->showNormal();
            window_->raise();
            window_->activateWindow();
        });
    }
}

void FormView::windowActivated() {
    if (!form_) return;
    if (!form_->noActivate()) {
        formAct([&] { form_->userActivates(); });
        return;
    }
    // Some platforms activate every window they map, whatever it asked for: the activation
    // goes back at once to the window the user was working in.
    if (activeBefore_ && activeBefore_->isVisible()) activeBefore_->activateWindow();
}

void FormView::windowDeactivated() {
    // A form's window that takes the activation is one the model activates itself (a modal one
    // shown, the one under it as it closes), also where the window manager hands it over late:
    // to a modal window that has closed meanwhile, and back. Only another window (a box, a
    // dialog, another program's) takes the user away from this one.
    if (form_ && !dynamic_cast<FormWindow*>(QApplication::activeWindow())) form_->userDeactivates();
}

// ---- controls

void FormView::placeWidget(ControlView& cv) {
    Control& c = *cv.control;
    QWidget* w = cv.widget;
    QWidget* parent = window_;
    if (Control* k = c.container()) {
        for (auto& v : views_)
            if (v->control == k && v->widget && v->widget != w) parent = v->widget;
    }
    if (w->parentWidget() != parent) {
        const bool hadFocus = w->hasFocus();
        w->setParent(parent);
        watch(w);
        restack(parent);
        if (hadFocus) w->setFocus();
    }
    switch (c.kind()) {
        case ControlKind::Line: {
            // End points in whole pixels of the container, as the other controls are placed. A
            // one-pixel pen fills the pixels right of and below the points it passes, so a line at
            // x covers pixel column x, and the end point itself is not drawn.
            auto& line = static_cast<Line&>(c);
            const int pad = std::max(1, line.borderWidth());
            const QPoint a(pxX(line.x1()), pxY(line.y1())), b(pxX(line.x2()), pxY(line.y2()));
            const QRect box(QPoint(std::min(a.x(), b.x()) - pad, std::min(a.y(), b.y()) - pad),
                            QPoint(std::max(a.x(), b.x()) + pad, std::max(a.y(), b.y()) + pad));
            w->setGeometry(box);
            // A line in a bordered frame is cut at the frame's border, as a drawing inside it.
            QRect clip;
            if (auto* frame = dynamic_cast<FrameWidget*>(parent); frame && static_cast<Frame*>(c.container())->border())
                clip = frame->borderRect().adjusted(2, 2, -2, -2).translated(-box.topLeft());
            static_cast<LineWidget*>(w)->setLine(QPointF(a - box.topLeft()), QPointF(b - box.topLeft()),
                                                 toQColor(c.foreColor()), line.borderWidth(), clip);
            return;
        }
        case ControlKind::StatusBar: {
            // Docked to the bottom of the window, across its whole width.
            const int h = c.height() > 0 ? pxY(c.height()) : w->sizeHint().height();
            w->setGeometry(0, window_->height() - h, window_->width(), h);
            return;
        }
        case ControlKind::ListBox: {
            // A list of integral height ends after its last whole entry, as Windows shrinks it.
            const bool integral = static_cast<ListBox&>(c).integralHeight() && measures(c);
            w->setGeometry(pxX(c.left()), pxY(c.top()), std::max(0, pxX(c.width())),
                           integral ? integralListHeight(cv, pxY(c.height())) : std::max(0, pxY(c.height())));
            return;
        }
        default:
            w->setGeometry(pxX(c.left()), pxY(c.top()), std::max(0, pxX(c.width())), std::max(0, pxY(c.height())));
    }
}

bool FormView::measures(const Control& c) const {
    // Showing the control refreshes it, and the window's first show refreshes every control.
    return measuring_ && c.visible();
}

int FormView::integralListHeight(const ControlView& cv, int height) const {
    auto* lw = static_cast<QListWidget*>(cv.widget);
    int row = lw->count() > 0 ? lw->sizeHintForRow(0) : 0;
    if (row <= 0) {
        // An empty list's entries would be as high as one line of its font.
        QStyleOptionViewItem opt;
        opt.initFrom(lw);
        opt.font = lw->font();
        opt.fontMetrics = QFontMetrics(opt.font);
        opt.features = QStyleOptionViewItem::HasDisplay;
        opt.text = QStringLiteral("0");
        row = lw->style()->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), lw).height();
    }
    // The border, and the bar of a list that scrolls across, are no room for entries.
    const auto& list = static_cast<const ListBox&>(*cv.control);
    int chrome = 2 * lw->frameWidth();
    if (list.horizontalExtent() > 0 && list.horizontalExtent() > pxX(list.width()) - chrome)
        chrome += lw->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lw);
    if (row <= 0 || height < chrome + row) return std::max(0, height);
    return chrome + (height - chrome) / row * row;
}

void FormView::restack(QWidget* parent) {
    // Load order, except that a control brought to the front lies in front of those not.
    std::vector<ControlView*> low, high;
    for (auto& v : views_) {
        if (!v->widget || v->widget->parentWidget() != parent) continue;
        v->stackRank = v->control->stackRank();
        (windowless(v->control->kind()) ? low : high).push_back(v.get());
    }
    auto byRank = [](const ControlView* a, const ControlView* b) { return a->stackRank < b->stackRank; };
    std::stable_sort(low.begin(), low.end(), byRank);
    std::stable_sort(high.begin(), high.end(), byRank);
    for (ControlView* v : high) v->widget->raise();
    for (auto it = low.rbegin(); it != low.rend(); ++it) (*it)->widget->lower();
}

void FormView::refreshTimer(ControlView& cv) {
    auto& t = *static_cast<Timer*>(cv.control);
    if (!t.enabled() || t.interval() <= 0) {
        cv.timer->stop();
    } else if (!cv.timer->isActive() || cv.timer->interval() != t.interval()) {
        cv.timer->start(t.interval());
    }
}

namespace {

void refreshLabel(Label& lab, LabelWidget* l) {
    l->setDesignedFace(isDesignedFace(lab.font()));
    const QString t = labelText(lab);
    if (l->text() != t) l->setText(t);
    l->setAlignment(horizontal(lab.alignment()) | Qt::AlignTop);
    // Captions wrap at the label's width, as the forms' labels always do.
    l->setWordWrap(true);
    // The caption starts right inside the border: Qt would indent a framed label's text
    // by half an "x" on its aligned sides, the top included, and cut the bottom of a
    // caption that fills its label's height.
    l->setIndent(0);
    setColors(l, QPalette::Window, lab.backColor(), QPalette::WindowText, lab.foreColor());
    // A disabled label greys its caption, yet the value it shows stays readable on the
    // grey backs the editors give their value labels.
    greyWhenDisabled(l, QPalette::WindowText);
    l->setAutoFillBackground(!lab.transparent());
}

void refreshCommandButton(CommandButton& btn, QPushButton* b) {
    const QString t = displayText(btn.caption());
    if (b->text() != t) b->setText(t);
    // Drawn as the default; the form's model answers Return (FormView::keyEvent keeps the key
    // from the widget, which would click a second time).
    if (b->isDefault() != btn.isDefault()) b->setDefault(btn.isDefault());
    if (btn.graphical()) {
        setColors(b, QPalette::Button, btn.backColor(), QPalette::ButtonText, btn.foreColor());
        b->setAutoFillBackground(true);
        if (b->style() != ColourButtonStyle::instance()) b->setStyle(ColourButtonStyle::instance());
    }
}

void refreshCheckBox(CheckBox& chk, QCheckBox* b) {
    // A caption of two lines is joined by a carriage return.
    const QString t = displayText(chk.caption());
    if (b->text() != t) b->setText(t);
    b->setTristate(chk.value() == 2);
    b->setCheckState(chk.value() == 2 ? Qt::PartiallyChecked : chk.value() == 1 ? Qt::Checked : Qt::Unchecked);
    setColors(b, QPalette::Window, chk.backColor(), QPalette::WindowText, chk.foreColor());
    greyWhenDisabled(b, QPalette::WindowText);
    b->setAutoFillBackground(true);
}

void refreshOptionButton(OptionButton& opt, QAbstractButton* b) {
    const QString t = displayText(opt.caption());
    if (b->text() != t) b->setText(t);
    b->setChecked(opt.value());
    if (opt.graphical()) {
        setColors(b, QPalette::Button, opt.backColor(), QPalette::ButtonText, opt.foreColor());
        if (b->style() != ColourButtonStyle::instance()) b->setStyle(ColourButtonStyle::instance());
    } else {
        setColors(b, QPalette::Window, opt.backColor(), QPalette::WindowText, opt.foreColor());
        greyWhenDisabled(b, QPalette::WindowText);
    }
    b->setAutoFillBackground(true);
}

void refreshFrame(Frame& fr, FrameWidget* f) {
    f->setCaption(qs(fr.caption()));
    f->setBorder(fr.border());
    setColors(f, QPalette::Window, fr.backColor(), QPalette::WindowText, fr.foreColor());
    f->setAutoFillBackground(true);
}

void refreshScrollBar(ScrollBar& bar, QScrollBar* sb) {
    // A bar whose Min exceeds its Max counts downwards: Qt shows the negated values, so
    // that Min stays at the left or top end and the arrows step the right way.
    const int sign = bar.min() > bar.max() ? -1 : 1;
    sb->setRange(std::min(sign * bar.min(), sign * bar.max()), std::max(sign * bar.min(), sign * bar.max()));
    sb->setSingleStep(bar.smallChange());
    sb->setPageStep(bar.largeChange());
    sb->setValue(sign * bar.value());
}

void refreshImage(ControlView& cv) {
    auto& img = *static_cast<Image*>(cv.control);
    auto* l = static_cast<PictureWidget*>(cv.widget);
    if (!cv.pictureShown || cv.picture != img.picture()) {
        cv.picture = img.picture();
        cv.pictureShown = true;
        l->setPictureFile(qs(img.picture()));
    }
    l->setScaledContents(img.stretch());
    l->setFrameStyle(img.border() ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
}

void refreshStatusBar(StatusBar& bar, StatusBarWidget* l) {
    QString t = displayText(bar.panelText());
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (l->text() != t) l->setText(t);
    setColors(l, QPalette::Window, bar.backColor(), QPalette::WindowText, bar.foreColor());
}

void refreshGrid(FlexGrid& grid, GridWidget* g) {
    if (g->acceptDrops() != grid.acceptsDrops()) {
        g->setAcceptDrops(grid.acceptsDrops());
        g->viewport()->setAcceptDrops(grid.acceptsDrops());
    }
    g->refresh();
}

}  // namespace

void FormView::refreshControl(ControlView& cv) {
    if (!form_) return;
    Control& c = *cv.control;
    if (c.kind() == ControlKind::Timer) {
        refreshTimer(cv);
        return;
    }
    const FlagGuard refreshing(refreshDepth_, refreshDepth_ + 1);
    if (!widgetFits(cv)) replaceWidget(cv);
    QWidget* w = cv.widget;
    const QSignalBlocker block(w);
    placeWidget(cv);
    if (cv.stackRank != c.stackRank()) restack(w->parentWidget());
    refreshEnabled(cv);
    const QString tip = qs(c.toolTipText());
    if (w->toolTip() != tip) w->setToolTip(tip);
    refreshFont(cv);
    refreshContent(cv);
    const bool show = c.visible() && onSelectedPage(c);
    if (w->isHidden() == show) w->setVisible(show);
    if (c.hasFocus() && w->focusPolicy() != Qt::NoFocus && c.visible() && c.enabled() && !w->hasFocus())
        w->setFocus(Qt::OtherFocusReason);
}

void FormView::refreshEnabled(ControlView& cv) {
    const Control& c = *cv.control;
    QWidget* w = cv.widget;
    if (w->isEnabled() != c.enabled()) {
        // A control disabled while it has the focus keeps it, as the forms expect: Qt would pass
        // it to the next control (a list then marks its first entry), so the window takes it.
        if (!c.enabled() && w->hasFocus()) window_->setFocus(Qt::OtherFocusReason);
        w->setEnabled(c.enabled());
    }
    // A disabled control lets the mouse through to what lies beneath it, as a disabled window
    // does on Windows: a caption-less label laid under disabled boxes shows its tooltip there.
    if (const bool through = !c.enabled() && !windowless(c.kind());
        w->testAttribute(Qt::WA_TransparentForMouseEvents) != through)
        w->setAttribute(Qt::WA_TransparentForMouseEvents, through);
}

void FormView::refreshFont(ControlView& cv) {
    Control& c = *cv.control;
    QWidget* w = cv.widget;
    // A label showing a number alone may take a condensed font (toQFont with its text).
    const bool number = c.kind() == ControlKind::Label && isNumberText(labelText(static_cast<Label&>(c)));
    if (cv.fontConverted != c.font() || cv.fontForNumber != number) {
        cv.qfont = number ? toQFont(c.font(), labelText(static_cast<Label&>(c))) : toQFont(c.font());
        cv.fontConverted = c.font();
        cv.fontForNumber = number;
    }
    // A label's border decides the room its caption has.
    if (c.kind() == ControlKind::Label)
        static_cast<LabelWidget*>(w)->setFrameStyle(static_cast<Label&>(c).border() ? (QFrame::Panel | QFrame::Sunken)
                                                                                    : QFrame::NoFrame);
    if (const QFont font = measures(c) ? shownFont(cv) : cv.qfont; w->font() != font) w->setFont(font);
    if (auto* cb = qobject_cast<QComboBox*>(w)) {
        // The entries dropped down have the room they need: only the chosen one is condensed.
        QFont entries = cv.qfont;
        entries.setStretch(QFont::Unstretched);
        if (cb->view()->font() != entries) cb->view()->setFont(entries);
    }
}

void FormView::refreshContent(ControlView& cv) {
    Control& c = *cv.control;
    QWidget* w = cv.widget;
    switch (c.kind()) {
        case ControlKind::Label: refreshLabel(static_cast<Label&>(c), static_cast<LabelWidget*>(w)); break;
        case ControlKind::TextBox: refreshTextBox(cv); break;
        case ControlKind::CommandButton:
            refreshCommandButton(static_cast<CommandButton&>(c), static_cast<QPushButton*>(w));
            break;
        case ControlKind::CheckBox: refreshCheckBox(static_cast<CheckBox&>(c), static_cast<QCheckBox*>(w)); break;
        case ControlKind::OptionButton:
            refreshOptionButton(static_cast<OptionButton&>(c), static_cast<QAbstractButton*>(w));
            break;
        case ControlKind::Frame: refreshFrame(static_cast<Frame&>(c), static_cast<FrameWidget*>(w)); break;
        case ControlKind::ComboBox: refreshCombo(cv); break;
        case ControlKind::ListBox:
            refreshList(cv);
            // The entries' height is known now, in the font just set.
            placeWidget(cv);
            break;
        case ControlKind::DriveListBox: refreshDriveList(cv); break;
        case ControlKind::DirListBox: refreshDirList(cv); break;
        case ControlKind::HScrollBar:
        case ControlKind::VScrollBar: refreshScrollBar(static_cast<ScrollBar&>(c), static_cast<QScrollBar*>(w)); break;
        case ControlKind::Image: refreshImage(cv); break;
        case ControlKind::Shape: {
            auto& sh = static_cast<Shape&>(c);
            static_cast<ShapeWidget*>(w)->setShape(static_cast<ShapeWidget::Kind>(sh.shape()), sh.filled(),
                                                   toQColor(c.backColor()), toQColor(c.foreColor()));
            break;
        }
        case ControlKind::TabStrip: refreshTabStrip(cv); break;
        case ControlKind::StatusBar: refreshStatusBar(static_cast<StatusBar&>(c), static_cast<StatusBarWidget*>(w)); break;
        case ControlKind::FlexGrid: refreshGrid(static_cast<FlexGrid&>(c), static_cast<GridWidget*>(w)); break;
        case ControlKind::Line:
        case ControlKind::Timer: break;
    }
}

void FormView::refreshTabStrip(ControlView& cv) {
    auto& ts = *static_cast<TabStrip*>(cv.control);
    QTabBar* tb = static_cast<TabWidget*>(cv.widget)->bar();
    const QSignalBlocker blockBar(tb);
    const auto& tabs = ts.tabs();
    bool same = tb->count() == static_cast<int>(tabs.size());
    for (int i = 0; same && i < tb->count(); ++i) same = tb->tabText(i) == qs(tabs[static_cast<std::size_t>(i)]);
    if (!same) {
        while (tb->count() > 0) tb->removeTab(0);
        for (const auto& t : tabs) tb->addTab(qs(t));
    }
    if (ts.selectedIndex() >= 1) tb->setCurrentIndex(ts.selectedIndex() - 1);
    cv.widget->update();
    // The selected tab decides which page's controls show.
    for (auto& v : views_)
        if (v->widget && v->control->container() == &ts) {
            const bool show = v->control->visible() && onSelectedPage(*v->control);
            if (v->widget->isHidden() == show) v->widget->setVisible(show);
        }
}

void FormView::refreshTextBox(ControlView& cv) {
    auto& tb = *static_cast<TextBox*>(cv.control);
    QWidget* w = cv.widget;
    bool replaced = false;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        const QString t = qs(tb.text());
        if (e->text() != t) {
            e->setText(t);
            replaced = true;
        }
        e->setReadOnly(tb.locked());
        e->setAlignment(horizontal(tb.alignment()) | Qt::AlignVCenter);
        e->setFrame(tb.border());
        setColors(e, QPalette::Base, tb.backColor(), QPalette::Text, tb.foreColor());
        if (!takingSelection_ && (replaced || (!cv.userEditing && (tb.selStart() != cv.selStart || tb.selLength() != cv.selLength)))) {
            const int start = qtPosFromChars(t, tb.selStart());
            const int end = qtPosFromChars(t, tb.selStart() + tb.selLength());
            if (end > start) e->setSelection(start, end - start);
            else e->setCursorPosition(start);
            cv.selStart = tb.selStart();
            cv.selLength = tb.selLength();
        }
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
        const QString t = modelToWidgetMultiLine(tb.text());
        if (pe->toPlainText() != t) {
            pe->setPlainText(t);
            replaced = true;
        }
        pe->setReadOnly(tb.locked());
        pe->setVerticalScrollBarPolicy(tb.scrollBars() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        pe->setFrameStyle(tb.border() ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
        QTextOption opt = pe->document()->defaultTextOption();
        if (opt.alignment() != horizontal(tb.alignment())) {
            opt.setAlignment(horizontal(tb.alignment()));
            pe->document()->setDefaultTextOption(opt);
        }
        setColors(pe, QPalette::Base, tb.backColor(), QPalette::Text, tb.foreColor());
        if (!takingSelection_ && (replaced || (!cv.userEditing && (tb.selStart() != cv.selStart || tb.selLength() != cv.selLength)))) {
            QTextCursor cur = pe->textCursor();
            cur.setPosition(widgetPosOfModel(tb.text(), tb.selStart()));
            cur.setPosition(widgetPosOfModel(tb.text(), tb.selStart() + tb.selLength()), QTextCursor::KeepAnchor);
            pe->setTextCursor(cur);
            cv.selStart = tb.selStart();
            cv.selLength = tb.selLength();
        }
    }
}

// The caret and selection the user made, into the model, so that code reading SelStart and
// SelLength sees them.
void FormView::takeSelection(ControlView& cv) {
    if (!form_ || refreshDepth_ > 0 || takingSelection_) return;
    auto& tb = *static_cast<TextBox*>(cv.control);
    int start = 0, length = 0;
    // A widget whose text is ahead of the model is in the middle of an edit: an input method
    // commits its text and moves the caret before the edit is reported. Taking the caret now
    // would refresh the widget from the model and drop the committed text; the edit takes the
    // caret when it arrives.
    if (auto* e = qobject_cast<QLineEdit*>(cv.widget)) {
        const QString t = e->text();
        if (t != qs(tb.text())) return;
        if (e->hasSelectedText()) {
            const int s = e->selectionStart();
            start = charsFromQtPos(t, s);
            length = charsFromQtPos(t, s + static_cast<int>(e->selectedText().size())) - start;
        } else {
            start = charsFromQtPos(t, e->cursorPosition());
        }
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(cv.widget)) {
        const QTextCursor cur = pe->textCursor();
        const QString t = pe->toPlainText();
        start = modelPosOfWidget(tb.text(), t, cur.selectionStart());
        length = modelPosOfWidget(tb.text(), t, cur.selectionEnd()) - start;
    } else {
        return;
    }
    if (start == tb.selStart() && length == tb.selLength()) {
        cv.selStart = start;
        cv.selLength = length;
        return;
    }
    {
        const FlagGuard taking(takingSelection_);
        formAct([&] {
            tb.setSelStart(start);
            tb.setSelLength(length);
        });
    }
    cv.selStart = tb.selStart();
    cv.selLength = tb.selLength();
}

void FormView::refreshList(ControlView& cv) {
    auto& list = *static_cast<ListBox*>(cv.control);
    auto* lw = static_cast<QListWidget*>(cv.widget);
    const std::vector<std::string>& items = list.items();
    if (!cv.itemsShown || cv.items != items) {
        // A list filled one entry at a time only gains entries at its end: those join the ones
        // shown, which keep their place, instead of the whole list being built again per entry.
        const bool appended = cv.itemsShown && items.size() > cv.items.size() &&
                              std::equal(cv.items.begin(), cv.items.end(), items.begin());
        QStringList entries;
        for (std::size_t i = appended ? cv.items.size() : 0; i < items.size(); ++i) entries << qs(items[i]);
        if (!appended) lw->clear();
        lw->addItems(entries);
        cv.items = items;
        cv.itemsShown = true;
        cv.topIndex = -1;  // the top entry may only now exist or have moved
    }
    // The sizing is settled before the selection and the top entry are shown: both lay the
    // entries out, and entries of one size are then measured once instead of one by one.
    lw->setHorizontalScrollBarPolicy(list.horizontalExtent() > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // Entries of one size are cut to the width of the first one; a list that scrolls across
    // sizes each entry by its own text, and the first one at least to the width it scrolls.
    const bool scrollsAcross = list.horizontalExtent() > 0;
    if (lw->uniformItemSizes() == scrollsAcross) lw->setUniformItemSizes(!scrollsAcross);
    if (scrollsAcross && lw->count() > 0) {
        QListWidgetItem* first = lw->item(0);
        const int extent = list.horizontalExtent();
        if (first->sizeHint().width() != extent) {
            first->setSizeHint(QSize(-1, -1));
            first->setSizeHint(QSize(extent, lw->sizeHintForRow(0)));
        }
    }
    if (lw->currentRow() != list.listIndex() || (list.listIndex() >= 0 && !lw->item(list.listIndex())->isSelected())) {
        if (list.listIndex() < 0) {
            lw->setCurrentRow(-1);
            lw->clearSelection();
        } else {
            lw->setCurrentRow(list.listIndex());
        }
    }
    if (list.topIndex() != cv.topIndex) {
        cv.topIndex = list.topIndex();
        // In a window not shown yet, a list not scrolled shows its first entry at the top
        // already: scrolling there would only lay out every entry (and load their fonts) before
        // anything is seen. The window lays them out when it shows.
        const bool unshownAtTop =
            !window_->isVisible() && list.topIndex() == 0 && lw->verticalScrollBar()->value() == 0;
        if (QListWidgetItem* item = lw->item(list.topIndex()); item && !unshownAtTop)
            lw->scrollToItem(item, QAbstractItemView::PositionAtTop);
    }
    setColors(lw, QPalette::Base, list.backColor(), QPalette::Text, list.foreColor());
}

void FormView::refreshCombo(ControlView& cv) {
    auto& combo = *static_cast<ComboBox*>(cv.control);
    auto* cb = static_cast<QComboBox*>(cv.widget);
    const bool editable = combo.style() == ComboStyle::DropDownCombo;
    if (cb->isEditable() != editable) {
        cb->setEditable(editable);
        if (editable) cb->setCompleter(nullptr);
    }
    if (editable && cb->lineEdit() != cv.comboEdit) {
        cv.comboEdit = cb->lineEdit();
        watch(cv.comboEdit);
        connect(cv.comboEdit, &QLineEdit::textEdited, this, [this, &cv](const QString& t) {
            const FlagGuard editing(cv.userEditing);
            userAct(cv, [&] { static_cast<ComboBox*>(cv.control)->edit(ss(t)); });
        });
    }
    if (!cv.itemsShown || cv.items != combo.items()) {
        cb->clear();
        QStringList entries;
        for (const auto& s : combo.items()) entries << qs(s);
        cb->addItems(entries);
        cv.items = combo.items();
        cv.itemsShown = true;
    }
    if (editable) {
        const QSignalBlocker blockEdit(cb->lineEdit());
        if (!cv.userEditing && cb->currentIndex() != combo.listIndex()) cb->setCurrentIndex(combo.listIndex());
        const QString t = qs(combo.text());
        if (cb->lineEdit()->text() != t) cb->lineEdit()->setText(t);
    } else if (cb->currentIndex() != combo.listIndex()) {
        cb->setCurrentIndex(combo.listIndex());
    }
    setColors(cb, QPalette::Base, combo.backColor(), QPalette::Text, combo.foreColor());
    // The chosen entry of a list is drawn as a button's text, a typed one as a text box's.
    greyWhenDisabled(cb, editable ? QPalette::Text : QPalette::ButtonText);
}

void FormView::refreshDriveList(ControlView& cv) {
    auto& drives = *static_cast<DriveListBox*>(cv.control);
    auto* cb = static_cast<QComboBox*>(cv.widget);
    if (!cv.itemsShown || cv.items != drives.drives()) {
        cb->clear();
        for (const auto& d : drives.drives()) cb->addItem(cb->style()->standardIcon(QStyle::SP_DriveHDIcon), qs(d));
        cv.items = drives.drives();
        cv.itemsShown = true;
    }
    if (cb->currentIndex() != drives.listIndex()) cb->setCurrentIndex(drives.listIndex());
    setColors(cb, QPalette::Base, drives.backColor(), QPalette::Text, drives.foreColor());
}

void FormView::refreshDirList(ControlView& cv) {
    auto& dir = *static_cast<DirListBox*>(cv.control);
    auto* lw = static_cast<QListWidget*>(cv.widget);
    std::vector<std::string> paths;
    for (const auto& e : dir.entries()) paths.push_back(e.path);
    // Rebuilt only when the list moved, so that a single click's mark stays until then.
    if (!cv.itemsShown || cv.items != paths) {
        lw->clear();
        const QIcon open = lw->style()->standardIcon(QStyle::SP_DirOpenIcon);
        const QIcon closed = lw->style()->standardIcon(QStyle::SP_DirClosedIcon);
        for (const auto& e : dir.entries())
            new QListWidgetItem(e.open ? open : closed, QString(2 * e.depth, QLatin1Char(' ')) + qs(e.name), lw);
        cv.items = std::move(paths);
        cv.itemsShown = true;
        lw->setCurrentRow(dir.currentEntry());
        if (QListWidgetItem* item = lw->item(dir.currentEntry())) lw->scrollToItem(item);
    }
    setColors(lw, QPalette::Base, dir.backColor(), QPalette::Text, dir.foreColor());
}

// ---- events

void FormView::userAct(ControlView& cv, const std::function<void()>& action) {
    formAct(action);
    if (form_) refreshControl(cv);
}

void FormView::formAct(const std::function<void()>& action) {
    if (!form_) return;
    Forms::ActionScope scope(form_->forms());
    try {
        action();
    } catch (const std::exception& e) {
        // Nothing may unwind through Qt's event dispatch.
        qWarning("pelko: %s", e.what());
    }
}

ControlView* FormView::ownerOf(QWidget* w) const {
    for (; w && w != window_; w = w->parentWidget()) {
        if (ControlView* cv = byWidget_.value(w, nullptr)) return cv;
        if (w->isWindow()) return nullptr;
    }
    return nullptr;
}

bool FormView::eventFilter(QObject* watched, QEvent* e) {
    if (!form_ || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    switch (e->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: return mouseEvent(w, static_cast<QMouseEvent*>(e));
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return keyEvent(w, static_cast<QKeyEvent*>(e));
        case QEvent::FocusIn: focusIn(w); return false;
        default: return false;
    }
}

bool FormView::mouseEvent(QWidget* w, QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (e->type() == QEvent::MouseButtonPress && form_->hasCapture()) {
        // The captured press belongs to the window wherever it happened, also over one of its
        // controls; those never see it.
        const QPoint at = w == window_ ? p : w->mapTo(window_, p);
        const int button = mouseButtons(e->button());
        const int shift = shiftState(e->modifiers());
        pressed_ = nullptr;
        formAct([&] {
            form_->mouseDown(at.x() * backend_.twipsPerPixelX(), at.y() * backend_.twipsPerPixelY(), button, shift);
        });
        return true;
    }
    if (mouseChildAt(w, p)) return false;
    ControlView* cv = ownerOf(w);
    if (!cv && w != window_) return false;
    QWidget* base = cv ? cv->widget : window_;
    if (cv && !base->isEnabled()) return false;
    const QPoint at = w == base ? p : w->mapTo(base, p);
    const double x = at.x() * backend_.twipsPerPixelX();
    const double y = at.y() * backend_.twipsPerPixelY();
    const int shift = shiftState(e->modifiers());
    const ControlKind kind = cv ? cv->control->kind() : ControlKind::Label;
    // Controls without a click signal of their own take their clicks from the mouse.
    const bool ownClick = cv && (kind == ControlKind::Label || kind == ControlKind::Image || kind == ControlKind::Frame ||
                                 kind == ControlKind::StatusBar);
    switch (e->type()) {
        case QEvent::MouseMove: {
            const int buttons = mouseButtons(e->buttons());
            if (cv) userAct(*cv, [&] { cv->control->mouseMove(x, y, buttons, shift); });
            else formAct([&] { form_->mouseMove(x, y, buttons, shift); });
            break;
        }
        case QEvent::MouseButtonPress: {
            const int button = mouseButtons(e->button());
            pressed_ = cv;
            if (cv && kind == ControlKind::ListBox) cv->indexAtPress = static_cast<ListBox*>(cv->control)->listIndex();
            if (cv) userAct(*cv, [&] { cv->control->mouseDown(x, y, button, shift); });
            else formAct([&] { form_->mouseDown(x, y, button, shift); });
            break;
        }
        case QEvent::MouseButtonRelease: {
            const int button = mouseButtons(e->button());
            const bool click = ownClick && pressed_ == cv && e->button() == Qt::LeftButton && base->rect().contains(at);
            pressed_ = nullptr;
            if (cv) userAct(*cv, [&] { cv->control->mouseUp(x, y, button, shift); });
            else formAct([&] { form_->mouseUp(x, y, button, shift); });
            if (click && form_) {
                if (kind == ControlKind::StatusBar) userAct(*cv, [&] { static_cast<StatusBar*>(cv->control)->clickPanel(1); });
                else userAct(*cv, [&] { cv->control->click(); });
            }
            break;
        }
        case QEvent::MouseButtonDblClick:
            // The release that ends a double click is no click of its own. A text box reports
            // the double click too (and still selects the word under the pointer).
            pressed_ = nullptr;
            // Option buttons have a double click of their own as well (the button's clicked
            // signal only selects).
            if (cv && e->button() == Qt::LeftButton &&
                ((ownClick && kind != ControlKind::StatusBar) || kind == ControlKind::OptionButton ||
                 kind == ControlKind::TextBox))
                userAct(*cv, [&] { cv->control->doubleClick(); });
            break;
        default: break;
    }
    // The widget still does its own work with the event, unless the form went away meanwhile.
    return form_ == nullptr;
}

bool FormView::keyEvent(QWidget* w, QKeyEvent* e) {
    // Keys go to the control with the focus; the parents an unused key is passed up to do not
    // see it again.
    if (QWidget* focus = QApplication::focusWidget(); focus && focus != w) return false;
    ControlView* cv = ownerOf(w);
    if (!cv) return false;
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) return false;
    const int vk = virtualKey(e->key(), e->modifiers());
    const int shift = shiftState(e->modifiers());
    if (e->type() == QEvent::KeyRelease) {
        if (vk && !e->isAutoRepeat()) userAct(*cv, [&] { cv->control->keyUp(vk, shift); });
        return form_ == nullptr;
    }
    if (vk) userAct(*cv, [&] { cv->control->keyDown(vk, shift); });
    if (!form_) return true;
    // The form's dialog keys are answered by the model alone (Control::keyDown).
    if (cv->control->kind() == ControlKind::CommandButton && (vk == kKeyReturn || vk == kKeyEscape)) return true;
    // A text box whose form filters typed characters gets them through the model, which runs
    // KeyPress for each and may refuse it.
    if (cv->control->kind() == ControlKind::TextBox) {
        auto& tb = *static_cast<TextBox*>(cv->control);
        const QString text = e->text();
        const bool printable = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.isPrint(); });
        if (tb.onKeyPress && printable && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !tb.locked()) {
            takeSelection(*cv);
            userAct(*cv, [&] { tb.type(ss(text)); });
            return true;
        }
    }
    return false;
}

void FormView::focusIn(QWidget* w) {
    if (refreshDepth_ > 0) return;
    ControlView* cv = ownerOf(w);
    if (!cv || cv->control->hasFocus()) return;
    userAct(*cv, [&] { cv->control->setFocus(); });
}

}  // namespace platform::qt
