// The program's questions through the Qt backend: the notice window's questions answer the
// keyboard and show which button Return answers, and a message box shows key names whole in the
// Japanese locale.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <locale.h>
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

// Under a Japanese locale fontconfig gives the application's default family to a Japanese face,
// whose underscore at a message's size is a hairline below the line: "S_COMM_0" read "S COMM 0".
// The test runs itself again in that locale, where the underscores must be drawn dark.
TEST_F(QtWindowsQuestionTest, UnderscoresInAMessageAreDrawnDarkInTheJapaneseLocale) {
    constexpr const char* kChild = "PELKO_QT_JAPANESE_CHILD";
    if (!std::getenv(kChild)) {
        locale_t japanese = newlocale(LC_ALL_MASK, "ja_JP.UTF-8", nullptr);
        if (!japanese) GTEST_SKIP() << "the locale ja_JP.UTF-8 is not installed";
        freelocale(japanese);
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        const std::string command = std::string(kChild) + "=1 LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 QT_QPA_PLATFORM=offscreen '" +
                                    self + "' --gtest_filter=QtWindowsQuestionTest.Underscores* >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return;
    }
    const QString underscores(16, QLatin1Char('_'));
    bool shown = false;
    int darkRowRun = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        shown = true;
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (label) {
            const QImage image = label->grab().toImage();
            const int from = label->contentsRect().left() + 2;
            const int to = from + QFontMetrics(label->font()).horizontalAdvance(underscores) - 4;
            for (int y = 0; y < image.height(); ++y) {
                int run = 0;
                for (int x = from; x < to && x < image.width(); ++x) run += qGray(image.pixel(x, y)) < 100;
                darkRowRun = std::max(darkRowRun, run);
            }
            EXPECT_GT(darkRowRun, (to - from) * 9 / 10) << "of " << to - from;
        }
        box->button(QMessageBox::Ok)->click();
    });
    platform::MessageRequest note;
    note.title = "■　確認";
    note.text = underscores.toStdString();
    EXPECT_EQ(backend.messageBox(note), platform::MsgResult::Ok);
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace qt_test
