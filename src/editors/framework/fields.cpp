/*
 * Binds key-text values to form controls: check box captions and values, buttons that step through
 * a list of captions, packed digit fields, a sign check box, and combo or list box selection. The
 * helpers share no state, and each one reads or sets only the controls passed to it. The cycle and
 * list helpers find an entry by comparing first characters through firstChar, and the first entry
 * that matches is the one taken. A value that a control refuses in setValue is not caught here.
 */
#include "editors/framework/fields.h"

#include <algorithm>
#include <cmath>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/system/backend.h"
#include "platform/text/cp932.h"

namespace pelko {

namespace text = platform::text;

void showDigitCaption(platform::CheckBox& box, const DigitCaptions& captions) {
    // Grey (2) shows the on caption only with greyShowsOn; 0 and any value other than 1 or 2 show
    // the off caption.
    const bool on = box.value() == 1 || (box.value() == 2 && captions.greyShowsOn);
    box.setCaption(std::string(on ? captions.on : captions.off));
}

std::string boxValue(const platform::CheckBox& box) { return std::to_string(box.value()); }

namespace {
// Index of the caption that begins with the character, or -1.
int captionIndex(CycleCaptions captions, std::string_view character) {
    // The first match wins, so of two captions with the same first character only the earlier is
    // ever found.
    for (std::size_t i = 0; i < captions.size(); ++i)
        if (firstChar(captions[i]) == character) return static_cast<int>(i);
    return -1;
}
}  // namespace

void cycleCaption(platform::CommandButton& button, CycleCaptions captions) {
    // With captions {"0 a","1 b","2 c"} and the caption "2 c", i is 2 and (2+1)%3 selects "0 a".
    const int i = captionIndex(captions, firstChar(button.caption()));
    if (i < 0) return;
    button.setCaption(std::string(captions[(static_cast<std::size_t>(i) + 1) % captions.size()]));
}

bool setCycleCaption(platform::CommandButton& button, CycleCaptions captions, std::string_view token) {
    // Characters are counted, not bytes, so an empty or longer token names no caption.
    if (text::charCount(token) != 1) return false;
    const int i = captionIndex(captions, token);
    if (i < 0) return false;
    button.setCaption(std::string(captions[static_cast<std::size_t>(i)]));
    return true;
}

std::string packedDigit(const platform::Control& box) {
    switch (box.kind()) {
        // The static_cast relies on kind() naming the control's real class.
        case platform::ControlKind::CheckBox: return std::to_string(static_cast<const platform::CheckBox&>(box).value());
        case platform::ControlKind::CommandButton: return firstChar(static_cast<const platform::CommandButton&>(box).caption());
        case platform::ControlKind::ComboBox: return firstChar(static_cast<const platform::ComboBox&>(box).text());
        case platform::ControlKind::HScrollBar:
        case platform::ControlKind::VScrollBar: return std::to_string(static_cast<const platform::ScrollBar&>(box).value());
        default: return "";
    }
}

void setTensAndOnes(platform::CheckBox& tens, platform::CheckBox& ones, std::string_view token) {
    // Counting characters lets a multi-byte first or last character be taken whole: "37" sets tens
    // to 3 and ones to 7, while "5" sets only ones.
    const std::size_t n = text::charCount(token);
    if (n == 0) return;
    if (n > 1) tens.setValue(fieldNumber(text::charLeft(token, 1)));
    ones.setValue(fieldNumber(text::charRight(token, 1)));
}

std::string withSign(const platform::CheckBox& minus, const std::string& t) {
    return minus.value() == 1 ? "-" + t : t;
}

std::string takeSign(platform::CheckBox& minus, std::string_view t) {
    // Only a leading '-' counts; this never unticks the box, so text without a sign leaves it as
    // it was.
    if (!t.starts_with('-')) return std::string(t);
    minus.setValue(1);
    return trimBlanks(t.substr(1));
}

void selectItemText(platform::ComboBox& list, std::string_view token) {
    const auto& items = list.items();
    const auto it = std::find(items.begin(), items.end(), token);
    // An empty token throws even when the list holds an empty item.
    if (token.empty() || it == items.end()) throw platform::InvalidValue("no list item is the field");
    list.setListIndex(static_cast<int>(it - items.begin()));
}

void fillItems(platform::ComboBox& list, std::span<const std::string_view> items, int selected) {
    list.clear();
    for (std::string_view item : items) list.addItem(std::string(item));
    list.setListIndex(selected);
}

void scrollToWidestItem(platform::ListBox& list) {
    platform::Backend& backend = list.form().backend();
    int widest = 0;
    // An empty list leaves widest at 0, so the extent is only the margin.
    for (const std::string& item : list.items()) widest = std::max(widest, backend.measureText(list.font(), item).width);
    const double perPixel = backend.screen().twipsPerPixelX;
    // A few pixels beside the text keep its last glyph clear of the list's edge.
    constexpr int kMarginPixels = 4;
    // The width is taken as twips and turned into whole pixels, rounding up, with 15.0 used when
    // twipsPerPixelX is not positive: 1500 at 15 per pixel gives 100 + 4 = 104.
    list.setHorizontalExtent(static_cast<int>(std::ceil(widest / (perPixel > 0 ? perPixel : 15.0))) + kMarginPixels);
}

bool selectItemByFirstChar(platform::ComboBox& list, std::string_view token) {
    if (text::charCount(token) != 1) return false;
    const auto& items = list.items();
    // The first item whose first character equals the token is selected.
    const auto it = std::find_if(items.begin(), items.end(), [&](const std::string& item) { return firstChar(item) == token; });
    if (it == items.end()) return false;
    list.setListIndex(static_cast<int>(it - items.begin()));
    return true;
}

}  // namespace pelko
