#pragma once

#include "runtime/CLockObject.h"
#include "runtime/vqJobCache.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class vqUploadResourceFileItem;

// Performs every upload to the object store. Tasks whose files have the same content under the same
// object key and upload type share one item and one upload; one worker sends videos, compressing them
// first, the other everything else. Objects the store already has are skipped. Results reach the background
// thread by job id; every stored object is announced to the application.
//
// Lock order: the cache's lock, then the background thread's, never the other way round.
class vqUploadCache : public vqJobCache, public CLockObject {
public:
    // Result codes of an item.
    enum Result { kFailed = 0, kStored = 1, kExiting = 4, kEntryStored = -1 };
    static constexpr int64_t kPartSize = 409600;
    static constexpr int kUploadThreads = 5;
    static constexpr int kMaxVideoSide = 720;

    vqUploadCache();
    // Sets exiting, stops the transfers at their next part and joins the workers before anything goes.
    ~vqUploadCache() override;

    // Starts the workers.
    void SetOwner(CBackgroundThread* owner) override;
    bool Add(CBackgroundTask* task, int jobId, void* userData) override;

    // Loopback stores in tests: the authority file to trust and "host:port:address" entries for bucket names.
    void SetTransport(const std::string& caFile, const std::vector<std::string>& resolveList);
    // How long an entry waits for credentials before it fails, and how often it asks again meanwhile.
    void SetCredentialWait(std::chrono::milliseconds limit, std::chrono::milliseconds poll) {
        m_credentialWait = limit;
        m_credentialPoll = poll;
    }
    bool IsExiting() const { return m_bExiting.load(); }

private:
    using ItemPtr = std::shared_ptr<vqUploadResourceFileItem>;

    void WorkerMain(bool videos);
    ItemPtr TakeNext(bool videos);
    void Process(const ItemPtr& item);
    // One object of the item: 0 stored, kExiting, or kFailed with error filled.
    int UploadEntry(const ItemPtr& item, size_t index, std::string* error);
    bool WaitForCredentials(vqUploadResourceFileItem& item);
    // The compressed copy of a video item to send instead of its file; empty when compression failed.
    std::string CompressVideo(const ItemPtr& item, const std::string& source);
    void RecordCompressed(vqUploadResourceFileItem& item, const std::string& file, int width, int height);
    // Tells every waiting task how far the item got; false when none of their jobs runs any more.
    bool ReportProgress(vqUploadResourceFileItem& item);
    void Complete(const ItemPtr& item, int code, const std::string& error);
    void HandBack(vqUploadResourceFileItem& item);
    // Waits up to limit or until the cache exits; false on exit.
    bool Pause(std::chrono::milliseconds limit);

    CBackgroundThread* m_pOwner = nullptr;
    std::vector<std::thread> m_workers;
    std::condition_variable_any m_wake;
    std::deque<ItemPtr> m_waiting;
    std::vector<ItemPtr> m_active;
    int m_nNextItemId = 1;
    std::atomic<bool> m_bExiting{false};
    std::string m_strCaFile;
    std::vector<std::string> m_resolveList;
    std::chrono::milliseconds m_credentialWait{std::chrono::minutes(2)};
    std::chrono::milliseconds m_credentialPoll{200};
};
