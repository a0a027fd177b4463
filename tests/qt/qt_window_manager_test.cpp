// A modal window under a real window manager: what the manager is told about its frame, and
// that a request to minimise it is undone. Offscreen, the Qt side of the same.
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <vector>

#include "qt_fixture.h"

// After Qt: the X11 headers define macros (None, Bool) that Qt's headers would trip over.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace qt_test {
namespace {

// The 32-bit items of a window property; empty when it is not set.
std::vector<unsigned long> property32(Display* d, unsigned long window, const char* name) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::vector<unsigned long> out;
    if (XGetWindowProperty(d, window, XInternAtom(d, name, False), 0, 64, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands 32-bit items over as longs.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        out.assign(items, items + count);
    }
    if (data) XFree(data);
    return out;
}

// The window manager's word on a window: NormalState, IconicState, or 0 before it manages it.
unsigned long wmState(Display* d, unsigned long window) {
    const std::vector<unsigned long> state = property32(d, window, "WM_STATE");
    return state.empty() ? 0 : state[0];
}

// Changes of a window's WM_STATE, seen on a connection of its own: the window manager's
// answer to a request, however soon the program undoes what it did.
class WmStateWatch {
public:
    WmStateWatch(Display* qtDisplay, unsigned long window) : own_(XOpenDisplay(DisplayString(qtDisplay))) {
        if (!own_) return;
        state_ = XInternAtom(own_, "WM_STATE", False);
        XSelectInput(own_, window, PropertyChangeMask);
        XSync(own_, False);
    }
    ~WmStateWatch() {
        if (own_) XCloseDisplay(own_);
    }
    WmStateWatch(const WmStateWatch&) = delete;
    WmStateWatch& operator=(const WmStateWatch&) = delete;
    bool open() const { return own_ != nullptr; }
    // Whether WM_STATE has changed since the watch began.
    bool changed() {
        while (own_ && XPending(own_) > 0) {
            XEvent e;
            XNextEvent(own_, &e);
            if (e.type == PropertyNotify && e.xproperty.atom == state_) changed_ = true;
        }
        return changed_;
    }

private:
    Display* own_;
    Atom state_ = 0;
    bool changed_ = false;
};

// A modal window as the editors and the write window are: a fixed frame without a control box.
class ModalEditor : public platform::Form {
public:
    ModalEditor(platform::Forms& forms, std::function<void(ModalEditor&)> whileOpen)
        : Form(forms, "ModalEditor"), whileOpen_(std::move(whileOpen)) {
        setCaption("編集");
        setBorderStyle(platform::BorderStyle::FixedSingle);
        setControlBox(false);
        setMinButton(false);
        setMaxButton(false);
        move(3000, 3000);
        setWidth(6000);
        setHeight(4000);
    }
    void Form_Activate() override {
        if (started_) return;
        started_ = true;
        QTimer::singleShot(0, [this] {
            whileOpen_(*this);
            unload();
        });
    }

private:
    std::function<void(ModalEditor&)> whileOpen_;
    bool started_ = false;
};

TEST_F(QtWindowsTest, AModalWindowIsATransientDialogThatCannotBeMinimised) {
    TestForm& main = showTestForm();
    QWidget* mainWindow = backend.windowOf(main);
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    Display* d = nullptr;
    if (x11) {
        auto* x11App = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        ASSERT_NE(x11App, nullptr);
        d = x11App->display();
        ASSERT_TRUE(QTest::qWaitFor([&] { return wmState(d, mainWindow->winId()) == NormalState; }, 20000))
            << "the window manager did not take the main window: state " << wmState(d, mainWindow->winId())
            << ", visible " << mainWindow->isVisible() << ", minimised " << mainWindow->isMinimized();
    }
    bool ran = false;
    main.Cm.onClick = [&] {
        forms.get<ModalEditor>(forms, [&](ModalEditor& e) {
            ran = true;
            QWidget* w = backend.windowOf(e);
            EXPECT_EQ(w->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
            EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                             Qt::WindowCloseButtonHint));
            EXPECT_EQ(w->windowHandle()->transientParent(), mainWindow->windowHandle());

            // Minimised from outside, the window comes back at once and the model never follows.
            w->showMinimized();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isMinimized(); }, 20000));
            EXPECT_FALSE(e.minimized());
            if (!x11) return;

            // What the window manager is told: a dialog over the main window, whose frame offers
            // moving and nothing else.
            const unsigned long id = w->winId();
            ASSERT_TRUE(QTest::qWaitFor([&] { return wmState(d, id) == NormalState; }, 20000));
            const std::vector<unsigned long> motif = property32(d, id, "_MOTIF_WM_HINTS");
            ASSERT_EQ(motif.size(), 5u);
            EXPECT_EQ(motif[0] & 1, 1u);                         // the functions are given
            EXPECT_EQ(motif[1], 1u << 2);                        // move only
            EXPECT_EQ(motif[2] & ((1u << 5) | (1u << 6)), 0u);  // no minimise or maximise button
            const std::vector<unsigned long> types = property32(d, id, "_NET_WM_WINDOW_TYPE");
            EXPECT_NE(std::find(types.begin(), types.end(), XInternAtom(d, "_NET_WM_WINDOW_TYPE_DIALOG", False)),
                      types.end());
            EXPECT_EQ(property32(d, id, "WM_TRANSIENT_FOR"), std::vector<unsigned long>{mainWindow->winId()});

            // The user asks the window manager to minimise it: it stays, and so does the main
            // window, which a window manager may take down together with its dialog.
            // It is undone as soon as the window manager has done it, so the answer is awaited
            // as a change of the window's state, not as a state that may have gone already.
            WmStateWatch watch(d, id);
            ASSERT_TRUE(watch.open());
            XIconifyWindow(d, id, DefaultScreen(d));
            XSync(d, False);
            ASSERT_TRUE(QTest::qWaitFor([&] { return watch.changed(); }, 20000)) << "the window manager did not answer";
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    return wmState(d, id) == NormalState && wmState(d, mainWindow->winId()) == NormalState &&
                           !w->isMinimized() && !mainWindow->isMinimized();
                },
                20000));
            EXPECT_FALSE(e.minimized());
            EXPECT_FALSE(main.minimized());
        }).showModal();
    };
    QTest::mouseClick(widget<QPushButton>(main.Cm), Qt::LeftButton);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(forms.isLoaded("ModalEditor"));
}

// The folder dialog over a small window in a corner of the screen: Qt's own placement keeps it
// on the screen by estimates of its frame and of the size it has before it shows, which can
// leave the title bar above the top or the bottom below the screen's edge; it lies wholly inside
// the window's screen, over its window as far as the screen allows.
TEST_F(QtWindowsTest, TheFolderDialogOpensInsideTheScreenOfItsWindow) {
    struct Corner {
        const char* name;
        bool right, bottom;
    };
    const Corner corners[] = {{"top left", false, false}, {"bottom right", true, true}};
    TestForm& f = showTestForm();
    QWidget* owner = backend.windowOf(f);
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    for (const Corner& c : corners) {
        SCOPED_TRACE(c.name);
        f.setWidth(3000);
        f.setHeight(1500);
        const QRect screen = owner->screen()->availableGeometry();
        const int margin = 40;  // room for the frame the window manager adds
        const int x = c.right ? screen.right() - owner->width() - margin : 0;
        const int y = c.bottom ? screen.bottom() - owner->height() - margin : 0;
        f.move(x * backend.twipsPerPixelX(), y * backend.twipsPerPixelY());
        (void)QTest::qWaitFor([&] { return !x11 || (c.bottom == (owner->frameGeometry().top() > screen.center().y())); }, 20000);
        // The active window again once the last dialog has gone: the dialog belongs to it.
        owner->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(owner, 20000));
        QRect frame, area, ownerFrame;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            // Under a window manager, once it has framed the dialog.
            (void)QTest::qWaitFor([&] { return !x11 || dialog->frameGeometry() != dialog->geometry(); }, 20000);
            frame = dialog->frameGeometry();
            area = dialog->screen()->availableGeometry();
            ownerFrame = owner->frameGeometry();
            dialog->reject();
        });
        platform::FolderRequest request;
        request.title = "保存フォルダを指定";
        EXPECT_FALSE(backend.folderDialog(request));
        ASSERT_TRUE(frame.isValid());
        EXPECT_TRUE(area.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                          << frame.height() << " screen " << area.width() << "x" << area.height();
        EXPECT_EQ(QGuiApplication::screenAt(frame.center()), owner->screen());
        // Over its window, as far as the screen allows.
        EXPECT_LE(std::abs(frame.center().x() - std::clamp(ownerFrame.center().x(), area.left() + frame.width() / 2,
                                                           area.right() - frame.width() / 2)),
                  2)
            << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height() << " owner "
            << ownerFrame.x() << "," << ownerFrame.y() << " " << ownerFrame.width() << "x" << ownerFrame.height();
    }
}

}  // namespace
}  // namespace qt_test
