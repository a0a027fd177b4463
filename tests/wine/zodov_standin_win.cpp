// "Jw_win.exe" for the tests that run Zo_dov's part under the compatibility layer: a Win32
// program whose main window is titled "無題 - jw_win", with the menu 設定(&S) > 環境設定ファイル(&F)
// > 読込み(&R), which opens the common read dialog (GetOpenFileName) as Zo_dov's does. Built
// with the MinGW cross compiler; it runs under Wine, whose X11 windows then carry the class
// "jw_win.exe" that the program looks for.
//
// It appends UTF-8 lines to "standin.log" in its working folder, each "event<TAB>tag[<TAB>text]":
//   start   when its window shows
//   read    the dialog returned a file: the path it got; it then opens and reads that file, as
//           Zo_dov does (unless PELKO_STANDIN_READS_NOTHING is set)
//   loaded  it read the file: how many bytes (-1: it could not open it)
//   cancel  the dialog closed without a file
//   asked   its menu command 読込み ran: the read dialog is to come
//   dialog  the read dialog has shown: the milliseconds since its menu command
//   end     it ends at the step PELKO_STANDIN_ENDS_AT names, or after a read
//           (PELKO_STANDIN_ENDS_AFTER_READ_MS): the step
//   focus   it moved its dialog's keyboard focus from the name box to the file list
//           (PELKO_STANDIN_FOCUS_ON_LIST set)
//   picked  it picked a file in its dialog's list, whose name the name box then holds
//           (PELKO_STANDIN_PICK_FILE set)
//   nokey   it took the key from its dialog's name box label (PELKO_STANDIN_NO_NAME_KEY set)
//   nobox   it hid its dialog's name box (PELKO_STANDIN_NO_NAME_BOX set)
//   own     it shows a window of its own over its main window (PELKO_STANDIN_OWN_WINDOW set)
//   other   its other dialog's name box held this text as the read dialog returned
//           (PELKO_STANDIN_OTHER_DIALOG set)
//   closedmenu  its menu closed before it took a character (PELKO_STANDIN_CLOSES_MENU set)
//   popup   a level of its menu opened: "settings" (設定) or "file" (環境設定ファイル)
//   msg     a message about a menu's loop, the activation, the focus or the capture reached its
//           main window (PELKO_STANDIN_TRACE set): its name, wParam and the tick count
//   refused it refused the file its dialog was given, with a message (PELKO_STANDIN_REFUSES_FILE)
//   name    its dialog's name box came to hold this text (looked at every 10 ms)
//   key     a character that reached the main window (in Zo_dov a keyboard command), "^V"
//           for Ctrl+V
// The tag is the first command-line argument, else the Windows process id: two stand-ins in
// one folder tell their lines apart by it.
//
// It ends after PELKO_STANDIN_LIFE_S seconds (600 unless set), so that none outlives its test.
// Set in its environment:
//   PELKO_STANDIN_DIALOG_DELAY_MS  holds up its first read dialog that long, as a loaded desktop
//                                  holds up the compatibility layer's first dialog in a process
//   PELKO_STANDIN_ENDS_AT          it ends at once, as if killed, at that step: "menu" as its menu
//                                  設定 opens, "submenu" as 環境設定ファイル opens, "dialog" as its
//                                  read dialog is made, "name" as a name is set into the dialog's
//                                  name box, "ok" as the dialog is given a file, before it closes
//   PELKO_STANDIN_ENDS_AFTER_READ_MS  it ends that long after its dialog has returned a file
//   PELKO_STANDIN_FOCUS_ON_LIST    its first read dialog gives the keyboard focus to its file list
//                                  as it is made, as the user's click into the list as it shows
//   PELKO_STANDIN_PICK_FILE        with it, the file of the list whose name begins so is picked as
//                                  well
//   PELKO_STANDIN_NO_NAME_KEY      its read dialogs label their name box "ファイル名:", without the
//                                  key (Alt+N) a dialog of another translation or template lacks
//   PELKO_STANDIN_NO_NAME_BOX      its read dialogs hide their name box
//   PELKO_STANDIN_OWN_WINDOW       it shows a message of its own as it starts, which disables its
//                                  main window until it is answered
//   PELKO_STANDIN_REFUSES_FILE     its read dialog refuses every file with a message of its own
//   PELKO_STANDIN_CLOSES_MENU      its first menu closes before its first character, as a click closes
//                                  an open menu; "submenu": once 環境設定ファイル has opened, before
//                                  the character meant for it (読込み's)
//   PELKO_STANDIN_OTHER_DIALOG     it shows a dialog of its own as it starts, with a name box (edt1)
//                                  and an OK button, which leaves its main window enabled
//   PELKO_STANDIN_TRACE            it logs the messages about its menu's loop (msg)
//   PELKO_STANDIN_READS_NOTHING    its read dialog returns a file, but it never opens it, as a
//                                  Zo_dov that refuses the name it was given
//   PELKO_STANDIN_KEY_DELAY_MS     holds up its handling of each key, character and menu command
//                                  that long, as a loaded desktop holds up the compatibility layer
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>
#include <shellapi.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win32/utf8.h"

namespace {

constexpr UINT kReadCommand = 101;
constexpr UINT kShowOwnWindow = WM_APP + 1;
constexpr UINT_PTR kLifeTimer = 1;
constexpr UINT_PTR kDialogWatch = 2;
constexpr UINT_PTR kEndTimer = 3;
constexpr const wchar_t* kDialogTitle = L"環境設定ファイル読込み";

std::wstring gTag;
DWORD gAskedAt = 0;     // when the menu command asked for the read dialog
bool gDialogSeen = false;
bool gFirstDialog = true;
bool gFocusOnList = false;  // the next dialog moves its focus to its file list as it shows
HMENU gSettingsMenu = nullptr, gFileMenu = nullptr;
WNDPROC gNameBoxProc = nullptr;
bool gClosesMenu = false;  // its next menu closes as it opens
bool gClosesSubmenu = false;  // it closes as its submenu opens
bool gMenuToClose = false;  // that menu is open, and closes at the next character

using platform::win32::utf8;

// One whole line appended at a time: the test reads the file while it grows.
void logLine(const wchar_t* event, const std::wstring& text = {}, bool withText = false) {
    std::wstring line = std::wstring(event) + L"\t" + gTag;
    if (withText) line += L"\t" + text;
    const std::string bytes = utf8(line) + "\n";
    const HANDLE f = CreateFileW(L"standin.log", FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(f);
}

int envNumber(const char* name, int otherwise) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : otherwise;
}

// Ends at once, as a Zo_dov that is killed, where PELKO_STANDIN_ENDS_AT names the step.
void endAt(const char* step) {
    const char* at = std::getenv("PELKO_STANDIN_ENDS_AT");
    if (!at || std::strcmp(at, step) != 0) return;
    std::wstring name;
    for (const char* c = step; *c; ++c) name += static_cast<wchar_t>(*c);
    logLine(L"end", name, true);
    TerminateProcess(GetCurrentProcess(), 3);
}

// The file list of the read dialog: the list view inside its shell view.
HWND fileList(HWND dialog) {
    const HWND view = FindWindowExW(dialog, nullptr, L"SHELLDLL_DefView", nullptr);
    return view ? FindWindowExW(view, nullptr, L"SysListView32", nullptr) : nullptr;
}

// What the read dialog's name box holds: the edit of its combo box, or the edit of the old
// template.
std::wstring nameBoxText(HWND dialog) {
    wchar_t text[4096] = L"";
    if (GetDlgItemTextW(dialog, cmb13, text, 4096) == 0) GetDlgItemTextW(dialog, edt1, text, 4096);
    return text;
}

void focusFileList(HWND dialog) {
    const HWND list = fileList(dialog);
    if (!list) return;
    SetFocus(list);
    if (GetFocus() == list) logLine(L"focus");
    const char* pick = std::getenv("PELKO_STANDIN_PICK_FILE");
    if (!pick || !*pick) return;
    // The file of the list whose name begins so, picked as the user's click picks it: its name
    // goes into the name box.
    std::wstring name;
    for (const char* c = pick; *c; ++c) name += static_cast<wchar_t>(*c);
    LVFINDINFOW find{};
    find.flags = LVFI_PARTIAL | LVFI_STRING;
    find.psz = name.c_str();
    const int item = static_cast<int>(SendMessageW(list, LVM_FINDITEMW, static_cast<WPARAM>(-1),
                                                   reinterpret_cast<LPARAM>(&find)));
    if (item < 0) return;
    ListView_SetItemState(list, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    logLine(L"picked", nameBoxText(dialog), true);
}

std::wstring gNameBox;  // what the open dialog's name box held at the last look
HWND gOtherDialog = nullptr;  // a dialog of its own, open beside the main window

// A dialog of the dialog class with a name box and an OK button, as the read dialog has, which
// the main window keeps working beside.
void showOtherDialog(HWND owner) {
    gOtherDialog = CreateWindowExW(0, L"#32770", L"表示設定", WS_POPUP | WS_CAPTION | WS_VISIBLE, 700, 60, 300, 140,
                                   owner, nullptr, nullptr, nullptr);
    CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", L"", WS_CHILD | WS_VISIBLE, 10, 10, 270, 24, gOtherDialog,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(edt1)), nullptr, nullptr);
    CreateWindowExW(0, L"Button", L"OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 10, 50, 80, 26, gOtherDialog,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), nullptr, nullptr);
}

// Run by a timer of the main window while the read dialog's own loop runs.
void watchDialog() {
    const HWND dialog = FindWindowW(L"#32770", kDialogTitle);
    if (!dialog || !IsWindowVisible(dialog)) return;
    if (!gDialogSeen) {
        gDialogSeen = true;
        logLine(L"dialog", std::to_wstring(GetTickCount() - gAskedAt), true);
    }
    if (const std::wstring name = nameBoxText(dialog); name != gNameBox) {
        gNameBox = name;
        logLine(L"name", name, true);
    }
}

// The name box, subclassed: a name set into it ends the stand-in (PELKO_STANDIN_ENDS_AT=name).
LRESULT CALLBACK nameBoxProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_SETTEXT) endAt("name");
    return CallWindowProcW(gNameBoxProc, w, msg, wp, lp);
}

// Runs as the read dialog has been made, before it shows, and as it is given a file.
UINT_PTR CALLBACK dialogHook(HWND child, UINT msg, WPARAM, LPARAM lp) {
    if (msg != WM_NOTIFY) return 0;
    const HWND dialog = GetParent(child);
    switch (reinterpret_cast<const NMHDR*>(lp)->code) {
    case CDN_INITDONE:
        endAt("dialog");
        // Before the dialog takes anything from outside, as a click into its list as it shows.
        if (gFocusOnList) focusFileList(dialog);
        if (std::getenv("PELKO_STANDIN_NO_NAME_KEY") && SetDlgItemTextW(dialog, stc3, L"ファイル名:")) logLine(L"nokey");
        if (std::getenv("PELKO_STANDIN_NO_NAME_BOX")) {
            for (const int id : {cmb13, edt1, stc3})
                if (const HWND c = GetDlgItem(dialog, id)) ShowWindow(c, SW_HIDE);
            logLine(L"nobox");
        }
        if (std::getenv("PELKO_STANDIN_ENDS_AT")) {
            for (const int id : {cmb13, edt1}) {
                const HWND box = GetDlgItem(dialog, id);
                if (!box) continue;
                // The combo box's edit takes the text set into the combo box.
                const HWND edit = FindWindowExW(box, nullptr, L"Edit", nullptr);
                const HWND into = id == cmb13 ? box : edit ? edit : box;
                gNameBoxProc = reinterpret_cast<WNDPROC>(
                    SetWindowLongPtrW(into, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(nameBoxProc)));
                break;
            }
        }
        return 0;
    case CDN_FILEOK:
        endAt("ok");
        if (!std::getenv("PELKO_STANDIN_REFUSES_FILE")) return 0;
        logLine(L"refused");
        MessageBoxW(dialog, L"この環境設定ファイルは読み込めません。", kDialogTitle, MB_OK | MB_ICONEXCLAMATION);
        SetWindowLongPtrW(child, DWLP_MSGRESULT, 1);
        return 1;
    default:
        return 0;
    }
}

// Opens the file and reads it whole, as Zo_dov reads a settings file; how many bytes it holds,
// -1 where it cannot be opened.
long long bytesIn(const wchar_t* path) {
    const HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return -1;
    long long total = 0;
    char buffer[4096];
    DWORD n = 0;
    while (ReadFile(h, buffer, sizeof buffer, &n, nullptr) && n > 0) total += n;
    CloseHandle(h);
    return total;
}

void readSettingsFile(HWND owner) {
    logLine(L"asked");
    gAskedAt = GetTickCount();
    gDialogSeen = false;
    gNameBox.clear();
    if (gFirstDialog) Sleep(static_cast<DWORD>(envNumber("PELKO_STANDIN_DIALOG_DELAY_MS", 0)));
    gFocusOnList = gFirstDialog && std::getenv("PELKO_STANDIN_FOCUS_ON_LIST");
    gFirstDialog = false;
    SetTimer(owner, kDialogWatch, 10, nullptr);
    wchar_t name[4096] = L"";
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = L"環境設定ファイル (*.jwf)\0*.jwf\0すべてのファイル (*.*)\0*.*\0";
    ofn.lpstrFile = name;
    ofn.nMaxFile = sizeof name / sizeof name[0];
    ofn.lpstrTitle = kDialogTitle;
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_ENABLEHOOK;
    ofn.lpfnHook = dialogHook;
    const BOOL read = GetOpenFileNameW(&ofn);
    KillTimer(owner, kDialogWatch);
    if (!read) {
        logLine(L"cancel");
        return;
    }
    logLine(L"read", name, true);
    if (!std::getenv("PELKO_STANDIN_READS_NOTHING")) logLine(L"loaded", std::to_wstring(bytesIn(name)), true);
    if (gOtherDialog) {
        wchar_t other[4096] = L"";
        GetDlgItemTextW(gOtherDialog, edt1, other, 4096);
        logLine(L"other", other, true);
    }
    if (const int after = envNumber("PELKO_STANDIN_ENDS_AFTER_READ_MS", -1); after >= 0)
        SetTimer(owner, kEndTimer, static_cast<UINT>(after), nullptr);
}

int gKeyDelayMs = 0;

// Sees every message the thread takes from its queue, the dialog's loop's and the menu's too.
LRESULT CALLBACK slowKeys(int code, WPARAM removed, LPARAM lp) {
    const MSG* m = reinterpret_cast<const MSG*>(lp);
    if (code == HC_ACTION && removed == PM_REMOVE &&
        (m->message == WM_KEYDOWN || m->message == WM_SYSKEYDOWN || m->message == WM_CHAR ||
         m->message == WM_SYSCOMMAND))
        Sleep(static_cast<DWORD>(gKeyDelayMs));
    return CallNextHookEx(nullptr, code, removed, lp);
}

// The first character that comes for the menu that is to close finds it closed: the menu ends,
// and the character reaches nothing, as when the user's click closed the menu while the menu's
// keys were on their way.
LRESULT CALLBACK closesMenu(int code, WPARAM removed, LPARAM lp) {
    MSG* m = reinterpret_cast<MSG*>(lp);
    if (code == HC_ACTION && gMenuToClose && (m->message == WM_SYSCHAR || m->message == WM_CHAR)) {
        gMenuToClose = false;
        logLine(L"closedmenu");
        EndMenu();
        m->message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, removed, lp);
}

bool gTrace = false;

void trace(UINT msg, WPARAM wp) {
    const wchar_t* name = nullptr;
    switch (msg) {
    case WM_ACTIVATE: name = L"WM_ACTIVATE"; break;
    case WM_ACTIVATEAPP: name = L"WM_ACTIVATEAPP"; break;
    case WM_NCACTIVATE: name = L"WM_NCACTIVATE"; break;
    case WM_MOUSEACTIVATE: name = L"WM_MOUSEACTIVATE"; break;
    case WM_SETFOCUS: name = L"WM_SETFOCUS"; break;
    case WM_KILLFOCUS: name = L"WM_KILLFOCUS"; break;
    case WM_CAPTURECHANGED: name = L"WM_CAPTURECHANGED"; break;
    case WM_CANCELMODE: name = L"WM_CANCELMODE"; break;
    case WM_ENTERMENULOOP: name = L"WM_ENTERMENULOOP"; break;
    case WM_EXITMENULOOP: name = L"WM_EXITMENULOOP"; break;
    case WM_LBUTTONDOWN: name = L"WM_LBUTTONDOWN"; break;
    default: return;
    }
    logLine(L"msg", std::wstring(name) + L" " + std::to_wstring(wp) + L" " + std::to_wstring(GetTickCount()), true);
}

LRESULT CALLBACK windowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (gTrace) trace(msg, wp);
    switch (msg) {
    case WM_COMMAND:
        if (LOWORD(wp) == kReadCommand) readSettingsFile(w);
        return 0;
    case WM_INITMENUPOPUP:
        if (reinterpret_cast<HMENU>(wp) == gSettingsMenu) {
            logLine(L"popup", L"settings", true);
            endAt("menu");
            // Its first menu closes before it takes a character, as a click elsewhere closes it
            // (closesMenu).
            if (gClosesMenu && !gClosesSubmenu) {
                gClosesMenu = false;
                gMenuToClose = true;
            }
        }
        if (reinterpret_cast<HMENU>(wp) == gFileMenu) {
            logLine(L"popup", L"file", true);
            endAt("submenu");
            if (gClosesMenu && gClosesSubmenu) {
                gClosesMenu = false;
                gMenuToClose = true;
            }
        }
        return 0;
    case kShowOwnWindow:
        logLine(L"own");
        MessageBoxW(w, L"図面を保存しますか？", L"jw_win", MB_YESNO | MB_ICONQUESTION);
        return 0;
    case WM_CHAR: {
        const wchar_t c = static_cast<wchar_t>(wp);
        std::wstring text = c < 0x20 ? std::wstring(L"^") + static_cast<wchar_t>(c + 0x40) : std::wstring(1, c);
        logLine(L"key", text, true);
        return 0;
    }
    case WM_TIMER:
        if (wp == kLifeTimer) DestroyWindow(w);
        if (wp == kDialogWatch) watchDialog();
        if (wp == kEndTimer) {
            logLine(L"end", L"read", true);
            TerminateProcess(GetCurrentProcess(), 3);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(w, msg, wp, lp);
    }
}

HMENU makeMenu() {
    gFileMenu = CreatePopupMenu();
    AppendMenuW(gFileMenu, MF_STRING, kReadCommand, L"読込み(&R)...");
    AppendMenuW(gFileMenu, MF_STRING | MF_GRAYED, kReadCommand + 1, L"保存(&W)...");
    gSettingsMenu = CreatePopupMenu();
    AppendMenuW(gSettingsMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(gFileMenu), L"環境設定ファイル(&F)");
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_STRING | MF_GRAYED, 201, L"ファイル(&E)");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(gSettingsMenu), L"設定(&S)");
    return bar;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    gTag = argc > 1 && argv ? argv[1] : std::to_wstring(GetCurrentProcessId());

    WNDCLASSW wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"ZodovStandIn";
    RegisterClassW(&wc);
    HWND w = CreateWindowExW(0, wc.lpszClassName, L"無題 - jw_win", WS_OVERLAPPEDWINDOW, 40, 40, 640, 400, nullptr,
                             makeMenu(), instance, nullptr);
    if (!w) return 1;
    gKeyDelayMs = envNumber("PELKO_STANDIN_KEY_DELAY_MS", 0);
    gClosesMenu = std::getenv("PELKO_STANDIN_CLOSES_MENU") != nullptr;
    gClosesSubmenu = gClosesMenu && std::string(std::getenv("PELKO_STANDIN_CLOSES_MENU")) == "submenu";
    gTrace = std::getenv("PELKO_STANDIN_TRACE") != nullptr;
    if (gKeyDelayMs > 0) SetWindowsHookExW(WH_GETMESSAGE, slowKeys, nullptr, GetCurrentThreadId());
    if (gClosesMenu) SetWindowsHookExW(WH_GETMESSAGE, closesMenu, nullptr, GetCurrentThreadId());
    const int seconds = envNumber("PELKO_STANDIN_LIFE_S", 600);
    SetTimer(w, kLifeTimer, static_cast<UINT>(seconds) * 1000u, nullptr);
    ShowWindow(w, show == SW_HIDE ? SW_SHOWNORMAL : show);
    UpdateWindow(w);
    logLine(L"start");
    if (std::getenv("PELKO_STANDIN_OWN_WINDOW")) PostMessageW(w, kShowOwnWindow, 0, 0);
    if (std::getenv("PELKO_STANDIN_OTHER_DIALOG")) showOtherDialog(w);

    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 0;
}
