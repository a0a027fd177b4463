// The scripted backend: timers tick when the test says, dialogs answer from the script.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/headless/headless_backend.h"
#include "support/script_faults.h"

namespace {

using namespace platform;

// Timer1 has an interval and is enabled. Timer2 has the same interval but is disabled. Timer3
// never gets an interval, and Label1 is not a timer. Two ticks yield Timer1 twice, so each
// tickTimers call fires every running timer exactly once and skips the others.
TEST(HeadlessBackend, TickTimersTicksEachRunningTimerOnce) {
    struct TimerForm : Form {
        explicit TimerForm(Forms& f) : Form(f, "F") {}
        Timer running{*this, "Timer1"}, stopped{*this, "Timer2"}, noInterval{*this, "Timer3"};
        Label other{*this, "Label1"};
    };
    HeadlessBackend backend;
    Forms forms{backend};
    auto& form = forms.get<TimerForm>(forms);
    Timer& running = form.running;
    Timer& stopped = form.stopped;
    Timer& noInterval = form.noInterval;
    running.setInterval(500);
    stopped.setInterval(500);
    stopped.setEnabled(false);
    std::vector<std::string> ticks;
    // The handler captures t by value, so each timer records its own name; ticks is shared by
    // reference.
    for (Timer* t : {&running, &stopped, &noInterval}) t->onTimer = [&ticks, t] { ticks.push_back(t->name()); };
    backend.tickTimers(form);
    backend.tickTimers(form);
    EXPECT_EQ(ticks, (std::vector<std::string>{"Timer1", "Timer1"}));
}

// Answers are used up in order: the first call gets the path and the second gets nullopt, which a
// caller takes as a cancel. A third call with no answer left is a script fault, and that fault
// reaches the test as a ScriptError.
TEST(HeadlessBackend, DialogsAnswerInOrderAndRecordTheRequests) {
    HeadlessBackend backend;
    backend.openFileAnswers = {std::string("/home/u/a.jwf"), std::nullopt};
    OpenFileRequest request{"開く", {{"環境設定ファイル (*.jwf)", "*.jwf"}}, "/home/u", ""};
    EXPECT_EQ(backend.openFileDialog(request), std::optional<std::string>("/home/u/a.jwf"));
    EXPECT_EQ(backend.openFileDialog(request), std::nullopt);  // cancelled
    EXPECT_THROW(pelko::testing::expectScriptFault("open dialog", [&] { backend.openFileDialog(request); }), ScriptError);
    // There are three requests, not two, so the call that faulted was recorded as well.
    ASSERT_EQ(backend.openFileRequests.size(), 3u);
    EXPECT_EQ(backend.openFileRequests[0].filters.at(0).pattern, "*.jwf");

    // When no folder answer is scripted at all, the very first folder dialog faults.
    EXPECT_THROW(pelko::testing::expectScriptFault(
                     "folder dialog", [&] { backend.folderDialog(FolderRequest{"フォルダ", "/home/u", ""}); }),
                 ScriptError);
    backend.folderAnswers = {std::string("/home/u/jww")};
    // A default-built request still takes the next scripted answer.
    EXPECT_EQ(backend.folderDialog(FolderRequest{}), std::optional<std::string>("/home/u/jww"));
}

// The braces make the backend end inside the macro. Its teardown reports the one-shot script for F
// that never ran as a non-fatal failure. The standing script for A00_k is not counted.
TEST(HeadlessBackend, AScriptThatNeverRanFailsTheTestWhenTheBackendGoes) {
    EXPECT_NONFATAL_FAILURE(
        {
            HeadlessBackend backend;
            backend.onModal("F", [](Form&) {});
            backend.onModalAlways("A00_k", [](Form&) {});  // a standing script need not run
        },
        "1 script(s) for F never ran");
}

// Nothing that waits for the user's answer may open under the input hold, which keeps the user
// from it: each kind of such window faults there, and opens as ever once the hold has ended.
TEST(HeadlessBackend, AWindowThatAsksTheUserFaultsUnderTheInputHold) {
    HeadlessBackend backend;
    Forms forms{backend};
    // The standing script unloads the form, so each showModal below returns instead of waiting.
    backend.onModalAlways("F", [](Form& f) { f.forms().unload(f); });
    const std::vector<std::pair<std::string, std::function<void()>>> windows{
        {"message box \"題\"", [&] { backend.messageBox({"本文", "題"}); }},
        {"open dialog \"開く\"",
         [&] {
             // The answer is scripted inside the lambda. That gives every open its own answer, and
             // the second, unheld open finds one whatever the faulting open consumed.
             backend.openFileAnswers = {std::nullopt};
             backend.openFileDialog({"開く", {}, "", ""});
         }},
        {"folder dialog \"フォルダ\"",
         [&] {
             backend.folderAnswers = {std::nullopt};
             backend.folderDialog({"フォルダ", "", ""});
         }},
        {"modal window \"F\"", [&] { forms.get<Form>(forms, "F").showModal(); }},
    };
    for (const auto& [name, open] : windows) {
        SCOPED_TRACE(name);
        {
            // Two holds are nested. Both end when the block closes, before the plain open below.
            const HeldInput outer(backend);
            const HeldInput inner(backend);
            pelko::testing::expectScriptFault(name + " opened while the input is held", open);
        }
        open();  // no fault
    }
}

TEST(HeadlessBackend, ScreensAreThePrimaryAloneUnlessScripted) {
    HeadlessBackend backend;
    backend.screenInfo.widthTwips = 19200;
    backend.screenInfo.heightTwips = 14400;
    // With no screenAreas scripted, screens() yields only the primary, built from screenInfo at
    // origin zero.
    EXPECT_EQ(backend.screens(), (std::vector<ScreenArea>{{0, 0, 19200, 14400}}));
    backend.screenAreas = {{0, 0, 19200, 14400}, {-28800, -900, 28800, 16200}};
    EXPECT_EQ(backend.screens(), backend.screenAreas);
    // The fields read as left, top, width, height. Right is -28800 + 28800 = 0, and bottom is -900
    // + 16200 = 15300.
    EXPECT_EQ(backend.screens()[1].right(), 0);
    EXPECT_EQ(backend.screens()[1].bottom(), 15300);
}

TEST(HeadlessBackend, ZodovComesForwardOnlyAsAVerifiedWindowAndReadsAsScripted) {
    HeadlessBackend backend;
    auto& z = backend.zodovFake;
    EXPECT_FALSE(z.activate("jw_win"));  // not running
    z.running = true;
    z.verified = false;  // a window with a matching title that is not the program's
    EXPECT_FALSE(z.activate("jw_win"));
    z.verified = true;
    EXPECT_TRUE(z.activate("jw_win"));
    // All three attempts are recorded, including the two that failed.
    EXPECT_EQ(z.activations.size(), 3u);

    // A read, unless the test scripted how the next ones go.
    EXPECT_TRUE(z.readFile({"/p/temp.jwf", {}}).read());
    ZodovReadResult ended;
    ended.report.outcome = zodov_reader::Outcome::Ended;
    z.readResults = {ended};
    EXPECT_EQ(z.readFile({"/p/jw_win.jwf", "/p/Jw_win.exe"}).report.outcome, zodov_reader::Outcome::Ended);
    // The scripted result served one read only. After it, reads fall back to the default result
    // again.
    EXPECT_TRUE(z.readFile({"/p/temp.jwf", {}}).read());
    ASSERT_EQ(z.readRequests.size(), 3u);
    EXPECT_EQ(z.readRequests[1].file, "/p/jw_win.jwf");
    EXPECT_EQ(z.readRequests[1].startExecutable, "/p/Jw_win.exe");
}

TEST(HeadlessBackend, FontMatchesAreScriptedAndRecorded) {
    HeadlessBackend backend;
    backend.fontMatches["Arial"] = {"Arial", kAnsiCharset};
    backend.fontMatches["Missing"] = {"ＭＳ ゴシック", kShiftJisCharset};
    EXPECT_EQ(backend.matchFont("Arial", kShiftJisCharset), (FontMatch{"Arial", kAnsiCharset}));
    EXPECT_EQ(backend.matchFont("Missing", kShiftJisCharset), (FontMatch{"ＭＳ ゴシック", kShiftJisCharset}));
    // A face not scripted is provided as asked.
    EXPECT_EQ(backend.matchFont("ＭＳ 明朝", kShiftJisCharset), (FontMatch{"ＭＳ 明朝", kShiftJisCharset}));
    // Every lookup is recorded, scripted or not.
    EXPECT_EQ(backend.fontRequests.size(), 3u);

    // A control's font keeps its slant apart from its other parts.
    Forms forms(backend);
    Form form(forms, "F");
    ListBox sample(form, "Lsmp");
    sample.setFont({"ＭＳ ゴシック", 20.25, false});
    sample.setFontItalic(true);
    sample.setFontName("ＭＳ 明朝");
    // The size and the third field set by setFont survive both the italic change and the name
    // change.
    EXPECT_EQ(sample.font(), (Font{"ＭＳ 明朝", 20.25, false, true}));
}

}  // namespace
