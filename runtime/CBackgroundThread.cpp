/*
 * Moves each job through three queues under the object's own lock. Submit puts it in pending, the
 * thread's loop moves it to running and offers it to the cache of its kind, and reports go to
 * finished, which the UI thread's dispatcher drains into the tasks' callbacks. An entry in running
 * is what keeps a job alive: a report whose job is no longer there is dropped. Every record in a
 * queue owns one reference to its task.
 */
#include "runtime/CBackgroundThread.h"

#include "engine/core/CCDirector.h"
#include "runtime/vqAppLogServices.h"
#include "runtime/vqStorageKeyServices.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace {

std::atomic<CBackgroundThread*> g_instance{nullptr};

std::deque<CBackgroundThread::Job>::iterator findJob(std::deque<CBackgroundThread::Job>& queue, int id) {
    return std::find_if(queue.begin(), queue.end(),
                        [id](const CBackgroundThread::Job& job) { return job.id == id; });
}

}  // namespace

CBackgroundThread::CBackgroundThread(std::unique_ptr<vqJobCache> downloadCache,
                                     std::unique_ptr<vqJobCache> uploadCache)
    : m_pDownloadCache(std::move(downloadCache)), m_pUploadCache(std::move(uploadCache)) {
    // A cache reports by job id, so it has to know this object before Run gives it a first job.
    if (m_pDownloadCache)
        m_pDownloadCache->SetOwner(this);
    if (m_pUploadCache)
        m_pUploadCache->SetOwner(this);
}

// The body and then the caches' threads stop before the queues go: both report into them.
CBackgroundThread::~CBackgroundThread() {
    JoinThread();
    m_pDownloadCache.reset();
    m_pUploadCache.reset();
    ClearPending();
    std::vector<CBackgroundTask*> held;
    {
        CAutoLock lock(*this);
        for (const Job& job : m_running)
            held.push_back(job.object);
        for (const Job& job : m_finished)
            held.push_back(job.object);
        m_running.clear();
        m_finished.clear();
    }
    for (CBackgroundTask* object : held)
        object->release();
    // Comes last because the caches' threads could add references to this list until they were
    // reset above.
    ReleaseDeferred();
}

bool CBackgroundThread::CreateBackgroundThread(std::unique_ptr<vqJobCache> downloadCache,
                                               std::unique_ptr<vqJobCache> uploadCache) {
    // An existing instance wins: the caches passed in are destroyed with the arguments and the
    // answer is still true.
    if (g_instance.load())
        return true;
    auto* thread = new CBackgroundThread(std::move(downloadCache), std::move(uploadCache));
    // Set before the start so that code on the new thread already finds the instance; taken back
    // when the start fails.
    g_instance = thread;
    if (!thread->Start(true)) {
        g_instance = nullptr;
        thread->release();
        return false;
    }
    return true;
}

void CBackgroundThread::DestroyBackgroundThread() {
    // From here on GetInstance answers null and CancelJob answers false, even while the thread is
    // still ending.
    CBackgroundThread* thread = g_instance.exchange(nullptr);
    if (!thread)
        return;
    // The thread's own reference goes once it has ended; a started thread always ends once asked.
    while (!thread->StopAndWait(1000)) {
    }
}

CBackgroundThread* CBackgroundThread::GetInstance() {
    return g_instance.load();
}

int CBackgroundThread::Submit(int kind, CBackgroundTask* object, SEL_JobCallback callback, void* userData) {
    // Taken before the thread can see the job. This one reference moves with the record from
    // pending to running; a report takes another of its own.
    object->retain();
    {
        CAutoLock lock(*this);
        Job job;
        // Ids start at 1, which leaves 0 free to mean "no job" in m_nHandingOver.
        job.id = m_nNextJobId++;
        job.kind = kind;
        job.object = object;
        job.callback = callback;
        job.userData = userData;
        m_pending.push_back(job);
        WakeThread();
        return job.id;
    }
}

bool CBackgroundThread::CancelJob(int id) {
    CBackgroundThread* thread = g_instance.load();
    return thread && thread->CancelHere(id);
}

bool CBackgroundThread::CancelHere(int id) {
    CBackgroundTask* object = nullptr;
    {
        std::unique_lock<CLockObject> lock(*this);
        // Only a cancel of the very job being handed over waits here. Without the wait its
        // reference could go while StartJob still reads the task.
        m_handedOver.wait(lock, [&] { return m_nHandingOver != id; });
        // A job with an undelivered report is in running and in finished. Taking it from running
        // is enough: DispatchResults then finds no live job, skips the callback and drops the
        // report's own reference.
        for (std::deque<Job>* queue : {&m_pending, &m_running, &m_finished}) {
            auto found = findJob(*queue, id);
            if (found != queue->end()) {
                object = found->object;
                queue->erase(found);
                break;
            }
        }
    }
    // Outside the lock: the last reference may run the task's destructor, which cancels again.
    if (object)
        object->release();
    return object != nullptr;
}

void CBackgroundThread::ClearPending() {
    std::deque<Job> dropped;
    {
        CAutoLock lock(*this);
        // Swapped out so that the releases below run without the lock and cannot disturb a queue
        // being walked.
        dropped.swap(m_pending);
    }
    for (auto job = dropped.rbegin(); job != dropped.rend(); ++job)
        job->object->release();
}

bool CBackgroundThread::IsIdle() {
    CAutoLock lock(*this);
    return IsPaused() && m_running.empty();
}

bool CBackgroundThread::HasRunningJobs() {
    CAutoLock lock(*this);
    return !m_running.empty();
}

bool CBackgroundThread::UpdateJob(int id, int state) {
    CAutoLock lock(*this);
    auto found = findJob(m_running, id);
    if (found == m_running.end())
        return false;
    // The copy carries the callback and its param, and only the state differs. The running entry
    // stays until Deliver handles a final state.
    Job report = *found;
    report.state = state;
    PostJobReport(report);
    return true;
}

bool CBackgroundThread::IsJobRunning(int id) {
    CAutoLock lock(*this);
    return findJob(m_running, id) != m_running.end();
}

// With releaseObject false the entry goes but its reference does not: the caller has to release
// it.
bool CBackgroundThread::RemoveRunningJob(int id, bool releaseObject) {
    CBackgroundTask* object = nullptr;
    {
        CAutoLock lock(*this);
        auto found = findJob(m_running, id);
        if (found == m_running.end())
            return false;
        object = found->object;
        m_running.erase(found);
    }
    if (releaseObject)
        object->release();
    return true;
}

// Keeps at most one waiting report for each job. When progress is followed by a final state before
// the next dispatch, the callback sees just the final one.
void CBackgroundThread::PostJobReport(const Job& record) {
    CAutoLock lock(*this);
    auto found = findJob(m_finished, record.id);
    if (found != m_finished.end()) {
        // The waiting record already owns a reference, so overwriting it must not retain again.
        CBackgroundTask* held = found->object;
        *found = record;
        found->object = held;
        return;
    }
    record.object->retain();
    m_finished.push_back(record);
    ResumeDispatcher();
}

void CBackgroundThread::Run() {
    while (!IsStopRequested()) {
        // A pause only stops new jobs from being taken from pending.
        if (CheckPause()) {
            WaitForWork(100);
            continue;
        }
        Job record;
        if (!TakePending(&record)) {
            // Submit wakes the thread.
            WaitForWork(100);
            continue;
        }
        bool report = StartJob(record);
        // The handover ends and the report is posted under one lock. A cancel waiting for this job
        // therefore wakes after the report has taken its reference, not in between.
        CAutoLock lock(*this);
        m_nHandingOver = 0;
        m_handedOver.notify_all();
        if (report) {
            PostJobReport(record);
        } else if (record.state != kHandedOver) {
            auto found = findJob(m_running, record.id);
            if (found != m_running.end()) {
                ReleaseOnUiThread(found->object);
                m_running.erase(found);
            }
        }
    }
}

bool CBackgroundThread::TakePending(Job* record) {
    CAutoLock lock(*this);
    if (m_pending.empty())
        return false;
    *record = m_pending.front();
    m_pending.pop_front();
    // A download's callback gets its userData back as param; for other kinds param stays null.
    if (record->kind == kDownloadJob)
        record->param = record->userData;
    m_running.push_back(*record);
    // Marked in the same locked step as the move to running, so a cancel cannot find the job there
    // without also seeing that it is being handed over.
    m_nHandingOver = record->id;
    return true;
}

bool CBackgroundThread::StartJob(Job& record) {
    switch (record.kind) {
        case kDownloadJob:
            return StartCacheJob(record, m_pDownloadCache.get());
        case kUploadJob:
            // Asking makes the application fetch new storage credentials in time; the job goes on either way.
            GetStorageKeyServices().HasValidSts();
            return StartCacheJob(record, m_pUploadCache.get());
        default:
            // Any state but kProgress is final, so Deliver also takes this job off running.
            record.state = kUnknownKind;
            return true;
    }
}

// When the owner is gone, the task's count is 1, held by the running record. The report raises it
// to 2, Deliver's removal brings it back to 1, the callback is skipped and the release in
// DispatchResults frees the task.
bool CBackgroundThread::StartCacheJob(Job& record, vqJobCache* cache) {
    record.state = kNotStarted;
    // Its owner let go of the task: the report drops the job on the UI thread.
    if (record.object->isSingleReference())
        return true;
    if (cache && cache->Add(record.object, record.id, record.userData)) {
        record.state = kHandedOver;
        return false;
    }
    return true;
}

void CBackgroundThread::ReleaseOnUiThread(CBackgroundTask* object) {
    CAutoLock lock(*this);
    m_toRelease.push_back(object);
    ResumeDispatcher();
}

// The lock is taken anew for each record and is not held during the callback, which may therefore
// submit or cancel jobs.
void CBackgroundThread::DispatchResults(float /*dt*/) {
    for (;;) {
        Job record;
        bool deliver = false;
        {
            CAutoLock lock(*this);
            if (m_finished.empty()) {
                // Paused under the same lock under which PostJobReport adds and resumes, so a
                // report cannot slip in between the empty check and the pause and be left waiting.
                PauseDispatcher();
                break;
            }
            record = m_finished.front();
            m_finished.pop_front();
            // A report of a cancelled job is dropped.
            deliver = findJob(m_running, record.id) != m_running.end();
        }
        if (deliver)
            Deliver(record);
        record.object->release();
    }
    ReleaseDeferred();
}

void CBackgroundThread::Deliver(const Job& record) {
    bool final = record.state != kProgress;
    // Removed before the callback, so the count below no longer includes the running record. With
    // one owner it goes from 3 to 2 and the result is delivered. A progress report keeps that
    // record's reference and always passes the check.
    if (final)
        RemoveRunningJob(record.id, true);
    CBackgroundTask* task = record.object;
    // The report's own reference is one: anything more is an owner who still wants the result.
    if (task->retainCount() < 2)
        return;
    // The job's trace is taken before the callback: a retry it starts has a worker write the next one.
    std::string log;
    if (final)
        log = TakeLog(task);
    task->retain();
    (task->*record.callback)(record.state, record.param);
    if (!log.empty())
        GetAppLogServices().WriteRawLog(log.data(), static_cast<int>(log.size()));
    task->release();
}

std::string CBackgroundThread::TakeLog(CBackgroundTask* task) {
    CAutoLock lock(*this);
    int length = 0;
    const char* log = task->GetData(&length);
    // Copied, as the pointer belongs to the task. A null or empty log gives an empty string, and
    // then nothing is written.
    return log && length > 0 ? std::string(log, static_cast<size_t>(length)) : std::string();
}

void CBackgroundThread::ReleaseDeferred() {
    std::vector<CBackgroundTask*> objects;
    {
        CAutoLock lock(*this);
        objects.swap(m_toRelease);
    }
    for (CBackgroundTask* object : objects)
        object->release();
}
