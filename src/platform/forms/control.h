#pragma once
// The headless control model. Each control keeps its properties and raises the events of the
// forms environment synchronously from its setters, so that form code behaves the same in tests
// and in the real windows. User actions (click(), select(), scrollTo(), ...) run the events a
// person causes; the Qt backend and the tests both call them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/common.h"

namespace platform {

class Form;

enum class ControlKind {
    Label, TextBox, CommandButton, CheckBox, OptionButton, Frame, ComboBox, ListBox,
    HScrollBar, VScrollBar, Timer, Image, Line, TabStrip, StatusBar, FlexGrid, Shape,
    DriveListBox, DirListBox,
};

class Control {
public:
    Control(Form& owner, std::string name, int index = -1);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    virtual ControlKind kind() const = 0;
    const std::string& name() const { return name_; }
    int index() const { return index_; }
    Form& form() const { return form_; }

    // The frame or tab strip that holds this control, or nullptr for the form itself.
    Control* container() const { return container_; }
    // On a tab strip, page is the tab (1-based, as the tabs count) whose page holds the
    // control; 0 puts it on every page. Elsewhere the page is 0.
    void setContainer(Control* container, int page = 0);
    int page() const { return page_; }
    // Whether the control can be seen: visible itself, inside visible containers, and on the
    // selected page of every tab strip that holds it. Visible() stays the control's own flag.
    bool shown() const;

    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);
    void setHeight(int v);
    void move(int left, int top, int width, int height);

    bool visible() const { return visible_; }
    void setVisible(bool v);
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    const std::string& toolTipText() const { return toolTip_; }
    void setToolTipText(std::string v);
    Color backColor() const { return back_; }
    void setBackColor(Color c);
    Color foreColor() const { return fore_; }
    void setForeColor(Color c);
    const Font& font() const { return font_; }
    void setFont(Font f);
    void setFontSize(double pt);
    void setFontBold(bool bold);
    void setFontItalic(bool italic);
    void setFontName(std::string name);
    // Brings the control in front of the other controls of its container (ZOrder 0): an
    // enlarged list then covers what it overlaps. Windowless controls stay beneath windowed ones.
    void bringToFront();
    // The control's place in the stacking order: 0 as loaded (later controls in front of earlier
    // ones), higher in front of every lower one.
    int stackRank() const { return stackRank_; }

    bool hasFocus() const;
    // Moves the focus here (LostFocus on the old control, GotFocus here). A hidden or disabled
    // control cannot take the focus; the call then does nothing.
    void setFocus();
    virtual bool canTakeFocus() const { return true; }

    // Events, set by the form that owns the control.
    std::function<void()> onClick, onDblClick, onGotFocus, onLostFocus;
    std::function<void(int button, int shift, double x, double y)> onMouseMove, onMouseDown, onMouseUp;
    std::function<void(int& keyCode, int shift)> onKeyDown, onKeyUp;
    std::function<void(int& keyAscii)> onKeyPress;

    // User actions. Coordinates are twips relative to the control.
    virtual void click();
    void doubleClick();
    void mouseMove(double x, double y, int button = kNoButton, int shift = kNoShift);
    void mouseDown(double x, double y, int button = kLeftButton, int shift = kNoShift);
    void mouseUp(double x, double y, int button = kLeftButton, int shift = kNoShift);
    void keyDown(int keyCode, int shift = kNoShift);
    void keyUp(int keyCode, int shift = kNoShift);

    // Called after every model change; the Qt backend refreshes its widget from it.
    std::function<void()> viewUpdate;

protected:
    void changed();
    virtual void fontChanged() {}
    template <class Event, class... Args>
    void raise(const Event& event, Args&&... args) {
        if (event) event(std::forward<Args>(args)...);
    }
    // Runs a user action as one unit, so that forms unloaded inside it are freed afterwards.
    void userAction(const std::function<void()>& action);
    // A user action that acts on the control (a click, a choice, an edit, a bar moved): runs
    // through the form's Form::userActsOn.
    void actOn(const std::function<void()>& action);

private:
    Form& form_;
    std::string name_;
    int index_;
    Control* container_ = nullptr;
    int page_ = 0;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true, enabled_ = true;
    std::string toolTip_;
    Color back_ = kButtonFace;
    Color fore_ = kBlack;
    Font font_;
    int stackRank_ = 0;
};

enum class Alignment { Left = 0, Right = 1, Center = 2 };

class Label : public Control {
public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::Label; }
    bool canTakeFocus() const override { return false; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string v);
    Alignment alignment() const { return align_; }
    void setAlignment(Alignment a);
    bool border() const { return border_; }
    void setBorder(bool b);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool w);
    bool transparent() const { return transparent_; }
    void setTransparent(bool t);
    // Labels show "&" as a mnemonic marker unless this is off.
    bool useMnemonic() const { return useMnemonic_; }
    void setUseMnemonic(bool m);
    // A label that sizes itself takes the width and height of its caption in its font.
    void setAutoSize(bool a);

protected:
    void fontChanged() override;

private:
    void fitToCaption();
    std::string caption_;
    Alignment align_ = Alignment::Left;
    bool border_ = false, wordWrap_ = false, transparent_ = false, useMnemonic_ = true, autoSize_ = false;
};

class TextBox : public Control {
public:
    TextBox(Form& owner, std::string name, int index = -1);
    ControlKind kind() const override { return ControlKind::TextBox; }
    const std::string& text() const { return text_; }
    // Raises Change on every assignment, also of the same text.
    void setText(std::string v);
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool m);
    bool locked() const { return locked_; }
    void setLocked(bool l);
    // Longest text the user may type, in Shift-JIS bytes; 0 is no limit. Code is not limited.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int n);
    Alignment alignment() const { return align_; }
    void setAlignment(Alignment a);
    bool border() const { return border_; }
    void setBorder(bool b);
    bool scrollBars() const { return scrollBars_; }
    void setScrollBars(bool s);
    int selStart() const { return selStart_; }
    void setSelStart(int v);
    int selLength() const { return selLength_; }
    void setSelLength(int v);

    std::function<void()> onChange;

    // The user types characters at the caret: KeyPress per character (which may cancel it by
    // setting the code to 0), then the text changes. Locked boxes and the length limit refuse.
    void type(const std::string& chars);
    // The user replaces the whole text (an edit of the real widget); limits apply.
    void edit(const std::string& newText);

private:
    std::string text_;
    bool multiLine_ = false, locked_ = false, border_ = true, scrollBars_ = false;
    int maxLength_ = 0;
    int selStart_ = 0, selLength_ = 0;
    Alignment align_ = Alignment::Left;
};

class CommandButton : public Control {
public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::CommandButton; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string v);
    // Graphical buttons show their back colour.
    bool graphical() const { return graphical_; }
    void setGraphical(bool g);
    // The dialog keys of the form: Return clicks its default button (the focused button where a
    // button has the focus), Escape its cancel button. A form has at most one of each; making a
    // button so makes the form's other button not so. The default button is drawn as such.
    bool isDefault() const { return default_; }
    void setDefault(bool d);
    bool isCancel() const { return cancel_; }
    void setCancel(bool c);
    void click() override;

private:
    // Each other command button of the form.
    void forOtherButtons(const std::function<void(CommandButton&)>& each);

    std::string caption_;
    bool graphical_ = true;
    bool default_ = false;
    bool cancel_ = false;
};

class CheckBox : public Control {
public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::CheckBox; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string v);
    int value() const { return value_; }
    // 0 unchecked, 1 checked, 2 grey. Raises Click when the value really changes.
    void setValue(int v);
    // A click checks an unchecked or grey box and unchecks a checked one.
    void click() override;

private:
    std::string caption_;
    int value_ = 0;
};

class OptionButton : public Control {
public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::OptionButton; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string v);
    bool value() const { return value_; }
    // Selecting unselects the option buttons of the same container and raises Click;
    // selecting the selected one raises nothing. Clearing raises nothing.
    void setValue(bool v);
    void click() override;
    // Graphical option buttons look like toggle buttons.
    bool graphical() const { return graphical_; }
    void setGraphical(bool g);

private:
    std::string caption_;
    bool value_ = false;
    bool graphical_ = false;
};

class Frame : public Control {
public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::Frame; }
    bool canTakeFocus() const override { return false; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string v);
    bool border() const { return border_; }
    void setBorder(bool b);

private:
    std::string caption_;
    bool border_ = true;
};

// Entries of a list or combo box.
class ItemList : public Control {
public:
    using Control::Control;
    int listCount() const { return static_cast<int>(items_.size()); }
    const std::string& list(int i) const;
    void setList(int i, std::string text);
    // Adds an entry at the end or at index; returns where it went.
    int addItem(std::string text, int index = -1);
    void removeItem(int index);
    void clear();
    int listIndex() const { return listIndex_; }
    // -1 selects nothing. Raises Click when the selection really changes.
    virtual void setListIndex(int i);
    const std::vector<std::string>& items() const { return items_; }

    // The user picks an entry: the selection moves and Click runs.
    void select(int i);

protected:
    void checkIndex(int i) const;
    virtual void selectionChanged() {}
    std::vector<std::string> items_;
    int listIndex_ = -1;
};

class ListBox : public ItemList {
public:
    ListBox(Form& owner, std::string name, int index = -1);
    ControlKind kind() const override { return ControlKind::ListBox; }
    int topIndex() const { return topIndex_; }
    void setTopIndex(int i);
    // Width in pixels the list scrolls across; 0 shows no horizontal scroll bar.
    int horizontalExtent() const { return hExtent_; }
    void setHorizontalExtent(int px);
    // Whether the height may stop part-way through an entry.
    bool integralHeight() const { return integralHeight_; }
    void setIntegralHeight(bool b);
    // The entry selected in the list box, its text, or "" when nothing is.
    std::string text() const;

private:
    int topIndex_ = 0;
    int hExtent_ = 0;
    bool integralHeight_ = true;
};

enum class ComboStyle { DropDownCombo = 0, DropDownList = 2 };

class ComboBox : public ItemList {
public:
    ComboBox(Form& owner, std::string name, int index = -1);
    ControlKind kind() const override { return ControlKind::ComboBox; }
    ComboStyle style() const { return style_; }
    void setStyle(ComboStyle s);
    const std::string& text() const { return text_; }
    // Drop-down combo: the edit text changes (Change). Drop-down list: the text must name an
    // entry, which becomes selected.
    void setText(std::string v);
    void setListIndex(int i) override;
    std::function<void()> onChange;
    // The user types into a drop-down combo's edit field.
    void edit(const std::string& newText);

protected:
    void selectionChanged() override;

private:
    ComboStyle style_ = ComboStyle::DropDownCombo;
    std::string text_;
};

class ScrollBar : public Control {
public:
    ScrollBar(Form& owner, std::string name, int index, bool horizontal);
    ControlKind kind() const override { return horizontal_ ? ControlKind::HScrollBar : ControlKind::VScrollBar; }
    bool horizontal() const { return horizontal_; }
    int min() const { return min_; }
    int max() const { return max_; }
    int value() const { return value_; }
    int smallChange() const { return small_; }
    int largeChange() const { return large_; }
    // Min may exceed Max (the bar then counts downwards). A new bound that leaves the value
    // outside moves the value to the bound and raises Change.
    void setMin(int v);
    void setMax(int v);
    void setRange(int min, int max);
    // Outside the range: InvalidValue. Raises Change when the value really changes.
    void setValue(int v);
    void setSmallChange(int v);
    void setLargeChange(int v);
    bool inRange(int v) const;

    std::function<void()> onChange, onScroll;

    // The user drags the thumb to v and lets it go: Scroll, then Change when the value moved.
    void scrollTo(int v);
    // The user, still holding the thumb, drags it to v: the value follows and Scroll runs;
    // Change waits for endDrag(). A bar with only a Change handler so reacts once per drag.
    void dragTo(int v);
    // The user lets the thumb go: Change once when the value moved since the drag began.
    void endDrag();
    // Whether the user holds the thumb: a drag began and was not let go yet.
    bool dragging() const { return dragStart_.has_value(); }
    // The user clicks an arrow or the track: one step of Change, no Scroll.
    void stepBy(int delta);

private:
    void clampAfterRangeChange();
    static void check16(int v);
    bool horizontal_;
    int min_ = 0, max_ = 32767, value_ = 0, small_ = 1, large_ = 1;
    std::optional<int> dragStart_;  // the value when the thumb was taken
};

class HScrollBar : public ScrollBar {
public:
    HScrollBar(Form& owner, std::string name, int index = -1) : ScrollBar(owner, std::move(name), index, true) {}
};
class VScrollBar : public ScrollBar {
public:
    VScrollBar(Form& owner, std::string name, int index = -1) : ScrollBar(owner, std::move(name), index, false) {}
};

class Timer : public Control {
public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::Timer; }
    bool canTakeFocus() const override { return false; }
    int interval() const { return interval_; }
    void setInterval(int ms);
    std::function<void()> onTimer;
    // One tick of the timer, when it is enabled and has an interval.
    void tick();

private:
    int interval_ = 0;
};

class Image : public Control {
public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::Image; }
    bool canTakeFocus() const override { return false; }
    // The name of a picture that the backend knows how to load; "" shows nothing.
    const std::string& picture() const { return picture_; }
    void setPicture(std::string name);
    bool stretch() const { return stretch_; }
    void setStretch(bool s);
    bool border() const { return border_; }
    void setBorder(bool b);

private:
    std::string picture_;
    bool stretch_ = false, border_ = false;
};

class Line : public Control {
public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::Line; }
    bool canTakeFocus() const override { return false; }
    int x1() const { return x1_; }
    int y1() const { return y1_; }
    int x2() const { return x2_; }
    int y2() const { return y2_; }
    void setPoints(int x1, int y1, int x2, int y2);
    int borderWidth() const { return borderWidth_; }

private:
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0, borderWidth_ = 1;
};

enum class ShapeKind { Rectangle = 0, Square = 1, Oval = 2, Circle = 3 };

class Shape : public Control {
public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::Shape; }
    bool canTakeFocus() const override { return false; }
    ShapeKind shape() const { return shape_; }
    void setShape(ShapeKind s);
    bool filled() const { return filled_; }

private:
    ShapeKind shape_ = ShapeKind::Rectangle;
    bool filled_ = false;
};

// A row of tabs. It can also hold controls on pages, one page per tab: a control put on page
// p (setContainer(&strip, p)) shows only while tab p is selected, so selecting a tab switches
// the page. Positions of the controls it holds are relative to the strip's top left corner,
// the row of tabs included.
class TabStrip : public Control {
public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::TabStrip; }
    const std::vector<std::string>& tabs() const { return tabs_; }
    // The captions of the tabs; the first tab becomes the selected one, without an event.
    void setTabs(std::vector<std::string> captions);
    // 1-based, as the tab collection counts. Raises Click when the selection really changes.
    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int i);
    // The user picks tab i.
    void select(int i);

private:
    std::vector<std::string> tabs_;
    int selected_ = 1;
};

class StatusBar : public Control {
public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::StatusBar; }
    bool canTakeFocus() const override { return false; }
    // Panel 1 carries the texts.
    const std::string& panelText() const { return panel_; }
    void setPanelText(std::string v);
    std::function<void(int panel)> onPanelClick;
    void clickPanel(int panel = 1);

private:
    std::string panel_;
};

// ---- Drives and folders. A drive is a file-system root: "/" and the file systems mounted under
// /media and /mnt. A folder is an absolute path without a trailing separator ("/" for the root).

// The drives of a mount table (the text of /proc/mounts): "/" first, then the mount points under
// /media and /mnt in table order, each once.
std::vector<std::string> mountRoots(std::string_view mountTable);
// The drives this machine has: the mount table of the running system, or "/" alone when it
// cannot be read.
std::vector<std::string> fileSystemRoots();

// The drive list: the drives as a drop-down list, one of them selected.
class DriveListBox : public Control {
public:
    // Lists the machine's drives and selects the one that holds the working folder.
    DriveListBox(Form& owner, std::string name, int index = -1);
    ControlKind kind() const override { return ControlKind::DriveListBox; }
    const std::vector<std::string>& drives() const { return drives_; }
    // Lists the machine's drives again.
    void refresh();
    // Lists these drives instead (tests); "/" is added when missing. The selection stays on its
    // drive when that is still listed, else it moves to "/" without an event.
    void setDrives(std::vector<std::string> drives);
    const std::string& drive() const { return drive_; }
    int listIndex() const;
    // Selects the drive that holds the path (the drive itself or any folder on it). A path on no
    // listed drive (a relative one included) throws InvalidValue. Raises Change when the drive
    // really changes; whether the drive can be read is the folder list's business.
    void setDrive(const std::string& pathOnDrive);
    // The listed drive that holds the path, or "" when none does.
    std::string driveOf(std::string_view path) const;
    // The drive's current folder: the working folder when it lies on the selected drive, else
    // the drive itself.
    std::string currentFolder() const;

    std::function<void()> onChange;
    // The user picks the drive at index i of the list.
    void select(int i);

private:
    std::vector<std::string> drives_;
    std::string drive_;
};

// The folder list: the chain of folders from the root down to the current folder, then the
// current folder's subfolders (hidden ones left out). The user opens an entry to move there.
class DirListBox : public Control {
public:
    struct Entry {
        std::string path;
        std::string name;  // "/" for the root, else the folder's own name
        int depth = 0;     // the root 0, its folder 1, ...; subfolders one deeper than the current
        bool open = false; // one of the chain
        bool operator==(const Entry&) const = default;
    };

    // Starts in the working folder.
    DirListBox(Form& owner, std::string name, int index = -1);
    ControlKind kind() const override { return ControlKind::DirListBox; }
    const std::string& path() const { return path_; }
    // Moves to the folder: an absolute path of a folder that exists and can be listed ("." and
    // ".." and a trailing separator are resolved in the text). Anything else throws
    // InvalidValue and leaves the list as it was. Raises Change when the path really changes.
    void setPath(const std::string& folder);
    // Whether setPath would take the folder.
    static bool canShow(const std::string& folder);
    // Reads the current folder's subfolders again.
    void refresh();
    const std::vector<Entry>& entries() const { return entries_; }
    // Index of the current folder among the entries.
    int currentEntry() const { return current_; }

    std::function<void()> onChange;
    // The user opens the entry (a double click or Enter): the list moves to its folder.
    void open(int entry);

private:
    std::vector<Entry> entries_;
    std::string path_;
    int current_ = -1;
};

}  // namespace platform
