#pragma once

#include "app/uploads/vqSessionStorage.h"
#include "app/common/vqSessionStoreHost.h"
#include "engine/core/CCObject.h"
#include "runtime/vqStorageKeyServices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class vqHttpResponse;
class vqJson;
struct vqHostPort;

// An object stored by an upload, announced to the server afterwards.
struct vqUploadNotifyFileInfo {
    std::string bucket_name;
    std::string object_key;
};

// The endpoint of a server entry: its host as written, with ":port" added to a host that names its scheme
// and no port unless the port is the scheme's default.
std::string StorageEndpointOf(const vqHostPort& server);

// The process-wide object-storage credentials: asked for by uploads on the background thread, fetched from
// the API server on the main thread when needed, and the queue of upload notices sent on the next tick.
// Every field is read and written under the object's own lock; the secret and the token never leave it
// except as a copy for an upload.
class vqStorageCredentials : public cocos2d::CCObject, public vqStorageKeySource {
public:
    enum Status { kIdle = 0, kNeeded = 1, kRequesting = 2 };
    static constexpr int64_t kUseMarginSeconds = 120;
    static constexpr int64_t kRefreshMarginSeconds = 300;
    static constexpr int64_t kRequestIntervalSeconds = 10;
    static constexpr size_t kKeyCapacity = 256;
    static constexpr size_t kTokenCapacity = 2048;

    // endpoint gives the object-storage upload server entry (with its scheme when it has one).
    vqStorageCredentials(std::shared_ptr<const vqSessionStoreHost> host,
                         std::function<std::string()> endpoint);
    ~vqStorageCredentials() override;
    vqStorageCredentials(const vqStorageCredentials&) = delete;
    vqStorageCredentials& operator=(const vqStorageCredentials&) = delete;

    // Any thread: true while the credentials stay good for more than two minutes; otherwise asks the next
    // tick to fetch new ones.
    bool HasValidSts() override;
    // Any thread: the keys for an upload; false when none were ever fetched.
    bool CopyKeys(vqStorageKeys* out) override;
    int GetStatus();
    // Main thread, from the tick while the status is kNeeded.
    void RefreshSts();
    void OnStsReply(int status, vqHttpResponse* response, void* userData);
    // Appends the status report; the secret and the token show as a mask.
    void DumpOssKeyStatus(std::string* out);
    // At logout: the next user fetches keys of his own.
    void Forget();

    // Any thread.
    void QueueUploadNotify(const std::string& bucket, const std::string& objectKey) override;
    // Main thread: sends every queued notice in one request; true when nothing had to be sent.
    bool FlushUploadNotifies();
    void ClearUploadNotifies();

private:
    bool SendUploadNotify(vqJson& list);
    bool TakeCredentials(vqJson* credentials, int64_t now);

    std::shared_ptr<const vqSessionStoreHost> m_pHost;
    std::function<std::string()> m_endpoint;
    std::mutex m_mutex;
    vqStorageKeys m_keys;
    int64_t m_nFetchedTime = 0;
    int64_t m_nExpireTime = 0;
    int64_t m_nLastRequestTime = 0;
    int m_nStatus = kIdle;
    std::string m_strErrorLog;
    std::vector<vqUploadNotifyFileInfo> m_notices;
};
