#pragma once

#include "SyncScreenSvr/media/vqBaseFilter.h"

#include <atomic>
#include <cstdint>
#include <string>

// The head of a graph: given a URL, it opens it on its own thread and then produces samples on its
// output pins. This base holds what the show manager relies on: the open state, the source id that
// reaches every pin, the serial that marks seeks, and the pending seek; the kinds that read devices and
// files open and read through the hooks.
class vqBaseSourceFilter : public vqBaseFilter {
public:
    // Open states.
    enum OpenState : int32_t { kClosed = 0, kOpenFailed = 1, kOpenRequested = 2, kOpen = 3 };

    vqBaseSourceFilter();

    int getOutputPinCount() const override { return getPinCount(); }
    vqBasePin* getOutputPin(int index) const override { return getPin(index); }
    // Takes output pins only.
    bool addPin(vqBasePin* pin) override;
    // Keeps the position until the show manager commits the seek.
    bool seek(int64_t position) override;
    // A new serial; the thread seeks at its next step.
    void commitSeek() override;

    // Hands the URL to the filter's thread; refused while a URL is being opened or open.
    virtual bool open(const std::string& url);
    virtual bool isOpened() const { return openState_.load() >= kOpen; }
    virtual bool isOpenFailed() const { return openState_.load() == kOpenFailed; }
    virtual bool isOpening() const { return openState_.load() == kOpenRequested; }
    virtual int32_t getSourceId() const { return sourceId_.load(); }
    // Stores the id and gives it to every pin, which pass it down the chain.
    virtual void setSourceId(int32_t id);
    virtual int32_t getSerial() const { return serial_.load(); }

protected:
    ~vqBaseSourceFilter() override = default;
    int onStep() override;
    // Live inputs cannot seek: the base only logs.
    virtual void onSeeking(int64_t position);
    // Opens the URL on the filter's thread; the wait before the next step.
    virtual int onOpenSource() { return 10; }
    // Produces the next samples; the wait before the next step.
    virtual int onReadFrame() { return 10; }
    virtual void onOpened(bool ok);
    std::string url();

private:
    std::string url_;  // guarded by lock_
    int64_t pendingSeek_ = 0;  // guarded by lock_, with seekPending_
    bool seekPending_ = false;
    std::atomic<int32_t> serial_{1};
    std::atomic<int32_t> openState_{kClosed};
    std::atomic<int32_t> sourceId_{-1};
};
