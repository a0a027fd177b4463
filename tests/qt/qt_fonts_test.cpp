// The installed fonts through fontconfig, the slant of a control's font, and the font lists of
// the MHEN editor filled from the fonts that scripts/setup installs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <string>

#include "app/A00_MAIN.h"
#include "catalogue/catalogue.h"
#include "editors/framework/A00_k.h"
#include "editors/text_dimension/L01_MHEN.h"
#include "platform/qt/qt_backend.h"
#include "qt_fixture.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::FontMatch;
using platform::kAnsiCharset;
using platform::kShiftJisCharset;

bool contains(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

TEST(QtFonts, FamiliesAndMatchesComeFromFontconfig) {
    qt_test::TestBackend backend;
    const std::vector<std::string> families = backend.fontFamilies();
    // The IPA fonts are listed once each, under their Japanese names.
    for (const char* ipa : {"IPAゴシック", "IPA Pゴシック", "IPA明朝"}) EXPECT_TRUE(contains(families, ipa)) << ipa;
    EXPECT_FALSE(contains(families, "IPAGothic"));
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));

    EXPECT_EQ(backend.matchFont("IPAゴシック", kShiftJisCharset), (FontMatch{"IPAゴシック", kShiftJisCharset}));
    // Another name of the same family is that family too.
    EXPECT_EQ(backend.matchFont("IPAGothic", kShiftJisCharset), (FontMatch{"IPAGothic", kShiftJisCharset}));
    // A face that is not installed is stood in for by another one.
    EXPECT_NE(backend.matchFont("No Such Face Pelko", kShiftJisCharset).face, "No Such Face Pelko");
    // A face without Japanese does not come in the Japanese character set.
    for (const std::string& f : families)
        if (f.starts_with("DejaVu")) {
            EXPECT_EQ(backend.matchFont(f, kShiftJisCharset).charset, kAnsiCharset) << f;
        }
}

class QtFontListTest : public qt_test::QtFormsTest {};

TEST_F(QtFontListTest, ItalicReachesTheWidget) {
    qt_test::TestForm& f = showTestForm();
    f.Li.setFont({"ＭＳ ゴシック", 20.25, false});
    f.Li.setFontItalic(true);
    const QFont font = backend.widgetOf(f.Li)->font();
    EXPECT_TRUE(font.italic());
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 20.25);
    EXPECT_EQ(font.family(), QString("IPAGothic"));
}

using qt_test::whenShown;

TEST(QtMhenEditor, ListsTheInstalledFonts) {
    const fs::path dir = pelko::testing::freshTestFolder("pelko-qt-fonts-");
    {
        qt_test::TestBackend backend;
        auto forms = std::make_unique<platform::Forms>(backend);
        pelko::ProgramState state;
        state.programDir = dir;
        pelko::Context ctx{*forms, backend, state};
        auto button = [&](const platform::Control& c) { return qobject_cast<QPushButton*>(backend.widgetOf(c)); };

        whenShown(*forms, "A00_k", [&](platform::Form& f) {
            QTest::mouseClick(button(dynamic_cast<pelko::A00_k&>(f).Com[1]), Qt::LeftButton);
        });
        auto& m = forms->get<pelko::A00_MAIN>(ctx);
        m.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(backend.windowOf(m)));
        m.MSFlexGrid1.setTextMatrix(pelko::findKeyRow(m.MSFlexGrid1, "MHEN"), pelko::kColRead, "-1 \"$<IPAゴシック>");

        std::vector<std::string> japanese, others, shown, cut;
        std::string sampleFamily, written;
        int sampleScroll = 0;
        whenShown(*forms, "L01_MHEN", [&](platform::Form& f) {
            auto& e = dynamic_cast<pelko::L01_MHEN&>(f);
            japanese = e.Listフォント[0].items();
            others = e.Listフォント[1].items();
            auto* list = qobject_cast<QListWidget*>(backend.widgetOf(e.Listフォント[0]));
            for (int i = 0; list && i < list->count(); ++i) shown.push_back(list->item(i)->text().toStdString());
            // Sample lines and face names show whole from the start: an entry wider than its
            // list is scrolled to, never cut short with an ellipsis.
            for (const platform::ListBox* l : {&e.Lsmp, &e.Listフォント[0], &e.Listフォント[1]}) {
                auto* w = qobject_cast<QListWidget*>(backend.widgetOf(*l));
                if (!w) continue;
                const int margins = 2 * (w->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1);
                for (int i = 0; i < w->count(); ++i)
                    if (w->visualItemRect(w->item(i)).width() < w->fontMetrics().horizontalAdvance(w->item(i)->text()) + margins)
                        cut.push_back(w->item(i)->text().toStdString());
            }
            if (auto* sample = qobject_cast<QListWidget*>(backend.widgetOf(e.Lsmp))) sampleScroll = sample->horizontalScrollBar()->maximum();
            // A click on the second face shows the sample in it and writes the key.
            if (list && list->count() > 1) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
                sampleFamily = backend.widgetOf(e.Lsmp)->font().family().toStdString();
                written = m.MSFlexGrid1.textMatrix(pelko::findKeyRow(m.MSFlexGrid1, "MHEN"), pelko::kColWrite);
            }
            QTest::mouseClick(button(e.Cm編集終了[1]), Qt::LeftButton);
        });
        qt_test::closeLater(*forms, "L01_MHEN");
        m.List1.select(12);
        for (int i = 0; i < m.List2.listCount(); ++i)
            if (m.List2.list(i) == "MHEN") m.List2.select(i);
        m.List2.doubleClick();

        for (const char* ipa : {"IPAゴシック", "IPA Pゴシック", "IPA明朝", "IPA P明朝"}) EXPECT_TRUE(contains(japanese, ipa)) << ipa;
        for (const std::string& f : others) EXPECT_FALSE(f.starts_with("IPA")) << f;
        EXPECT_EQ(shown, japanese);
        EXPECT_TRUE(cut.empty()) << cut.front();
        EXPECT_GT(sampleScroll, 0);
        ASSERT_GE(japanese.size(), 2u);
        EXPECT_EQ(written, "-1 \"$<" + japanese[1] + ">");
        EXPECT_EQ(sampleFamily, japanese[1]);
        forms.reset();
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
