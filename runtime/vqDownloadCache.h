#pragma once

#include "runtime/CLockObject.h"
#include "runtime/vqJobCache.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class vqResourceFileItem;

// Performs every file download. Tasks that want the same file at the same size share one item and one
// transfer; worker threads take the items in order, download each into its partial file, land the file
// at every waiter's target and report by job id to the background thread. A file nobody waits for any
// more stops at its next block.
//
// Lock order: the cache's lock, then the background thread's, never the other way round.
class vqDownloadCache : public vqJobCache, public CLockObject {
public:
    static constexpr int kWorkers = 5;

    explicit vqDownloadCache(int workers = kWorkers);
    // Sets exiting (transfers stop at their next block) and joins the workers.
    ~vqDownloadCache() override;

    // Starts the workers.
    void SetOwner(CBackgroundThread* owner) override;
    bool Add(CBackgroundTask* task, int jobId, void* userData) override;

    // Trusts this certificate authority file instead of the system's (loopback servers in tests).
    void SetCaFile(const std::string& path) { m_strCaFile = path; }
    bool IsExiting() const { return m_bExiting.load(); }
    // Worker: tells every waiting task how far the item got; false when none of their jobs runs any more.
    bool ReportProgress(vqResourceFileItem& item);

private:
    using ItemPtr = std::shared_ptr<vqResourceFileItem>;

    void WorkerMain();
    ItemPtr TakeNext();
    void Complete(const ItemPtr& item, int result);
    // Lands the finished file at each running waiter's target and sets their codes.
    void SaveForWaiters(vqResourceFileItem& item);
    void Report(vqResourceFileItem& item, int result);
    void HandBack(vqResourceFileItem& item);

    CBackgroundThread* m_pOwner = nullptr;
    int m_nWorkers;
    std::vector<std::thread> m_workers;
    std::condition_variable_any m_wake;
    std::deque<ItemPtr> m_waiting;
    std::vector<ItemPtr> m_active;
    int m_nNextItemId = 1;
    std::atomic<bool> m_bExiting{false};
    std::string m_strCaFile;
};
