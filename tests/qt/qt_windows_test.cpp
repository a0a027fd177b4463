// Windows of the forms: modal shows with their own event loop, nested; window frames that
// follow the form's flags; close requests through the model; the application loop's end; Qt's
// own dialogs in Japanese.
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTreeView>
#include <QFileDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "qt_fixture.h"
#include "support/key_questions.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qt_test {
namespace {

class Inner : public platform::Form {
public:
    Inner(platform::Forms& forms, EventLog& log) : Form(forms, "Inner"), log_(log) { setControlBox(false); }
    void Form_Activate() override {
        log_.events.push_back("Inner_Activate");
        // Closes itself once its window runs.
        QTimer::singleShot(0, [this] {
            log_.events.push_back("Inner_Unload");
            unload();
        });
    }

private:
    EventLog& log_;
};

class Outer : public platform::Form {
public:
    Outer(platform::Forms& forms, EventLog& log) : Form(forms, "Outer"), log_(log) {
        setBorderStyle(platform::BorderStyle::FixedDialog);
        Open.move(150, 150, 1200, 375);
        Open.onClick = [this] {
            log_.events.push_back("Inner_Show");
            this->forms().get<Inner>(this->forms(), log_).showModal();
            log_.events.push_back("Inner_Returned");
            unload();
        };
    }
    void Form_Activate() override {
        log_.events.push_back("Outer_Activate");
        if (started_) return;
        started_ = true;
        // The user presses the button that opens the inner window.
        QTimer::singleShot(0, [this] { QTest::mouseClick(static_cast<QPushButton*>(button), Qt::LeftButton); });
    }
    platform::CommandButton Open{*this, "Open"};
    QWidget* button = nullptr;

private:
    EventLog& log_;
    bool started_ = false;
};

TEST_F(QtWindowsTest, ModalShowsNestAndTheCallerGoesOnAfterEach) {
    TestForm& main = showTestForm();
    QWidget* mainWindow = backend.windowOf(main);
    main.Cm.onClick = [&] {
        auto& outer = forms.get<Outer>(forms, log);
        outer.button = backend.widgetOf(outer.Open);
        log.events.push_back("Outer_Show");
        outer.showModal();
        log.events.push_back("Outer_Returned");
        EXPECT_FALSE(forms.isLoaded("Outer"));
    };
    QTest::mouseClick(widget<QPushButton>(main.Cm), Qt::LeftButton);

    EXPECT_EQ(log.take(), (Events{"Outer_Show", "Outer_Activate", "Inner_Show", "Inner_Activate", "Inner_Unload",
                                  "Outer_Activate", "Inner_Returned", "Outer_Returned"}));
    EXPECT_FALSE(forms.isLoaded("Inner"));
    EXPECT_TRUE(forms.isLoaded(main));
    // No window is left modal, so the main window takes input again.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(mainWindow->isVisible());
}

// A form that counts its activations.
class CountsActivations : public TestForm {
public:
    using TestForm::TestForm;
    void Form_Activate() override { ++activations; }
    int activations = 0;
};

// Counts the times a window became the active one, as the window system tells it.
class BecameActive : public QObject {
public:
    int times = 0;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::ActivationChange && static_cast<QWidget*>(watched)->isActiveWindow()) ++times;
        return false;
    }
};

// A form's window that becomes the active one again, after another window was (of the program, or
// another program's), raises Activate once more; the activation that follows its show does not.
// A window manager may take the focus away and give it back in one go as it activates a window,
// which is an activation too: Activate is counted against the activations the window had.
TEST_F(QtWindowsTest, AWindowTheUserComesBackToIsActivatedAgain) {
    auto& f = forms.get<CountsActivations>(forms, log);
    BecameActive active;
    f.show();
    QWidget* window = backend.windowOf(f);
    window->installEventFilter(&active);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 20000));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 20000));
    QTest::qWait(50);
    EXPECT_EQ(f.activations, std::max(active.times, 1));
    const int firstActivations = f.activations;
    QWidget other;
    other.setWindowTitle(QStringLiteral("another window"));
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, 20000));
    EXPECT_EQ(f.activations, firstActivations);  // leaving a window activates nothing
    const int before = active.times;
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 20000));
    QTest::qWait(50);
    EXPECT_GT(active.times, before);
    EXPECT_EQ(f.activations, firstActivations + (active.times - before));
    window->removeEventFilter(&active);
}

TEST_F(QtWindowsTest, WindowFramesFollowTheFormsFlags) {
    auto& outer = forms.get<Outer>(forms, log);
    auto& inner = forms.get<Inner>(forms, log);
    QWidget* ow = backend.windowOf(outer);
    QWidget* iw = backend.windowOf(inner);
    EXPECT_TRUE(ow->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(ow->windowFlags() & Qt::WindowMinimizeButtonHint);  // a dialog frame
    EXPECT_FALSE(iw->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(iw->windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_EQ(ow->minimumSize(), ow->maximumSize());  // fixed frames do not resize

    inner.setTopMost(true);
    inner.setShowInTaskbar(false);
    EXPECT_TRUE(iw->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(iw->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    inner.setBorderStyle(platform::BorderStyle::None);
    EXPECT_TRUE(iw->windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(QtWindowsTest, CloseRequestsGoThroughTheModel) {
    auto& outer = forms.get<Outer>(forms, log);
    auto& inner = forms.get<Inner>(forms, log);
    QWidget* iw = backend.windowOf(inner);
    // Without a close box the window stays.
    iw->close();
    EXPECT_TRUE(forms.isLoaded(inner));
    EXPECT_EQ(backend.windowOf(inner), iw);
    backend.windowOf(outer)->close();
    EXPECT_FALSE(forms.isLoaded("Outer"));
    EXPECT_EQ(backend.windowOf(outer), nullptr);
}

// A wait on Zo_dov as its calls wait (ZodovOffThread): the program's events run meanwhile, under
// the input hold.
void waitHeld(platform::Backend& backend, int ms) {
    const platform::HeldInput hold(backend);
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// While the program waits on Zo_dov its windows keep answering (a timer runs, as painting does),
// but no click, key or close request reaches a form: each would start a second apply or close a
// window under the one waiting. Afterwards the input reaches the forms again.
TEST_F(QtWindowsTest, AWaitKeepsTheWindowsAnsweringButLetsNoInputThrough) {
    auto& f = forms.get<TestForm>(forms, log);
    f.show();
    auto& outer = forms.get<Outer>(forms, log);
    QWidget* closable = backend.windowOf(outer);
    auto* button = widget<QPushButton>(f.Cm);
    auto* box = widget<QLineEdit>(f.Tx);
    log.take();
    bool ran = false;
    QTimer::singleShot(0, [&] {
        ran = true;
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClicks(box, "ab");
        closable->close();
    });
    waitHeld(backend, 50);
    EXPECT_TRUE(ran);
    EXPECT_EQ(log.take(), Events{});
    EXPECT_EQ(box->text(), QString());
    EXPECT_TRUE(forms.isLoaded(outer));

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(log.take(), Events{"Cm_Click"});
}

// The held input shows: over the program's windows the pointer is the wait cursor for as long
// as a hold lasts, also between the waits inside a hold of the caller's, where no click gets
// through either, and the usual pointer once the last hold has ended.
TEST_F(QtWindowsTest, TheWaitCursorShowsForAsLongAsTheInputIsHeld) {
    auto& f = forms.get<TestForm>(forms, log);
    f.show();
    auto* button = widget<QPushButton>(f.Cm);
    log.take();
    const auto shape = []() -> std::optional<Qt::CursorShape> {
        const QCursor* c = QGuiApplication::overrideCursor();
        return c ? std::optional(c->shape()) : std::nullopt;
    };
    std::optional<Qt::CursorShape> whileWaiting;
    QTimer::singleShot(0, [&] { whileWaiting = shape(); });
    waitHeld(backend, 30);
    EXPECT_EQ(whileWaiting, Qt::WaitCursor);
    EXPECT_EQ(shape(), std::nullopt);

    {
        const platform::HeldInput hold(backend);
        EXPECT_EQ(shape(), Qt::WaitCursor);
        for (int wait = 0; wait < 2; ++wait) {
            whileWaiting.reset();
            QTimer::singleShot(0, [&] { whileWaiting = shape(); });
            waitHeld(backend, 20);
            EXPECT_EQ(whileWaiting, Qt::WaitCursor) << wait;
            EXPECT_EQ(shape(), Qt::WaitCursor) << wait;
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }
    EXPECT_EQ(log.take(), Events{});
    EXPECT_EQ(shape(), std::nullopt);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(log.take(), Events{"Cm_Click"});
}

TEST_F(QtWindowsTest, ExecEndsWhenTheLastFormUnloads) {
    TestForm& f = showTestForm();
    QTimer::singleShot(0, [&] { f.unload(); });
    EXPECT_EQ(backend.exec(forms), 0);
    EXPECT_TRUE(forms.loaded().empty());
}

// What a mnemonic-free reading of a button shows: "はい(&Y)" reads "はい".
QString shownWithoutMnemonic(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)$")));
    return text.remove(QLatin1Char('&'));
}

TEST_F(QtWindowsTest, QuestionsAndFileDialogsSpeakJapanese) {
    QStringList buttons;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        for (QAbstractButton* b : box->buttons()) buttons << shownWithoutMnemonic(b->text());
        box->button(QMessageBox::No)->click();
    });
    platform::MessageRequest question;
    question.title = "■　確認";
    question.text = "書き出しますか？";
    question.buttons = platform::MsgButtons::YesNo;
    EXPECT_EQ(backend.messageBox(question), platform::MsgResult::No);
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("いいえ"), QStringLiteral("はい")}));

    QString lookIn, cancel;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("lookInLabel"))) lookIn = label->text();
        if (auto* box = dialog->findChild<QDialogButtonBox*>())
            if (QPushButton* b = box->button(QDialogButtonBox::Cancel)) cancel = shownWithoutMnemonic(b->text());
        dialog->reject();
    });
    platform::OpenFileRequest open;
    open.title = "開く";
    open.filters = {{"環境設定ファイル (*.jwf)", "*.jwf"}};
    EXPECT_FALSE(backend.openFileDialog(open));
    EXPECT_EQ(lookIn, QStringLiteral("ファイルの場所:"));
    EXPECT_EQ(cancel, QStringLiteral("キャンセル"));

    // The list of a folder: a folder's type and the dates in Japanese, whatever the system's locale.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    QString type, date;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
            QAbstractItemModel* model = view->model();
            auto row = [&] {
                const QModelIndex root = view->rootIndex();
                for (int r = 0; r < model->rowCount(root); ++r)
                    if (model->index(r, 0, root).data().toString() == QStringLiteral("sub")) return model->index(r, 0, root);
                return QModelIndex();
            };
            EXPECT_TRUE(QTest::qWaitFor([&] { return row().isValid(); }, 10000));
            const QModelIndex sub = row();
            type = sub.siblingAtColumn(2).data().toString();
            date = sub.siblingAtColumn(3).data().toString();
        }
        dialog->reject();
    });
    open.initialDir = folder.path().toStdString();
    EXPECT_FALSE(backend.openFileDialog(open));
    EXPECT_EQ(type, QStringLiteral("ファイル フォルダー"));
    const QDateTime modified = QFileInfo(QDir(folder.path()).filePath(QStringLiteral("sub"))).lastModified();
    EXPECT_EQ(date, QLocale(QLocale::Japanese, QLocale::Japan).toString(modified, QLocale::ShortFormat));
    EXPECT_FALSE(date.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << date.toStdString();
}

// Sizes in whole kilobytes as the Windows desktop gives them, and the size, type and date columns
// as wide as their texts, with room left for the names.
TEST_F(QtWindowsTest, AFileDialogListsSizesInKilobytesInColumnsWideEnoughForTheirTexts) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir dir(folder.path());
    ASSERT_TRUE(dir.mkdir(QStringLiteral("設定フォルダ")));
    const std::map<QString, qint64> files = {{QStringLiteral("empty.jwf"), 0},       {QStringLiteral("small.jwf"), 300},
                                             {QStringLiteral("exact.jwf"), 1024},    {QStringLiteral("over.jwf"), 1025},
                                             {QStringLiteral("標準設定.jwf"), 12345}, {QStringLiteral("large.jwf"), 2100000}};
    for (const auto& [name, size] : files) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(size));
    }
    std::map<std::string, std::string> sizes;
    std::vector<std::string> cut;
    int nameWidth = -1, viewWidth = 0;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!view) {
            dialog->reject();
            return;
        }
        QAbstractItemModel* model = view->model();
        auto rows = [&] { return model->rowCount(view->rootIndex()); };
        // Every entry listed with its type, and the columns fitted to them.
        auto cells = [&] {
            std::vector<QModelIndex> out;
            const QModelIndex root = view->rootIndex();
            for (int r = 0; r < model->rowCount(root); ++r)
                for (int c = 1; c <= 3; ++c) out.push_back(model->index(r, c, root));
            return out;
        };
        auto fitted = [&] {
            if (rows() != static_cast<int>(files.size()) + 1) return false;
            for (const QModelIndex& i : cells())
                if (i.column() == 2 && i.data().toString().isEmpty()) return false;
            for (const QModelIndex& i : cells())
                if (view->sizeHintForIndex(i).width() > view->columnWidth(i.column())) return false;
            return true;
        };
        (void)QTest::qWaitFor(fitted, 10000);
        for (const QModelIndex& i : cells()) {
            if (i.column() == 1) sizes[i.siblingAtColumn(0).data().toString().toStdString()] = i.data().toString().toStdString();
            if (view->sizeHintForIndex(i).width() > view->columnWidth(i.column()))
                cut.push_back(i.data().toString().toStdString() + " in column " + std::to_string(i.column()));
        }
        nameWidth = view->columnWidth(0);
        viewWidth = view->viewport()->width();
        dialog->reject();
    });
    platform::OpenFileRequest open;
    open.title = "開く";
    open.filters = {{"環境設定ファイル (*.jwf)", "*.jwf"}};
    open.initialDir = folder.path().toStdString();
    EXPECT_FALSE(backend.openFileDialog(open));
    const std::map<std::string, std::string> expected = {
        {"設定フォルダ", ""},  {"empty.jwf", "0 KB"},        {"small.jwf", "1 KB"},     {"exact.jwf", "1 KB"},
        {"over.jwf", "2 KB"}, {"標準設定.jwf", "13 KB"}, {"large.jwf", "2,051 KB"}};
    EXPECT_EQ(sizes, expected);
    EXPECT_TRUE(cut.empty()) << ::testing::PrintToString(cut);
    EXPECT_GE(nameWidth, viewWidth / 3);
}

TEST_F(QtWindowsTest, ScreensListThePrimaryFirstInTwips) {
    const std::vector<platform::ScreenArea> screens = backend.screens();
    ASSERT_EQ(screens.size(), static_cast<std::size_t>(QGuiApplication::screens().size()));
    const QRect primary = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(screens[0].left, static_cast<int>(std::lround(primary.x() * backend.twipsPerPixelX())));
    EXPECT_EQ(screens[0].top, static_cast<int>(std::lround(primary.y() * backend.twipsPerPixelY())));
    EXPECT_EQ(screens[0].width, backend.screen().widthTwips);
    EXPECT_EQ(screens[0].height, backend.screen().heightTwips);
}

// A form unloads while its window is still the active one (the window manager has not yet
// said otherwise); its Qt objects go at the next turn of an event loop, which may be the
// loop of a message box or file dialog opened right after. The dialogs outlive that.
TEST_F(QtWindowsTest, DialogsOutliveTheWindowOfAFormJustUnloaded) {
    TestForm& f = showTestForm();
    QPointer<QWidget> gone = backend.windowOf(f);
    f.unload();
    ASSERT_FALSE(forms.isLoaded("TestForm"));
    // The window manager's word that the window has the focus arrives late.
    QApplication::setActiveWindow(gone);

    bool answered = false;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            answered = true;
            box->button(QMessageBox::Ok)->click();
        }
    });
    platform::MessageRequest note;
    note.title = "■　確認";
    note.text = "書き出しました";
    EXPECT_EQ(backend.messageBox(note), platform::MsgResult::Ok);
    EXPECT_TRUE(answered);

    TestForm& again = showTestForm();
    gone = backend.windowOf(again);
    again.unload();
    QApplication::setActiveWindow(gone);
    bool shown = false;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            shown = true;
            dialog->reject();
        }
    });
    platform::FolderRequest folder;
    folder.title = "フォルダ";
    EXPECT_FALSE(backend.folderDialog(folder));
    EXPECT_TRUE(shown);
}

// A box closed by its close button or by Escape is answered by its way out, as the user chose;
// one put away before anyone answered it has no answer, which no caller may take for いいえ.
TEST_F(QtWindowsTest, AMessageBoxEndedWithoutItsUserHasNoAnswer) {
    using platform::MsgButtons;
    using platform::MsgResult;
    const auto close = [](QMessageBox& b) { b.close(); };
    const auto escape = [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); };
    const auto putAway = [](QMessageBox& b) { b.hide(); };
    const struct {
        const char* what;
        MsgButtons buttons;
        std::function<void(QMessageBox&)> end;
        MsgResult answer;
    } cases[] = {
        {"はい/いいえ closed", MsgButtons::YesNo, close, MsgResult::No},
        {"はい/いいえ, Escape", MsgButtons::YesNo, escape, MsgResult::No},
        {"はい/いいえ/キャンセル closed", MsgButtons::YesNoCancel, close, MsgResult::Cancel},
        {"OK closed", MsgButtons::Ok, close, MsgResult::Ok},
        {"はい/いいえ put away", MsgButtons::YesNo, putAway, MsgResult::NoAnswer},
        {"OK put away", MsgButtons::Ok, putAway, MsgResult::NoAnswer},
    };
    showTestForm();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool ended = false;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ended = true;
                c.end(*box);
            }
        });
        platform::MessageRequest ask;
        ask.title = "■　確認";
        ask.text = "書き出しますか？";
        ask.buttons = c.buttons;
        EXPECT_EQ(backend.messageBox(ask), c.answer);
        EXPECT_TRUE(ended);
    }
}


// The read's question in its largest form, all five kinds of keys with more than their share of
// names each, stays within the screen with its question line and both buttons on it.
TEST_F(QtWindowsTest, TheLargestReadQuestionFitsTheScreenWithItsButtons) {
    auto keys = [](const char* stem) {
        std::vector<std::string> k;
        for (int i = 1; i <= 30; ++i) k.push_back(stem + std::to_string(i));
        return k;
    };
    platform::MessageRequest question;
    question.title = "読込の確認";
    question.text = pelko::testing::readQuestion(
        {pelko::testing::editedForARead(keys("R_CROSS_ST")), pelko::testing::leftOutForARead(keys("ZOOM")),
         pelko::testing::deletedForARead(keys("LAYNAM_")),
         pelko::testing::markedForARead(keys("COM_LAY")), pelko::testing::unmarkedForARead(keys("GCOM_1"))});
    question.buttons = platform::MsgButtons::YesNo;
    question.icon = platform::MsgIcon::Exclamation;
    question.defaultButton = 2;
    QRect screen, frame, yes, no, lastLine;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (!QTest::qWaitForWindowExposed(box)) return;
        screen = box->screen()->availableGeometry();
        frame = box->frameGeometry();
        auto global = [](QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
        yes = global(box->button(QMessageBox::Yes));
        no = global(box->button(QMessageBox::No));
        for (QLabel* label : box->findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("読み込みますか？"))) lastLine = global(label);
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(backend.messageBox(question), platform::MsgResult::No);
    ASSERT_FALSE(screen.isEmpty());
    ASSERT_FALSE(lastLine.isEmpty());
    EXPECT_TRUE(screen.contains(frame)) << frame.width() << "x" << frame.height() << " on " << screen.width() << "x"
                                        << screen.height();
    EXPECT_TRUE(screen.contains(yes) && screen.contains(no));
    EXPECT_LE(lastLine.bottom(), screen.bottom());
}

}  // namespace
}  // namespace qt_test
