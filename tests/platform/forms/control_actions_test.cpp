// User actions run the events a person causes, and focus moves between controls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/headless/headless_backend.h"
#include "platform/forms/event_log.h"

namespace {

using namespace platform;
using testing_support::EventLog;
using testing_support::Events;

// Each test gets a fresh headless backend, form collection, form "F" and event log. The members
// must stay in this order, because they are built in declaration order and forms needs backend and
// form needs forms.
class ControlActions : public ::testing::Test {
protected:
    HeadlessBackend backend;
    Forms forms{backend};
    Form form{forms, "F"};
    EventLog log;
};

// A command button, check box or option button that is disabled or hidden ignores click()
// entirely: no Click event, and its value does not change. Once it is reachable again, a click
// raises Click and also gives the control the focus.
TEST_F(ControlActions, ButtonsThatCannotBeReachedIgnoreClicks) {
    CommandButton button(form, "Cm");
    CheckBox check(form, "Ch");
    OptionButton option(form, "Op");
    // Each control is made unreachable in two ways in turn, first disabled and then hidden, and is
    // restored after each. The final button click therefore shows that restoring one flag is
    // enough to make the control respond again.
    for (Control* c : std::vector<Control*>{&button, &check, &option}) {
        c->onClick = log.add(c->name());
        c->setEnabled(false);
        c->click();
        c->setEnabled(true);
        c->setVisible(false);
        c->click();
        c->setVisible(true);
    }
    EXPECT_EQ(log.take(), Events{});
    EXPECT_EQ(check.value(), 0);
    EXPECT_FALSE(option.value());

    button.click();
    EXPECT_EQ(log.take(), (Events{"Cm"}));
    EXPECT_TRUE(button.hasFocus());
}

// A click cycles the box: 0 becomes 1, 1 becomes 0, and grey (2) becomes checked (1).
TEST_F(ControlActions, CheckBoxClickToggles) {
    CheckBox check(form, "Ch");
    check.onClick = log.add("Click");
    check.click();
    EXPECT_EQ(check.value(), 1);
    check.click();
    EXPECT_EQ(check.value(), 0);
    check.setValue(2);
    check.click();  // a grey box becomes checked
    EXPECT_EQ(check.value(), 1);
    // There are four Clicks although click() runs only three times. setValue(2) changes the value,
    // and a change by code also raises Click.
    EXPECT_EQ(log.take(), (Events{"Click", "Click", "Click", "Click"}));
}

// Clicking an option that is already selected raises nothing. Clicking b selects it and clears a,
// so a's second click is silent and a ends unselected.
TEST_F(ControlActions, OptionClickOnTheSelectedOneRaisesNothing) {
    OptionButton a(form, "OpA"), b(form, "OpB");
    a.onClick = log.add("A");
    b.onClick = log.add("B");
    a.click();
    a.click();
    b.click();
    EXPECT_EQ(log.take(), (Events{"A", "B"}));
    EXPECT_FALSE(a.value());
}

// scrollTo raises Scroll first and then Change. It clamps the target to the range first: 500 on
// 0..100 becomes 100, and both handlers already see the clamped value.
TEST_F(ControlActions, ScrollToRaisesScrollThenChange) {
    VScrollBar bar(form, "VS");
    bar.setRange(0, 100);
    bar.onScroll = [&] { log.events.push_back("Scroll " + std::to_string(bar.value())); };
    bar.onChange = [&] { log.events.push_back("Change " + std::to_string(bar.value())); };
    bar.scrollTo(40);
    EXPECT_EQ(log.take(), (Events{"Scroll 40", "Change 40"}));
    bar.scrollTo(500);  // the thumb stops at the end of the track
    EXPECT_EQ(log.take(), (Events{"Scroll 100", "Change 100"}));
}

// While the thumb is held, dragTo raises Scroll only when the position moves, so the repeated
// dragTo(30) is silent. Change is held back until endDrag.
TEST_F(ControlActions, AHeldThumbScrollsAndChangesOnceWhenLetGo) {
    VScrollBar bar(form, "VS");
    bar.setRange(0, 100);
    bar.onScroll = [&] { log.events.push_back("Scroll " + std::to_string(bar.value())); };
    bar.onChange = [&] { log.events.push_back("Change " + std::to_string(bar.value())); };
    bar.dragTo(10);
    bar.dragTo(30);
    bar.dragTo(30);
    EXPECT_EQ(bar.value(), 30);
    EXPECT_EQ(log.take(), (Events{"Scroll 10", "Scroll 30"}));
    bar.endDrag();
    EXPECT_EQ(log.take(), (Events{"Change 30"}));
    // A drag that ends where it began changes nothing; a second release raises nothing.
    bar.dragTo(50);
    bar.dragTo(30);
    bar.endDrag();
    bar.endDrag();
    // The drag went 30 → 50 → 30 and ended at the value it began with, so endDrag raises no Change
    // and the second endDrag raises nothing at all.
    EXPECT_EQ(log.take(), (Events{"Scroll 50", "Scroll 30"}));
}

// With setRange(10, 0) the bar counts downward. stepBy(2) from 5 moves toward the Max of 0 and
// gives 3. stepBy(-20) moves toward 10 and stops there. Stepping raises only Change, never Scroll.
TEST_F(ControlActions, StepFollowsTheDirectionOfTheRange) {
    HScrollBar bar(form, "HS");
    bar.setRange(10, 0);  // counts downwards
    bar.setValue(5);
    bar.onChange = log.add("Change");
    bar.onScroll = log.add("Scroll");
    bar.stepBy(2);
    EXPECT_EQ(bar.value(), 3);
    bar.stepBy(-20);
    EXPECT_EQ(bar.value(), 10);
    EXPECT_EQ(log.take(), (Events{"Change", "Change"}));
}

// onKeyPress receives the key by reference, and setting it to 0 cancels that character. So 'x'
// (120) is logged but not inserted, and no Change follows it. Each accepted character raises
// Change right after its KeyPress.
TEST_F(ControlActions, TypingRaisesKeyPressPerCharacterAndMayBeCancelled) {
    TextBox box(form, "Text1");
    box.onKeyPress = [&](int& key) {
        log.events.push_back("Key " + std::to_string(key));
        if (key == 'x') key = 0;
    };
    box.onChange = [&] { log.events.push_back("Change " + box.text()); };
    box.type("axb");
    EXPECT_EQ(box.text(), "ab");
    EXPECT_EQ(log.take(), (Events{"Key 97", "Change a", "Key 120", "Key 98", "Change ab"}));

    // Typing inserts at the caret and then moves the caret past the new character: the caret at 1
    // plus "c" gives "acb" with the caret at 2.
    box.setSelStart(1);  // the caret between a and b
    box.type("c");
    EXPECT_EQ(box.text(), "acb");
    EXPECT_EQ(box.selStart(), 2);
}

// In a locked box, KeyPress still fires once per typed character, which makes two here. Neither
// type() nor edit() alters the text or raises Change.
TEST_F(ControlActions, LockedBoxHearsKeysButKeepsItsText) {
    TextBox box(form, "Text1");
    box.setText("12");
    box.setLocked(true);
    int keys = 0, changes = 0;
    box.onKeyPress = [&](int&) { ++keys; };
    box.onChange = [&] { ++changes; };
    box.type("34");
    box.edit("99");
    EXPECT_EQ(box.text(), "12");
    EXPECT_EQ(keys, 2);
    EXPECT_EQ(changes, 0);
    // A locked box still reports a double click (the key editor copies its list on one).
    int doubleClicks = 0;
    box.onDblClick = [&] { ++doubleClicks; };
    box.doubleClick();
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(changes, 0);
}

// The length limit counts code page 932 bytes, not characters. A character that would pass the
// limit is dropped, but a later narrower one can still fit. For example, at 3 bytes "あいｱ" keeps あ
// (2 bytes), drops い (it would make 4) and keeps ｱ (total 3). A limit of 0 means no limit.
TEST_F(ControlActions, MaxLengthCountsShiftJisBytes) {
    struct Case {
        int maxLength;
        const char* typed;
        const char* text;
    };
    const Case cases[] = {
        {4, "ｱｲｳｴｵ", "ｱｲｳｴ"},  // half-width katakana: one byte each
        {4, "あいう", "あい"},    // two bytes each
        {3, "あいｱ", "あｱ"},     // い would need 4 bytes; the narrow ｱ still fits
        {3, "abcd", "abc"},
        {0, "あいうえお", "あいうえお"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TextBox box(form, "Text1");
        box.setMaxLength(c.maxLength);
        box.type(c.typed);
        EXPECT_EQ(box.text(), c.text);
    }
    // The user's edit is cut at the limit too; code is not limited.
    TextBox box(form, "Text2");
    box.setMaxLength(3);
    box.edit("ｱあい");
    // ｱ (1 byte) plus あ (2 bytes) reaches 3, so い is cut from the edit.
    EXPECT_EQ(box.text(), "ｱあ");
    box.setText("あいう");
    EXPECT_EQ(box.text(), "あいう");
}

// select() raises Click even when the same entry is chosen again, unlike setListIndex by code,
// which clicks only on a real change.
TEST_F(ControlActions, ListSelectOfTheSelectedEntryStillClicks) {
    ListBox list(form, "List1");
    for (const char* s : {"a", "b"}) list.addItem(s);
    list.onClick = [&] { log.events.push_back("Click " + std::to_string(list.listIndex())); };
    list.select(1);
    list.select(1);
    list.select(0);
    EXPECT_EQ(log.take(), (Events{"Click 1", "Click 1", "Click 0"}));
    EXPECT_EQ(list.text(), "a");
}

// Calling setFocus on the control that already has the focus raises nothing. Moving the focus
// raises LostFocus on the old control before GotFocus on the new one, and the form's activeControl
// follows the move.
TEST_F(ControlActions, FocusMovesWithLostFocusBeforeGotFocus) {
    TextBox a(form, "A"), b(form, "B");
    for (Control* c : {static_cast<Control*>(&a), static_cast<Control*>(&b)}) {
        c->onGotFocus = log.add("Got " + c->name());
        c->onLostFocus = log.add("Lost " + c->name());
    }
    a.setFocus();
    a.setFocus();  // already there
    b.setFocus();
    EXPECT_EQ(log.take(), (Events{"Got A", "Lost A", "Got B"}));
    EXPECT_TRUE(b.hasFocus());
    EXPECT_FALSE(a.hasFocus());
    EXPECT_EQ(form.activeControl(), &b);
}

// Focus is refused for a hidden or disabled box, a Label, a Frame, and any control whose frame (or
// whose frame's frame) is hidden or disabled. In every such case the focus stays on Start and no
// event is raised.
TEST_F(ControlActions, UnreachableControlsDoNotTakeTheFocus) {
    TextBox start(form, "Start");
    Frame frame(form, "Frame1");
    Frame inner(form, "Frame2");
    inner.setContainer(&frame);
    TextBox hidden(form, "Hidden"), disabled(form, "Disabled");
    TextBox inFrame(form, "InFrame"), inInner(form, "InInner");
    Label label(form, "Label1");
    hidden.setVisible(false);
    disabled.setEnabled(false);
    inFrame.setContainer(&frame);
    inInner.setContainer(&inner);

    start.setFocus();
    start.onLostFocus = log.add("Lost Start");
    struct Case {
        const char* what;
        std::function<void()> hide, show;
        Control* target;
    };
    const std::vector<Case> cases = {
        {"hidden", [] {}, [] {}, &hidden},
        {"disabled", [] {}, [] {}, &disabled},
        {"label", [] {}, [] {}, &label},
        {"frame", [] {}, [] {}, &frame},
        {"hidden frame", [&] { frame.setVisible(false); }, [&] { frame.setVisible(true); }, &inFrame},
        {"disabled frame", [&] { frame.setEnabled(false); }, [&] { frame.setEnabled(true); }, &inFrame},
        {"inside a hidden frame", [&] { frame.setVisible(false); }, [&] { frame.setVisible(true); }, &inInner},
    };
    // Each case hides its frame and shows it again afterwards, so the next case starts with every
    // frame visible and enabled.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.target->onGotFocus = log.add("Got");
        c.hide();
        c.target->setFocus();
        c.show();
        EXPECT_TRUE(start.hasFocus());
        EXPECT_EQ(log.take(), Events{});
    }
    // Once everything is restored, the doubly nested box can take the focus. Start's LostFocus
    // comes before the "Got" handler that the last case attached to inInner.
    inInner.setFocus();
    EXPECT_TRUE(inInner.hasFocus());
    EXPECT_EQ(log.take(), (Events{"Lost Start", "Got"}));
}

}  // namespace

namespace {

using namespace platform;
using testing_support::Events;

// The window hears of each user action that acts on a control, around its events; a mouse
// move, a press alone and the program's own settings act on nothing.
TEST(ControlActsOn, TheWindowWrapsEveryActionThatActsOnAControl) {
    // Window overrides userActsOn to record the control's name before and after running the
    // action. This shows exactly which events run inside the wrapper.
    struct Window : Form {
        using Form::Form;
        void userActsOn(Control& c, const std::function<void()>& action) override {
            acted.push_back(c.name() + " before");
            action();
            acted.push_back(c.name() + " after");
        }
        Events acted;
    };
    HeadlessBackend backend;
    Forms forms{backend};
    Window w{forms, "W"};
    CheckBox check(w, "Ch");
    ComboBox list(w, "Cm");
    HScrollBar bar(w, "Sc");
    TextBox box(w, "T");
    FlexGrid grid(w, "G");
    StatusBar status(w, "St");
    list.addItem("0");
    list.addItem("1");
    list.setListIndex(1);
    check.onClick = [&] { w.acted.push_back("Ch click"); };
    list.onClick = [&] { w.acted.push_back("Cm click"); };
    bar.onChange = [&] { w.acted.push_back("Sc change"); };
    grid.onClick = [&] { w.acted.push_back("G click"); };
    grid.onDblClick = [&] { w.acted.push_back("G dblclick"); };
    grid.onOLEDragDrop = [&](const std::vector<std::string>&, int&, int, int, double, double) {
        w.acted.push_back("G drop");
    };
    status.onPanelClick = [&](int) { w.acted.push_back("St panel"); };
    bar.setRange(0, 10);
    check.setValue(1);
    bar.setValue(3);
    box.setText("x");
    grid.setRows(3);
    grid.setAcceptsDrops(true);
    // The settings above already run handlers, for example setValue(1) raises "Ch click". Clearing
    // the record leaves only what the user actions below produce.
    w.acted.clear();

    check.mouseMove(1, 1);
    check.mouseDown(1, 1);
    check.mouseUp(1, 1);
    grid.dragFiles({"a.jwf"}, kDragEnter);  // passing over is no act yet
    EXPECT_EQ(w.acted, Events{});
    check.click();
    list.select(1);  // the item it shows
    bar.stepBy(1);
    bar.dragTo(5);
    bar.endDrag();  // letting go is the end of the same move
    box.edit("y");
    // Reselecting the item the list already shows still clicks. stepBy(1) moves 3 to 4 and raises
    // Change. dragTo(5) is wrapped with no Change inside, and endDrag wraps the held Change. The
    // text box has no handler, so only its wrapper appears.
    EXPECT_EQ(w.acted, (Events{"Ch before", "Ch click", "Ch after", "Cm before", "Cm click", "Cm after", "Sc before",
                               "Sc change", "Sc after", "Sc before", "Sc after", "Sc before", "Sc change", "Sc after",
                               "T before", "T after"}));
    w.acted.clear();
    // A double click on a cell raises Click and then DblClick inside one wrapper. Dropping files
    // raises OLEDragDrop, whereas the earlier drag-enter was not an act.
    grid.clickCell(2, 1);
    grid.doubleClickCell(1, 1);
    grid.dropFiles({"a.jwf"});
    status.clickPanel();
    EXPECT_EQ(w.acted, (Events{"G before", "G click", "G after", "G before", "G click", "G dblclick", "G after",
                               "G before", "G drop", "G after", "St before", "St panel", "St after"}));
}

}  // namespace
