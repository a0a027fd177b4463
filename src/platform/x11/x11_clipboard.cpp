#include "platform/x11/x11_clipboard.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

namespace platform::x11 {

namespace {

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(xcb_intern_atom_reply(c, cookie, nullptr),
                                                                          &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t selectionOwner(xcb_connection_t* c, xcb_atom_t selection) {
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr), &std::free);
    return reply ? reply->owner : XCB_NONE;
}

}  // namespace

ClipboardOffer::ClipboardOffer(const std::string& displayName) {
    int screen = 0;
    conn_ = xcb_connect(displayName.empty() ? nullptr : displayName.c_str(), &screen);
    if (xcb_connection_has_error(conn_)) return;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn_));
    for (int i = 0; i < screen && it.rem; ++i) xcb_screen_next(&it);
    if (!it.rem) return;
    clipboard_ = internAtom(conn_, "CLIPBOARD");
    targets_ = internAtom(conn_, "TARGETS");
    timestamp_ = internAtom(conn_, "TIMESTAMP");
    utf8_ = internAtom(conn_, "UTF8_STRING");
    plainUtf8_ = internAtom(conn_, "text/plain;charset=utf-8");
    text_ = internAtom(conn_, "TEXT");
    stamp_ = internAtom(conn_, "PELKO_TIME");
    wake_ = internAtom(conn_, "PELKO_WAKE");
    // The fixed part of a property change, with the length field of a big request.
    maxBytes_ = static_cast<std::size_t>(xcb_get_maximum_request_length(conn_)) * 4 - 32;

    const xcb_window_t w = xcb_generate_id(conn_);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(conn_, 0, w, it.data->root, -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_flush(conn_);
    window_ = w;
    thread_ = std::thread([this] { serve(); });
}

ClipboardOffer::~ClipboardOffer() {
    if (thread_.joinable()) {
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
    // Closing the connection gives up whatever it owns.
    if (conn_) xcb_disconnect(conn_);
}

bool ClipboardOffer::offer(const std::string& text) {
    if (!connected() || text.size() > maxBytes_) return false;
    std::unique_lock lock(m_);
    // A server time for taking the clipboard: the time of a property change of our own. An older
    // time than the clipboard's last change would be ignored.
    const int before = stamps_;
    xcb_change_property(conn_, XCB_PROP_MODE_APPEND, window_, stamp_, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(conn_);
    if (!stamped_.wait_for(lock, std::chrono::seconds(2), [&] { return stamps_ > before; })) return false;
    offered_ = text;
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
                stamped_.notify_all();
            }
        }
        std::free(ev);
        if (stop_) break;
    }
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
    std::string text;
    std::uint32_t since = 0;
    {
        std::lock_guard lock(m_);
        text = offered_;
        since = ownedSince_;
    }
    // The server sends requests to the owner only; one that arrives after we gave the clipboard
    // up is refused.
    if (req.selection == clipboard_ && since != 0) {
        if (req.target == targets_) {
            const xcb_atom_t offered[] = {targets_, timestamp_, utf8_, plainUtf8_, text_};
            xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, req.requestor, into, XCB_ATOM_ATOM, 32,
                                static_cast<std::uint32_t>(std::size(offered)), offered);
            reply.property = into;
        } else if (req.target == timestamp_) {
            xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, req.requestor, into, XCB_ATOM_INTEGER, 32, 1, &since);
            reply.property = into;
        } else if (req.target == utf8_ || req.target == plainUtf8_ || req.target == text_) {
            xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, req.requestor, into,
                                req.target == text_ ? utf8_ : req.target, 8, static_cast<std::uint32_t>(text.size()),
                                text.data());
            reply.property = into;
            ++served_;
        }
    }
    xcb_send_event(conn_, 0, req.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&reply));
    xcb_flush(conn_);
}

}  // namespace platform::x11
