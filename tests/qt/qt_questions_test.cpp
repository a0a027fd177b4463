// The program's questions through the Qt backend: the notice window's questions answer the
// keyboard and show which button Return answers, and a message box shows key names whole in the
// Japanese locale and a long path whole on lines of its width.
#include <QApplication>
#include <QClipboard>
#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/framework/A00_k.h"
#include "platform/forms/flag_guard.h"
#include "platform/qt/message_text.h"
#include "platform/qt/qt_util.h"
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
            // Nothing but the joiners that keep Japanese phrases whole.
            EXPECT_EQ(shown.toPlainText().remove(QChar(0x2060)).toStdString(), text);
            EXPECT_EQ(box.text().toStdString(), text);
            shown.selectAll();
            shown.copy();
            EXPECT_EQ(QApplication::clipboard()->text().toStdString(), text);
        });
    }
}

// The lines a text shows on in the box's text at a width, as the text has them (without the
// joiners, a no-break space a blank).
std::vector<QString> linesAt(const platform::qt::MessageText& shown, int width) {
    const std::unique_ptr<QTextDocument> doc(shown.document()->clone());
    doc->setDefaultFont(shown.font());
    doc->setTextWidth(width);
    doc->documentLayout()->documentSize();
    std::vector<QString> lines;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (int i = 0; i < b.layout()->lineCount(); ++i) {
            const QTextLine line = b.layout()->lineAt(i);
            lines.push_back(platform::qt::withoutLineJoiners(b.text().mid(line.textStart(), line.textLength()))
                                .replace(QChar(0x00A0), QLatin1Char(' ')));
        }
    return lines;
}

bool isHiragana(QChar c) { return c.unicode() >= 0x3041 && c.unicode() <= 0x309F; }
bool isKatakana(QChar c) { return c.unicode() >= 0x30A0 && c.unicode() <= 0x30FF; }
bool isKanji(QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; }

// Japanese sentences of the notices break as Japanese breaks, at every width of the box: never
// before 。、」 or a small kana, never inside a run of hiragana, katakana or kanji (「くださ」
// and 「い。」 on lines of their own), never before hiragana but after 、。 (nor at the blank
// before a particle); every character is on a line.
TEST_F(QtWindowsQuestionTest, JapaneseSentencesInAMessageBreakBetweenPhrases) {
    const QString text = QString::fromUtf8(
        "反映は失敗しました。\n"
        "Zo_dov のメニュー「設定」→「環境設定ファイル」が開かないため、読込操作を止めました。設定ファイルは読み込んでいません。\n"
        "読込ダイアログがこのあと開いたときは、ダイアログで次のファイルを読み込むか、キャンセルしてください。\n"
        "キャンセルして、「設定を即反映」をもう一度押しても構いません。\n"
        "UTF-8 でないロケールでは、wine は日本語などの名前のフォルダにあるファイルを扱えません。"
        "このプログラムと Zo_dov を、ja_JP.UTF-8 などの UTF-8 のロケールで起動してください。");
    platform::qt::MessageText shown(text);
    shown.setFont(platform::qt::latinDialogFont());
    const QString neverFirst = QString::fromUtf8("。、」』）ぁぃぅぇぉっゃゅょァィゥェォッャュョー");
    int lineCount = 0;
    // From a width that holds the longest phrase, 「キャンセルしてください。」.
    for (int width = 200; width <= 560; width += 2) {
        SCOPED_TRACE(width);
        const std::vector<QString> lines = linesAt(shown, width);
        QString all;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            all += lines[i];
            if (i + 1 == lines.size() || text.at(all.size()) == QLatin1Char('\n')) {
                if (i + 1 < lines.size()) all += QLatin1Char('\n');
                continue;
            }
            // A line broken inside a paragraph.
            const QChar last = lines[i].back(), first = lines[i + 1].front();
            const std::string at = (lines[i] + QLatin1Char('|') + lines[i + 1]).toStdString();
            EXPECT_FALSE(neverFirst.contains(first)) << at;
            EXPECT_FALSE(isHiragana(last) && isHiragana(first)) << at;
            EXPECT_FALSE(isKatakana(last) && isKatakana(first)) << at;
            EXPECT_FALSE(isKanji(last) && isKanji(first)) << at;
            EXPECT_FALSE(isHiragana(first) && last != QChar(0x3001) && last != QChar(0x3002)) << at;
        }
        EXPECT_EQ(all.toStdString(), text.toStdString());
        lineCount += static_cast<int>(lines.size());
    }
    // The widths broke the sentences on many lines.
    EXPECT_GT(lineCount, 181 * 8);
    // What the user copies is the text as it is.
    shown.selectAll();
    shown.copy();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), text.toStdString());
}

}  // namespace
}  // namespace qt_test
