#pragma once

#include "SyncScreenSvr/core/vqRefObject.h"
#include "SyncScreenSvr/media/vqMediaState.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class vqBaseFilter;
class vqBaseMediaDevice;
class vqBasePin;
class vqBaseSourceFilter;
class vqMediaEvent;
class vqMediaEventQueue;
class vqReferenceClock;

// Owns one media graph: its filters, the table of its opened sources, its output devices, its event queue
// and its clock. It opens sources from URLs, builds the graph from the sources down to renderers and
// drives it through pause, run and close with commands that travel from the renderers up to the sources.
// Its own state follows the filters' completion events, which its roll step takes one at a time; the
// events that matter go on to the owner through onEvent.
class vqMediaShowManager : public vqRefObject {
public:
    static constexpr int kMaxSources = 16;

    vqMediaShowManager();

    // Handles one event: 10 when none was waiting, else 0.
    int onRollStep(float dt) override;

    // Retains the filter; refused once the graph is built.
    virtual bool addFilter(vqBaseFilter* filter);
    virtual int getFilterCount() const { return static_cast<int>(filters_.size()); }
    virtual vqBaseFilter* getFilter(int index) const;
    // Takes the filter out of the graph and stops it.
    virtual bool removeFilterAt(int index);
    virtual bool removeFilter(vqBaseFilter* filter);
    virtual int indexOfFilter(vqBaseFilter* filter) const;
    virtual vqBaseFilter* findVideoRenderer() const;
    virtual vqBaseFilter* findAudioRenderer() const;
    virtual int getSourceCount() const { return sourceCount_; }
    virtual vqBaseSourceFilter* getSource(int index) const;
    virtual int32_t getSourceSerial(int index) const;
    // Hands the URL to a source filter, made by createSourceFilter unless one in the graph takes it.
    virtual bool open(const char* url, bool autoOpen);
    // Enters the opening phase, which ends once no source is still opening.
    virtual bool beginOpen();
    virtual bool connectPins(vqBasePin* output, vqBasePin* input);
    // Builds the graph below every opened source.
    virtual bool build();
    virtual void dumpGraph(std::string& out);
    virtual bool clearClock();
    // The graph's clock: a source's own, else a render filter's, else a new free-running one.
    virtual bool setupClock();
    virtual vqReferenceClock* getClock() const { return graphClock(); }
    // From paused: run. From built: pause every filter, then run.
    virtual bool play();
    virtual void pause();
    virtual bool close();
    // Closes and, once the close has finished, lets the manager go.
    virtual bool closeAndRelease();
    virtual bool seek(int64_t position);
    virtual int64_t getClockTime() const;
    virtual int32_t getState() const { return state_; }
    // The next event the manager itself does not consume; waitEvent waits for one.
    virtual vqMediaEvent* waitEvent();
    virtual vqMediaEvent* pollEvent();
    // A filter of the graph that takes the pin's samples, else a new one from createFilterFor.
    virtual vqBaseFilter* findOrCreateFilterFor(vqBasePin* pin, int32_t sampleKind, int32_t mediaKind);
    // Devices by kind: 2 audio, 3 video.
    virtual vqBaseMediaDevice* findDevice(int32_t kind) const;
    virtual void addDevice(vqBaseMediaDevice* device);
    virtual bool prepareDevices() { return true; }
    virtual int getDeviceCount() const;
    virtual vqBaseMediaDevice* getDevice(int index) const;
    virtual void removeDevice(vqBaseMediaDevice* device);
    virtual void clearDevices();
    // True when the manager consumed the event itself.
    virtual bool filterEvent(vqMediaEvent* event);
    virtual bool checkOpenResults(vqBaseFilter* source);
    virtual void onOpenResult(bool ok);
    // Makers of the player; the base makes nothing. A made filter comes autoreleased.
    virtual vqBaseFilter* createSourceFilter(const char* url);
    virtual vqBaseFilter* createFilterFor(vqBasePin* pin, int32_t sampleKind, int32_t mediaKind);
    virtual vqMediaEventQueue* getEventQueue();
    // Sends command s to the render filters; the event kind follows the manager's state.
    virtual bool issueCommand(int32_t s);
    virtual void closeGraph();
    // The owner's view of the manager's events; nothing in the base.
    virtual void onEvent(vqMediaEvent*) {}
    virtual bool onSourceEvent(vqMediaEvent* event);
    virtual bool onFilterEvent(vqMediaEvent* event);
    virtual bool getCloseRequested() const { return closeRequested_.load(); }
    // The same for filter threads, which must not make virtual calls on a manager that may be going.
    bool closeRequestedFlag() const { return closeRequested_.load(); }
    virtual bool isCloseRequested() const { return getCloseRequested(); }
    // Stops every filter and lets go of them once their threads have ended, without waiting here.
    virtual void clearFilters();

    // Filters' threads reach the manager only through these, never through a virtual operation, so that
    // they may still do so while a derived manager is being destroyed (its filters are detached only once
    // the base destructor runs).
    void postEvent(int32_t kind, int64_t value, int64_t extra, vqRefObject* source);
    vqReferenceClock* graphClock() const { return clock_.load(); }
    int32_t serialOfSource(int index) const;
    // The device of a kind, retained; null when there is none.
    vqBaseMediaDevice* retainedDevice(int32_t kind) const;
    // FFmpeg's I/O interrupt check with the manager as its opaque pointer: a blocking open or read of a
    // source gives up once the graph is being closed.
    static int interruptCheck(void* manager);

protected:
    ~vqMediaShowManager() override;

private:
    static vqBaseSourceFilter* asSource(vqBaseFilter* filter);
    vqBaseFilter* filterOf(vqRefObject* source) const;
    vqMediaEventQueue* eventQueue();
    bool offerUrl(vqBaseFilter* filter, const char* url, bool autoOpen);
    int sourceFilterCount() const;

    std::vector<vqBaseFilter*> filters_;  // one reference each
    mutable std::mutex devicesLock_;  // render threads look devices up
    std::vector<vqBaseMediaDevice*> devices_;  // one reference each; guarded by devicesLock_
    bool built_ = false;
    int32_t state_ = kMediaNew;
    int32_t pendingSources_ = 0;
    // Read by filters' threads (the current serial of a source).
    std::atomic<int32_t> sourceCount_{0};
    std::array<std::atomic<vqBaseSourceFilter*>, kMaxSources> sources_{};  // no references: the list holds them
    std::mutex queueLock_;  // filters' threads may make the queue
    std::atomic<vqMediaEventQueue*> eventQueue_{nullptr};
    std::atomic<vqReferenceClock*> clock_{nullptr};
    std::atomic<bool> closeRequested_{false};
    bool registered_ = false;
    bool releaseWhenClosed_ = false;
};
