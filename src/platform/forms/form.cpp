#include "platform/forms/form.h"

#include <algorithm>

#include "platform/forms/control.h"
#include "platform/system/backend.h"

namespace platform {

Form::Form(Forms& forms, std::string name) : forms_(forms), name_(std::move(name)) {}

Form::~Form() = default;

Backend& Form::backend() const { return forms_.backend(); }

void Form::changed() {
    if (viewUpdate) viewUpdate();
}

void Form::setCaption(std::string v) { if (caption_ != v) { caption_ = std::move(v); changed(); } }
void Form::setLeft(int v) { if (left_ != v) { left_ = v; changed(); } }
void Form::setTop(int v) { if (top_ != v) { top_ = v; changed(); } }
void Form::setWidth(int v) {
    if (width_ == v) return;
    width_ = v;
    changed();
    if (forms_.isLoaded(*this)) Form_Resize();
}
void Form::setHeight(int v) {
    if (height_ == v) return;
    height_ = v;
    changed();
    if (forms_.isLoaded(*this)) Form_Resize();
}
void Form::move(int l, int t) { left_ = l; top_ = t; changed(); }
void Form::setBorderStyle(BorderStyle b) { border_ = b; changed(); }
void Form::setControlBox(bool b) { controlBox_ = b; changed(); }
void Form::setMinButton(bool b) { minButton_ = b; changed(); }
void Form::setMaxButton(bool b) { maxButton_ = b; changed(); }
void Form::setTopMost(bool b) { topMost_ = b; changed(); }
void Form::setShowInTaskbar(bool b) { showInTaskbar_ = b; changed(); }
void Form::setNoActivate(bool b) { noActivate_ = b; changed(); }
void Form::setCornerRadius(int px) { cornerRadius_ = px; changed(); }
void Form::setBackColor(Color c) { back_ = c; changed(); }
void Form::setFont(Font f) { font_ = std::move(f); changed(); }
void Form::setMinimized(bool m) {
    // A modal window stays up: the windows under it wait for it, and with it out of sight the
    // program would show nothing that takes input.
    if (m && modal_) return;
    if (minimized_ != m) {
        minimized_ = m;
        changed();
    }
}

void Form::show() { forms_.show(*this); }
void Form::showModal() { forms_.showModal(*this); }
void Form::hide() { forms_.hide(*this); }
bool Form::unload() { return forms_.unload(*this); }

void Form::registerControl(Control* c) { controls_.push_back(c); }
void Form::unregisterControl(Control* c) {
    std::erase(controls_, c);
    if (active_ == c) active_ = nullptr;
}

void Form::moveFocus(Control* to) {
    if (active_ == to) return;
    Control* old = active_;
    active_ = to;
    if (old && old->onLostFocus) old->onLostFocus();
    // A LostFocus handler may have moved the focus elsewhere already.
    if (active_ == to && to->onGotFocus) to->onGotFocus();
    if (active_ && active_->viewUpdate) active_->viewUpdate();
}

void Form::mouseMove(double x, double y, int button, int shift) {
    Forms::ActionScope scope(forms_);
    Form_MouseMove(button, shift, x, y);
}
void Form::mouseDown(double x, double y, int button, int shift) {
    Forms::ActionScope scope(forms_);
    if (Form* holder = forms_.captureHolder(); holder && holder != this) {
        holder->userPresses();
        holder->Form_MouseDown(button, shift, x, y);
        return;
    }
    userPresses();
    Form_MouseDown(button, shift, x, y);
}
void Form::mouseUp(double x, double y, int button, int shift) {
    Forms::ActionScope scope(forms_);
    userPresses();
    Form_MouseUp(button, shift, x, y);
}
void Form::setCapture() { forms_.setCapture(*this); }
bool Form::hasCapture() const { return forms_.captureHolder() == this; }

bool Form::userClose() {
    Forms::ActionScope scope(forms_);
    if (!controlBox_) return false;
    return forms_.unload(*this, kUnloadControlMenu);
}

void Form::userActivates() {
    Forms::ActionScope scope(forms_);
    forms_.userActivates(*this);
}

void Form::userDeactivates() { forms_.userDeactivates(*this); }

// ---- Forms

Forms::Forms(Backend& backend) : backend_(backend) {}

Forms::~Forms() {
    // Views go before the forms they show.
    for (auto it = loaded_.rbegin(); it != loaded_.rend(); ++it) backend_.formUnloaded(**it);
}

Forms::ActionScope::ActionScope(Forms& f) : forms(f) { ++forms.actionDepth_; }
Forms::ActionScope::~ActionScope() {
    if (--forms.actionDepth_ == 0) forms.collect();
}

void Forms::collect() { graveyard_.clear(); }

void Forms::adopt(std::unique_ptr<Form> f) {
    ActionScope scope(*this);
    Form& ref = *f;
    loaded_.push_back(std::move(f));
    backend_.formLoaded(ref);
    try {
        ref.Form_Load();
    } catch (...) {
        // A window whose load fails is not left half loaded: it goes again at once (without the
        // query-unload of a loaded window) and the caller sees the failure. The next request
        // loads it afresh.
        drop(ref);
        throw;
    }
}

Form* Forms::find(std::string_view name) const {
    for (auto& f : loaded_)
        if (f->name() == name) return f.get();
    return nullptr;
}

bool Forms::isLoaded(const Form& f) const {
    return std::any_of(loaded_.begin(), loaded_.end(), [&](auto& p) { return p.get() == &f; });
}

std::vector<Form*> Forms::loaded() const {
    std::vector<Form*> out;
    for (auto& f : loaded_) out.push_back(f.get());
    return out;
}

bool Forms::unload(Form& f, int mode) {
    if (!isLoaded(f)) return true;
    ActionScope scope(*this);
    int cancel = 0;
    f.Form_QueryUnload(cancel, mode);
    if (cancel != 0) return false;
    f.Form_Unload(cancel);
    if (cancel != 0) return false;
    drop(f);
    return true;
}

void Forms::drop(Form& f) {
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](auto& p) { return p.get() == &f; });
    if (it == loaded_.end()) return;  // a handler unloaded it already
    std::unique_ptr<Form> owned = std::move(*it);
    loaded_.erase(it);
    f.visible_ = false;
    // A window that goes keeps no hold on the mouse.
    if (capture_ == &f) releaseCapture();
    backend_.formUnloaded(f);
    std::erase(modalStack_, &f);
    if (activeForm_ == &f) activeForm_ = nullptr;
    // The object stays alive until the outermost user action ends: its own handler may still run.
    graveyard_.push_back(std::move(owned));
}

void Forms::show(Form& f) {
    if (!isLoaded(f)) return;
    ActionScope scope(*this);
    bool wasVisible = f.visible_;
    f.visible_ = true;
    backend_.showForm(f);
    if (!wasVisible) activate(f);
}

void Forms::activate(Form& f) {
    activeForm_ = &f;
    activeLeft_ = false;
    f.Form_Activate();
}

void Forms::userActivates(Form& f) {
    if (!isLoaded(f) || !f.visible_) return;
    if (!modalStack_.empty() && modalStack_.back() != &f) return;
    // The active window has just gone: the modal show it closed activates the one below it
    // itself, as it returns.
    if (!activeForm_) return;
    if (activeForm_ == &f && !activeLeft_) return;
    activate(f);
}

void Forms::userDeactivates(Form& f) {
    if (activeForm_ == &f) activeLeft_ = true;
}

void Forms::showModal(Form& f) {
    if (!isLoaded(f)) return;
    if (f.visible_) throw InvalidValue("a visible form cannot be shown modally");
    // The whole modal show is one action: forms unloaded in it (this one too) are freed when
    // the outermost action ends, also when the modal loop ends with an exception.
    ActionScope scope(*this);
    Form* opener = activeForm_;
    f.visible_ = true;
    f.modal_ = true;
    modalStack_.push_back(&f);
    auto endModal = [&] {
        if (isLoaded(f)) {
            f.modal_ = false;
            std::erase(modalStack_, &f);
        }
    };
    try {
        activate(f);
        if (isLoaded(f) && f.visible_) backend_.runModal(f);
    } catch (...) {
        endModal();
        throw;
    }
    endModal();
    // The window below the closed modal one becomes active again: the one that opened it,
    // else the modal one still open, else the first visible window.
    Form* below = nullptr;
    auto isOpen = [&](Form* w) { return w && w != &f && isLoaded(*w) && w->visible_; };
    if (isOpen(opener)) below = opener;
    else if (!modalStack_.empty()) below = modalStack_.back();
    else {
        for (auto& p : loaded_)
            if (p->visible_) { below = p.get(); break; }
    }
    if (below) activate(*below);
}

void Forms::hide(Form& f) {
    if (!isLoaded(f) || !f.visible_) return;
    f.visible_ = false;
    backend_.hideForm(f);
}

void Forms::doEvents() { backend_.doEvents(); }

void Forms::setCapture(Form& f) {
    if (!isLoaded(f)) return;
    capture_ = &f;
    backend_.captureMouse(f);
}

void Forms::releaseCapture() {
    if (!capture_) return;
    capture_ = nullptr;
    backend_.releaseMouse();
}

}  // namespace platform
