#pragma once

#include <algorithm>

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

// The queued item that `same` matches, waiting ones first, else null: a job for content already queued or in
// transfer joins that item instead of starting a second transfer.
template <class Waiting, class Active, class Match>
typename Active::value_type vqFindQueuedItem(const Waiting& waiting, const Active& active, Match same) {
    auto found = std::find_if(waiting.begin(), waiting.end(), same);
    if (found != waiting.end())
        return *found;
    auto running = std::find_if(active.begin(), active.end(), same);
    return running != active.end() ? *running : typename Active::value_type();
}
