#pragma once
// The one seam between the program and the outside world: showing forms, modal loops, message
// boxes and dialogs, clipboard, fonts, screen, help and web, the running Zo_dov (its window, and
// reading a file through it), the single-instance lock, the clock and the input hold.
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/forms/common.h"
#include "platform/system/single_instance.h"
#include "platform/system/zodov_reader_protocol.h"
#include "platform/text/era_date.h"

namespace platform {

class Form;

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
// The button that answered a message box. A box closed by its close button or Escape answers
// with its way out (Ok, No without Cancel, else Cancel): that is the user's answer too.
// NoAnswer: the box ended without the user ever answering it (it went with its parent, or was
// put away unseen). Each caller does what is true then: the write window says that nothing was
// written; the value set, a read and a deletion change nothing, as いいえ does there, and say
// nothing, since the values the user sees stay as they were.
enum class MsgResult { NoAnswer = 0, Ok = 1, Cancel = 2, Yes = 6, No = 7 };

struct MessageRequest {
    std::string text;
    std::string title;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 1;  // 1 the first button, 2 the second, 3 the third
};

struct FileFilter {
    std::string description;  // "環境設定ファイル (*.jwf)"
    std::string pattern;      // "*.jwf"
};

struct OpenFileRequest {
    std::string title;
    std::vector<FileFilter> filters;
    std::string initialDir;
    std::string initialFile;  // the name of the file preselected in initialDir
};

struct FolderRequest {
    std::string title;
    std::string startFolder;  // preselected when it exists
    std::string statusText;   // shown while the dialog is open
};

struct ScreenInfo {
    int widthTwips = 0;
    int heightTwips = 0;
    double twipsPerPixelX = 15.0;
    double twipsPerPixelY = 15.0;
};

// The usable area of one screen in twips, in the coordinates of window positions: the desktop
// that all screens share (a screen left of or above the primary one may have negative places).
struct ScreenArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool operator==(const ScreenArea&) const = default;
};

struct TextExtent {
    int width = 0;
    int height = 0;
};

// The font the system provides for a face name asked for in a character set.
struct FontMatch {
    std::string face;
    int charset = kAnsiCharset;
    bool operator==(const FontMatch&) const = default;
};

struct PixelPoint {
    int x = 0;
    int y = 0;
};

// A local date and time as the clock gives it.
using DateTime = text::DateTime;

// Which running Zo_dov a call means: any (the default), or only one running that executable (a
// Zo_dov started from that program folder). Whichever is meant, a window counts only when it has
// Zo_dov's class and a process of the compatibility layer shows it.
struct ZodovSought {
    std::filesystem::path executable;
};

// A settings file for Zo_dov to read through its menu 設定 → 環境設定ファイル → 読込み: our path of
// the file; and, for the start after writing, this program folder's executable, whose running
// Zo_dov reads it, or which is started first where none runs.
struct ZodovReadRequest {
    std::string file;
    std::filesystem::path startExecutable;
};

// How a run of the Win32 reader (zodov_reader_protocol.h) ended: it reported (`report` tells
// how Zo_dov took the file); its program is not beside ours (`readerBuilt` tells whether this
// build made it: a build without the MinGW cross compiler makes none); no "wine" is on the PATH;
// a path Zo_dov would be given is one no Windows program can open, `PathTooLong` (Windows'
// kMaxWindowsPath characters or more) or `PathCharacters` (a character Windows does not allow in
// a name), found before the reader runs (`path` holds it as Zo_dov would see it); it could not be
// run; it ended without a report (`exitCode`, -1 where a signal ended it); it ran beyond its
// bound and was ended; it reported a read, but Zo_dov never opened the file (`NotOpened`, the
// report kept: its read dialog closed without reading it).
enum class ZodovReaderRun { Reported, Missing, NoWine, PathTooLong, PathCharacters, NotRun, NoReport, Overran, NotOpened };

// The length at which a path is too long for a Windows program: its buffers for a path hold 260
// characters with the terminating null.
inline constexpr std::size_t kMaxWindowsPath = 260;

struct ZodovReadResult {
    ZodovReaderRun run = ZodovReaderRun::Reported;
    zodov_reader::Report report;
    int exitCode = 0;
    std::string reader;  // our path of the reader's program
    bool readerBuilt = false;
    std::string path;  // the path at fault, as Zo_dov would see it
    // The user's locale is not a UTF-8 one and a path handed over holds characters beyond ASCII:
    // the compatibility layer cannot name such a file in that locale, neither in a reader run in
    // it nor in a Zo_dov started in it (an apply's reader runs in C.UTF-8, but the Zo_dov it
    // reaches may well have been started in the user's locale).
    bool localeCannotNamePaths = false;
    bool read() const { return run == ZodovReaderRun::Reported && report.outcome == zodov_reader::Outcome::Read; }
};

// The running Zo_dov: finding its window, bringing it forward, and having it read a settings file
// through its own windows.
class ZodovWindow {
public:
    virtual ~ZodovWindow() = default;
    // Whether a window of Zo_dov whose title matches runs (finding it is enough), of the Zo_dov
    // sought.
    virtual bool isRunning(const std::string& title, const ZodovSought& sought) = 0;
    bool isRunning(const std::string& title) { return isRunning(title, {}); }
    // Brings the Zo_dov window whose title matches, of the Zo_dov sought, to the front; false when
    // none could be. Among several that match as well, the one highest in the stacking order: the
    // one the user brought forward last. A key still down (the user's Return that pressed the
    // button, held) is waited for, then released, before it comes forward, and a key found down
    // from there until Zo_dov is in front is released at once, so that no repeat of it reaches
    // Zo_dov; a key that stays down leaves it where it is (false).
    virtual bool activate(const std::string& title, const ZodovSought& sought) = 0;
    bool activate(const std::string& title) { return activate(title, {}); }
    // Makes Zo_dov read the file through its own windows (the Win32 reader under the
    // compatibility layer), and says how that went; bounded in time (zodov_reader::kRunBoundMs).
    // Nothing is typed and the clipboard is not touched.
    virtual ZodovReadResult readFile(const ZodovReadRequest& request) = 0;
    // The path under which Zo_dov sees a file of ours.
    virtual std::string zodovPath(const std::string& path) = 0;
    // Our path of a file that Zo_dov names (a path of ours stays as it is); "" when it names
    // nothing we can reach.
    virtual std::string hostPath(const std::string& path) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Forms. The backend builds a view when a form loads and drops it when it unloads.
    virtual void formLoaded(Form& f) = 0;
    virtual void formUnloaded(Form& f) = 0;
    virtual void showForm(Form& f) = 0;
    virtual void hideForm(Form& f) = 0;
    // Runs until the form is unloaded or hidden.
    virtual void runModal(Form& f) = 0;
    virtual void doEvents() = 0;
    // Lets the window system finish what the program's own windows asked of it, within a
    // bounded wait: a modal window that has closed hands the activation back to the window it
    // opened over now, a modal window open takes it from the window beneath it, and the window
    // manager has done so. Called before an outside window is brought to the front, so that
    // nothing of ours takes the front back from it later.
    virtual void settleWindows() = 0;
    // A new control was added to a loaded form (a control array growing at run time).
    virtual void controlAdded(Form& f) { (void)f; }
    // A window could not open: what it threw while loading or showing. The program has told
    // the user in a box; a test backend counts it as a fault of the test.
    virtual void windowFailed(std::string_view window, const std::exception& error) {
        (void)window;
        (void)error;
    }

    // Size in twips that a text takes in the font, lines split at CR or LF; labels that size
    // themselves to their caption use it. The estimate here counts half-width cells.
    virtual TextExtent measureText(const Font& font, const std::string& text);
    // Height in twips of a list box in the font that shows `entries` whole entries, its border
    // included, as the backend draws lists; 0 when the backend draws none (the caller keeps the
    // designed height).
    virtual int listHeight(const Font& font, int entries) {
        (void)font;
        (void)entries;
        return 0;
    }

    virtual MsgResult messageBox(const MessageRequest& request) = 0;
    virtual std::optional<std::string> openFileDialog(const OpenFileRequest& request) = 0;
    virtual std::optional<std::string> folderDialog(const FolderRequest& request) = 0;

    virtual void setClipboardText(const std::string& text) = 0;
    // The installed font families, one name per typeface, in the platform's order.
    virtual std::vector<std::string> fontFamilies() = 0;
    // Asks for a font of the face in the character set and reports the face name and character
    // set of the font the system really provides (another face when it has none of that name,
    // another character set when the face cannot show that one).
    virtual FontMatch matchFont(const std::string& face, int charset) = 0;

    // The primary screen.
    virtual ScreenInfo screen() = 0;
    // Every screen, the primary one first.
    virtual std::vector<ScreenArea> screens() = 0;
    // The mouse pointer's position on the screen, in pixels.
    virtual PixelPoint cursorPos() = 0;
    // The colour of the screen pixel at x, y (pixels), whatever window shows it; nothing when
    // it cannot be read.
    virtual std::optional<Color> pixelAt(int x, int y) = 0;
    // Every mouse-button press goes to the form's window until releaseMouse (Forms keeps which
    // form holds the capture and calls these).
    virtual void captureMouse(Form& f) = 0;
    virtual void releaseMouse() = 0;

    // Opens a help file with the desktop's opener; false when it could not be opened.
    virtual bool openHelp(const std::string& path) = 0;
    // Closes every help window the program opened, where the platform can.
    virtual void closeAllHelp() = 0;
    virtual bool openUrl(const std::string& url) = 0;
    virtual ZodovWindow& zodov() = 0;

    // Takes the lock (SingleInstanceLock) that makes this the only running instance of the
    // program folder whose lock file is named.
    virtual InstanceLock acquireSingleInstance(const std::filesystem::path& lockFile) = 0;

    virtual DateTime now() = 0;
    // The input hold, for as long as the program waits on Zo_dov: its windows keep painting,
    // moving and answering the window system, but take no input from the user (a click, a key, a
    // close, files dropped), which could start a second apply or close a window under the one
    // running, and the pointer over them shows that the program is busy. Holds nest; the input
    // comes back when the last ends. Taken through HeldInput.
    // Nothing that waits for the user's answer opens while a hold runs (a message box, a file or
    // folder dialog, a modal window): the hold keeps the user's clicks and keys from it too, and
    // the program would wait for an answer that cannot come. A caller ends its hold (the
    // HeldInput's scope) before it tells or asks the user anything; the headless backend fails
    // a test whose program opens one under a hold.
    virtual void holdInput() {}
    virtual void releaseInput() {}
};

// One input hold of the backend's for as long as the scope runs: a wait made of many calls and
// pauses runs inside one, so that no click slips through between them.
class HeldInput {
public:
    explicit HeldInput(Backend& backend) : backend_(backend) { backend_.holdInput(); }
    ~HeldInput() { backend_.releaseInput(); }
    HeldInput(const HeldInput&) = delete;
    HeldInput& operator=(const HeldInput&) = delete;

private:
    Backend& backend_;
};

}  // namespace platform
