#include "platform/system/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/text/textfile.h"

namespace platform {

SingleInstanceLock::~SingleInstanceLock() { release(); }

InstanceLock SingleInstanceLock::acquire(const std::filesystem::path& lockFile) {
    release();
    auto failed = [&](int err, std::string reason = {}) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        if (reason.empty()) reason = text::writeErrorReason(err);
        return InstanceLock{InstanceLock::State::Failed, err, std::move(reason)};
    };
    constexpr int kFlags = O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
    if (fd_ < 0 && (errno == EACCES || errno == EROFS)) {
        // The lock file of another user of a shared folder, or a read-only folder: flock needs no
        // write permission.
        const int first = errno;
        fd_ = ::open(lockFile.c_str(), O_RDONLY | kFlags);
        if (fd_ < 0) return failed(errno == ENOENT ? first : errno);
    }
    if (fd_ < 0) return failed(errno);
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return failed(errno);
    if (S_ISDIR(st.st_mode)) return failed(EISDIR, "フォルダーです");
    if (!S_ISREG(st.st_mode)) return failed(EINVAL, "通常のファイルではありません");
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            ::close(fd_);
            fd_ = -1;
            return {InstanceLock::State::HeldElsewhere, 0, {}};
        }
        return failed(errno);
    }
    return {InstanceLock::State::Taken, 0, {}};
}

void SingleInstanceLock::release() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace platform
