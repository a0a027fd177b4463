#pragma once
// The running Zo_dov under the Windows compatibility layer is an X11 window. This finds it by
// title and window class, activates it (through the window manager where one runs, by input
// focus and raising where none does) and types key strokes into it through XTest. Text that
// the keyboard map cannot type goes over through the clipboard: the layer does not follow key
// codes given other characters while it runs, so it would lose those characters.
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/backend.h"
#include "platform/system/wine_paths.h"
#include "platform/x11/x11_clipboard.h"

struct _XDisplay;

namespace platform::x11 {

class X11Zodov : public ZodovWindow {
public:
    // Connects to the display named, or to $DISPLAY when empty. Without a display every call
    // answers "not found" and nothing is sent. Paths are converted with the drives of the
    // compatibility layer's prefix (winePrefixFor).
    explicit X11Zodov(const std::string& displayName = {}, std::filesystem::path winePrefix = {});
    // Gives the borrowed key codes back.
    ~X11Zodov() override;
    X11Zodov(const X11Zodov&) = delete;
    X11Zodov& operator=(const X11Zodov&) = delete;

    using ZodovWindow::activate;
    using ZodovWindow::isRunning;
    bool isRunning(const std::string& title, const ZodovSought& sought) override;
    bool activate(const std::string& title, const ZodovSought& sought) override;
    bool dialogActive() override;
    bool dialogOpen() override;
    bool bringDialogForward() override;
    bool stillRunning() override;
    SendResult sendKeys(const std::vector<KeyStroke>& strokes) override;
    bool typesText(const std::string& text) override;
    bool keepClipboard() override;
    void restoreClipboard() override;
    std::string zodovPath(const std::string& path) override;
    std::string hostPath(const std::string& path) override;

    bool connected() const { return display_ != nullptr; }

    // The program's own clipboard, held by its toolkit: its text while the toolkit owns the
    // clipboard, nothing otherwise. The toolkit answers other programs only between the
    // program's events, so while keys go to Zo_dov the text is moved onto the offer, which
    // answers at any time.
    void setOwnClipboard(std::function<std::optional<std::string>()> own) { ownClipboard_ = std::move(own); }

    // The window class that marks a window as Zo_dov's.
    static constexpr const char* kWindowClass = "jw_win.exe";

    // How a window title matches the searched text: exactly, at its beginning, at its end
    // (letters compared without case); 0 when it does not match.
    static int titleMatchRank(const std::string& title, const std::string& wanted);

    // Characters the keyboard map lacks are typed on spare key codes that carry them for a
    // while. The receiving program looks the key up when it handles the event, which may be
    // long after the key went out; so a borrowed code keeps its character until no key has
    // used it for kKeymapHoldMs (given back at the next call after that, or when this object
    // ends), and a code is only given another character kRemapSettleMs after its last key.
    static constexpr int kKeymapHoldMs = 10000;
    static constexpr int kRemapSettleMs = 1000;
    // How long the window manager may take to bring a window to the front.
    static constexpr int kActivateWaitMs = 3000;
    // A pasted text: how long the receiving program may take to ask for it after its Ctrl+V,
    // and how long it stays on offer after its last request (a program may ask several times, in several forms).
    static constexpr int kPasteWaitMs = 3000;
    static constexpr int kPasteQuietMs = 300;
    // How long the receiving program may take to take note of the text on the clipboard before
    // Ctrl+V goes anyway.
    static constexpr int kPasteNoticeWaitMs = 3000;
    // A key down in the server before Zo_dov comes forward (the user's Return that started the
    // sending) is given this long to go up while the program's window is still in front, then
    // released; from then on a key down would repeat into Zo_dov, or turn our press of it into a
    // repeat, or add its modifier to ours: it is released at once, and looked for this often
    // until Zo_dov is in front. The server takes the release within kKeysReleaseWaitMs.
    static constexpr int kKeysUpWaitMs = 1000;
    static constexpr int kKeyWatchMs = 5;
    static constexpr int kKeysReleaseWaitMs = 500;

private:
    // The best matching verified window of the Zo_dov sought; of several that match as well,
    // the one highest in the stacking order.
    unsigned long findVerified(const std::string& title, const ZodovSought& sought);
    // Whether the window's process (_NET_WM_PID) is of the Zo_dov sought.
    bool isSought(unsigned long window, const ZodovSought& sought);
    // Zo_dov's class, shown or minimised, and shown by a process of the compatibility layer.
    bool isVerified(unsigned long window);
    // The client windows, bottom of the stack first: the window manager's stacking list, or
    // without one the order of the root's children.
    std::vector<unsigned long> stackingOrder(const std::vector<unsigned long>& treeOrder);
    // The window activated, or a window of the same program: owned by it through
    // WM_TRANSIENT_FOR, or of the same class and process (_NET_WM_PID).
    bool isZodovWindow(unsigned long window);
    // The top-level window that the window manager calls active, or without one the top-level
    // window holding the input focus; 0 when none.
    unsigned long activeWindow();
    // Whether the input focus lies on the window or inside it.
    bool focusWithin(unsigned long window);
    bool windowManagerRuns();
    // Without a window manager: a viewable window owned by the activated one (WM_TRANSIENT_FOR)
    // of the same process, stacked above it; 0 when there is none.
    unsigned long dialogAboveTarget();
    // A shown window that the activated Zo_dov opened, wherever it is stacked; 0 when none.
    unsigned long openDialog();
    // Brings the window forward: through the window manager, or raised and given the focus.
    void bringForward(unsigned long window);
    // Without a window manager, gives the window the input focus as a window manager does:
    // set, or asked for (WM_TAKE_FOCUS) where the window takes it itself.
    void giveFocus(unsigned long window);
    // Whether the input focus lies on a menu of the activated Zo_dov.
    bool zodovMenuHasFocus();
    // Whether a key pressed now reaches that window and no other: it is the active window and
    // holds the input focus (or, for the main window, a menu of it does), and without a window
    // manager no dialog of Zo_dov lies above it.
    bool keysReach(unsigned long window);
    // Releases the keys down while the check holds; false when the check fails or a key stays
    // down (one held on a keyboard that the server will not release for us).
    bool releaseKeysDown(const std::function<bool()>& check);
    // Types the keys while the check holds before each of them; false when it stopped holding.
    bool typeKeysyms(const std::vector<unsigned long>& keysyms, int modifiers, const std::function<bool()>& check);
    void giveBackKeyCodes(bool onlyIdle);
    // Puts the text on the clipboard (having kept what it held), waits until the receiver has
    // taken note of it, presses Ctrl+V once, and waits until the receiver has had it: Sent, or
    // why not. No other key goes with it: a key that selects the text of an edit box (Home,
    // Shift+End) moves the selection of a file list that has the focus, and a file selected
    // there puts its name into a dialog's name box. The text stays on offer until
    // restoreClipboard or another program takes the clipboard.
    SendEnd pasteText(const std::string& text, const std::function<bool()>& check);

    using Clock = std::chrono::steady_clock;
    struct Borrowed {
        unsigned long keysym;
        Clock::time_point lastUse;
    };

    _XDisplay* display_ = nullptr;
    WinePaths paths_;
    unsigned long target_ = 0;   // the window last activated
    long targetProcess_ = 0;     // its process (_NET_WM_PID), taken when it was activated
    // The window that the last check found in front (activate, dialogActive): the only one that
    // keys are sent to.
    unsigned long checked_ = 0;
    unsigned long dialog_ = 0;  // the dialog that dialogActive last found in front, or dialogOpen found
    std::size_t keysOut_ = 0;   // the keys typeKeysyms pressed since sendKeys began
    std::unique_ptr<ClipboardOffer> clipboard_;  // made when a text is first pasted
    std::optional<ClipboardContents> kept_;      // the clipboard as keepClipboard read it
    bool offered_ = false;                       // a text went onto the clipboard since
    std::function<std::optional<std::string>()> ownClipboard_;
    std::map<unsigned char, Borrowed> borrowed_;  // spare key code -> the character it carries
};

}  // namespace platform::x11
