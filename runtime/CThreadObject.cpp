#include "runtime/CThreadObject.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/UIThreadTasks.h"
#include "runtime/vqAppWorkerServices.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <vector>

namespace {

// The objects whose worker thread exists: started and not yet joined.
struct LiveWorkers {
    std::mutex mutex;
    std::vector<CThreadObject*> objects;
};

// Never destroyed: a worker left running at shut-down may still end while the process exits.
LiveWorkers& liveWorkers() {
    static auto* live = new LiveWorkers();
    return *live;
}

void listWorker(CThreadObject* object) {
    LiveWorkers& live = liveWorkers();
    std::lock_guard<std::mutex> lock(live.mutex);
    live.objects.push_back(object);
}

void unlistWorker(CThreadObject* object) {
    LiveWorkers& live = liveWorkers();
    std::lock_guard<std::mutex> lock(live.mutex);
    std::erase(live.objects, object);
}

std::vector<CThreadObject*> listedWorkers() {
    LiveWorkers& live = liveWorkers();
    std::lock_guard<std::mutex> lock(live.mutex);
    return live.objects;
}

bool isListed(const CThreadObject* object) {
    LiveWorkers& live = liveWorkers();
    std::lock_guard<std::mutex> lock(live.mutex);
    return std::find(live.objects.begin(), live.objects.end(), object) != live.objects.end();
}

// The orphan check (an object only the scheduler still holds) runs this often; results and the body's
// end are posted and need no check.
constexpr float kDispatcherCheckSeconds = 1.0f;

}  // namespace

CThreadObject::CThreadObject() = default;

CThreadObject::~CThreadObject() {
    JoinThread();
    ClearResults();
}

void CThreadObject::Dispose(const Result& result) {
    if (result.flags & kFreeData)
        free(result.data);
    else if (result.flags & kDeleteData)
        delete static_cast<Disposable*>(result.data);
    else if ((result.flags & kReleaseData) && result.data)
        static_cast<cocos2d::CCObject*>(result.data)->release();
    if (result.flags & kFreeSender)
        free(result.sender);
    else if (result.flags & kDeleteSender)
        delete static_cast<Disposable*>(result.sender);
}

void CThreadObject::ClearResults() {
    std::vector<Result> dropped;
    {
        std::lock_guard<std::mutex> lock(m_resultsMutex);
        dropped.swap(m_results);
    }
    for (const Result& result : dropped)
        Dispose(result);
}

bool CThreadObject::Start(bool autoRelease) {
    if (m_bRunning.load()) {
        if (m_bStopRequested.load())
            return false;
        m_bPauseRequested = false;
        return true;
    }
    if (m_thread.joinable())
        m_thread.join();
    m_bPauseRequested = false;
    m_bPaused = false;
    m_bStopRequested = false;
    m_bEnded = false;
    m_bAutoRelease = autoRelease;
    m_pDirector = cocos2d::CCDirector::sharedDirector();
    m_pDirector->getScheduler()->scheduleSelector(schedule_selector(CThreadObject::OnDispatcher), this,
                                                  kDispatcherCheckSeconds, false);
    m_bScheduled = true;
    m_bRunning = true;
    try {
        m_thread = std::thread([this] { ThreadMain(); });
    } catch (const std::system_error&) {
        m_bRunning = false;
        m_bScheduled = false;
        m_pDirector->getScheduler()->unscheduleSelector(schedule_selector(CThreadObject::OnDispatcher), this);
        return false;
    }
    listWorker(this);
    // Results posted before the start have waited for a director.
    if (m_bPending.load())
        PostDispatcher();
    return true;
}

void CThreadObject::ThreadMain() {
    if (OnThreadEnter())
        Run();
    OnThreadExit();
}

bool CThreadObject::OnThreadEnter() {
    GetAppWorkerServices().CountLiveWorker(1);
    return true;
}

void CThreadObject::Run() {
    while (!m_bStopRequested.load())
        WaitForWork(CheckPause() ? 100 : 10);
}

// The UI thread finishes the object at its next frame: the scheduler is not this thread's to touch.
void CThreadObject::OnThreadExit() {
    GetAppWorkerServices().CountLiveWorker(-1);
    CAutoLock lock(*this);
    m_bEnded = true;
    // Posted before the thread counts as stopped: whoever sees it stopped finds its end on the way to the
    // next frame.
    PostDispatcher();
    m_bRunning = false;
    m_wake.notify_all();
}

// Takes what waits as one batch under one lock, so the workers meet the lock once per frame rather than
// once per record; the two lists trade places and keep their memory. A record posted by a listener makes
// another batch of the same dispatch.
void CThreadObject::DispatchResults(float /*dt*/) {
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_resultsMutex);
            if (m_results.empty()) {
                PauseDispatcher();
                return;
            }
            m_firing.swap(m_results);
        }
        for (const Result& result : m_firing) {
            Fire(result.code, result.data, m_bSecondPayloadSender ? result.sender : this);
            // Most results carry nothing to dispose of.
            if (result.flags != 0)
                Dispose(result);
        }
        m_firing.clear();
    }
}

// Returns at once unless results wait or the thread has ended. Held for the whole round: a listener may
// stop an ended auto-release object, which lets it go.
void CThreadObject::OnDispatcher(float dt) {
    retain();
    // Read once: only a round that saw the body's end before dispatching finishes the thread, so its
    // listeners always see the end; a round that missed it leaves that to the end's own post. An ending body
    // holds the object's lock from its end mark until it counts as stopped: waiting for it lets the round see
    // it stopped.
    const bool ended = m_bEnded.load();
    if (ended)
        CAutoLock settled(*this);
    if (m_bPending.load() || ended)
        DispatchResults(dt);
    if (ended) {
        FinishThread();
    } else if (m_bScheduled && retainCount() == 2) {
        // Only the scheduler still wants this object.
        if (m_bRunning.load()) {
            // The thread's end wakes the dispatcher again, which then lets the object go.
            m_bStopRequested = true;
            WakeThread();
        } else {
            m_bScheduled = false;
            m_pDirector->getScheduler()->unscheduleSelector(schedule_selector(CThreadObject::OnDispatcher),
                                                            this);
        }
    }
    release();
}

bool CThreadObject::FinishThread() {
    if (m_thread.joinable()) {
        m_thread.join();
        unlistWorker(this);
    }
    m_bEnded = false;
    if (m_bScheduled) {
        m_bScheduled = false;
        m_pDirector->getScheduler()->unscheduleSelector(schedule_selector(CThreadObject::OnDispatcher), this);
    }
    if (m_bAutoRelease) {
        m_bAutoRelease = false;
        release();
    }
    return true;
}

// A body that waits in WaitForWork hears of the request at once, so it may wait long between looks.
void CThreadObject::Pause() {
    m_bPauseRequested = true;
    if (!m_bRunning.load())
        m_bPaused = true;
    else
        WakeThread();
}

bool CThreadObject::Stop() {
    if (m_bRunning.load()) {
        m_bStopRequested = true;
        WakeThread();
        return false;
    }
    return FinishThread();
}

// Each round ends early when the thread ends.
bool CThreadObject::StopAndWait(int ms) {
    for (int round = 0; round < ms / 10; ++round) {
        if (Stop())
            return true;
        std::unique_lock<CLockObject> lock(*this);
        m_wake.wait_for(lock, std::chrono::milliseconds(10), [this] { return !m_bRunning.load(); });
    }
    return Stop();
}

void CThreadObject::PostResult(int code, void* data, void* sender, int flags) {
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(m_resultsMutex);
        m_results.push_back(Result{data, sender, code, flags});
        // The flag only falls under this lock, so a raised one needs no second look.
        wake = !m_bPending.load(std::memory_order_relaxed);
        if (wake)
            m_bPending.store(true);
    }
    // Outside the lock: the dispatcher's swap never waits for the director's queue. Until the post lands,
    // the raised flag keeps other posts from posting again, and the dispatch takes their results too.
    if (wake)
        PostDispatcher();
}

bool CThreadObject::CheckPause() {
    bool paused = m_bPauseRequested.load();
    m_bPaused = paused;
    return paused;
}

void CThreadObject::WaitForWork(int ms) {
    std::unique_lock<CLockObject> lock(*this);
    m_wake.wait_for(lock, std::chrono::milliseconds(ms),
                    [this] { return m_bWakeup || m_bStopRequested.load(); });
    m_bWakeup = false;
}

void CThreadObject::WakeThread() {
    CAutoLock lock(*this);
    m_bWakeup = true;
    m_wake.notify_all();
}

void CThreadObject::JoinThread() {
    m_bStopRequested = true;
    WakeThread();
    if (!m_thread.joinable())
        return;
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else
        m_thread.join();
    unlistWorker(this);
}

bool CThreadObject::WaitForEnd(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock<CLockObject> lock(*this);
    return m_wake.wait_until(lock, deadline, [this] { return !m_bRunning.load(); });
}

int CThreadObject::StopAllWorkers(int ms) {
    std::vector<CThreadObject*> workers = listedWorkers();
    // Held through the sweep: finishing an auto-release object lets go of it.
    for (CThreadObject* worker : workers)
        worker->retain();
    for (CThreadObject* worker : workers) {
        if (worker->IsRunning())
            worker->Stop();
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    int left = 0;
    for (CThreadObject* worker : workers) {
        if (!worker->WaitForEnd(deadline)) {
            // The sweep's reference stays: the object outlives its worker.
            unlistWorker(worker);
            ++left;
            continue;
        }
        worker->Stop();
        worker->release();
    }
    if (left > 0)
        cocos2d::CCLog("%d worker threads still running at exit", left);
    return left;
}

void CThreadObject::ResumeDispatcher() {
    if (!m_bPending.exchange(true))
        PostDispatcher();
}

// Only the pointer travels, as a key: an object whose worker was joined meanwhile (and may be gone) is not
// found.
void CThreadObject::PostDispatcher() {
    if (!m_pDirector)
        return;
    engine::postToUIThread([key = this] {
        if (isListed(key))
            key->OnDispatcher(0);
    });
}

void CThreadObject::PauseDispatcher() {
    m_bPending = false;
}
