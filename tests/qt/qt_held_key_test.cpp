// A key the X server holds down (the user's, or one a program left down when it ended while
// pressing it) repeats into whichever window has the keyboard. The program's questions wait for
// the user's own answer all the same, one program after another on the same desktop. Runs on an
// X server only (under openbox in QtWindowsUnderOpenbox).
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/A00_MAIN.h"
#include "catalogue/catalogue.h"
#include "editors/framework/A00_k.h"
#include "platform/qt/held_keys_pass_by.h"
#include "platform/text/textfile.h"
#include "qt_fixture.h"
#include "qt_main_window.h"
#include "writer/A00_WRIT.h"

namespace qt_test {
namespace {

// A press of the key with that code as the X server reports it; made here, before the X11
// headers, whose KeyPress is a macro.
std::unique_ptr<QKeyEvent> pressOf(quint32 code, Qt::Key key, const QString& text) {
    return std::make_unique<QKeyEvent>(QEvent::KeyPress, key, Qt::NoModifier, code, 0, 0, text);
}

}  // namespace
}  // namespace qt_test

// After Qt: the X11 headers define macros that Qt's headers would trip over.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace qt_test {
namespace {

namespace fs = std::filesystem;

// A suite of their own: they need an X server, and QtWindowsUnderOpenbox alone runs them.
class QtHeldKeyTest : public QtWindowsTest {};

// A key pressed in the X server and not let go, as a program that ends while it presses a key
// leaves it; let go when the test ends.
class KeyLeftDown {
public:
    explicit KeyLeftDown(KeySym sym) : d_(XOpenDisplay(std::getenv("DISPLAY"))) {
        if (d_) code_ = XKeysymToKeycode(d_, sym);
    }
    ~KeyLeftDown() {
        if (!d_) return;
        if (down_) XTestFakeKeyEvent(d_, code_, False, CurrentTime);
        XCloseDisplay(d_);
    }
    KeyLeftDown(const KeyLeftDown&) = delete;
    KeyLeftDown& operator=(const KeyLeftDown&) = delete;
    bool ok() const { return d_ && code_; }
    unsigned code() const { return code_; }
    void press() {
        XTestFakeKeyEvent(d_, code_, True, CurrentTime);
        XSync(d_, False);
        down_ = true;
    }

private:
    Display* d_;
    unsigned code_ = 0;
    bool down_ = false;
};

// The presses of one key that reach the program from the X server, its repeats among them.
class KeyPresses : public QAbstractNativeEventFilter {
public:
    explicit KeyPresses(unsigned code) : code_(code) { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~KeyPresses() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    KeyPresses(const KeyPresses&) = delete;
    KeyPresses& operator=(const KeyPresses&) = delete;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* ev = static_cast<const xcb_generic_event_t*>(message);
        if ((ev->response_type & 0x7f) == XCB_KEY_PRESS && static_cast<const xcb_key_press_event_t*>(message)->detail == code_)
            ++count;
        return false;
    }
    int count = 0;

private:
    unsigned code_;
};

// A box as the user met it: its title, its text, and how many presses of the held key reached
// the program while it had the keyboard, before it was answered.
struct Asked {
    std::string title;
    std::string text;
    int heldPresses = 0;
};

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(QtHeldKeyTest, AKeyLeftDownAnswersNoQuestionOfTheProgramsStartedAfter) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    KeyLeftDown escape(XK_Escape);
    ASSERT_TRUE(escape.ok());
    KeyPresses presses(escape.code());
    const std::vector<std::string> fileLines{"#A-Read0 ====", "S_COMM_0 = 00 35 A0 1 1 900 0 0 0",
                                             "R_CROSS_ST3 = 1 2 3 4", "ZOOM = 0 0 0 0 10 0.5 1.5 100 0", "END"};

    // One program after another in a fresh folder: pelko.jwf read at the start, 値セット, 書出; the
    // file replaced meanwhile as a text editor saves it, its R_CROSS_ST3 renamed R_CROSS_ST4, and
    // 書出開始 pressed. The first program's question is answered by Escape, which stays down.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("program " + std::to_string(round + 1));
        const bool keyHeld = round > 0;
        ScratchProgram program(forms, backend, "held-key");
        const fs::path file = program.dir / "pelko.jwf";
        ASSERT_TRUE(platform::text::writeCp932Lines(file, fileLines).ok);
        answerStartQuestion(forms, backend, 0);
        auto& m = forms.get<pelko::A00_MAIN>(program.ctx);
        m.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(backend.windowOf(m), 20000));
        ASSERT_EQ(m.MSFlexGrid1.textMatrix(pelko::findKeyRow(m.MSFlexGrid1, "R_CROSS_ST3"), pelko::kColRead), "1 2 3 4");
        m.Cm値セット.click();

        // Each box is answered once it has had the keyboard while the held key repeated into
        // it: the question by Escape pressed afresh in the first program, by はい after.
        std::vector<Asked> asked;
        QPointer<QMessageBox> current;
        int pressesAtFront = -1;
        const auto waitedUntil = [] { return std::chrono::steady_clock::now() + std::chrono::seconds(20); };
        auto giveUp = waitedUntil();
        QTimer answers;
        answers.setInterval(10);
        QObject::connect(&answers, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box == current || !box->isActiveWindow()) return;
            if (pressesAtFront < 0) {
                pressesAtFront = presses.count;
                giveUp = waitedUntil();
                return;
            }
            const int held = presses.count - pressesAtFront;
            if (keyHeld && held < 3 && std::chrono::steady_clock::now() < giveUp) return;
            current = box;
            pressesAtFront = -1;
            asked.push_back({box->windowTitle().toStdString(), box->text().toStdString(), held});
            if (QAbstractButton* ok = box->button(QMessageBox::Ok)) QTest::mouseClick(ok, Qt::LeftButton);
            else if (keyHeld) QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
            else escape.press();
        });
        answers.start();
        whenShown(forms, "A00_WRIT", [&](platform::Form& f) {
            auto& w = dynamic_cast<pelko::A00_WRIT&>(f);
            const fs::path copy = program.dir / "pelko.jwf.new";
            std::vector<std::string> replaced = fileLines;
            replaced[2] = "R_CROSS_ST4 = 1 2 3 4";
            ASSERT_TRUE(platform::text::writeCp932Lines(copy, replaced).ok);
            fs::rename(copy, file);
            QTest::mouseClick(qobject_cast<QPushButton*>(backend.widgetOf(w.Cm書出)), Qt::LeftButton);
            if (platform::Form* still = forms.find("A00_WRIT")) still->unload();
        });
        closeLater(forms, "A00_WRIT");
        QTest::mouseClick(qobject_cast<QPushButton*>(backend.widgetOf(m.Cm書出)), Qt::LeftButton);
        answers.stop();

        ASSERT_EQ(asked.size(), keyHeld ? 2u : 1u);
        EXPECT_EQ(asked[0].title, "上書き保存の確認");
        EXPECT_NE(asked[0].text.find("R_CROSS_ST4"), std::string::npos) << asked[0].text;
        const std::string written = fileText(file);
        if (!keyHeld) {
            // いいえ by the key: nothing is written.
            EXPECT_NE(written.find("R_CROSS_ST4 = 1 2 3 4"), std::string::npos);
            continue;
        }
        EXPECT_GE(asked[0].heldPresses, 3);
        EXPECT_EQ(asked[1].title, "■　保存完了のお知らせ");
        EXPECT_NE(written.find("R_CROSS_ST3 = 1 2 3 4"), std::string::npos);
        EXPECT_EQ(written.find("R_CROSS_ST4"), std::string::npos);
    }
}

// A key left down in the X server as the program starts answers neither of its start questions:
// the pelko.jwf question and the question whether a file is to be chosen wait, with the key's
// repeats reaching them, for the user's own answer, whichever key it is.
TEST_F(QtHeldKeyTest, AKeyLeftDownAnswersNoStartQuestion) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    struct Case {
        const char* what;
        bool pelkoJwf;
        KeySym key;
        int button;          // clicked once the key has repeated into the question
        bool read;           // pelko.jwf's values are in the grid after it
        bool dialogShown;    // the read dialog opened after it
    };
    const Case cases[] = {
        {"pelko.jwf question, Escape held, はい", true, XK_Escape, 0, true, false},
        {"pelko.jwf question, Return held, キャンセル", true, XK_Return, 2, false, false},
        {"start question, Return held, いいえ", false, XK_Return, 1, false, false},
        {"start question, Escape held, はい", false, XK_Escape, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyLeftDown key(c.key);
        ASSERT_TRUE(key.ok());
        KeyPresses presses(key.code());
        ScratchProgram program(forms, backend, "held-start");
        if (c.pelkoJwf) {
            ASSERT_TRUE(platform::text::writeCp932Lines(program.dir / "pelko.jwf", {"R_CROSS_ST3 = 1 2 3 4", "END"}).ok);
        }

        // The question is answered by a click once the held key has repeated into it three
        // times while it had the keyboard; a read dialog that opens after it is cancelled.
        int pressesAtFront = -1, heldPresses = -1;
        bool dialogShown = false;
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        QTimer answers;
        answers.setInterval(10);
        QObject::connect(&answers, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); dialog && dialog->isVisible()) {
                dialogShown = true;
                dialog->reject();
                return;
            }
            auto* k = dynamic_cast<pelko::A00_k*>(forms.find("A00_k"));
            QWidget* window = k ? backend.windowOf(*k) : nullptr;
            if (!window || !window->isVisible() || !window->isActiveWindow() || heldPresses >= 0) return;
            if (pressesAtFront < 0) {
                pressesAtFront = presses.count;
                giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                return;
            }
            if (presses.count - pressesAtFront < 3 && std::chrono::steady_clock::now() < giveUp) return;
            heldPresses = presses.count - pressesAtFront;
            QTest::mouseClick(qobject_cast<QPushButton*>(backend.widgetOf(k->Com[static_cast<std::size_t>(c.button)])),
                              Qt::LeftButton);
        });
        answers.start();
        key.press();
        auto& m = forms.get<pelko::A00_MAIN>(program.ctx);
        answers.stop();

        EXPECT_GE(heldPresses, 3) << "the question went before the key had repeated into it";
        const int row = pelko::findKeyRow(m.MSFlexGrid1, "R_CROSS_ST3");
        EXPECT_EQ(m.MSFlexGrid1.textMatrix(row, pelko::kColRead), c.read ? "1 2 3 4" : "");
        EXPECT_EQ(dialogShown, c.dialogShown);
    }
}

// A box that goes while it asks (with the window it belongs to) takes no key of what comes after
// it: a new box made in the very place of the old one takes the presses of the key still held.
TEST_F(QtHeldKeyTest, AKeyHeldOverABoxThatWentReachesTheBoxMadeInItsPlace) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    KeyLeftDown a(XK_a);
    ASSERT_TRUE(a.ok());
    a.press();
    // One place for both boxes, as an allocator hands the place just freed to the next object.
    alignas(QLineEdit) unsigned char place[sizeof(QLineEdit)];
    auto* box = new (place) QLineEdit;
    const platform::qt::HeldKeysPassBy held(*box);
    box->~QLineEdit();
    auto* after = new (place) QLineEdit;
    const auto press = pressOf(a.code(), Qt::Key_A, QStringLiteral("a"));
    QApplication::sendEvent(after, press.get());
    EXPECT_EQ(after->text(), QStringLiteral("a"));
    after->~QLineEdit();
}

}  // namespace
}  // namespace qt_test
