#include "app/uploads/vqSessionStorage.h"

#include "app/AppDelegateBase.h"
#include "app/uploads/vqStorageCredentials.h"

#include <mutex>
#include <utility>

namespace {

std::mutex g_mutex;
std::shared_ptr<vqStorageKeySource> g_current;

// A worker may hold the last reference: it is let go of on the UI thread.
void releaseOnUiThread(vqStorageCredentials* credentials) {
    if (AppDelegateBase* app = GetAppDelegateBase())
        app->GetDeferredReleases().Add(credentials);
    else
        credentials->release();
}

std::shared_ptr<vqStorageKeySource> current() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_current;
}

}  // namespace

void vqSessionStorage::Set(vqStorageCredentials* credentials) {
    if (!credentials) {
        Set(std::shared_ptr<vqStorageKeySource>());
        return;
    }
    credentials->retain();
    Set(std::shared_ptr<vqStorageKeySource>(credentials, [credentials](vqStorageKeySource*) {
        releaseOnUiThread(credentials);
    }));
}

void vqSessionStorage::Set(std::shared_ptr<vqStorageKeySource> source) {
    std::shared_ptr<vqStorageKeySource> previous;  // let go of outside the lock
    std::lock_guard<std::mutex> lock(g_mutex);
    previous = std::exchange(g_current, std::move(source));
}

void vqSessionStorage::Drop(const vqStorageKeySource* source) {
    std::shared_ptr<vqStorageKeySource> previous;  // let go of outside the lock
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_current.get() == source)
        previous = std::move(g_current);
}

bool vqSessionStorage::HasValidSts() {
    std::shared_ptr<vqStorageKeySource> held = current();
    return held && held->HasValidSts();
}

bool vqSessionStorage::CopyKeys(vqStorageKeys* out) {
    std::shared_ptr<vqStorageKeySource> held = current();
    return held && held->CopyKeys(out);
}

void vqSessionStorage::QueueUploadNotify(const std::string& bucket, const std::string& objectKey) {
    if (std::shared_ptr<vqStorageKeySource> held = current())
        held->QueueUploadNotify(bucket, objectKey);
}
