// Tab strips that hold pages of controls and lines drawn inside a frame, on real widgets: the
// selected tab decides which page's widgets show, and a line lands on the pixels its twips
// give. The cursor-glyph editor's preview is checked the same way, opened as a user opens it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <filesystem>

#include "app/A00_MAIN.h"
#include "catalogue/catalogue.h"
#include "editors/framework/A00_k.h"
#include "editors/units_cursor/D01_R_CROSS_ST.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/qt/qt_backend.h"
#include "qt_fixture.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

class PagesForm : public platform::Form {
public:
    explicit PagesForm(platform::Forms& forms) : Form(forms, "PagesForm") {
        move(1500, 1500);
        setWidth(7000);
        setHeight(5000);
        Tabs.move(150, 150, 3000, 2400);
        Tabs.setTabs({"一", "二"});
        Heading.setContainer(&Tabs);
        Heading.move(150, 450, 1500, 255);
        Heading.setCaption("見出し");
        OnFirst.setContainer(&Tabs, 1);
        OnFirst.move(150, 900, 1200, 375);
        OnFirst.setCaption("一の釦");
        OnSecond.setContainer(&Tabs, 2);
        OnSecond.move(150, 900, 1200, 375);
        OnSecond.setCaption("二の釦");
        Preview.move(3450, 150, 3000, 3000);
        Preview.setBackColor(platform::kWhite);
        Stroke.setContainer(&Preview);
        Stroke.setPoints(1500, 600, 2400, 600);
    }
    platform::TabStrip Tabs{*this, "Tabs"};
    platform::Label Heading{*this, "Heading"};
    platform::CommandButton OnFirst{*this, "OnFirst"};
    platform::CommandButton OnSecond{*this, "OnSecond"};
    platform::Frame Preview{*this, "Preview"};
    platform::Line Stroke{*this, "Stroke"};
};

// Whether the pixel of the widget's own picture is the line colour (black).
bool inked(const QImage& image, int x, int y) { return image.pixelColor(x, y) == QColor(Qt::black); }

class QtPagesAndLinesTest : public ::testing::Test {
protected:
    int px(double twips) const { return static_cast<int>(twips / backend.twipsPerPixelX() + 0.5); }
    int py(double twips) const { return static_cast<int>(twips / backend.twipsPerPixelY() + 0.5); }

    qt_test::TestBackend backend;
    std::unique_ptr<platform::Forms> forms = std::make_unique<platform::Forms>(backend);
};

TEST_F(QtPagesAndLinesTest, SelectedTabShowsItsPageAndLinesLandOnTheirPixels) {
    auto& f = forms->get<PagesForm>(*forms);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(backend.windowOf(f)));

    QWidget* first = backend.widgetOf(f.OnFirst);
    QWidget* second = backend.widgetOf(f.OnSecond);
    QWidget* heading = backend.widgetOf(f.Heading);
    QWidget* tabs = backend.widgetOf(f.Tabs);
    ASSERT_TRUE(first && second && heading && tabs);
    // The pages' controls are placed from the strip's top left corner.
    EXPECT_EQ(first->parentWidget(), tabs);
    EXPECT_EQ(first->geometry(), QRect(px(150), py(900), px(1200), py(375)));
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(heading->isVisible());

    auto* bar = tabs->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->count(), 2);
    // The pane lies below the tabs: the page's controls do not cover them.
    EXPECT_LE(bar->geometry().bottom(), heading->geometry().top());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(f.Tabs.selectedIndex(), 2);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(heading->isVisible());
    // From code as well.
    f.Tabs.setSelectedIndex(1);
    EXPECT_EQ(bar->currentIndex(), 0);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());

    // A horizontal line in the frame covers the pixel row of its Y, from its start up to (not
    // including) its end point.
    const QImage preview = backend.widgetOf(f.Preview)->grab().toImage();
    const int y = py(600);
    EXPECT_TRUE(inked(preview, px(1500), y));
    EXPECT_TRUE(inked(preview, px(2400) - 1, y));
    EXPECT_FALSE(inked(preview, px(2400) + 1, y));
    EXPECT_FALSE(inked(preview, px(1500) - 2, y));
    EXPECT_FALSE(inked(preview, px(1800), y - 2));
    EXPECT_FALSE(inked(preview, px(1800), y + 2));
    f.unload();
}

TEST_F(QtPagesAndLinesTest, GlyphEditorDrawsItsPreview) {
    const fs::path dir = pelko::testing::freshTestFolder("pelko-qt-glyph-");
    pelko::ProgramState state;
    state.programDir = dir;
    pelko::Context ctx{*forms, backend, state};
    // The start-up asks whether a settings file is to be chosen: いいえ.
    qt_test::whenShown(*forms, "A00_k", [&](platform::Form& f) {
        QTest::mouseClick(qobject_cast<QPushButton*>(backend.widgetOf(dynamic_cast<pelko::A00_k&>(f).Com[1])),
                          Qt::LeftButton);
    });
    auto& m = forms->get<pelko::A00_MAIN>(ctx);
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(backend.windowOf(m)));
    // A vertical line of the glyph: x 2, from y 0 to y 5.
    m.MSFlexGrid1.setTextMatrix(pelko::findKeyRow(m.MSFlexGrid1, "R_CROSS_ST1"), pelko::kColRead, "2 0 2 5");

    bool checked = false;
    qt_test::whenShown(*forms, "D01_R_CROSS_ST", [&](platform::Form& form) {
        auto& e = dynamic_cast<pelko::D01_R_CROSS_ST&>(form);
        checked = true;
        // Drawn from (1660, 1500) to (1660, 1820) twips in the frame: column 1660, rows from 1500
        // to just above 1820.
        QWidget* frame = backend.widgetOf(e.Frame1);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(backend.widgetOf(e.Lina[0])->parentWidget(), frame);
        const QImage image = frame->grab().toImage();
        const int x = px(1660);
        for (int y : {py(1500), py(1660), py(1820) - 1}) {
            EXPECT_TRUE(inked(image, x, y)) << y;
            EXPECT_FALSE(inked(image, x - 2, y)) << y;
            EXPECT_FALSE(inked(image, x + 2, y)) << y;
        }
        EXPECT_FALSE(inked(image, x, py(1500) - 2));
        EXPECT_FALSE(inked(image, x, py(1820) + 1));
        EXPECT_TRUE(backend.widgetOf(e.Opn[0])->isVisible());
        QTest::mouseClick(qobject_cast<QPushButton*>(backend.widgetOf(e.Cm編集終了[0])), Qt::LeftButton);
    });
    qt_test::closeLater(*forms, "D01_R_CROSS_ST");
    m.List1.select(3);
    m.List2.select(0);
    m.List2.doubleClick();
    EXPECT_TRUE(checked);
    EXPECT_FALSE(forms->isLoaded("D01_R_CROSS_ST"));
    EXPECT_EQ(m.MSFlexGrid1.textMatrix(pelko::findKeyRow(m.MSFlexGrid1, "R_CROSS_ST1"), pelko::kColWrite), "2 0 2 5");
    forms.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
