#include "base/vqLockObject.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(LockObject, SameThreadLocksAgainAndOtherThreadsGetItAfterFullRelease) {
    vqLockObject lock;
    int counter = 0;
    lock.lock();
    lock.lock();
    ++counter;
    lock.unlock();
    lock.unlock();
    std::thread other([&] {
        vqAutoLock guard(lock);
        ++counter;
    });
    other.join();
    EXPECT_EQ(counter, 2);
}

}  // namespace
