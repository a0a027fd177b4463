// The program's questions through the Qt backend: the notice window's questions answer the
// keyboard and show which button Return answers, and a message box shows key names whole in the
// Japanese locale and a long path whole on lines of its width.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>

#include "editors/framework/A00_k.h"
#include "platform/forms/flag_guard.h"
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

// Shows a box of the text, lets `look` look at its text's label once it is up, and answers it.
void lookAtMessage(platform::qt::QtBackend& backend, const std::string& text, const std::function<void(QLabel&)>& look) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        shown = true;
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) look(*label);
        else ADD_FAILURE() << "the box has no text label";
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
    lookAtMessage(backend, underscores.toStdString(), [&](QLabel& label) {
        const int from = label.contentsRect().left() + 2;
        const int to = from + QFontMetrics(label.font()).horizontalAdvance(underscores) - 4;
        EXPECT_GT(mostDarkPixelsInARow(label.grab().toImage(), from, to), (to - from) * 9 / 10) << "of " << to - from;
    });
}

// A path longer than a box is wide breaks at its separators, a Windows path (as Zo_dov names the
// file to read) after its backslashes as a path of ours after its slashes: the box shows it whole,
// the file's name included, instead of cutting it at its edge. Only the box shows the breaks.
TEST_F(QtWindowsQuestionTest, ALongPathInAMessageBreaksAtItsSeparatorsAndShowsWhole) {
    std::string folder;
    for (int i = 0; i < 12; ++i) folder += "long_folder_" + std::to_string(i) + "_abcdef/";
    const std::string ours = "/home/user/" + folder + "temp.jwf";
    std::string windows = "Z:\\home\\user\\" + folder + "temp.jwf";
    std::replace(windows.begin(), windows.end(), '/', '\\');
    for (const std::string& path : {windows, ours}) {
        SCOPED_TRACE(path);
        lookAtMessage(backend, "ダイアログで次のファイルを読み込むか、キャンセルしてください。\n" + path, [&](QLabel& label) {
            const QRect room = label.contentsRect();
            EXPECT_LE(QFontMetrics(label.font()).boundingRect(room, Qt::TextWordWrap, label.text()).width(), room.width());
            QString shown = label.text();
            shown.remove(QChar(0x200B));
            EXPECT_TRUE(shown.endsWith(QString::fromStdString("\n" + path)));
        });
    }
}

}  // namespace
}  // namespace qt_test
