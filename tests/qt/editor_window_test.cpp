// An editor window driven through the real widgets: the key is double-clicked in the main
// window's key list, a check box of the editor is clicked, "編集終了" closes it, and the
// catalogue holds the new value to write.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/A00_MAIN.h"
#include "catalogue/catalogue.h"
#include "catalogue/major_items.h"
#include "editors/commands/U01_KEY.h"
#include "editors/features/X01_TNKZ_SET.h"
#include "editors/framework/A00_k.h"
#include "editors/framework/edit_dispatch.h"
#include "editors/framework/editor_form.h"
#include "editors/general/A01_S_COMM_0_RV_C.h"
#include "editors/general/A12_ASDir_OVSave.h"
#include "editors/units_cursor/B01_R_STR0_00.h"
#include "editors/units_cursor/D01_R_CROSS_ST.h"
#include "editors/units_cursor/F01_ZOOM.h"
#include "editors/layers/R01_LAYNAM_COL_TYP.h"
#include "platform/forms/form.h"
#include "platform/qt/qt_backend.h"
#include "qt_fixture.h"
#include "support/key_questions.h"
#include "support/test_folder.h"
#include "writer/A00_WRIT.h"
#include "writer/crc32.h"

namespace {

namespace fs = std::filesystem;

using qt_test::whenShown;

class QtEditorWindowTest : public ::testing::Test {
protected:
    QtEditorWindowTest() {
        dir = pelko::testing::freshTestFolder("pelko-qt-editor-");
        state.programDir = dir;
    }
    ~QtEditorWindowTest() override {
        forms.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    QPushButton* button(const platform::Control& c) { return qobject_cast<QPushButton*>(backend.widgetOf(c)); }

    // The main window shown; the start-up asks whether a settings file is to be chosen: いいえ.
    pelko::A00_MAIN& startMain() {
        whenShown(*forms, "A00_k", [&](platform::Form& f) {
            QTest::mouseClick(button(dynamic_cast<pelko::A00_k&>(f).Com[1]), Qt::LeftButton);
        });
        auto& m = forms->get<pelko::A00_MAIN>(ctx);
        m.show();
        QWidget* window = backend.windowOf(m);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        QApplication::setActiveWindow(window);
        return m;
    }
    // Double-clicks entry `index` of the main window's key list.
    void doubleClickKey(pelko::A00_MAIN& m, int index) {
        auto* keys = qobject_cast<QListWidget*>(backend.widgetOf(m.List2));
        ASSERT_NE(keys, nullptr);
        const QPoint at = keys->visualItemRect(keys->item(index)).center();
        QTest::mouseClick(keys->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(keys->viewport(), Qt::LeftButton, {}, at);
    }
    void closeLater(const std::string& name, int ms = 20000) { qt_test::closeLater(*forms, name, ms); }

    fs::path dir;
    qt_test::TestBackend backend;
    std::unique_ptr<platform::Forms> forms = std::make_unique<platform::Forms>(backend);
    pelko::ProgramState state;
    pelko::Context ctx{*forms, backend, state};
};

TEST_F(QtEditorWindowTest, DoubleClickEditAndEnd) {
    auto& m = startMain();

    std::string whileOpen;
    bool editorSeen = false;
    whenShown(*forms, "A01_S_COMM_0_RV_C", [&](platform::Form& f) {
        auto& editor = dynamic_cast<pelko::A01_S_COMM_0_RV_C&>(f);
        editorSeen = true;
        auto* box = qobject_cast<QCheckBox*>(backend.widgetOf(editor.Chレイヤー読取));
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        whileOpen = m.MSFlexGrid1.textMatrix(pelko::findKeyRow(m.MSFlexGrid1, "S_COMM_0"), pelko::kColWrite);
        QTest::mouseClick(button(editor.Cm編集終了[0]), Qt::LeftButton);
    });
    closeLater("A01_S_COMM_0_RV_C");
    ASSERT_EQ(m.List2.list(0), "S_COMM_0");
    doubleClickKey(m, 0);

    EXPECT_TRUE(editorSeen);
    EXPECT_FALSE(forms->isLoaded("A01_S_COMM_0_RV_C"));
    EXPECT_EQ(whileOpen, "00 35 A0 0 1 900 0 0 000 8");
    EXPECT_EQ(m.MSFlexGrid1.textMatrix(pelko::findKeyRow(m.MSFlexGrid1, "S_COMM_0"), pelko::kColWrite),
              "00 35 A0 0 1 900 0 0 000 8");
    EXPECT_EQ(m.MSFlexGrid1.textMatrix(pelko::headerRowOf(0), pelko::kColWrite), "◎一般設定");
    EXPECT_TRUE(m.Cm書出.enabled());
}

// An editor that throws while it opens fails the test at once with what it threw, and the
// program's box about it does not wait for a click.
TEST_F(QtEditorWindowTest, AnEditorThatThrowsWhileItOpensFailsTheTestAtOnce) {
    auto& m = startMain();
    state.Editors["A01_S_COMM_0_RV_C"] = [](pelko::Context&) { throw std::runtime_error("load failed"); };
    ASSERT_EQ(m.List2.list(0), "S_COMM_0");
    EXPECT_NONFATAL_FAILURE(doubleClickKey(m, 0), "A01_S_COMM_0_RV_C could not open: load failed");
    EXPECT_FALSE(forms->isLoaded("A01_S_COMM_0_RV_C"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(QtEditorWindowTest, SliderMovedWithTheMouseWritesTheUnit) {
    auto& m = startMain();

    std::string whileOpen, label;
    whenShown(*forms, "B01_R_STR0_00", [&](platform::Form& f) {
        auto& editor = dynamic_cast<pelko::B01_R_STR0_00&>(f);
        // The right arrow of the ones slider: one step up.
        auto* ones = qobject_cast<QScrollBar*>(backend.widgetOf(editor.HSs[1]));
        ASSERT_NE(ones, nullptr);
        QTest::mouseClick(ones, Qt::LeftButton, {}, QPoint(ones->width() - 3, ones->height() / 2));
        label = editor.L数値.caption();
        whileOpen = m.MSFlexGrid1.textMatrix(pelko::findKeyRow(m.MSFlexGrid1, "R_STR0_00"), pelko::kColWrite);
        QTest::mouseClick(button(editor.Cm編集終了[0]), Qt::LeftButton);
    });
    closeLater("B01_R_STR0_00");

    auto* items = qobject_cast<QListWidget*>(backend.widgetOf(m.List1));
    auto* keys = qobject_cast<QListWidget*>(backend.widgetOf(m.List2));
    ASSERT_NE(items, nullptr);
    ASSERT_NE(keys, nullptr);
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, items->visualItemRect(items->item(1)).center());
    ASSERT_EQ(m.List2.list(0), "R_STR0_00");
    const QPoint first = keys->visualItemRect(keys->item(0)).center();
    QTest::mouseClick(keys->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(keys->viewport(), Qt::LeftButton, {}, first);

    EXPECT_FALSE(forms->isLoaded("B01_R_STR0_00"));
    EXPECT_EQ(label, "1001.00");
    EXPECT_EQ(whileOpen, "1001.00 0 0 0 0 ,ｍ,");
    EXPECT_EQ(m.MSFlexGrid1.textMatrix(pelko::findKeyRow(m.MSFlexGrid1, "R_STR0_00"), pelko::kColWrite),
              "1001.00 0 0 0 0 ,ｍ,");
}

// A bar that stands at its end for a value it cannot hold: a click on the arrow of that end
// moves nothing, yet it is the user's choice of the bar's value, written at once.
TEST_F(QtEditorWindowTest, AnArrowClickAtTheEndOfABarWritesAValueHeldThere) {
    auto& m = startMain();
    const int row = pelko::findKeyRow(m.MSFlexGrid1, "TNKZ_SET");
    m.MSFlexGrid1.setTextMatrix(row, pelko::kColRead, "25 1 0 153 302 150 11 201 100");
    m.MSFlexGrid1.setTextMatrix(row, pelko::kColWrite, "");

    std::string opened, whileOpen, label;
    whenShown(*forms, "X01_TNKZ_SET", [&](platform::Form& f) {
        auto& editor = dynamic_cast<pelko::X01_TNKZ_SET&>(f);
        opened = m.MSFlexGrid1.textMatrix(row, pelko::kColWrite);
        auto* bar = qobject_cast<QScrollBar*>(backend.widgetOf(editor.Scハッチ線));
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->value(), bar->maximum());
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 3, bar->height() / 2));
        whileOpen = m.MSFlexGrid1.textMatrix(row, pelko::kColWrite);
        label = editor.Lハッチ線.caption();
        QTest::mouseClick(button(editor.Cm編集終了[0]), Qt::LeftButton);
    });
    closeLater("X01_TNKZ_SET");
    for (int item = 0; item < m.List1.listCount() && m.List2.list(0) != "TNKZ_SET"; ++item) m.List1.select(item);
    ASSERT_EQ(m.List2.list(0), "TNKZ_SET");
    doubleClickKey(m, 0);

    EXPECT_EQ(opened, "25 1 0 153 302 150 11 201 100");
    EXPECT_EQ(whileOpen, "25 1 0 153 302 100 11 201 100");
    EXPECT_EQ(label, "10.0");
    EXPECT_EQ(m.MSFlexGrid1.textMatrix(row, pelko::kColWrite), "25 1 0 153 302 100 11 201 100");
}

TEST_F(QtEditorWindowTest, LayerTableTakesAJapaneseNameTypedIntoTheNameBox) {
    auto& m = startMain();
    m.List1.select(19);
    ASSERT_EQ(m.List2.list(4), "LAYNAM_3");

    std::string whileOpen, afterKeys, overlayKey;
    bool listCovered = false;
    whenShown(*forms, "R01_LAYNAM_COL_TYP", [&](platform::Form& f) {
        auto& editor = dynamic_cast<pelko::R01_LAYNAM_COL_TYP&>(f);
        listCovered = !backend.widgetOf(m.List1)->isVisible() && backend.widgetOf(m.LLL[0])->isVisible();
        auto* box = qobject_cast<QLineEdit*>(backend.widgetOf(editor.Tレイヤ[0]));
        ASSERT_NE(box, nullptr);
        // Both name boxes are open to the desktop's input method, with nothing that asks it for
        // Latin letters only (Qt has no way to ask it for hiragana).
        for (const platform::TextBox& name : editor.Tレイヤ) {
            QWidget* w = backend.widgetOf(name);
            EXPECT_TRUE(w->testAttribute(Qt::WA_InputMethodEnabled));
            EXPECT_FALSE(w->inputMethodHints() & (Qt::ImhLatinOnly | Qt::ImhPreferLatin | Qt::ImhDigitsOnly));
        }
        QApplication::setActiveWindow(backend.windowOf(editor));
        QTest::mouseClick(box, Qt::LeftButton);
        // The input method hands over the converted text at once.
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8("設計図"));
        QApplication::sendEvent(box, &commit);
        whileOpen = m.MSFlexGrid1.textMatrix(pelko::findKeyRow(m.MSFlexGrid1, "LAYNAM_3"), pelko::kColWrite);
        overlayKey = m.LLL[0].caption();
        // Typed characters: the comma is refused; the group name stops at 18 bytes.
        for (QChar ch : QString::fromUtf8("一,二三四五六七"))
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        afterKeys = box->text().toStdString();
        QTest::mouseClick(button(editor.Cm編集終了[0]), Qt::LeftButton);
    });
    closeLater("R01_LAYNAM_COL_TYP");
    doubleClickKey(m, 4);

    EXPECT_TRUE(listCovered);
    EXPECT_EQ(whileOpen, "設計図,,,,,,,,,,,,,,,,");
    EXPECT_EQ(overlayKey, "[LAYNAM_3]");
    EXPECT_EQ(afterKeys, "設計図一二三四五六");
    EXPECT_FALSE(forms->isLoaded("R01_LAYNAM_COL_TYP"));
    EXPECT_EQ(m.MSFlexGrid1.textMatrix(pelko::findKeyRow(m.MSFlexGrid1, "LAYNAM_3"), pelko::kColWrite),
              "設計図一二三四五六,,,,,,,,,,,,,,,,");
    EXPECT_TRUE(backend.widgetOf(m.List1)->isVisible());
    EXPECT_FALSE(backend.widgetOf(m.LLL[0])->isVisible());
}

// The key editor: a key button is clicked and its bar stepped with the mouse; the key's row
// follows at once.
TEST_F(QtEditorWindowTest, KeyEditorSelectsAKeyAndMovesItsBar) {
    auto& m = startMain();
    auto row = [&](const char* key) {
        return m.MSFlexGrid1.textMatrix(pelko::findKeyRow(m.MSFlexGrid1, key), pelko::kColWrite);
    };

    std::string afterClick, afterStep, afterPage, shown;
    bool editorSeen = false, listReadOnly = false, listKept = false;
    whenShown(*forms, "U01_KEY", [&](platform::Form& f) {
        auto& editor = dynamic_cast<pelko::U01_KEY&>(f);
        editorSeen = true;
        auto* keyG = qobject_cast<QPushButton*>(backend.widgetOf(editor.OpA[6]));
        ASSERT_NE(keyG, nullptr);
        QTest::mouseClick(keyG, Qt::LeftButton);
        afterClick = editor.LLRD.caption() + " " + std::to_string(editor.ScL.value());
        auto* bar = qobject_cast<QScrollBar*>(backend.widgetOf(editor.ScL));
        ASSERT_NE(bar, nullptr);
        // The right arrow: one step; the track right of the thumb: a page of ten.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 3, bar->height() / 2));
        afterStep = row("KEY_G");
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 30, bar->height() / 2));
        afterPage = row("KEY_G");
        shown = editor.Lk[6].caption() + " " + editor.Lコマンド番号.caption() + " " + editor.Lコマンド名.caption();
        // The command list takes no typing.
        auto* list = qobject_cast<QPlainTextEdit*>(backend.widgetOf(editor.Text1));
        ASSERT_NE(list, nullptr);
        const QString listBefore = list->toPlainText();
        const std::string modelBefore = editor.Text1.text();
        listReadOnly = list->isReadOnly();
        QTest::mouseClick(list->viewport(), Qt::LeftButton);
        QTest::keyClicks(list, "12");
        QTest::keyClick(list, Qt::Key_Backspace);
        listKept = list->toPlainText() == listBefore && editor.Text1.text() == modelBefore;
        QTest::mouseClick(button(editor.Cm編集終了[0]), Qt::LeftButton);
    });
    closeLater("U01_KEY");

    // The major item of the key customisation, then its first key.
    auto* items = qobject_cast<QListWidget*>(backend.widgetOf(m.List1));
    ASSERT_NE(items, nullptr);
    items->scrollToItem(items->item(25));
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, items->visualItemRect(items->item(25)).center());
    ASSERT_EQ(m.List2.list(0), "N_KEY");
    doubleClickKey(m, 0);

    EXPECT_TRUE(editorSeen);
    EXPECT_FALSE(forms->isLoaded("U01_KEY"));
    EXPECT_EQ(afterClick, "[KEY_G] 30");
    EXPECT_EQ(afterStep, "31 7");
    // 41 is a command; the page lands there.
    EXPECT_EQ(afterPage, "41 7");
    EXPECT_EQ(shown, "41 41 プログラム電卓");
    EXPECT_TRUE(listReadOnly);
    EXPECT_TRUE(listKept);
    EXPECT_EQ(row("KEY_G"), "41 7");
    EXPECT_EQ(row("N_KEY"), "0 0 0 0");
}

}  // namespace

namespace {

// Answers the next message box with the button, once it is up, and keeps its text.
void answerTheNextBox(QMessageBox::StandardButton answer, std::string* text) {
    auto* poll = new QTimer(&qt_test::testScope());
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, answer, text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->button(answer)) return;
        poll->stop();
        poll->deleteLater();
        if (text) *text = box->text().replace(QChar(0x2028), QLatin1Char('\n')).toStdString();
        QTest::mouseClick(box->button(answer), Qt::LeftButton);
    });
    poll->start();
}

// A value an editor's own control empties, pressed through the real widgets after the value set
// (AutoSaveDir's クリアー, the glyph editor's ｍ and 線文字作成, S_COMM_0's clock-menu box, which
// empties COM_RV_C), is named by the read's question; いいえ keeps it empty and reads nothing.
TEST_F(QtEditorWindowTest, AValueAnEditorsButtonEmptiesIsNamedBeforeARead) {
    auto& m = startMain();
    const fs::path full = fs::path(PELKO_TEST_DATA) / "jwf" / "full.jwf";
    std::vector<std::string> glyphs;
    for (int i = 1; i <= 30; ++i) glyphs.push_back("R_CROSS_ST" + std::to_string(i));
    struct Case {
        const char* what;
        int item;
        const char* key;
        std::function<void(platform::Form&)> press;
        std::vector<std::string> emptied;
        std::vector<std::string> edited = {};
    };
    // The glyph editor's presets are option buttons drawn as buttons.
    auto clickOption = [this](platform::OptionButton& b) {
        auto* option = qobject_cast<QAbstractButton*>(backend.widgetOf(b));
        ASSERT_NE(option, nullptr);
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    };
    const Case cases[] = {
        {"AutoSaveDir's クリアー", pelko::item::General, "AutoSaveDir",
         [this](platform::Form& f) {
             QTest::mouseClick(button(dynamic_cast<pelko::A12_ASDir_OVSave&>(f).Cb_クリア), Qt::LeftButton);
         },
         {"AutoSaveDir"}},
        {"the glyph editor's ｍ", pelko::item::CrossCursorGlyphs, "R_CROSS_ST1",
         [&](platform::Form& f) { clickOption(dynamic_cast<pelko::D01_R_CROSS_ST&>(f).Op自動[1]); }, glyphs},
        {"the glyph editor's 線文字作成", pelko::item::CrossCursorGlyphs, "R_CROSS_ST1",
         [&](platform::Form& f) { clickOption(dynamic_cast<pelko::D01_R_CROSS_ST&>(f).Op自動[0]); }, glyphs},
        {"S_COMM_0's クロックメニューを使用する", pelko::item::General, "S_COMM_0",
         [this](platform::Form& f) {
             auto* box = qobject_cast<QCheckBox*>(backend.widgetOf(dynamic_cast<pelko::A01_S_COMM_0_RV_C&>(f).ChクロックOFF));
             ASSERT_NE(box, nullptr);
             QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
         },
         {"COM_RV_C"}, {"S_COMM_0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Over the last case's work, whose question the read asks.
        if (c.key != cases[0].key) answerTheNextBox(QMessageBox::Yes, nullptr);
        m.MSFlexGrid1.dropFiles({full.string()});
        QTest::mouseClick(button(m.Cm値セット), Qt::LeftButton);
        ASSERT_FALSE(m.MSFlexGrid1.textMatrix(pelko::findKeyRow(m.MSFlexGrid1, c.key), pelko::kColWrite).empty());

        const std::string form(pelko::editorFormOf(c.key));
        bool opened = false;
        whenShown(*forms, form, [&](platform::Form& f) {
            opened = true;
            c.press(f);
            QTest::mouseClick(button(dynamic_cast<pelko::EditorForm&>(f).Cm編集終了[0]), Qt::LeftButton);
        });
        closeLater(form);
        m.List1.select(c.item);
        int index = 0;
        while (index < m.List2.listCount() && m.List2.list(index) != c.key) ++index;
        ASSERT_EQ(m.List2.list(index), c.key);
        m.List2.select(index);
        m.List2.doubleClick();
        ASSERT_TRUE(opened);
        ASSERT_FALSE(forms->isLoaded(form));
        for (const std::string& key : c.emptied)
            ASSERT_EQ(m.MSFlexGrid1.textMatrix(pelko::findKeyRow(m.MSFlexGrid1, key), pelko::kColWrite), "") << key;

        std::string asked;
        answerTheNextBox(QMessageBox::No, &asked);
        closeLater("A00_k", 5000);  // a read that asks nothing goes on to its own question
        QTest::mouseClick(button(m.Cm読込), Qt::LeftButton);
        EXPECT_EQ(asked, pelko::testing::readQuestion(
                             {pelko::testing::editedForARead(c.edited), pelko::testing::deletedForARead(c.emptied)}));
        EXPECT_EQ(m.MSFlexGrid1.textMatrix(pelko::findKeyRow(m.MSFlexGrid1, c.emptied[0]), pelko::kColWrite), "");
        EXPECT_NE(m.MSFlexGrid1.textMatrix(pelko::findKeyRow(m.MSFlexGrid1, c.emptied[0]), pelko::kColRead), "");
    }
}

// A write into the project's small comment template, which lacks most keys, over values nobody
// touched: the read asks nothing, since the file read still holds every key left out. ZOOM edited
// in its window and left out by the template is named, as what the file written does not hold.
// Everything through the real widgets: the key list, the editor's check box, the write window.
TEST_F(QtEditorWindowTest, AReadAfterATemplateWriteNamesOnlyTheEditItLeftOut) {
    std::ifstream in(fs::path(PELKO_TEST_DATA) / "writer" / "template.jwf", std::ios::binary);
    const std::string templateBytes{std::istreambuf_iterator<char>(in), {}};
    fs::create_directories(dir / "ini");
    std::ofstream(dir / "ini" / "Sample.jwf", std::ios::binary) << templateBytes;
    state.SampleJwfCrc = pelko::Crc32Bytes(templateBytes);
    auto& m = startMain();
    const fs::path full = fs::path(PELKO_TEST_DATA) / "jwf" / "full.jwf";
    // Outside the loop: where the read asks nothing, the answer waits for the next question.
    std::string asked;
    for (const bool editZoom : {false, true}) {
        SCOPED_TRACE(editZoom ? "ZOOM edited" : "nothing touched");
        fs::remove(dir / "jw_win.jwf");
        m.MSFlexGrid1.dropFiles({full.string()});
        ASSERT_EQ(state.Read.JwfName, "full.jwf");
        QTest::mouseClick(button(m.Cm値セット), Qt::LeftButton);
        if (editZoom) {
            whenShown(*forms, "F01_ZOOM", [&](platform::Form& f) {
                auto& e = dynamic_cast<pelko::F01_ZOOM&>(f);
                auto* box = qobject_cast<QCheckBox*>(backend.widgetOf(e.Ch範囲表示));
                ASSERT_NE(box, nullptr);
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
                QTest::mouseClick(button(e.Cm編集終了[0]), Qt::LeftButton);
            });
            closeLater("F01_ZOOM");
            m.List1.select(pelko::item::Zoom);
            int index = 0;
            while (index < m.List2.listCount() && m.List2.list(index) != "ZOOM") ++index;
            ASSERT_EQ(m.List2.list(index), "ZOOM");
            doubleClickKey(m, index);
            ASSERT_FALSE(forms->isLoaded("F01_ZOOM"));
        }
        whenShown(*forms, "A00_WRIT", [&](platform::Form& f) {
            auto& w = dynamic_cast<pelko::A00_WRIT&>(f);
            auto* comment = qobject_cast<QCheckBox*>(backend.widgetOf(w.Chs));
            ASSERT_NE(comment, nullptr);
            QTest::mouseClick(comment, Qt::LeftButton, {}, QPoint(6, comment->height() / 2));
            auto* jwWin = qobject_cast<QAbstractButton*>(backend.widgetOf(w.Op2));
            ASSERT_NE(jwWin, nullptr);
            QTest::mouseClick(jwWin, Qt::LeftButton, {}, QPoint(6, jwWin->height() / 2));
            ASSERT_TRUE(w.Op2.value());
            answerTheNextBox(QMessageBox::Ok, nullptr);  // the notice of the write done
            QTest::mouseClick(button(w.Cm書出), Qt::LeftButton);
        });
        closeLater("A00_WRIT");
        QTest::mouseClick(button(m.Cm書出), Qt::LeftButton);
        ASSERT_TRUE(fs::exists(dir / "jw_win.jwf"));
        ASSERT_FALSE(forms->isLoaded("A00_WRIT"));

        asked.clear();
        answerTheNextBox(QMessageBox::No, &asked);
        closeLater("A00_k", 5000);  // a read that asks nothing goes on to its own question
        QTest::mouseClick(button(m.Cm読込), Qt::LeftButton);
        EXPECT_EQ(asked, editZoom ? pelko::testing::readQuestion({pelko::testing::leftOutForARead({"ZOOM"})}) : "");
        EXPECT_EQ(state.Read.JwfName, "full.jwf");
    }
}

}  // namespace
