// Windows as the window manager frames them: a form's client area is its design size whatever
// frame the manager draws, so the write window's status bar stays below its last row, and a
// comment window is as tall as its lines are drawn and opens with none of them selected; the
// reason comment mode is unavailable shows wherever the pointer rests on its disabled boxes.
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QListWidget>
#include <QScrollBar>
#include <QToolTip>
#include <cmath>
#include <filesystem>
#include <functional>

#include "catalogue/catalogue.h"
#include "editors/framework/A00_k.h"
#include "platform/qt/qt_util.h"
#include "qt_fixture.h"
#include "state/context.h"
#include "support/test_folder.h"
#include "writer/A00_WRIT.h"

namespace qt_test {
namespace {

namespace fs = std::filesystem;

// Once the window manager has framed the window (at once without one), and the program has
// taken in the frame it drew: the window lies where its form says, at the form's size less the
// design frame (one-pixel borders, a title bar 20 pixels high).
void waitForTheFrame(const platform::qt::QtBackend& backend, const platform::Form& f) {
    QWidget* window = backend.windowOf(f);
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    const auto px = [](double twips, double perPixel) { return static_cast<int>(std::lround(twips / perPixel)); };
    (void)QTest::qWaitFor(
        [&] {
            const double tx = backend.twipsPerPixelX(), ty = backend.twipsPerPixelY();
            return (!x11 || window->frameGeometry() != window->geometry()) &&
                   window->pos() == QPoint(px(f.left(), tx), px(f.top(), ty)) &&
                   window->size() == QSize(px(f.width(), tx) - 2, px(f.height(), ty) - 21);
        },
        20000);
}

class FixedForm : public platform::Form {
public:
    FixedForm(platform::Forms& forms, EventLog&) : Form(forms, "FixedForm") {
        setCaption("枠");
        setBorderStyle(platform::BorderStyle::FixedSingle);
        setControlBox(false);
        move(1500, 1500);
        setWidth(6000);
        setHeight(4000);
        // The last row of the design, just above the status bar.
        Last.move(120, 3100, 3000, 270);
        Last.setCaption("最後の行");
        StBar.setHeight(255);
    }
    platform::CheckBox Last{*this, "Last"};
    platform::StatusBar StBar{*this, "StBar"};
};

// The frame of the design (one-pixel borders, a title bar 20 pixels high) is what the form's
// size counts in; the window manager's own frame lies outside.
TEST_F(QtWindowsTest, AFormsClientAreaIsItsDesignSizeWhateverTheFrame) {
    auto& f = forms.get<FixedForm>(forms, log);
    f.show();
    QWidget* window = backend.windowOf(f);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 20000));
    waitForTheFrame(backend, f);
    EXPECT_EQ(window->size(), QSize(px(6000) - 2, px(4000) - 21));
    EXPECT_EQ(f.frameHeightTwips, static_cast<int>(std::lround(21 * backend.twipsPerPixelY())));
    const QRect last = backend.widgetOf(f.Last)->geometry();
    EXPECT_LE(last.bottom(), backend.widgetOf(f.StBar)->geometry().top());
}

class QtWindowsWriteTest : public QtWindowsTest {
protected:
    QtWindowsWriteTest() {
        dir = pelko::testing::freshTestFolder("pelko-qt-write-");
        fs::create_directories(dir / "ini");
        state.programDir = dir;
        state.IniDir = dir / "ini";
        state.RuVIniPath = state.IniDir / "RuV.ini";
        grid.setWidth(8565);
        pelko::buildCatalogue(grid, list1);
    }
    ~QtWindowsWriteTest() override {
        while (!forms.loaded().empty()) forms.unload(*forms.loaded().back());
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    pelko::A00_WRIT& showWriteWindow() {
        auto& w = forms.get<pelko::A00_WRIT>(ctx, grid);
        w.show();
        QWidget* window = backend.windowOf(w);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window, 20000));
        waitForTheFrame(backend, w);
        return w;
    }

    fs::path dir;
    pelko::ProgramState state;
    pelko::Context ctx{forms, backend, state};
    platform::Form host{forms, "A00_MAIN"};
    platform::FlexGrid grid{host, "MSFlexGrid1"};
    platform::ListBox list1{host, "List1"};
};

// A comment window shows every line of its list whole, at the pitch the list draws them.
TEST_F(QtWindowsWriteTest, ACommentWindowShowsAllItsLines) {
    state.CurKey = "S_COMM_1";
    auto& k = forms.get<pelko::A00_k>(ctx);
    for (int i = 0; i < 17; ++i) k.Listコメント.addItem("コメントの行 " + std::to_string(i + 1));
    k.setCaption("S_COMM_1　クリックで消えます");
    bool shown = false;
    whenShown(forms, "A00_k", [&](platform::Form& f) {
        shown = true;
        QWidget* window = backend.windowOf(f);
        waitForTheFrame(backend, f);
        auto* list = qobject_cast<QListWidget*>(backend.widgetOf(k.Listコメント));
        EXPECT_NE(list, nullptr);
        if (list) {
            EXPECT_FALSE(list->verticalScrollBar()->isVisible());
            const QRect last = list->visualItemRect(list->item(list->count() - 1));
            EXPECT_TRUE(list->viewport()->rect().contains(last))
                << "last line " << last.top() << ".." << last.bottom() << " in " << list->viewport()->height();
            EXPECT_LE(list->geometry().bottom(), window->rect().bottom());
        }
        f.unload();
    });
    k.showModal();
    EXPECT_TRUE(shown);
}

// The write window's explanation of A-Read opens with none of its lines selected: its first,
// empty, line is drawn in the list's own colour once the list has the keyboard focus.
TEST_F(QtWindowsWriteTest, TheAReadExplanationOpensWithNoLineSelected) {
    auto& w = showWriteWindow();
    bool shown = false;
    whenShown(forms, "A00_k", [&](platform::Form& f) {
        shown = true;
        auto& k = static_cast<pelko::A00_k&>(f);
        QWidget* window = backend.windowOf(f);
        auto* list = qobject_cast<QListWidget*>(backend.widgetOf(k.Listコメント));
        // A window manager need not activate a window shown without a click, as the user's own
        // click on the button would.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window, 20000));
        EXPECT_TRUE(list && QTest::qWaitFor([&] { return list->hasFocus(); }, 20000));
        if (list) {
            EXPECT_EQ(k.Listコメント.listIndex(), -1);
            EXPECT_EQ(list->currentRow(), -1);
            EXPECT_TRUE(list->selectedItems().isEmpty());
            ASSERT_GT(list->count(), 0);
            ASSERT_TRUE(list->item(0)->text().isEmpty());
            const QImage first = list->viewport()->grab(list->visualItemRect(list->item(0))).toImage();
            const QRgb back = qRgb(192, 255, 192);
            int otherPixels = 0;
            for (int y = 0; y < first.height(); ++y)
                for (int x = 0; x < first.width(); ++x) otherPixels += (first.pixel(x, y) & 0xFFFFFF) != (back & 0xFFFFFF);
            EXPECT_EQ(otherPixels, 0) << "of " << first.width() * first.height();
        }
        f.unload();
    });
    QTest::mouseClick(qobject_cast<QPushButton*>(backend.widgetOf(w.Comt)), Qt::LeftButton);
    EXPECT_TRUE(shown);
}

// The information window is wide enough for the window manager to show its title whole, as the
// message boxes are (a bold face a size up, the frame's buttons beside it), though its lines
// alone would make it narrower.
TEST_F(QtWindowsWriteTest, TheInformationWindowShowsItsWholeTitle) {
    state.InfoMode = pelko::kTrue;
    auto& k = forms.get<pelko::A00_k>(ctx);
    const QString title = QString::fromStdString(k.caption());
    QFont titleFont = backend.windowOf(k)->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    const int needed = QFontMetrics(titleFont).horizontalAdvance(title) + 130;
    ASSERT_GT(needed, px(k.Lm.width() + 500));
    int width = 0;
    whenShown(forms, "A00_k", [&](platform::Form& f) {
        QWidget* window = backend.windowOf(f);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window, 20000));
        // The design frame's borders belong to the form's width.
        width = window->width() + 2;
        f.unload();
    });
    k.showModal();
    state.InfoMode = pelko::kFalse;
    EXPECT_GE(width, needed);
}

// A dialog takes its title's measure in the title's face only where the quick bound says the
// title may not fit: the bound is never below that measure, for the dialogs' titles and for
// the widest letters.
TEST_F(QtWindowsWriteTest, TheTitleWidthBoundIsNeverBelowTheTitlesWidth) {
    auto& k = forms.get<pelko::A00_k>(ctx);
    const QWidget* window = backend.windowOf(k);
    for (const char* title : {"お気に入り環境設定ファイルはありますか？", "現在の情報　　クリックで消えます。",
                              "■　pelko.jwf チェック", "WWWWWWWWMMMMMMMM", "mmmm@@@@%%%%ＷＷ", "𠮷野家の設定"}) {
        const QString t = QString::fromUtf8(title);
        EXPECT_GE(platform::qt::titleWidthBoundPx(window->font(), window->logicalDpiY(), t),
                  platform::qt::titleWidthPx(window->font(), t))
            << title;
    }
}

// The status bar lies below the bottom row (starting Zo_dov and its red notice), however tall
// the window manager's title bar is.
TEST_F(QtWindowsWriteTest, TheWriteWindowsStatusBarLiesBelowItsBottomRow) {
    auto& w = showWriteWindow();
    const int bar = backend.widgetOf(w.StBar)->geometry().top();
    for (const platform::Control* c : {static_cast<const platform::Control*>(&w.ChZodov), static_cast<const platform::Control*>(&w.L02)})
        EXPECT_LE(backend.widgetOf(*c)->geometry().bottom(), bar) << c->name();
}

// Without the sample settings file comment mode is unavailable; its two boxes are disabled and
// the label laid under them tells why, over the boxes as between them.
TEST_F(QtWindowsWriteTest, WhyCommentModeIsUnavailableShowsOverItsDisabledBoxes) {
    auto& w = showWriteWindow();
    ASSERT_FALSE(w.Chs.enabled());
    ASSERT_FALSE(w.Ch既定値.enabled());
    const QString why = QString::fromStdString(w.Lk.toolTipText());
    ASSERT_FALSE(why.isEmpty());
    QWidget* window = backend.windowOf(w);
    // Tool tips show over the active window only; a window manager need not activate a window
    // shown without a click, as the user's own opening of it would.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 20000));
    for (const platform::CheckBox* box : {&w.Chs, &w.Ch既定値}) {
        SCOPED_TRACE(box->name());
        QToolTip::hideText();
        QWidget* boxWidget = backend.widgetOf(*box);
        const QPoint middle = boxWidget->mapTo(window, boxWidget->rect().center());
        // The pointer comes in from the window's corner and rests on the box: it moves to the box
        // wherever it was before (on an X server the moves are the server's, taken in order).
        QTest::mouseMove(window, QPoint(2, 2));
        QTest::mouseMove(window, middle);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == why; }, 10000))
            << "tooltip: " << QToolTip::text().toStdString();
    }
    QToolTip::hideText();
}

}  // namespace
}  // namespace qt_test
