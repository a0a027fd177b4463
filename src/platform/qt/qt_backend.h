#pragma once
// The Qt 6 backend: real windows for the forms, modal loops, and the system services of the
// program. Construct it after the QApplication; destroy the Forms registry before it.
#include <QMargins>
#include <QPointer>
#include <map>
#include <set>
#include <memory>
#include <vector>

#include "platform/qt/input_hold.h"
#include "platform/system/backend.h"
#include "platform/system/single_instance.h"

class QEventLoop;
class QFileDialog;
class QTranslator;
class QWidget;

namespace platform {
class Control;
class Forms;
}  // namespace platform

namespace platform::qt {

class FormView;

class QtBackend : public Backend {
public:
    QtBackend();
    ~QtBackend() override;
    QtBackend(const QtBackend&) = delete;
    QtBackend& operator=(const QtBackend&) = delete;

    // Runs the application's event loop until no form is loaded any more; returns 0.
    int exec(Forms& forms);

    // Twips per pixel, from the primary screen's logical DPI.
    double twipsPerPixelX() const { return tppX_; }
    double twipsPerPixelY() const { return tppY_; }

    // The window of a loaded form and the widget of one of its controls; nullptr when there is
    // none (an unloaded form, a timer).
    QWidget* windowOf(const Form& f) const;
    QWidget* widgetOf(const Control& c) const;

    // Frame margins last seen on a decorated window, used to size windows before they show.
    QMargins knownFrameMargins(bool decorated) const;
    void noteFrameMargins(const QMargins& m);

    void formLoaded(Form& f) override;
    void formUnloaded(Form& f) override;
    void showForm(Form& f) override;
    void hideForm(Form& f) override;
    void runModal(Form& f) override;
    void doEvents() override;
    void settleWindows() override;
    void controlAdded(Form& f) override;

    TextExtent measureText(const Font& font, const std::string& text) override;
    int listHeight(const Font& font, int entries) override;
    MsgResult messageBox(const MessageRequest& request) override;
    std::optional<std::string> openFileDialog(const OpenFileRequest& request) override;
    std::optional<std::string> folderDialog(const FolderRequest& request) override;

    void setClipboardText(const std::string& text) override;
    std::vector<std::string> fontFamilies() override;
    FontMatch matchFont(const std::string& face, int charset) override;

    ScreenInfo screen() override;
    std::vector<ScreenArea> screens() override;
    PixelPoint cursorPos() override;
    std::optional<Color> pixelAt(int x, int y) override;
    void captureMouse(Form& f) override;
    void releaseMouse() override;

    bool openHelp(const std::string& path) override;
    void closeAllHelp() override {}
    bool openUrl(const std::string& url) override;

    ZodovWindow& zodov() override;
    // The Win32 reader's program, where it is not the one beside the executable (the tests'
    // build puts it in the program's folder of the build); before the first call to zodov().
    void setZodovReader(std::filesystem::path reader) { zodovReader_ = std::move(reader); }

    InstanceLock acquireSingleInstance(const std::filesystem::path& lockFile) override;

    DateTime now() override;
    void holdInput() override;
    void releaseInput() override;

private:
    struct ModalRun {
        Form* form;
        QEventLoop* loop;
        bool done;
        QPointer<QWidget> owner;   // the window it opened over, activated again when it ends
        bool handedBack = false;   // settleWindows did that already
    };
    // The form's view, built now if it was not yet; viewBuilt only looks.
    FormView* viewOf(const Form& f) const;
    FormView* viewBuilt(const Form& f) const;
    void endModal(const Form& f);
    void buildViewForTimers(Form& f);
    // Whether the widget is the window of a loaded form, on the screen.
    bool holdsShownWindow(const QWidget* w) const;
    QWidget* dialogParent() const;
    // Runs the dialog (taking it over) and deletes it afterwards, unless its parent did.
    std::optional<std::string> runFileDialog(QFileDialog* dialog);
    void placeOverParent(QWidget& dialog) const;

    // A form's widgets are built when it is first needed (shown, a widget asked for), not at its
    // load: the main window loads before the start-up question and is not seen until that is
    // answered. The forms loaded and not built yet are kept told of their design frame.
    mutable std::map<const Form*, FormView*> views_;
    mutable std::set<const Form*> unbuilt_;
    std::vector<ModalRun*> modalRuns_;
    QEventLoop* mainLoop_ = nullptr;
    double tppX_ = 15.0, tppY_ = 15.0;
    QMargins frameMargins_;
    bool frameMarginsKnown_ = false;
    SingleInstanceLock instanceLock_;
    // Before the Zo_dov driven, whose calls hold the input.
    InputHold inputHold_;
    std::unique_ptr<ZodovWindow> zodov_;
    std::filesystem::path zodovReader_;
    std::unique_ptr<QTranslator> translator_;
};

}  // namespace platform::qt
