#pragma once
// Fields of a key text that the editor's controls cannot hold, kept as read.
//
// A settings file may hold a field that a control refuses (a negative number where a check box
// takes 0 to 2, a number past a bar's end, more decimals than a bar's step, a code in lower
// case): a Zo_dov of another version may well accept it, and the fields after it are values the
// controls do take. Such a field stays as read: the parse goes on with the next field, the
// control keeps its design state (a bar stands on the step nearest the value, its value label
// showing the value held), and every write of the key gives the field's text as read until
// the user acts on that field's control.
//
// Each held field is bound to the control or controls it was meant for (a packed field of
// several check boxes binds them all). A user's action on such a control (a click, a choice in
// a list, also of the item the list shows, a bar moved, an edit in a box) ends the hold of the
// fields bound to it, and of no other field, before the control's events run: the write those
// events make gives what the control now holds. An action that ends a hold but leaves its
// control as it was (an option already selected, a bar stepped at its end, a thumb dragged and
// let go where it stood, a box edited to its own text) raises no event of its own; EditorForm
// then runs the control's change event when the move is done, so that the field is written at
// once and the written text depends on that move alone. A
// control that the program sets (the parse, or one control's handler updating another) ends
// no hold. EditorForm passes every user action on its controls to HeldFields::userActed.
//
// A compose is a plain substitution: a held field gives its text as read, any other field what
// its control composes. A field whose characters belong to different controls (a sign box and
// the kind after it, the boxes of a packed field) is held in parts (holdParts, takeDigits): an
// action on one control changes that control's share and leaves every other character as read,
// each box's digit in the box's own place.
//
//     void loadFields() override {
//         parseKey([&] {
//             HeldParse f(held_, st_.EditRow[1], startText(st_.EditValue[1], kBuiltinDefault));
//             f.box(ChA);                                              // a check box
//             f.item(CmKind);                                          // a list by item text
//             f.takeDigits(2, {&ChTens, &ChOnes}, [&](const std::string& t) { ... });
//             if (!myCheck(f.next())) f.holdLast(CbMode);              // the editor's own check
//             if (f.atEnd()) return;                                   // the text ends early
//             ...
//         });
//     }
//     void コマンド書込() {
//         writeKey(st_.EditRow[1], held_.join(st_.EditRow[1], {boxValue(ChA), CmKind.text(), ...}));
//     }
//
// A parse ends early in two ways only: the text has no more fields (return, or throw
// KeyTextEnds from a helper), or a refused field decides how the later ones are read (a kind,
// a count): holdWholeKey. Any other exception that reaches EditorForm::parseKey is a field
// that should have been held: a fault, said on standard error and reported to the tests.
//
// holdWholeKey keeps the key's whole text as read, blanks and all, while the user acts on none
// of its controls. It needs the controls of the fields the parse has not reached, or the
// reason there are none (NoControl, which the fields after the last read are then bound with):
// those it has taken it knows. When the user then acts on
// one control, that control's field writes what it composes and every other field keeps its
// text as read: the fields the parse never read are never rewritten from the controls' design
// state. (An editor that reads the later
// fields on after all should hold only the refused field, with holdLast, and go on.)
//
//     if (!f.take(CbKind, [&](const std::string& t) { selectKind(t); }))
//         f.holdWholeKey({ChLater, {&ChTens, &ChOnes}, ScLast});
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editors/framework/fields.h"
#include "jwf/key_text.h"

namespace platform {
class ComboBox;
class Control;
class Label;
class ScrollBar;
}  // namespace platform

namespace pelko {

// Thrown by HeldParse::holdWholeKey to end a key's parse; EditorForm::parseKey takes it.
struct KeyHeldAsRead : std::runtime_error {
    KeyHeldAsRead() : std::runtime_error("key held as read") {}
};

// Thrown by a parse (or a helper of one) where the key text ends before a field the parse
// needs: the intended early end of a parse, which EditorForm::parseKey takes silently.
struct KeyTextEnds : std::runtime_error {
    explicit KeyTextEnds(const char* what = "the key text ends here") : std::runtime_error(what) {}
};

// Why a field is bound to no control, so that it stays as read whatever the user does: a
// choice each caller names by one of the constants below, never the result of leaving the
// controls out (there is no NoControl of `{}`).
class NoControl {
public:
    // The window has no control for the field (a field of no meaning here).
    static const NoControl NothingEditsIt;
    // A field after the last one the editor reads, which it never writes.
    static const NoControl SurplusField;

    bool operator==(const NoControl&) const = default;

private:
    enum class Why : unsigned char { NothingEditsIt, SurplusField };
    constexpr explicit NoControl(Why why) : why_(why) {}
    Why why_;
};
inline constexpr NoControl NoControl::NothingEditsIt{NoControl::Why::NothingEditsIt};
inline constexpr NoControl NoControl::SurplusField{NoControl::Why::SurplusField};

// The controls a field is put into: one control, a list of them, or a whole control array; or,
// by name and with its reason, none. A list is never empty: no control is said with none(why),
// and the reason goes with the list wherever it is bound.
class HeldControls {
public:
    HeldControls(platform::Control& control) { add(&control); }
    // One or more controls: `{}` is no list of controls (say HeldControls::none instead).
    template <class... More>
    HeldControls(platform::Control* first, More*... more) {
        add(first);
        (add(static_cast<platform::Control*>(more)), ...);
    }
    template <class C, std::size_t N>
    HeldControls(std::array<C, N>& controls) {
        static_assert(N > 0, "an empty control array is no list of controls: say HeldControls::none");
        for (C& c : controls) add(&c);
    }
    static HeldControls none(NoControl why);
    // Why the list has no control; nothing for a list of controls.
    std::optional<NoControl> reason() const { return reason_; }
    // The same controls, bound only while `applies` holds: for controls that several fields
    // share (bars that edit the row selected at the time), which end the hold of the field
    // they edit at the moment of the user's action and of no other.
    HeldControls onlyWhile(std::function<bool()> applies) &&;

    // Whether a user's action on the control now ends the hold.
    bool binds(const platform::Control& control) const;
    // All the controls of several fields or parts, as one list; where none of them has a
    // control, none for the reason of the first. No lists at all are refused (std::logic_error).
    static HeldControls allOf(const std::vector<HeldControls>& lists);
    // Each control on its own, in order (a packed field's boxes, highest digit first).
    std::vector<HeldControls> each() const;
    // The controls themselves, in order.
    std::vector<platform::Control*> controls() const;

private:
    struct Bound {
        platform::Control* control;
        std::function<bool()> applies;
    };
    explicit HeldControls(NoControl why) : reason_(why) {}
    // A null control is no control either (std::logic_error).
    void add(platform::Control* control);
    std::vector<Bound> controls_;
    std::optional<NoControl> reason_;  // set exactly when controls_ is empty
};

// One part of a field whose characters belong to different controls (a sign box and the number
// after it, the digits of a packed field): its text as read, the controls it is meant for, and
// how its share is cut from the field a compose gives.
struct HeldPart {
    enum class Cut {
        Sign,    // a leading "-", or nothing
        Digit,   // one character
        Rest,    // what the parts before it leave
        AsRead,  // nothing: a part no control composes, which stays as read
    };
    Cut cut;
    std::string text;
    HeldControls controls;
};

// A packed field's characters as parts, right-aligned to `digits` (one control each, highest
// digit first): a character beyond them, at the front, stays as read; a control the text has
// no character for holds an empty part.
std::vector<HeldPart> digitParts(std::string_view text, const HeldControls& digits);

class HeldFields {
public:
    // Holds field `field` (0 for the first) of the key in grid row `key` as `text`, until the
    // user acts on one of `controls`.
    void hold(int key, int field, std::string text, HeldControls controls);
    // Holds the whole text of the key, until the user acts on one of `controls`: for a key of
    // one field, or one whose fields the editor joins itself (keyText).
    void holdKey(int key, std::string text, HeldControls controls);
    // Holds the whole text of the key, cut into fields by `separator`, each field bound to the
    // controls of the same index in `fields` and the fields beyond them to none, for the
    // reason `beyond`: while the user has acted on none of them the key writes exactly as
    // read; after, each field whose controls the user has not acted on writes as read (see
    // the header comment).
    void holdWholeKey(int key, const std::string& text, char separator, std::vector<HeldControls> fields, NoControl beyond);
    bool isHeld(int key, int field) const;
    bool isKeyHeld(int key) const;
    // Why the field, held as read, has no control whose action ends its hold; nothing for a
    // field that is not held or that a control's action may free.
    std::optional<NoControl> whyNoControl(int key, int field) const;
    // Whether any field of the key, or the key itself, is held.
    bool anyHeld(int key) const;
    // Puts `text`, field `field` of the key, into its control with `put`; a field the control
    // refuses (platform::InvalidValue, a number beyond 16 bits, a text that had to be a number)
    // is held as read, bound to `controls`. Returns whether the control took it. For parses
    // that cut their fields themselves; HeldParse counts the fields for the others.
    bool take(int key, int field, const std::string& text, HeldControls controls,
              const std::function<void(const std::string&)>& put);
    // The same for a field that a control takes as a whole number (fieldNumber): a number with
    // a fraction ("1.5"), which the control would only take rounded, is held as read as well.
    bool takeWhole(int key, int field, const std::string& text, HeldControls controls, const std::function<void(short)>& put);
    // Holds field `field` of the key in parts (a sign apart from a number the list lacks, the
    // digits of a packed field with a character no box takes): while the user has acted on
    // none of the parts' controls the field writes `text`; after, each part the user has acted
    // on writes its share of what the compose gives and every other part its text as read.
    void holdParts(int key, int field, std::string text, std::vector<HeldPart> parts);

    // The user acts on the control: the holds bound to it end. Returns whether one did.
    bool userActed(const platform::Control& control);
    // Whether the user's action in progress ended the hold of the field: for a handler whose
    // first move from a value held as read differs from the later ones.
    bool endingNow(int key, int field) const;
    // Whether the user's action in progress ended a hold: for a move that goes on after its
    // event (the screen colour pick), which writes once it is done.
    bool actionEndsHold() const { return actionEndsHold_; }
    // The user's action has run its events.
    void actionDone();

    // The key text to write from the fields the controls compose, joined by single blanks: a
    // held field gives its text as read, a held key its whole text.
    std::string join(int key, std::vector<std::string> composed);
    // The same for a key whose fields the editor joins itself: one field ...
    std::string field(int key, int field, std::string composed);
    // ... and the whole key text.
    std::string keyText(int key, std::string composed);

    void clear() {
        holds_.clear();
        parted_.clear();
    }

private:
    struct Hold {
        std::string text;
        HeldControls controls;
        bool ended = false;
        bool endingNow = false;
    };
    struct PartHold {
        HeldPart part;
        bool ended = false;
    };
    struct Parted {
        std::string text;
        std::vector<PartHold> parts;
    };
    static constexpr int kWholeKey = -1;
    const Hold* active(int key, int field) const;
    // The field as its parts give it from the composed text.
    static std::string assemble(const Parted& parted, const std::string& composed);

    std::map<std::pair<int, int>, Hold> holds_;
    std::map<std::pair<int, int>, Parted> parted_;
    bool actionEndsHold_ = false;
};

// One key's parse that holds the fields its controls refuse: FieldCutter with field indexes.
// Every way of taking a field names the control(s) the field is meant for.
class HeldParse {
public:
    HeldParse(HeldFields& held, int key, std::string text, char separator = ' ');

    bool atEnd() const { return cutter_.atEnd(); }
    bool lastField() const { return cutter_.lastField(); }
    std::string_view rest() const { return cutter_.rest(); }
    // Cuts the rest anew from `rest`: for a parse that has taken the front of the next field
    // itself (a sign box its "-"); the field indexes go on.
    void cutRestAs(std::string rest) { cutter_ = FieldCutter(std::move(rest), separator_); }
    // Takes the next field; index() becomes its index.
    std::string next();
    // Takes the whole rest as the next field.
    std::string takeRest();
    // The index of the field taken last (-1 before the first).
    int index() const { return index_; }
    // The text of the field taken last.
    const std::string& last() const { return last_; }

    // Takes the next field into its controls with `put`. A field the control refuses
    // (platform::InvalidValue, a number beyond 16 bits, a text that had to be a number) is held
    // as read and the parse goes on. Returns whether the control took the field.
    bool take(HeldControls to, const std::function<void(const std::string&)>& put);
    // The same for the whole rest as one field.
    bool takeRestInto(HeldControls to, const std::function<void(const std::string&)>& put);
    // The usual controls, each taking the next field: a check box its whole number; a list the
    // item whose text is the field; a cycle button the caption that begins with the field (a
    // field that begins none is held).
    bool box(platform::CheckBox& box);
    bool item(platform::ComboBox& list);
    bool cycle(platform::CommandButton& button, CycleCaptions captions);
    // A bar its number times `scale` (a whole number; 100 for a bar of hundredths). A refused
    // field (past an end, between steps) is shown as read in the bar's value label, when it has
    // one, and the bar stands on the step nearest it within its range, so that the user's first
    // step moves one step from there.
    bool bar(platform::ScrollBar& bar, platform::Label* valueLabel = nullptr, int scale = 1);
    // For a bar that takes its field in a way of its own: puts the bar on the step nearest the
    // field taken last (its number times `scale`, within the bar's range) and shows the field
    // in the value label, as bar() does for a refused field.
    void placeHeld(platform::ScrollBar& bar, platform::Label* valueLabel = nullptr, int scale = 1);
    // Takes the next field as a whole number (fieldNumber) into its control. A number with
    // decimals is held as read like a refused one: the control would take only its rounded
    // form ("1.5" a grey box, "30.5" a bar at 30). A text that is no number reads as before.
    bool takeWhole(HeldControls to, const std::function<void(short)>& put);
    // Takes the next field as packed digits, one per control of `to` (highest digit first),
    // at most `width` of them. A field of other characters ("-11", "a1") or of more digits
    // than options is held in parts (digitParts): a click on one box writes its digit in its
    // own place and leaves every other character as read. Each digit of such a field is shown
    // in its own box where the box takes it: put with that digit in its place and every other
    // place as its box shows it (packedDigit).
    bool takeDigits(int width, HeldControls to, const std::function<void(const std::string&)>& put);
    // Holds the field taken last as read, bound to `to` (the editor's own check refused it, or
    // the control takes only a rounded form of it).
    void holdLast(HeldControls to);
    // Holds the field taken last in parts (HeldFields::holdParts), as read `asRead` (the
    // field's text when empty), bound to the parts' controls.
    void holdLastInParts(std::vector<HeldPart> parts, std::string asRead = {});
    // Holds the whole key text as read and ends the parse (throws KeyHeldAsRead). `later` are
    // the controls of the fields after the one taken last, in order, one field at least (an
    // empty list is refused with std::logic_error: say why none follows with NoControl); the
    // parse knows those of the fields it has taken. Fields of the text beyond them are
    // surplus, bound to none.
    [[noreturn]] void holdWholeKey(std::vector<HeldControls> later);
    // The same where no field the editor reads follows the one taken last: the fields after it
    // are bound to none, for the reason given.
    [[noreturn]] void holdWholeKey(NoControl laterFields);

private:
    bool put(const HeldControls& to, const std::function<void(const std::string&)>& put);
    void bind(const HeldControls& to);
    [[noreturn]] void holdWholeKey(std::vector<HeldControls> later, NoControl beyond);

    HeldFields& held_;
    int key_;
    std::string text_;
    char separator_;
    FieldCutter cutter_;
    int index_ = -1;
    std::string last_;
    std::vector<std::optional<HeldControls>> taken_;  // the controls of each field taken, by index
};

// Where a bar stands for a value it refuses: the step nearest `value` times `scale`, plus
// `offset` (a bar that stands one above the value it shows), within the bar's range; nothing
// for a text with no digit.
std::optional<int> nearestStep(const platform::ScrollBar& bar, std::string_view value, int scale = 1, int offset = 0);

}  // namespace pelko
