#pragma once
// What this program puts on the CLIPBOARD selection, offered from an X connection of its own
// whose requests a thread of its own answers: a program that pastes gets it whenever it asks,
// whatever this program is doing meanwhile (a modal loop, a wait, or idling between events).
// The thread talks to the server through XCB, which needs no process-wide error handler: a
// requester that has gone only fails its own answer.
//
// The same offer reads the clipboard whole before it is taken, in every form (target) its owner
// offers, and gives it back so afterwards; when the program ends it hands what it still offers
// to the desktop's clipboard manager, where one runs.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct xcb_connection_t;

namespace platform::x11 {

// One form of the clipboard's contents: the target it is asked for by, and the data as its
// owner gave it (type and format of the property, the bytes of its items).
struct ClipboardItem {
    std::uint32_t target = 0;
    std::uint32_t type = 0;
    std::uint8_t format = 8;
    std::string data;
    bool operator==(const ClipboardItem&) const = default;
};
using ClipboardContents = std::vector<ClipboardItem>;

// A connection to the display (the one named, or $DISPLAY when empty) with a window of our
// own, unmapped, that hears its own property changes: what takes part in the clipboard's
// conversations. connection() is null when the display could not be reached.
class XcbWindow {
public:
    explicit XcbWindow(const std::string& displayName);
    // Closing the connection gives up whatever it owns.
    ~XcbWindow();
    XcbWindow(const XcbWindow&) = delete;
    XcbWindow& operator=(const XcbWindow&) = delete;

    xcb_connection_t* connection() const { return window_ ? conn_ : nullptr; }
    std::uint32_t window() const { return window_; }
    std::uint32_t atom(const char* name) const;
    // Whether two windows were made by one client (connection): the server gives each client
    // a range of ids of its own.
    bool sameClient(std::uint32_t a, std::uint32_t b) const;

private:
    xcb_connection_t* conn_ = nullptr;
    std::uint32_t window_ = 0;
};

class ClipboardOffer {
public:
    // Connects to the display named, or to $DISPLAY when empty; connected() tells whether it did.
    explicit ClipboardOffer(const std::string& displayName);
    // Hands what the clipboard still holds of ours to the clipboard manager (handOver), then
    // gives the clipboard up.
    ~ClipboardOffer();
    ClipboardOffer(const ClipboardOffer&) = delete;
    ClipboardOffer& operator=(const ClipboardOffer&) = delete;

    bool connected() const { return window_ != 0; }
    // Takes the clipboard with the text (or the contents) at a fresh server time, so that the
    // server gives it whoever holds it now, and tells every clipboard watcher of the change;
    // false when the server did not give it or an item is too large for one answer.
    bool offer(const std::string& text);
    bool offer(ClipboardContents contents);
    // Whether the clipboard is still ours: no other program has taken it since offer().
    bool owned();
    // Gives the clipboard up when it is still ours, leaving it empty.
    void release();
    // How many requests for the text have been answered with it so far.
    int served() const { return served_; }
    // How many times a program asked which forms the clipboard holds while it was ours (the
    // clipboard manager's questions not counted). A program that keeps a clipboard of its own,
    // as the Windows compatibility layer does, asks so by itself after each change of owner,
    // and pastes from what it has not yet taken note of as if the clipboard were as before.
    int noticed() const { return noticed_; }

    // The clipboard's contents in every form its owner offers, each read before anything else
    // happens to the clipboard: empty when nobody owns it; nothing when it cannot be read whole
    // (an owner that names no forms or does not answer within the wait, a form too large to
    // be offered again), and then it must not be taken.
    std::optional<ClipboardContents> read();

    // Asks the desktop's clipboard manager (the owner of CLIPBOARD_MANAGER) to keep what the
    // clipboard holds of ours, and waits until it has read it all; false where no manager runs,
    // the clipboard is not ours, or the manager did not take it within the wait.
    bool handOver();

    // How long an owner may take to answer one request while the clipboard is read, and how
    // long the clipboard manager may take to read everything.
    static constexpr int kReadWaitMs = 2000;
    static constexpr int kHandOverWaitMs = 5000;

private:
    void serve();
    void answer(const void* request);
    // Puts one form into the requestor's property; false for a form we do not hold.
    bool convert(std::uint32_t requestor, std::uint32_t property, std::uint32_t target,
                 const ClipboardContents& items, std::uint32_t since);

    std::string displayName_;
    XcbWindow x_;
    xcb_connection_t* conn_ = nullptr;
    std::uint32_t window_ = 0;
    std::uint32_t clipboard_ = 0, targets_ = 0, timestamp_ = 0, multiple_ = 0, atomPair_ = 0, utf8_ = 0,
                  plainUtf8_ = 0, text_ = 0, stamp_ = 0, wake_ = 0, manager_ = 0, saveTargets_ = 0, saved_ = 0;
    std::size_t maxBytes_ = 0;  // the largest item one property change can carry

    std::mutex m_;
    std::condition_variable changed_;
    std::uint32_t lastStamp_ = 0;  // the server time of our last stamp property change
    int stamps_ = 0;
    std::optional<bool> managerAnswer_;  // whether the clipboard manager kept it, once it answered
    ClipboardContents offered_;
    std::uint32_t ownedSince_ = 0;  // 0 while the clipboard is not ours
    std::atomic<int> served_{0};
    std::atomic<int> noticed_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace platform::x11
