#pragma once

#include "app/uploads/vqSessionStorage.h"
#include "runtime/vqStorageKeyServices.h"

#include <memory>
#include <mutex>
#include <string>

namespace vqtest {

// Object-storage keys that stay good, given to the uploads while in scope as the session's; a test may
// spoil the secret. Upload workers read them, so they are kept under a lock.
class ScopedStorageKeys {
public:
    ScopedStorageKeys() { vqSessionStorage::Set(m_source); }
    ~ScopedStorageKeys() { vqSessionStorage::Drop(m_source.get()); }
    ScopedStorageKeys(const ScopedStorageKeys&) = delete;
    ScopedStorageKeys& operator=(const ScopedStorageKeys&) = delete;

    void setKeys(const vqStorageKeys& keys) {
        std::lock_guard<std::mutex> lock(m_source->mutex);
        m_source->keys = keys;
    }
    void setSecret(const std::string& secret) {
        std::lock_guard<std::mutex> lock(m_source->mutex);
        m_source->keys.keySecret = secret;
    }

private:
    struct Source : vqStorageKeySource {
        bool HasValidSts() override { return true; }
        bool CopyKeys(vqStorageKeys* out) override {
            std::lock_guard<std::mutex> lock(mutex);
            *out = keys;
            return true;
        }
        void QueueUploadNotify(const std::string&, const std::string&) override {}

        std::mutex mutex;
        vqStorageKeys keys;
    };

    std::shared_ptr<Source> m_source = std::make_shared<Source>();
};

}  // namespace vqtest
