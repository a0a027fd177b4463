/*
 * Helpers that turn a colour row's labels into key text and back, and lay out its controls. A key
 * is read in two steps: cutColorFields splits its first three fields into bytes or as-read texts,
 * then takeColorFields holds each part that is no byte in HeldFields and returns the colour the
 * bars stand at. colorCaption then draws the label through those holds, and colorKeyText later
 * rebuilds the key from the labels. labelColor and labelByte are the lenient readings, used
 * wherever a text must still yield a byte.
 */
#include "editors/linetype_colour/color_row.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"
#include "jwf/import_jwf.h"
#include "platform/forms/form.h"
#include "platform/system/backend.h"
#include "platform/text/number.h"

namespace pelko {

namespace text = platform::text;
using platform::rgb;

std::string paddedRgb(const Rgb& c) {
    // Sixteen bytes hold the 11 characters of three bytes 0..255 and the terminator; a wider
    // number is cut short by snprintf rather than written past the buffer.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%3d %3d %3d", c.r, c.g, c.b);
    return buf;
}

int labelByte(std::string_view piece) {
    const auto n = captionNumber(trimBlanks(piece));
    // A number above 255 gives 255 and one below 0 gives 0; a piece with no number gives 0, so
    // this never fails.
    return n ? static_cast<int>(std::clamp<long>(*n, 0, 255)) : 0;
}

Rgb labelColor(std::string_view caption) {
    FieldCutter f(trimBlanks(caption));
    Rgb c;
    c.r = labelByte(f.next());
    c.g = labelByte(f.next());
    // Blue takes the whole rest of the caption, so anything after the third number is left to
    // labelByte's reading of that piece.
    c.b = labelByte(f.rest());
    return c;
}

int colorByte(std::string_view field) {
    const double v = text::toNumber(field);
    // A fraction would be written rounded: the field is no byte as it stands.
    if (v != std::floor(v)) throw text::NotANumber("a colour field is a whole number");
    return text::toByte(v);
}

ColorFields cutColorFields(FieldCutter& f) {
    auto notLast = [&] {
        // Red and green may not be the last field, or the text would have no blue; blue itself may
        // be the last.
        if (f.lastField()) throw KeyTextEnds("a colour text ends before its blue field");
        return f.next();
    };
    // A braced initializer list is evaluated left to right, so the three calls take red, green and
    // blue in that order.
    const std::array<std::string, 3> parts{notLast(), notLast(), f.next()};
    ColorFields out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        out.asRead[i] = rightAlign3(parts[i]);
        try {
            // A field that is no byte leaves its optional empty, while asRead still keeps its text
            // for the hold.
            out.bytes[i] = colorByte(parts[i]);
        } catch (const text::NotANumber&) {
        } catch (const text::Overflow&) {
        }
    }
    return out;
}

Rgb takeColorFields(HeldFields& held, int row, const ColorFields& fields,
                    const std::function<HeldControls(int part)>& controlsOf) {
    std::array<int, 3> c{};
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (fields.bytes[i]) {
            c[i] = *fields.bytes[i];
            continue;
        }
        // The hold is bound to the controls controlsOf gives for this part, and the bar then
        // stands at labelByte of the text as read.
        held.hold(row, static_cast<int>(i), fields.asRead[i], controlsOf(static_cast<int>(i)));
        c[i] = labelByte(fields.asRead[i]);
    }
    return {c[0], c[1], c[2]};
}

std::string colorCaption(HeldFields& held, int row, const Rgb& c) {
    const std::array<int, 3> parts{c.r, c.g, c.b};
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        char piece[8];
        std::snprintf(piece, sizeof piece, "%3d", parts[i]);
        // With nothing held, each piece is its "%3d" form joined by one blank, so the caption
        // equals paddedRgb(c).
        out += (i > 0 ? " " : "") + held.field(row, static_cast<int>(i), piece);
    }
    return out;
}

std::string colorKeyText(const platform::Label& colour, std::initializer_list<const platform::Label*> further) {
    std::string out = colour.caption();
    // find_last_not_of gives npos for an all-blank caption, and npos + 1 wraps to 0, so such a
    // caption erases to an empty string.
    out.erase(out.find_last_not_of(' ') + 1);
    for (const platform::Label* l : further) out += " " + l->caption();
    return out;
}

HeldControls rowColourPart(std::array<platform::HScrollBar, 3>& bars, platform::CommandButton& pick, int part,
                          std::function<bool()> selected) {
    // part indexes the three bars directly, so it must be 0, 1 or 2.
    return HeldControls{&bars[static_cast<std::size_t>(part)], &pick}.onlyWhile(std::move(selected));
}

std::string rowKeyCaption(std::string_view prefix, int index, std::string_view lettersAfterEight) {
    // Index 8 takes the first letter of lettersAfterEight and index 9 the second; prefix "P" with
    // index 2 gives "[P3]".
    std::string suffix = index < 8 ? std::to_string(index + 1)
                                   : std::string(lettersAfterEight.substr(static_cast<std::size_t>(index - 8), 1));
    return "[" + std::string(prefix) + suffix + "]";
}

Rgb drawnAgainst(const Rgb& c, const Rgb& b) {
    // (255, 0, 0) against black gives (0, 255, 255); against white, 255 - (255 ^ 255) = 255 and
    // 255 - (0 ^ 255) = 0, so the colour comes back unchanged.
    return {255 - (c.r ^ b.r), 255 - (c.g ^ b.g), 255 - (c.b ^ b.b)};
}

void designRowButton(platform::OptionButton& button, int left, int top, int width, int height, std::string caption,
                     std::string toolTip) {
    button.move(left, top, width, height);
    button.setGraphical(true);
    button.setBackColor(kGrey);
    button.setCaption(std::move(caption));
    button.setToolTipText(std::move(toolTip));
}

void designRowLabel(platform::Label& label, int left, int top, int width, int height, std::string caption,
                    platform::Color back) {
    label.move(left, top, width, height);
    label.setBorder(true);
    label.setAlignment(platform::Alignment::Center);
    // The fixed-pitch font keeps the three-character columns of a padded colour lined up.
    label.setFont({"ＭＳ ゴシック", 11.25, false});
    label.setBackColor(back);
    label.setCaption(std::move(caption));
}

void designColorLabel(platform::Label& label, int left, int top, int width, int height, std::string_view colour,
                      platform::Color back) {
    // The design text goes through labelColor and back through paddedRgb, so "0 192 192" is laid
    // out as "  0 192 192".
    designRowLabel(label, left, top, width, height, paddedRgb(labelColor(colour)), back);
}

void designColorLetters(platform::Label& Lr, platform::Label& Label1, platform::Label& Label2) {
    auto letter = [](platform::Label& l, const char* caption, platform::Color back, platform::Color fore) {
        l.setCaption(caption);
        l.setAlignment(platform::Alignment::Center);
        l.setBackColor(back);
        l.setForeColor(fore);
    };
    letter(Lr, "R", rgb(255, 128, 128), platform::kWhite);
    letter(Label1, "G", rgb(128, 255, 128), rgb(0, 0, 255));
    letter(Label2, "B", rgb(128, 128, 255), platform::kWhite);
}

void fillSampleList(platform::ListBox& list, std::span<const std::string_view> lines) {
    for (std::string_view line : lines) list.addItem(std::string(line));
    // The scroll width is set only after all lines are in, so it covers the longest of them.
    scrollToWidestItem(list);
}

void designColorBar(platform::ScrollBar& bar, int left, int top, int width, int height, int largeChange) {
    bar.move(left, top, width, height);
    // The range is exactly the byte range, so a byte from a label or a picked pixel goes onto the
    // bar unchanged.
    bar.setRange(0, 255);
    bar.setSmallChange(1);
    bar.setLargeChange(largeChange);
    bar.setValue(0);
}

}  // namespace pelko
