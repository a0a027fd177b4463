#pragma once
// The scripted backend of the tests. Modal shows run the script a test registered for the form
// and fail when there is none or the form is still open afterwards; message boxes and dialogs
// return scripted answers and are recorded; the clipboard and the reads asked of Zo_dov are
// recorded; the clock is set by the test and timers tick when the test says.
//
// The program catches what a window throws while it opens and shows it in a message box, so a
// fault of a test's script would pass unseen if it were only thrown: every such fault is also
// reported to the fault reporter, which the test programs set to fail the running test. So is a
// message box, dialog or modal window that opens while the input is held (Backend::holdInput):
// the program's fault, which no script could answer in the real program.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/system/backend.h"

namespace platform {

// Receives each fault of a test's scripts; unset, the faults are only thrown.
using FaultReporter = std::function<void(const std::string&)>;
// Sets the reporter and returns the one it replaces.
FaultReporter setFaultReporter(FaultReporter reporter);
// Tells the reporter of a fault of a test's scripts.
void reportFault(const std::string& what);

// Thrown when a test left a modal show, message box or dialog unanswered, or its script failed.
// Making one reports the fault, so that it is seen even where the program catches it.
struct ScriptError : std::logic_error {
    explicit ScriptError(const std::string& what) : std::logic_error(what) { reportFault(what); }
};

class HeadlessZodov : public ZodovWindow {
public:
    bool running = false;
    bool verified = true;      // whether the found window really is Zo_dov's
    bool activatable = true;   // whether the found window comes to the front when asked
    std::filesystem::path executable;  // the executable it runs; empty for one of no folder of ours
    std::string windowTitle = "jw_win";
    bool active = false;
    std::vector<std::string> activations;
    std::vector<ZodovSought> activationsSought;
    std::function<void()> onActivate;  // runs at every attempt, e.g. to let time pass

    // The reads asked for, in order, and how each goes: the next of readResults, else a read
    // (the reader's report of Zo_dov's dialog closed after its OK button). `onRead` runs at each.
    std::vector<ZodovReadRequest> readRequests;
    std::deque<ZodovReadResult> readResults;
    std::function<void(const ZodovReadRequest&)> onRead;

    using ZodovWindow::activate;
    using ZodovWindow::isRunning;
    bool isRunning(const std::string& title, const ZodovSought& sought) override;
    bool activate(const std::string& title, const ZodovSought& sought) override;
    ZodovReadResult readFile(const ZodovReadRequest& request) override;
    std::string zodovPath(const std::string& path) override;
    std::string hostPath(const std::string& path) override;

    // The drive under which Zo_dov sees our files ("Z:", with backslashes), as under the
    // compatibility layer; "" for our paths as they are.
    std::string drive;
};

class HeadlessBackend : public Backend {
public:
    using Script = std::function<void(Form&)>;

    HeadlessBackend() = default;
    // Reports the one-shot scripts that never ran: the window they were for did not open.
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // One-shot script for the next modal show of the named form; scripts queue in order. A
    // script that throws is a fault of the test (a script for another form type, say).
    void onModal(const std::string& formName, Script script);
    // Script for every modal show of the named form that has no one-shot script queued.
    void onModalAlways(const std::string& formName, Script script);
    std::vector<std::string> modalShows;  // form names in the order shown modally

    std::deque<MsgResult> messageAnswers;  // answers for boxes with a choice; OK boxes answer themselves
    std::vector<MessageRequest> messages;
    std::function<void(const MessageRequest&)> onMessage;  // runs as each box is shown
    std::deque<std::optional<std::string>> openFileAnswers;
    std::vector<OpenFileRequest> openFileRequests;
    std::deque<std::optional<std::string>> folderAnswers;
    std::vector<FolderRequest> folderRequests;

    std::string clipboard;
    std::vector<std::string> fonts{"ＭＳ ゴシック", "ＭＳ 明朝", "ＭＳ Ｐゴシック", "MS UI Gothic"};
    // What matchFont reports for a face; a face not listed is provided as asked.
    std::map<std::string, FontMatch> fontMatches;
    std::vector<std::pair<std::string, int>> fontRequests;
    ScreenInfo screenInfo{28800, 16200, 15.0, 15.0};
    // The screens a test sets up; empty means the primary screen of screenInfo alone.
    std::vector<ScreenArea> screenAreas;
    PixelPoint cursor{};
    // The screen's pixels; nothing for a pixel that cannot be read.
    std::function<std::optional<Color>(int, int)> pixels = [](int, int) -> std::optional<Color> { return kWhite; };
    // The form whose window holds the mouse capture, "" when none does.
    std::string mouseCapture;

    std::vector<std::string> helpOpened;
    bool helpOpens = true;
    int helpClosedAll = 0;
    std::vector<std::string> urlsOpened;
    HeadlessZodov zodovFake;

    // The answer of the single-instance lock: held by another instance, or (with an errno)
    // not to be taken at all; the lock files asked for are recorded.
    bool otherInstanceRunning = false;
    int instanceLockError = 0;
    std::vector<std::filesystem::path> instanceKeys;

    DateTime clock{2026, 12, 14, 9, 0, 0};

    // Work posted by a test to run at the next "let pending events run once".
    std::vector<std::function<void()>> pending;
    int doEventsCalls = 0;
    // The input holds running now, and how many of the event passes ran under one. A message
    // box, dialog or modal window that opens while one runs is a fault (heldInputFault).
    int inputHolds = 0;
    int doEventsHeld = 0;
    int windowSettles = 0;

    std::vector<std::string> shownForms;  // modeless shows, in order

    // Ticks every enabled timer of the form once.
    void tickTimers(Form& f);

    void formLoaded(Form& f) override;
    void formUnloaded(Form& f) override;
    void showForm(Form& f) override;
    void hideForm(Form& f) override;
    void runModal(Form& f) override;
    void doEvents() override;
    void settleWindows() override { ++windowSettles; }

    MsgResult messageBox(const MessageRequest& request) override;
    std::optional<std::string> openFileDialog(const OpenFileRequest& request) override;
    std::optional<std::string> folderDialog(const FolderRequest& request) override;

    void setClipboardText(const std::string& text) override { clipboard = text; }
    std::vector<std::string> fontFamilies() override { return fonts; }
    FontMatch matchFont(const std::string& face, int charset) override;

    ScreenInfo screen() override { return screenInfo; }
    std::vector<ScreenArea> screens() override;
    PixelPoint cursorPos() override { return cursor; }
    std::optional<Color> pixelAt(int x, int y) override { return pixels(x, y); }
    void captureMouse(Form& f) override;
    void windowFailed(std::string_view window, const std::exception& error) override;
    void releaseMouse() override { mouseCapture.clear(); }

    bool openHelp(const std::string& path) override;
    void closeAllHelp() override { ++helpClosedAll; }
    bool openUrl(const std::string& url) override;
    ZodovWindow& zodov() override { return zodovFake; }
    InstanceLock acquireSingleInstance(const std::filesystem::path& lockFile) override;
    DateTime now() override { return clock; }
    void holdInput() override { ++inputHolds; }
    void releaseInput() override;

protected:
    // The input hold's rule: nothing that waits for the user's answer opens while the input is
    // held. `kind` and `title` name the window that opens; a backend that answers its boxes
    // itself checks each of them here too.
    void checkNoInputHold(std::string_view kind, const std::string& title);
    // Tells of a window that opened under the input hold; reported as a script fault unless a
    // backend without a reporter (the fuzz targets') fails otherwise.
    virtual void heldInputFault(const std::string& fault) { reportFault(fault); }

private:
    std::map<std::string, std::deque<Script>> once_;
    // The exception a script threw, reported already and on its way to the program; only its
    // address is kept, to tell it apart.
    const void* scriptThrew_ = nullptr;
    std::map<std::string, Script> always_;
};

}  // namespace platform
