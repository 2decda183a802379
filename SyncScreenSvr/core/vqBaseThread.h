#pragma once

#include "SyncScreenSvr/core/vqRefObject.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

// An active object: its `onStep` runs either on a worker thread of its own or from the roll. The creator
// holds the only reference; `stop` is how it gives that up: the object then ends on its worker (or in the
// roll). A worker releases the reference once `run` returned, so ended objects go without any roll step;
// in the roll the last act is `autorelease`, so it is destroyed at the roll step after it ended.
class vqBaseThread : public vqRefObject {
public:
    enum State { kNew = 0, kPaused = 1, kRunning = 2, kEnded = 10 };

    int onRollStep(float dt) override;

    virtual bool startThread();
    virtual bool startInRoll();
    virtual bool stop();
    virtual bool pause();
    virtual bool resume();
    virtual bool isStarted() const { return state_.load() > kNew; }
    virtual bool isEnded() const { return state_.load() == kEnded; }
    virtual bool isPaused() const { return state_.load() == kPaused; }
    virtual bool isRollMode() const { return rollMode_.load(); }
    virtual bool isStopRequested() const { return stopRequested_.load(); }

    // Cuts short the worker's current wait, so new work (a queued message) is taken up at once.
    void wake();

    // Waits until every worker thread of the library has finished, for at most timeoutMs; true when none
    // is left. Workers are joined here, so none still runs library code once this returns true.
    static bool joinWorkers(int timeoutMs);

protected:
    // Hooks of the subclasses.
    virtual bool onStart() { return true; }
    virtual void onEnd() {}
    // One unit of work; the wait in milliseconds before the next step (negative: 1000).
    virtual int onStep() { return 100; }
    // The worker's loop; the worker releases the object's reference after it returns.
    virtual int run();
    // A handle whose readability ends an idle wait on the worker (the object's socket), or -1.
    virtual int wakeHandle() const { return -1; }
    // True while the object waits for wakeHandle() to take more bytes: its writability ends the wait too.
    virtual bool waitsToWrite() const { return false; }

    std::recursive_mutex lock_;

private:
    // Waits on the worker for at most ms, cut short by `stop`, `wake` or bytes arriving on wakeHandle().
    void waitOnWorker(int ms);

    std::atomic<int> state_{kNew};
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> rollMode_{false};
    double lastStepTime_ = 0.0;
    double startTime_ = 0.0;
    std::mutex waitMutex_;
    std::condition_variable waitSignal_;
    bool woken_ = false;  // guarded by waitMutex_
    std::atomic<int> wakeEvent_{-1};  // an eventfd for the worker's waits, made when the worker starts

protected:
    ~vqBaseThread() override;
};
