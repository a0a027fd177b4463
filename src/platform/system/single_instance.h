#pragma once
// A lock that only one running instance of a program folder can hold: an exclusive advisory lock
// (flock) on a lock file inside that folder, taken on the opened descriptor. The lock goes with
// the process, so a killed instance leaves nothing that keeps the next one out.
#include <filesystem>
#include <string>

namespace platform {

struct InstanceLock {
    enum class State {
        Taken,          // this process holds the lock
        HeldElsewhere,  // another process holds it: another instance runs on the folder
        Failed,         // no lock could be taken at all (see error)
    };
    State state = State::Failed;
    int error = 0;       // the errno when Failed
    std::string reason;  // the same as a short text for the user
};

class SingleInstanceLock {
public:
    SingleInstanceLock() = default;
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // Locks the file, creating it when missing (readable by everyone who shares the folder, so
    // that every user of a shared program folder locks the same file). A link or anything but a
    // plain file at the name is never followed nor taken for a lock.
    InstanceLock acquire(const std::filesystem::path& lockFile);
    void release();

private:
    int fd_ = -1;
};

}  // namespace platform
