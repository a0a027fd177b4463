#include "platform/qt/held_keys_pass_by.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

#include "platform/x11/x11_keys.h"

namespace platform::qt {

HeldKeysPassBy::HeldKeysPassBy(QWidget& box) : box_(&box) {
    auto* x11App = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    display_ = x11App ? x11App->display() : nullptr;
    if (!display_) return;
    for (const unsigned char code : x11::keysDown(display_)) held_.insert(code);
    if (!held_.empty()) QCoreApplication::instance()->installEventFilter(this);
}

HeldKeysPassBy::~HeldKeysPassBy() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool HeldKeysPassBy::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type type = e->type();
    QWidget* box = box_.data();
    if (!box) return false;
    // A key let go while another window had the keyboard is up by the time the box has it.
    if (type == QEvent::WindowActivate && watched == box) keepThoseStillDown();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || (w != box && !box->isAncestorOf(w))) return false;
    const quint32 code = static_cast<QKeyEvent*>(e)->nativeScanCode();
    if (!held_.contains(code)) return false;
    // A repeat comes as a release and a press while the key stays down in the server.
    if (type == QEvent::KeyRelease) keepThoseStillDown();
    e->accept();
    return true;
}

void HeldKeysPassBy::keepThoseStillDown() {
    std::set<quint32> still;
    for (const unsigned char code : x11::keysDown(display_))
        if (held_.contains(code)) still.insert(code);
    held_.swap(still);
}

}  // namespace platform::qt
