/*
 * Keeps the key fields that the controls could not show, so that each one is written back as it
 * was read until the user acts on a control bound to it. HeldParse cuts a key with FieldCutter and
 * puts each field into its controls. A put that throws InvalidValue, Overflow or NotANumber leaves
 * the field held in HeldFields under (key, field index), and kWholeKey stands for the whole key.
 * userActed ends every hold bound to the control it is given. After that, field, keyText and join
 * give the held text, held parts mixed with composed ones, or the composed text. actionDone clears
 * the endingNow marks and actionEndsHold_ that userActed sets.
 */
#include "editors/framework/held_fields.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/forms/common.h"
#include "platform/forms/control.h"
#include "platform/text/cp932.h"
#include "platform/text/number.h"

namespace pelko {

// A list with no controls keeps its NoControl reason, which whyNoControl reports.
HeldControls HeldControls::none(NoControl why) { return HeldControls(why); }

void HeldControls::add(platform::Control* control) {
    if (!control) throw std::logic_error("a null control is no control: say HeldControls::none");
    controls_.push_back({control, {}});
}

HeldControls HeldControls::allOf(const std::vector<HeldControls>& lists) {
    if (lists.empty()) throw std::logic_error("all of no lists is no list of controls: say HeldControls::none");
    // The first list's reason survives only while no list adds a control; once any control joins,
    // the reason is cleared.
    HeldControls all = lists.front();
    for (auto l = lists.begin() + 1; l != lists.end(); ++l) all.controls_.insert(all.controls_.end(), l->controls_.begin(), l->controls_.end());
    if (!all.controls_.empty()) all.reason_.reset();
    return all;
}

std::vector<platform::Control*> HeldControls::controls() const {
    std::vector<platform::Control*> out;
    // The applies conditions are dropped; only the controls are listed.
    for (const Bound& b : controls_) out.push_back(b.control);
    return out;
}

std::vector<HeldControls> HeldControls::each() const {
    std::vector<HeldControls> out;
    for (const Bound& b : controls_) {
        // Each control becomes a list of its own that keeps its applies condition.
        HeldControls one(*b.control);
        one.controls_.front().applies = b.applies;
        out.push_back(std::move(one));
    }
    return out;
}

std::vector<HeldPart> digitParts(std::string_view text, const HeldControls& digits) {
    namespace t = platform::text;
    const std::vector<HeldControls> boxes = digits.each();
    const std::size_t length = t::charCount(text);
    std::vector<HeldPart> parts;
    // Characters left of those the boxes take go into one AsRead part bound to no control: "12345"
    // over three boxes gives "12" as read, then the digits "3", "4" and "5".
    if (length > boxes.size())
        parts.push_back({HeldPart::Cut::AsRead, t::charLeft(text, length - boxes.size()), HeldControls::none(NoControl::NothingEditsIt)});
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Character `at` (1 for the first) of the text belongs to box i, counted from the right.
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(length) - static_cast<std::ptrdiff_t>(boxes.size() - i) + 1;
        parts.push_back({HeldPart::Cut::Digit, at >= 1 ? t::charMid(text, static_cast<std::size_t>(at), 1) : std::string(), boxes[i]});
    }
    return parts;
}

// Callable only on an rvalue; it gives every control the same condition, replacing any earlier
// one, and moves the list out.
HeldControls HeldControls::onlyWhile(std::function<bool()> applies) && {
    for (Bound& b : controls_) b.applies = applies;
    return std::move(*this);
}

bool HeldControls::binds(const platform::Control& control) const {
    // A control binds only while its condition, if it has one, holds; a list with no controls
    // binds nothing.
    return std::any_of(controls_.begin(), controls_.end(),
                       [&](const Bound& b) { return b.control == &control && (!b.applies || b.applies()); });
}

void HeldFields::hold(int key, int field, std::string text, HeldControls controls) {
    // A second hold on the same field replaces the first and starts un-ended.
    holds_.insert_or_assign({key, field}, Hold{std::move(text), std::move(controls), false});
}

void HeldFields::holdKey(int key, std::string text, HeldControls controls) {
    hold(key, kWholeKey, std::move(text), std::move(controls));
}

void HeldFields::holdWholeKey(int key, const std::string& text, char separator, std::vector<HeldControls> fields,
                              NoControl beyond) {
    // Appending none(beyond) keeps allOf from getting an empty vector, and it gives the whole key
    // the reason beyond when fields is empty.
    std::vector<HeldControls> bound = fields;
    bound.push_back(HeldControls::none(beyond));
    const HeldControls all = HeldControls::allOf(bound);
    FieldCutter cutter(text, separator);
    // Each field cut from the text is held on its own index, and fields past the given controls
    // are held with reason beyond. The whole key is then held on every field's controls, so acting
    // on any of them also ends the whole-key hold.
    for (int i = 0; !cutter.atEnd(); ++i) {
        std::string field = cutter.next();
        const auto at = static_cast<std::size_t>(i);
        hold(key, i, std::move(field), at < fields.size() ? fields[at] : HeldControls::none(beyond));
    }
    holdKey(key, text, all);
}

void HeldFields::holdParts(int key, int field, std::string text, std::vector<HeldPart> parts) {
    // All parts start un-ended, and assemble gives back the text as read until one of them is
    // acted on.
    Parted parted{std::move(text), {}};
    for (HeldPart& p : parts) parted.parts.push_back({std::move(p), false});
    parted_.insert_or_assign({key, field}, std::move(parted));
}

std::string HeldFields::assemble(const Parted& parted, const std::string& composed) {
    const bool acted = std::any_of(parted.parts.begin(), parted.parts.end(), [](const PartHold& p) { return p.ended; });
    if (!acted) return parted.text;
    // Each part's share of the composed field, cut as the part says; a compose that does not
    // cut so (a control composing more than one character for a digit) is taken whole.
    std::vector<std::string> shares;
    std::string_view rest = composed;
    // Parts Sign, Digit and Rest over the composed "-5ab" take the shares "-", "5" and "ab", which
    // leaves rest empty.
    for (const PartHold& p : parted.parts) {
        std::string share;
        switch (p.part.cut) {
            case HeldPart::Cut::Sign:
                if (rest.starts_with('-')) {
                    share = "-";
                    rest.remove_prefix(1);
                }
                break;
            case HeldPart::Cut::Digit: {
                // With fewer composed characters than digit parts, the composed field is taken
                // whole.
                if (rest.empty()) return composed;
                share = platform::text::charLeft(rest, 1);
                rest.remove_prefix(share.size());
                break;
            }
            case HeldPart::Cut::Rest:
                share = std::string(rest);
                rest = {};
                break;
            case HeldPart::Cut::AsRead: break;
        }
        shares.push_back(std::move(share));
    }
    // Composed characters that no part took make the composed field the answer.
    if (!rest.empty()) return composed;
    // A digit lands in its own place: once a box of the digits is acted on, every place the
    // text has no character for (a text shorter than its boxes) takes its box's digit, so that
    // every character keeps its place and the digits are written whole, as a packed field is
    // written and read again.
    const bool digitActed = std::any_of(parted.parts.begin(), parted.parts.end(),
                                        [](const PartHold& p) { return p.ended && p.part.cut == HeldPart::Cut::Digit; });
    std::string out;
    // For "7" read over three boxes, when the user ticks the first box and the compose is "107",
    // the shares are "1", "0" and "7". The first is ended, the empty second place takes "0", and
    // the third keeps "7", which gives "107".
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const PartHold& p = parted.parts[i];
        const bool emptyPlace = p.part.cut == HeldPart::Cut::Digit && p.part.text.empty();
        out += p.ended || (digitActed && emptyPlace) ? shares[i] : p.part.text;
    }
    // A field is never written empty (the fields after it would move up one place): where
    // no part leaves a character, the compose gives the field.
    return out.empty() ? composed : out;
}

const HeldFields::Hold* HeldFields::active(int key, int field) const {
    auto it = holds_.find({key, field});
    // A hold the user has ended counts as absent, but it stays in the map so that endingNow can
    // still see it.
    return it != holds_.end() && !it->second.ended ? &it->second : nullptr;
}

bool HeldFields::isHeld(int key, int field) const { return active(key, field) != nullptr; }

bool HeldFields::isKeyHeld(int key) const { return isHeld(key, kWholeKey); }

std::optional<NoControl> HeldFields::whyNoControl(int key, int field) const {
    const Hold* h = active(key, field);
    // A reason comes back only for a held field whose list has no controls; otherwise the result
    // is nullopt.
    return h ? h->controls.reason() : std::nullopt;
}

bool HeldFields::anyHeld(int key) const {
    // The scan starts at (key, kWholeKey) and stops at the first entry of another key; parts cut
    // AsRead never count as held.
    for (auto it = holds_.lower_bound({key, kWholeKey}); it != holds_.end() && it->first.first == key; ++it)
        if (!it->second.ended) return true;
    for (auto it = parted_.lower_bound({key, kWholeKey}); it != parted_.end() && it->first.first == key; ++it)
        for (const PartHold& p : it->second.parts)
            if (!p.ended && p.part.cut != HeldPart::Cut::AsRead) return true;
    return false;
}

bool HeldFields::take(int key, int field, const std::string& text, HeldControls controls,
                      const std::function<void(const std::string&)>& put) {
    // Only these three errors lead to a hold; any other exception leaves take without holding
    // anything.
    try {
        put(text);
        return true;
    } catch (const platform::InvalidValue&) {
    } catch (const platform::text::Overflow&) {
    } catch (const platform::text::NotANumber&) {
    }
    hold(key, field, text, std::move(controls));
    return false;
}

bool HeldFields::takeWhole(int key, int field, const std::string& text, HeldControls controls,
                           const std::function<void(short)>& put) {
    return take(key, field, text, std::move(controls), [&](const std::string& t) {
        // A value with a fraction, such as "2.5", throws and is held instead of being put.
        const double v = platform::text::leadingNumber(t);
        if (v != std::floor(v)) throw platform::InvalidValue("a whole number has no fraction");
        put(fieldNumber(t));
    });
}

bool HeldFields::userActed(const platform::Control& control) {
    bool ended = false;
    for (auto& [at, hold] : holds_)
        if (!hold.ended && hold.controls.binds(control)) hold.ended = hold.endingNow = ended = true;
    for (auto& [at, parted] : parted_)
        for (PartHold& p : parted.parts)
            if (!p.ended && p.part.controls.binds(control)) p.ended = ended = true;
    // Once set, this stays true over later calls until actionDone, so the controls of one action
    // add up.
    actionEndsHold_ = actionEndsHold_ || ended;
    return ended;
}

bool HeldFields::endingNow(int key, int field) const {
    auto it = holds_.find({key, field});
    return it != holds_.end() && it->second.endingNow;
}

void HeldFields::actionDone() {
    actionEndsHold_ = false;
    for (auto& [at, hold] : holds_) hold.endingNow = false;
}

std::string HeldFields::field(int key, int field, std::string composed) {
    // An active hold comes before the parts, and the parts come before the composed text.
    if (const Hold* h = active(key, field)) return h->text;
    const auto parted = parted_.find({key, field});
    return parted != parted_.end() ? assemble(parted->second, composed) : composed;
}

std::string HeldFields::keyText(int key, std::string composed) { return field(key, kWholeKey, std::move(composed)); }

std::string HeldFields::join(int key, std::vector<std::string> composed) {
    if (const Hold* whole = active(key, kWholeKey)) return whole->text;
    // Each composed field passes through field by its index, so held fields replace what the
    // controls compose; a whole-key hold, checked first, replaces all of them.
    for (std::size_t i = 0; i < composed.size(); ++i) composed[i] = field(key, static_cast<int>(i), std::move(composed[i]));
    // A held field beyond what the controls compose (a key whose editor writes fewer fields
    // than were read) is not written: the editor decides how many fields its key has.
    return joinFields(composed);
}

HeldParse::HeldParse(HeldFields& held, int key, std::string text, char separator)
    : held_(held), key_(key), text_(text), separator_(separator), cutter_(std::move(text), separator) {}

std::string HeldParse::next() {
    // index_ counts every field read and names the field that last_ holds, for put and the hold
    // calls.
    ++index_;
    last_ = cutter_.next();
    return last_;
}

std::string HeldParse::takeRest() {
    ++index_;
    last_ = cutter_.takeRest();
    return last_;
}

void HeldParse::bind(const HeldControls& to) {
    if (index_ < 0) return;
    // taken_ grows up to this index; a field read without bind leaves an empty slot, and
    // holdWholeKey throws on that slot.
    if (taken_.size() <= static_cast<std::size_t>(index_)) taken_.resize(static_cast<std::size_t>(index_) + 1);
    taken_[static_cast<std::size_t>(index_)] = to;
}

bool HeldParse::put(const HeldControls& to, const std::function<void(const std::string&)>& put) {
    // Binding comes first, so even a field that ends up held records its controls.
    bind(to);
    return held_.take(key_, index_, last_, to, put);
}

bool HeldParse::take(HeldControls to, const std::function<void(const std::string&)>& put) {
    next();
    return this->put(to, put);
}

bool HeldParse::takeWhole(HeldControls to, const std::function<void(short)>& put) {
    next();
    bind(to);
    return held_.takeWhole(key_, index_, last_, to, put);
}

bool HeldParse::takeRestInto(HeldControls to, const std::function<void(const std::string&)>& put) {
    takeRest();
    return this->put(to, put);
}

bool HeldParse::box(platform::CheckBox& box) {
    return takeWhole(box, [&](short v) { box.setValue(v); });
}

bool HeldParse::item(platform::ComboBox& list) {
    return take(list, [&](const std::string& t) { selectItemText(list, t); });
}

bool HeldParse::cycle(platform::CommandButton& button, CycleCaptions captions) {
    // A token the captions lack leaves the caption as it was and holds the field on the button.
    if (setCycleCaption(button, captions, next())) {
        bind(button);
        return true;
    }
    holdLast(button);
    return false;
}

std::optional<int> nearestStep(const platform::ScrollBar& bar, std::string_view value, int scale, int offset) {
    // Text without any digit gives no step, so the bar is not moved.
    if (value.find_first_of("0123456789") == std::string_view::npos) return std::nullopt;
    double v = 0;
    try {
        v = platform::text::leadingNumber(value) * scale;
    } catch (const platform::text::Overflow&) {
        return std::nullopt;
    }
    if (!std::isfinite(v)) return std::nullopt;
    const double lo = std::min(bar.min(), bar.max()), hi = std::max(bar.min(), bar.max());
    // The value is scaled, rounded half to even and offset, then clamped into the bar's range
    // whichever of min and max is larger; "2.5" with scale 1 rounds to 2, and with scale 10 it
    // gives 25.
    return static_cast<int>(std::clamp(platform::text::roundHalfEven(v) + offset, lo, hi));
}

bool HeldParse::bar(platform::ScrollBar& bar, platform::Label* valueLabel, int scale) {
    next();
    bind(bar);
    const bool taken = held_.take(key_, index_, last_, bar, [&](const std::string& t) {
        const double v = platform::text::leadingNumber(t) * scale;
        // A value that falls between steps after scaling throws, so the field is held.
        if (v != std::floor(v)) throw platform::InvalidValue("a value between the bar's steps");
        bar.setValue(platform::text::toInt16(v));
    });
    if (taken) return true;
    // A held value still moves the bar to its nearest step, and the label shows the text as read.
    placeHeld(bar, valueLabel, scale);
    return false;
}

void HeldParse::placeHeld(platform::ScrollBar& bar, platform::Label* valueLabel, int scale) {
    if (const std::optional<int> step = nearestStep(bar, last_, scale)) bar.setValue(*step);
    if (valueLabel) valueLabel->setCaption(last_);
}

bool HeldParse::takeDigits(int width, HeldControls to, const std::function<void(const std::string&)>& put) {
    next();
    const bool digits = std::all_of(last_.begin(), last_.end(), [](char c) { return c >= '0' && c <= '9'; });
    // A field of at most width digits goes to put as it is; anything else is split into one
    // character per box.
    if (digits && static_cast<int>(last_.size()) <= width) return this->put(to, put);
    // One box for each digit: each character belongs to the box it stands for.
    const std::vector<platform::Control*> boxes = to.controls();
    // Without exactly one box per digit, the field is held whole on all the boxes.
    if (static_cast<int>(boxes.size()) != width) {
        holdLast(to);
        return false;
    }
    std::vector<HeldPart> parts = digitParts(last_, to);
    std::vector<std::string> places;
    for (const HeldPart& p : parts)
        if (p.cut == HeldPart::Cut::Digit) places.push_back(p.text);
    // The parts are held before any box is shown, so every put below writes into a field that is
    // already held.
    holdLastInParts(std::move(parts));
    // Each digit of the field is shown in its own box, wherever it stands: `put` gets the
    // field with that digit in its place and every other place as its box shows it, so that
    // only that box changes (editors read a shorter text in ways of their own). A digit its
    // box refuses is not shown.
    auto isDigit = [](const std::string& d) { return d.size() == 1 && d[0] >= '0' && d[0] <= '9'; };
    for (std::size_t at = 0; at < boxes.size(); ++at) {
        if (!isDigit(places[at])) continue;
        std::string field;
        // With width 3, read "x5" and boxes showing 0, 0, 0, the places are "", "x" and "5"; only
        // place 2 is a digit, so put gets "005".
        for (std::size_t i = 0; i < boxes.size(); ++i) field += i == at ? places[at] : packedDigit(*boxes[i]);
        // A box whose packedDigit is not a single digit makes the field the wrong size or not all
        // digits, and then that put is skipped.
        if (field.size() != boxes.size() || !allDigits(field)) continue;
        try {
            put(field);
        } catch (const platform::InvalidValue&) {
        } catch (const platform::text::Overflow&) {
        } catch (const platform::text::NotANumber&) {
        }
    }
    // This path always returns false, because the field stays held in parts.
    return false;
}

void HeldParse::holdLast(HeldControls to) {
    bind(to);
    held_.hold(key_, index_, last_, std::move(to));
}

void HeldParse::holdLastInParts(std::vector<HeldPart> parts, std::string asRead) {
    std::vector<HeldControls> controls;
    for (const HeldPart& p : parts) controls.push_back(p.controls);
    // The parsed field is bound to the controls of all its parts together.
    bind(HeldControls::allOf(controls));
    // An empty asRead falls back to the text of the field last read.
    held_.holdParts(key_, index_, asRead.empty() ? last_ : std::move(asRead), std::move(parts));
}

void HeldParse::holdWholeKey(std::vector<HeldControls> later) {
    // An empty list is refused, so that later fields given as no control are stated with a
    // NoControl instead.
    if (later.empty()) throw std::logic_error("no later field is said with NoControl, never with an empty list");
    holdWholeKey(std::move(later), NoControl::SurplusField);
}

void HeldParse::holdWholeKey(NoControl laterFields) { holdWholeKey({}, laterFields); }

void HeldParse::holdWholeKey(std::vector<HeldControls> later, NoControl beyond) {
    std::vector<HeldControls> fields;
    // Fields 0 through index_ must all have been bound by the parse, or this throws logic_error.
    for (int i = 0; i <= index_; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Every field the parse has read is one the user may act on: a field read without
        // naming its control would stay as read for good.
        if (at >= taken_.size() || !taken_[at])
            throw std::logic_error("a key held whole needs the control of every field read, field " + std::to_string(i));
        fields.push_back(*taken_[at]);
    }
    fields.insert(fields.end(), later.begin(), later.end());
    held_.holdWholeKey(key_, text_, separator_, std::move(fields), beyond);
    // After the key is held, the parse always ends by throwing KeyHeldAsRead.
    throw KeyHeldAsRead();
}

}  // namespace pelko
