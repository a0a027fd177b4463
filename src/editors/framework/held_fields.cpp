#include "editors/framework/held_fields.h"

#include <algorithm>
#include <cmath>

#include "platform/forms/common.h"
#include "platform/text/number.h"

namespace pelko {

void HeldFields::hold(int key, int field, std::string text) { holds_[{key, field}] = Hold{std::move(text), {}, false}; }

void HeldFields::holdKey(int key, std::string text) { hold(key, kWholeKey, std::move(text)); }

bool HeldFields::isHeld(int key, int field) const {
    auto it = holds_.find({key, field});
    return it != holds_.end() && !it->second.ended;
}

bool HeldFields::isKeyHeld(int key) const { return isHeld(key, kWholeKey); }

bool HeldFields::anyHeld(int key) const {
    for (auto it = holds_.lower_bound({key, kWholeKey}); it != holds_.end() && it->first.first == key; ++it)
        if (!it->second.ended) return true;
    return false;
}

void HeldFields::release(int key, int field) {
    auto it = holds_.find({key, field});
    if (it != holds_.end()) it->second.ended = true;
}

std::string HeldFields::apply(Hold& hold, std::string composed) {
    if (hold.ended) return composed;
    // Until the window has loaded, and at the first compose after, the controls are in the
    // state the opening left them in.
    if (!settled_ || !hold.composedWhenHeld) {
        hold.composedWhenHeld = std::move(composed);
        return hold.text;
    }
    if (composed == *hold.composedWhenHeld) return hold.text;
    hold.ended = true;
    return composed;
}

std::string HeldFields::field(int key, int field, std::string composed) {
    auto it = holds_.find({key, field});
    return it == holds_.end() ? composed : apply(it->second, std::move(composed));
}

std::string HeldFields::keyText(int key, std::string composed) { return field(key, kWholeKey, std::move(composed)); }

std::string HeldFields::join(int key, std::vector<std::string> composed) {
    for (std::size_t i = 0; i < composed.size(); ++i) composed[i] = field(key, static_cast<int>(i), std::move(composed[i]));
    // A held field beyond what the controls compose (a key whose editor writes fewer fields
    // than were read) is not written: the editor decides how many fields its key has.
    return keyText(key, joinFields(composed));
}

void HeldFields::clear() {
    holds_.clear();
    settled_ = false;
}

HeldParse::HeldParse(HeldFields& held, int key, std::string text, char separator)
    : held_(held), key_(key), text_(text), cutter_(std::move(text), separator) {}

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

bool HeldParse::put(const std::function<void(const std::string&)>& put) {
    try {
        put(last_);
        return true;
    } catch (const platform::InvalidValue&) {
    } catch (const platform::text::Overflow&) {
    } catch (const platform::text::NotANumber&) {
    }
    holdLast();
    return false;
}

bool HeldParse::take(const std::function<void(const std::string&)>& put) {
    next();
    return this->put(put);
}

bool HeldParse::takeRestInto(const std::function<void(const std::string&)>& put) {
    takeRest();
    return this->put(put);
}

bool HeldParse::takeWhole(const std::function<void(short)>& put) {
    next();
    const std::optional<double> v = platform::text::numericValue(last_);
    if (v && std::floor(*v) != *v) {
        holdLast();
        return false;
    }
    return this->put([&](const std::string& t) { put(fieldNumber(t)); });
}

bool HeldParse::takeDigits(int width, const std::function<void(const std::string&)>& put) {
    next();
    const bool digits = std::all_of(last_.begin(), last_.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || static_cast<int>(last_.size()) > width) {
        holdLast();
        return false;
    }
    return this->put(put);
}

void HeldParse::holdLast() { held_.hold(key_, index_, last_); }

void HeldParse::holdWholeKey() {
    held_.holdKey(key_, text_);
    throw KeyHeldAsRead();
}

}  // namespace pelko
