#pragma once
// A lock that only one running instance of the program can hold: an exclusive advisory lock on
// a file named after the key in the user's runtime folder. The lock goes with the process.
#include <string>

namespace platform {

class SingleInstanceLock {
public:
    SingleInstanceLock() = default;
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // False when another process holds the lock for this key. A lock file that cannot be made
    // at all, or whose name is taken by a link or by anything but a plain file of this user,
    // does not stop the program: the call then answers true.
    bool acquire(const std::string& key);
    void release();
    // Folder of the lock files; the runtime folder of the user, else the temporary folder.
    static std::string lockFolder();
    // The lock file of a key, in lockFolder().
    static std::string lockPath(const std::string& key);

private:
    int fd_ = -1;
};

}  // namespace platform
