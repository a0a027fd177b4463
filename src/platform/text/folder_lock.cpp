/*
 * Takes exclusive flock locks without blocking and drops them again. AdvisoryLock keeps a
 * descriptor only once lock() succeeds and closes it on any other outcome; release() unlocks and
 * closes it. FolderLock opens the folder itself read-only as a directory and hands that descriptor
 * to lock(), and its timed acquire repeats the attempt every 10 ms until the deadline.
 */
#include "platform/text/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace platform::text {

AdvisoryLock::~AdvisoryLock() { release(); }

void AdvisoryLock::release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    // Reset so that a later release, such as the destructor's, does nothing.
    fd_ = -1;
}

LockState AdvisoryLock::lock(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        fd_ = fd;
        return LockState::Taken;
    }
    // Saved before close, which may overwrite errno.
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return LockState::HeldElsewhere;
    return failed(err);
}

LockState AdvisoryLock::failed(int err) {
    error_ = err;
    return LockState::Failed;
}

LockState FolderLock::acquire(const std::filesystem::path& folder) {
    release();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failed(errno);
    return lock(fd);
}

LockState FolderLock::acquire(const std::filesystem::path& folder, std::chrono::milliseconds patience) {
    // flock cannot wait for a while and no longer: it is asked again in short steps.
    constexpr auto kStep = std::chrono::milliseconds(10);
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
        const LockState state = acquire(folder);
        // Taken and Failed return at once; only HeldElsewhere is retried.
        if (state != LockState::HeldElsewhere || std::chrono::steady_clock::now() >= until) return state;
        std::this_thread::sleep_for(kStep);
    }
}

}  // namespace platform::text
