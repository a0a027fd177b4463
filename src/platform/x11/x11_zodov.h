#pragma once
// The running Zo_dov under the Windows compatibility layer is an X11 window. This finds it by
// title and window class and brings it forward (through the window manager where one runs, by
// input focus and raising where none does). Reading a file is Zo_dov's own business, done
// through its windows by the Win32 reader (platform/system/zodov_reader.h), which this hands
// the read to.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/system/backend.h"
#include "platform/system/wine_paths.h"
#include "platform/system/zodov_reader.h"

struct _XDisplay;

namespace platform::x11 {

class X11Zodov : public ZodovWindow {
public:
    // Connects to the display named, or to $DISPLAY when empty. Without a display every call
    // answers "not found" and nothing is brought forward. Paths are converted with the drives of
    // the compatibility layer's prefix (winePrefixFor), in which the reader (its program given)
    // runs.
    explicit X11Zodov(const std::string& displayName = {}, std::filesystem::path winePrefix = {},
                      std::filesystem::path reader = {});
    ~X11Zodov() override;
    X11Zodov(const X11Zodov&) = delete;
    X11Zodov& operator=(const X11Zodov&) = delete;

    using ZodovWindow::activate;
    using ZodovWindow::isRunning;
    bool isRunning(const std::string& title, const ZodovSought& sought) override;
    bool activate(const std::string& title, const ZodovSought& sought) override;
    ZodovReadResult readFile(const ZodovReadRequest& request) override { return reader_.read(request); }
    std::string zodovPath(const std::string& path) override;
    std::string hostPath(const std::string& path) override;

    bool connected() const { return display_ != nullptr; }

    // The window class that marks a window as Zo_dov's.
    static constexpr const char* kWindowClass = "jw_win.exe";

    // How long the window manager may take to bring a window to the front.
    static constexpr int kActivateWaitMs = 3000;
    // A key down in the server before Zo_dov comes forward (the user's Return that pressed the
    // button) is given this long to go up while the program's window is still in front, then
    // released; from then on a key down would repeat into Zo_dov: it is released at once, and
    // looked for this often until Zo_dov is in front. The server takes the release within
    // kKeysReleaseWaitMs.
    static constexpr int kKeysUpWaitMs = 1000;
    static constexpr int kKeyWatchMs = 5;
    static constexpr int kKeysReleaseWaitMs = 500;

private:
    // The best matching verified window of the Zo_dov sought; of several that match as well,
    // the one highest in the stacking order.
    unsigned long findVerified(const std::string& title, const ZodovSought& sought);
    // Whether the window's process (_NET_WM_PID) runs the executable sought.
    bool isSought(unsigned long window, const ZodovSought& sought);
    // Zo_dov's class, shown or minimised, and shown by a process of the compatibility layer.
    bool isVerified(unsigned long window);
    // The client windows, bottom of the stack first: the window manager's stacking list, or
    // without one the order of the root's children.
    std::vector<unsigned long> stackingOrder(const std::vector<unsigned long>& treeOrder);
    // The window brought forward, or a window of the same program: owned by it through
    // WM_TRANSIENT_FOR (its dialog, a message of its own), or of the same class and process
    // (_NET_WM_PID).
    bool isZodovWindow(unsigned long window, unsigned long target);
    // The top-level window that the window manager calls active, or without one the top-level
    // window holding the input focus; 0 when none.
    unsigned long activeWindow();
    bool windowManagerRuns();
    // Brings the window forward: through the window manager, or raised and given the focus.
    void bringForward(unsigned long window);
    // Without a window manager, gives the window the input focus as a window manager does:
    // set, or asked for (WM_TAKE_FOCUS) where the window takes it itself.
    void giveFocus(unsigned long window);
    // Releases the keys down; false when a key stays down (one held on a keyboard that the
    // server will not release for us).
    bool releaseKeysDown();

    _XDisplay* display_ = nullptr;
    WinePaths paths_;
    ZodovReader reader_;
};

}  // namespace platform::x11
