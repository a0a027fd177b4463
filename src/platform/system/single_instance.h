#pragma once
// A lock that only one running instance of a program folder can hold: an exclusive advisory lock
// (flock) on a lock file inside that folder, taken on the opened descriptor. The lock goes with
// the process, so a killed instance leaves nothing that keeps the next one out. The same kind of
// lock on a folder itself (FolderLock) keeps the writers of that folder's backup chain apart.
#include <filesystem>
#include <string>

namespace platform {

struct InstanceLock {
    enum class State {
        Taken,          // this process holds the lock
        HeldElsewhere,  // another process (or another lock object) holds it
        Failed,         // no lock could be taken at all (see error)
    };
    State state = State::Failed;
    int error = 0;       // the errno when Failed
    std::string reason;  // the same as a short text for the user
};

// An exclusive advisory lock (flock) held on an open descriptor until it is released or the
// object goes; the lock goes with the process too, so a killed holder leaves nothing behind.
class AdvisoryLock {
public:
    AdvisoryLock() = default;
    ~AdvisoryLock();
    AdvisoryLock(const AdvisoryLock&) = delete;
    AdvisoryLock& operator=(const AdvisoryLock&) = delete;
    void release();

protected:
    // Locks the open descriptor without waiting; on any outcome but Taken it is closed.
    InstanceLock lock(int fd);

private:
    int fd_ = -1;
};

class SingleInstanceLock : public AdvisoryLock {
public:
    // Locks the file, creating it when missing (readable by everyone who shares the folder, so
    // that every user of a shared program folder locks the same file). A link or anything but a
    // plain file at the name is never followed nor taken for a lock.
    InstanceLock acquire(const std::filesystem::path& lockFile);
};

// A lock of a folder itself, taken without waiting. No file is made for it, so it can be taken
// wherever the folder can be read, whatever else lies in it; a lock that is held always belongs
// to a process still running.
class FolderLock : public AdvisoryLock {
public:
    // Failed where the folder cannot be opened or its file system keeps no such locks.
    InstanceLock acquire(const std::filesystem::path& folder);
};

}  // namespace platform
