// The single-instance lock: only one holder per key, also between lock objects of one process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/system/single_instance.h"

namespace {

using platform::SingleInstanceLock;

std::string uniqueKey(const char* what) {
    static int counter = 0;
    return std::string("pelko-test-") + what + "-" + std::to_string(::getpid()) + "-" +
           std::to_string(++counter);
}

TEST(SingleInstanceLock, SecondHolderFailsUntilTheFirstReleases) {
    const std::string key = uniqueKey("lock");
    SingleInstanceLock first, second;
    ASSERT_TRUE(first.acquire(key));
    EXPECT_FALSE(second.acquire(key));
    EXPECT_FALSE(second.acquire(key));

    SingleInstanceLock other;
    EXPECT_TRUE(other.acquire(uniqueKey("other")));  // another key is free

    first.release();
    EXPECT_TRUE(second.acquire(key));
    EXPECT_FALSE(first.acquire(key));
}

TEST(SingleInstanceLock, LockGoesWithTheObject) {
    const std::string key = uniqueKey("scope");
    {
        SingleInstanceLock holder;
        ASSERT_TRUE(holder.acquire(key));
        SingleInstanceLock probe;
        EXPECT_FALSE(probe.acquire(key));
    }
    SingleInstanceLock next;
    EXPECT_TRUE(next.acquire(key));
}

// The lock folder may be the shared temporary folder, where anyone can plant a name.
TEST(SingleInstanceLock, APlantedLinkIsNotFollowedAndDoesNotKeepTheProgramFromStarting) {
    namespace fs = std::filesystem;
    const std::string key = uniqueKey("link");
    const fs::path lock = SingleInstanceLock::lockPath(key);
    const fs::path target = fs::path(SingleInstanceLock::lockFolder()) / (uniqueKey("target") + ".txt");
    for (const bool targetExists : {false, true}) {
        SCOPED_TRACE(targetExists ? "link to a file" : "dangling link");
        if (targetExists) std::ofstream(target) << "kept";
        fs::create_symlink(target, lock);
        SingleInstanceLock first, second;
        EXPECT_TRUE(first.acquire(key));
        EXPECT_TRUE(second.acquire(key));  // no lock was taken through the link
        EXPECT_TRUE(fs::is_symlink(lock));
        if (targetExists) {
            std::ifstream in(target);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
        } else {
            EXPECT_FALSE(fs::exists(target));
        }
        fs::remove(lock);
        fs::remove(target);
    }
}

TEST(SingleInstanceLock, ALockFileOfAnotherUserIsNoLock) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user takes root";
    namespace fs = std::filesystem;
    const std::string key = uniqueKey("foreign");
    const std::string lock = SingleInstanceLock::lockPath(key);
    const int planted = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
    ASSERT_GE(planted, 0);
    ASSERT_EQ(::fchown(planted, 65534, 65534), 0);
    ASSERT_EQ(::fchmod(planted, 0666), 0);
    ASSERT_EQ(::flock(planted, LOCK_EX | LOCK_NB), 0);  // held by "someone else"
    SingleInstanceLock mine;
    EXPECT_TRUE(mine.acquire(key));
    ::close(planted);
    fs::remove(lock);
}

}  // namespace
