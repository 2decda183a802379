#pragma once

#include <atomic>

// A reference-counted object that does periodic work on the thread that drives the frames instead of on
// a thread of its own (see vqRollTaskRegistry). Created with one reference; released to zero it is
// destroyed. Any thread may register, remove, stop or autorelease it.
class vqRollTask {
public:
    vqRollTask() = default;
    vqRollTask(const vqRollTask&) = delete;
    vqRollTask& operator=(const vqRollTask&) = delete;

    virtual void release();
    virtual void retain();
    // The periodic work, with the seconds since the previous step; answers the milliseconds it may wait
    // until it wants to be stepped again.
    virtual int onRollStep(float elapsedSeconds);
    // The stop notice of stopRoll, at the next step, unless nobody but the registry holds the object.
    virtual void onRollStop(float elapsedSeconds);
    // Released once at the next step.
    virtual void autorelease();
    virtual void startRoll();
    virtual void removeFromRoll();
    // Retains the object until its stop notice at the next step; a second call before then does nothing.
    virtual void stopRoll();

    int referenceCount() const { return m_count.load(); }
    // Retains unless the count already reached 0 (another thread is destroying the object).
    bool retainIfAlive();

protected:
    // Leaves the task list.
    virtual ~vqRollTask();

private:
    std::atomic<int> m_count{1};
};
