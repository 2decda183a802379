#include "runtime/vqDownloadCache.h"

#include "base/vqHttpConnect.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/CDownloadResourceFileInfo.h"
#include "runtime/vqAppLogServices.h"
#include "runtime/vqAppWorkerServices.h"
#include "runtime/vqResourceFileItem.h"
#include "runtime/vqTraceRedaction.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <set>
#include <string>

namespace {

void collectTrace(const char* text, int length, void* user) {
    static_cast<std::string*>(user)->append(text, static_cast<size_t>(length));
}

// The cache's connection traces reach the network log without secrets.
void flushTrace(std::string* trace) {
    if (trace->empty())
        return;
    vqRedactSecrets(trace);
    GetAppLogServices().AppendNetLog(trace->data(), static_cast<int>(trace->size()));
    trace->clear();
}

}  // namespace

vqDownloadCache::vqDownloadCache(int workers) : m_nWorkers(workers) {}

vqDownloadCache::~vqDownloadCache() {
    {
        CAutoLock lock(*this);
        m_bExiting = true;
        m_wake.notify_all();
    }
    for (std::thread& worker : m_workers)
        worker.join();
    for (const ItemPtr& item : m_waiting)
        HandBack(*item);
    for (const ItemPtr& item : m_active)
        HandBack(*item);
}

void vqDownloadCache::SetOwner(CBackgroundThread* owner) {
    m_pOwner = owner;
    for (int i = 0; i < m_nWorkers; ++i)
        m_workers.emplace_back([this] { WorkerMain(); });
}

bool vqDownloadCache::Add(CBackgroundTask* task, int jobId, void* userData) {
    auto* info = static_cast<CDownloadResourceFileInfo*>(userData);
    if (!info)
        return false;
    info->jobId = jobId;
    std::string key = vqResourceFileItem::KeyOf(*info);
    CAutoLock lock(*this);
    ItemPtr item = vqFindQueuedItem(m_waiting, m_active, [&](const ItemPtr& candidate) {
        return candidate->Key() == key && !candidate->landing;
    });
    if (!item) {
        item = std::make_shared<vqResourceFileItem>(m_nNextItemId++, *info);
        // The shared partial file may be moving to its targets right now.
        item->ownPartial = std::any_of(m_active.begin(), m_active.end(),
                                       [&](const ItemPtr& active) { return active->Key() == key; });
        m_waiting.push_back(item);
        m_wake.notify_one();
    }
    task->retain();
    item->waiters.push_back(vqResourceFileItem::Waiter{task, info, jobId});
    if (task->GetKeepData())
        item->logging = true;
    return true;
}

void vqDownloadCache::WorkerMain() {
    vqAppLogServices& log = GetAppLogServices();
    vqAppWorkerServices& workers = GetAppWorkerServices();
    vqHttpConnect connection;
    connection.timeout = log.GetNetTimeout(30);
    connection.maxCachedConnections = log.GetMaxConnectCount();
    connection.setKeepAlive(true);
    // A server that holds a request back does not hold up the program's exit.
    connection.abortFlag = &m_bExiting;
    if (!m_strCaFile.empty())
        connection.setCaFile(m_strCaFile);
    std::string trace;
    connection.traceUser = &trace;
    while (!m_bExiting.load() && !workers.IsExiting()) {
        ItemPtr item = TakeNext();
        if (!item) {
            // New items and the cache's end wake the wait; only the application's exit is looked at on a
            // schedule, so an idle worker wakes once a second.
            std::unique_lock<CLockObject> lock(*this);
            m_wake.wait_for(lock, std::chrono::seconds(1),
                            [this] { return m_bExiting.load() || !m_waiting.empty(); });
            continue;
        }
        // Traces are made only for a log that keeps them.
        connection.traceCallback = log.IsNetLogKept() ? collectTrace : nullptr;
        connection.setTraceEnabled(log.IsDownloadLogEnabled());
        int result = item->Download(connection, *this);
        flushTrace(&trace);
        if (result != vqResourceFileItem::kExiting)
            Complete(item, result);
    }
    connection.close();
}

// Items whose every task has stopped waiting are dropped unfetched.
vqDownloadCache::ItemPtr vqDownloadCache::TakeNext() {
    CAutoLock lock(*this);
    while (!m_waiting.empty()) {
        ItemPtr item = m_waiting.front();
        m_waiting.pop_front();
        bool wanted = std::any_of(item->waiters.begin(), item->waiters.end(), [this](const auto& waiter) {
            return m_pOwner->IsJobRunning(waiter.jobId);
        });
        if (wanted) {
            m_active.push_back(item);
            return item;
        }
        HandBack(*item);
    }
    return nullptr;
}

bool vqDownloadCache::ReportProgress(vqResourceFileItem& item) {
    std::vector<vqResourceFileItem::Waiter> waiters;
    {
        CAutoLock lock(*this);
        waiters = item.waiters;
    }
    const vqPartialHeader& header = item.Header();
    bool complete = item.IsComplete();
    bool wanted = false;
    CAutoLock lock(*m_pOwner);
    for (const auto& waiter : waiters) {
        // A cancelled job's info may be gone already.
        if (!m_pOwner->IsJobRunning(waiter.jobId))
            continue;
        waiter.info->code = CDownloadResourceFileInfo::kProgress;
        waiter.info->done = header.downloaded;
        waiter.info->total = waiter.info->maximum = header.contentLength;
        wanted = complete || m_pOwner->UpdateJob(waiter.jobId, CBackgroundThread::kProgress) || wanted;
    }
    return wanted;
}

// The item stays active while it lands its file: a task arriving meanwhile neither joins waiters whose
// targets are already chosen nor starts a transfer into the partial file being moved.
void vqDownloadCache::Complete(const ItemPtr& item, int result) {
    {
        CAutoLock lock(*this);
        item->landing = true;
    }
    item->ClosePartial();
    const bool succeeded = result == vqResourceFileItem::kOk && item->IsComplete();
    if (succeeded) {
        item->Log("*************** download successful ********************");
        SaveForWaiters(*item);
    } else {
        item->Log("*************** download error ********************");
        int code = result == vqResourceFileItem::kArchived ? CDownloadResourceFileInfo::kArchived
                                                           : CDownloadResourceFileInfo::kFailure;
        CAutoLock lock(*m_pOwner);
        for (const auto& waiter : item->waiters) {
            if (m_pOwner->IsJobRunning(waiter.jobId))
                waiter.info->code = code;
        }
        // Only the shared partial file is resumed by a later try.
        if (item->ownPartial)
            item->RemovePartial();
    }
    {
        // Before the report: a task's next try resumes the shared partial file.
        CAutoLock lock(*this);
        m_active.erase(std::find(m_active.begin(), m_active.end(), item));
    }
    Report(*item, result);
    HandBack(*item);
}

// Every distinct target gets the file before its task hears of success.
void vqDownloadCache::SaveForWaiters(vqResourceFileItem& item) {
    std::vector<std::pair<int, std::string>> targets;
    {
        CAutoLock lock(*m_pOwner);
        for (const auto& waiter : item.waiters) {
            if (m_pOwner->IsJobRunning(waiter.jobId))
                targets.emplace_back(waiter.jobId, item.TargetOf(*waiter.info));
        }
    }
    std::vector<std::string> distinct;
    for (const auto& target : targets)
        if (std::find(distinct.begin(), distinct.end(), target.second) == distinct.end())
            distinct.push_back(target.second);
    // The last target takes the partial file itself; the others get copies first.
    std::set<std::string> saved, failed;
    for (size_t i = 0; i < distinct.size(); ++i) {
        bool last = i + 1 == distinct.size();
        (item.SaveTo(distinct[i], last) ? saved : failed).insert(distinct[i]);
    }
    item.RemovePartial();
    CAutoLock lock(*m_pOwner);
    for (const auto& waiter : item.waiters) {
        auto target = std::find_if(targets.begin(), targets.end(),
                                   [&](const auto& entry) { return entry.first == waiter.jobId; });
        if (target != targets.end() && m_pOwner->IsJobRunning(waiter.jobId))
            waiter.info->code = saved.count(target->second) ? CDownloadResourceFileInfo::kSuccess
                                                            : CDownloadResourceFileInfo::kSaveFailed;
    }
}

void vqDownloadCache::Report(vqResourceFileItem& item, int /*result*/) {
    bool keepLog = GetAppLogServices().IsLogEnabled();
    const vqPartialHeader& header = item.Header();
    CAutoLock lock(*m_pOwner);
    for (const auto& waiter : item.waiters) {
        if (!m_pOwner->IsJobRunning(waiter.jobId))
            continue;
        if (waiter.info->code == CDownloadResourceFileInfo::kSuccess) {
            waiter.info->done = header.downloaded;
            waiter.info->total = waiter.info->maximum = header.contentLength;
        }
        if (keepLog) {
            waiter.task->SetKeepData(true);
            waiter.task->OnHeaderData(item.LogText().c_str(), static_cast<int>(item.LogText().size()));
        }
        m_pOwner->UpdateJob(waiter.jobId, waiter.info->code);
    }
}

void vqDownloadCache::HandBack(vqResourceFileItem& item) {
    std::vector<vqResourceFileItem::Waiter> waiters;
    {
        CAutoLock lock(*this);
        waiters.swap(item.waiters);
    }
    for (const auto& waiter : waiters)
        m_pOwner->ReleaseOnUiThread(waiter.task);
}
