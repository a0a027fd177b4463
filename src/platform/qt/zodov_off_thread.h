#pragma once
// The running Zo_dov, driven from a thread of its own. Each call (finding its window, the window
// manager's answers, the Win32 reader that makes Zo_dov read a file) waits on the X server, the
// compatibility layer or Zo_dov, which on a loaded desktop takes long: it runs on a thread made for
// it, while the program's thread runs its events under the backend's input hold (input_hold.h),
// so that the windows paint and answer and nothing the user does starts a second apply.
//
// One call runs at a time: the X connection of the Zo_dov driven is no connection of several
// threads, and one reader at a time works Zo_dov's windows. A call made while another runs (from an event its wait let through, say a window's
// activation that asks whether Zo_dov runs) waits until that one has ended, the events running
// meanwhile, and then runs.
#include <memory>
#include <mutex>

#include "platform/system/backend.h"

namespace platform::qt {

class ZodovOffThread : public ZodovWindow {
public:
    // The backend's input hold holds the input while a call runs.
    ZodovOffThread(std::unique_ptr<ZodovWindow> inner, Backend& backend);

    using ZodovWindow::activate;
    using ZodovWindow::isRunning;
    bool isRunning(const std::string& title, const ZodovSought& sought) override;
    bool activate(const std::string& title, const ZodovSought& sought) override;
    ZodovReadResult readFile(const ZodovReadRequest& request) override;
    // Plain conversions of a path, which ask nothing of the X server.
    std::string zodovPath(const std::string& path) override { return inner_->zodovPath(path); }
    std::string hostPath(const std::string& path) override { return inner_->hostPath(path); }

private:
    template <class Call>
    auto call(Call f) -> decltype(f());

    std::unique_ptr<ZodovWindow> inner_;
    Backend& backend_;
    std::mutex oneAtATime_;  // held by the thread of the call that talks to Zo_dov
};

}  // namespace platform::qt
