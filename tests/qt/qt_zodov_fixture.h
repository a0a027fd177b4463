#pragma once
// The program on a desktop beside a Zo_dov: the main window opened as the user opens it, the
// write window worked by a script, and every notice the program shows on the way answered with
// OK and recorded. For the tests of starting Zo_dov and of applying the values to it.
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/A00_MAIN.h"
#include "editors/framework/A00_k.h"
#include "platform/qt/qt_backend.h"
#include "qt_fixture.h"
#include "support/test_folder.h"
#include "writer/A00_WRIT.h"

// After Qt: the X11 headers define macros that Qt's headers would trip over.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace qt_test {

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A notice as the user met it: its title, and whether it was the active window (in front of
// every other program's) when it was answered.
struct Notice {
    std::string title;
    bool active = false;
    bool operator==(const Notice&) const = default;
};

inline void PrintTo(const Notice& n, std::ostream* os) { *os << "{" << n.title << (n.active ? ", active}" : "}"); }

// The notices answered, and their texts.
struct Answered {
    std::vector<Notice> notices;
    std::vector<std::string> texts;
};

class QtZodovFixture : public QtWindowsTest {
protected:
    QtZodovFixture() {
        dir = pelko::testing::freshTestFolder("pelko-qt-zodov-");
        state.programDir = dir;
    }
    ~QtZodovFixture() override {
        appForms.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    QPushButton* button(const platform::Control& c) { return qobject_cast<QPushButton*>(backend.widgetOf(c)); }

    // The main window, shown as at the program's start (its start-up question answered).
    pelko::A00_MAIN& openMainWindow() {
        whenShown(*appForms, "A00_k", [&](platform::Form& f) {
            QTest::mouseClick(button(dynamic_cast<pelko::A00_k&>(f).Com[1]), Qt::LeftButton);
        });
        auto& m = appForms->get<pelko::A00_MAIN>(ctx);
        m.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(backend.windowOf(m), 20000));
        return m;
    }

    // Answers every notice the program shows while it lives with OK, once the notice is the
    // active window (or after two seconds), and records them in order.
    class NoticeAnswers {
    public:
        NoticeAnswers() {
            timer_.setInterval(10);
            QObject::connect(&timer_, &QTimer::timeout, [this] {
                auto* notice = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!notice || !notice->isVisible() || !notice->button(QMessageBox::Ok)) return;
                if (notice != seen_) {
                    seen_ = notice;
                    seenAt_ = std::chrono::steady_clock::now();
                }
                const bool active = activeWindow() == notice->winId();
                if (!active && std::chrono::steady_clock::now() - seenAt_ < std::chrono::seconds(2)) return;
                answered.notices.push_back({notice->windowTitle().toStdString(), active});
                answered.texts.push_back(notice->text().toStdString());
                QTest::mouseClick(notice->button(QMessageBox::Ok), Qt::LeftButton);
            });
            timer_.start();
        }
        Answered answered;

    private:
        QTimer timer_;
        QPointer<QMessageBox> seen_;
        std::chrono::steady_clock::time_point seenAt_;
    };

    // Runs the action once the main window's write button has opened the write window, every
    // notice meanwhile answered; the notices in order. The action closes the write window.
    Answered inWriteWindow(pelko::A00_MAIN& m, std::function<void(pelko::A00_WRIT&)> act) {
        whenShown(*appForms, "A00_WRIT", [act](platform::Form& f) { act(dynamic_cast<pelko::A00_WRIT&>(f)); });
        // Long enough for an apply that waits out Zo_dov's start and its dialog before its notice.
        closeLater(*appForms, "A00_WRIT", 90000);
        NoticeAnswers answers;
        m.Cm書出.setEnabled(true);
        QTest::mouseClick(button(m.Cm書出), Qt::LeftButton);
        return answers.answered;
    }

    // Writes jw_win.jwf with "start Zo_dov afterwards" ticked, from the main window (opened
    // first when none is given).
    std::vector<Notice> writeStartingZodov(pelko::A00_MAIN* main = nullptr) {
        pelko::A00_MAIN& m = main ? *main : openMainWindow();
        return inWriteWindow(m, [this](pelko::A00_WRIT& w) {
                   auto* box = qobject_cast<QCheckBox*>(backend.widgetOf(w.ChZodov));
                   ASSERT_NE(box, nullptr);
                   ASSERT_TRUE(box->isEnabled());
                   QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
                   ASSERT_TRUE(w.Op2.value());
                   QTest::mouseClick(button(w.Cm書出), Qt::LeftButton);
               })
            .notices;
    }

    // The program's own copy: the major-item list's double-click puts every major item's name on
    // the clipboard; the text it put there.
    std::string copyMajorItems(pelko::A00_MAIN& m) {
        NoticeAnswers answers;
        m.List1.doubleClick();
        EXPECT_EQ(answers.answered.notices.size(), 1u);
        std::string text;
        for (int i = 0; i < m.List1.listCount(); ++i) text += (i ? "\r\n" : "") + m.List1.list(i);
        return text;
    }

    // The window the window manager calls active; without one, the top-level window holding the
    // input focus.
    static WId activeWindow() {
        Display* d = XOpenDisplay(std::getenv("DISPLAY"));
        if (!d) return 0;
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        WId active = 0;
        if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_ACTIVE_WINDOW", False), 0, 1, False,
                               XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
            data && count == 1)
            active = static_cast<WId>(reinterpret_cast<unsigned long*>(data)[0]);
        if (data) XFree(data);
        data = nullptr;
        const bool managed = XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False),
                                                0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                                                &data) == Success &&
                             data && count == 1;
        if (data) XFree(data);
        if (!managed) {
            Window focus = 0;
            int revert;
            XGetInputFocus(d, &focus, &revert);
            for (Window w = focus; w && w != PointerRoot;) {
                Window root, parent, *children = nullptr;
                unsigned int n = 0;
                if (!XQueryTree(d, w, &root, &parent, &children, &n)) break;
                if (children) XFree(children);
                if (parent == root) active = static_cast<WId>(w);
                w = parent == root ? 0 : parent;
            }
        }
        XCloseDisplay(d);
        return active;
    }

    std::filesystem::path dir;
    std::unique_ptr<platform::Forms> appForms = std::make_unique<platform::Forms>(backend);
    pelko::ProgramState state;
    pelko::Context ctx{*appForms, backend, state};
};

}  // namespace qt_test
