#include "SyncScreenSvr/media/vqQueuedInputPin.h"

#include "SyncScreenSvr/media/vqBaseFilter.h"
#include "SyncScreenSvr/media/vqMediaSample.h"
#include "SyncScreenSvr/media/vqMediaSampleAllocator.h"

vqQueuedInputPin::~vqQueuedInputPin() {
    for (vqMediaSample* sample : queue_) {
        sample->release();
    }
}

bool vqQueuedInputPin::setFilter(vqBaseFilter* filter) {
    vqBaseInputPin::setFilter(filter);
    vqRef<vqMediaSampleAllocator> pool(new vqMediaSampleAllocator);
    pool->setup(this, vqMediaSampleAllocator::kQueuedPoolSize);
    setAllocator(pool.get());
    return true;
}

bool vqQueuedInputPin::receive(vqMediaSample* sample) {
    if (isBlocked() || !sample) {
        return false;
    }
    sample->retain();
    bool wasEmpty = false;
    {
        std::lock_guard guard(lock_);
        wasEmpty = queue_.empty();
        queue_.push_back(sample);
    }
    // A consumer that found the queue empty waits; one that did not takes the next sample unasked.
    vqBaseFilter* owner = getFilter();
    if (owner && wasEmpty) {
        owner->wake();
    }
    return true;
}

vqMediaSample* vqQueuedInputPin::takeSample() {
    if (isBlocked()) {
        return nullptr;
    }
    std::lock_guard guard(lock_);
    if (queue_.empty()) {
        return nullptr;
    }
    vqMediaSample* sample = queue_.front();
    queue_.pop_front();
    return sample;
}

int vqQueuedInputPin::getQueueLength() const {
    std::lock_guard guard(lock_);
    return static_cast<int>(queue_.size());
}
