#pragma once
// The control side of key texts that every editor shares: captions that begin with their
// value digit (DigitCaption), buttons that step through a fixed list of captions
// (CycleButton), two check boxes of one packed field, the "-" that a check box puts before a
// number, and list selection by text. The key-text helpers themselves (FieldCutter,
// fieldNumber, zeroPadded, ...) are in jwf/key_text.h, included here for the editors.
#include <span>
#include <string>
#include <string_view>

#include "jwf/key_text.h"

namespace platform {
class CheckBox;
class ComboBox;
class CommandButton;
class Control;
class ListBox;
}  // namespace platform

namespace pelko {

// ---- DigitCaption: a caption that begins with its value digit, a blank and the wording.

struct DigitCaptions {
    std::string_view on;   // value 1
    std::string_view off;  // value 0, and the grey value 2 unless greyShowsOn
    // The grey value 2 shows the caption of the ticked state (the boxes of the display and
    // dimension editors read a 2 from the key as "ticked, dimmed").
    bool greyShowsOn = false;
};
// Gives a check box the caption of its value.
void showDigitCaption(platform::CheckBox& box, const DigitCaptions& captions);
// A check box's value as a key text writes it: its digit (0, 1, or 2 for grey).
std::string boxValue(const platform::CheckBox& box);

// ---- CycleButton: a graphical button that steps through a fixed list of captions.

using CycleCaptions = std::span<const std::string_view>;
// The user's click: the caption becomes the next one of the list after the one that begins
// with the same character (the last is followed by the first). A caption whose first
// character begins no list entry stays.
void cycleCaption(platform::CommandButton& button, CycleCaptions captions);
// Puts the caption whose first character is the token; false, and nothing changes, when the
// token names no caption of the list.
bool setCycleCaption(platform::CommandButton& button, CycleCaptions captions, std::string_view token);

// ---- PackedDigits: a field of one digit per option (unpackDigits in jwf/key_text.h).

// The digit a box of a packed field gives its place, as the editors compose it: a check
// box's value, the first character of a cycle button's caption or of a list's text, a bar's
// value; "" for a control of another kind.
std::string packedDigit(const platform::Control& box);

// A packed field of two check boxes read by its ends: a token of one character sets only the
// ones box; a longer one sets the tens box from its first character and the ones box from its
// last (characters between are not read). A refused value throws as the box does.
void setTensAndOnes(platform::CheckBox& tens, platform::CheckBox& ones, std::string_view token);

// ---- The sign box: a check box "Chー値" that puts a "-" before a number.

// "-" before the text while the box is ticked.
std::string withSign(const platform::CheckBox& minus, const std::string& text);
// The box's reading: a text that begins with "-" ticks the box and is given back without the
// "-" and the blanks after it; any other text comes back as it is and leaves the box.
std::string takeSign(platform::CheckBox& minus, std::string_view text);

// ---- Lists

// Selects the item whose text equals the token; platform::InvalidValue when none does (an
// empty token included), which ends a parse.
void selectItemText(platform::ComboBox& list, std::string_view token);

// Fills a list with the texts and selects item `selected` (its Click runs as for any
// selection).
void fillItems(platform::ComboBox& list, std::span<const std::string_view> items, int selected);
// Selects the item whose first character is the token, as a digit names its item; false, and
// the selection stays, when the token is not one character or begins no item.
bool selectItemByFirstChar(platform::ComboBox& list, std::string_view token);
// Lets the list scroll sideways as far as its widest entry reaches in the list's font, so that a
// long entry is scrolled to instead of being cut.
void scrollToWidestItem(platform::ListBox& list);

}  // namespace pelko
