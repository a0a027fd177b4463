// The single-instance lock: only one holder per key, also between lock objects of one process.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "platform/system/single_instance.h"

namespace {

using platform::SingleInstanceLock;

// The pid keeps keys apart between processes, and the counter keeps them apart within one. For
// example, the second call in process 4242 gives "pelko-test-other-4242-2".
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
    // A failed attempt leaves the state unchanged, so asking again fails the same way.
    EXPECT_FALSE(second.acquire(key));

    SingleInstanceLock other;
    EXPECT_TRUE(other.acquire(uniqueKey("other")));  // another key is free

    first.release();
    EXPECT_TRUE(second.acquire(key));
    // After release, the holder has changed, so the former holder is now the one kept out.
    EXPECT_FALSE(first.acquire(key));
}

// The lock is dropped when its holder object ends, with no call to release.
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

}  // namespace
