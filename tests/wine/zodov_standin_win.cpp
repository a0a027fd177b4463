// "Jw_win.exe" for the tests that run Zo_dov's part under the compatibility layer: a Win32
// program whose main window is titled "無題 - jw_win", with the menu 設定(&S) > 環境設定ファイル(&F)
// > 読込み(&R), which opens the common read dialog (GetOpenFileName) as Zo_dov's does. Built
// with the MinGW cross compiler; it runs under Wine, whose X11 windows then carry the class
// "jw_win.exe" that the program looks for.
//
// It appends UTF-8 lines to "standin.log" in its working folder, each "event<TAB>tag[<TAB>text]":
//   start   when its window shows
//   read    the dialog returned a file: the path it got
//   cancel  the dialog closed without a file
//   dialog  the read dialog has shown: the milliseconds since its menu command
//   end     it ends while its dialog holds a file name (PELKO_STANDIN_ENDS_WITH_NAME set)
//   focus   it moved its dialog's keyboard focus from the name box to the file list
//           (PELKO_STANDIN_FOCUS_ON_LIST set)
//   nokey   it took the key from its dialog's name box label (PELKO_STANDIN_NO_NAME_KEY set)
//   name    its dialog's name box came to hold this text (looked at every 10 ms)
//   key     a character that reached the main window (in Zo_dov a keyboard command), "^V"
//           for Ctrl+V
// The tag is the first command-line argument, else the Windows process id: two stand-ins in
// one folder tell their lines apart by it.
//
// It ends after PELKO_STANDIN_LIFE_S seconds (600 unless set), so that none outlives its test.
// PELKO_STANDIN_DIALOG_DELAY_MS holds up its first read dialog that long, as a loaded desktop
// holds up the compatibility layer's first dialog in a process; with PELKO_STANDIN_ENDS_WITH_NAME
// set it ends at once, as if killed, when a file name arrives in its read dialog; with
// PELKO_STANDIN_FOCUS_ON_LIST set its first read dialog, as it shows, gives the keyboard focus to
// its file list, as the user's click into the list gives it; with PELKO_STANDIN_NO_NAME_KEY set
// its read dialogs label their name box "ファイル名:", without the key (Alt+N) a dialog of another
// translation or template may lack, before they show; PELKO_STANDIN_KEY_DELAY_MS holds up its
// handling of each key pressed that long, as a loaded desktop holds up the compatibility layer.
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>
#include <shellapi.h>

#include <cstdlib>
#include <string>

namespace {

constexpr UINT kReadCommand = 101;
constexpr UINT_PTR kLifeTimer = 1;
constexpr UINT_PTR kDialogWatch = 2;
constexpr const wchar_t* kDialogTitle = L"環境設定ファイル読込み";

std::wstring gTag;
DWORD gAskedAt = 0;     // when the menu command asked for the read dialog
bool gDialogSeen = false;
bool gFirstDialog = true;
bool gFocusOnList = false;  // the next dialog moves its focus to its file list as it shows

std::string utf8(const std::wstring& w) {
    if (w.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), out.data(), n, nullptr, nullptr);
    return out;
}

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

// The file list of the read dialog: the list view inside its shell view.
void focusFileList(HWND dialog) {
    const HWND view = FindWindowExW(dialog, nullptr, L"SHELLDLL_DefView", nullptr);
    const HWND list = view ? FindWindowExW(view, nullptr, L"SysListView32", nullptr) : nullptr;
    if (!list) return;
    SetFocus(list);
    if (GetFocus() == list) logLine(L"focus");
}

// What the read dialog's name box holds: the edit of its combo box, or the edit of the old
// template.
std::wstring nameBoxText(HWND dialog) {
    wchar_t text[4096] = L"";
    if (GetDlgItemTextW(dialog, cmb13, text, 4096) == 0) GetDlgItemTextW(dialog, edt1, text, 4096);
    return text;
}

std::wstring gNameBox;  // what the open dialog's name box held at the last look

// Run by a timer of the main window while the read dialog's own loop runs.
void watchDialog() {
    const HWND dialog = FindWindowW(L"#32770", kDialogTitle);
    if (!dialog || !IsWindowVisible(dialog)) return;
    if (!gDialogSeen) {
        gDialogSeen = true;
        logLine(L"dialog", std::to_wstring(GetTickCount() - gAskedAt), true);
        if (gFocusOnList) focusFileList(dialog);
    }
    if (const std::wstring name = nameBoxText(dialog); name != gNameBox) {
        gNameBox = name;
        logLine(L"name", name, true);
    }
    if (!std::getenv("PELKO_STANDIN_ENDS_WITH_NAME")) return;
    wchar_t name[8] = L"";
    if (GetDlgItemTextW(dialog, cmb13, name, 8) > 0 || GetDlgItemTextW(dialog, edt1, name, 8) > 0) {
        logLine(L"end");
        TerminateProcess(GetCurrentProcess(), 3);
    }
}

// Run as the read dialog has been made, before it shows (PELKO_STANDIN_NO_NAME_KEY).
UINT_PTR CALLBACK withoutTheNameKey(HWND child, UINT msg, WPARAM, LPARAM lp) {
    if (msg != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lp)->code != CDN_INITDONE) return 0;
    if (SetDlgItemTextW(GetParent(child), stc3, L"ファイル名:")) logLine(L"nokey");
    return 0;
}

void readSettingsFile(HWND owner) {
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
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    if (std::getenv("PELKO_STANDIN_NO_NAME_KEY")) {
        ofn.Flags |= OFN_ENABLEHOOK;
        ofn.lpfnHook = withoutTheNameKey;
    }
    const BOOL read = GetOpenFileNameW(&ofn);
    KillTimer(owner, kDialogWatch);
    if (read) logLine(L"read", name, true);
    else logLine(L"cancel");
}

int gKeyDelayMs = 0;

// Sees every message the thread takes from its queue, the dialog's loop's too.
LRESULT CALLBACK slowKeys(int code, WPARAM removed, LPARAM lp) {
    const MSG* m = reinterpret_cast<const MSG*>(lp);
    if (code == HC_ACTION && removed == PM_REMOVE && (m->message == WM_KEYDOWN || m->message == WM_SYSKEYDOWN))
        Sleep(static_cast<DWORD>(gKeyDelayMs));
    return CallNextHookEx(nullptr, code, removed, lp);
}

LRESULT CALLBACK windowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_COMMAND:
        if (LOWORD(wp) == kReadCommand) readSettingsFile(w);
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
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(w, msg, wp, lp);
    }
}

HMENU makeMenu() {
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, kReadCommand, L"読込み(&R)...");
    AppendMenuW(file, MF_STRING | MF_GRAYED, kReadCommand + 1, L"保存(&W)...");
    HMENU settings = CreatePopupMenu();
    AppendMenuW(settings, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"環境設定ファイル(&F)");
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_STRING | MF_GRAYED, 201, L"ファイル(&E)");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(settings), L"設定(&S)");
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
    if (gKeyDelayMs > 0) SetWindowsHookExW(WH_GETMESSAGE, slowKeys, nullptr, GetCurrentThreadId());
    const int seconds = envNumber("PELKO_STANDIN_LIFE_S", 600);
    SetTimer(w, kLifeTimer, static_cast<UINT>(seconds) * 1000u, nullptr);
    ShowWindow(w, show == SW_HIDE ? SW_SHOWNORMAL : show);
    UpdateWindow(w);
    logLine(L"start");

    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 0;
}
