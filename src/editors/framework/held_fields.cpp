#include "editors/framework/held_fields.h"

#include <algorithm>
#include <cmath>

#include "platform/forms/common.h"
#include "platform/forms/control.h"
#include "platform/text/number.h"

namespace pelko {

HeldControls HeldControls::onlyWhile(std::function<bool()> applies) && {
    for (Bound& b : controls_) b.applies = applies;
    return std::move(*this);
}

bool HeldControls::binds(const platform::Control& control) const {
    return std::any_of(controls_.begin(), controls_.end(),
                       [&](const Bound& b) { return b.control == &control && (!b.applies || b.applies()); });
}

void HeldFields::hold(int key, int field, std::string text, HeldControls controls) {
    holds_[{key, field}] = Hold{std::move(text), std::move(controls), false};
}

void HeldFields::holdKey(int key, std::string text, HeldControls controls) {
    hold(key, kWholeKey, std::move(text), std::move(controls));
}

void HeldFields::holdWholeKey(int key, const std::string& text, char separator, std::vector<HeldControls> fields) {
    HeldControls all;
    for (const HeldControls& f : fields) all.add(f);
    FieldCutter cutter(text, separator);
    for (int i = 0; !cutter.atEnd(); ++i) {
        std::string field = cutter.next();
        hold(key, i, std::move(field), static_cast<std::size_t>(i) < fields.size() ? fields[static_cast<std::size_t>(i)] : HeldControls{});
    }
    holdKey(key, text, std::move(all));
}

const HeldFields::Hold* HeldFields::active(int key, int field) const {
    auto it = holds_.find({key, field});
    return it != holds_.end() && !it->second.ended ? &it->second : nullptr;
}

bool HeldFields::isHeld(int key, int field) const { return active(key, field) != nullptr; }

bool HeldFields::isKeyHeld(int key) const { return isHeld(key, kWholeKey); }

bool HeldFields::anyHeld(int key) const {
    for (auto it = holds_.lower_bound({key, kWholeKey}); it != holds_.end() && it->first.first == key; ++it)
        if (!it->second.ended) return true;
    return false;
}

bool HeldFields::take(int key, int field, const std::string& text, HeldControls controls,
                      const std::function<void(const std::string&)>& put) {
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
        const double v = platform::text::leadingNumber(t);
        if (v != std::floor(v)) throw platform::InvalidValue("a whole number has no fraction");
        put(fieldNumber(t));
    });
}

bool HeldFields::userActed(const platform::Control& control) {
    bool ended = false;
    for (auto& [at, hold] : holds_)
        if (!hold.ended && hold.controls.binds(control)) hold.ended = hold.endingNow = ended = true;
    return ended;
}

bool HeldFields::endingNow(int key, int field) const {
    auto it = holds_.find({key, field});
    return it != holds_.end() && it->second.endingNow;
}

void HeldFields::actionDone() {
    for (auto& [at, hold] : holds_) hold.endingNow = false;
}

std::string HeldFields::field(int key, int field, std::string composed) {
    const Hold* h = active(key, field);
    return h ? h->text : composed;
}

std::string HeldFields::keyText(int key, std::string composed) { return field(key, kWholeKey, std::move(composed)); }

std::string HeldFields::join(int key, std::vector<std::string> composed) {
    if (const Hold* whole = active(key, kWholeKey)) return whole->text;
    for (std::size_t i = 0; i < composed.size(); ++i) composed[i] = field(key, static_cast<int>(i), std::move(composed[i]));
    // A held field beyond what the controls compose (a key whose editor writes fewer fields
    // than were read) is not written: the editor decides how many fields its key has.
    return joinFields(composed);
}

HeldParse::HeldParse(HeldFields& held, int key, std::string text, char separator)
    : held_(held), key_(key), text_(text), separator_(separator), cutter_(std::move(text), separator) {}

std::string HeldParse::next() {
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
    if (taken_.size() <= static_cast<std::size_t>(index_)) taken_.resize(static_cast<std::size_t>(index_) + 1);
    taken_[static_cast<std::size_t>(index_)] = to;
}

bool HeldParse::put(const HeldControls& to, const std::function<void(const std::string&)>& put) {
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
    if (setCycleCaption(button, captions, next())) {
        bind(button);
        return true;
    }
    holdLast(button);
    return false;
}

std::optional<int> nearestStep(const platform::ScrollBar& bar, std::string_view value, int scale, int offset) {
    if (value.find_first_of("0123456789") == std::string_view::npos) return std::nullopt;
    double v = 0;
    try {
        v = platform::text::leadingNumber(value) * scale;
    } catch (const platform::text::Overflow&) {
        return std::nullopt;
    }
    if (!std::isfinite(v)) return std::nullopt;
    const double lo = std::min(bar.min(), bar.max()), hi = std::max(bar.min(), bar.max());
    return static_cast<int>(std::clamp(platform::text::roundHalfEven(v) + offset, lo, hi));
}

bool HeldParse::bar(platform::ScrollBar& bar, platform::Label* valueLabel, int scale) {
    next();
    bind(bar);
    const bool taken = held_.take(key_, index_, last_, bar, [&](const std::string& t) {
        const double v = platform::text::leadingNumber(t) * scale;
        if (v != std::floor(v)) throw platform::InvalidValue("a value between the bar's steps");
        bar.setValue(platform::text::toInt16(v));
    });
    if (taken) return true;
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
    if (!digits || static_cast<int>(last_.size()) > width) {
        holdLast(to);
        return false;
    }
    return this->put(to, put);
}

void HeldParse::holdLast(HeldControls to) {
    bind(to);
    held_.hold(key_, index_, last_, std::move(to));
}

void HeldParse::holdWholeKey(std::vector<HeldControls> later) {
    std::vector<HeldControls> fields = taken_;
    fields.resize(static_cast<std::size_t>(std::max(index_ + 1, 0)));
    fields.insert(fields.end(), later.begin(), later.end());
    held_.holdWholeKey(key_, text_, separator_, std::move(fields));
    throw KeyHeldAsRead();
}

}  // namespace pelko
