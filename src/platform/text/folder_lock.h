#pragma once
// Exclusive advisory locks (flock) held on an open descriptor. A folder's own lock keeps apart
// everything that makes or removes files in that folder: every write holds it while its temporary
// file exists, the backup chain moves under it, and the start-up's clean-up takes it before it
// removes what a write cut short left there. The single-instance lock
// (platform/system/single_instance.h) is the same kind of lock on a lock file.
//
// A lock goes with the process that holds it, so a killed holder leaves nothing that keeps the
// others out, and a lock that is held always belongs to a process still running.
#include <chrono>
#include <filesystem>

namespace platform::text {

enum class LockState {
    Taken,          // this lock object holds the lock
    HeldElsewhere,  // another process (or another lock object of this one) holds it
    Failed,         // no lock could be taken at all (the errno in error())
};

class AdvisoryLock {
public:
    AdvisoryLock() = default;
    ~AdvisoryLock();
    AdvisoryLock(const AdvisoryLock&) = delete;
    AdvisoryLock& operator=(const AdvisoryLock&) = delete;
    void release();
    bool held() const { return fd_ >= 0; }
    // The errno of the last attempt that Failed.
    int error() const { return error_; }

protected:
    // Locks the open descriptor without waiting; on any outcome but Taken it is closed.
    LockState lock(int fd);
    // The errno of a failure before any descriptor could be locked.
    LockState failed(int err);

private:
    int fd_ = -1;
    int error_ = 0;
};

// The lock of a folder itself. No file is made for it, so it can be taken wherever the folder
// can be read, whatever else lies in it. Failed where the folder cannot be opened or its file
// system keeps no such locks (a network file system may not).
class FolderLock : public AdvisoryLock {
public:
    // Without waiting.
    LockState acquire(const std::filesystem::path& folder);
    // Waits while another holds it, up to `patience`: its holders keep it for one write or one
    // clean-up, a moment.
    LockState acquire(const std::filesystem::path& folder, std::chrono::milliseconds patience);
};

}  // namespace platform::text
