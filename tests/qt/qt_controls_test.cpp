// The Qt backend binds real widgets to the control model: user input on the widgets runs the
// model's user actions, and changes made from code show on the widgets without raising events
// a second time.
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "platform/qt/qt_widgets.h"
#include "qt_fixture.h"

namespace qt_test {
namespace {

using platform::rgb;

long count(const Events& events, const std::string& name) { return std::count(events.begin(), events.end(), name); }

// A point on the left part of a check or option button: its indicator.
QPoint indicator(QWidget* w) { return QPoint(8, w->height() / 2); }

TEST_F(QtFormsTest, ButtonsChecksAndOptionsRunTheModelsClicks) {
    TestForm& f = showTestForm();

    QTest::mouseClick(widget<QPushButton>(f.Cm), Qt::LeftButton);
    EXPECT_EQ(count(log.take(), "Cm_Click"), 1);
    EXPECT_TRUE(f.Cm.hasFocus());

    auto* ch = widget<QCheckBox>(f.Ch);
    QTest::mouseClick(ch, Qt::LeftButton, {}, indicator(ch));
    EXPECT_EQ(f.Ch.value(), 1);
    EXPECT_EQ(ch->checkState(), Qt::Checked);
    EXPECT_EQ(count(log.take(), "Ch_Click"), 1);

    // Grey from code shows as the third state; a click then checks the box.
    f.Ch.setValue(2);
    EXPECT_EQ(ch->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(log.take(), Events{"Ch_Click"});
    QTest::mouseClick(ch, Qt::LeftButton, {}, indicator(ch));
    EXPECT_EQ(f.Ch.value(), 1);
    EXPECT_EQ(ch->checkState(), Qt::Checked);

    // A caption broken by CR LF or by a CR alone shows two lines.
    f.Ch.setCaption("一行目\r二行目");
    EXPECT_EQ(ch->text(), QString("一行目\n二行目"));
    f.Cm.setCaption("上\r\n下");
    EXPECT_EQ(widget<QPushButton>(f.Cm)->text(), QString("上\n下"));

    auto* o1 = widget<QRadioButton>(f.Op1);
    auto* o2 = widget<QRadioButton>(f.Op2);
    ASSERT_TRUE(o1->isChecked());
    QTest::mouseClick(o2, Qt::LeftButton, {}, indicator(o2));
    EXPECT_TRUE(f.Op2.value());
    EXPECT_FALSE(f.Op1.value());
    EXPECT_TRUE(o2->isChecked());
    EXPECT_FALSE(o1->isChecked());
    EXPECT_EQ(count(log.take(), "Op2_Click"), 1);
    // Clicking the selected option changes nothing, although a lone Qt button would uncheck.
    QTest::mouseClick(o2, Qt::LeftButton, {}, indicator(o2));
    EXPECT_TRUE(o2->isChecked());
    EXPECT_EQ(count(log.take(), "Op2_Click"), 0);

    // Disabled buttons look disabled and report nothing.
    f.Cm.setEnabled(false);
    QTest::mouseClick(widget<QPushButton>(f.Cm), Qt::LeftButton);
    EXPECT_FALSE(widget<QPushButton>(f.Cm)->isEnabled());
    EXPECT_EQ(count(log.take(), "Cm_Click"), 0);
}

TEST_F(QtFormsTest, OptionsReportDoubleClicksAndCheckCaptionsKeepTheirLineBreak) {
    TestForm& f = showTestForm();
    auto* o2 = widget<QRadioButton>(f.Op2);
    QTest::mouseDClick(o2, Qt::LeftButton, {}, indicator(o2));
    EXPECT_EQ(count(log.take(), "Op2_DblClick"), 1);

    f.Ch.setCaption("一行目\r二行目");
    EXPECT_EQ(widget<QCheckBox>(f.Ch)->text(), QString("一行目\n二行目"));
}

TEST_F(QtFormsTest, ScrollBarStepsPagesAndCountsDownwardsWhenMinExceedsMax) {
    TestForm& f = showTestForm();
    auto* sb = widget<QScrollBar>(f.HS);
    const QPoint rightArrow(sb->width() - 3, sb->height() / 2);
    const QPoint rightTrack(sb->width() - 30, sb->height() / 2);

    QTest::mouseClick(sb, Qt::LeftButton, {}, rightArrow);
    EXPECT_EQ(f.HS.value(), 1);
    EXPECT_EQ(sb->value(), 1);
    Events e = log.take();
    EXPECT_EQ(count(e, "HS_Change"), 1);
    EXPECT_EQ(count(e, "HS_Scroll"), 0);

    QTest::mouseClick(sb, Qt::LeftButton, {}, rightTrack);
    EXPECT_EQ(f.HS.value(), 6);
    EXPECT_EQ(sb->value(), 6);
    EXPECT_EQ(count(log.take(), "HS_Change"), 1);

    // From code: the widget follows, the model's Change runs once.
    f.HS.setValue(3);
    EXPECT_EQ(sb->value(), 3);
    EXPECT_EQ(log.take(), Events{"HS_Change"});

    // Min above Max: Min is at the left end, and the right arrow steps towards Max.
    f.HS.setRange(10, 0);
    log.take();
    QTest::mouseClick(sb, Qt::LeftButton, {}, rightArrow);
    EXPECT_EQ(f.HS.value(), 2);
    EXPECT_EQ(count(log.take(), "HS_Change"), 1);
    const QPoint leftArrow(3, sb->height() / 2);
    QTest::mouseClick(sb, Qt::LeftButton, {}, leftArrow);
    QTest::mouseClick(sb, Qt::LeftButton, {}, leftArrow);
    EXPECT_EQ(f.HS.value(), 4);
    f.HS.setValue(10);
    EXPECT_EQ(sb->value(), sb->minimum());  // the thumb at the left end
}

TEST_F(QtFormsTest, ComboAndListSelectionsRaiseClickOnce) {
    TestForm& f = showTestForm();

    auto* co = widget<QComboBox>(f.Co);
    ASSERT_EQ(co->count(), 3);
    co->showPopup();
    QAbstractItemView* popup = co->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->window()));
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(popup->model()->index(1, 0)).center());
    EXPECT_EQ(f.Co.listIndex(), 1);
    EXPECT_EQ(f.Co.text(), "緑");
    EXPECT_EQ(count(log.take(), "Co_Click"), 1);
    f.Co.setListIndex(2);
    EXPECT_EQ(co->currentIndex(), 2);
    EXPECT_EQ(log.take(), Events{"Co_Click"});

    auto* li = widget<QListWidget>(f.Li);
    const QPoint third = li->visualItemRect(li->item(2)).center();
    QTest::mouseClick(li->viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(f.Li.listIndex(), 2);
    EXPECT_EQ(count(log.take(), "Li_Click"), 1);
    // Clicking the selected entry again still reports one click.
    QTest::mouseClick(li->viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(count(log.take(), "Li_Click"), 1);
    QTest::mouseDClick(li->viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(count(log.take(), "Li_DblClick"), 1);

    f.Li.setListIndex(0);
    EXPECT_EQ(li->currentRow(), 0);
    EXPECT_EQ(log.take(), Events{"Li_Click"});
    f.Li.addItem("項目4");
    EXPECT_EQ(li->count(), 5);
    // The user scrolling the list moves its TopIndex.
    for (int i = 5; i < 30; ++i) f.Li.addItem("項目" + std::to_string(i));
    QScrollBar* listBar = li->verticalScrollBar();
    QTest::mouseClick(listBar, Qt::LeftButton, {}, QPoint(listBar->width() / 2, listBar->height() - 3));
    EXPECT_GT(f.Li.topIndex(), 0);
    EXPECT_EQ(li->row(li->itemAt(QPoint(2, 2))), f.Li.topIndex());
    EXPECT_EQ(li->item(4)->text(), QString("項目4"));

    // A horizontal extent lets a line longer than the list scroll into view instead of being
    // cut to the width of the first, short entry.
    f.Li.addItem(std::string(60, 'x'));
    f.Li.setHorizontalExtent(600);
    EXPECT_EQ(li->visualItemRect(li->item(30)).width(), 600);
    EXPECT_EQ(li->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_GT(li->horizontalScrollBar()->maximum(), 0);
}

// Whatever way a list's entries change, the widget shows the model's entries, its selection
// and its top entry.
TEST_F(QtFormsTest, ListWidgetFollowsEveryChangeOfTheEntries) {
    TestForm& f = showTestForm();
    auto* li = widget<QListWidget>(f.Li);
    platform::ListBox& list = f.Li;
    auto fill = [&list](int from, int to) {
        for (int i = from; i < to; ++i) list.addItem("項目" + std::to_string(i));
    };
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"entries added one at a time below a selection", [&] { list.setListIndex(2); fill(4, 30); }},
        {"scrolled down", [&] { list.setTopIndex(10); }},
        {"an entry added at the end of a scrolled list", [&] { list.addItem("末尾"); }},
        {"an entry added at the front", [&] { list.addItem("先頭", 0); }},
        {"back to the top", [&] { list.setTopIndex(0); }},
        {"an entry replaced", [&] { list.setList(3, "差替"); }},
        {"the last entry removed", [&] { list.removeItem(list.listCount() - 1); }},
        {"scrolled, emptied and filled again one at a time",
         [&] { list.setTopIndex(12); list.clear(); fill(0, 25); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        ASSERT_EQ(li->count(), list.listCount());
        for (int i = 0; i < list.listCount(); ++i) EXPECT_EQ(li->item(i)->text().toStdString(), list.list(i)) << i;
        EXPECT_EQ(li->currentRow(), list.listIndex());
        if (list.listCount() > 0) {
            EXPECT_EQ(li->row(li->itemAt(QPoint(2, 2))), list.topIndex());
        }
    }
}

// Lists filled and scrolled before their window shows: the window shows each at its top entry.
TEST_F(QtFormsTest, ListsOfAWindowNotShownYetShowTheirTopEntry) {
    auto& f = forms.get<TestForm>(forms, log);
    for (int i = 4; i < 30; ++i) f.Li.addItem("項目" + std::to_string(i));
    f.Li.setTopIndex(10);
    f.Li.setTopIndex(0);
    f.Li.setListIndex(3);
    f.show();
    QWidget* w = backend.windowOf(f);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w, 20000));
    auto* li = widget<QListWidget>(f.Li);
    EXPECT_EQ(li->row(li->itemAt(QPoint(2, 2))), 0);
    EXPECT_EQ(li->currentRow(), 3);
    f.Li.setTopIndex(12);
    EXPECT_EQ(li->row(li->itemAt(QPoint(2, 2))), 12);
}

// A list with no entry selected takes the keyboard focus, however it comes, without an entry
// chosen or drawn as chosen; the user's own key still chooses one.
TEST_F(QtFormsTest, AListWithoutASelectionTakesTheFocusWithoutChoosingAnEntry) {
    TestForm& f = showTestForm();
    auto* li = widget<QListWidget>(f.Li);
    ASSERT_EQ(f.Li.listIndex(), -1);
    for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::ActiveWindowFocusReason, Qt::OtherFocusReason}) {
        SCOPED_TRACE(reason);
        f.Cm.setFocus();
        li->setFocus(reason);
        ASSERT_TRUE(li->hasFocus());
        EXPECT_EQ(f.Li.listIndex(), -1);
        EXPECT_EQ(li->currentRow(), -1);
        EXPECT_TRUE(li->selectedItems().isEmpty());
        EXPECT_EQ(count(log.take(), "Li_Click"), 0);
    }
    // The model's focus moves it as well.
    f.Cm.setFocus();
    f.Li.setFocus();
    EXPECT_TRUE(li->hasFocus());
    EXPECT_EQ(f.Li.listIndex(), -1);
    EXPECT_EQ(li->currentRow(), -1);
    EXPECT_EQ(count(log.take(), "Li_Click"), 0);

    QTest::keyClick(li, Qt::Key_Down);
    EXPECT_EQ(f.Li.listIndex(), 0);
    EXPECT_TRUE(li->item(0)->isSelected());
    EXPECT_EQ(count(log.take(), "Li_Click"), 1);
}

class TimedForm : public platform::Form {
public:
    explicit TimedForm(platform::Forms& forms) : Form(forms, "TimedForm") {
        Tick.setInterval(10);
        Tick.onTimer = [this] { ++ticks; };
    }
    platform::Timer Tick{*this, "Tick"};
    int ticks = 0;
};

// A window's widgets are built when it is first needed: what changed while it was loaded and not
// shown shows as the model has it, the form knows its design frame before, and the timer of a
// window never shown runs all the same.
TEST_F(QtFormsTest, AWindowNotShownYetIsBuiltAsTheModelStands) {
    auto& f = forms.get<TestForm>(forms, log);
    EXPECT_EQ(f.frameHeightTwips, static_cast<int>(std::lround(21 * backend.twipsPerPixelY())));
    f.setCaption("読み込み後");
    f.Cm.setCaption("後から");
    f.Ch.setValue(1);
    f.Li.addItem("項目4");
    f.Li.setListIndex(4);
    f.Tx.setText("文字");
    f.Tx.setFocus();
    f.Co.setVisible(false);
    f.Grid.setTextMatrix(2, 2, "値");
    f.show();
    QWidget* w = backend.windowOf(f);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w, 20000));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("読み込み後"));
    EXPECT_EQ(widget<QPushButton>(f.Cm)->text(), QStringLiteral("後から"));
    EXPECT_EQ(widget<QCheckBox>(f.Ch)->checkState(), Qt::Checked);
    EXPECT_EQ(widget<QListWidget>(f.Li)->count(), 5);
    EXPECT_EQ(widget<QListWidget>(f.Li)->currentRow(), 4);
    EXPECT_EQ(widget<QLineEdit>(f.Tx)->text(), QStringLiteral("文字"));
    EXPECT_EQ(w->focusWidget(), widget<QLineEdit>(f.Tx));
    EXPECT_TRUE(widget<QComboBox>(f.Co)->isHidden());

    auto& timed = forms.get<TimedForm>(forms);
    EXPECT_TRUE(QTest::qWaitFor([&] { return timed.ticks > 0; }, 5000));
}

TEST_F(QtFormsTest, TypingRunsChangeWithTheLimitsAndKeyPressOfTheModel) {
    TestForm& f = showTestForm();
    auto* tx = widget<QLineEdit>(f.Tx);

    QTest::mouseClick(tx, Qt::LeftButton);
    EXPECT_TRUE(f.Tx.hasFocus());
    EXPECT_EQ(count(log.take(), "Tx_GotFocus"), 1);

    QTest::keyClicks(tx, "ab");
    EXPECT_EQ(f.Tx.text(), "ab");
    EXPECT_EQ(log.take(), (Events{"Tx_Change:a", "Tx_Change:ab"}));

    // The length limit counts Shift-JIS bytes: a full-width character needs two.
    f.Tx.setMaxLength(3);
    QTest::sendKeyEvent(QTest::Click, tx, Qt::Key_unknown, QString("漢"), Qt::NoModifier);
    EXPECT_EQ(f.Tx.text(), "ab");
    EXPECT_EQ(tx->text(), QString("ab"));
    log.take();

    f.Tx.setText("xyz");
    EXPECT_EQ(tx->text(), QString("xyz"));
    EXPECT_EQ(log.take(), Events{"Tx_Change:xyz"});

    // A KeyPress handler that refuses digits keeps them out of the box.
    f.Tx.setMaxLength(0);
    f.Tx.setText("");
    f.Tx.onKeyPress = [](int& key) {
        if (key >= '0' && key <= '9') key = 0;
    };
    QTest::keyClicks(tx, "a1b");
    EXPECT_EQ(f.Tx.text(), "ab");
    EXPECT_EQ(tx->text(), QString("ab"));
    EXPECT_EQ(tx->cursorPosition(), 2);

    // Keys arrive as the classic key codes with the shift state.
    std::vector<std::pair<int, int>> keys;
    f.Tx.onKeyDown = [&](int& key, int shift) { keys.emplace_back(key, shift); };
    QTest::keyClick(tx, Qt::Key_F1);
    QTest::keyClick(tx, Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyClick(tx, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(tx, Qt::Key_Return);
    QTest::keyClick(tx, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(tx, Qt::Key_7);
    // The modifier keys come down first, as keys of their own.
    EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{
                        {112, 0}, {16, 1}, {46, 1}, {17, 2}, {65, 2}, {13, 0}, {18, 4}, {40, 4}, {55, 0}}));

    // Model focus moves the Qt focus.
    f.Cm.setFocus();
    EXPECT_TRUE(widget<QPushButton>(f.Cm)->hasFocus());
}

class EditForm : public platform::Form {
public:
    explicit EditForm(platform::Forms& forms) : Form(forms, "EditForm") {
        Memo.setMultiLine(true);
        Memo.move(0, 0, 3000, 1500);
        Combo.move(0, 2000, 2000, 300);
        Combo.addItem("aa");
        Combo.addItem("bb");
        Combo.onChange = [this] { changes.push_back(Combo.text()); };
        Memo.onDblClick = [this] { changes.push_back("Memo_DblClick"); };
    }
    platform::TextBox Memo{*this, "Memo"};
    platform::ComboBox Combo{*this, "Combo"};
    Events changes;
};

TEST_F(QtFormsTest, MultiLineBoxesKeepCrLfAndEditableCombosTakeTyping) {
    auto& f = forms.get<EditForm>(forms);
    f.show();
    QWidget* window = backend.windowOf(f);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QApplication::setActiveWindow(window);

    auto* memo = qobject_cast<QPlainTextEdit*>(backend.widgetOf(f.Memo));
    ASSERT_NE(memo, nullptr);
    memo->setFocus();
    f.Memo.setText("a\r\nb");
    EXPECT_EQ(memo->toPlainText(), QString("a\nb"));
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(memo, "c");
    EXPECT_EQ(f.Memo.text(), "a\r\nbc");
    EXPECT_EQ(f.Memo.selStart(), 5);  // CR LF counts two characters in the model
    f.Memo.setSelStart(3);
    EXPECT_EQ(memo->textCursor().position(), 2);
    // A double click on a locked box reaches the model once and leaves the text alone.
    f.Memo.setLocked(true);
    const QPoint inText = memo->cursorRect(memo->textCursor()).center();
    QTest::mouseDClick(memo->viewport(), Qt::LeftButton, {}, inText);
    EXPECT_EQ(f.changes, Events{"Memo_DblClick"});
    EXPECT_EQ(f.Memo.text(), "a\r\nbc");
    f.changes.clear();
    f.Memo.setLocked(false);

    // Switching to a single line swaps the widget.
    f.Memo.setMultiLine(false);
    EXPECT_NE(qobject_cast<QLineEdit*>(backend.widgetOf(f.Memo)), nullptr);

    auto* combo = qobject_cast<QComboBox*>(backend.widgetOf(f.Combo));
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->isEditable());
    QTest::keyClicks(combo->lineEdit(), "xy");
    EXPECT_EQ(f.Combo.text(), "xy");
    EXPECT_EQ(f.changes, (Events{"x", "xy"}));
    f.Combo.setListIndex(1);
    EXPECT_EQ(combo->lineEdit()->text(), QString("bb"));
}

// Japanese text arrives from an input method as a commit, which moves the caret before the
// widget reports the edit: the commit must reach the model, not be undone by the caret.
TEST_F(QtFormsTest, InputMethodCommitsReachTheModel) {
    TestForm& f = showTestForm();
    auto* tx = widget<QLineEdit>(f.Tx);
    QTest::mouseClick(tx, Qt::LeftButton);
    log.take();

    QInputMethodEvent composing(QString::fromUtf8("せっけい"), {});
    QApplication::sendEvent(tx, &composing);
    EXPECT_EQ(f.Tx.text(), "");
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("設計"));
    QApplication::sendEvent(tx, &commit);
    EXPECT_EQ(f.Tx.text(), "設計");
    EXPECT_EQ(tx->text(), QString::fromUtf8("設計"));
    EXPECT_EQ(f.Tx.selStart(), 2);
    EXPECT_EQ(log.take(), Events{"Tx_Change:設計"});
}

TEST_F(QtFormsTest, GridClicksMoveTheCurrentCellAndScrollingFollowsTopRow) {
    TestForm& f = showTestForm();
    auto* g = dynamic_cast<platform::qt::GridWidget*>(backend.widgetOf(f.Grid));
    ASSERT_NE(g, nullptr);

    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(3, 2).center());
    EXPECT_EQ(f.Grid.row(), 3);
    EXPECT_EQ(f.Grid.col(), 2);
    EXPECT_EQ(count(log.take(), "Grid_Click"), 1);

    // Fixed cells stay where they are and keep the current cell.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(0, 0).center());
    EXPECT_EQ(f.Grid.row(), 3);
    EXPECT_EQ(f.Grid.col(), 2);
    EXPECT_EQ(count(log.take(), "Grid_Click"), 1);

    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(5, 3).center());
    Events e = log.take();
    EXPECT_EQ(count(e, "Grid_DblClick"), 1);
    EXPECT_EQ(count(e, "Grid_Click"), 1);
    EXPECT_EQ(f.Grid.row(), 5);

    // TopRow from code scrolls; the fixed row stays on top.
    f.Grid.setTopRow(10);
    EXPECT_EQ(g->verticalScrollBar()->value(), 9);
    EXPECT_EQ(g->cellRect(0, 0).top(), 0);
    EXPECT_EQ(g->cellRect(10, 2).top(), g->cellRect(0, 2).bottom() + 1);
    EXPECT_TRUE(g->cellRect(5, 2).isEmpty());
    // Scrolling by the user moves the model's top row.
    QScrollBar* bar = g->verticalScrollBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 3));
    EXPECT_EQ(f.Grid.topRow(), 11);

    // Redraw off holds the view; turning it on shows the new state.
    f.Grid.setRedraw(false);
    f.Grid.setTopRow(20);
    EXPECT_EQ(bar->value(), 10);
    f.Grid.setRedraw(true);
    EXPECT_EQ(bar->value(), std::min(19, bar->maximum()));
}

TEST_F(QtFormsTest, FilesDroppedOnTheGridReachItsDropEvent) {
    TestForm& f = showTestForm();
    auto* g = dynamic_cast<platform::qt::GridWidget*>(backend.widgetOf(f.Grid));
    ASSERT_NE(g, nullptr);
    std::vector<std::string> dropped;
    std::vector<int> states;
    f.Grid.onOLEDragOver = [&](const std::vector<std::string>&, int&, int, int, double, double, int state) {
        states.push_back(state);
    };
    f.Grid.onOLEDragDrop = [&](const std::vector<std::string>& files, int&, int, int, double, double) { dropped = files; };

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile("/tmp/設定.jwf"), QUrl("https://example.org/x.jwf")});
    QDragEnterEvent refused(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &refused);
    EXPECT_FALSE(refused.isAccepted());  // drops are off

    f.Grid.setAcceptsDrops(true);
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &drop);
    EXPECT_EQ(dropped, std::vector<std::string>{"/tmp/設定.jwf"});
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), platform::kDragEnter);
}

TEST_F(QtFormsTest, MouseMovesGoToTheTopmostControlOrTheBackground) {
    TestForm& f = showTestForm();
    QWindow* win = backend.windowOf(f)->windowHandle();
    ASSERT_NE(win, nullptr);
    QWidget* bar = backend.widgetOf(f.HS);
    QWidget* label = backend.widgetOf(f.LHs);

    // The label lies beneath the bar: over the bar only the bar hears the mouse.
    QTest::mouseMove(win, bar->geometry().center());
    Events e = log.take();
    EXPECT_EQ(count(e, "HS_MouseMove"), 1);
    EXPECT_EQ(count(e, "LHs_MouseMove"), 0);
    EXPECT_EQ(count(e, "Form_MouseMove"), 0);

    const QPoint labelOnly(label->geometry().right() - 2, label->geometry().bottom() - 2);
    ASSERT_FALSE(bar->geometry().contains(labelOnly));
    QTest::mouseMove(win, labelOnly);
    e = log.take();
    EXPECT_EQ(count(e, "LHs_MouseMove"), 1);
    EXPECT_EQ(count(e, "Form_MouseMove"), 0);
    QTest::mouseClick(win, Qt::LeftButton, {}, labelOnly);
    EXPECT_EQ(count(log.take(), "LHs_Click"), 1);

    // Background: the form's own event, in twips.
    const QPoint background(300, 170);
    ASSERT_EQ(backend.windowOf(f)->childAt(background), nullptr);
    QTest::mouseMove(win, background);
    EXPECT_EQ(count(log.take(), "Form_MouseMove"), 1);
    EXPECT_DOUBLE_EQ(f.lastFormMouse.first, 300 * backend.twipsPerPixelX());
    EXPECT_DOUBLE_EQ(f.lastFormMouse.second, 170 * backend.twipsPerPixelY());
}

TEST_F(QtFormsTest, WidgetsFollowGeometryContainersFontsAndColours) {
    TestForm& f = showTestForm();
    QWidget* cm = backend.widgetOf(f.Cm);
    EXPECT_EQ(cm->geometry(), QRect(px(150), px(150), px(1200), px(375)));
    QWidget* inFrame = backend.widgetOf(f.InFrame);
    EXPECT_EQ(inFrame->parentWidget(), backend.widgetOf(f.Fr));
    EXPECT_EQ(inFrame->geometry().topLeft(), QPoint(px(150), px(300)));

    f.Cm.move(300, 450, 1500, 450);
    EXPECT_EQ(cm->geometry(), QRect(px(300), px(450), px(1500), px(450)));
    f.Cm.setVisible(false);
    EXPECT_TRUE(cm->isHidden());
    f.Cm.setToolTipText("ヒント");
    EXPECT_EQ(cm->toolTip(), QString("ヒント"));

    f.Tx.setFont({"ＭＳ ゴシック", 9.75, true});
    const QFont font = backend.widgetOf(f.Tx)->font();
    EXPECT_EQ(font.family(), QString("IPAGothic"));
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 9.75);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.hintingPreference(), QFont::PreferNoHinting);

    f.Cm.setBackColor(rgb(255, 0, 0));
    EXPECT_EQ(cm->palette().color(QPalette::Button), QColor(255, 0, 0));
    f.Tx.setForeColor(rgb(0, 0, 240));
    EXPECT_EQ(backend.widgetOf(f.Tx)->palette().color(QPalette::Active, QPalette::Text), QColor(0, 0, 240));

    // A label shows "&" as itself unless it uses mnemonics.
    f.LHs.setCaption("A&B && C");
    EXPECT_EQ(widget<QLabel>(f.LHs)->text(), QString("AB & C"));
    f.LHs.setUseMnemonic(false);
    EXPECT_EQ(widget<QLabel>(f.LHs)->text(), QString("A&B && C"));
    // A disabled label's caption is grey but readable on a grey back.
    f.LHs.setBackColor(rgb(192, 192, 192));
    f.LHs.setEnabled(false);
    EXPECT_FALSE(widget<QLabel>(f.LHs)->isEnabled());
    EXPECT_EQ(widget<QLabel>(f.LHs)->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(109, 109, 109));

    // The status bar lies along the window's bottom edge; a click on it is a panel click.
    auto* bar = widget<QLabel>(f.StBar);
    QWidget* window = backend.windowOf(f);
    EXPECT_EQ(bar->geometry(), QRect(0, window->height() - px(300), window->width(), px(300)));
    EXPECT_EQ(bar->text(), QString("準備完了"));
    log.take();
    QTest::mouseClick(bar, Qt::LeftButton);
    EXPECT_EQ(count(log.take(), "StBar_PanelClick1"), 1);

    auto* tabs = backend.widgetOf(f.Tabs)->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(f.Tabs.selectedIndex(), 2);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(count(log.take(), "Tabs_Click"), 1);

    // The window's outer size is the form's size: the design frame has one-pixel borders.
    QWidget* win = backend.windowOf(f);
    EXPECT_EQ(win->windowTitle(), QString("テスト"));
    EXPECT_EQ(win->width() + 2, px(9000));
    EXPECT_EQ(win->height() + f.frameHeightTwips / backend.twipsPerPixelY(), px(7500));
}

}  // namespace
}  // namespace qt_test
