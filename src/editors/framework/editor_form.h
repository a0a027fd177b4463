#pragma once
// EditorForm: what the editor windows of every key group have in common.
//
// An editor is opened modally by the edit dispatch, which has put the grid rows and start
// texts of the group's keys into the hand-over variables (EditRow, EditValue, EditValues,
// EditBaseRow, KeyRow, HeaderRow, HeaderMarked, ...). While the editor is open it owns those
// catalogue rows: every change the user makes is written at once into their column 3 (the
// value to write). "編集終了" closes and keeps what was written; "キャンセル" puts back the
// column-3 texts saved when the window opened and takes back the header captions that this
// opening wrote.
//
// Writing an editor (after B01, shortened):
//
//   class B01_R_STR0_00 : public EditorForm {
//   public:
//       explicit B01_R_STR0_00(Context& ctx)
//           : EditorForm(ctx, "B01_R_STR0_00", "◎mm（ｍ）以外の…", 5840, 4400) {
//           // Design values control after control; place the standard buttons and List1.
//           designKeyName(L6, 240, 60, 1500, 225, "[R_STR0_00]");
//           Cm解説.move(...); Cm編集終了[0].move(...); Cm編集終了[1].move(...); List1.move(...);
//           useGridHeightBar(VS);                 // when the form has the grid-height bar
//           useStatusBar(StBar);                  // when it has hover hints
//           useDigitBox(Ch指定単位, kUnitInput);  // a box whose Click shows its caption, writes live
//           T文字.onChange = [this] { T文字_Change(); };
//       }
//       // Every key text is composed through held_: a field held as read gives its text as
//       // read, every other field what its control composes.
//       void コマンド書込() override {
//           st_.EditValue[1] = held_.join(st_.EditRow[1], {L数値.caption(), boxValue(Ch指定単位), ...});
//           writeKey(st_.EditRow[1], st_.EditValue[1]);
//       }
//   private:
//       std::vector<int> keyRows() const override { return {st_.EditRow[1]}; }
//       void loadFields() override {
//           parseKey([&] {
//               // Each field into the control(s) it is meant for; a field they refuse is held
//               // as read, bound to them, and the parse goes on (held_fields.h).
//               HeldParse f(held_, st_.EditRow[1], startText(st_.EditValue[1], kBuiltinDefault));
//               f.bar(HS数値, &L数値);
//               if (f.atEnd()) return;  // the text ends early: later controls keep their design
//               f.box(Ch指定単位);
//               ...
//               f.takeRestInto(T文字, [&](const std::string& rest) { ... });
//           });
//       }
//       KeyDiagram keyDiagram() const override { return kKeyDiagram; }
//       void T文字_Change() { liveWrite(Focus::Keep); }
//   };
//
// The load sequence (Form_Load) is fixed: position and size, the edit-state tooltip of
// "編集終了", the loading flag up, CancelBuffer filled from keyRows(), loadFields(), the
// grid-height bar, the flag down, afterLoad(), the write-back (loadWriteBack()) that puts the
// normalised texts into the catalogue, and the main window's Ch無効 enabled. A form changes a
// step through the hooks below; the deviations of single forms are those hooks, not copies:
//   - several keys: writeKeys({{row, text}, ...}) writes them and shows row ShowRow in the
//     main window's labels; selectRow(row) is the row selection on hover or click, gated by
//     takeHover() in forms that call useHoverArming();
//   - a write-back other than コマンド書込 (a コマンドset that writes all of the form's rows):
//     override writeBack();
//   - keys written one row at a time at load: override loadWriteBack();
//   - no write at load (it happens when the window first becomes active): loadWriteBack() {}
//     and an override of firstActivated();
//   - more to do on "編集終了": beforeEnd(); on "キャンセル": afterCancel(), which runs after
//     the saved rows and this opening's header captions are restored;
//   - main-window state laid out while open: override Form_QueryUnload, calling the base;
//     the main window's major-item list covered by the key and its text: useMajorItemCover()
//     and showOnCover(key, text);
//   - another focus sink or none: setFocusSink(&control) / setFocusSink(nullptr); a load
//     that leaves Ch無効 alone: keepDisableMarkAtLoad(); SetGuard as the loading flag:
//     useLoadGuard(LoadGuard::SetGuard);
//   - the explanation in a list of the form's own: Cm解説.setVisible(false); a キャンセル
//     tooltip naming two major items: Cm編集終了[1].setToolTipText(...).
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editors/framework/held_fields.h"
#include "editors/framework/hint_panel.h"
// Every editor works on the main window's grid (the catalogue) and its value labels, Ch無効
// and grid-height bar, which the main window owns; editors reach them through main() and
// grid() below.
#include "editors/framework/main_window.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "state/context.h"

namespace pelko {

struct DigitCaptions;

// Colours the editors share: the key's name in brackets ("[S_COMM_5]") and the dark notes
// in white text.
inline constexpr platform::Color kKeyNameColor = platform::rgb(0, 128, 128);
inline constexpr platform::Color kNoteBack = platform::rgb(0, 0, 64);
// The blue band across the top of a window, with the rest of a long caption on it.
inline constexpr platform::Color kTitleBandBack = platform::rgb(0, 96, 249);

// The explanation lines that "コメント" shows in the notice window.
using KeyDiagram = std::span<const std::string_view>;

// A control array of N controls with indexes 0 to N-1 (or first to first+N-1, for an array
// whose lower members a form does not have), for a form member:
//     std::array<platform::CheckBox, 12> ChL = controlArray<platform::CheckBox, 12>(*this, "ChL");
template <class C, std::size_t N>
std::array<C, N> controlArray(platform::Form& form, const char* name, int first = 0) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<C, N>{C{form, name, first + static_cast<int>(I)}...};
    }(std::make_index_sequence<N>{});
}

// A slider's design range, steps (small change 1) and value.
void designSlider(platform::ScrollBar& bar, int min, int max, int largeChange, int value);
// The value label beside a slider: bordered, centred, in the editors' bold Gothic.
void designValueLabel(platform::Label& label, int left, int top, int width, int height, std::string caption);
// A text on a title band: transparent, in white bold proportional Gothic 9 pt, sized to its caption.
void designBandText(platform::Label& label, int left, int top, std::string caption);
// A label or frame that names its key in brackets ("[S_COMM_5]"), in the key-name colour.
void designKeyName(platform::Label& label, int left, int top, int width, int height, std::string caption);
void designKeyName(platform::Frame& frame, int left, int top, int width, int height, std::string caption);

class EditorForm : public platform::Form {
public:
    // The standard controls. Their captions, colours, font and height are set here; each form
    // places them (and hides Cm解説 when it shows its explanation in a list of its own).
    std::array<platform::CommandButton, 2> Cm編集終了{platform::CommandButton{*this, "Cm編集終了", 0},
                                                      platform::CommandButton{*this, "Cm編集終了", 1}};
    platform::CommandButton Cm解説{*this, "Cm解説"};
    // The focus sink: takes the focus after a change so that no slider, box or button keeps
    // it. It lies below the visible part of the window.
    platform::ListBox List1{*this, "List1"};

    void Form_Load() final;
    void Form_Activate() final;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    // Empties the status-bar hint, parks the hint panel and arms HoverArmed, as configured.
    void Form_MouseMove(int button, int shift, double x, double y) override;

    // 0 "編集終了": closes and keeps; 1 "キャンセル": restores the saved texts and closes.
    void Cm編集終了_Click(int index);
    // A user's action on a control ends the holds of the fields bound to it (held_fields.h)
    // before its events run; a move that ends one but changes nothing (a drag: from where the
    // thumb was taken to where it is let go) runs the control's change event all the same,
    // so that the field is written at once.
    void userActsOn(platform::Control& control, const std::function<void()>& action) override;
    void userPresses() override;
    // Shows keyDiagram() in the notice window.
    virtual void Cm解説_Click();
    // The grid-height bar sets the height of the main window's grid.
    void VS_Change();
    // Composes the form's key text or texts from the controls and writes them into the
    // catalogue: the write-back of every form that does not override writeBack().
    virtual void コマンド書込();

protected:
    // name: the form name; caption: the caption of the editor's major item, which is the
    // window caption and goes into the キャンセル tooltip; width and height: the outer size in
    // twips that the load sets.
    EditorForm(Context& ctx, std::string name, std::string caption, int width, int height);

    // ---- Hooks of the load sequence and the two ways out.

    // The grid rows the editor writes: saved in CancelBuffer at load (in this order) and put
    // back by キャンセル.
    virtual std::vector<int> keyRows() const = 0;
    // Runs with the loading flag up: fill the lists, parse the start texts into the controls
    // (each key inside parseKey), preselect what the double-clicked key asks for.
    virtual void loadFields() = 0;
    // Runs after the flag is down, before the first write-back: set ShowRow and the like.
    virtual void afterLoad() {}
    // The form's write-back: compose every key text from the controls and write it into the
    // catalogue. It is コマンド書込; a form whose コマンドset writes all of its rows (and whose
    // コマンド書込, if any, one row) runs that instead, and one whose handlers write their own
    // rows does nothing here.
    virtual void writeBack() { コマンド書込(); }
    // The write-back of the load; a form that writes its rows one at a time overrides it.
    virtual void loadWriteBack() { writeBack(); }
    // Runs when the window first becomes the active one, after the key-help popup has closed:
    // what needs the window shown (the start field's focus, the start line's selection, a
    // write-back left out at load). A later activation (the user back from another window or
    // program) leaves the user's field and line as they are.
    virtual void firstActivated() {}
    // "編集終了" runs this before the form unloads.
    virtual void beforeEnd() {}
    // "キャンセル" runs this after the rows and header cells are restored.
    virtual void afterCancel() {}
    virtual KeyDiagram keyDiagram() const { return {}; }

    // ---- Configuration, called from the form's constructor.

    // Which flag keeps handlers from writing while the form fills its controls.
    enum class LoadGuard { LoadingFlag, SetGuard };
    void useLoadGuard(LoadGuard guard) { guard_ = guard; }
    // The grid-height bar: gets its design range here and is wired to VS_Change.
    void useGridHeightBar(platform::ScrollBar& bar);
    // Panel 1 of this status bar carries the hover hints.
    void useStatusBar(platform::StatusBar& bar) { statusBar_ = &bar; }
    // The dark panel with a longer hint (HintPanel): gives the frame and its label their design
    // values; Form_MouseMove parks the panel.
    void useHintPanel(platform::Frame& panel, platform::Label& text, const HintPanelDesign& design);
    // Form_MouseMove arms HoverArmed, so that entering a key's section selects its row once.
    void useHoverArming() { hoverArming_ = true; }
    // The control that takes the focus after a change; nullptr for none.
    void setFocusSink(platform::Control* sink) { focusSink_ = sink; }
    // The load leaves the main window's Ch無効 as it is.
    void keepDisableMarkAtLoad() { enableDisableMark_ = false; }
    // While the form is open, the main window's major-item list is covered by its two labels
    // LLL: the key over the list's top, its text inside the list's area.
    void useMajorItemCover() { cover_ = true; }

    // ---- Services for the form's handlers.

    // Whether the form's loading flag (LoadingFlag or SetGuard) is up.
    bool loading() const;
    short& loadFlag();
    // A change handler's write: unless loading, the focus goes to the focus sink (unless
    // keepFocus) and the write-back runs. The handler updates its control's caption first.
    enum class Focus { ToSink, Keep };
    void liveWrite(Focus focus = Focus::ToSink);
    void moveFocusToSink();

    // Runs one key's parse. Fields a control refuses are held as read with HeldParse
    // (held_fields.h) and the parse goes on; it ends early where the text ends (KeyTextEnds)
    // or a key is held whole as read (HeldParse::holdWholeKey). A refused value that reaches
    // here unheld (platform::InvalidValue, a number beyond 16 bits, a text that had to be a
    // number) ends it too and is a fault of the editor: said on standard error and reported
    // to the tests. Returns whether it ran to its end.
    bool parseKey(const std::function<void()>& parse);
    // The start text, or the key's built-in default when it is empty.
    static std::string startText(const std::string& handedOver, std::string_view builtinDefault);

    // Writes one key: column 3 of the row and the main window's L書出値.
    void writeKey(int row, const std::string& text);
    // Writes one key and shows that row in the main window's labels: column 3 in L書出値,
    // column 2 in L既定値.
    void writeKeyAndShow(int row, const std::string& text);
    // Writes several keys, then shows row ShowRow in the main window's labels (column 3 in
    // L書出値 and, with showRead, column 2 in L既定値).
    void writeKeys(std::initializer_list<std::pair<int, std::string>> rows, bool showRead = true);
    void writeKeys(const std::vector<std::pair<int, std::string>>& rows, bool showRead = true);
    // Writes several keys at load; L書出値 shows the text written into row KeyRow, when that
    // is one of them.
    void writeKeysShowingKeyRow(const std::vector<std::pair<int, std::string>>& rows);
    // EditRow1 to EditRow<count>: the rows of a group handed over one key per EditRow.
    std::vector<int> editRows(int count) const;
    // A catalogue cell (row 1 and below; "" elsewhere).
    std::string cell(int row, int col) const;
    // A folder of ours as Zo_dov, which reads the settings and runs what they name, names it.
    std::string zodovFolder(const std::string& ours) const;

    // HoverRowSelect: ShowRow = row; the grid's current cell becomes its column 3, and the row
    // is highlighted unless it already shows white.
    // Returns whether the row was highlighted now.
    bool selectRow(int row);
    // The once-per-entry gate of HoverRowSelect: true (and disarmed) when HoverArmed is set.
    bool takeHover();
    // The type size of the main window's value labels L既定値 and L書出値, for a key whose
    // text is long or short.
    void setShownValueSize(double size);

    // The captions of the cover labels: the key (as the form words it) and its text.
    void showOnCover(std::string key, std::string text);

    // Puts the text on the clipboard and tells so in an OK box "■　 To Clipboard ".
    void copyToClipboard(const std::string& text, std::string_view notice);

    // HoverHint: panel 1 of the status bar.
    void showHint(std::string_view text);
    // The pointer over the control puts the text into panel 1.
    void setHoverHint(platform::Control& control, std::string text);
    // ...or the text that `hint` gives at that moment.
    void setHoverHint(platform::Control& control, std::function<std::string()> hint);
    // A DigitCaption check box: its Click shows the caption of its value, then writes live, or
    // runs `write` instead where the box writes its own key or writes in a way of its own.
    void useDigitBox(platform::CheckBox& box, const DigitCaptions& captions, std::function<void()> write = {});
    // HintPanel.
    void showHintPanel();
    void showHintPanel(std::string text);
    void parkHintPanel();
    bool hintPanelShown() const;

    MainWindow& main() const;
    platform::FlexGrid& grid() const;

    Context& ctx_;
    ProgramState& st_;
    // The fields of this opening's key texts that stay as read (held_fields.h): every parse
    // holds what its controls refuse, every compose writes through it, and every user action
    // on a control of the form ends the holds bound to that control.
    HeldFields held_;

private:
    void loadSteps();
    void restoreForCancel();
    // On 編集終了: for each key whose row held, before the user's first input, a text that reads
    // otherwise than the one the editor opened on, that text is recorded as the editor's own
    // form of the one it opened on (ReadState::EditorRewrites), whatever the user changed after:
    // a value to write that comes back to that form is no edit. An empty text on either side is
    // none: the key was given a value, or had it emptied.
    void recordRewrites();
    void coverMajorItemList(bool cover);

    int designWidth_, designHeight_;
    LoadGuard guard_ = LoadGuard::LoadingFlag;
    // The user's move that ended a hold, until it is done (userActsOn): its control, and that
    // control's state as the event reports it when the move began.
    struct EndingMove {
        platform::Control* control;
        std::optional<std::string> state;
    };
    std::optional<EndingMove> endingMove_;
    platform::ScrollBar* heightBar_ = nullptr;
    platform::StatusBar* statusBar_ = nullptr;
    std::optional<HintPanel> hintPanel_;
    bool hoverArming_ = false;
    platform::Control* focusSink_ = &List1;
    bool enableDisableMark_ = true;
    bool cover_ = false;
    bool activated_ = false;
    std::vector<int> savedRows_;
    // The values to write of savedRows_ as the user's first input in the window found them (a
    // press or an action, userPresses): what the editor made of the texts it opened on, before
    // the user changed anything.
    std::optional<std::vector<std::string>> untouched_;
};

}  // namespace pelko
