#pragma once

class CBackgroundTask;
class CBackgroundThread;

// A cache that carries out the background thread's jobs of one kind on threads of its own and reports
// each job's progress and end by job id (CBackgroundThread::UpdateJob).
class vqJobCache {
public:
    virtual ~vqJobCache() = default;

    // Called once by the background thread that owns the cache, before any job.
    virtual void SetOwner(CBackgroundThread* owner) = 0;
    // Background thread: takes over the transfer of a running job; false when refused.
    virtual bool Add(CBackgroundTask* task, int jobId, void* userData) = 0;
};
