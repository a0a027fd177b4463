// The program's questions through the Qt backend: the notice window's questions answer the
// keyboard and show which button Return answers, and a message box shows key names whole in the
// Japanese locale and a long path whole on lines of its width.
#include <QApplication>
#include <QClipboard>
#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextDocument>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "editors/framework/A00_k.h"
#include "platform/forms/flag_guard.h"
#include "platform/qt/message_text.h"
#include "qt_fixture.h"
#include "qt_main_window.h"

namespace qt_test {
namespace {

class QtWindowsQuestionTest : public ::testing::Test {
protected:
    TestBackend backend;
    platform::Forms forms{backend};
};

QPushButton* buttonOf(platform::qt::QtBackend& backend, platform::CommandButton& b) {
    return qobject_cast<QPushButton*>(backend.widgetOf(b));
}

// The most dark pixels in a row just inside the button's edge, where its focus frame runs.
int darkPixelsOnTheFocusRow(QPushButton* b) {
    const QImage image = b->grab().toImage();
    int most = 0;
    for (int y = 2; y <= 6; ++y) {
        int dark = 0;
        for (int x = 6; x < image.width() - 6; ++x) dark += qGray(image.pixel(x, y)) < 100;
        most = std::max(most, dark);
    }
    return most;
}

// Both questions start with the focus on はい, drawn as the default (a dark line round its edge)
// with its focus frame; Return answers it, Escape the answer that reads nothing.
TEST_F(QtWindowsQuestionTest, TheNoticeQuestionsAnswerTheKeysAndShowTheirDefault) {
    ScratchProgram program(forms, backend, "questions");
    pelko::ProgramState& state = program.state;
    struct Case {
        const char* what;
        bool pelkoJwf;
        Qt::Key key;
        int answer;
    };
    const Case cases[] = {
        {"start question, Return", false, Qt::Key_Return, 0},
        {"start question, Escape", false, Qt::Key_Escape, 1},
        {"pelko.jwf question, Return", true, Qt::Key_Return, 0},
        {"pelko.jwf question, Escape", true, Qt::Key_Escape, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.AskAnswer = 5;
        const platform::FlagGuard asking(state.AskMode);
        const platform::FlagGuard cancel(state.AskCancel, c.pelkoJwf ? pelko::kTrue : pelko::kFalse);
        bool shown = false;
        whenShown(forms, "A00_k", [&](platform::Form& f) {
            shown = true;
            auto& k = dynamic_cast<pelko::A00_k&>(f);
            QWidget* window = backend.windowOf(f);
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window, 20000));
            QPushButton* yes = buttonOf(backend, k.Com[0]);
            QPushButton* no = buttonOf(backend, k.Com[1]);
            EXPECT_TRUE(yes->isDefault());
            EXPECT_EQ(QApplication::focusWidget(), yes);
            const QImage yesImage = yes->grab().toImage(), noImage = no->grab().toImage();
            EXPECT_EQ(QColor(yesImage.pixel(0, 0)), QColor(64, 64, 64));
            EXPECT_EQ(QColor(noImage.pixel(0, 0)), QColor(255, 255, 255));
            EXPECT_GT(darkPixelsOnTheFocusRow(yes), 3);
            EXPECT_EQ(darkPixelsOnTheFocusRow(no), 0);
            QTest::keyClick(QApplication::focusWidget(), c.key);
            if (forms.isLoaded("A00_k")) f.unload();
        });
        closeLater(forms, "A00_k");
        forms.get<pelko::A00_k>(program.ctx).showModal();
        EXPECT_TRUE(shown);
        EXPECT_EQ(state.AskAnswer, c.answer);
    }
}

// Shows a box of the text, lets `look` look at the box and the text it shows once it is up, and
// answers it.
void lookAtMessage(platform::qt::QtBackend& backend, const std::string& text,
                   const std::function<void(QMessageBox&, platform::qt::MessageText&)>& look) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        shown = true;
        if (auto* shownText = box->findChild<platform::qt::MessageText*>(
                QLatin1String(platform::qt::MessageText::kObjectName)))
            look(*box, *shownText);
        else ADD_FAILURE() << "the box shows no text";
        box->button(QMessageBox::Ok)->click();
    });
    platform::MessageRequest note;
    note.title = "■　確認";
    note.text = text;
    EXPECT_EQ(backend.messageBox(note), platform::MsgResult::Ok);
    EXPECT_TRUE(shown);
}

// Under a Japanese locale a message's underscores must be drawn dark: "S_COMM_0" read "S COMM 0".
TEST_F(QtWindowsQuestionTest, UnderscoresInAMessageAreDrawnDarkInTheJapaneseLocale) {
    if (ranInTheJapaneseLocale("QtWindowsQuestionTest.Underscores*")) return;
    const QString underscores(16, QLatin1Char('_'));
    lookAtMessage(backend, underscores.toStdString(), [&](QMessageBox&, platform::qt::MessageText& shown) {
        const int from = shown.contentsRect().left() + 2;
        const int to = from + QFontMetrics(shown.font()).horizontalAdvance(underscores) - 4;
        EXPECT_GT(mostDarkPixelsInARow(shown.grab().toImage(), from, to), (to - from) * 9 / 10) << "of " << to - from;
    });
}

// A path longer than a box is wide breaks where the line is full, a Windows path (as Zo_dov names
// the file to read) as a path of ours: the box shows it whole, the file's name included, instead
// of cutting it at its edge. Nothing goes into the text for that: what the user selects and copies
// from the box is the path as it is.
TEST_F(QtWindowsQuestionTest, ALongPathInAMessageShowsWholeAndCopiesAsItIs) {
    std::string folder;
    for (int i = 0; i < 12; ++i) folder += "long_folder_" + std::to_string(i) + "_abcdef/";
    const std::string ours = "/home/user/" + folder + "temp.jwf";
    std::string windows = "Z:\\home\\user\\" + folder + "temp.jwf";
    std::replace(windows.begin(), windows.end(), '/', '\\');
    for (const std::string& path : {windows, ours, std::string(300, 'x')}) {
        SCOPED_TRACE(path);
        const std::string text = "ダイアログで次のファイルを読み込むか、キャンセルしてください。\n" + path;
        lookAtMessage(backend, text, [&](QMessageBox& box, platform::qt::MessageText& shown) {
            // Laid out in the room it has, on more lines than the text has, all of them shown.
            const QTextDocument& doc = *shown.document();
            EXPECT_LE(doc.size().width(), shown.viewport()->width() + 1);
            EXPECT_GT(doc.documentLayout()->documentSize().height(), 2.5 * QFontMetricsF(shown.font()).lineSpacing());
            EXPECT_LE(doc.documentLayout()->documentSize().height(), shown.viewport()->height() + 1);
            EXPECT_TRUE(shown.isVisible());
            EXPECT_EQ(shown.toPlainText().toStdString(), text);
            EXPECT_EQ(box.text().toStdString(), text);
            shown.selectAll();
            shown.copy();
            EXPECT_EQ(QApplication::clipboard()->text().toStdString(), text);
        });
    }
}

}  // namespace
}  // namespace qt_test
