#pragma once

#include "SyncScreenSvr/media/vqBasePin.h"

#include <deque>
#include <mutex>

// An input pin that queues what it receives for its filter's thread to take. Its pool of 10 samples
// bounds how far the filter upstream runs ahead.
class vqQueuedInputPin : public vqBaseInputPin {
public:
    vqQueuedInputPin() = default;

    // Keeps the owner and installs the pin's pool.
    bool setFilter(vqBaseFilter* filter) override;
    // Queues the sample (retained) unless the pin is blocked; a first sample wakes the owner's thread.
    bool receive(vqMediaSample* sample) override;
    // The oldest sample, whose reference passes to the caller; null when none or blocked.
    virtual vqMediaSample* takeSample();
    int getQueueLength() const;

protected:
    ~vqQueuedInputPin() override;

private:
    mutable std::mutex lock_;
    std::deque<vqMediaSample*> queue_;  // one reference each
};
