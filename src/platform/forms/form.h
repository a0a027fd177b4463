#pragma once
// Forms and the registry of loaded forms. A form lives from its load to its unload; the next
// load builds it afresh from its design values. The registry keeps the loaded forms in load
// order, runs the lifecycle events, and hands shows and modal shows to the backend.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/common.h"

namespace platform {

class Backend;
class Control;
class Forms;

enum class BorderStyle { None = 0, FixedSingle = 1, Sizable = 2, FixedDialog = 3, FixedToolWindow = 4 };

class Form {
public:
    Form(Forms& forms, std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return name_; }
    Forms& forms() const { return forms_; }
    Backend& backend() const;

    const std::string& caption() const { return caption_; }
    void setCaption(std::string v);
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);
    void setHeight(int v);
    void move(int left, int top);

    BorderStyle borderStyle() const { return border_; }
    void setBorderStyle(BorderStyle b);
    bool controlBox() const { return controlBox_; }
    void setControlBox(bool b);
    bool minButton() const { return minButton_; }
    void setMinButton(bool b);
    bool maxButton() const { return maxButton_; }
    void setMaxButton(bool b);
    bool topMost() const { return topMost_; }
    void setTopMost(bool b);
    bool showInTaskbar() const { return showInTaskbar_; }
    void setShowInTaskbar(bool b);
    // A window that never takes the keyboard: shown without activating it, so the focus stays
    // where the user is typing, and not focused by a click either.
    bool noActivate() const { return noActivate_; }
    void setNoActivate(bool b);
    // Radius in pixels of rounded window corners; 0 for a plain rectangle.
    int cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(int px);
    Color backColor() const { return back_; }
    void setBackColor(Color c);
    const Font& font() const { return font_; }
    void setFont(Font f);

    bool visible() const { return visible_; }
    bool modal() const { return modal_; }
    bool minimized() const { return minimized_; }
    // A modal form is never minimised: it stays up over the windows that wait for it.
    void setMinimized(bool m);

    // Show modeless; Activate follows.
    void show();
    // Show modal: returns when the form has unloaded (or is hidden).
    void showModal();
    void hide();
    // Unload this form (query-unload may cancel); returns whether it unloaded.
    bool unload();

    const std::vector<Control*>& controls() const { return controls_; }
    Control* activeControl() const { return active_; }

    // Lifecycle and background events.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_QueryUnload(int& cancel, int unloadMode) { (void)cancel; (void)unloadMode; }
    virtual void Form_Unload(int& cancel) { (void)cancel; }
    // Raised by every change of the loaded form's width or height, by code or by the user.
    virtual void Form_Resize() {}
    virtual void Form_MouseMove(int button, int shift, double x, double y) { (void)button; (void)shift; (void)x; (void)y; }
    virtual void Form_MouseDown(int button, int shift, double x, double y) { (void)button; (void)shift; (void)x; (void)y; }
    virtual void Form_MouseUp(int button, int shift, double x, double y) { (void)button; (void)shift; (void)x; (void)y; }

    // Runs a user's action on one of the form's controls that acts on it (a click, a choice,
    // an edit, a bar moved; not a mouse move or a press alone): `action` runs the control's
    // part and its events. A form that must know of such actions wraps them here.
    virtual void userActsOn(Control& control, const std::function<void()>& action) {
        (void)control;
        action();
    }
    // Raised before any input of the user but a mouse move reaches the form or one of its
    // controls: a button or key pressed or let go, and every action on a control (userActsOn),
    // so that a form knows its state before the user's first input changed anything, whether
    // an action or a press alone wrote it. Not by a mouse move, nor by a timer.
    virtual void userPresses() {}

    // User actions on the window itself.
    void mouseMove(double x, double y, int button = kNoButton, int shift = kNoShift);
    void mouseDown(double x, double y, int button = kLeftButton, int shift = kNoShift);
    void mouseUp(double x, double y, int button = kLeftButton, int shift = kNoShift);
    // The user closes the window from its frame (only windows with a close box offer this).
    bool userClose();
    // The window becomes the active one at the user's doing (a click on it, the user coming back
    // to it from another window of the program or from another program): Activate follows, as
    // at the show, unless the form was the active one all along. A window under a modal one is
    // not activated.
    void userActivates();
    // Another window (of the program, or another program's) becomes the active one.
    void userDeactivates();

    // Mouse capture: while a window holds it, every mouse-button press, on any window or
    // control of the program and (in the real windows) anywhere on the screen, reaches this
    // window as its Form_MouseDown; the control under the pointer gets no press. Taking it
    // takes it from any other window. Forms::releaseCapture gives it up; unloading the
    // holder gives it up too.
    void setCapture();
    bool hasCapture() const;

    std::function<void()> viewUpdate;
    // Set by the backend: the height of the frame (title bar and borders) around the inner
    // area, in twips.
    int frameHeightTwips = 0;

private:
    friend class Control;
    friend class Forms;
    void registerControl(Control* c);
    void unregisterControl(Control* c);
    void moveFocus(Control* to);
    void changed();

    Forms& forms_;
    std::string name_;
    std::string caption_;
    int left_ = 0, top_ = 0, width_ = 4800, height_ = 3600;
    BorderStyle border_ = BorderStyle::Sizable;
    bool controlBox_ = true, minButton_ = true, maxButton_ = true, topMost_ = false;
    bool showInTaskbar_ = true, visible_ = false, modal_ = false, minimized_ = false;
    bool noActivate_ = false;
    int cornerRadius_ = 0;
    Color back_ = kButtonFace;
    Font font_;
    std::vector<Control*> controls_;
    Control* active_ = nullptr;
};

class Forms {
public:
    explicit Forms(Backend& backend);
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    Backend& backend() const { return backend_; }

    // The loaded form of type T, loading it (construct, then Form_Load) when none is.
    template <class T, class... Args>
    T& get(Args&&... args) {
        for (auto& f : loaded_)
            if (auto* t = dynamic_cast<T*>(f.get())) return *t;
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        adopt(std::move(owned));
        return ref;
    }
    // The loaded form of type T, or nullptr; never loads.
    template <class T>
    T* find() const {
        for (auto& f : loaded_)
            if (auto* t = dynamic_cast<T*>(f.get())) return t;
        return nullptr;
    }
    Form* find(std::string_view name) const;
    bool isLoaded(std::string_view name) const { return find(name) != nullptr; }
    bool isLoaded(const Form& f) const;
    // Loaded forms in the order they were loaded.
    std::vector<Form*> loaded() const;

    bool unload(Form& f, int mode = kUnloadFormCode);
    void show(Form& f);
    void showModal(Form& f);
    void hide(Form& f);
    // Lets pending window events run once.
    void doEvents();

    // The window that holds the mouse capture, or nullptr.
    Form* captureHolder() const { return capture_; }
    void setCapture(Form& f);
    // Gives the capture up, whichever window holds it.
    void releaseCapture();

    // Free forms unloaded while their own code was still running. Runs by itself when the
    // outermost user action ends.
    void collect();
    struct ActionScope {
        explicit ActionScope(Forms& f);
        ~ActionScope();
        Forms& forms;
    };

private:
    void adopt(std::unique_ptr<Form> f);
    // Takes a form out of the registry (its view too) and keeps the object until the action ends.
    void drop(Form& f);
    void activate(Form& f);
    friend class Form;
    void userActivates(Form& f);
    void userDeactivates(Form& f);
    Backend& backend_;
    std::vector<std::unique_ptr<Form>> loaded_;
    std::vector<std::unique_ptr<Form>> graveyard_;
    std::vector<Form*> modalStack_;
    Form* activeForm_ = nullptr;  // the form activated last, while it is loaded
    bool activeLeft_ = false;     // another window has been the active one since

    Form* capture_ = nullptr;
    int actionDepth_ = 0;
};

}  // namespace platform
