/*
 * Implements the forms controls: each control keeps its geometry, colours, font and state, and
 * every setter that alters something calls changed(), which runs the viewUpdate hook so a view can
 * follow. Simulated user input (clicks, typing, keys, mouse, drags) runs through userAction, which
 * holds a Forms::ActionScope around the handler, and mostly through actOn, which first tells the
 * form of the press and then hands the action to userActsOn. Setters called from code raise the
 * same events as user input when the value really changes, so handlers run on either path.
 * Containers link controls into a chain that is walked for visibility, enabling and mouse
 * coordinates. The drive and folder lists read the working folder, the mount table and directory
 * listings directly.
 */
#include "platform/forms/control.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/forms/form.h"
#include "platform/system/backend.h"
#include "platform/text/cp932.h"

namespace platform {

// The constructor registers the control with its owner and the destructor unregisters it, so the
// form's controls() list, walked by bringToFront, dialogKey and the button and option groups,
// holds the control while it exists.
Control::Control(Form& owner, std::string name, int index)
    : form_(owner), name_(std::move(name)), index_(index) {
    form_.registerControl(this);
}

Control::~Control() { form_.unregisterControl(this); }

// Every reported state change ends here; with no viewUpdate hook set, changes are only kept in the
// fields.
void Control::changed() {
    if (viewUpdate) viewUpdate();
}

// The ActionScope is held for the whole handler, so events that the handler raises in turn run
// inside the same scope.
void Control::userAction(const std::function<void()>& action) {
    Forms::ActionScope scope(form_.forms());
    action();
}

// The form learns of the press before userActsOn runs the action for this control.
void Control::actOn(const std::function<void()>& action) {
    userAction([&] {
        form_.userPresses();
        form_.userActsOn(*this, action);
    });
}

// A page is kept only under a tab strip; any other container, or none, resets it to 0, which
// shown() treats as present on every tab.
void Control::setContainer(Control* container, int page) {
    container_ = container;
    page_ = container && container->kind() == ControlKind::TabStrip ? page : 0;
    changed();
}

// Walks the container chain outward: the control is shown only if it and every container are
// visible and, at each tab strip, the child directly inside it is on page 0 or on the selected
// tab. inner tracks that child, because the page is read one level in, not from this control.
// Example: a button in a frame on page 2 of a strip whose selected index is 1 is hidden although
// both are visible.
bool Control::shown() const {
    if (!visible_) return false;
    const Control* inner = this;
    for (const Control* c = container_; c; inner = c, c = c->container_) {
        if (!c->visible_) return false;
        if (c->kind() == ControlKind::TabStrip && inner->page_ != 0 &&
            inner->page_ != static_cast<const TabStrip*>(c)->selectedIndex())
            return false;
    }
    return true;
}

void Control::setLeft(int v) { if (left_ != v) { left_ = v; changed(); } }
void Control::setTop(int v) { if (top_ != v) { top_ = v; changed(); } }
void Control::setWidth(int v) { if (width_ != v) { width_ = v; changed(); } }
void Control::setHeight(int v) { if (height_ != v) { height_ = v; changed(); } }
// Unlike the single setters, move reports a change even when the geometry stays the same.
void Control::move(int l, int t, int w, int h) {
    left_ = l; top_ = t; width_ = w; height_ = h;
    changed();
}
void Control::setVisible(bool v) { if (visible_ != v) { visible_ = v; changed(); } }
// Raises the control above its siblings in the same container by taking a rank one higher than the
// highest sibling rank; a control already strictly above them keeps its rank and reports nothing.
// Example: siblings at ranks 0 and 3 give this control rank 4; with its own rank at 5 nothing
// changes.
void Control::bringToFront() {
    int front = 0;
    for (const Control* c : form_.controls())
        if (c != this && c->container_ == container_) front = std::max(front, c->stackRank_);
    if (stackRank_ > front) return;
    stackRank_ = front + 1;
    changed();
}

void Control::setEnabled(bool v) { if (enabled_ != v) { enabled_ = v; changed(); } }
void Control::setToolTipText(std::string v) { if (toolTip_ != v) { toolTip_ = std::move(v); changed(); } }
void Control::setBackColor(Color c) { if (back_ != c) { back_ = c; changed(); } }
void Control::setForeColor(Color c) { if (fore_ != c) { fore_ = c; changed(); } }
// fontChanged runs before changed(), so a label that sizes itself to its caption already has its
// new size when the view is told.
void Control::setFont(Font f) {
    if (font_ == f) return;
    font_ = std::move(f);
    fontChanged();
    changed();
}
// Each part is changed on a copy passed to setFont, so an unchanged part reports nothing and
// fontChanged runs only on a real change.
void Control::setFontSize(double pt) { Font f = font_; f.size = pt; setFont(f); }
void Control::setFontBold(bool b) { Font f = font_; f.bold = b; setFont(f); }
void Control::setFontItalic(bool i) { Font f = font_; f.italic = i; setFont(f); }
void Control::setFontName(std::string name) { Font f = font_; f.name = std::move(name); setFont(f); }

bool Control::hasFocus() const { return form_.activeControl() == this; }

// Focus is refused silently when the control cannot take it, is not shown, or is disabled itself
// or through any container; only then does the form move the focus.
void Control::setFocus() {
    if (!canTakeFocus() || !shown() || !enabled_) return;
    for (Control* c = container_; c; c = c->container_)
        if (!c->enabled_) return;
    form_.moveFocus(this);
}

void Control::click() {
    actOn([&] { raise(onClick); });
}
void Control::doubleClick() {
    actOn([&] { raise(onDblClick); });
}
void Control::mouseMove(double x, double y, int button, int shift) {
    userAction([&] { raise(onMouseMove, button, shift, x, y); });
}
void Control::mouseDown(double x, double y, int button, int shift) {
    if (Form* holder = form_.forms().captureHolder()) {
        // The window holding the capture takes the press; the control neither gets it nor
        // the focus. The point is given in the holding window's terms where it is this one.
        if (holder == &form_)
            for (const Control* c = this; c; c = c->container_) {
                x += c->left_;
                y += c->top_;
            }
        holder->mouseDown(x, y, button, shift);
        return;
    }
    // Without a capture, focus is moved here before MouseDown is raised, so the handler runs after
    // the focus change.
    userAction([&] {
        form_.userPresses();
        if (canTakeFocus()) setFocus();
        raise(onMouseDown, button, shift, x, y);
    });
}
void Control::mouseUp(double x, double y, int button, int shift) {
    userAction([&] {
        form_.userPresses();
        raise(onMouseUp, button, shift, x, y);
    });
}
namespace {

// Return and Escape answer the form's default and cancel buttons, unless the control's own
// KeyDown took the key (set it to 0).
void dialogKey(Control& at, int keyCode) {
    // Only Return and Escape are handled; among the form's command buttons the last cancel button
    // (Escape) or the last default button (Return) in control order is chosen, and with none the
    // key does nothing.
    if (keyCode != kKeyReturn && keyCode != kKeyEscape) return;
    CommandButton* chosen = nullptr;
    for (Control* c : at.form().controls()) {
        if (c->kind() != ControlKind::CommandButton) continue;
        auto* b = static_cast<CommandButton*>(c);
        if (keyCode == kKeyEscape ? b->isCancel() : b->isDefault()) chosen = b;
    }
    if (!chosen) return;
    // Return on a command button clicks that button rather than the default one, but only when
    // some default button exists.
    if (keyCode == kKeyReturn && at.kind() == ControlKind::CommandButton) chosen = static_cast<CommandButton*>(&at);
    // A disabled or hidden chosen button ignores this, because CommandButton::click checks both.
    chosen->click();
}

}  // namespace

void Control::keyDown(int keyCode, int shift) {
    userAction([&] {
        form_.userPresses();
        raise(onKeyDown, keyCode, shift);
        // KeyDown is raised before the dialog key check, so the control's own handler runs first.
        dialogKey(*this, keyCode);
    });
}
void Control::keyUp(int keyCode, int shift) {
    userAction([&] {
        form_.userPresses();
        raise(onKeyUp, keyCode, shift);
    });
}

// ---- Label
void Label::setCaption(std::string v) {
    if (caption_ == v) return;
    caption_ = std::move(v);
    if (autoSize_) fitToCaption();
    changed();
}
// Turning AutoSize on fits the label at once; turning it off keeps the size it has.
void Label::setAutoSize(bool a) {
    autoSize_ = a;
    if (a) fitToCaption();
    changed();
}
void Label::fontChanged() {
    if (autoSize_) fitToCaption();
}
// Sizes the label to the measured caption plus 60 in each dimension when it has a border; width
// and height go through their setters, so each change is reported. Example: a caption measuring
// 900 by 180 with a border gives 960 by 240.
void Label::fitToCaption() {
    TextExtent e = form().backend().measureText(font(), caption_);
    const int frame = border_ ? 60 : 0;
    setWidth(e.width + frame);
    setHeight(e.height + frame);
}
void Label::setAlignment(Alignment a) { align_ = a; changed(); }
void Label::setBorder(bool b) { border_ = b; changed(); }
void Label::setWordWrap(bool w) { wordWrap_ = w; changed(); }
void Label::setTransparent(bool t) { transparent_ = t; changed(); }
void Label::setUseMnemonic(bool m) { useMnemonic_ = m; changed(); }

// ---- TextBox
TextBox::TextBox(Form& owner, std::string name, int index) : Control(owner, std::move(name), index) {
    // Text boxes take the window background colour.
    setBackColor(kWindowBack);
}
// Setting the text from code clamps the caret to the new character count, drops any selection and
// raises Change even when the text is unchanged.
void TextBox::setText(std::string v) {
    text_ = std::move(v);
    int n = static_cast<int>(text::charCount(text_));
    if (selStart_ > n) selStart_ = n;
    selLength_ = 0;
    changed();
    raise(onChange);
}
void TextBox::setMultiLine(bool m) { multiLine_ = m; changed(); }
void TextBox::setLocked(bool l) { locked_ = l; changed(); }
void TextBox::setMaxLength(int n) { maxLength_ = std::max(0, n); changed(); }
void TextBox::setAlignment(Alignment a) { align_ = a; changed(); }
void TextBox::setBorder(bool b) { border_ = b; changed(); }
void TextBox::setScrollBars(bool s) { scrollBars_ = s; changed(); }
// Positions count characters, not bytes; a start past the end is clamped to the end, and moving
// the start drops the selection.
void TextBox::setSelStart(int v) {
    int n = static_cast<int>(text::charCount(text_));
    if (v < 0) throw InvalidValue("SelStart below 0");
    selStart_ = std::min(v, n);
    selLength_ = 0;
    changed();
}
// The length is cut to what remains after SelStart. Example: in a 5-character text with SelStart
// 3, a length of 10 becomes 2.
void TextBox::setSelLength(int v) {
    int n = static_cast<int>(text::charCount(text_));
    if (v < 0) throw InvalidValue("SelLength below 0");
    selLength_ = std::min(v, n - selStart_);
    changed();
}

// Types the characters one at a time as keystrokes: each raises KeyPress, then replaces the
// selection at SelStart and raises Change, so a handler sees every intermediate text.
void TextBox::type(const std::string& chars) {
    actOn([&] {
        std::size_t i = 0;
        const std::size_t n = text::charCount(chars);
        for (std::size_t k = 1; k <= n; ++k, ++i) {
            std::string ch = text::charMid(chars, k, 1);
            // Characters outside 7-bit ASCII report the code 0x100 to KeyPress rather than their
            // own bytes.
            int code = static_cast<unsigned char>(ch[0]) < 0x80 ? ch[0] : 0x100;
            raise(onKeyPress, code);
            // A code of 0 after KeyPress, or a locked box, skips the character; KeyPress was still
            // raised for it.
            if (code == 0 || locked_) continue;
            // charMid counts from 1, so selStart_ + selLength_ + 1 is the first character after
            // the selection. Example: text "abcde", SelStart 1, SelLength 2 gives before "a" and
            // after "de", and typing "X" yields "aXde".
            std::string before = text::charLeft(text_, selStart_);
            std::string after = text::charMid(text_, selStart_ + selLength_ + 1);
            std::string next = before + ch + after;
            // The whole resulting text is measured with sjisLength against MaxLength; a character
            // that would pass the limit is dropped, and 0 means no limit.
            if (maxLength_ > 0 && static_cast<int>(text::sjisLength(next)) > maxLength_) continue;
            text_ = next;
            selStart_ += 1;
            selLength_ = 0;
            changed();
            raise(onChange);
        }
    });
}

// Applies a whole new text from the widget: a locked box keeps its text but reports a change so
// the view shows the old text again; otherwise the text is cut with sjisLeft to MaxLength and the
// caret goes to its end.
void TextBox::edit(const std::string& newText) {
    actOn([&] {
        if (locked_) { changed(); return; }
        const std::string t =
            maxLength_ > 0 ? text::sjisLeft(newText, static_cast<std::size_t>(maxLength_)) : newText;
        selStart_ = static_cast<int>(text::charCount(t));
        selLength_ = 0;
        if (t == text_) {
            changed();  // the widget shows the refused edit undone
            return;
        }
        text_ = t;
        changed();
        raise(onChange);
    });
}

// ---- CommandButton
void CommandButton::setCaption(std::string v) { if (caption_ != v) { caption_ = std::move(v); changed(); } }
void CommandButton::setGraphical(bool g) { graphical_ = g; changed(); }
// Visits every other command button on the form, whatever its container.
void CommandButton::forOtherButtons(const std::function<void(CommandButton&)>& each) {
    for (Control* c : form().controls())
        if (c != this && c->kind() == ControlKind::CommandButton) each(*static_cast<CommandButton*>(c));
}
// A button that becomes default first clears the flag on every other button, so setting one
// through here leaves it the only default.
void CommandButton::setDefault(bool d) {
    if (d) forOtherButtons([](CommandButton& b) { b.setDefault(false); });
    if (default_ == d) return;
    default_ = d;
    changed();
}
// Works like setDefault, but the cancel flag is stored without reporting a change.
void CommandButton::setCancel(bool c) {
    if (c) forOtherButtons([](CommandButton& b) { b.setCancel(false); });
    cancel_ = c;
}
// A disabled or hidden button ignores the click, including one sent by dialogKey; otherwise it
// takes focus before Click is raised.
void CommandButton::click() {
    if (!enabled() || !visible()) return;
    actOn([&] {
        setFocus();
        raise(onClick);
    });
}

// ---- CheckBox
void CheckBox::setCaption(std::string v) { if (caption_ != v) { caption_ = std::move(v); changed(); } }
// Value 2 is accepted from code; only a real change is reported and raises Click, so setting the
// same value raises nothing.
void CheckBox::setValue(int v) {
    if (v < 0 || v > 2) throw InvalidValue("check box value other than 0, 1, 2");
    if (v == value_) return;
    value_ = v;
    changed();
    raise(onClick);
}
void CheckBox::click() {
    if (!enabled() || !visible()) return;
    actOn([&] {
        setFocus();
        // A user click turns 1 into 0 and both 0 and 2 into 1.
        setValue(value_ == 1 ? 0 : 1);
    });
}

// ---- OptionButton
void OptionButton::setCaption(std::string v) { if (caption_ != v) { caption_ = std::move(v); changed(); } }
void OptionButton::setGraphical(bool g) { graphical_ = g; changed(); }
// Setting a button true clears every other option button in the same container without raising
// their Click; only this button raises it. Setting false touches only this button and raises
// nothing.
void OptionButton::setValue(bool v) {
    if (v == value_) return;
    value_ = v;
    if (v) {
        for (Control* c : form().controls()) {
            if (c == this || c->kind() != ControlKind::OptionButton || c->container() != container()) continue;
            auto* o = static_cast<OptionButton*>(c);
            if (o->value_) { o->value_ = false; o->changed(); }
        }
    }
    changed();
    if (v) raise(onClick);
}
void OptionButton::click() {
    if (!enabled() || !visible()) return;
    actOn([&] {
        setFocus();
        setValue(true);
    });
}

// ---- Frame
void Frame::setCaption(std::string v) { if (caption_ != v) { caption_ = std::move(v); changed(); } }
void Frame::setBorder(bool b) { border_ = b; changed(); }

// ---- ItemList
void ItemList::checkIndex(int i) const {
    if (i < 0 || i >= listCount()) throw InvalidValue("list index outside the list");
}
const std::string& ItemList::list(int i) const {
    static const std::string empty;
    // Reading outside the list returns a shared empty string instead of throwing, while the
    // writers check the index.
    if (i < 0 || i >= listCount()) return empty;  // reading past the end gives ""
    return items_[static_cast<std::size_t>(i)];
}
void ItemList::setList(int i, std::string text) {
    checkIndex(i);
    items_[static_cast<std::size_t>(i)] = std::move(text);
    // Rewriting the selected entry goes through selectionChanged, so a combo box's text follows
    // it.
    if (i == listIndex_) selectionChanged();
    changed();
}
// index -1 appends; 0 up to the count inserts before that entry. The selection index moves up when
// the insert is at or before it, so the same item stays selected. Example: with entry 2 selected,
// inserting at 1 makes it 3.
int ItemList::addItem(std::string text, int index) {
    if (index < -1 || index > listCount()) throw InvalidValue("list index outside the list");
    if (index == -1) index = listCount();
    items_.insert(items_.begin() + index, std::move(text));
    if (listIndex_ >= index) ++listIndex_;
    changed();
    return index;
}
void ItemList::removeItem(int index) {
    checkIndex(index);
    items_.erase(items_.begin() + index);
    // Removing the selected entry clears the selection; removing one before it shifts the index
    // down to keep the same item selected.
    if (listIndex_ == index) { listIndex_ = -1; selectionChanged(); }
    else if (listIndex_ > index) --listIndex_;
    changed();
}
void ItemList::clear() {
    items_.clear();
    listIndex_ = -1;
    // selectionChanged runs even when nothing was selected.
    selectionChanged();
    changed();
}
void ItemList::setListIndex(int i) {
    // -1 clears the selection; Click is raised on each real change, from code as well as from the
    // user.
    if (i < -1 || i >= listCount()) throw InvalidValue("list index outside the list");
    if (i == listIndex_) return;
    listIndex_ = i;
    selectionChanged();
    changed();
    raise(onClick);
}
void ItemList::select(int i) {
    // The index is checked by setListIndex inside the action, so a bad index throws after focus
    // has moved.
    if (!enabled() || !visible()) return;
    actOn([&] {
        setFocus();
        if (i == listIndex_) {
            // Clicking the selected entry again still reports the click.
            raise(onClick);
        } else {
            setListIndex(i);
        }
    });
}

// ---- ListBox
ListBox::ListBox(Form& owner, std::string name, int index) : ItemList(owner, std::move(name), index) {
    setBackColor(kWindowBack);
}
void ListBox::setTopIndex(int i) {
    if (i < 0 || (i >= listCount() && listCount() > 0)) throw InvalidValue("top index outside the list");
    topIndex_ = i;
    changed();
}
void ListBox::setHorizontalExtent(int px) { hExtent_ = std::max(0, px); changed(); }
void ListBox::setIntegralHeight(bool b) { integralHeight_ = b; changed(); }
// The selected entry, or an empty text with no selection.
std::string ListBox::text() const { return listIndex_ >= 0 ? items_[static_cast<std::size_t>(listIndex_)] : std::string(); }

// ---- ComboBox
ComboBox::ComboBox(Form& owner, std::string name, int index) : ItemList(owner, std::move(name), index) {
    setBackColor(kWindowBack);
}
void ComboBox::setStyle(ComboStyle s) { style_ = s; changed(); }
// A selected entry becomes the text; with the selection cleared only a drop-down list empties its
// text, and other styles keep what was typed.
void ComboBox::selectionChanged() {
    if (listIndex_ >= 0) text_ = items_[static_cast<std::size_t>(listIndex_)];
    else if (style_ == ComboStyle::DropDownList) text_.clear();
}
void ComboBox::setListIndex(int i) {
    if (i < -1 || i >= listCount()) throw InvalidValue("list index outside the list");
    if (i == listIndex_) return;
    listIndex_ = i;
    selectionChanged();
    changed();
    raise(onClick);
}
void ComboBox::setText(std::string v) {
    // In a drop-down list the text must equal an entry and selects the first such entry through
    // setListIndex; an empty text clears the selection and any other text throws.
    if (style_ == ComboStyle::DropDownList) {
        auto it = std::find(items_.begin(), items_.end(), v);
        if (it == items_.end()) {
            if (v.empty()) { setListIndex(-1); return; }
            throw InvalidValue("text is no entry of the list");
        }
        setListIndex(static_cast<int>(it - items_.begin()));
        return;
    }
    // Other styles take any text and select the first equal entry, or none.
    text_ = std::move(v);
    auto it = std::find(items_.begin(), items_.end(), text_);
    // The index is set directly rather than through setListIndex, so no Click is raised and
    // selectionChanged does not overwrite the typed text.
    listIndex_ = it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    changed();
    raise(onChange);
}
void ComboBox::edit(const std::string& newText) {
    // User typing reaches only editable styles of an enabled box.
    if (style_ == ComboStyle::DropDownList || !enabled()) return;
    actOn([&] { setText(newText); });
}

// ---- ScrollBar
ScrollBar::ScrollBar(Form& owner, std::string name, int index, bool horizontal)
    : Control(owner, std::move(name), index), horizontal_(horizontal) {}

// Min and Max must fit a signed 16-bit integer.
void ScrollBar::check16(int v) {
    if (v < -32768 || v > 32767) throw InvalidValue("scroll bar value outside 16 bits");
}
// Min may exceed Max for a reversed bar, so range checks use the smaller and the larger of the
// two.
bool ScrollBar::inRange(int v) const { return v >= std::min(min_, max_) && v <= std::max(min_, max_); }
// The range change is always reported; the value is then pulled into the new range, and only a
// moved value raises Change. Example: value 80 with Max set to 50 becomes 50 and raises Change.
void ScrollBar::clampAfterRangeChange() {
    int lo = std::min(min_, max_), hi = std::max(min_, max_);
    int v = std::clamp(value_, lo, hi);
    changed();
    if (v != value_) {
        value_ = v;
        changed();
        raise(onChange);
    }
}
// check16 runs before the assignment, so a refused value leaves the range as it was.
void ScrollBar::setMin(int v) { check16(v); min_ = v; clampAfterRangeChange(); }
void ScrollBar::setMax(int v) { check16(v); max_ = v; clampAfterRangeChange(); }
void ScrollBar::setRange(int lo, int hi) { check16(lo); check16(hi); min_ = lo; max_ = hi; clampAfterRangeChange(); }
void ScrollBar::setValue(int v) {
    if (!inRange(v)) throw InvalidValue("scroll bar value outside Min..Max");
    if (v == value_) return;
    value_ = v;
    changed();
    raise(onChange);
}
void ScrollBar::setSmallChange(int v) { if (v < 1) throw InvalidValue("SmallChange below 1"); small_ = v; changed(); }
void ScrollBar::setLargeChange(int v) { if (v < 1) throw InvalidValue("LargeChange below 1"); large_ = v; changed(); }
// A jump is a one-step drag followed by its end, so Scroll and then Change are raised when the
// value moves.
void ScrollBar::scrollTo(int v) {
    dragTo(v);
    endDrag();
}
// Dragging clamps to the range and raises Scroll for each move; the value at the first drag step
// is kept so that endDrag can tell whether the drag as a whole changed it.
void ScrollBar::dragTo(int v) {
    if (!enabled() || !visible()) return;
    actOn([&] {
        if (!dragStart_) dragStart_ = value_;
        int lo = std::min(min_, max_), hi = std::max(min_, max_);
        v = std::clamp(v, lo, hi);
        if (v == value_) return;
        value_ = v;
        changed();
        raise(onScroll);
    });
}
// Change is raised once, at the end, only when the value differs from where the drag began; a drag
// that comes back to its start raises nothing.
void ScrollBar::endDrag() {
    if (!dragStart_) return;
    const int start = *dragStart_;
    dragStart_.reset();
    actOn([&] {
        if (value_ != start) raise(onChange);
    });
}
// Steps move towards Max, so with a reversed range a positive step lowers the value. Example: Min
// 100, Max 0, value 50 and a step of 10 give 40, raising Change through setValue.
void ScrollBar::stepBy(int delta) {
    if (!enabled() || !visible()) return;
    actOn([&] {
        int lo = std::min(min_, max_), hi = std::max(min_, max_);
        int dir = min_ <= max_ ? 1 : -1;
        setValue(std::clamp(value_ + dir * delta, lo, hi));
    });
}

// ---- Timer
void Timer::setInterval(int ms) {
    // 0 is accepted and keeps tick from raising Timer.
    if (ms < 0) throw InvalidValue("timer interval below 0");
    interval_ = ms;
    changed();
}
void Timer::tick() {
    // A tick raises Timer only while enabled with a non-zero interval, and goes through userAction
    // alone, so the form is not told of a press.
    if (!enabled() || interval_ == 0) return;
    userAction([&] { raise(onTimer); });
}

// ---- Image, Line, Shape
void Image::setPicture(std::string n) { picture_ = std::move(n); changed(); }
void Image::setStretch(bool s) { stretch_ = s; changed(); }
void Image::setBorder(bool b) { border_ = b; changed(); }
void Line::setPoints(int a, int b, int c, int d) { x1_ = a; y1_ = b; x2_ = c; y2_ = d; changed(); }
void Shape::setShape(ShapeKind s) { shape_ = s; changed(); }

// ---- TabStrip
void TabStrip::setTabs(std::vector<std::string> captions) {
    // Tabs count from 1; a new set selects the first tab, or 0 when there are none, without
    // raising Click.
    tabs_ = std::move(captions);
    selected_ = tabs_.empty() ? 0 : 1;
    changed();
}
void TabStrip::setSelectedIndex(int i) {
    // Only 1 up to the tab count is accepted; a child's page 0 means every tab in shown().
    if (i < 1 || i > static_cast<int>(tabs_.size())) throw InvalidValue("tab index outside the tabs");
    if (i == selected_) return;
    selected_ = i;
    changed();
    raise(onClick);
}
void TabStrip::select(int i) {
    if (!enabled() || !visible()) return;
    actOn([&] { setSelectedIndex(i); });
}

// ---- StatusBar
void StatusBar::setPanelText(std::string v) { if (panel_ != v) { panel_ = std::move(v); changed(); } }
void StatusBar::clickPanel(int panel) {
    // The panel number is passed to PanelClick as given, without a check.
    actOn([&] { raise(onPanelClick, panel); });
}

// ---- Drives and folders

namespace {

namespace fs = std::filesystem;

// The folder text as the lists keep it, or "" for a text that is no absolute path.
std::string folderText(std::string_view p) {
    // Only texts starting with '/' are folders; others give "", which callers treat as no folder.
    // Normalising drops "." and ".." parts and trailing slashes, so "/a/./b/" becomes "/a/b" while
    // "/" stays.
    if (p.empty() || p.front() != '/') return {};
    std::string s = fs::path(std::string(p)).lexically_normal().generic_string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// Whether the folder `path` lies on (or is) the folder `root`, compared by whole names.
bool liesOn(std::string_view path, std::string_view root) {
    // Whole names only: "/mnt/usb" lies on "/mnt" but "/mntx" does not; the root "/" holds every
    // absolute path.
    if (root == "/") return !path.empty() && path.front() == '/';
    return path == root || (path.size() > root.size() && path.substr(0, root.size()) == root && path[root.size()] == '/');
}

std::string workingFolder() {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    const std::string t = ec ? std::string() : folderText(cwd.generic_string());
    // Falls back to "/" when the working folder cannot be read or is not absolute.
    return t.empty() ? "/" : t;
}

// A mount point as the mount table writes it: blank, tab, line feed and backslash as octal escapes.
std::string unescapeMountPoint(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A backslash followed by exactly three octal digits becomes that byte, so "\040" gives 4
        // * 8 = 32, a blank; any other backslash is kept as it is.
        if (s[i] == '\\') {
            const std::string_view oct = s.substr(i + 1, 3);
            if (oct.size() == 3 && std::all_of(oct.begin(), oct.end(), [](char c) { return c >= '0' && c <= '7'; })) {
                out += static_cast<char>((oct[0] - '0') * 64 + (oct[1] - '0') * 8 + (oct[2] - '0'));
                i += 3;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// Orders names ignoring case, and names equal apart from case by plain byte order, so they still
// get a fixed order. Example: "Apple" before "banana", and "Doc" before "doc".
bool lessByName(const std::string& a, const std::string& b) {
    const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                   [&](char x, char y) { return lower(x) < lower(y); });
    const bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                                      [&](char x, char y) { return lower(x) < lower(y); });
    return less || (!greater && a < b);
}

// The names of the folder's subfolders in list order; false when the folder cannot be listed.
bool subfolderNames(const std::string& folder, std::vector<std::string>& names) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    fs::directory_iterator it(folder, ec);
    if (ec) return false;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return false;
        const std::string name = it->path().filename().string();
        // Names starting with '.' are skipped; an entry whose kind cannot be read is left out
        // rather than failing the listing, while an iteration error fails it.
        if (name.empty() || name.front() == '.') continue;
        std::error_code kindError;
        if (it->is_directory(kindError)) names.push_back(name);
    }
    if (ec) return false;
    std::sort(names.begin(), names.end(), lessByName);
    return true;
}

}  // namespace

// Builds the drive list from mount table text: "/" first, then each mount point on or below /media
// or /mnt, once each, in table order. Lines with fewer than two fields are skipped. Example: a
// line "/dev/sdb1 /media/usb\040key vfat" adds "/media/usb key".
std::vector<std::string> mountRoots(std::string_view mountTable) {
    std::vector<std::string> roots{"/"};
    std::istringstream in{std::string(mountTable)};
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string device, point;
        if (!(fields >> device >> point)) continue;
        const std::string folder = folderText(unescapeMountPoint(point));
        const bool removable = liesOn(folder, "/media") || liesOn(folder, "/mnt");
        if (removable && std::find(roots.begin(), roots.end(), folder) == roots.end()) roots.push_back(folder);
    }
    return roots;
}

std::vector<std::string> fileSystemRoots() {
    std::ifstream in("/proc/mounts");
    // An unreadable mount table leaves only "/".
    if (!in) return {"/"};
    std::ostringstream text;
    text << in.rdbuf();
    return mountRoots(text.str());
}

// ---- DriveListBox
DriveListBox::DriveListBox(Form& owner, std::string name, int index)
    : Control(owner, std::move(name), index), drives_(fileSystemRoots()) {
    setBackColor(kWindowBack);
    // The starting drive is the longest listed root that holds the working folder.
    drive_ = driveOf(workingFolder());
    if (drive_.empty()) drive_ = "/";
}

void DriveListBox::refresh() { setDrives(fileSystemRoots()); }

// Normalises the given roots, drops non-absolute ones and duplicates, and puts "/" first when it
// is missing; a current drive no longer listed falls back to "/" without raising Change.
void DriveListBox::setDrives(std::vector<std::string> drives) {
    std::vector<std::string> listed;
    for (const std::string& d : drives) {
        const std::string folder = folderText(d);
        if (!folder.empty() && std::find(listed.begin(), listed.end(), folder) == listed.end()) listed.push_back(folder);
    }
    if (std::find(listed.begin(), listed.end(), "/") == listed.end()) listed.insert(listed.begin(), "/");
    drives_ = std::move(listed);
    if (std::find(drives_.begin(), drives_.end(), drive_) == drives_.end()) drive_ = "/";
    changed();
}

int DriveListBox::listIndex() const {
    const auto it = std::find(drives_.begin(), drives_.end(), drive_);
    // -1 when the current drive is not in the list.
    return it == drives_.end() ? -1 : static_cast<int>(it - drives_.begin());
}

// Picks the longest listed root that holds the path, so a path on a mounted medium maps to its
// mount point rather than "/". Example: with "/" and "/media/usb", "/media/usb/docs" gives
// "/media/usb". "" means the path is not absolute or no root holds it.
std::string DriveListBox::driveOf(std::string_view path) const {
    const std::string folder = folderText(path);
    std::string best;
    if (folder.empty()) return best;
    for (const std::string& d : drives_)
        if (liesOn(folder, d) && d.size() > best.size()) best = d;
    return best;
}

void DriveListBox::setDrive(const std::string& pathOnDrive) {
    // Any path is accepted and selects the drive holding it; Change is raised only when the drive
    // differs.
    const std::string d = driveOf(pathOnDrive);
    if (d.empty()) throw InvalidValue("no drive of the list holds the path");
    if (d == drive_) return;
    drive_ = d;
    changed();
    raise(onChange);
}

std::string DriveListBox::currentFolder() const {
    const std::string cwd = workingFolder();
    // The working folder when it lies on the selected drive, otherwise that drive's root.
    return driveOf(cwd) == drive_ ? cwd : drive_;
}

void DriveListBox::select(int i) {
    if (!enabled() || !visible()) return;
    // The index is checked before the action, so a bad index throws without the form being told of
    // a press.
    if (i < 0 || i >= static_cast<int>(drives_.size())) throw InvalidValue("drive index outside the list");
    actOn([&] {
        setFocus();
        setDrive(drives_[static_cast<std::size_t>(i)]);
    });
}

// ---- DirListBox
DirListBox::DirListBox(Form& owner, std::string name, int index) : Control(owner, std::move(name), index) {
    setBackColor(kWindowBack);
    // Starts at the working folder and reads its entries at once.
    path_ = workingFolder();
    refresh();
}

// A folder can be shown when it is absolute and its subfolders can be listed.
bool DirListBox::canShow(const std::string& folder) {
    const std::string f = folderText(folder);
    std::vector<std::string> names;
    return !f.empty() && subfolderNames(f, names);
}

// Builds the entries: first the chain of folders from "/" down to the path, each with its depth as
// level and flagged true, then the path's subfolders one level deeper and flagged false; current_
// indexes the path's own entry, the last of the chain. Example: "/usr/share" gives "/", "/usr",
// "/usr/share" at levels 0 to 2, current 2, then its subfolders at level 3.
void DirListBox::refresh() {
    std::vector<Entry> chain{{"/", "/", 0, true}};
    if (path_ != "/") {
        std::size_t at = 0;
        do {
            at = path_.find('/', at + 1);
            const std::string folder = path_.substr(0, at);
            chain.push_back({folder, folder.substr(folder.rfind('/') + 1), static_cast<int>(chain.size()), true});
        } while (at != std::string::npos);
    }
    current_ = static_cast<int>(chain.size()) - 1;
    std::vector<std::string> names;
    // A folder that cannot be listed shows only its chain; the result is not checked.
    subfolderNames(path_, names);
    // The empty base keeps subfolders of the root from starting with a double slash.
    const std::string base = path_ == "/" ? "" : path_;
    for (const std::string& n : names) chain.push_back({base + "/" + n, n, current_ + 1, false});
    entries_ = std::move(chain);
    changed();
}

void DirListBox::setPath(const std::string& folder) {
    const std::string f = folderText(folder);
    // Refuses folders that are not absolute or cannot be listed; an unchanged folder raises
    // nothing, a new one rereads the entries and raises Change.
    if (!canShow(f)) throw InvalidValue("the folder does not exist or cannot be read");
    if (f == path_) return;
    path_ = f;
    refresh();
    raise(onChange);
}

void DirListBox::open(int entry) {
    if (!enabled() || !visible()) return;
    // The entry index is checked before the action, so a bad index throws without the form being
    // told of a press.
    if (entry < 0 || entry >= static_cast<int>(entries_.size())) throw InvalidValue("entry outside the list");
    actOn([&] {
        setFocus();
        const std::string target = entries_[static_cast<std::size_t>(entry)].path;
        // A folder removed since the list was read: the list is read again instead.
        if (canShow(target)) setPath(target);
        else refresh();
    });
}

}  // namespace platform
