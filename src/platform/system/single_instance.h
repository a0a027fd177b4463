#pragma once
// A lock that only one running instance of a program folder can hold: an exclusive advisory lock
// (flock) on a lock file inside that folder, taken on the opened descriptor. The lock goes with
// the process, so a killed instance leaves nothing that keeps the next one out.
#include <filesystem>
#include <string>

#include "platform/text/folder_lock.h"

namespace platform {

struct InstanceLock {
    using State = text::LockState;
    State state = State::Failed;
    int error = 0;       // the errno when Failed
    std::string reason;  // the same as a short text for the user
};

class SingleInstanceLock : public text::AdvisoryLock {
public:
    // Locks the file, creating it when missing (readable by everyone who shares the folder, so
    // that every user of a shared program folder locks the same file). A link or anything but a
    // plain file at the name is never followed nor taken for a lock.
    InstanceLock acquire(const std::filesystem::path& lockFile);
};

}  // namespace platform
