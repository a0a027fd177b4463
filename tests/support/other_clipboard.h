#pragma once
// Other programs' side of the X clipboard, for the tests beside Zo_dov: a program that owns the
// clipboard with forms of its own (a text, an image, a format only it knows), a desktop clipboard
// manager that keeps the clipboard of a program that ends (SAVE_TARGETS on CLIPBOARD_MANAGER), a
// clipboard history manager that fetches every new clipboard at once, a pasting program's look
// at one form or at everything the clipboard holds, and a watch on who owns it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace pelko::testing {

// One form of the clipboard: the target it is asked for by, the type and format of the data, and
// the data (for format 32, items of four bytes, as the protocol carries them).
struct ClipForm {
    std::string target;
    std::string type;
    int format = 8;
    std::string data;
    bool operator==(const ClipForm&) const = default;
};

inline void PrintTo(const ClipForm& f, std::ostream* os) {
    *os << "{" << f.target << ", " << f.type << ", " << f.format << ", " << f.data.size() << " bytes}";
}

namespace clip_detail {

inline std::string atomName(Display* d, Atom a) {
    if (a == 0) return {};
    char* name = XGetAtomName(d, a);
    std::string out = name ? name : "";
    if (name) XFree(name);
    return out;
}

// Asks the selection's owner for one form into a property of the window, and reads it; nothing
// when the owner does not answer within two seconds, a form of type "" when it refuses.
inline std::optional<ClipForm> convert(Display* d, Window w, Atom selection, const std::string& target) {
    const Atom into = XInternAtom(d, "OTHER_CLIPBOARD_FORM", False);
    XConvertSelection(d, selection, XInternAtom(d, target.c_str(), False), into, w, CurrentTime);
    XFlush(d);
    XEvent ev;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!XCheckTypedWindowEvent(d, w, SelectionNotify, &ev)) {
        if (std::chrono::steady_clock::now() >= end) return std::nullopt;
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, 10);
    }
    if (ev.xselection.property == 0) return ClipForm{target, "", 0, {}};
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    ClipForm form{target, "", 0, {}};
    if (XGetWindowProperty(d, w, into, 0, 1 << 24, True, AnyPropertyType, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        form.type = atomName(d, type);
        form.format = format;
        if (format == 32) {
            // Xlib hands format 32 over as longs.
            for (unsigned long i = 0; i < count; ++i) {
                const auto item = static_cast<std::uint32_t>(reinterpret_cast<long*>(data)[i]);
                form.data.append(reinterpret_cast<const char*>(&item), 4);
            }
        } else {
            form.data.assign(reinterpret_cast<char*>(data), count * static_cast<unsigned long>(format / 8));
        }
    }
    if (data) XFree(data);
    return form;
}

inline void putForm(Display* d, Window requestor, Atom property, const ClipForm& form) {
    const Atom type = XInternAtom(d, form.type.c_str(), False);
    if (form.format == 32) {
        std::vector<long> items(form.data.size() / 4);
        for (std::size_t i = 0; i < items.size(); ++i) {
            std::uint32_t item;
            std::memcpy(&item, form.data.data() + i * 4, 4);
            items[i] = static_cast<long>(item);
        }
        XChangeProperty(d, requestor, property, type, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(items.data()), static_cast<int>(items.size()));
    } else {
        XChangeProperty(d, requestor, property, type, form.format, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(form.data.data()),
                        static_cast<int>(form.data.size() / static_cast<std::size_t>(form.format / 8)));
    }
}

}  // namespace clip_detail

// One form of the clipboard as a pasting program gets it, asked from a connection of its own;
// nothing when the owner does not answer.
inline std::optional<ClipForm> clipboardForm(const std::string& display, const std::string& target) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return std::nullopt;
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    auto form = clip_detail::convert(d, w, XInternAtom(d, "CLIPBOARD", False), target);
    XCloseDisplay(d);
    return form;
}

// Who owns the clipboard now: a window, or None.
inline Window clipboardOwner(const std::string& display) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return None;
    const Window owner = XGetSelectionOwner(d, XInternAtom(d, "CLIPBOARD", False));
    XCloseDisplay(d);
    return owner;
}

// Everything the clipboard holds, as a pasting program gets it: each form its owner lists
// (TARGETS), byte for byte; nothing when nobody owns it.
inline std::vector<ClipForm> clipboardContents(const std::string& display) {
    std::vector<ClipForm> forms;
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return forms;
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    if (XGetSelectionOwner(d, clipboard) != None) {
        if (const auto list = clip_detail::convert(d, w, clipboard, "TARGETS"); list && list->format == 32) {
            forms.push_back(*list);
            for (std::size_t i = 0; i + 4 <= list->data.size(); i += 4) {
                std::uint32_t atom;
                std::memcpy(&atom, list->data.data() + i, 4);
                const std::string target = clip_detail::atomName(d, atom);
                if (target == "TARGETS") continue;
                if (auto form = clip_detail::convert(d, w, clipboard, target)) forms.push_back(std::move(*form));
            }
        }
    }
    XCloseDisplay(d);
    return forms;
}

// Every owner of the clipboard in turn, while it lives, looked at every millisecond from a
// thread of its own.
class ClipboardOwners {
public:
    explicit ClipboardOwners(const std::string& display) : d_(XOpenDisplay(display.c_str())) {
        if (!d_) return;
        seen_.push_back(XGetSelectionOwner(d_, XInternAtom(d_, "CLIPBOARD", False)));
        thread_ = std::thread([this] {
            const Atom clipboard = XInternAtom(d_, "CLIPBOARD", False);
            while (!stop_) {
                const Window owner = XGetSelectionOwner(d_, clipboard);
                {
                    std::lock_guard lock(m_);
                    if (owner != seen_.back()) seen_.push_back(owner);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~ClipboardOwners() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (d_) XCloseDisplay(d_);
    }
    ClipboardOwners(const ClipboardOwners&) = delete;
    ClipboardOwners& operator=(const ClipboardOwners&) = delete;
    std::vector<Window> seen() {
        std::lock_guard lock(m_);
        return seen_;
    }

private:
    Display* d_;
    std::mutex m_;
    std::vector<Window> seen_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A clipboard history manager, as many desktops run one: it takes note of each new owner of the
// clipboard at once (and of the one there as it starts) and fetches its text, which it keeps.
class ClipboardHistory {
public:
    explicit ClipboardHistory(const std::string& display) : d_(XOpenDisplay(display.c_str())) {
        if (!d_) return;
        w_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 1, 1, 0, 0, 0);
        thread_ = std::thread([this] {
            const Atom clipboard = XInternAtom(d_, "CLIPBOARD", False);
            // What the clipboard holds as it starts is kept too.
            Window last = None;
            while (!stop_) {
                const Window owner = XGetSelectionOwner(d_, clipboard);
                if (owner != last && owner != None) {
                    const auto text = clip_detail::convert(d_, w_, clipboard, "UTF8_STRING");
                    std::lock_guard lock(m_);
                    entries_.push_back(text ? text->data : std::string());
                }
                last = owner;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    ~ClipboardHistory() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (d_) XCloseDisplay(d_);
    }
    ClipboardHistory(const ClipboardHistory&) = delete;
    ClipboardHistory& operator=(const ClipboardHistory&) = delete;
    bool ok() const { return d_ != nullptr; }
    std::vector<std::string> entries() {
        std::lock_guard lock(m_);
        return entries_;
    }

private:
    Display* d_;
    Window w_ = 0;
    std::mutex m_;
    std::vector<std::string> entries_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Another program on the display, with a thread of its own that answers for the clipboard.
class OtherClipboard {
public:
    explicit OtherClipboard(const std::string& display) : d_(XOpenDisplay(display.c_str())) {
        if (!d_) return;
        w_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(d_, w_, PropertyChangeMask);
        XSync(d_, False);
        thread_ = std::thread([this] { run(); });
    }
    ~OtherClipboard() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (d_) XCloseDisplay(d_);
    }
    OtherClipboard(const OtherClipboard&) = delete;
    OtherClipboard& operator=(const OtherClipboard&) = delete;
    Window window() const { return w_; }

    // Takes the clipboard with these forms; a form named in `silent` is listed but never answered.
    bool own(std::vector<ClipForm> forms, std::set<std::string> silent = {}) {
        {
            std::lock_guard lock(m_);
            forms_ = std::move(forms);
            silent_ = std::move(silent);
        }
        return take(XInternAtom(d_, "CLIPBOARD", False));
    }
    // Becomes the desktop's clipboard manager: asked to keep the clipboard (SAVE_TARGETS), it
    // reads every form TARGETS lists, answers, and takes the clipboard with them.
    bool manage() { return take(XInternAtom(d_, "CLIPBOARD_MANAGER", False)); }
    int saves() const { return saves_; }

private:
    bool take(Atom selection) {
        XSetSelectionOwner(d_, selection, w_, CurrentTime);
        XSync(d_, False);
        return XGetSelectionOwner(d_, selection) == w_;
    }
    void run() {
        while (!stop_) {
            pollfd p{ConnectionNumber(d_), POLLIN, 0};
            if (!XPending(d_) && poll(&p, 1, 10) <= 0) continue;
            while (XPending(d_)) {
                XEvent ev;
                XNextEvent(d_, &ev);
                if (ev.type == SelectionRequest) answer(ev.xselectionrequest);
            }
        }
    }
    void answer(const XSelectionRequestEvent& req) {
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = req.requestor;
        reply.xselection.selection = req.selection;
        reply.xselection.target = req.target;
        reply.xselection.time = req.time;
        reply.xselection.property = 0;
        const std::string target = clip_detail::atomName(d_, req.target);
        if (req.selection == XInternAtom(d_, "CLIPBOARD_MANAGER", False)) {
            if (target != "SAVE_TARGETS" || !save(req.requestor)) {
                send(reply);
                return;
            }
            reply.xselection.property = req.property;
            send(reply);
            take(XInternAtom(d_, "CLIPBOARD", False));
            return;
        }
        std::lock_guard lock(m_);
        if (silent_.count(target)) return;
        if (target == "TARGETS") {
            std::vector<long> atoms{static_cast<long>(XInternAtom(d_, "TARGETS", False))};
            for (const ClipForm& f : forms_) atoms.push_back(static_cast<long>(XInternAtom(d_, f.target.c_str(), False)));
            XChangeProperty(d_, req.requestor, req.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
            reply.xselection.property = req.property;
        }
        for (const ClipForm& f : forms_)
            if (f.target == target) {
                clip_detail::putForm(d_, req.requestor, req.property, f);
                reply.xselection.property = req.property;
            }
        send(reply);
    }
    // Reads the clipboard of the program that asks, every form but the ones that only describe.
    bool save(Window requestor) {
        const Atom clipboard = XInternAtom(d_, "CLIPBOARD", False);
        if (XGetSelectionOwner(d_, clipboard) != requestor) return false;
        const auto list = clip_detail::convert(d_, w_, clipboard, "TARGETS");
        if (!list || list->format != 32) return false;
        std::vector<ClipForm> kept;
        for (std::size_t i = 0; i + 4 <= list->data.size(); i += 4) {
            std::uint32_t atom;
            std::memcpy(&atom, list->data.data() + i, 4);
            const std::string target = clip_detail::atomName(d_, atom);
            if (target == "TARGETS" || target == "TIMESTAMP" || target == "MULTIPLE" || target == "SAVE_TARGETS")
                continue;
            auto form = clip_detail::convert(d_, w_, clipboard, target);
            if (!form) return false;
            if (!form->type.empty()) kept.push_back(std::move(*form));
        }
        {
            std::lock_guard lock(m_);
            forms_ = std::move(kept);
            silent_.clear();
        }
        ++saves_;
        return true;
    }
    void send(XEvent& reply) {
        XSendEvent(d_, reply.xselection.requestor, False, 0, &reply);
        XFlush(d_);
    }

    Display* d_;
    Window w_ = 0;
    std::mutex m_;
    std::vector<ClipForm> forms_;
    std::set<std::string> silent_;
    std::atomic<int> saves_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace pelko::testing
