#include "platform/qt/input_hold.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>

namespace platform::qt {

namespace {

// The user's ways into the program's windows: the pointer, the keyboard, a close request, files
// dropped. Held from every window alike, a box or modal window that opened under the hold among
// them, which is why none may open then (input_hold.h).
bool isUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::Close:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
            return true;
        default:
            return false;
    }
}

}  // namespace

InputHold::~InputHold() {
    if (depth_ == 0) return;
    depth_ = 1;
    end();
}

void InputHold::begin() {
    if (depth_++ > 0) return;
    QCoreApplication::instance()->installEventFilter(this);
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void InputHold::end() {
    if (depth_ == 0 || --depth_ > 0) return;
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
    QGuiApplication::restoreOverrideCursor();
}

bool InputHold::eventFilter(QObject*, QEvent* e) { return isUserInput(e->type()); }

}  // namespace platform::qt
