/*
 * Passes reports between threads through a singly linked list guarded by one lock. An event holds
 * a reference to its source from construction to destruction. Posting appends at the tail and
 * wakes a waiter; taking, blocking or not, unlinks the head under the lock.
 */
#include "SyncScreenSvr/media/vqMediaEvent.h"

vqMediaEvent::vqMediaEvent(int32_t kind, int64_t value, vqRefObject* source)
    : kind_(kind), value_(value), source_(source) {
    if (source_) {
        source_->retain();
    }
}

vqMediaEvent::~vqMediaEvent() {
    if (source_) {
        source_->release();
    }
}

vqMediaEventQueue::~vqMediaEventQueue() {
    vqMediaEvent* event = head_;
    head_ = tail_ = nullptr;
    while (event) {
        vqMediaEvent* next = event->next_;
        event->next_ = nullptr;
        event->autorelease();
        event = next;
    }
}

void vqMediaEventQueue::post(int32_t kind, int64_t value, int64_t, vqRefObject* source) {
    auto* event = new vqMediaEvent(kind, value, source);
    {
        auto guard = lock_.lock();
        if (tail_) {
            tail_->next_ = event;
        } else {
            head_ = event;
        }
        tail_ = event;
    }
    lock_.signal();
}

vqMediaEvent* vqMediaEventQueue::takeHead() {
    vqMediaEvent* event = head_;
    head_ = event->next_;
    if (!head_) {
        // A stale tail would make the next post link its event behind one already handed out.
        tail_ = nullptr;
    }
    event->next_ = nullptr;
    event->autorelease();
    return event;
}

vqMediaEvent* vqMediaEventQueue::waitEvent() {
    auto guard = lock_.lock();
    while (!head_ && !aborted_) {
        lock_.wait(guard);
    }
    // Events queued before the abort still come out first; null needs an empty list.
    return head_ ? takeHead() : nullptr;
}

vqMediaEvent* vqMediaEventQueue::pollEvent() {
    auto guard = lock_.lock();
    return head_ ? takeHead() : nullptr;
}

void vqMediaEventQueue::abort() {
    {
        auto guard = lock_.lock();
        aborted_ = true;
    }
    lock_.signalAll();
}
