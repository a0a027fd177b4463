// The key-help popup beside the main window's lists: it shows over them without taking the
// keyboard, so the arrow keys go on moving through the lists while it is up.
#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QWindow>

#include "app/A00_MAIN.h"
#include "qt_fixture.h"
#include "qt_main_window.h"

namespace qt_test {
namespace {

TEST_F(QtWindowsTest, TheDownKeyWalksTheWholeMajorItemListPastTheKeyHelp) {
    ScratchProgram program(forms, backend, "keyhelp");
    answerStartQuestion(forms, backend, 1);  // no settings file to choose
    auto& m = forms.get<pelko::A00_MAIN>(program.ctx);
    m.show();
    QWidget* window = backend.windowOf(m);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 20000));
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 20000));
    auto* items = qobject_cast<QListWidget*>(backend.widgetOf(m.List1));
    ASSERT_NE(items, nullptr);
    items->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return items->hasFocus(); }, 20000));

    // Every key press goes where the keyboard is, as the user's would.
    const int count = items->count();
    ASSERT_GT(count, 20);
    bool popupSeen = false;
    for (int i = 1; i < count; ++i) {
        QWindow* keyboard = QGuiApplication::focusWindow();
        ASSERT_NE(keyboard, nullptr) << "before item " << i;
        QTest::keyClick(keyboard, Qt::Key_Down);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m.List1.listIndex() == i; }, 5000))
            << "stopped at item " << m.List1.listIndex() << " " << m.List1.text();
        QCoreApplication::processEvents();
        bool popupShown = false;
        if (platform::Form* popup = forms.find("A00_mes")) {
            QWidget* w = backend.windowOf(*popup);
            if (w && w->isVisible()) {
                popupShown = popupSeen = true;
                EXPECT_FALSE(w->isActiveWindow()) << m.List1.text();
                EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
            }
        }
        // Only the printer resolution, the one key of its item, is shown at once with its help;
        // the next item takes that help away.
        EXPECT_EQ(popupShown, m.List2.listCount() == 1 && m.List2.list(0) == "P_dpi") << m.List1.text();
        EXPECT_EQ(QApplication::focusWidget(), items) << m.List1.text();
    }
    EXPECT_TRUE(popupSeen);
    EXPECT_EQ(m.List1.listIndex(), count - 1);
}

// The major-item list enlarged by a click above it reaches down over the key list, the disable
// box and the grid-height bar: it lies in front of them, all its entries to be seen.
TEST_F(QtWindowsTest, TheEnlargedMajorItemListLiesInFrontOfWhatItCovers) {
    ScratchProgram program(forms, backend, "enlarge");
    answerStartQuestion(forms, backend, 1);
    auto& m = forms.get<pelko::A00_MAIN>(program.ctx);
    m.show();
    QWidget* window = backend.windowOf(m);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 20000));
    auto* items = qobject_cast<QListWidget*>(backend.widgetOf(m.List1));
    ASSERT_NE(items, nullptr);
    // A click on the window's background above the lists.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(4, items->geometry().top() - 4));
    ASSERT_GT(items->height(), backend.widgetOf(m.HScroll1)->geometry().bottom() - items->geometry().top());
    for (const platform::Control* covered :
         {static_cast<const platform::Control*>(&m.List2), static_cast<const platform::Control*>(&m.Ch無効),
          static_cast<const platform::Control*>(&m.HScroll1)}) {
        const QWidget* w = backend.widgetOf(*covered);
        const QPoint centre = w->mapTo(window, w->rect().center());
        ASSERT_TRUE(items->geometry().contains(centre)) << covered->name();
        const QWidget* top = window->childAt(centre);
        EXPECT_TRUE(top == items || items->isAncestorOf(top)) << covered->name();
    }
}

}  // namespace
}  // namespace qt_test
