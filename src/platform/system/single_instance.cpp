#include "platform/system/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace platform {

SingleInstanceLock::~SingleInstanceLock() { release(); }

std::string SingleInstanceLock::lockFolder() {
    if (const char* rt = std::getenv("XDG_RUNTIME_DIR"); rt && *rt && std::filesystem::is_directory(rt))
        return rt;
    return std::filesystem::temp_directory_path().string();
}

std::string SingleInstanceLock::lockPath(const std::string& key) {
    // The key may be a path; hash it so that the lock file name stays a plain name.
    const std::size_t h = std::hash<std::string>{}(key);
    return lockFolder() + "/pelko-" + std::to_string(h) + ".lock";
}

bool SingleInstanceLock::acquire(const std::string& key) {
    release();
    // The folder may be the shared temporary folder: a link planted at the name is not
    // followed (nothing is created where it points), and only a plain file of this user is a
    // lock. Anything else leaves the program unlocked rather than kept from starting.
    fd_ = ::open(lockPath(key).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd_ < 0) return true;
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd_);
        fd_ = -1;
        return true;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    return true;
}

void SingleInstanceLock::release() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace platform
