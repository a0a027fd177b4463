#pragma once
// What the screen colour editor and the printer colour editor share in showing colour keys:
// each key is one row of an option button (OpC), a bordered label with the colour as
// PaddedRgb text drawn in that colour (Lb) and labels for its further fields; three bars
// with their R, G, B letters edit the selected row's colour.
//
// The labels are the store of the values: a row's key text is rebuilt from its labels at
// every write, and the colour is read back from the colour label when the row is selected.
// A colour part that is no byte stays as read on its own: the label shows it as read, its
// bar stands at the nearest byte, and a move of that bar alone ends the hold.
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "editors/framework/held_fields.h"
#include "platform/forms/common.h"
#include "platform/forms/control.h"

namespace pelko {

class FieldCutter;

struct Rgb {
    int r = 0, g = 0, b = 0;
    platform::Color color() const { return platform::rgb(r, g, b); }
    bool operator==(const Rgb&) const = default;
};

// PaddedRgb: red, green and blue each right-aligned in three characters, one blank between,
// always 11 characters: 0, 192, 192 gives "  0 192 192".
std::string paddedRgb(const Rgb& c);

// The colour a row's colour label shows, read back from its caption: three numbers separated
// by blanks, each the number its piece begins with. Never fails; pieces that hold no byte
// are taken as the nearest byte.
Rgb labelColor(std::string_view caption);

// One colour component as a label shows it: the number the text begins with, taken as the
// nearest byte; a text that cannot be read as a number gives 0. Never fails.
int labelByte(std::string_view text);

// The byte of a colour field: the field as a whole is a whole number 0..255. Anything else
// (a fraction included, which would be written rounded) throws.
int colorByte(std::string_view field);

// The three colour fields that begin a colour key's text (trimmed, blanks between fields any
// number): each the byte it is, or nothing where it is none (colorByte throws), with its text
// as read right-aligned to three characters, as the catalogue keeps a colour read. Red and
// green must each be followed by a further field; blue is the next field or the last one.
// Throws when the text ends before its blue field.
struct ColorFields {
    std::array<std::optional<int>, 3> bytes;  // red, green, blue
    std::array<std::string, 3> asRead;
};
ColorFields cutColorFields(FieldCutter& fields);
// The colour a row's bars and label take from its fields: a part that is no byte stays as
// read (held as field 0, 1 or 2 of the key in grid row `row`, bound to controlsOf(part)) and
// stands at the byte nearest to it, as labelByte reads it.
Rgb takeColorFields(HeldFields& held, int row, const ColorFields& fields,
                    const std::function<HeldControls(int part)>& controlsOf);
// A row's colour caption: PaddedRgb of the colour, where a part held as read shows its text
// as read until its bar moves.
std::string colorCaption(HeldFields& held, int row, const Rgb& c);

// A row's key text from its labels: the colour caption (leading blanks kept, trailing ones
// dropped so that no empty field is written) and the further fields, one blank before each.
std::string colorKeyText(const platform::Label& colour, std::initializer_list<const platform::Label*> further);

// The controls that set one part of a row's colour, bound while `selected` says the row is the
// selected one: the part's bar and the screen colour pick's button edit whichever row is
// selected.
HeldControls rowColourPart(std::array<platform::HScrollBar, 3>& bars, platform::CommandButton& pick, int part,
                           std::function<bool()> selected);

// The frame caption of the selected row: "[" prefix key-suffix "]", the suffix the row
// number 1..8 for the first eight rows, else the letter that ends the key's name.
std::string rowKeyCaption(std::string_view prefix, int index, std::string_view lettersAfterEight);

// The drawn colour of a colour that Zo_dov inverts against the background: per component
// 255 - (colour Xor background).
Rgb drawnAgainst(const Rgb& colour, const Rgb& background);

// ---- Design values.

// A row's option button: graphical, grey, with the colour's name and the key as tooltip.
void designRowButton(platform::OptionButton& button, int left, int top, int width, int height, std::string caption,
                     std::string toolTip);
// A row's label: single border, centred, fixed-pitch Gothic 11.25 pt.
void designRowLabel(platform::Label& label, int left, int top, int width, int height, std::string caption,
                    platform::Color back);
// A row's colour label: a row label whose design colour is laid out as PaddedRgb, so that a
// key that does not parse is written, from its design captions, as the next opening writes it.
void designColorLabel(platform::Label& label, int left, int top, int width, int height, std::string_view colour,
                      platform::Color back);
// The letters "R", "G", "B" beside the colour bars, in their tinted boxes.
void designColorLetters(platform::Label& Lr, platform::Label& Label1, platform::Label& Label2);
// The explanation list that is also the colour sample: its lines, and a horizontal scroll
// range as wide as the longest one so that no line is cut off.
void fillSampleList(platform::ListBox& list, std::span<const std::string_view> lines);
// A colour bar: 0 to 255, value 0.
void designColorBar(platform::ScrollBar& bar, int left, int top, int width, int height, int largeChange);

}  // namespace pelko
