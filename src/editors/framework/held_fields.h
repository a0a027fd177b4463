#pragma once
// Fields of a key text that the editor's controls cannot hold, kept as read.
//
// A settings file may hold a field that a control refuses (a negative number where a check box
// takes 0 to 2, a number past a bar's end, more decimals than a bar's step, a code in lower
// case): a Zo_dov of another version may well accept it, and the fields after it are values the
// controls do take. Such a field stays as read: the parse goes on with the next field, the
// control keeps its design state, and every write of the key gives the field's text as read
// until the user moves that control; moving it ends the hold of that field alone. Where a
// refused field decides how the later fields are read (a kind or a count), the whole key stays
// as read instead, until the user moves any control of that key.
//
// "The user moved the control" is seen in the composed text: the first compose of a held field
// after the window has loaded is the text its control gives in the state the opening left it
// in; a later compose that differs is the user's change.
//
//     void loadFields() override {
//         parseKey([&] {
//             HeldParse f(held_, st_.EditRow[1], startText(st_.EditValue[1], kBuiltinDefault));
//             f.take([&](const std::string& t) { ChA.setValue(fieldNumber(t)); });
//             if (f.atEnd()) return;
//             if (!f.take([&](const std::string& t) { selectKind(t); })) f.holdWholeKey();
//             ...
//         });
//     }
//     void コマンド書込() {
//         writeKey(st_.EditRow[1], held_.join(st_.EditRow[1], {boxValue(ChA), kind(), ...}));
//     }
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "jwf/key_text.h"

namespace pelko {

// Thrown by HeldParse::holdWholeKey to end a key's parse; EditorForm::parseKey takes it.
struct KeyHeldAsRead : std::runtime_error {
    KeyHeldAsRead() : std::runtime_error("key held as read") {}
};

class HeldFields {
public:
    // Holds field `field` (0 for the first) of the key in grid row `key` as `text`.
    void hold(int key, int field, std::string text);
    // Holds the whole text of the key.
    void holdKey(int key, std::string text);
    bool isHeld(int key, int field) const;
    bool isKeyHeld(int key) const;
    // Whether any field of the key, or the key itself, is held.
    bool anyHeld(int key) const;
    // Ends the hold of a field at once, for an editor that sees the user move the field's
    // control itself: one whose label shows the held text, so that the composed text does
    // not change until the hold has ended.
    void release(int key, int field);

    // The key text to write from the fields the controls compose, joined by single blanks:
    // a held field gives its text as read while its control gives what it gave when the
    // window had loaded, and a held key its whole text while the composed text is unchanged.
    std::string join(int key, std::vector<std::string> composed);
    // The same for a key whose fields the editor joins itself: one field ...
    std::string field(int key, int field, std::string composed);
    // ... and the whole key text.
    std::string keyText(int key, std::string composed);

    // From now on a changed compose is the user's change (the window has loaded).
    void settle() { settled_ = true; }
    void clear();

private:
    struct Hold {
        std::string text;
        std::optional<std::string> composedWhenHeld;
        bool ended = false;
    };
    static constexpr int kWholeKey = -1;
    std::string apply(Hold& hold, std::string composed);

    std::map<std::pair<int, int>, Hold> holds_;
    bool settled_ = false;
};

// One key's parse that holds the fields its controls refuse: FieldCutter with field indexes.
class HeldParse {
public:
    HeldParse(HeldFields& held, int key, std::string text, char separator = ' ');

    bool atEnd() const { return cutter_.atEnd(); }
    bool lastField() const { return cutter_.lastField(); }
    std::string_view rest() const { return cutter_.rest(); }
    // Takes the next field; index() becomes its index.
    std::string next();
    // Takes the whole rest as the next field.
    std::string takeRest();
    // The index of the field taken last (-1 before the first).
    int index() const { return index_; }
    // The text of the field taken last.
    const std::string& last() const { return last_; }

    // Takes the next field into its control with `put`. A field the control refuses
    // (platform::InvalidValue, a number beyond 16 bits, a text that had to be a number) is held
    // as read and the parse goes on. Returns whether the control took the field.
    bool take(const std::function<void(const std::string&)>& put);
    // The same for the whole rest as one field.
    bool takeRestInto(const std::function<void(const std::string&)>& put);
    // Takes the next field as a whole number (fieldNumber) into its control. A number with
    // decimals is held as read like a refused one: the control would take only its rounded
    // form ("1.5" a grey box, "30.5" a bar at 30). A text that is no number reads as before.
    bool takeWhole(const std::function<void(short)>& put);
    // Takes the next field as packed digits, one per option, at most `width` of them. A field
    // of other characters ("-11", "11.5") or of more digits than options is held as read: its
    // ends would give digits the file never said.
    bool takeDigits(int width, const std::function<void(const std::string&)>& put);
    // Holds the field taken last as read (the editor's own check refused it, or the control
    // takes only a rounded form of it).
    void holdLast();
    // Holds the whole key text as read and ends the parse (throws KeyHeldAsRead).
    [[noreturn]] void holdWholeKey();

private:
    bool put(const std::function<void(const std::string&)>& put);

    HeldFields& held_;
    int key_;
    std::string text_;
    FieldCutter cutter_;
    int index_ = -1;
    std::string last_;
};

}  // namespace pelko
