#pragma once

#include "runtime/CBackgroundTask.h"
#include "runtime/CThreadObject.h"
#include "runtime/vqJobCache.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <string>
#include <vector>

// The one background thread of the process. Tasks submit jobs on the UI thread; the thread hands each to
// the cache of its kind, the caches report by job id, and the reports reach the tasks' callbacks on the
// UI thread. Consecutive reports of one job collapse into the latest.
class CBackgroundThread : public CThreadObject {
public:
    enum JobKind { kDownloadJob = 1, kUploadJob = 2 };
    // Report states the thread itself gives; the caches report their own values. Only kProgress is not final.
    enum JobState { kNotStarted = 0, kProgress = 2, kHandedOver = 3, kUnknownKind = 5 };

    struct Job {
        int id = 0;
        int kind = 0;
        CBackgroundTask* object = nullptr;  // one reference per record
        SEL_JobCallback callback = nullptr;
        void* userData = nullptr;
        void* param = nullptr;
        int state = kNotStarted;
    };

    // Either cache may be null: its jobs are then refused.
    CBackgroundThread(std::unique_ptr<vqJobCache> downloadCache, std::unique_ptr<vqJobCache> uploadCache);
    ~CBackgroundThread() override;

    // UI thread. Makes and starts the process-wide instance with the given caches unless one exists.
    static bool CreateBackgroundThread(std::unique_ptr<vqJobCache> downloadCache,
                                       std::unique_ptr<vqJobCache> uploadCache);
    // UI thread at shut-down: stops and joins the instance, which releases itself, and forgets it.
    static void DestroyBackgroundThread();
    static CBackgroundThread* GetInstance();

    // UI thread. The job id (above 0).
    int Submit(int kind, CBackgroundTask* object, SEL_JobCallback callback, void* userData);
    // UI thread: drops the job wherever it waits; false when it is unknown. Uses the process-wide instance.
    static bool CancelJob(int id);
    // Empties pending, releasing the tasks.
    void ClearPending();
    // UI thread: the thread has acknowledged a pause and no job is in its hands or its caches', so nothing
    // of it writes until it is started again.
    bool IsIdle();
    // UI thread: a job is in transfer in one of the caches (or being handed to one).
    bool HasRunningJobs();

    // Cache threads: posts the running job's new state; false when the job was cancelled.
    bool UpdateJob(int id, int state);
    bool IsJobRunning(int id);
    bool RemoveRunningJob(int id, bool releaseObject);
    void PostJobReport(const Job& record);
    // Any thread: a worker's reference to a task is let go of on the UI thread.
    void ReleaseOnUiThread(CBackgroundTask* object);

protected:
    void Run() override;
    void DispatchResults(float dt) override;

private:
    // Moves the first pending job to running; false when none waits.
    bool TakePending(Job* record);
    // Answers true when the record is to be reported.
    bool StartJob(Job& record);
    bool StartCacheJob(Job& record, vqJobCache* cache);
    bool CancelHere(int id);
    void Deliver(const Job& record);
    std::string TakeLog(CBackgroundTask* task);
    // UI thread: the references workers let go of.
    void ReleaseDeferred();

    std::unique_ptr<vqJobCache> m_pDownloadCache;
    std::unique_ptr<vqJobCache> m_pUploadCache;
    int m_nNextJobId = 1;
    // The job a worker is handing to its cache outside the lock: cancelling it waits until that is done,
    // since the cache still reads the job's task and record.
    int m_nHandingOver = 0;
    std::condition_variable_any m_handedOver;
    std::deque<Job> m_pending;
    std::deque<Job> m_running;
    std::deque<Job> m_finished;
    std::vector<CBackgroundTask*> m_toRelease;
};
