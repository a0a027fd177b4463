#pragma once
// Kills at a chosen file-system call: every call that changes a file during a write passes
// platform::text::passFileCallGate, and the gate set here ends the process on the spot before the
// n-th of them, as a kill at that moment would. The gate can also refuse hard links, as a file
// system without them does.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/text/textfile.h"

namespace pelko::testing {

inline int gKillAt = 0;  // 0: never
inline int gCalls = 0;
inline bool gNoHardLinks = false;

inline int killAtTheChosenCall(const char* call) {
    if (++gCalls == gKillAt) std::_Exit(0);
    return gNoHardLinks && std::string_view(call) == "link" ? EPERM : 0;
}

// Runs f in a child process stopped before its n-th file-system call (n 0: never): whether it was
// stopped (false when it ran to its end).
inline bool stoppedAt(int n, bool noHardLinks, const std::function<void()>& f) {
    const pid_t child = ::fork();
    if (child == 0) {
        gCalls = 0;
        gKillAt = n;
        gNoHardLinks = noHardLinks;
        platform::text::setFileCallGate(killAtTheChosenCall);
        f();
        std::_Exit(1);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs f in this process, on a file system with or without hard links as the gate plays it.
inline void withHardLinks(bool noHardLinks, const std::function<void()>& f) {
    gKillAt = 0;
    gNoHardLinks = noHardLinks;
    platform::text::setFileCallGate(killAtTheChosenCall);
    f();
    platform::text::setFileCallGate(nullptr);
    gNoHardLinks = false;
}

// The record of the backup chain's marker in the folder: its name after ".pelko-XXXXXX"
// (".k9s4", ".g3nAbCdEf"), "" for none.
inline std::string markerRecord(const std::filesystem::path& dir) {
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (const std::string n = e.path().filename().string(); n.starts_with(".pelko-") && !n.ends_with(".tmp"))
            return n.substr(13);
    return {};
}

// Prepares the folder and runs f stopped at each call in turn, until a stop leaves the marker
// recording `record`: whether one did.
inline bool stopWhereTheMarkerRecords(const std::filesystem::path& dir, const std::string& record,
                                      const std::function<void()>& prepare, const std::function<void()>& f) {
    for (int n = 1;; ++n) {
        prepare();
        if (!stoppedAt(n, false, f)) return false;
        if (markerRecord(dir) == record) return true;
    }
}

}  // namespace pelko::testing
