#include "app/uploads/vqSessionStorage.h"

#include "runtime/vqStorageKeyServices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace {

// Keys of one session that count the calls they answer and know when they are gone.
class CountingKeys : public vqStorageKeySource {
public:
    explicit CountingKeys(std::atomic<int>& gone) : m_gone(gone) {}
    ~CountingKeys() override { ++m_gone; }
    bool HasValidSts() override { return true; }
    bool CopyKeys(vqStorageKeys* out) override {
        out->keyId = "id";
        return true;
    }
    void QueueUploadNotify(const std::string&, const std::string&) override { ++notices; }
    std::atomic<int> notices{0};

private:
    std::atomic<int>& m_gone;
};

TEST(SessionStorage, WithoutASourceUploadsHaveNoKeysAndNoticesAreDropped) {
    vqSessionStorage::Set(std::shared_ptr<vqStorageKeySource>());
    vqStorageKeys keys;
    EXPECT_FALSE(vqSessionStorage::HasValidSts());
    EXPECT_FALSE(vqSessionStorage::CopyKeys(&keys));
    vqSessionStorage::QueueUploadNotify("bucket", "key");
}

// Only the current source is dropped: a store of an older session that goes late leaves the new one.
TEST(SessionStorage, DroppingAnOlderSourceKeepsTheCurrentOne) {
    std::atomic<int> gone{0};
    auto first = std::make_shared<CountingKeys>(gone);
    auto second = std::make_shared<CountingKeys>(gone);
    vqSessionStorage::Set(first);
    vqSessionStorage::Set(second);
    vqSessionStorage::Drop(first.get());
    EXPECT_TRUE(vqSessionStorage::HasValidSts());
    vqSessionStorage::QueueUploadNotify("bucket", "key");
    EXPECT_EQ(second->notices, 1);
    EXPECT_EQ(first->notices, 0);
    vqSessionStorage::Drop(second.get());
    EXPECT_FALSE(vqSessionStorage::HasValidSts());
}

// Sessions come and go on the UI thread while a worker asks for keys: the worker never reaches keys that
// were let go of, and each session's keys go exactly once.
TEST(SessionStorage, AWorkerAskingWhileSessionsEndNeverReachesFreedKeys) {
    std::atomic<int> gone{0};
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        vqStorageKeys keys;
        while (!stop) {
            vqSessionStorage::HasValidSts();
            vqSessionStorage::CopyKeys(&keys);
            vqSessionStorage::QueueUploadNotify("bucket", "key");
        }
    });
    constexpr int kSessions = 2000;
    for (int i = 0; i < kSessions; ++i) {
        auto keys = std::make_shared<CountingKeys>(gone);
        vqSessionStorage::Set(keys);
        const vqStorageKeySource* held = keys.get();
        keys.reset();
        vqSessionStorage::Drop(held);
    }
    stop = true;
    worker.join();
    EXPECT_EQ(gone, kSessions);
}

}  // namespace
