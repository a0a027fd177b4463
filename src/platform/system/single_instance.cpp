#include "platform/system/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/text/textfile.h"

namespace platform {

AdvisoryLock::~AdvisoryLock() { release(); }

void AdvisoryLock::release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

InstanceLock AdvisoryLock::lock(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        fd_ = fd;
        return {InstanceLock::State::Taken, 0, {}};
    }
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return {InstanceLock::State::HeldElsewhere, 0, {}};
    return {InstanceLock::State::Failed, err, text::writeErrorReason(err)};
}

InstanceLock SingleInstanceLock::acquire(const std::filesystem::path& lockFile) {
    release();
    int fd = -1;
    auto failed = [&](int err, std::string reason = {}) {
        if (fd >= 0) ::close(fd);
        if (reason.empty()) reason = text::writeErrorReason(err);
        return InstanceLock{InstanceLock::State::Failed, err, std::move(reason)};
    };
    constexpr int kFlags = O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        // The lock file of another user of a shared folder, or a read-only folder: flock needs no
        // write permission.
        const int first = errno;
        fd = ::open(lockFile.c_str(), O_RDONLY | kFlags);
        if (fd < 0) return failed(errno == ENOENT ? first : errno);
    }
    if (fd < 0) return failed(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return failed(errno);
    if (S_ISDIR(st.st_mode)) return failed(EISDIR, "フォルダーです");
    if (!S_ISREG(st.st_mode)) return failed(EINVAL, "通常のファイルではありません");
    return lock(fd);
}

InstanceLock FolderLock::acquire(const std::filesystem::path& folder) {
    release();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        return {InstanceLock::State::Failed, err, text::writeErrorReason(err)};
    }
    return lock(fd);
}

}  // namespace platform
