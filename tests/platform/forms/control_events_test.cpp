// Events that code raises by setting control properties: one table of cases per control kind.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/headless/headless_backend.h"
#include "platform/forms/event_log.h"

namespace {

using namespace platform;
using testing_support::EventLog;
using testing_support::Events;

// This uses the same fresh backend, forms, form and log for each test as the user-action fixture.
class ControlEvents : public ::testing::Test {
protected:
    HeadlessBackend backend;
    Forms forms{backend};
    Form form{forms, "F"};
    EventLog log;
};

// Setting the value by code raises Click only when the stored value actually changes. Only 0, 1
// and 2 are accepted. Any other value throws InvalidValue and leaves both the value and the click
// count untouched.
TEST_F(ControlEvents, CheckBoxClicksOnlyWhenTheValueReallyChanges) {
    struct Case {
        int start, set;
        int clicks;
        bool throws;
    };
    const Case cases[] = {
        {0, 0, 0, false}, {0, 1, 1, false}, {1, 1, 0, false}, {1, 2, 1, false},
        {2, 2, 0, false}, {2, 0, 1, false}, {1, 0, 1, false},
        {0, 3, 0, true},  {1, -1, 0, true}, {2, 3, 0, true},
    };
    // Each case uses a new box, and the handler is attached only after the start value is set, so
    // a Click from the setup is not counted.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " -> " + std::to_string(c.set));
        CheckBox box(form, "Ch");
        box.setValue(c.start);
        int clicks = 0;
        box.onClick = [&] { ++clicks; };
        if (c.throws) {
            EXPECT_THROW(box.setValue(c.set), InvalidValue);
            EXPECT_EQ(box.value(), c.start);
        } else {
            box.setValue(c.set);
            EXPECT_EQ(box.value(), c.set);
        }
        EXPECT_EQ(clicks, c.clicks);
    }
}

// Click fires after the new value is stored, so the handler reads 2 and not the old 0.
TEST_F(ControlEvents, CheckBoxClickHandlerSeesTheNewValue) {
    CheckBox box(form, "Ch");
    int seen = -1;
    box.onClick = [&] { seen = box.value(); };
    box.setValue(2);
    EXPECT_EQ(seen, 2);
}

TEST_F(ControlEvents, ScrollBarChangesOnlyWhenTheValueReallyChanges) {
    struct Case {
        const char* what;
        std::function<void(ScrollBar&)> act;
        int value;   // afterwards
        int changes;
        bool throws;
    };
    // Every case starts from the range 0..10 with the value 5.
    const std::vector<Case> cases = {
        {"same value", [](ScrollBar& b) { b.setValue(5); }, 5, 0, false},
        {"new value", [](ScrollBar& b) { b.setValue(7); }, 7, 1, false},
        {"the bound itself", [](ScrollBar& b) { b.setValue(10); }, 10, 1, false},
        {"above Max", [](ScrollBar& b) { b.setValue(11); }, 5, 0, true},
        {"below Min", [](ScrollBar& b) { b.setValue(-1); }, 5, 0, true},
        {"Min moves the value up", [](ScrollBar& b) { b.setMin(8); }, 8, 1, false},
        {"Max moves the value down", [](ScrollBar& b) { b.setMax(3); }, 3, 1, false},
        {"Min leaves the value", [](ScrollBar& b) { b.setMin(2); }, 5, 0, false},
        {"Max leaves the value", [](ScrollBar& b) { b.setMax(5); }, 5, 0, false},
        {"range moves the value once", [](ScrollBar& b) { b.setRange(20, 30); }, 20, 1, false},
        {"reversed range keeps the value", [](ScrollBar& b) { b.setRange(10, 0); }, 5, 0, false},
        {"Min above Max reverses the range", [](ScrollBar& b) { b.setMin(20); }, 10, 1, false},
        {"value inside a reversed range",
         [](ScrollBar& b) { b.setRange(10, 0); b.setValue(8); }, 8, 1, false},
        {"value outside a reversed range",
         [](ScrollBar& b) { b.setRange(10, 0); b.setValue(11); }, 5, 0, true},
    };
    // Each case uses a fresh bar with range 0..10 and value 5. A bound that moves past the value
    // drags the value with it and raises one Change. setRange(20, 30) moves 5 to 20 with a single
    // Change. setMin(20) with Max 10 reverses the range, so 5 lies outside it and is moved to 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HScrollBar bar(form, "HS");
        bar.setRange(0, 10);
        bar.setValue(5);
        int changes = 0;
        bar.onChange = [&] { ++changes; };
        if (c.throws)
            EXPECT_THROW(c.act(bar), InvalidValue);
        else
            c.act(bar);
        EXPECT_EQ(bar.value(), c.value);
        EXPECT_EQ(changes, c.changes);
    }
}

// List and combo boxes share the selection rules; the table runs for each kind.
TEST_F(ControlEvents, ListSelectionClicksOnlyWhenItReallyChanges) {
    // -1 means no selection, and any index from -1 to count−1 is accepted. With three items, 3 and
    // -2 throw.
    struct Case {
        int start, set;
        int clicks;
        bool throws;
    };
    const Case cases[] = {
        {-1, -1, 0, false}, {-1, 0, 1, false}, {0, 0, 0, false}, {0, 2, 1, false},
        {2, -1, 1, false},  {0, 3, 0, true},   {1, -2, 0, true},
    };
    ListBox list(form, "List1");
    ComboBox combo(form, "Combo1");
    ComboBox dropList(form, "Combo2");
    dropList.setStyle(ComboStyle::DropDownList);
    // The same table runs through the ItemList base for a list box, a plain combo and a
    // drop-down-list combo. Each of them keeps its items across the cases.
    for (ItemList* box : std::vector<ItemList*>{&list, &combo, &dropList}) {
        for (const char* s : {"a", "b", "c"}) box->addItem(s);
        for (const Case& c : cases) {
            SCOPED_TRACE(box->name() + ": " + std::to_string(c.start) + " -> " + std::to_string(c.set));
            // The handler is removed before the start index is set, because the box is shared
            // across cases and the setup change must not be counted.
            box->onClick = nullptr;
            box->setListIndex(c.start);
            int clicks = 0;
            box->onClick = [&] { ++clicks; };
            if (c.throws) {
                EXPECT_THROW(box->setListIndex(c.set), InvalidValue);
                EXPECT_EQ(box->listIndex(), c.start);
            } else {
                box->setListIndex(c.set);
                EXPECT_EQ(box->listIndex(), c.set);
            }
            EXPECT_EQ(clicks, c.clicks);
        }
    }
}

// In a drop-down list, setText selects the matching item and raises Click, and setting the same
// text again is silent. Text with no matching item throws and keeps both the index and the text.
// setListIndex updates the text.
TEST_F(ControlEvents, ComboTextFollowsTheSelection) {
    ComboBox combo(form, "Combo1");
    combo.setStyle(ComboStyle::DropDownList);
    for (const char* s : {"mm", "cm", "m"}) combo.addItem(s);
    int clicks = 0;
    combo.onClick = [&] { ++clicks; };

    combo.setText("cm");
    EXPECT_EQ(combo.listIndex(), 1);
    EXPECT_EQ(clicks, 1);
    combo.setText("cm");
    EXPECT_EQ(clicks, 1);
    EXPECT_THROW(combo.setText("km"), InvalidValue);
    EXPECT_EQ(combo.listIndex(), 1);
    EXPECT_EQ(combo.text(), "cm");
    combo.setListIndex(2);
    EXPECT_EQ(combo.text(), "m");
    EXPECT_EQ(clicks, 2);
}

// Option buttons form one group per container. a and b in Frame1, c and d on the form, and e in
// Frame2 are three separate groups, so a selection clears only buttons sharing its container.
TEST_F(ControlEvents, OptionButtonsUnselectSiblingsOfTheirOwnContainerOnly) {
    Frame frame1(form, "Frame1"), frame2(form, "Frame2");
    OptionButton a(form, "OpA"), b(form, "OpB");       // in frame 1
    OptionButton c(form, "OpC"), d(form, "OpD");       // on the form
    OptionButton e(form, "OpE");                       // in frame 2
    a.setContainer(&frame1);
    b.setContainer(&frame1);
    e.setContainer(&frame2);
    c.setValue(true);
    e.setValue(true);
    for (auto* o : {&a, &b, &c, &d, &e}) o->onClick = log.add(o->name());
    auto values = [&] {
        return std::vector<bool>{a.value(), b.value(), c.value(), d.value(), e.value()};
    };

    a.setValue(true);
    EXPECT_EQ(log.take(), (Events{"OpA"}));
    EXPECT_EQ(values(), (std::vector<bool>{true, false, true, false, true}));

    a.setValue(true);  // already selected
    EXPECT_EQ(log.take(), Events{});

    b.setValue(true);  // the unselected sibling raises nothing
    EXPECT_EQ(log.take(), (Events{"OpB"}));
    EXPECT_EQ(values(), (std::vector<bool>{false, true, true, false, true}));

    d.setValue(true);
    EXPECT_EQ(log.take(), (Events{"OpD"}));
    EXPECT_EQ(values(), (std::vector<bool>{false, true, false, true, true}));

    // Clearing the only selected button of the form group leaves that group with no selection.
    d.setValue(false);  // clearing raises nothing
    EXPECT_EQ(log.take(), Events{});
    EXPECT_FALSE(d.value());
}

// Unlike the other controls, a text box raises Change on every setText call, even when the text is
// the same.
TEST_F(ControlEvents, TextBoxChangesOnEveryAssignment) {
    TextBox box(form, "Text1");
    std::vector<std::string> seen;
    box.onChange = [&] { seen.push_back(box.text()); };
    box.setText("1.5");
    box.setText("1.5");
    box.setText("");
    EXPECT_EQ(seen, (std::vector<std::string>{"1.5", "1.5", ""}));
}

// Tab indexes start at 1, and the first tab is selected from the start. With three tabs, 0 and 4
// throw. select(), the user's action, also raises Click when the tab changes.
TEST_F(ControlEvents, TabStripClicksWhenTheSelectedTabChanges) {
    TabStrip tabs(form, "TabStrip1");
    tabs.setTabs({"一般", "色", "線"});
    int clicks = 0;
    tabs.onClick = [&] { ++clicks; };
    EXPECT_EQ(tabs.selectedIndex(), 1);
    tabs.setSelectedIndex(1);
    EXPECT_EQ(clicks, 0);
    tabs.setSelectedIndex(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_THROW(tabs.setSelectedIndex(0), InvalidValue);
    EXPECT_THROW(tabs.setSelectedIndex(4), InvalidValue);
    EXPECT_EQ(tabs.selectedIndex(), 3);
    tabs.select(2);
    EXPECT_EQ(tabs.selectedIndex(), 2);
    EXPECT_EQ(clicks, 2);
}

// setContainer(&tabs, n) places a control on page n, and without a page number it appears on every
// page. A page number given with a non-tab-strip container is dropped to 0. shown() combines the
// control's own flag, its page and its containers.
TEST_F(ControlEvents, TabStripPagesShowTheControlsOfTheSelectedTab) {
    TabStrip tabs(form, "Tab1");
    tabs.setTabs({"01～10", "11～20"});
    OptionButton first(form, "Opn", 0), second(form, "Opn", 1);
    Label heading(form, "L始点");
    Frame frame(form, "Frame1");
    Label inFrame(form, "Label1");
    first.setContainer(&tabs, 1);
    second.setContainer(&tabs, 2);
    heading.setContainer(&tabs);  // on every page
    frame.setContainer(&tabs, 2);
    inFrame.setContainer(&frame);
    inFrame.setContainer(&frame, 2);  // a page counts only on a tab strip
    EXPECT_EQ(inFrame.page(), 0);

    struct Case {
        int tab;
        bool first, second, heading, inFrame;
    };
    // Tab 1 shows first and hides second and Frame1, and inFrame is hidden along with Frame1. Tab
    // 2 reverses this. The heading shows on both tabs.
    for (const Case& c : {Case{1, true, false, true, false}, Case{2, false, true, true, true}}) {
        SCOPED_TRACE(c.tab);
        tabs.setSelectedIndex(c.tab);
        EXPECT_EQ(first.shown(), c.first);
        EXPECT_EQ(second.shown(), c.second);
        EXPECT_EQ(heading.shown(), c.heading);
        EXPECT_EQ(inFrame.shown(), c.inFrame);
        // Visible stays each control's own flag.
        EXPECT_TRUE(first.visible() && second.visible());
    }

    // A control on a page not shown takes no focus; selecting its tab makes it reachable.
    first.setFocus();
    EXPECT_FALSE(first.hasFocus());
    tabs.select(1);
    first.setFocus();
    EXPECT_TRUE(first.hasFocus());
    // Both pages' option buttons are one group: the strip is their container.
    first.setValue(true);
    second.setValue(true);
    EXPECT_FALSE(first.value());
    // Hidden with its strip.
    tabs.setVisible(false);
    EXPECT_FALSE(heading.shown());
}

// setPoints stores all four coordinates and triggers one view update. A Line never takes the
// focus, and it is shown only while its frame is visible.
TEST_F(ControlEvents, LinesKeepTheirEndPointsInTheirFrame) {
    Frame frame(form, "Frame1");
    Line line(form, "Lina", 0);
    line.setContainer(&frame);
    int updates = 0;
    line.viewUpdate = [&] { ++updates; };
    line.setPoints(1660, 1500, 1660, 1820);
    EXPECT_EQ((std::array{line.x1(), line.y1(), line.x2(), line.y2()}), (std::array{1660, 1500, 1660, 1820}));
    EXPECT_EQ(line.container(), &frame);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(line.canTakeFocus());
    frame.setVisible(false);
    EXPECT_FALSE(line.shown());
}

// A tick reaches onTimer only when the timer is enabled and its interval is above 0. A negative
// interval is rejected.
TEST_F(ControlEvents, TimerTicksOnlyWhenEnabledWithAnInterval) {
    struct Case {
        bool enabled;
        int interval;
        int ticks;
    };
    const Case cases[] = {{true, 0, 0}, {false, 100, 0}, {true, 100, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.enabled) + "/" + std::to_string(c.interval));
        Timer timer(form, "Timer1");
        timer.setEnabled(c.enabled);
        timer.setInterval(c.interval);
        int ticks = 0;
        timer.onTimer = [&] { ++ticks; };
        timer.tick();
        EXPECT_EQ(ticks, c.ticks);
    }
    Timer timer(form, "Timer2");
    EXPECT_THROW(timer.setInterval(-1), InvalidValue);
}

}  // namespace
