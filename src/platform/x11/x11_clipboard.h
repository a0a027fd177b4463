#pragma once
// A text offered on the CLIPBOARD selection from an X connection of its own, whose requests a
// thread of its own answers: a program that pastes gets the text whenever it asks, whatever
// this program is doing meanwhile (a modal loop, a wait, or idling between events). The thread
// talks to the server through XCB, which needs no process-wide error handler: a requester that
// has gone only fails its own answer.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct xcb_connection_t;

namespace platform::x11 {

class ClipboardOffer {
public:
    // Connects to the display named, or to $DISPLAY when empty; connected() tells whether it did.
    explicit ClipboardOffer(const std::string& displayName);
    ~ClipboardOffer();
    ClipboardOffer(const ClipboardOffer&) = delete;
    ClipboardOffer& operator=(const ClipboardOffer&) = delete;

    bool connected() const { return window_ != 0; }
    // Takes the clipboard with the text at a fresh server time, so that the server gives it
    // whoever holds it now, and tells every clipboard watcher of the change; false when the
    // server did not give it.
    bool offer(const std::string& text);
    // Whether the clipboard is still ours: no other program has taken it since offer().
    bool owned();
    // Gives the clipboard up when it is still ours, leaving it empty.
    void release();
    // How many requests for the text have been answered with it so far.
    int served() const { return served_; }

private:
    void serve();
    void answer(const void* request);

    xcb_connection_t* conn_ = nullptr;
    std::uint32_t window_ = 0;
    std::uint32_t clipboard_ = 0, targets_ = 0, timestamp_ = 0, utf8_ = 0, plainUtf8_ = 0, text_ = 0, stamp_ = 0,
                  atom_ = 0, integer_ = 0, wake_ = 0;
    std::size_t maxBytes_ = 0;  // the largest text one property change can carry

    std::mutex m_;
    std::condition_variable stamped_;
    std::uint32_t lastStamp_ = 0;  // the server time of our last stamp property change
    int stamps_ = 0;
    std::string offered_;
    std::uint32_t ownedSince_ = 0;  // 0 while the clipboard is not ours
    std::atomic<int> served_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace platform::x11
