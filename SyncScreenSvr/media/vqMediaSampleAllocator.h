#pragma once

#include "SyncScreenSvr/core/vqCondLockObject.h"
#include "SyncScreenSvr/core/vqRefObject.h"

#include <atomic>
#include <cstdint>
#include <vector>

class vqBasePin;
class vqMediaSample;

// The fixed pool of samples an input pin lends its producer: a producer that runs ahead of its consumer
// waits in getSample until the consumer returns one. Made on first demand; an abort ends every wait.
class vqMediaSampleAllocator : public vqRefObject {
public:
    static constexpr int32_t kQueuedPoolSize = 10;

    vqMediaSampleAllocator() = default;

    // The pin the pool serves (not owned) and how many samples it makes.
    virtual bool setup(vqBasePin* pin, int32_t poolSize);
    // The media kind every sample of the pool gets; the pin sets it with setup.
    void setMediaKind(int32_t kind) { mediaKind_ = kind; }
    // A free sample, lent (no reference added); waits while none is free; null while aborted.
    virtual vqMediaSample* getSample();
    // Takes back a lent sample, emptied; false for a sample that is not lent out.
    virtual bool returnSample(vqMediaSample* sample);
    virtual void setAborted(bool aborted);
    virtual bool isAborted() const { return aborted_.load(); }
    virtual vqMediaSample* createSample();
    // Detaches every sample: samples still held elsewhere live on without a pool.
    void clear();

    vqBasePin* pin() const { return pin_; }

protected:
    ~vqMediaSampleAllocator() override;

private:
    void makePool();

    vqCondLockObject lock_;
    std::vector<vqMediaSample*> freeSamples_;  // the pool's reference each, guarded by lock_
    std::vector<vqMediaSample*> takenSamples_;
    int32_t poolSize_ = 0;
    int32_t mediaKind_ = 0;
    vqBasePin* pin_ = nullptr;
    std::atomic<bool> aborted_{false};
};
