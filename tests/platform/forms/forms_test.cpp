// The lifecycle of forms: load registry, query-unload, forms that unload themselves from their
// own handlers, modal shows and activation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/headless/headless_backend.h"
#include "platform/forms/event_log.h"
#include "support/script_faults.h"

namespace {

using namespace platform;
using testing_support::EventLog;
using testing_support::Events;

// A form that logs its lifecycle, and carries one control of each kind the tests drive.
class LoggedForm : public Form {
public:
    LoggedForm(Forms& forms, std::string name, EventLog& log) : Form(forms, std::move(name)), log_(log) {
        check.setValue(1);  // a design value
        list.addItem("a");
        list.addItem("b");
        grid.setAcceptsDrops(true);
        timer1.setInterval(100);
        timer2.setInterval(100);
    }
    ~LoggedForm() override { note("destroyed"); }

    void Form_Load() override { note("Load"); }
    void Form_Activate() override { note("Activate"); }
    void Form_QueryUnload(int& cancel, int mode) override {
        note("QueryUnload " + std::to_string(mode));
        cancel = cancelUnload;
    }
    void Form_Unload(int&) override { note("Unload"); }
    void Form_MouseDown(int, int, double x, double y) override {
        note("MouseDown");
        lastDown = {x, y};
    }

    void note(const std::string& what) { log_.events.push_back(name() + " " + what); }

    int cancelUnload = 0;
    std::pair<double, double> lastDown{-1, -1};
    CommandButton button{*this, "Cm"};
    CheckBox check{*this, "Ch"};
    ListBox list{*this, "List1"};
    FlexGrid grid{*this, "Grid1"};
    Timer timer1{*this, "Timer1"};
    Timer timer2{*this, "Timer2"};
    Label label{*this, "Label1"};

private:
    EventLog& log_;
};

struct FormA : LoggedForm {
    FormA(Forms& f, EventLog& log) : LoggedForm(f, "A", log) {}
};
struct FormB : LoggedForm {
    FormB(Forms& f, EventLog& log) : LoggedForm(f, "B", log) {}
};
struct FormC : LoggedForm {
    FormC(Forms& f, EventLog& log) : LoggedForm(f, "C", log) {}
};

// A form whose load fails while `fail` is set, as a window reading a damaged file would.
struct FailingLoad : LoggedForm {
    FailingLoad(Forms& f, EventLog& log, const bool& fail) : LoggedForm(f, "F", log), fail_(fail) {}
    void Form_Load() override {
        LoggedForm::Form_Load();
        if (fail_) throw std::runtime_error("damaged");
    }
    const bool& fail_;
};

class FormsLifecycle : public ::testing::Test {
protected:
    EventLog log;  // outlives the forms, which log their destruction
    HeadlessBackend backend;
    Forms forms{backend};

    template <class T>
    T& load() { return forms.get<T>(forms, log); }
};

TEST_F(FormsLifecycle, GetLoadsOnceAndKeepsLoadOrder) {
    FormB& b = load<FormB>();
    FormA& a = load<FormA>();
    EXPECT_EQ(&load<FormB>(), &b);
    EXPECT_EQ(log.take(), (Events{"B Load", "A Load"}));
    EXPECT_EQ(forms.loaded(), (std::vector<Form*>{&b, &a}));
    EXPECT_EQ(forms.find<FormA>(), &a);
    EXPECT_EQ(forms.find("B"), &b);

    EXPECT_EQ(forms.find<FormC>(), nullptr);
    EXPECT_FALSE(forms.isLoaded("C"));
    EXPECT_EQ(forms.loaded().size(), 2u);
    EXPECT_EQ(log.take(), Events{});

    EXPECT_TRUE(b.unload());
    EXPECT_EQ(forms.loaded(), (std::vector<Form*>{&a}));
    EXPECT_EQ(forms.find<FormB>(), nullptr);
    FormB& again = load<FormB>();
    EXPECT_EQ(forms.loaded(), (std::vector<Form*>{&a, &again}));
}

TEST_F(FormsLifecycle, AFormWhoseLoadFailsIsUnloadedAgainAndTheCallerSeesIt) {
    FormA& a = load<FormA>();
    bool fail = true;
    EXPECT_THROW(forms.get<FailingLoad>(forms, log, fail), std::runtime_error);
    EXPECT_EQ(forms.loaded(), (std::vector<Form*>{&a}));
    EXPECT_FALSE(forms.isLoaded("F"));
    // No query-unload for a window that never finished loading; it is freed at once.
    EXPECT_EQ(log.take(), (Events{"A Load", "F Load", "F destroyed"}));

    fail = false;
    FailingLoad& f = forms.get<FailingLoad>(forms, log, fail);
    EXPECT_EQ(f.check.value(), 1);
    EXPECT_EQ(forms.loaded(), (std::vector<Form*>{&a, &f}));
}

TEST_F(FormsLifecycle, ReloadStartsFromTheDesignValues) {
    FormA& a = load<FormA>();
    a.check.setValue(0);
    a.unload();
    log.take();
    FormA& fresh = load<FormA>();
    EXPECT_EQ(fresh.check.value(), 1);
    EXPECT_EQ(log.take(), (Events{"A Load"}));
}

TEST_F(FormsLifecycle, QueryUnloadMayCancel) {
    FormA& a = load<FormA>();
    a.show();
    a.cancelUnload = 1;
    log.take();
    EXPECT_FALSE(a.unload());
    EXPECT_FALSE(a.userClose());
    EXPECT_EQ(log.take(), (Events{"A QueryUnload " + std::to_string(kUnloadFormCode),
                                  "A QueryUnload " + std::to_string(kUnloadControlMenu)}));
    EXPECT_TRUE(forms.isLoaded(a));
    EXPECT_TRUE(a.visible());

    a.cancelUnload = 0;
    a.setControlBox(false);  // no close box: the user cannot close it
    EXPECT_FALSE(a.userClose());
    EXPECT_TRUE(forms.isLoaded(a));
    EXPECT_TRUE(a.unload());
    EXPECT_EQ(log.take(), (Events{"A QueryUnload " + std::to_string(kUnloadFormCode), "A Unload",
                                  "A destroyed"}));
    EXPECT_EQ(forms.find<FormA>(), nullptr);
}

// Each user action below runs a handler that unloads its own form and then still touches the
// form's members; the form must survive until the action has ended, and be freed then.
TEST_F(FormsLifecycle, FormUnloadingItselfInAHandlerIsFreedAfterTheAction) {
    using Arm = std::function<void(LoggedForm&, std::function<void()>)>;
    using Act = std::function<void(LoggedForm&)>;
    struct Case {
        const char* what;
        Arm arm;  // installs the unloading handler
        Act act;  // the user action
    };
    const std::vector<Case> cases = {
        {"button click", [](LoggedForm& f, auto h) { f.button.onClick = h; },
         [](LoggedForm& f) { f.button.click(); }},
        {"check click", [](LoggedForm& f, auto h) { f.check.onClick = h; },
         [](LoggedForm& f) { f.check.click(); }},
        {"list select", [](LoggedForm& f, auto h) { f.list.onClick = h; },
         [](LoggedForm& f) { f.list.select(1); }},
        {"grid double click", [](LoggedForm& f, auto h) { f.grid.onClick = h; },
         [](LoggedForm& f) { f.grid.doubleClickCell(1, 1); }},
        {"file drop", [](LoggedForm& f, auto h) {
             f.grid.onOLEDragOver = [h](const std::vector<std::string>&, int&, int, int, double, double, int) { h(); };
         },
         [](LoggedForm& f) { f.grid.dropFiles({"/tmp/x.jwf"}); }},
        {"timer round", [](LoggedForm& f, auto h) { f.timer1.onTimer = h; },
         [this](LoggedForm& f) { backend.tickTimers(f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormA& a = load<FormA>();
        a.show();
        a.grid.onDblClick = [&a] { a.note("DblClick"); };
        a.grid.onOLEDragDrop = [&a](const std::vector<std::string>&, int&, int, int, double, double) { a.note("Drop"); };
        a.timer2.onTimer = [&a] { a.note("Timer2"); };
        c.arm(a, [&a] {
            a.unload();
            a.label.setCaption("closed");  // still alive here
            a.note("handler end");
        });
        log.take();
        c.act(a);
        EXPECT_EQ(log.take(), (Events{"A QueryUnload 1", "A Unload", "A handler end", "A destroyed"}));
        EXPECT_EQ(forms.find<FormA>(), nullptr);
    }
}

TEST_F(FormsLifecycle, MouseCaptureSendsEveryPressToTheHolderUntilReleasedOrUnloaded) {
    FormA& a = load<FormA>();
    FormB& b = load<FormB>();
    a.button.move(100, 200, 1200, 375);
    a.button.onMouseDown = [&a](int, int, double, double) { a.note("Cm MouseDown"); };
    b.button.onMouseDown = [&b](int, int, double, double) { b.note("Cm MouseDown"); };
    a.list.setFocus();
    b.setCapture();
    a.setCapture();  // taken from B
    EXPECT_TRUE(a.hasCapture());
    EXPECT_FALSE(b.hasCapture());
    EXPECT_EQ(backend.mouseCapture, "A");
    log.take();

    // A press over one of its controls goes to the window, in the window's terms; the control
    // neither hears it nor takes the focus. Presses on other windows go there too.
    a.button.mouseDown(5, 5);
    EXPECT_EQ(a.lastDown, (std::pair<double, double>{105, 205}));
    EXPECT_TRUE(a.list.hasFocus());
    b.button.mouseDown(5, 5);
    b.mouseDown(1, 1);
    EXPECT_EQ(log.take(), (Events{"A MouseDown", "A MouseDown", "A MouseDown"}));

    forms.releaseCapture();
    EXPECT_EQ(forms.captureHolder(), nullptr);
    EXPECT_EQ(backend.mouseCapture, "");
    a.button.mouseDown(5, 5);
    b.mouseDown(1, 1);
    EXPECT_EQ(log.take(), (Events{"A Cm MouseDown", "B MouseDown"}));

    // A window that unloads gives the capture up.
    b.setCapture();
    b.unload();
    EXPECT_EQ(forms.captureHolder(), nullptr);
    EXPECT_EQ(backend.mouseCapture, "");
    a.mouseDown(1, 1);
    EXPECT_EQ(log.take(), (Events{"B QueryUnload 1", "B Unload", "B destroyed", "A MouseDown"}));
}

class FormsModal : public FormsLifecycle {};

TEST_F(FormsModal, NestedModalShowsRunInOrder) {
    FormA& a = load<FormA>();
    backend.onModal("A", [&](Form& f) {
        log.events.push_back("script A begins");
        FormB& b = load<FormB>();
        b.showModal();
        EXPECT_EQ(forms.find<FormB>(), nullptr);
        log.events.push_back("script A continues");
        f.unload();
    });
    backend.onModal("B", [&](Form& f) {
        log.events.push_back("script B");
        EXPECT_TRUE(f.modal());
        f.unload();
    });
    log.take();
    a.showModal();
    EXPECT_EQ(backend.modalShows, (std::vector<std::string>{"A", "B"}));
    // Both forms stay alive until the outer modal show ends, B while A's script still runs.
    Events events = log.take();
    ASSERT_EQ(events.size(), 13u);
    EXPECT_EQ(Events(events.begin(), events.begin() + 11),
              (Events{"A Activate", "script A begins", "B Load", "B Activate", "script B",
                      "B QueryUnload 1", "B Unload", "A Activate", "script A continues",
                      "A QueryUnload 1", "A Unload"}));
    EXPECT_THAT(Events(events.begin() + 11, events.end()),
                ::testing::UnorderedElementsAre("A destroyed", "B destroyed"));
    EXPECT_TRUE(forms.loaded().empty());
}

TEST_F(FormsModal, ClosingAModalActivatesTheWindowThatOpenedIt) {
    FormA& main = load<FormA>();
    FormB& opener = load<FormB>();
    main.show();
    opener.show();
    FormC& dialog = load<FormC>();
    backend.onModal("C", [](Form& f) { f.unload(); });
    log.take();
    opener.button.onClick = [&] { dialog.showModal(); };
    opener.button.click();
    EXPECT_EQ(log.take(), (Events{"C Activate", "C QueryUnload 1", "C Unload", "B Activate", "C destroyed"}));
    EXPECT_EQ(backend.shownForms, (std::vector<std::string>{"A", "B"}));
}

TEST_F(FormsModal, AModalFormIsNeverMinimised) {
    FormA& main = load<FormA>();
    main.show();
    FormB& dialog = load<FormB>();
    backend.onModal("B", [&](Form& f) {
        f.setMinimized(true);
        EXPECT_FALSE(f.minimized());
        main.setMinimized(true);  // the window under it may go
        EXPECT_TRUE(main.minimized());
        main.setMinimized(false);
        f.unload();
    });
    dialog.showModal();
    // Shown modeless, the same kind of window minimises.
    FormB& again = load<FormB>();
    again.show();
    again.setMinimized(true);
    EXPECT_TRUE(again.minimized());
}

TEST_F(FormsModal, ShowActivatesOnlyAHiddenForm) {
    FormA& a = load<FormA>();
    log.take();
    a.show();
    a.show();
    a.hide();
    a.show();
    EXPECT_EQ(log.take(), (Events{"A Activate", "A Activate"}));
}

// A window the user makes the active one again, after another window (of the program or another
// program's) was, raises Activate once more; one that stayed the active one, or a window under a
// modal one, raises none.
TEST_F(FormsModal, TheUserComingBackToAWindowActivatesItAgain) {
    FormA& main = load<FormA>();
    main.show();
    FormB& dialog = load<FormB>();
    backend.onModal("B", [&](Form& b) {
        log.take();
        b.userActivates();  // the show's own activation reaches the window
        main.userActivates();  // a click on the window under it
        b.userDeactivates();   // another program comes in front
        main.userActivates();
        b.userActivates();
        b.userActivates();
        b.userDeactivates();
        b.userDeactivates();
        b.userActivates();
        EXPECT_EQ(log.take(), (Events{"B Activate", "B Activate"}));
        b.unload();
        // The window under it, activated by the window manager before the modal show has
        // returned, is activated once, by the show as it returns.
        main.userActivates();
    });
    dialog.showModal();
    EXPECT_EQ(log.take(), (Events{"B QueryUnload 1", "B Unload", "A Activate", "B destroyed"}));
    main.userActivates();
    main.userDeactivates();
    main.userActivates();
    main.hide();
    main.userDeactivates();
    main.userActivates();  // a hidden window is not activated
    EXPECT_EQ(log.take(), (Events{"A Activate"}));
}

TEST_F(FormsModal, ModalWithoutScriptThrowsAndUnloads) {
    FormA& a = load<FormA>();
    log.take();
    EXPECT_THROW(pelko::testing::expectScriptFault("no script for the modal show of A", [&] { a.showModal(); }),
                 ScriptError);
    EXPECT_EQ(forms.find<FormA>(), nullptr);
    EXPECT_EQ(log.take(), (Events{"A Activate", "A QueryUnload 1", "A Unload", "A destroyed"}));

    // Later forms are still freed when the action that unloaded them ends.
    FormB& b = load<FormB>();
    b.button.onClick = [&b] { b.unload(); b.note("handler end"); };
    log.take();
    b.button.click();
    EXPECT_EQ(log.take(), (Events{"B QueryUnload 1", "B Unload", "B handler end", "B destroyed"}));
}

TEST_F(FormsModal, ScriptThatLeavesTheFormOpenThrows) {
    FormA& a = load<FormA>();
    backend.onModal("A", [](Form&) {});
    EXPECT_THROW(pelko::testing::expectScriptFault("the script left A open", [&] { a.showModal(); }), ScriptError);
    EXPECT_EQ(forms.find<FormA>(), nullptr);

    // Hiding the form also ends its modal show.
    FormB& b = load<FormB>();
    backend.onModal("B", [](Form& f) { f.hide(); });
    b.showModal();
    EXPECT_TRUE(forms.isLoaded(b));
    EXPECT_FALSE(b.visible());
    EXPECT_FALSE(b.modal());
}

TEST_F(FormsModal, ScriptsQueuePerFormBeforeTheStandingOne) {
    std::vector<std::string> ran;
    backend.onModal("A", [&](Form& f) { ran.push_back("first"); f.unload(); });
    backend.onModal("A", [&](Form& f) { ran.push_back("second"); f.unload(); });
    backend.onModalAlways("A", [&](Form& f) { ran.push_back("always"); f.unload(); });
    for (int i = 0; i < 4; ++i) load<FormA>().showModal();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "always", "always"}));
    EXPECT_EQ(backend.modalShows.size(), 4u);
}

TEST_F(FormsModal, MessageBoxesAnswerFromTheScript) {
    backend.messageAnswers = {MsgResult::No, MsgResult::Cancel};
    MessageRequest ok{"保存しました", "Pelko", MsgButtons::Ok, MsgIcon::Information, 1};
    MessageRequest ask{"保存しますか", "Pelko", MsgButtons::YesNoCancel, MsgIcon::Question, 2};
    EXPECT_EQ(backend.messageBox(ok), MsgResult::Ok);
    EXPECT_EQ(backend.messageBox(ask), MsgResult::No);
    EXPECT_EQ(backend.messageBox(ok), MsgResult::Ok);
    EXPECT_EQ(backend.messageBox(ask), MsgResult::Cancel);
    EXPECT_THROW(pelko::testing::expectScriptFault("no answer scripted for the message box: 保存しますか",
                                                   [&] { backend.messageBox(ask); }),
                 ScriptError);
    ASSERT_EQ(backend.messages.size(), 5u);
    EXPECT_EQ(backend.messages[1].text, "保存しますか");
    EXPECT_EQ(backend.messages[1].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(backend.messages[1].defaultButton, 2);
    EXPECT_EQ(backend.messages[2].buttons, MsgButtons::Ok);
}

TEST_F(FormsModal, DoEventsRunsPendingWorkOnce) {
    std::vector<std::string> ran;
    backend.pending.push_back([&] {
        ran.push_back("first");
        backend.pending.push_back([&] { ran.push_back("posted while running"); });
    });
    forms.doEvents();
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    forms.doEvents();
    forms.doEvents();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "posted while running"}));
    EXPECT_EQ(backend.doEventsCalls, 3);
}

}  // namespace
