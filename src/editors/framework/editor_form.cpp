#include "editors/framework/editor_form.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <utility>

#include "catalogue/catalogue.h"
#include "catalogue/value_set.h"
#include "editors/framework/A00_k.h"
#include "editors/framework/fields.h"
#include "editors/framework/highlight.h"
#include "editors/framework/window_pos.h"
#include "jwf/form_pos.h"
#include "platform/forms/flag_guard.h"
#include "platform/headless/headless_backend.h"
#include "platform/text/number.h"
#include "state/messages.h"

namespace pelko {

using platform::rgb;

namespace {
constexpr int kButtonHeight = 375;
constexpr platform::Color kEndBack = rgb(255, 192, 255);
constexpr platform::Color kCancelBack = rgb(192, 192, 0);
constexpr platform::Color kCommentBack = rgb(192, 255, 192);
// Design range of the grid-height bar; the load widens it to the screen.
constexpr int kHeightBarMin = 3000;
constexpr int kHeightBarMax = 3200;
constexpr int kHeightBarLarge = 300;
constexpr int kScreenOverGrid = 4200;

// A fault of an editor's code, which no user action causes: said on standard error, where the
// program has no other voice for it, and reported to the tests.
void sayFault(const std::string& fault) {
    // Through C's stderr: <iostream> would construct the standard streams at every start.
    const std::string line = "pelko: " + fault + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    platform::reportFault(fault);
}
}  // namespace

void designSlider(platform::ScrollBar& bar, int min, int max, int largeChange, int value) {
    bar.setRange(min, max);
    bar.setSmallChange(1);
    bar.setLargeChange(largeChange);
    bar.setValue(value);
}

void designValueLabel(platform::Label& label, int left, int top, int width, int height, std::string caption) {
    label.move(left, top, width, height);
    label.setBorder(true);
    label.setAlignment(platform::Alignment::Center);
    label.setFont({"ＭＳ ゴシック", 11.25, true});
    label.setCaption(std::move(caption));
}

void designBandText(platform::Label& label, int left, int top, std::string caption) {
    label.setTransparent(true);
    label.setForeColor(platform::kWhite);
    label.setFont({"ＭＳ Ｐゴシック", 9, true});
    label.setAutoSize(true);
    label.move(left, top, label.width(), label.height());
    label.setCaption(std::move(caption));
}

namespace {
template <class C>
void designKeyNameOf(C& c, int left, int top, int width, int height, std::string caption) {
    c.move(left, top, width, height);
    c.setCaption(std::move(caption));
    c.setForeColor(kKeyNameColor);
}
}  // namespace

void designKeyName(platform::Label& label, int left, int top, int width, int height, std::string caption) {
    designKeyNameOf(label, left, top, width, height, std::move(caption));
}

void designKeyName(platform::Frame& frame, int left, int top, int width, int height, std::string caption) {
    designKeyNameOf(frame, left, top, width, height, std::move(caption));
}

EditorForm::EditorForm(Context& ctx, std::string name, std::string caption, int width, int height)
    : Form(ctx.forms, std::move(name)), ctx_(ctx), st_(ctx.state), designWidth_(width), designHeight_(height) {
    setCaption(caption);
    setBorderStyle(platform::BorderStyle::FixedSingle);
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    setWidth(width);
    setHeight(height);

    const platform::Font buttonFont{"MS UI Gothic", 9, false};
    auto standard = [&](platform::CommandButton& b, const char* text, platform::Color back) {
        b.setCaption(text);
        b.setBackColor(back);
        b.setGraphical(true);
        b.setFont(buttonFont);
        b.setHeight(kButtonHeight);
    };
    standard(Cm編集終了[0], "編集終了", kEndBack);
    standard(Cm編集終了[1], "キャンセル", kCancelBack);
    Cm編集終了[1].setToolTipText(" 大項目：" + caption + " ");
    standard(Cm解説, "コメント", kCommentBack);
    List1.setWidth(735);
    List1.setHeight(240);

    Cm編集終了[0].onClick = [this] { Cm編集終了_Click(0); };
    Cm編集終了[1].onClick = [this] { Cm編集終了_Click(1); };
    Cm解説.onClick = [this] { Cm解説_Click(); };
}

void EditorForm::Form_Load() {
    try {
        loadSteps();
    } catch (...) {
        // The window goes again (the forms registry drops a window whose load fails): what
        // this opening wrote into the catalogue is taken back as キャンセル does.
        restoreForCancel();
        throw;
    }
}

void EditorForm::loadSteps() {
    // Position from the saved line, the fixed size, and never off the screen: the window has
    // no close box, so a window out of reach would lock the program.
    restoreWindowPos(ctx_, *this);
    setHeight(designHeight_);
    setWidth(designWidth_);
    keepOnScreen(*this, ctx_.backend.screens());
    if (cover_) coverMajorItemList(true);
    try {
        st_.EndButton = &Cm編集終了[0];
        EditStateTip(ctx_);
        st_.EndButton = nullptr;

        {
            platform::FlagGuard loading(loadFlag());
            held_.clear();
            savedRows_ = keyRows();
            st_.CancelBuffer.clear();
            for (int row : savedRows_) st_.CancelBuffer.push_back(cell(row, kColWrite));

            loadFields();

            if (heightBar_) {
                platform::ScrollBar& main = this->main().HScroll1;
                const int screenMax = ctx_.backend.screen().heightTwips - kScreenOverGrid;
                heightBar_->setMax(std::max(heightBar_->min(), std::min(screenMax, 32767)));
                if (heightBar_->inRange(main.value())) heightBar_->setValue(main.value());
            }
        }
        afterLoad();
        loadWriteBack();
        if (enableDisableMark_) main().Ch無効.setEnabled(true);
    } catch (...) {
        // A load that fails gives the main window its major-item list back.
        if (cover_) coverMajorItemList(false);
        throw;
    }
}

void EditorForm::Form_Activate() {
    CloseKeyHelp(ctx_);
    if (!std::exchange(activated_, true)) firstActivated();
}

void EditorForm::Form_QueryUnload(int& cancel, int unloadMode) {
    (void)cancel;
    (void)unloadMode;
    keepWindowPos(ctx_, *this);
    if (cover_) coverMajorItemList(false);
}

void EditorForm::coverMajorItemList(bool cover) {
    MainWindow& m = main();
    if (cover) {
        const platform::ListBox& list = m.List1;
        m.LLL[0].move(list.left(), list.top(), list.width(), 300);
        m.LLL[1].move(list.left() + 100, list.top() + 400, std::max(0, list.width() - 200), std::max(0, list.height() - 400));
    }
    m.LLL[0].setVisible(cover);
    m.LLL[1].setVisible(cover);
    m.List1.setVisible(!cover);
}

void EditorForm::showOnCover(std::string key, std::string text) {
    MainWindow& m = main();
    m.LLL[0].setCaption(std::move(key));
    m.LLL[1].setCaption(std::move(text));
}

void EditorForm::Form_MouseMove(int, int, double, double) {
    if (statusBar_) showHint("");
    if (hintPanel_) parkHintPanel();
    if (hoverArming_) st_.HoverArmed = kTrue;
}

void EditorForm::Cm編集終了_Click(int index) {
    if (index == 0) {
        beforeEnd();
        recordRewrites();
    } else {
        restoreForCancel();
        afterCancel();
    }
    unload();
}

void EditorForm::recordRewrites() {
    for (std::size_t i = 0; i < savedRows_.size() && i < st_.CancelBuffer.size(); ++i) {
        const int row = savedRows_[i];
        const std::string& before = st_.CancelBuffer[i];
        // Only what stood in the row before the user's first input is the editor's own form of
        // the text it opened on: whatever a press or an action wrote after it counts as the
        // user's, even where it only re-formed a field.
        const std::string& form = untouched_ && i < untouched_->size() ? (*untouched_)[i] : cell(row, kColWrite);
        // An editor opens on the value read where the key has no value to write (HandOver::start).
        std::string of = before.empty() ? cell(row, kColRead) : before;
        // A value given to a key that had none, and a value emptied, are no forms of anything.
        const std::string& key = cell(row, kColKey);
        if (of.empty() || form.empty() || sameValueAsRead(key, form, of)) continue;
        std::vector<EditorRewrite>& known = st_.Read.EditorRewrites[key];
        // A rewrite of a rewrite stands for the value the first one was made from.
        for (const EditorRewrite& k : known)
            if (sameValueAsRead(key, k.form, of)) {
                of = k.of;
                break;
            }
        EditorRewrite rewrite{std::move(of), form};
        if (std::find(known.begin(), known.end(), rewrite) == known.end()) known.push_back(std::move(rewrite));
    }
}

void EditorForm::restoreForCancel() {
    platform::FlexGrid& g = grid();
    g.setRedraw(false);
    for (std::size_t i = 0; i < savedRows_.size() && i < st_.CancelBuffer.size(); ++i)
        g.setTextMatrix(savedRows_[i], kColWrite, st_.CancelBuffer[i]);
    // Only a header caption that this opening wrote is taken back; the dispatch clears the
    // marks at every double-click, so a mark here is always this opening's.
    for (std::size_t k = 1; k < st_.HeaderMarked.size(); ++k)
        if (st_.HeaderMarked[k] == kTrue && st_.HeaderRow[k] >= 1 && st_.HeaderRow[k] < g.rows())
            g.setTextMatrix(st_.HeaderRow[k], kColWrite, "");
    // Redraw stays off: the main window repaints once when it refreshes after the editor.
}

void EditorForm::Cm解説_Click() {
    const KeyDiagram lines = keyDiagram();
    openWindow(ctx_.backend, "A00_k", [&] {
        auto& k = ctx_.forms.get<A00_k>(ctx_);
        for (std::string_view line : lines) k.Listコメント.addItem(std::string(line));
        if (k.Listコメント.listCount() > 1) k.Listコメント.setListIndex(1);
        k.setCaption(caption() + "　クリックで消えます");
        k.showModal();
    });
}

void EditorForm::VS_Change() {
    if (loading() || !heightBar_) return;
    platform::ScrollBar& main = this->main().HScroll1;
    if (main.inRange(heightBar_->value())) main.setValue(heightBar_->value());
}

void EditorForm::useGridHeightBar(platform::ScrollBar& bar) {
    heightBar_ = &bar;
    bar.setRange(kHeightBarMin, kHeightBarMax);
    bar.setLargeChange(kHeightBarLarge);
    bar.setValue(kHeightBarMin);
    bar.onChange = [this] { VS_Change(); };
    bar.onScroll = [this] { VS_Change(); };
}

void EditorForm::useHintPanel(platform::Frame& panel, platform::Label& text, const HintPanelDesign& design) {
    hintPanel_.emplace(panel, text, design);
}

bool EditorForm::loading() const {
    return (guard_ == LoadGuard::SetGuard ? st_.SetGuard : st_.LoadingFlag) == kTrue;
}

short& EditorForm::loadFlag() { return guard_ == LoadGuard::SetGuard ? st_.SetGuard : st_.LoadingFlag; }

void EditorForm::liveWrite(Focus focus) {
    if (loading()) return;
    if (focus == Focus::ToSink) moveFocusToSink();
    writeBack();
}

void EditorForm::コマンド書込() {
    // A form that keeps the default write-back without a コマンド書込 of its own would write
    // nothing at all: every change the user makes would be lost.
    sayFault(name() + ": the form has no write-back");
}

void EditorForm::moveFocusToSink() {
    if (focusSink_) focusSink_->setFocus();
}

bool EditorForm::parseKey(const std::function<void()>& parse) {
    std::string unheld;
    try {
        parse();
        return true;
    } catch (const KeyHeldAsRead&) {
        return false;
    } catch (const KeyTextEnds&) {
        return false;
    } catch (const platform::InvalidValue& e) {
        unheld = e.what();
    } catch (const platform::text::Overflow& e) {
        unheld = e.what();
    } catch (const platform::text::NotANumber& e) {
        unheld = e.what();
    }
    // A refused field that no hold took: the fields after it keep their controls' design
    // state, and a write would give that state for them. Held fields never get here, so this
    // is a fault of the editor: said on standard error, and to the tests.
    sayFault(name() + ": a refused field ended the parse unheld (" + unheld + ")");
    return false;
}

namespace {

// What a control's event reports a change of: an action that leaves it as it was raised none.
std::optional<std::string> eventState(const platform::Control& c) {
    switch (c.kind()) {
        case platform::ControlKind::HScrollBar:
        case platform::ControlKind::VScrollBar:
            return std::to_string(static_cast<const platform::ScrollBar&>(c).value());
        case platform::ControlKind::TextBox: return static_cast<const platform::TextBox&>(c).text();
        case platform::ControlKind::OptionButton: return static_cast<const platform::OptionButton&>(c).value() ? "1" : "0";
        default: return std::nullopt;
    }
}

// Runs the event the control raises when it changes.
void raiseChange(platform::Control& c) {
    const std::function<void()>* event = nullptr;
    switch (c.kind()) {
        case platform::ControlKind::HScrollBar:
        case platform::ControlKind::VScrollBar: event = &static_cast<platform::ScrollBar&>(c).onChange; break;
        case platform::ControlKind::TextBox: event = &static_cast<platform::TextBox&>(c).onChange; break;
        case platform::ControlKind::OptionButton: event = &c.onClick; break;
        default: break;
    }
    if (event && *event) (*event)();
}

// Whether the user still holds the control's thumb: the move goes on until it is let go.
bool heldByThumb(const platform::Control& c) {
    const bool bar = c.kind() == platform::ControlKind::HScrollBar || c.kind() == platform::ControlKind::VScrollBar;
    return bar && static_cast<const platform::ScrollBar&>(c).dragging();
}

}  // namespace

void EditorForm::userPresses() {
    if (untouched_) return;
    untouched_.emplace();
    for (const int row : savedRows_) untouched_->push_back(cell(row, kColWrite));
}

void EditorForm::userActsOn(platform::Control& control, const std::function<void()>& action) {
    // The move that ends a hold is the user's choice of what the control holds: its state
    // when the move began is kept until the move is done (a drag: until the thumb is let go).
    if (held_.userActed(control)) endingMove_ = EndingMove{&control, eventState(control)};
    struct Done {
        HeldFields& held;
        ~Done() { held.actionDone(); }
    } done{held_};
    try {
        action();
    } catch (...) {
        endingMove_.reset();
        throw;
    }
    if (!endingMove_ || endingMove_->control != &control || heldByThumb(control)) return;
    const std::optional<std::string> before = std::move(endingMove_->state);
    endingMove_.reset();
    // A move that leaves the control as it was (an option already selected, a bar stepped at
    // its end or dragged back to where it stood, a box edited to its own text) raises no event
    // of its own: the control's event runs as a change would run it, so that the field is
    // shown and written at once, as the control now holds it.
    if (before && eventState(control) == before && forms().isLoaded(*this) && !loading()) raiseChange(control);
}

std::string EditorForm::startText(const std::string& handedOver, std::string_view builtinDefault) {
    return handedOver.empty() ? std::string(builtinDefault) : handedOver;
}

void EditorForm::writeKey(int row, const std::string& text) {
    platform::FlexGrid& g = grid();
    g.setRedraw(false);
    if (row >= 1 && row < g.rows()) g.setTextMatrix(row, kColWrite, text);
    g.setRedraw(true);
    main().L書出値.setCaption(text);
}

void EditorForm::writeKeyAndShow(int row, const std::string& text) {
    platform::FlexGrid& g = grid();
    g.setRedraw(false);
    if (row >= 1 && row < g.rows()) g.setTextMatrix(row, kColWrite, text);
    MainWindow& m = main();
    m.L書出値.setCaption(cell(row, kColWrite));
    m.L既定値.setCaption(cell(row, kColRead));
    g.setRedraw(true);
}

void EditorForm::writeKeys(std::initializer_list<std::pair<int, std::string>> rows, bool showRead) {
    writeKeys(std::vector<std::pair<int, std::string>>(rows), showRead);
}

void EditorForm::writeKeys(const std::vector<std::pair<int, std::string>>& rows, bool showRead) {
    platform::FlexGrid& g = grid();
    g.setRedraw(false);
    for (const auto& [row, text] : rows)
        if (row >= 1 && row < g.rows()) g.setTextMatrix(row, kColWrite, text);
    MainWindow& m = main();
    m.L書出値.setCaption(cell(st_.ShowRow, kColWrite));
    if (showRead) m.L既定値.setCaption(cell(st_.ShowRow, kColRead));
    g.setRedraw(true);
}

void EditorForm::writeKeysShowingKeyRow(const std::vector<std::pair<int, std::string>>& rows) {
    platform::FlexGrid& g = grid();
    g.setRedraw(false);
    for (const auto& [row, text] : rows) {
        if (row < 1 || row >= g.rows()) continue;
        g.setTextMatrix(row, kColWrite, text);
        if (row == st_.KeyRow) main().L書出値.setCaption(text);
    }
    g.setRedraw(true);
}

std::vector<int> EditorForm::editRows(int count) const {
    std::vector<int> rows;
    for (int i = 1; i <= count && i < static_cast<int>(st_.EditRow.size()); ++i)
        rows.push_back(st_.EditRow[static_cast<std::size_t>(i)]);
    return rows;
}

std::string EditorForm::zodovFolder(const std::string& ours) const { return ctx_.backend.zodov().zodovPath(ours); }

std::string EditorForm::cell(int row, int col) const {
    const platform::FlexGrid& g = grid();
    if (row < 1 || row >= g.rows() || col < 0 || col >= g.cols()) return {};
    return g.textMatrix(row, col);
}

bool EditorForm::selectRow(int row) {
    platform::FlexGrid& g = grid();
    if (row < 1 || row >= g.rows()) return false;
    st_.ShowRow = row;
    g.setRow(row);
    g.setCol(kColWrite);
    // A row already shown white is not repainted: re-tinting walks every row of the grid.
    if (g.cellBackColor() == platform::qbColor(15)) return false;
    HighlightEditRow(ctx_);
    return true;
}

void EditorForm::setShownValueSize(double size) {
    main().L既定値.setFontSize(size);
    main().L書出値.setFontSize(size);
}

bool EditorForm::takeHover() {
    if (st_.HoverArmed != kTrue) return false;
    st_.HoverArmed = kFalse;
    return true;
}

void EditorForm::copyToClipboard(const std::string& text, std::string_view notice) {
    ctx_.backend.setClipboardText(text);
    platform::MessageRequest m;
    m.title = "■　 To Clipboard ";
    m.text = signedText(std::string(notice), 20);
    m.buttons = platform::MsgButtons::Ok;
    ctx_.backend.messageBox(m);
}

void EditorForm::showHint(std::string_view text) {
    if (statusBar_) statusBar_->setPanelText(std::string(text));
}

void EditorForm::setHoverHint(platform::Control& control, std::string text) {
    control.onMouseMove = [this, text = std::move(text)](int, int, double, double) { showHint(text); };
}

void EditorForm::setHoverHint(platform::Control& control, std::function<std::string()> hint) {
    control.onMouseMove = [this, hint = std::move(hint)](int, int, double, double) { showHint(hint()); };
}

void EditorForm::useDigitBox(platform::CheckBox& box, const DigitCaptions& captions, std::function<void()> write) {
    box.onClick = [this, &box, &captions, write = std::move(write)] {
        showDigitCaption(box, captions);
        if (write) write();
        else liveWrite();
    };
}

void EditorForm::showHintPanel() {
    if (hintPanel_) hintPanel_->show();
}

void EditorForm::showHintPanel(std::string text) {
    if (hintPanel_) hintPanel_->show(std::move(text));
}

void EditorForm::parkHintPanel() {
    if (hintPanel_) hintPanel_->park();
}

bool EditorForm::hintPanelShown() const { return hintPanel_ && hintPanel_->shown(); }

MainWindow& EditorForm::main() const {
    MainWindow* m = ctx_.forms.find<MainWindow>();
    if (!m) throw std::logic_error("an editor window needs the main window");
    return *m;
}

platform::FlexGrid& EditorForm::grid() const { return main().MSFlexGrid1; }

}  // namespace pelko
