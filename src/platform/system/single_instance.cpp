/*
 * Takes the single-instance lock: opens or creates the lock file, retries read-only when write
 * access is refused, turns away anything but a regular file, then hands the descriptor to the
 * inherited lock(), whose state becomes the result.
 */
#include "platform/system/single_instance.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/text/textfile.h"

namespace platform {

InstanceLock SingleInstanceLock::acquire(const std::filesystem::path& lockFile) {
    release();
    int fd = -1;
    // Every early return goes through this, so a descriptor already opened is closed; an empty
    // reason becomes the text for the errno.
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
        // ENOENT here means the file is absent and could not be created, so the first error
        // explains more.
        if (fd < 0) return failed(errno == ENOENT ? first : errno);
    }
    if (fd < 0) return failed(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return failed(errno);
    if (S_ISDIR(st.st_mode)) return failed(EISDIR, "フォルダーです");
    if (!S_ISREG(st.st_mode)) return failed(EINVAL, "通常のファイルではありません");
    const InstanceLock::State state = lock(fd);
    if (state == InstanceLock::State::Failed) return {state, error(), text::writeErrorReason(error())};
    return {state, 0, {}};
}

}  // namespace platform
