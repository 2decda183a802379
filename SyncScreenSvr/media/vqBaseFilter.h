#pragma once

#include "SyncScreenSvr/core/vqBaseThread.h"
#include "SyncScreenSvr/media/vqMediaState.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class vqBaseMediaDevice;
class vqBasePin;
class vqMediaShowManager;
class vqReferenceClock;

// A node of a media graph: a worker thread with pins, a state and the show manager that owns the graph.
// Commands travel from the render filters up to the sources: a filter that reached a state asks the
// filters upstream to follow, and each moves once every branch below it has arrived. Transitions, graph
// building and the dump run on the caller's thread (the show manager's step); the filter's own thread
// only reads the state.
class vqBaseFilter : public vqBaseThread {
public:
    enum FilterKind : int32_t { kPlainFilter = 0, kSourceFilter = 1, kTransferFilter = 2, kRenderFilter = 3 };

    vqBaseFilter();

    // Appends this filter and everything downstream, one line a filter and one a output pin.
    virtual void dumpGraph(int depth, std::string& out);
    virtual bool activate();
    virtual bool prepare() { return true; }
    virtual bool enterPaused();
    virtual bool enterRunning();
    virtual bool enterClosed();
    // The manager is not owned: it owns the filter.
    virtual bool setShowManager(vqMediaShowManager* manager);
    virtual void detachShowManager(vqMediaShowManager* manager);
    virtual vqMediaShowManager* getShowManager() const { return showManager_.load(); }
    // Completes the graph below this filter with filters the show manager finds or makes.
    virtual bool buildDownstream();
    // Connects outputPin, or with null every free output pin, to downstream.
    virtual bool connectTo(vqBasePin* outputPin, vqBaseFilter* downstream);
    virtual bool acceptUpstream(vqBaseFilter* upstream, vqBasePin* outputPin);
    virtual bool canAccept(vqBasePin* outputPin, int32_t sampleKind, int32_t mediaKind);
    virtual bool seek(int64_t position);
    virtual void commitSeek() {}
    virtual int32_t getFilterKind() const { return filterKind_; }
    // Whether a path from inputPin (null: from any output) leads to a sink.
    virtual bool reachesSink(vqBasePin* inputPin);
    virtual bool isConnectedDownstream(vqBasePin* inputPin);
    virtual int32_t getState() const { return state_.load(); }
    // The upstream half of state propagation: moves to s once every connected branch below reached s + 1.
    virtual bool followState(int32_t s);
    virtual bool setState(int32_t s);
    virtual bool isVideoRenderer() const { return false; }
    virtual bool isAudioRenderer() const { return false; }
    virtual vqReferenceClock* createClock() { return nullptr; }
    // The filter's own clock, else the graph's.
    virtual vqReferenceClock* getClock();
    virtual bool releaseClock();
    virtual bool hasOwnClock() const { return ownClock_ != nullptr; }
    virtual int getPinCount() const { return static_cast<int>(pins_.size()); }
    virtual vqBasePin* getPin(int index) const;
    virtual int getInputPinCount() const { return 0; }
    virtual vqBasePin* getInputPin(int) const { return nullptr; }
    virtual int getOutputPinCount() const { return 0; }
    virtual vqBasePin* getOutputPin(int) const { return nullptr; }
    // Keeps the pin (retained).
    virtual bool addPin(vqBasePin* pin);
    virtual void onInputPinConnected(vqBasePin*) {}
    virtual void onOutputPinConnected(vqBasePin*) {}
    // Wakes and turns away the producers waiting on this filter's input pools.
    virtual void abortInputAllocators();
    virtual void resumeInputAllocators();
    // Samples are processed only while paused or running.
    virtual bool isIdle() const;
    virtual bool isAutoConnect() const { return autoConnect_; }
    virtual void setAutoConnect(bool on) { autoConnect_ = on; }
    // Starts a transition: 7 pause (from 0, 6 or 10), 9 run (from 8), 11 close (from any state).
    virtual bool requestState(int32_t s);
    virtual bool notifyUpstream(int32_t s);
    // Records a transition and reports it as an event to the show manager.
    virtual bool notifyState(int32_t s, bool ok);

    // Hands an event to the show manager's queue; nothing without a manager.
    void postEvent(int32_t kind, int64_t value, int64_t extra, vqRefObject* source);
    // Whether serial is the current one of the graph's source sourceId; false without a manager.
    bool isCurrentSourceSerial(int32_t sourceId, int32_t serial);
    // Whether the show manager is closing the graph (FFmpeg's interrupt check of blocking reads).
    bool isGraphClosing();
    // The graph's output device of a kind, retained, for a filter's own thread; null without one.
    vqBaseMediaDevice* retainedGraphDevice(int32_t kind);
    const std::string& name() const { return name_; }

protected:
    ~vqBaseFilter() override;
    bool onStart() override;
    void onEnd() override;
    int onStep() override;

    void setName(std::string name) { name_ = std::move(name); }
    void setFilterKind(int32_t kind) { filterKind_ = kind; }
    void setOwnClock(vqReferenceClock* clock);
    // Takes the pin out of the list and releases it.
    bool removePin(vqBasePin* pin);

private:
    // The filters that the connected output pins lead to, each once, in order of first appearance.
    std::vector<vqBaseFilter*> downstreamFilters() const;
    // The output pins linked to inputPin, or every output pin without one.
    std::vector<vqBasePin*> outputsFrom(vqBasePin* inputPin) const;
    bool connectToInputs(vqBasePin* outputPin, vqBaseFilter* downstream);

    std::string name_ = "vqBaseFilter";
    std::vector<vqBasePin*> pins_;  // one reference each
    vqReferenceClock* ownClock_ = nullptr;
    std::atomic<vqMediaShowManager*> showManager_{nullptr};
    // Held while this filter's threads reach the manager (an event, the clock, a serial), so that once
    // detachShowManager returns none of them still reaches the manager it was detached from.
    std::mutex managerLock_;
    int32_t filterKind_ = kPlainFilter;
    std::atomic<int32_t> state_{kMediaNew};
    bool autoConnect_ = true;
};
