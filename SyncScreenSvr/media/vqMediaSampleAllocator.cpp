#include "SyncScreenSvr/media/vqMediaSampleAllocator.h"

#include "SyncScreenSvr/media/vqMediaSample.h"

#include <algorithm>

vqMediaSampleAllocator::~vqMediaSampleAllocator() {
    clear();
    pin_ = nullptr;
}

bool vqMediaSampleAllocator::setup(vqBasePin* pin, int32_t poolSize) {
    auto guard = lock_.lock();
    pin_ = pin;
    poolSize_ = std::max(poolSize, 0);
    return true;
}

vqMediaSample* vqMediaSampleAllocator::createSample() { return new vqMediaSample; }

void vqMediaSampleAllocator::makePool() {
    for (int32_t i = 0; i < poolSize_; ++i) {
        vqMediaSample* sample = createSample();
        if (!sample->initSample(this)) {
            sample->release();
            continue;
        }
        sample->setMediaKind(mediaKind_);
        freeSamples_.push_back(sample);
    }
}

vqMediaSample* vqMediaSampleAllocator::getSample() {
    auto guard = lock_.lock();
    if (freeSamples_.empty() && takenSamples_.empty()) {
        makePool();
    }
    while (freeSamples_.empty() && !aborted_) {
        lock_.wait(guard);
    }
    if (aborted_) {
        return nullptr;
    }
    // The most recently returned sample first: its data is the likeliest to be in the cache.
    vqMediaSample* sample = freeSamples_.back();
    freeSamples_.pop_back();
    takenSamples_.push_back(sample);
    return sample;
}

bool vqMediaSampleAllocator::returnSample(vqMediaSample* sample) {
    if (!sample) {
        return false;
    }
    {
        auto guard = lock_.lock();
        auto found = std::find(takenSamples_.begin(), takenSamples_.end(), sample);
        if (found == takenSamples_.end()) {
            return false;
        }
        takenSamples_.erase(found);
        sample->resetData();
        freeSamples_.push_back(sample);
    }
    lock_.signal();
    return true;
}

void vqMediaSampleAllocator::setAborted(bool aborted) {
    {
        // Set under the lock, so a producer between its check and its wait cannot miss the signal.
        auto guard = lock_.lock();
        aborted_ = aborted;
    }
    if (aborted) {
        lock_.signalAll();
    }
}

void vqMediaSampleAllocator::clear() {
    std::vector<vqMediaSample*> samples;
    {
        auto guard = lock_.lock();
        samples.swap(freeSamples_);
        samples.insert(samples.end(), takenSamples_.begin(), takenSamples_.end());
        takenSamples_.clear();
    }
    for (vqMediaSample* sample : samples) {
        sample->resetData();
        sample->setAllocator(nullptr);
        sample->autorelease();
    }
}
