// The screen services of the colour pick on real windows: the pixel under a point of the
// screen, the pointer position, the mouse capture, and a whole pick driven by the Qt timer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <array>
#include <string>
#include <vector>

#include "editors/framework/editor_form.h"
#include "editors/linetype_colour/screen_color_pick.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/qt/qt_backend.h"
#include "qt_fixture.h"
#include "state/context.h"

namespace {

using platform::rgb;

// The tests compare screen pixels and the three scroll bars with these components, so HSc[0],
// HSc[1] and HSc[2] are expected to read 12, 160 and 230.
constexpr platform::Color kSwatch = rgb(12, 160, 230);

// A window that gives ScreenColorPick the controls it works on and a label painted in the known
// colour, and passes its mouse presses and its unload on to the pick.
class SwatchWindow : public platform::Form {
public:
    SwatchWindow(pelko::Context& ctx, std::vector<std::string>& log) : Form(ctx.forms, "SwatchWindow"), ctx_(ctx) {
        setCaption("色");
        move(1500, 1500);
        setWidth(6000);
        setHeight(4000);
        Swatch.move(300, 300, 1500, 1500);
        Swatch.setBackColor(kSwatch);
        Cm.move(3000, 300, 1500, 375);
        Cm.setCaption("実行");
        // The log shows whether a click reached the button or was taken by the window holding the
        // capture.
        Cm.onClick = [&log] { log.push_back("Cm_Click"); };
        Coget.move(3000, 900, 1500, 375);
        for (int k = 0; k < 3; ++k) {
            // Three bars for 0 to 255, stacked 300 twips apart at 2100, 2400 and 2700.
            HSc[static_cast<std::size_t>(k)].move(300, 2100 + 300 * k, 3000, 255);
            HSc[static_cast<std::size_t>(k)].setRange(0, 255);
        }
        ListSMP.move(3000, 1500, 1500, 600);
    }
    void Form_MouseDown(int, int, double, double) override {
        // The press is recorded before the pick sees it, so a test can count the presses the
        // window itself received.
        downs.push_back("Form_MouseDown");
        pick.Form_MouseDown();
    }
    void Form_Unload(int&) override { pick.windowClosing(); }

    pelko::Context& ctx_;
    platform::Label Swatch{*this, "Swatch"};
    platform::CommandButton Cm{*this, "Cm"};
    platform::CommandButton Coget{*this, "Coget"};
    platform::Timer Timer1{*this, "Timer1"};
    std::array<platform::HScrollBar, 3> HSc = pelko::controlArray<platform::HScrollBar, 3>(*this, "HSc");
    platform::ListBox ListSMP{*this, "ListSMP"};
    // Declared after ctx_ and the controls it is given, since members are built in declaration
    // order.
    pelko::ScreenColorPick pick{ctx_, *this, Coget, Timer1, HSc, &ListSMP};
    std::vector<std::string> downs;
};

class QtScreenPickTest : public ::testing::Test {
protected:
    // Forms and their windows go before the members are destroyed, because the windows hold
    // references into ctx and state.
    ~QtScreenPickTest() override { forms.reset(); }

    // The window must be exposed and active before its pixels can be read or clicks can reach it.
    SwatchWindow& showSwatch() {
        auto& w = forms->get<SwatchWindow>(ctx, log);
        w.show();
        QWidget* window = backend.windowOf(w);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
        return w;
    }
    QPoint swatchCentre(SwatchWindow& w) {
        QWidget* label = backend.widgetOf(w.Swatch);
        // Screen coordinates, the ones pixelAt and QCursor::setPos take.
        return label->mapToGlobal(label->rect().center());
    }

    qt_test::TestBackend backend;
    std::unique_ptr<platform::Forms> forms = std::make_unique<platform::Forms>(backend);
    pelko::ProgramState state;
    pelko::Context ctx{*forms, backend, state};
    std::vector<std::string> log;
};

TEST_F(QtScreenPickTest, ReadsThePixelOfAShownWindowAndNothingOffTheScreen) {
    SwatchWindow& w = showSwatch();
    const QPoint p = swatchCentre(w);
    std::optional<platform::Color> pixel;
    // Retried until the window has been painted; the first reads may still miss the colour.
    QTRY_VERIFY((pixel = backend.pixelAt(p.x(), p.y())) && *pixel == kSwatch);
    EXPECT_EQ(backend.pixelAt(-100000, -100000), std::nullopt);

    QCursor::setPos(p);
    const platform::PixelPoint at = backend.cursorPos();
    EXPECT_EQ(at.x, p.x());
    EXPECT_EQ(at.y, p.y());
}

TEST_F(QtScreenPickTest, CapturedWindowTakesThePressOverItsControls) {
    SwatchWindow& w = showSwatch();
    auto* cm = qobject_cast<QPushButton*>(backend.widgetOf(w.Cm));
    ASSERT_NE(cm, nullptr);
    // While the window holds the capture, a click on its button arrives as Form_MouseDown and
    // never fires Cm.
    w.setCapture();
    EXPECT_EQ(QWidget::mouseGrabber(), backend.windowOf(w));
    QTest::mouseClick(cm, Qt::LeftButton);
    EXPECT_EQ(w.downs, std::vector<std::string>{"Form_MouseDown"});
    EXPECT_EQ(log, std::vector<std::string>{});

    // Once the capture is released, the same click reaches the button and the form sees no further
    // press.
    forms->releaseCapture();
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    QTest::mouseClick(cm, Qt::LeftButton);
    EXPECT_EQ(log, std::vector<std::string>{"Cm_Click"});
    EXPECT_EQ(w.downs.size(), 1u);
}

TEST_F(QtScreenPickTest, PickTakesTheColourUnderThePointerOnTheTimer) {
    SwatchWindow& w = showSwatch();
    const QPoint p = swatchCentre(w);
    QTRY_VERIFY(backend.pixelAt(p.x(), p.y()) == kSwatch);
    QCursor::setPos(p);
    // Starting the pick captures the mouse, and the timer then reads the pixel under the pointer
    // into the bars.
    w.Coget.click();
    EXPECT_EQ(QWidget::mouseGrabber(), backend.windowOf(w));
    QTRY_COMPARE(w.HSc[2].value(), 230);
    EXPECT_EQ(w.HSc[0].value(), 12);
    EXPECT_EQ(w.HSc[1].value(), 160);

    // A click during the pick ends it: the test expects the capture released, Coget enabled again
    // and Cm left unclicked.
    QTest::mouseClick(qobject_cast<QPushButton*>(backend.widgetOf(w.Cm)), Qt::LeftButton);
    EXPECT_FALSE(w.pick.running());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_TRUE(w.Coget.enabled());
    EXPECT_EQ(log, std::vector<std::string>{});
}

}  // namespace
