// "pelko_zodov_reader.exe": makes Zo_dov read a settings file through its own windows, as one
// Windows program drives another, and says how that went (zodov_reader_protocol.h). The program
// runs it under Wine in Zo_dov's prefix. No key goes through the X server and nothing touches
// the clipboard; neither Zo_dov nor its dialog needs the front or the keyboard focus.
//
// The steps: find Zo_dov's main window (or start Zo_dov and wait until it takes input); refuse
// where a window of Zo_dov's own disables it or a menu of it is open; run its menu 設定 →
// 環境設定ファイル → 読込み by the menu's keys sent to its window: WM_SYSCOMMAND with SC_KEYMENU
// and "s", then the characters "f" and "r", each once the level before it has opened (under
// Wine one process cannot read another's menu). The characters go as menu characters
// (WM_SYSCHAR), which a menu takes as the plain ones and a window without an open menu only
// beeps at: one that a closed menu left over is no keyboard command of Zo_dov's. A click closes
// an open menu: the menu is opened again wherever it closed on the way, "r" not taken
// included, until its time is over. Then wait for the read dialog that Zo_dov's thread opens
// after the command; set the path into its name box and read it back; press its OK button;
// wait until the dialog has closed, or tell what Zo_dov showed instead. Every wait ends within
// the reader's bound (kReaderBoundMs).
//
// Built with the MinGW cross compiler over MinGW's own headers, no other library.
#define _WIN32_WINNT 0x0A00
#include <windows.h>
#include <dlgs.h>
#include <shellapi.h>
#include <winternl.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/zodov_reader_protocol.h"
#include "platform/win32/utf8.h"

namespace {

namespace zr = platform::zodov_reader;
using zr::Outcome;
using zr::Report;
using zr::Step;

constexpr const char* kZodovTitle = "jw_win";
constexpr const wchar_t* kZodovImage = L"jw_win.exe";
constexpr int kPollMs = 5;
// How long a window of Zo_dov's must have stood to be taken for what it shows.
constexpr ULONGLONG kSettleMs = 1000;
// After 読込み, how many looks, how far apart, find Zo_dov's thread waiting for input with nothing
// opened before the command counts as one the closed menu never took.
constexpr int kIdleLooks = 3;
constexpr ULONGLONG kIdleLookGapMs = 150;

// The reader's own bound: every wait is cut to what is left of it.
class Deadline {
public:
    explicit Deadline(int ms) : end_(GetTickCount64() + static_cast<ULONGLONG>(ms)) {}
    // That long, or what is left of the bound where that is less.
    int cut(int ms) const {
        const ULONGLONG now = GetTickCount64();
        return now >= end_ ? 0 : static_cast<int>(std::min<ULONGLONG>(static_cast<ULONGLONG>(ms), end_ - now));
    }

private:
    ULONGLONG end_;
};

// From the reader's start.
const Deadline gBound(zr::kReaderBoundMs);

using platform::win32::utf8;
using platform::win32::wide;

std::wstring lower(std::wstring s) {
    for (wchar_t& c : s)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return s;
}

// The title of a window, as the window manager of Windows keeps it.
std::wstring titleOf(HWND w) {
    wchar_t text[1024] = L"";
    GetWindowTextW(w, text, 1024);
    return text;
}

std::wstring classOf(HWND w) {
    wchar_t name[64] = L"";
    GetClassNameW(w, name, 64);
    return name;
}

// The text a control of another process holds, asked of it (an edit box keeps its own); nothing
// when it does not answer.
std::optional<std::wstring> askedText(HWND w) {
    const Deadline asked(zr::kNameWaitMs);
    const auto wait = [&] { return static_cast<UINT>(gBound.cut(asked.cut(zr::kNameWaitMs))); };
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(w, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, wait(), &length)) return std::nullopt;
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(w, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL, wait(),
                             &copied))
        return std::nullopt;
    text.resize(copied < text.size() ? copied : text.size() - 1);
    return text;
}

// The texts a window shows in its static controls (a message box's message), icons left out,
// one line each.
std::wstring shownText(HWND w) {
    std::wstring text;
    EnumChildWindows(
        w,
        [](HWND child, LPARAM out) -> BOOL {
            if (lower(classOf(child)) != L"static" || !IsWindowVisible(child)) return TRUE;
            if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) return TRUE;
            const std::wstring t = titleOf(child);
            if (t.empty()) return TRUE;
            auto& all = *reinterpret_cast<std::wstring*>(out);
            if (!all.empty()) all += L"\n";
            all += t;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&text));
    return text;
}

std::wstring imageOf(DWORD process) {
    const HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (!h) return {};
    wchar_t path[MAX_PATH * 4] = L"";
    DWORD size = MAX_PATH * 4;
    if (!QueryFullProcessImageNameW(h, 0, path, &size)) size = 0;
    CloseHandle(h);
    return std::wstring(path, size);
}

std::wstring fileNameOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// What a file is, whatever path names it (another drive may reach the same folder): its file
// number, size and last write. The volume's serial number is left out: asking for it makes Wine
// complain on standard error where the drive's device cannot be read, as the root's cannot.
struct FileIdentity {
    LONGLONG index = 0;
    LONGLONG size = 0;
    LONGLONG written = 0;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(const std::wstring& path) {
    const HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    struct {
        LARGE_INTEGER IndexNumber;
    } internal{};
    IO_STATUS_BLOCK io{};
    FILE_STANDARD_INFO standard{};
    FILE_BASIC_INFO basic{};
    std::optional<FileIdentity> out;
    if (NtQueryInformationFile(h, &io, &internal, sizeof internal, FileInternalInformation) >= 0 &&
        GetFileInformationByHandleEx(h, FileStandardInfo, &standard, sizeof standard) &&
        GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic))
        out = FileIdentity{internal.IndexNumber.QuadPart, standard.EndOfFile.QuadPart, basic.LastWriteTime.QuadPart};
    CloseHandle(h);
    return out;
}

// A top-level window of the process, of the thread, that is shown.
struct Shown {
    HWND window;
    DWORD process;
    DWORD thread;
};

// The shown top-level windows, the top of the stacking order first (the one the user brought
// forward last).
std::vector<Shown> shownWindows() {
    std::vector<Shown> all;
    EnumWindows(
        [](HWND w, LPARAM out) -> BOOL {
            if (!IsWindowVisible(w) && !IsIconic(w)) return TRUE;
            DWORD process = 0;
            const DWORD thread = GetWindowThreadProcessId(w, &process);
            reinterpret_cast<std::vector<Shown>*>(out)->push_back({w, process, thread});
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&all));
    return all;
}

// A main window of Zo_dov: no owner, and shown by a process running "jw_win.exe".
bool isZodovMain(const Shown& s) {
    return GetWindow(s.window, GW_OWNER) == nullptr && lower(fileNameOf(imageOf(s.process))) == kZodovImage;
}

// Of the Zo_dov main windows that `of` accepts, the best match of the title, and of those the top
// of the stacking order.
template <class Of>
std::optional<Shown> findZodov(Of of) {
    std::optional<Shown> best;
    int bestRank = 0;
    for (const Shown& s : shownWindows()) {
        const int rank = zr::titleMatchRank(utf8(titleOf(s.window)), kZodovTitle);
        if (rank <= bestRank || !isZodovMain(s) || !of(s)) continue;
        best = s;
        bestRank = rank;
    }
    return best;
}

class Reader {
public:
    Reader(const Shown& zodov, HANDLE process, bool started)
        : main_(zodov.window), thread_(zodov.thread), process_(process), started_(started) {}

    Report read(const std::wstring& path);

private:
    enum class Wait { Done, Ended, TimedOut };
    // Waits until `done`, Zo_dov's end, or that long (cut to the bound).
    template <class Done>
    Wait waitUntil(int ms, Done done);
    bool alive() const { return WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }
    Report report(Outcome o, Step step = Step::None, const std::wstring& title = {}, const std::wstring& text = {});
    // Whether Zo_dov's thread answers a message within that time: it waits for input, in a loop
    // of its own, a menu's or a dialog's, and is not busy.
    bool answers(int ms) const {
        DWORD_PTR answer = 0;
        return SendMessageTimeoutW(main_, WM_NULL, 0, 0, SMTO_NORMAL, static_cast<UINT>(gBound.cut(ms)), &answer) != 0;
    }
    // The windows of Zo_dov's thread of that class: the shown ones, or all.
    std::vector<HWND> threadWindows(const wchar_t* cls, bool shownOnly = true) const;
    int openMenus() const { return static_cast<int>(threadWindows(L"#32768").size()); }
    // Whether Zo_dov's thread is still in a menu's loop: a menu's window goes before its loop
    // ends, and a menu command that comes meanwhile opens nothing.
    bool inMenuLoop() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(thread_, &info) && (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE));
    }
    // No menu of Zo_dov's is open or in its loop, and its thread waits for input: a menu that
    // was opened has closed.
    bool menuGone() const {
        return openMenus() == 0 && !inMenuLoop() && answers(kProbeMs) && openMenus() == 0 && !inMenuLoop();
    }
    // Ends a menu the reader opened; whether none is open now.
    bool closeMenus();
    // A shown window of Zo_dov's thread, other than `except` (and, with `newOnly`, one that came
    // after the menu command), that takes input while the main window does not: a modal window of
    // its own.
    HWND modalWindow(HWND except, bool newOnly = false) const;
    // Whether a window of Zo_dov's thread came after the menu command: only such a one is the read
    // dialog, or what Zo_dov opened instead; a dialog of its that was open before is neither.
    bool isNew(HWND w) const {
        return std::find(windowsBefore_.begin(), windowsBefore_.end(), w) == windowsBefore_.end();
    }
    // Whether a dialog, shown or not, came after the menu command.
    bool anyNewDialog() const;
    // The read dialog's name box; nothing when it has none the reader knows.
    static HWND nameBoxOf(HWND dialog);
    // The menu stopped short of the level of that step: Zo_dov ended (the wait ended so), the
    // level did not open, or it kept closing on the way; a menu the reader opened is closed.
    Report menuStopped(Step step, Wait w, bool keptClosing = false);
    // Opens 設定 → 環境設定ファイル; nothing when the submenu is open or the menu closed on the
    // way (`closed`: the caller opens it again), else the report.
    std::optional<Report> openReadMenu(bool& closed);
    // 読込み: the menu closes and Zo_dov's thread, handling the command, opens its read dialog
    // (`dialog`) or another window. Nothing when the read dialog opened or the closed menu never
    // took the command (`lost`: the caller opens it again), else the report.
    std::optional<Report> chooseRead(HWND& dialog, bool& lost);

    // How long Zo_dov's thread may take to answer a message while it waits for input.
    static constexpr int kProbeMs = 300;

    HWND main_;
    DWORD thread_;
    HANDLE process_;
    bool started_;
    std::vector<HWND> windowsBefore_;
};

Report Reader::report(Outcome o, Step step, const std::wstring& title, const std::wstring& text) {
    Report r;
    r.outcome = o;
    r.step = step;
    r.started = started_;
    r.title = utf8(title);
    r.text = utf8(text);
    return r;
}

template <class Done>
Reader::Wait Reader::waitUntil(int ms, Done done) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(gBound.cut(ms));
    for (;;) {
        if (done()) return Wait::Done;
        if (!alive()) return Wait::Ended;
        if (GetTickCount64() >= end) return Wait::TimedOut;
        WaitForSingleObject(process_, kPollMs);
    }
}

std::vector<HWND> Reader::threadWindows(const wchar_t* cls, bool shownOnly) const {
    // No class: every window.
    struct Look {
        const wchar_t* cls;
        bool shownOnly;
        std::vector<HWND> found;
    } look{cls, shownOnly, {}};
    EnumThreadWindows(
        thread_,
        [](HWND w, LPARAM l) -> BOOL {
            auto& look = *reinterpret_cast<Look*>(l);
            if ((!look.shownOnly || IsWindowVisible(w)) && (!look.cls || classOf(w) == look.cls))
                look.found.push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&look));
    return look.found;
}

bool Reader::anyNewDialog() const {
    for (const HWND d : threadWindows(L"#32770", false))
        if (isNew(d)) return true;
    return false;
}

bool Reader::closeMenus() {
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(main_, WM_CANCELMODE, 0, 0, SMTO_NORMAL, static_cast<UINT>(gBound.cut(zr::kAnswerWaitMs)),
                        &answer);
    return waitUntil(zr::kAnswerWaitMs, [&] { return openMenus() == 0; }) != Wait::TimedOut;
}

HWND Reader::modalWindow(HWND except, bool newOnly) const {
    for (const HWND w : threadWindows(nullptr)) {
        if (w == main_ || w == except || !IsWindowEnabled(w) || (newOnly && !isNew(w))) continue;
        if (classOf(w) == L"#32768") continue;  // a menu
        return w;
    }
    return nullptr;
}

HWND Reader::nameBoxOf(HWND dialog) {
    // The explorer dialog's name box is a combo box; the older dialog's an edit box.
    for (const int id : {cmb13, edt1})
        if (const HWND box = GetDlgItem(dialog, id); box && IsWindowVisible(box)) return box;
    return nullptr;
}

// Why a click ends the menu the reader opened, as Zo_dov's own messages show it. A click on
// Zo_dov's window is a click outside the menu, whose loop holds the mouse capture: the loop lets
// the capture go (WM_CAPTURECHANGED), ends (WM_EXITMENULOOP), and the click then reaches the
// window (WM_LBUTTONDOWN), as on Windows. A click on another program's window, the program's
// own included, changes nothing while Zo_dov's window is not the active one; once it is (the
// user clicked it, or brought it forward), the window manager gives the clicked window the
// focus, and Wine deactivates Zo_dov's window, sending it WM_CANCELMODE first (then
// WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS), whose default handling ends a menu's loop. Neither
// can be kept from happening from outside Zo_dov: the reader sees the menu gone and opens it
// again.
std::optional<Report> Reader::openReadMenu(bool& closed) {
    closed = false;
    // 設定(S): the menu bar's item, whose popup opens. The command is sent, not posted, so that
    // the reader learns when Zo_dov has handled it: the menu's loop runs inside its handling, so
    // a command that opened the menu is still being handled when the short wait ends, while one
    // handled at once opened a menu that closed before it could be seen, or none. One not
    // handled within the wait has been once a message sent after it is answered (a thread takes
    // the messages sent to it in order): the menu closed where none is open or in its loop then.
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(main_, WM_SYSCOMMAND, SC_KEYMENU, L's', SMTO_NORMAL, static_cast<UINT>(gBound.cut(kProbeMs)),
                        &answer);
    Wait w = waitUntil(zr::kMenuWaitMs, [&] { return openMenus() >= 1 || (closed = menuGone()); });
    if (w != Wait::Done) return menuStopped(Step::Menu, w);
    if (closed) return std::nullopt;
    // 環境設定ファイル(F), its submenu; unless the menu closed meanwhile.
    PostMessageW(main_, WM_SYSCHAR, L'f', 0);
    w = waitUntil(zr::kMenuWaitMs, [&] {
        const int open = openMenus();
        closed = open == 0;
        return open >= 2 || closed;
    });
    if (w != Wait::Done) return menuStopped(Step::Submenu, w);
    return std::nullopt;
}

std::optional<Report> Reader::chooseRead(HWND& dialog, bool& lost) {
    lost = false;
    PostMessageW(main_, WM_SYSCHAR, L'r', 0);
    // The main window is disabled before the dialog shows, and the dialog shows before its
    // controls may: a window without a name box counts as another once it has stood a while.
    // Zo_dov's thread, once the menu has closed, either handles the command (it is busy, a
    // dialog of its comes, or its main window is disabled), or, looked at a few times a while
    // apart, waits for input with nothing opened: the menu closed before it took the character.
    HWND other = nullptr;
    ULONGLONG otherSince = 0, lastLook = 0;
    int idleLooks = 0;
    const Wait opened = waitUntil(zr::kDialogWaitMs, [&] {
        for (const HWND d : threadWindows(L"#32770")) {
            if (isNew(d) && nameBoxOf(d)) {
                dialog = d;
                return true;
            }
        }
        const HWND modal = openMenus() == 0 && !IsWindowEnabled(main_) ? modalWindow(nullptr, true) : nullptr;
        if (modal != other) otherSince = GetTickCount64();
        other = modal;
        if (other && GetTickCount64() - otherSince >= kSettleMs) return true;
        if (GetTickCount64() - lastLook >= kIdleLookGapMs) {
            lastLook = GetTickCount64();
            const bool idle = IsWindowEnabled(main_) && !anyNewDialog() && menuGone() && !anyNewDialog();
            idleLooks = idle ? idleLooks + 1 : 0;
            lost = idleLooks >= kIdleLooks;
        }
        return lost;
    });
    if (opened == Wait::Ended) return report(Outcome::Ended, Step::Dialog);
    if (opened == Wait::TimedOut) {
        Report r = report(Outcome::NoDialog, Step::Dialog);
        r.menuLeftOpen = openMenus() > 0 && !closeMenus();
        return r;
    }
    if (lost || dialog) return std::nullopt;
    // A dialog of the common kind without a name box is a read dialog the reader cannot fill.
    const bool common = classOf(other) == L"#32770" && GetDlgItem(other, IDOK) && GetDlgItem(other, lst1);
    return report(common ? Outcome::NoNameBox : Outcome::OtherWindow, Step::Dialog, titleOf(other), shownText(other));
}

Report Reader::menuStopped(Step step, Wait w, bool keptClosing) {
    if (w == Wait::Ended) return report(Outcome::Ended, step);
    Report r = report(keptClosing ? Outcome::MenuKeptClosing : Outcome::MenuNotOpened, step);
    r.menuLeftOpen = !closeMenus();
    return r;
}

Report Reader::read(const std::wstring& path) {
    // A busy Zo_dov would take the menu's keys whenever it gets to them, long after the reader
    // has given up: none go to a Zo_dov that does not answer.
    if (!answers(zr::kAnswerWaitMs))
        return alive() ? report(Outcome::NotAnswering) : report(Outcome::Ended, Step::Menu);
    if (!IsWindowEnabled(main_)) {
        const HWND own = modalWindow(nullptr);
        return report(Outcome::Blocked, Step::None, own ? titleOf(own) : L"", own ? shownText(own) : L"");
    }
    if (openMenus() > 0) return report(Outcome::MenuOpen);
    // A minimised window opens its system menu for the menu keys.
    if (IsIconic(main_)) {
        ShowWindowAsync(main_, SW_RESTORE);
        if (const Wait w = waitUntil(zr::kMenuWaitMs, [&] { return !IsIconic(main_); }); w != Wait::Done)
            return menuStopped(Step::Menu, w);
    }
    windowsBefore_ = threadWindows(nullptr, false);

    // The menu is opened again wherever it closed on the way, until its time is over; a menu
    // that closed first ends its loop.
    const Deadline menuTime(zr::kMenuTimeMs);
    HWND dialog = nullptr;
    for (Step reached = Step::Menu;;) {
        bool closed = false, lost = false;
        if (std::optional<Report> stopped = openReadMenu(closed)) return *stopped;
        if (!closed) {
            reached = Step::Submenu;
            if (std::optional<Report> other = chooseRead(dialog, lost)) return *other;
            if (!lost) break;
        }
        const Wait w = waitUntil(menuTime.cut(zr::kMenuWaitMs), [&] { return openMenus() == 0 && !inMenuLoop(); });
        if (w == Wait::Ended) return menuStopped(reached, w);
        if (w == Wait::TimedOut || menuTime.cut(1) == 0) return menuStopped(reached, Wait::TimedOut, w == Wait::Done);
    }

    const HWND box = nameBoxOf(dialog);
    const HWND ok = GetDlgItem(dialog, IDOK);
    if (!ok) return report(Outcome::NoOkButton, Step::Dialog, titleOf(dialog));
    DWORD_PTR set = 0;
    if (!SendMessageTimeoutW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()), SMTO_NORMAL,
                             static_cast<UINT>(gBound.cut(zr::kNameWaitMs)), &set))
        return alive() ? report(Outcome::NameNotTaken, Step::Name) : report(Outcome::Ended, Step::Name);
    const std::optional<std::wstring> held = askedText(box);
    if (!alive()) return report(Outcome::Ended, Step::Name);
    if (held != path) return report(Outcome::NameNotTaken, Step::Name, {}, held.value_or(L""));

    PostMessageW(ok, BM_CLICK, 0, 0);
    // The dialog is looked at before the process: a dialog found gone while Zo_dov still ran was
    // closed by Zo_dov itself, which then reads the file, whatever becomes of Zo_dov after. A
    // dialog that goes as its process ends read nothing; one found gone only once the process
    // had ended may have gone either way.
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(gBound.cut(zr::kCloseWaitMs));
    for (;;) {
        const bool gone = !IsWindow(dialog) || !IsWindowVisible(dialog);
        const bool running = alive();
        if (gone) return running ? report(Outcome::Read) : report(Outcome::EndedAsDialogClosed, Step::Ok);
        if (!running) return report(Outcome::Ended, Step::Ok);
        if (const HWND message = modalWindow(dialog); message && GetWindow(message, GW_OWNER) == dialog)
            return report(Outcome::Message, Step::Ok, titleOf(message), shownText(message));
        if (GetTickCount64() >= end) return report(Outcome::DialogStaysOpen, Step::Ok);
        WaitForSingleObject(process_, kPollMs);
    }
}

// Starts the executable in its own folder, its standard input and output going nowhere (the
// program reads the reader's output until the reader ends, not until Zo_dov does), and waits
// until its main window takes input.
std::optional<Shown> startZodov(const std::wstring& exe, HANDLE& process, Report& failed) {
    const std::size_t slash = exe.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : exe.substr(0, slash + 1);
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE nothing = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWNORMAL;
    si.hStdInput = nothing;
    si.hStdOutput = nothing;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi{};
    std::wstring commandLine = L"\"" + exe + L"\"";
    const BOOL made = CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                     folder.empty() ? nullptr : folder.c_str(), &si, &pi);
    const DWORD error = GetLastError();
    if (nothing != INVALID_HANDLE_VALUE) CloseHandle(nothing);
    failed.started = false;
    if (!made) {
        wchar_t why[512] = L"";
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, why, 512,
                       nullptr);
        failed.outcome = Outcome::NotStarted;
        failed.step = Step::Start;
        failed.text = utf8(why);
        while (!failed.text.empty() && (failed.text.back() == '\n' || failed.text.back() == '\r'))
            failed.text.pop_back();
        return std::nullopt;
    }
    CloseHandle(pi.hThread);
    process = pi.hProcess;
    failed.started = true;
    // Windows tells when the process's main thread first waits for input: its window is made by
    // then. The window is looked for until the same wait is over.
    const int startWait = gBound.cut(zr::kStartWaitMs);
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(startWait);
    WaitForInputIdle(pi.hProcess, static_cast<DWORD>(startWait));
    for (;;) {
        for (const Shown& s : shownWindows())
            if (s.process == pi.dwProcessId && GetWindow(s.window, GW_OWNER) == nullptr && IsWindowVisible(s.window) &&
                !titleOf(s.window).empty())
                return s;
        if (WaitForSingleObject(pi.hProcess, 0) != WAIT_TIMEOUT) {
            failed.outcome = Outcome::Ended;
            failed.step = Step::Start;
            return std::nullopt;
        }
        if (GetTickCount64() >= end) {
            failed.outcome = Outcome::NoWindow;
            failed.step = Step::Start;
            return std::nullopt;
        }
        Sleep(50);
    }
}

Report run(int argc, wchar_t** argv) {
    const auto text = [&](int i) { return zr::fromHexArgument(utf8(argv[i])); };
    Report bad;
    bad.outcome = Outcome::BadArguments;
    if (argc < 3) return bad;
    const std::wstring mode = argv[1];
    std::optional<std::string> exe, file;
    if (mode == L"apply" && argc == 3) {
        file = text(2);
    } else if (mode == L"start" && argc == 4) {
        exe = text(2);
        file = text(3);
        if (!exe) return bad;
    } else {
        return bad;
    }
    if (!file) return bad;

    std::optional<Shown> zodov;
    if (exe) {
        // This folder's Zo_dov: one running that very file, wherever its path names it from.
        const std::optional<FileIdentity> wanted = identityOf(wide(*exe));
        zodov = findZodov([&](const Shown& s) { return wanted && identityOf(imageOf(s.process)) == wanted; });
    } else {
        zodov = findZodov([](const Shown&) { return true; });
    }
    HANDLE process = nullptr;
    bool started = false;
    if (!zodov && exe) {
        Report failed;
        zodov = startZodov(wide(*exe), process, failed);
        if (!zodov) return failed;
        started = true;
    }
    if (!zodov) {
        Report none;
        none.outcome = Outcome::NoZodov;
        return none;
    }
    if (!process) process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, zodov->process);
    if (!process) {
        Report gone;
        gone.outcome = Outcome::Ended;
        gone.step = Step::Menu;
        return gone;
    }
    return Reader(*zodov, process, started).read(wide(*file));
}

void writeLine(const std::string& line) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    writeLine(zr::formatBegin());
    const Report r = run(argc, argv);
    writeLine(zr::formatReport(r));
    return zr::exitCode(r.outcome);
}
