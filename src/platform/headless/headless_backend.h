#pragma once
// The scripted backend of the tests. Modal shows run the script a test registered for the form
// and fail when there is none or the form is still open afterwards; message boxes and dialogs
// return scripted answers and are recorded; clipboard, processes and key strokes are recorded;
// the clock is set by the test and timers tick when the test says.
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
    ProcessId process = 0;     // the process of the running window; 0 for one of no process started
    std::filesystem::path executable;  // the executable it runs; empty for one of no folder of ours
    std::string windowTitle = "jw_win";
    bool active = false;
    std::vector<std::vector<KeyStroke>> sent;
    std::vector<std::string> activations;
    std::vector<ZodovSought> activationsSought;
    std::function<void()> onActivate;  // runs at every attempt, e.g. to let time pass
    std::function<void(const std::vector<KeyStroke>&)> onSend;  // runs after each send

    // The key "r" opens Zo_dov's file dialog, which is in front after dialogDelay more looks
    // (never while it opened behind another window); Enter closes it unless the dialog ignores
    // it. Brought forward, it comes unless dialogComesForward is false.
    bool dialogOpens = true;
    int dialogDelay = 0;
    bool dialogShown = false;
    bool dialogBehind = false;
    bool dialogTakesEnter = true;
    bool dialogComesForward = true;
    int dialogsBroughtForward = 0;
    // The first so many attempts to bring the dialog forward fail, as where the window manager
    // keeps it from the front.
    int bringsRefused = 0;
    // How many more keys reach Zo_dov before another window takes the front (a typed
    // character counts one, a pasted text one); nothing: every key does.
    std::optional<std::size_t> keysReach;
    // Whether the open dialog's keyboard focus is on its name box: a pasted text that arrives
    // elsewhere (a click moved the focus to the file list) is asked for by nothing, and sendKeys
    // stops at it (SendEnd::NotAskedFor). Alt+N gives the name box the focus back unless
    // nameBoxKeyFails.
    bool nameBoxFocused = true;
    bool nameBoxKeyFails = false;
    // Another program takes the clipboard (putting kOtherProgramsText on it) while the next
    // pasted text is on offer, and nothing pastes it.
    bool clipboardTakenWhilePasting = false;
    static constexpr const char* kOtherProgramsText = "<another program's text>";
    // The open dialog's name box, and what the dialog read at each Enter that closed it: the
    // name box's text. A text typed while the focus is off the name box selects a file of the
    // list by its first letters, which puts that file's name (kListSelection) into the box.
    static constexpr const char* kListSelection = "<the file the list selected>";
    std::string nameBox;
    std::vector<std::string> dialogReads;

    using ZodovWindow::activate;
    using ZodovWindow::isRunning;
    bool isRunning(const std::string& title, const ZodovSought& sought) override;
    bool activate(const std::string& title, const ZodovSought& sought) override;
    bool dialogActive() override;
    bool dialogOpen() override;
    bool bringDialogForward() override;
    bool stillRunning() override { return running && verified; }
    SendResult sendKeys(const std::vector<KeyStroke>& strokes) override;
    bool typesText(const std::string& text) override;
    bool keepClipboard() override;
    void restoreClipboard() override;
    std::string zodovPath(const std::string& path) override;
    std::string hostPath(const std::string& path) override;

    // The drive under which Zo_dov sees our files ("Z:", with backslashes), as under the
    // compatibility layer; "" for our paths as they are.
    std::string drive;

    // Pasted text, and text beyond ASCII, goes over through the clipboard, which it takes (set
    // by the backend);
    // the clipboard's contents can be kept to be given back unless clipboardKeepable is false.
    bool pastesBeyondAscii = false;
    bool clipboardKeepable = true;
    std::string* clipboard = nullptr;
    std::optional<std::string> kept;
};

class HeadlessBackend : public Backend {
public:
    using Script = std::function<void(Form&)>;

    HeadlessBackend() { zodovFake.clipboard = &clipboard; }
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
    struct Process {
        std::string program;
        std::vector<std::string> args;
        std::string workDir;
        std::vector<std::string> env;
        int settledBefore = 0;  // windowSettles when it was started
    };
    std::vector<Process> processes;
    bool processesStart = true;
    ProcessId nextProcess = 4242;  // the id the next process started gets
    // Runs when a process is started (a Zo_dov's window that appears with it, say).
    std::function<void(ProcessId)> onProcessStart;
    HeadlessZodov zodovFake;

    // The answer of the single-instance lock: held by another instance, or (with an errno)
    // not to be taken at all; the lock files asked for are recorded.
    bool otherInstanceRunning = false;
    int instanceLockError = 0;
    std::vector<std::filesystem::path> instanceKeys;

    DateTime clock{2026, 12, 14, 9, 0, 0};
    std::vector<int> sleeps;
    long long elapsed = 0;
    std::function<void()> onSleep;  // runs after each sleep, the clock moved on

    // Work posted by a test to run at the next "let pending events run once".
    std::vector<std::function<void()>> pending;
    int doEventsCalls = 0;
    // The input holds running now, and how many of the event passes and sleeps ran under one. A
    // message box, dialog or modal window that opens while one runs is a fault (heldInputFault).
    int inputHolds = 0;
    int doEventsHeld = 0;
    int sleepsHeld = 0;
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
    std::string clipboardText() override { return clipboard; }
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
    ProcessId startProcess(const std::string& program, const std::vector<std::string>& args,
                      const std::string& workDir, const std::vector<std::string>& env) override;
    ZodovWindow& zodov() override { return zodovFake; }
    InstanceLock acquireSingleInstance(const std::filesystem::path& lockFile) override;
    DateTime now() override { return clock; }
    long long elapsedMs() override { return elapsed; }
    void holdInput() override { ++inputHolds; }
    void releaseInput() override;
    // Sleeping lets the measuring clock run on by as much.
    void sleep(int ms) override {
        sleeps.push_back(ms);
        elapsed += ms;
        if (inputHolds > 0) ++sleepsHeld;
        if (onSleep) onSleep();
    }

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
