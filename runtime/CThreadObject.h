#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CLockObject.h"
#include "runtime/CVQEvent.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace cocos2d {
class CCDirector;
}

// A worker thread with a UI-thread side. The body (Run) works on its own thread and hands results over
// with PostResult; the dispatcher fires each result through the object's event on the UI thread. The
// worker never touches the scheduler: it appends under the results' lock, raises a pending flag and, when
// the flag was down, posts the dispatcher (once out of the lock) to the director's cross-thread queue,
// which wakes a loop that waits; the body's end is posted the same way. A resting worker so keeps no frame
// coming: besides, the scheduler runs the dispatcher once a second, to find an object that only it still
// holds.
//
// In auto-release mode the thread owns the creator's reference: once the body has ended, the UI thread
// joins it, unschedules the dispatcher and releases the object. Otherwise the owner keeps its reference;
// when only the dispatcher still holds a running object, it asks the body to stop and lets the object go
// once the thread has ended, so the UI thread never waits for a body that is still busy.
class CThreadObject : public cocos2d::CCObject, public CLockObject, public CVQEvent {
public:
    // Result data that PostResult deletes through its virtual destructor (flags kDeleteData/kDeleteSender).
    class Disposable {
    public:
        virtual ~Disposable() = default;
    };
    // kReleaseData: the data is a CCObject whose reference the result holds; it is released on the UI
    // thread after the event (or when the result is dropped).
    enum ResultFlags {
        kFreeData = 1,
        kFreeSender = 2,
        kDeleteData = 4,
        kDeleteSender = 8,
        kReleaseData = 16
    };

    CThreadObject();
    ~CThreadObject() override;

    // Drops the results that wait for the UI thread, disposing of them as their flags say.
    virtual void ClearResults();
    // UI thread. Starts the thread, or on a running one only clears a pause request. False when the
    // thread is running but asked to stop.
    virtual bool Start(bool autoRelease);
    // Worker thread. False skips the body.
    virtual bool OnThreadEnter();
    // The thread body: idles until asked to stop.
    virtual void Run();
    virtual void OnThreadExit();
    // UI thread: fires the waiting results.
    virtual void DispatchResults(float dt);
    // The body acknowledges the request (IsPaused) at its next step.
    virtual void Pause();
    // UI thread. Asks a running thread to stop (false); true once it has ended, then an auto-release
    // object is released and must not be used again.
    virtual bool Stop();
    // UI thread. Asks the thread to stop and polls every 10 ms, up to ms, for it to end; true when it did.
    virtual bool StopAndWait(int ms);

    // Any thread. Appends one result and wakes the dispatcher.
    void PostResult(int code, void* data, void* sender, int flags);

    // UI thread, at shut-down: asks every running worker to stop and waits up to ms in all for them to
    // end, then finishes the ended ones as Stop does. A worker still running then is left to the end of
    // the process: its object keeps a reference nobody gives back, since destroying it would wait for that
    // worker without a bound. Answers how many were left.
    static int StopAllWorkers(int ms);

    bool IsRunning() const { return m_bRunning.load(); }
    bool IsStopRequested() const { return m_bStopRequested.load(); }
    bool IsPauseRequested() const { return m_bPauseRequested.load(); }
    bool IsPaused() const { return m_bPaused.load(); }

protected:
    // Body helpers: acknowledge a pause request (true while paused), and wait up to ms or until woken.
    bool CheckPause();
    void WaitForWork(int ms);
    // Wakes a body that waits in WaitForWork.
    void WakeThread();
    // Listeners then get a result's second payload as the sender instead of this object.
    void SetSecondPayloadSender(bool on) { m_bSecondPayloadSender = on; }
    // Under the lock of the queue it stands for, from any thread: the dispatcher runs at the start of the
    // next frame.
    void ResumeDispatcher();
    // Under the same lock, on the UI thread once the queue is empty: the dispatcher idles.
    void PauseDispatcher();
    // Asks the body to stop and waits for it; a derived class calls it first in its destructor, since
    // the body uses its members.
    void JoinThread();

private:
    // The two numbers side by side keep a result at 24 bytes.
    struct Result {
        void* data;
        void* sender;
        int code;
        int flags;
    };
    static void Dispose(const Result& result);

    void ThreadMain();
    void OnDispatcher(float dt);
    // Any thread: the dispatcher of this object, if its worker still exists then, runs at the start of the
    // next frame.
    void PostDispatcher();
    // UI thread, once the body has ended: joins and, in auto-release mode, lets go of the object.
    bool FinishThread();
    // True when the body ended before the deadline.
    bool WaitForEnd(std::chrono::steady_clock::time_point deadline);

    cocos2d::CCDirector* m_pDirector = nullptr;
    std::thread m_thread;
    std::condition_variable_any m_wake;
    // Guards the results alone: a worker posting never waits for whoever holds the object's own lock, and
    // the lock of its list is a plain one.
    std::mutex m_resultsMutex;
    std::vector<Result> m_results;
    // UI thread: the batch the dispatcher fires.
    std::vector<Result> m_firing;
    std::atomic<bool> m_bPending{false};
    std::atomic<bool> m_bRunning{false};
    std::atomic<bool> m_bEnded{false};
    std::atomic<bool> m_bStopRequested{false};
    std::atomic<bool> m_bPauseRequested{false};
    std::atomic<bool> m_bPaused{false};
    bool m_bWakeup = false;  // guarded by the lock
    // Until Start says otherwise, Stop disposes of an object that never ran.
    bool m_bAutoRelease = true;
    bool m_bSecondPayloadSender = false;
    bool m_bScheduled = false;
};
