#include "platform/system/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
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

bool SingleInstanceLock::acquire(const std::string& key) {
    release();
    // The key may be a path; hash it so that the lock file name stays a plain name.
    const std::size_t h = std::hash<std::string>{}(key);
    const std::string path = lockFolder() + "/pelko-" + std::to_string(h) + ".lock";
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return true;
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
