#pragma once

#include "SyncScreenSvr/core/vqCondLockObject.h"
#include "SyncScreenSvr/core/vqRefObject.h"

#include <cstdint>

// One progress report of a media graph: a kind (1 open, 2 build, 3 run, 4 pause, 5 close, 6 end of
// stream, 0 any other transition) and a value (0 begun, +1 done, -1 failed; the source id for kind 6).
// The filter that posted it stays alive while the event does.
class vqMediaEvent : public vqRefObject {
public:
    enum Kind : int32_t { kOther = 0, kOpen = 1, kBuild = 2, kRun = 3, kPause = 4, kClose = 5, kEndOfStream = 6 };

    vqMediaEvent(int32_t kind, int64_t value, vqRefObject* source);

    int32_t kind() const { return kind_; }
    int64_t value() const { return value_; }
    int64_t value2() const { return 0; }
    vqRefObject* source() const { return source_; }

protected:
    ~vqMediaEvent() override;

private:
    friend class vqMediaEventQueue;

    vqMediaEvent* next_ = nullptr;
    const int32_t kind_;
    const int64_t value_;
    vqRefObject* const source_;
};

// First in, first out, without a limit: filters post from their threads, the show manager takes events on
// its step. Events taken are autoreleased, so they stay valid until the next roll step.
class vqMediaEventQueue : public vqRefObject {
public:
    vqMediaEventQueue() = default;

    // The extra value is not kept: every event's second value is 0.
    void post(int32_t kind, int64_t value, int64_t extra, vqRefObject* source);
    // The oldest event, waiting for one; null once the queue is aborted.
    vqMediaEvent* waitEvent();
    // The oldest event, or null at once.
    vqMediaEvent* pollEvent();
    // Wakes every wait and makes later waits answer null, so shut-down never blocks on an empty queue.
    void abort();

protected:
    ~vqMediaEventQueue() override;

private:
    // Takes the head; the caller holds the lock.
    vqMediaEvent* takeHead();

    vqCondLockObject lock_;
    vqMediaEvent* head_ = nullptr;
    vqMediaEvent* tail_ = nullptr;
    bool aborted_ = false;  // guarded by lock_
};
