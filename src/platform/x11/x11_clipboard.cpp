#include "platform/x11/x11_clipboard.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform::x11 {

namespace {

template <class T>
using Freed = std::unique_ptr<T, decltype(&std::free)>;
template <class T>
Freed<T> freed(T* p) {
    return Freed<T>(p, &std::free);
}

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const auto reply = freed(xcb_intern_atom_reply(c, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t selectionOwner(xcb_connection_t* c, xcb_atom_t selection) {
    const auto reply = freed(xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
    return reply ? reply->owner : XCB_NONE;
}

xcb_screen_t* screenOf(xcb_connection_t* c, int screen) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screen && it.rem; ++i) xcb_screen_next(&it);
    return it.rem ? it.data : nullptr;
}

// The bytes of a property read whole, deleting it; nothing when it holds more than the limit.
std::optional<ClipboardItem> takeProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, std::size_t limit) {
    const auto reply = freed(xcb_get_property_reply(
        c, xcb_get_property(c, 1, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, static_cast<std::uint32_t>(limit / 4 + 1)),
        nullptr));
    if (!reply || reply->bytes_after != 0) return std::nullopt;
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    if (static_cast<std::size_t>(length) > limit) return std::nullopt;
    return ClipboardItem{0, reply->type, reply->format, std::string(bytes, static_cast<std::size_t>(length))};
}

using Clock = std::chrono::steady_clock;

// Asks the clipboard's owner for one form after another, as a pasting program does, from a
// window on a connection of its own.
class ClipboardReader {
public:
    explicit ClipboardReader(const std::string& display) : x_(display) {
        if (!x_.connection()) return;
        conn_ = x_.connection();
        window_ = x_.window();
        clipboard_ = x_.atom("CLIPBOARD");
        incr_ = x_.atom("INCR");
        into_ = x_.atom("PELKO_CLIPBOARD");
    }
    xcb_connection_t* connection() const { return conn_; }

    // The form's data, of type None when the owner refused it; nothing when the owner did not
    // answer in time or the data grew beyond the limit.
    std::optional<ClipboardItem> ask(xcb_atom_t target, std::size_t limit) {
        if (!window_) return std::nullopt;
        xcb_convert_selection(conn_, window_, clipboard_, target, into_, XCB_CURRENT_TIME);
        xcb_flush(conn_);
        const auto notified = waitFor([&](const xcb_generic_event_t* ev) {
            const auto* n = reinterpret_cast<const xcb_selection_notify_event_t*>(ev);
            return (ev->response_type & 0x7F) == XCB_SELECTION_NOTIFY && n->requestor == window_ &&
                   n->selection == clipboard_ && n->target == target;
        });
        if (!notified) return std::nullopt;
        if (reinterpret_cast<const xcb_selection_notify_event_t*>(notified.get())->property == XCB_ATOM_NONE)
            return ClipboardItem{target, XCB_ATOM_NONE, 0, {}};
        std::optional<ClipboardItem> item = takeProperty(conn_, window_, into_, limit);
        if (!item) return std::nullopt;
        item->target = target;
        if (item->type != incr_) return item;
        // Too large for one property: the owner sends it in pieces, each after we took the last,
        // and an empty piece ends it.
        item->data.clear();
        for (;;) {
            const auto piece = waitFor([&](const xcb_generic_event_t* ev) {
                const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(ev);
                return (ev->response_type & 0x7F) == XCB_PROPERTY_NOTIFY && p->window == window_ &&
                       p->atom == into_ && p->state == XCB_PROPERTY_NEW_VALUE;
            });
            if (!piece) return std::nullopt;
            const std::optional<ClipboardItem> part = takeProperty(conn_, window_, into_, limit - item->data.size());
            if (!part) return std::nullopt;
            if (part->data.empty()) {
                item->type = part->type;
                item->format = part->format;
                return item;
            }
            item->data += part->data;
        }
    }

private:
    // The first event that matches within the wait; the others are dropped.
    template <class Match>
    Freed<xcb_generic_event_t> waitFor(Match match) {
        const auto end = Clock::now() + std::chrono::milliseconds(ClipboardOffer::kReadWaitMs);
        for (;;) {
            while (auto ev = freed(xcb_poll_for_event(conn_)))
                if (match(ev.get())) return ev;
            if (xcb_connection_has_error(conn_)) break;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0) break;
            pollfd p{xcb_get_file_descriptor(conn_), POLLIN, 0};
            poll(&p, 1, static_cast<int>(left));
        }
        return freed<xcb_generic_event_t>(nullptr);
    }

    XcbWindow x_;
    xcb_connection_t* conn_ = nullptr;
    xcb_window_t window_ = 0;
    xcb_atom_t clipboard_ = 0, incr_ = 0, into_ = 0;
};

// All the clipboard may hold that is kept to be given back.
constexpr std::size_t kMaxKeptBytes = 64u << 20;

}  // namespace

XcbWindow::XcbWindow(const std::string& display) {
    int screen = 0;
    conn_ = xcb_connect(display.empty() ? nullptr : display.c_str(), &screen);
    if (xcb_connection_has_error(conn_)) return;
    xcb_screen_t* s = screenOf(conn_, screen);
    if (!s) return;
    window_ = xcb_generate_id(conn_);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(conn_, 0, window_, s->root, -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      XCB_CW_EVENT_MASK, &events);
    xcb_flush(conn_);
}

XcbWindow::~XcbWindow() {
    // Closing the connection gives up whatever it owns.
    if (conn_) xcb_disconnect(conn_);
}

std::uint32_t XcbWindow::atom(const char* name) const { return internAtom(conn_, name); }

bool XcbWindow::sameClient(std::uint32_t a, std::uint32_t b) const {
    const std::uint32_t mask = xcb_get_setup(conn_)->resource_id_mask;
    return (a & ~mask) == (b & ~mask);
}

ClipboardOffer::ClipboardOffer(const std::string& displayName) : displayName_(displayName), x_(displayName) {
    if (!x_.connection()) return;
    conn_ = x_.connection();
    clipboard_ = x_.atom("CLIPBOARD");
    targets_ = x_.atom("TARGETS");
    timestamp_ = x_.atom("TIMESTAMP");
    multiple_ = x_.atom("MULTIPLE");
    atomPair_ = x_.atom("ATOM_PAIR");
    utf8_ = x_.atom("UTF8_STRING");
    plainUtf8_ = x_.atom("text/plain;charset=utf-8");
    text_ = x_.atom("TEXT");
    stamp_ = x_.atom("PELKO_TIME");
    wake_ = x_.atom("PELKO_WAKE");
    manager_ = x_.atom("CLIPBOARD_MANAGER");
    saveTargets_ = x_.atom("SAVE_TARGETS");
    saved_ = x_.atom("PELKO_SAVED");
    // The fixed part of a property change, with the length field of a big request.
    maxBytes_ = static_cast<std::size_t>(xcb_get_maximum_request_length(conn_)) * 4 - 32;
    window_ = x_.window();
    thread_ = std::thread([this] { serve(); });
}

ClipboardOffer::~ClipboardOffer() {
    if (thread_.joinable()) {
        // What the clipboard holds of ours would go with this connection.
        handOver();
        // An event to ourselves ends the thread's wait.
        stop_ = true;
        xcb_client_message_event_t ev{};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = window_;
        ev.type = wake_;
        xcb_send_event(conn_, 0, window_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
        xcb_flush(conn_);
        thread_.join();
    }
}

bool ClipboardOffer::offer(const std::string& text) {
    return offer(ClipboardContents{{utf8_, utf8_, 8, text}, {plainUtf8_, plainUtf8_, 8, text}, {text_, utf8_, 8, text}});
}

bool ClipboardOffer::offer(ClipboardContents contents) {
    if (!connected()) return false;
    for (const ClipboardItem& item : contents)
        if (item.data.size() > maxBytes_) return false;
    std::unique_lock lock(m_);
    // A server time for taking the clipboard: the time of a property change of our own. An older
    // time than the clipboard's last change would be ignored.
    const int before = stamps_;
    xcb_change_property(conn_, XCB_PROP_MODE_APPEND, window_, stamp_, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(conn_);
    if (!changed_.wait_for(lock, std::chrono::seconds(2), [&] { return stamps_ > before; })) return false;
    offered_ = std::move(contents);
    ownedSince_ = lastStamp_;
    lock.unlock();
    xcb_set_selection_owner(conn_, window_, clipboard_, ownedSince_);
    if (selectionOwner(conn_, clipboard_) == window_) return true;
    lock.lock();
    offered_.clear();
    ownedSince_ = 0;
    return false;
}

bool ClipboardOffer::owned() { return connected() && selectionOwner(conn_, clipboard_) == window_; }

void ClipboardOffer::release() {
    std::lock_guard lock(m_);
    if (!connected() || !ownedSince_) return;
    // At the time we took it: when another program has taken it since, the server ignores this.
    xcb_set_selection_owner(conn_, XCB_NONE, clipboard_, ownedSince_);
    selectionOwner(conn_, clipboard_);  // done once the server has answered
    offered_.clear();
    ownedSince_ = 0;
}

std::optional<ClipboardContents> ClipboardOffer::read() {
    if (!connected()) return std::nullopt;
    const xcb_window_t owner = selectionOwner(conn_, clipboard_);
    if (owner == XCB_NONE) return ClipboardContents{};
    if (owner == window_) {
        std::lock_guard lock(m_);
        return offered_;
    }
    ClipboardReader reader(displayName_);
    xcb_connection_t* c = reader.connection();
    if (!c) return std::nullopt;
    const std::optional<ClipboardItem> list = reader.ask(targets_, maxBytes_);
    if (!list || list->format != 32 || list->type == XCB_ATOM_NONE) return std::nullopt;
    // Forms that only ask the owner to do something, or that describe the others.
    std::vector<xcb_atom_t> skipped{targets_, timestamp_, multiple_, saveTargets_};
    for (const char* name : {"DELETE", "INSERT_SELECTION", "INSERT_PROPERTY", "TARGET_SIZES"})
        skipped.push_back(internAtom(c, name));
    std::vector<xcb_atom_t> forms(list->data.size() / 4);
    std::memcpy(forms.data(), list->data.data(), forms.size() * 4);
    ClipboardContents contents;
    std::size_t total = 0;
    for (const xcb_atom_t form : forms) {
        if (form == XCB_ATOM_NONE || std::find(skipped.begin(), skipped.end(), form) != skipped.end()) continue;
        skipped.push_back(form);  // named twice, read once
        std::optional<ClipboardItem> item = reader.ask(form, maxBytes_);
        if (!item) return std::nullopt;
        // A form the owner names but does not give is not there to be given back either.
        if (item->type == XCB_ATOM_NONE) continue;
        total += item->data.size();
        if (total > kMaxKeptBytes) return std::nullopt;
        contents.push_back(std::move(*item));
    }
    return contents;
}

bool ClipboardOffer::handOver() {
    if (!connected() || !owned()) return false;
    {
        std::lock_guard lock(m_);
        if (offered_.empty()) return false;
        managerAnswer_.reset();
    }
    if (selectionOwner(conn_, manager_) == XCB_NONE) return false;
    // The property names no forms: the manager takes every one that TARGETS lists.
    xcb_convert_selection(conn_, window_, manager_, saveTargets_, saved_, XCB_CURRENT_TIME);
    xcb_flush(conn_);
    std::unique_lock lock(m_);
    changed_.wait_for(lock, std::chrono::milliseconds(kHandOverWaitMs), [&] { return managerAnswer_.has_value(); });
    return managerAnswer_.value_or(false);
}

void ClipboardOffer::serve() {
    while (xcb_generic_event_t* ev = xcb_wait_for_event(conn_)) {
        // Errors (a requester that has gone) arrive as events of type 0 and are dropped.
        const std::uint8_t type = ev->response_type & 0x7F;
        if (type == XCB_SELECTION_REQUEST) {
            answer(ev);
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(ev);
            if (p->window == window_ && p->atom == stamp_) {
                std::lock_guard lock(m_);
                lastStamp_ = p->time;
                ++stamps_;
                changed_.notify_all();
            }
        } else if (type == XCB_SELECTION_NOTIFY) {
            // The clipboard manager has read what we handed it, or could not.
            const auto* n = reinterpret_cast<const xcb_selection_notify_event_t*>(ev);
            if (n->selection == manager_ && n->target == saveTargets_) {
                std::lock_guard lock(m_);
                managerAnswer_ = n->property != XCB_ATOM_NONE;
                changed_.notify_all();
            }
        }
        std::free(ev);
        if (stop_) break;
    }
}

bool ClipboardOffer::convert(std::uint32_t requestor, std::uint32_t property, std::uint32_t target,
                             const ClipboardContents& items, std::uint32_t since) {
    if (target == targets_) {
        std::vector<xcb_atom_t> forms{targets_, timestamp_, multiple_};
        for (const ClipboardItem& item : items) forms.push_back(item.target);
        xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_ATOM, 32,
                            static_cast<std::uint32_t>(forms.size()), forms.data());
        return true;
    }
    if (target == timestamp_) {
        xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_INTEGER, 32, 1, &since);
        return true;
    }
    for (const ClipboardItem& item : items) {
        if (item.target != target) continue;
        const std::size_t unit = item.format == 32 ? 4 : item.format == 16 ? 2 : 1;
        xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, requestor, property, item.type, item.format,
                            static_cast<std::uint32_t>(item.data.size() / unit), item.data.data());
        ++served_;
        return true;
    }
    return false;
}

void ClipboardOffer::answer(const void* event) {
    const auto& req = *static_cast<const xcb_selection_request_event_t*>(event);
    xcb_selection_notify_event_t reply{};
    reply.response_type = XCB_SELECTION_NOTIFY;
    reply.time = req.time;
    reply.requestor = req.requestor;
    reply.selection = req.selection;
    reply.target = req.target;
    reply.property = XCB_ATOM_NONE;
    // An old client names no property: the target stands for it.
    const xcb_atom_t into = req.property != XCB_ATOM_NONE ? req.property : req.target;
    ClipboardContents items;
    std::uint32_t since = 0;
    {
        std::lock_guard lock(m_);
        items = offered_;
        since = ownedSince_;
    }
    // The server sends requests to the owner only; one that arrives after we gave the clipboard
    // up is refused.
    if (req.selection == clipboard_ && since != 0) {
        if (req.target == multiple_ && req.property != XCB_ATOM_NONE) {
            // Several forms at once (a clipboard manager asks so): the requestor's property holds
            // pairs of form and property; a form we do not hold gets None for its property.
            const auto pairs = freed(xcb_get_property_reply(
                conn_, xcb_get_property(conn_, 0, req.requestor, into, atomPair_, 0, 1 << 16), nullptr));
            if (pairs && pairs->format == 32) {
                const int n = xcb_get_property_value_length(pairs.get()) / 4;
                std::vector<xcb_atom_t> list(static_cast<std::size_t>(n));
                std::memcpy(list.data(), xcb_get_property_value(pairs.get()), list.size() * 4);
                for (std::size_t i = 0; i + 1 < list.size(); i += 2)
                    if (!convert(req.requestor, list[i + 1], list[i], items, since)) list[i + 1] = XCB_ATOM_NONE;
                xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, req.requestor, into, atomPair_, 32,
                                    static_cast<std::uint32_t>(list.size()), list.data());
                reply.property = into;
            }
        } else if (convert(req.requestor, into, req.target, items, since)) {
            reply.property = into;
            // A program taking note of this owner: asked at the time we took the clipboard or
            // later (or at no time in particular), and not by the clipboard manager, which asks
            // to keep a copy.
            const xcb_window_t manager = selectionOwner(conn_, manager_);
            if (req.target == targets_ && (req.time == XCB_CURRENT_TIME || req.time >= since) &&
                !(manager != XCB_NONE && x_.sameClient(manager, req.requestor)))
                ++noticed_;
        }
    }
    xcb_send_event(conn_, 0, req.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&reply));
    xcb_flush(conn_);
}

}  // namespace platform::x11
