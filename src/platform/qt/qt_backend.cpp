#include "platform/qt/qt_backend.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QImage>
#include <QLibraryInfo>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QThread>
#include <QTranslator>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <memory>
#include <cmath>
#include <set>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/fontconfig_fonts.h"
#include "platform/qt/form_view.h"
#include "platform/qt/held_keys_pass_by.h"
#include "platform/qt/qt_util.h"
#include "platform/qt/message_text.h"
#include "platform/qt/zodov_off_thread.h"
#include "platform/x11/x11_zodov.h"

namespace platform::qt {

QtBackend::QtBackend() {
    // The whole interface is Japanese, so Qt's own dialogs and buttons speak Japanese too,
    // whatever the user's locale.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    translator_ = std::make_unique<QTranslator>();
    if (translator_->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator_.get());
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        if (s->logicalDotsPerInchX() > 0) tppX_ = kTwipsPerInch / s->logicalDotsPerInchX();
        if (s->logicalDotsPerInchY() > 0) tppY_ = kTwipsPerInch / s->logicalDotsPerInchY();
    }
}

QtBackend::~QtBackend() {
    QCoreApplication::removeTranslator(translator_.get());
    for (const Form* f : unbuilt_) const_cast<Form*>(f)->viewUpdate = nullptr;
    unbuilt_.clear();
    for (auto& [form, view] : views_) {
        view->detach();
        delete view;
    }
    views_.clear();
}

FormView* QtBackend::viewBuilt(const Form& f) const {
    auto it = views_.find(&f);
    return it == views_.end() ? nullptr : it->second;
}

FormView* QtBackend::viewOf(const Form& f) const {
    if (FormView* v = viewBuilt(f)) return v;
    if (!unbuilt_.erase(&f)) return nullptr;
    // The form is loaded, so it is no const object; only this lookup is const.
    Form& form = const_cast<Form&>(f);
    form.viewUpdate = nullptr;
    return views_[&f] = new FormView(*const_cast<QtBackend*>(this), form);
}

QWidget* QtBackend::windowOf(const Form& f) const {
    FormView* v = viewOf(f);
    return v ? v->window() : nullptr;
}

QWidget* QtBackend::widgetOf(const Control& c) const {
    FormView* v = viewOf(c.form());
    return v ? v->widgetOf(c) : nullptr;
}

QMargins QtBackend::knownFrameMargins(bool decorated) const {
    if (!decorated) return {};
    // Until a window has shown its real frame, a common title bar and thin border.
    return frameMarginsKnown_ ? frameMargins_ : QMargins(4, 28, 4, 4);
}

void QtBackend::noteFrameMargins(const QMargins& m) {
    frameMargins_ = m;
    frameMarginsKnown_ = true;
}

int QtBackend::exec(Forms& forms) {
    if (forms.loaded().empty()) return 0;
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QEventLoop loop;
    mainLoop_ = &loop;
    loop.exec();
    mainLoop_ = nullptr;
    return 0;
}

// ---- forms

void QtBackend::formLoaded(Form& f) {
    if (viewBuilt(f) || unbuilt_.count(&f)) return;
    unbuilt_.insert(&f);
    noteDesignFrame(f, tppY_);
    f.viewUpdate = [this, &f] { noteDesignFrame(f, tppY_); };
    // A timer runs whether or not its window shows.
    buildViewForTimers(f);
}

void QtBackend::buildViewForTimers(Form& f) {
    for (const Control* c : f.controls())
        if (c->kind() == ControlKind::Timer) {
            viewOf(f);
            return;
        }
}

void QtBackend::formUnloaded(Form& f) {
    endModal(f);
    if (unbuilt_.erase(&f)) f.viewUpdate = nullptr;
    auto it = views_.find(&f);
    if (it != views_.end()) {
        FormView* v = it->second;
        views_.erase(it);
        v->detach();
        v->window()->hide();
        // The unload may run inside a signal of one of the view's widgets.
        v->deleteLater();
    }
    if (mainLoop_ && f.forms().loaded().empty()) mainLoop_->quit();
}

void QtBackend::controlAdded(Form& f) {
    if (FormView* v = viewBuilt(f)) v->addMissingControls();
    else if (unbuilt_.count(&f)) buildViewForTimers(f);
}

void QtBackend::showForm(Form& f) {
    if (FormView* v = viewOf(f)) v->show(nullptr);
}

void QtBackend::hideForm(Form& f) {
    if (FormView* v = viewBuilt(f)) v->window()->hide();
    endModal(f);
}

void QtBackend::endModal(const Form& f) {
    for (ModalRun* run : modalRuns_) {
        if (run->form == &f && !run->done) {
            run->done = true;
            run->loop->quit();
        }
    }
}

void QtBackend::runModal(Form& f) {
    FormView* v = viewOf(f);
    if (!v) return;
    // The window active before may be unloaded while the modal one runs (the key-help popup
    // closes when an editor opens), so it is held by a guarded pointer.
    QPointer<QWidget> owner = QApplication::activeWindow();
    // Without an active window of ours (the program not in front) the modal window belongs to the
    // one it opens over: the innermost modal window running, else the first window loaded.
    if (!owner) {
        // The first window loaded may have no widgets yet (the main window under the start-up
        // question): then none is looked for there.
        if (!modalRuns_.empty()) {
            owner = windowOf(*modalRuns_.back()->form);
        } else if (!f.forms().loaded().empty() && f.forms().loaded().front() != &f) {
            if (FormView* first = viewBuilt(*f.forms().loaded().front())) owner = first->window();
        }
        if (owner && !owner->isVisible()) owner = nullptr;
    }
    v->window()->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    ModalRun run{&f, &loop, false, owner};
    modalRuns_.push_back(&run);
    {
        // A key already down as the window opens (the Return that opened an editor from the
        // list, the Escape or Return of the box before a question, one another program left
        // down) would repeat into it and answer its question, or press its default button,
        // unseen: it passes the window by until released, as it passes a message box.
        const HeldKeysPassBy held(*v->window());
        v->show(owner);
        if (!run.done) loop.exec(QEventLoop::DialogExec);
    }
    std::erase(modalRuns_, &run);
    if (FormView* still = viewBuilt(f)) {
        still->window()->hide();
        still->window()->setWindowModality(Qt::NonModal);
    }
    if (run.owner && !run.handedBack) run.owner->activateWindow();
}

void QtBackend::doEvents() { QCoreApplication::processEvents(); }

void QtBackend::settleWindows() {
    // A modal window that unloaded from one of its own handlers is gone from the screen, but
    // its loop ends, and would activate its owner, only once that handler returns.
    QPointer<QWidget> expected;
    for (ModalRun* run : modalRuns_) {
        if (!run->done || run->handedBack) continue;
        run->handedBack = true;
        if (run->owner && run->owner->isVisible()) {
            run->owner->activateWindow();
            expected = run->owner;
        }
    }
    // A modal window that the window manager has not activated (one may refuse a window that
    // asks for the front without a click of the user's) leaves the input focus on the window
    // beneath it, and Qt hands the activation on to the modal window as soon as that focus
    // moves: from an outside window brought forward meanwhile. It goes to the modal window now.
    if (!expected && !modalRuns_.empty() && !modalRuns_.back()->done) {
        QWidget* modal = windowOf(*modalRuns_.back()->form);
        const QWindow* focus = QGuiApplication::focusWindow();
        if (modal && modal->isVisible() && focus && focus != modal->windowHandle()) {
            modal->activateWindow();
            expected = modal;
        }
    }
    // Until the window manager has answered; the user's input waits meanwhile.
    constexpr auto kSettleWait = std::chrono::milliseconds(2000);
    const auto end = std::chrono::steady_clock::now() + kSettleWait;
    do {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        if (!expected || !expected->isVisible() || QGuiApplication::focusWindow() == expected->windowHandle()) break;
        QThread::msleep(10);
    } while (std::chrono::steady_clock::now() < end);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// ---- dialogs

bool QtBackend::holdsShownWindow(const QWidget* w) const {
    if (!w || !w->isVisible()) return false;
    for (const auto& [form, view] : views_)
        if (view->window() == w) return true;
    return false;
}

QWidget* QtBackend::dialogParent() const {
    // Only a window of a loaded form that is on the screen: the active window may still be the
    // hidden one of a form just unloaded (the window manager's word comes late), whose deferred
    // deletion would take a dialog parented to it along, in the middle of the dialog's loop.
    if (QWidget* m = QApplication::activeModalWidget(); holdsShownWindow(m)) return m;
    if (QWidget* a = QApplication::activeWindow(); holdsShownWindow(a)) return a;
    for (auto it = modalRuns_.rbegin(); it != modalRuns_.rend(); ++it)
        if (QWidget* w = windowOf(*(*it)->form); holdsShownWindow(w)) return w;
    return nullptr;
}

namespace {

// A dialog on the heap behind a guarded pointer: were its parent deleted while the dialog runs,
// the dialog goes with it and the pointer reads null instead of dangling.
template <class Dialog>
class HeapDialog {
public:
    explicit HeapDialog(Dialog* d) : d_(d) {}
    ~HeapDialog() { delete d_.data(); }
    HeapDialog(const HeapDialog&) = delete;
    HeapDialog& operator=(const HeapDialog&) = delete;
    Dialog* operator->() const { return d_.data(); }
    Dialog* get() const { return d_.data(); }
    explicit operator bool() const { return !d_.isNull(); }

private:
    QPointer<Dialog> d_;
};

}  // namespace

TextExtent QtBackend::measureText(const Font& font, const std::string& text) {
    const QFontMetricsF metrics(toQFont(font, displayText(text)));
    const QStringList lines = displayText(text).split(QLatin1Char('\n'));
    double widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    const double height = metrics.lineSpacing() * static_cast<double>(lines.size());
    // A pixel of room on each side keeps the last glyph from being clipped.
    return {static_cast<int>(std::ceil((widest + 2) * tppX_)), static_cast<int>(std::ceil((height + 2) * tppY_))};
}

int QtBackend::listHeight(const Font& font, int entries) {
    // As a list widget lays out its entries, and the frame the style draws round it.
    QListWidget probe;
    probe.setFont(toQFont(font));
    probe.addItem(QStringLiteral("0"));
    const int row = probe.sizeHintForRow(0);
    const int px = 2 * probe.frameWidth() + std::max(0, entries) * row;
    return static_cast<int>(std::ceil(px * tppY_));
}

namespace {

// A box as narrow as its text would cut its title in the title bar: the box is made at least as
// wide as its title needs.
void widenToTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    grid->addItem(new QSpacerItem(titleWidthPx(box.font(), box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

MsgResult QtBackend::messageBox(const MessageRequest& r) {
    HeapDialog<QMessageBox> box(new QMessageBox(dialogParent()));
    box->setFont(latinDialogFont());
    box->setWindowTitle(qs(r.title));
    // Plain: what Zo_dov or a file gave a message is shown as it is, never taken for markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(displayText(r.text));
    switch (r.icon) {
        case MsgIcon::Critical: box->setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box->setIcon(QMessageBox::Question); break;
        case MsgIcon::Exclamation: box->setIcon(QMessageBox::Warning); break;
        case MsgIcon::Information: box->setIcon(QMessageBox::Information); break;
        case MsgIcon::None: break;
    }
    std::vector<std::pair<QMessageBox::StandardButton, MsgResult>> buttons;
    switch (r.buttons) {
        case MsgButtons::Ok: buttons = {{QMessageBox::Ok, MsgResult::Ok}}; break;
        case MsgButtons::OkCancel: buttons = {{QMessageBox::Ok, MsgResult::Ok}, {QMessageBox::Cancel, MsgResult::Cancel}}; break;
        case MsgButtons::YesNo: buttons = {{QMessageBox::Yes, MsgResult::Yes}, {QMessageBox::No, MsgResult::No}}; break;
        case MsgButtons::YesNoCancel:
            buttons = {{QMessageBox::Yes, MsgResult::Yes}, {QMessageBox::No, MsgResult::No}, {QMessageBox::Cancel, MsgResult::Cancel}};
            break;
    }
    QMessageBox::StandardButtons set;
    for (auto& [b, result] : buttons) set |= b;
    box->setStandardButtons(set);
    const std::size_t def = static_cast<std::size_t>(std::clamp(r.defaultButton, 1, static_cast<int>(buttons.size())) - 1);
    box->setDefaultButton(buttons[def].first);
    widenToTitle(*box.get());
    showThroughMessageText(*box.get());
    {
        const HeldKeysPassBy held(*box.get());
        box->exec();
    }
    // Its close button and Escape click the box's way out; no button at all means it ended
    // without the user (its parent went, or it was put away before anyone saw it).
    const auto clicked = box ? box->standardButton(box->clickedButton()) : QMessageBox::NoButton;
    for (auto& [b, result] : buttons)
        if (b == clicked) return result;
    return MsgResult::NoAnswer;
}

std::optional<std::string> QtBackend::openFileDialog(const OpenFileRequest& r) {
    QStringList filters;
    for (const FileFilter& f : r.filters) {
        QString pattern = qs(f.pattern);
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString desc = qs(f.description);
        filters << (desc.endsWith(QLatin1Char(')')) ? desc : desc + QStringLiteral(" (") + pattern + QLatin1Char(')'));
    }
    // The dialog starts in the folder with the file's name in its name box.
    const QString start = r.initialFile.empty() ? qs(r.initialDir) : QDir(qs(r.initialDir)).filePath(qs(r.initialFile));
    QFileDialog* dialog = newFileDialog(dialogParent(), qs(r.title), start, filters.join(QStringLiteral(";;")));
    dialog->setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog);
}

std::optional<std::string> QtBackend::folderDialog(const FolderRequest& r) {
    QString caption = qs(r.title);
    if (!r.statusText.empty()) caption = caption.isEmpty() ? qs(r.statusText) : caption + QStringLiteral(" - ") + qs(r.statusText);
    QFileDialog* dialog = newFileDialog(dialogParent(), caption, qs(r.startFolder));
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    return runFileDialog(dialog);
}

std::optional<std::string> QtBackend::runFileDialog(QFileDialog* created) {
    HeapDialog<QFileDialog> dialog(created);
    placeOverParent(*dialog.get());
    int answer = QDialog::Rejected;
    {
        const HeldKeysPassBy held(*dialog.get());
        answer = dialog->exec();
    }
    if (!dialog || answer != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog->selectedFiles().constFirst();
    if (path.isEmpty()) return std::nullopt;
    return ss(path);
}

void QtBackend::placeOverParent(QWidget& dialog) const {
    // Centred over the window it belongs to, with its frame and title bar wholly inside the
    // screen that shows that window; Qt's own placement may leave the title bar above the top.
    QWidget* parent = dialog.parentWidget();
    QScreen* screen = parent ? parent->screen() : QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QMargins m = knownFrameMargins(true);
    dialog.ensurePolished();
    const QSize inner = dialog.size().expandedTo(dialog.minimumSizeHint());
    QRect outer(QPoint(), inner.grownBy(m));
    outer.moveCenter(parent ? parent->frameGeometry().center() : area.center());
    outer.moveRight(std::min(outer.right(), area.right()));
    outer.moveBottom(std::min(outer.bottom(), area.bottom()));
    outer.moveLeft(std::max(outer.left(), area.left()));
    outer.moveTop(std::max(outer.top(), area.top()));
    dialog.move(outer.topLeft());
}

// ---- clipboard, fonts, screen

void QtBackend::setClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(qs(text)); }

std::vector<std::string> QtBackend::fontFamilies() { return fontconfigFamilies(); }

FontMatch QtBackend::matchFont(const std::string& face, int charset) { return fontconfigMatch(face, charset); }

ScreenInfo QtBackend::screen() {
    ScreenInfo info;
    info.twipsPerPixelX = tppX_;
    info.twipsPerPixelY = tppY_;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QSize size = s->availableGeometry().size();
        info.widthTwips = static_cast<int>(std::lround(size.width() * tppX_));
        info.heightTwips = static_cast<int>(std::lround(size.height() * tppY_));
    }
    return info;
}

std::vector<ScreenArea> QtBackend::screens() {
    std::vector<ScreenArea> out;
    QList<QScreen*> all = QGuiApplication::screens();
    // The primary screen first, the others in the order Qt lists them.
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        all.removeAll(primary);
        all.prepend(primary);
    }
    for (QScreen* s : all) {
        const QRect r = s->availableGeometry();
        out.push_back({static_cast<int>(std::lround(r.x() * tppX_)), static_cast<int>(std::lround(r.y() * tppY_)),
                       static_cast<int>(std::lround(r.width() * tppX_)), static_cast<int>(std::lround(r.height() * tppY_))});
    }
    return out;
}

PixelPoint QtBackend::cursorPos() {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

std::optional<Color> QtBackend::pixelAt(int x, int y) {
    // Grabbing window 0 reads the screen itself (the root window on X11), so the pixel is the
    // one shown there whichever program draws it.
    QScreen* s = QGuiApplication::screenAt(QPoint(x, y));
    if (!s) return std::nullopt;
    const QPoint origin = s->geometry().topLeft();
    const QImage img = s->grabWindow(0, x - origin.x(), y - origin.y(), 1, 1).toImage();
    if (img.isNull() || img.width() < 1 || img.height() < 1) return std::nullopt;
    return fromQColor(img.pixelColor(0, 0));
}

void QtBackend::captureMouse(Form& f) {
    // A grab by a window that is not on the screen would take the mouse from the user without
    // a window to give it back; such a capture stays in the model only.
    QWidget* w = windowOf(f);
    if (w && w->isVisible()) w->grabMouse();
}

void QtBackend::releaseMouse() {
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

// ---- help, web, processes

bool QtBackend::openHelp(const std::string& path) {
    const QString p = qs(path);
    if (!QFileInfo::exists(p)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(p));
}

bool QtBackend::openUrl(const std::string& url) { return QDesktopServices::openUrl(QUrl(qs(url))); }

// Zo_dov's window is looked for over a display connection of its own, opened when the program
// first needs Zo_dov: a start that only asks its start-up question pays no second connection.
// The program folder is the executable's: the Win32 reader lies beside it, and Zo_dov runs in
// the prefix that holds it, if any.
ZodovWindow& QtBackend::zodov() {
    if (zodov_) return *zodov_;
    const std::filesystem::path programDir = QCoreApplication::applicationDirPath().toStdString();
    const std::filesystem::path reader =
        zodovReader_.empty() ? programDir / zodov_reader::kExeName : std::filesystem::path(zodovReader_);
    zodov_ = std::make_unique<ZodovOffThread>(
        std::make_unique<x11::X11Zodov>(std::string(), winePrefixFor(programDir), reader), *this);
    return *zodov_;
}

InstanceLock QtBackend::acquireSingleInstance(const std::filesystem::path& lockFile) {
    return instanceLock_.acquire(lockFile);
}

DateTime QtBackend::now() {
    const QDateTime t = QDateTime::currentDateTime();
    const QDate d = t.date();
    const QTime tm = t.time();
    return {d.year(), d.month(), d.day(), tm.hour(), tm.minute(), tm.second()};
}

void QtBackend::holdInput() { inputHold_.begin(); }

void QtBackend::releaseInput() { inputHold_.end(); }

}  // namespace platform::qt
