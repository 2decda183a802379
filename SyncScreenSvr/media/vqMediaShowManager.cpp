#include "SyncScreenSvr/media/vqMediaShowManager.h"

#include "SyncScreenSvr/core/vqSyncTime.h"
#include "SyncScreenSvr/media/vqBaseFilter.h"
#include "SyncScreenSvr/media/vqBaseMediaDevice.h"
#include "SyncScreenSvr/media/vqBasePin.h"
#include "SyncScreenSvr/media/vqBaseSourceFilter.h"
#include "SyncScreenSvr/media/vqMediaEvent.h"
#include "SyncScreenSvr/media/vqMediaLog.h"
#include "SyncScreenSvr/media/vqReferenceClock.h"

#include <algorithm>
#include <cinttypes>

namespace {

// How long stopped filters get to end before the first one still running is named in the log.
constexpr int64_t kEndGraceMicros = 200000;

// Holds the filters of a closed graph, and the clock their threads may still read, until every filter's
// thread has ended; then lets them all go at once, so no filter is destroyed while a neighbour's thread
// still hands it samples. It steps in the roll and never blocks the thread that closed the graph.
class vqEndedFilterReaper : public vqRefObject {
public:
    vqEndedFilterReaper(std::vector<vqBaseFilter*> filters, vqReferenceClock* clock)
        : filters_(std::move(filters)), clock_(clock), since_(vqSyncTime::monotonicMicros()) {
        if (clock_) {
            clock_->retain();
        }
    }

    int onRollStep(float) override {
        auto running = std::find_if(filters_.begin(), filters_.end(), [](vqBaseFilter* f) { return !f->isEnded(); });
        if (running == filters_.end()) {
            removeFromRoll();
            autorelease();
            return 0;
        }
        if (!reported_ && vqSyncTime::monotonicMicros() - since_ > kEndGraceMicros) {
            reported_ = true;
            sync_media_log(0, "***********************close error filter %s[0x%08" PRIxPTR "] is can't end!!!!!\r\n",
                           (*running)->name().c_str(), reinterpret_cast<uintptr_t>(*running));
        }
        return 10;
    }

protected:
    ~vqEndedFilterReaper() override {
        for (vqBaseFilter* filter : filters_) {
            filter->release();
        }
        if (clock_) {
            clock_->release();
        }
    }

private:
    std::vector<vqBaseFilter*> filters_;  // one reference each
    vqReferenceClock* clock_;
    const int64_t since_;
    bool reported_ = false;
};

int32_t commandEventKind(int32_t state) {
    switch (state) {
        case kMediaPausing:
            return vqMediaEvent::kPause;
        case kMediaStarting:
            return vqMediaEvent::kRun;
        case kMediaClosing:
            return vqMediaEvent::kClose;
        default:
            return -1;
    }
}

}  // namespace

vqMediaShowManager::vqMediaShowManager() = default;

vqMediaShowManager::~vqMediaShowManager() {
    clearFilters();
    if (vqMediaEventQueue* queue = eventQueue_.load()) {
        queue->abort();
        queue->release();
    }
    if (vqReferenceClock* clock = clock_.load()) {
        clock->release();
    }
    clearDevices();
}

vqBaseSourceFilter* vqMediaShowManager::asSource(vqBaseFilter* filter) {
    return filter && filter->getFilterKind() == vqBaseFilter::kSourceFilter ? dynamic_cast<vqBaseSourceFilter*>(filter)
                                                                           : nullptr;
}

vqBaseFilter* vqMediaShowManager::filterOf(vqRefObject* source) const {
    for (vqBaseFilter* filter : filters_) {
        if (static_cast<vqRefObject*>(filter) == source) {
            return filter;
        }
    }
    return nullptr;
}

int vqMediaShowManager::onRollStep(float) {
    vqMediaEvent* event = pollEvent();
    if (!event) {
        return 10;
    }
    if (event->kind() == vqMediaEvent::kClose && event->value() != 0) {
        closeGraph();
        onEvent(event);
        if (releaseWhenClosed_) {
            removeFromRoll();
            releaseWhenClosed_ = false;
            autorelease();
        }
        return 0;
    }
    onEvent(event);
    return 0;
}

bool vqMediaShowManager::addFilter(vqBaseFilter* filter) {
    if (built_ || !filter || !filter->setShowManager(this)) {
        return false;
    }
    filter->retain();
    filters_.push_back(filter);
    return true;
}

vqBaseFilter* vqMediaShowManager::getFilter(int index) const {
    return index >= 0 && index < getFilterCount() ? filters_[static_cast<size_t>(index)] : nullptr;
}

bool vqMediaShowManager::removeFilterAt(int index) {
    vqBaseFilter* filter = getFilter(index);
    if (!filter) {
        return false;
    }
    filters_.erase(filters_.begin() + index);
    // The list's reference goes to the filter's thread, which lets it go once it has ended.
    filter->stop();
    return true;
}

bool vqMediaShowManager::removeFilter(vqBaseFilter* filter) { return removeFilterAt(indexOfFilter(filter)); }

int vqMediaShowManager::indexOfFilter(vqBaseFilter* filter) const {
    auto found = std::find(filters_.begin(), filters_.end(), filter);
    return !filter || found == filters_.end() ? -1 : static_cast<int>(found - filters_.begin());
}

vqBaseFilter* vqMediaShowManager::findVideoRenderer() const {
    auto found = std::find_if(filters_.begin(), filters_.end(), [](vqBaseFilter* f) { return f->isVideoRenderer(); });
    return found == filters_.end() ? nullptr : *found;
}

vqBaseFilter* vqMediaShowManager::findAudioRenderer() const {
    auto found = std::find_if(filters_.begin(), filters_.end(), [](vqBaseFilter* f) { return f->isAudioRenderer(); });
    return found == filters_.end() ? nullptr : *found;
}

vqBaseSourceFilter* vqMediaShowManager::getSource(int index) const {
    return index >= 0 && index < sourceCount_ ? sources_[static_cast<size_t>(index)].load() : nullptr;
}

int32_t vqMediaShowManager::getSourceSerial(int index) const { return serialOfSource(index); }

int32_t vqMediaShowManager::serialOfSource(int index) const {
    vqBaseSourceFilter* source =
        index >= 0 && index < sourceCount_.load() ? sources_[static_cast<size_t>(index)].load() : nullptr;
    return source ? source->getSerial() : -1;
}

int vqMediaShowManager::sourceFilterCount() const {
    return static_cast<int>(std::count_if(filters_.begin(), filters_.end(), [](vqBaseFilter* f) { return asSource(f); }));
}

bool vqMediaShowManager::offerUrl(vqBaseFilter* filter, const char* url, bool autoOpen) {
    vqBaseSourceFilter* source = asSource(filter);
    if (!source || !source->open(url)) {
        return false;
    }
    if (autoOpen) {
        beginOpen();
    }
    return true;
}

bool vqMediaShowManager::open(const char* url, bool autoOpen) {
    closeRequested_ = false;
    if (state_ > kMediaFailed) {
        return false;
    }
    if (!registered_) {
        startRoll();
        registered_ = true;
    }
    if (!url) {
        return false;
    }
    for (vqBaseFilter* filter : filters_) {
        if (offerUrl(filter, url, autoOpen)) {
            return true;
        }
    }
    // The source table has room for 16: a 17th source is refused as a failed open.
    if (sourceFilterCount() >= kMaxSources) {
        postEvent(vqMediaEvent::kOpen, -1, 0, nullptr);
        return false;
    }
    vqBaseFilter* created = createSourceFilter(url);
    return created && addFilter(created) && offerUrl(created, url, autoOpen);
}

bool vqMediaShowManager::beginOpen() {
    if (state_ > kMediaFailed) {
        return false;
    }
    state_ = kMediaOpening;
    checkOpenResults(nullptr);
    return true;
}

bool vqMediaShowManager::checkOpenResults(vqBaseFilter*) {
    if (state_ != kMediaOpening) {
        return false;
    }
    bool opened = false;
    bool failed = false;
    for (vqBaseFilter* filter : filters_) {
        vqBaseSourceFilter* source = asSource(filter);
        if (!source) {
            continue;
        }
        // A source that has opened counts once its report has entered it in the table: the table is what
        // the commands count on. The last report ends the phase.
        bool entered = std::find(sources_.begin(), sources_.end(), source) != sources_.end();
        if (source->isOpening() || (source->isOpened() && !entered && sourceCount_ < kMaxSources)) {
            return true;
        }
        opened = opened || source->isOpened();
        failed = failed || source->isOpenFailed();
    }
    onOpenResult(opened && !failed);
    return true;
}

void vqMediaShowManager::onOpenResult(bool ok) {
    state_ = ok ? kMediaOpened : kMediaFailed;
    postEvent(vqMediaEvent::kOpen, ok ? 1 : -1, 0, nullptr);
}

bool vqMediaShowManager::connectPins(vqBasePin* output, vqBasePin* input) {
    if (!output || !input || indexOfFilter(output->getFilter()) < 0 || indexOfFilter(input->getFilter()) < 0) {
        return false;
    }
    return output->connect(input);
}

bool vqMediaShowManager::build() {
    if (state_ < kMediaOpened || state_ == kMediaBuilding) {
        return false;
    }
    if (built_) {
        return true;
    }
    state_ = kMediaBuilding;
    postEvent(vqMediaEvent::kBuild, 0, 0, nullptr);
    bool ok = true;
    for (size_t i = 0; ok && i < filters_.size(); ++i) {
        vqBaseSourceFilter* source = asSource(filters_[i]);
        if (source && source->isOpened() && !source->reachesSink(nullptr)) {
            ok = source->buildDownstream();
        }
    }
    built_ = ok;
    state_ = ok ? kMediaBuilt : kMediaOpened;
    postEvent(vqMediaEvent::kBuild, ok ? 1 : -1, 0, nullptr);
    return ok;
}

void vqMediaShowManager::dumpGraph(std::string& out) {
    for (vqBaseFilter* filter : filters_) {
        if (asSource(filter)) {
            filter->dumpGraph(0, out);
        }
    }
}

bool vqMediaShowManager::clearClock() {
    if (vqReferenceClock* clock = clock_.exchange(nullptr)) {
        clock->release();
    }
    for (vqBaseFilter* filter : filters_) {
        filter->releaseClock();
    }
    return true;
}

bool vqMediaShowManager::setupClock() {
    if (state_ < kMediaBuilt) {
        return false;
    }
    clearClock();
    for (int32_t kind : {vqBaseFilter::kSourceFilter, vqBaseFilter::kRenderFilter}) {
        for (vqBaseFilter* filter : filters_) {
            if (filter->getFilterKind() != kind || !filter->isConnectedDownstream(nullptr)) {
                continue;
            }
            if (vqReferenceClock* own = filter->createClock()) {
                own->retain();
                clock_ = own;
                return true;
            }
        }
    }
    clock_ = new vqReferenceClock;
    return true;
}

bool vqMediaShowManager::play() {
    if (state_ == kMediaPaused) {
        state_ = kMediaStarting;
        return issueCommand(kMediaStarting);
    }
    if (state_ < kMediaOpened || state_ == kMediaBuilding) {
        return false;
    }
    if ((!built_ && !build()) || !prepareDevices() || (!clock_ && !setupClock())) {
        return false;
    }
    if (state_ != kMediaBuilt) {
        return false;
    }
    // Paused first, so every filter's thread starts and the renderers have their first samples; the run
    // command follows once all sources have paused.
    state_ = kMediaStarting;
    return issueCommand(kMediaPausing);
}

void vqMediaShowManager::pause() {
    if (state_ == kMediaRunning) {
        state_ = kMediaPausing;
        issueCommand(kMediaPausing);
    }
}

bool vqMediaShowManager::close() {
    closeRequested_ = true;
    if (state_ == kMediaPaused || state_ == kMediaRunning) {
        state_ = kMediaClosing;
        return issueCommand(kMediaClosing);
    }
    // Nothing runs that a close command would have to reach: stop the filters now, and report the close,
    // so that the owner, and closeAndRelease, learn that it has finished.
    closeGraph();
    postEvent(vqMediaEvent::kClose, 1, 0, nullptr);
    return true;
}

bool vqMediaShowManager::closeAndRelease() {
    if (!close()) {
        return false;
    }
    releaseWhenClosed_ = true;
    return true;
}

bool vqMediaShowManager::seek(int64_t position) {
    for (vqBaseFilter* filter : filters_) {
        if (filter->getFilterKind() == vqBaseFilter::kRenderFilter && filter->isConnectedDownstream(nullptr) &&
            !filter->seek(position)) {
            return true;
        }
    }
    for (vqBaseFilter* filter : filters_) {
        filter->commitSeek();
    }
    return true;
}

int64_t vqMediaShowManager::getClockTime() const {
    vqReferenceClock* clock = clock_.load();
    return clock ? clock->time() : 0;
}

vqMediaEvent* vqMediaShowManager::waitEvent() {
    for (;;) {
        vqMediaEvent* event = eventQueue_.load() ? getEventQueue()->waitEvent() : nullptr;
        if (!event || !filterEvent(event)) {
            return event;
        }
    }
}

vqMediaEvent* vqMediaShowManager::pollEvent() {
    for (;;) {
        vqMediaEvent* event = eventQueue_.load() ? getEventQueue()->pollEvent() : nullptr;
        if (!event || !filterEvent(event)) {
            return event;
        }
    }
}

vqBaseFilter* vqMediaShowManager::findOrCreateFilterFor(vqBasePin* pin, int32_t sampleKind, int32_t mediaKind) {
    for (vqBaseFilter* filter : filters_) {
        if (!asSource(filter) && filter->canAccept(pin, sampleKind, mediaKind)) {
            return filter;
        }
    }
    vqBaseFilter* created = createFilterFor(pin, sampleKind, mediaKind);
    return created && addFilter(created) ? created : nullptr;
}

vqBaseMediaDevice* vqMediaShowManager::findDevice(int32_t kind) const {
    std::lock_guard guard(devicesLock_);
    auto found = std::find_if(devices_.begin(), devices_.end(),
                              [kind](vqBaseMediaDevice* d) { return d->getDeviceKind() == kind; });
    return found == devices_.end() ? nullptr : *found;
}

vqBaseMediaDevice* vqMediaShowManager::retainedDevice(int32_t kind) const {
    std::lock_guard guard(devicesLock_);
    auto found = std::find_if(devices_.begin(), devices_.end(),
                              [kind](vqBaseMediaDevice* d) { return d->getDeviceKind() == kind; });
    if (found == devices_.end()) {
        return nullptr;
    }
    (*found)->retain();
    return *found;
}

void vqMediaShowManager::addDevice(vqBaseMediaDevice* device) {
    std::lock_guard guard(devicesLock_);
    if (!device || std::find(devices_.begin(), devices_.end(), device) != devices_.end()) {
        return;
    }
    device->retain();
    devices_.push_back(device);
}

int vqMediaShowManager::getDeviceCount() const {
    std::lock_guard guard(devicesLock_);
    return static_cast<int>(devices_.size());
}

vqBaseMediaDevice* vqMediaShowManager::getDevice(int index) const {
    std::lock_guard guard(devicesLock_);
    return index >= 0 && index < static_cast<int>(devices_.size()) ? devices_[static_cast<size_t>(index)] : nullptr;
}

void vqMediaShowManager::removeDevice(vqBaseMediaDevice* device) {
    vqBaseMediaDevice* removed = nullptr;
    {
        std::lock_guard guard(devicesLock_);
        auto found = std::find(devices_.begin(), devices_.end(), device);
        if (found != devices_.end()) {
            removed = *found;
            devices_.erase(found);
        }
    }
    if (removed) {
        removed->release();
    }
}

void vqMediaShowManager::clearDevices() {
    std::vector<vqBaseMediaDevice*> cleared;
    {
        std::lock_guard guard(devicesLock_);
        cleared.swap(devices_);
    }
    for (vqBaseMediaDevice* device : cleared) {
        device->release();
    }
}

bool vqMediaShowManager::filterEvent(vqMediaEvent* event) { return onSourceEvent(event) || onFilterEvent(event); }

vqBaseFilter* vqMediaShowManager::createSourceFilter(const char*) { return nullptr; }

vqBaseFilter* vqMediaShowManager::createFilterFor(vqBasePin*, int32_t, int32_t) { return nullptr; }

vqMediaEventQueue* vqMediaShowManager::getEventQueue() { return eventQueue(); }

vqMediaEventQueue* vqMediaShowManager::eventQueue() {
    std::lock_guard guard(queueLock_);
    if (!eventQueue_.load()) {
        eventQueue_ = new vqMediaEventQueue;
    }
    return eventQueue_.load();
}

void vqMediaShowManager::postEvent(int32_t kind, int64_t value, int64_t extra, vqRefObject* source) {
    eventQueue()->post(kind, value, extra, source);
}

bool vqMediaShowManager::issueCommand(int32_t s) {
    pendingSources_ = getSourceCount();
    int32_t kind = commandEventKind(state_);
    if (kind < 0) {
        return false;
    }
    postEvent(kind, 0, 0, nullptr);
    // The list is copied: a command may make a filter leave the graph.
    std::vector<vqBaseFilter*> renderers;
    for (vqBaseFilter* filter : filters_) {
        if (filter->getFilterKind() == vqBaseFilter::kRenderFilter) {
            renderers.push_back(filter);
        }
    }
    for (vqBaseFilter* renderer : renderers) {
        if (!renderer->followState(s)) {
            postEvent(kind, -1, 0, nullptr);
            return false;
        }
    }
    return true;
}

void vqMediaShowManager::closeGraph() {
    sourceCount_ = 0;
    for (auto& source : sources_) {
        source = nullptr;
    }
    clearFilters();
}

bool vqMediaShowManager::onSourceEvent(vqMediaEvent* event) {
    if (event->kind() != vqMediaEvent::kOpen || !event->source()) {
        return false;
    }
    if (event->value() == 1) {
        vqBaseSourceFilter* source = asSource(filterOf(event->source()));
        int32_t index = sourceCount_.load();
        if (source && index < kMaxSources) {
            sources_[static_cast<size_t>(index)] = source;
            source->setSourceId(index);
            sourceCount_ = index + 1;
        }
    }
    if (event->value() != 0) {
        checkOpenResults(nullptr);
    }
    return true;
}

bool vqMediaShowManager::onFilterEvent(vqMediaEvent* event) {
    int32_t kind = event->kind();
    if (kind != vqMediaEvent::kRun && kind != vqMediaEvent::kPause && kind != vqMediaEvent::kClose) {
        return false;
    }
    int64_t value = event->value();
    if (event->source()) {
        if (value == 1) {
            vqBaseFilter* filter = filterOf(event->source());
            if (filter && filter->getFilterKind() == vqBaseFilter::kSourceFilter && --pendingSources_ == 0) {
                if (kind == vqMediaEvent::kPause && state_ == kMediaStarting) {
                    issueCommand(kMediaStarting);
                } else {
                    postEvent(kind, 1, 0, nullptr);
                }
            }
        } else if (value != 0) {
            postEvent(kind, -1, 0, nullptr);
        }
        return true;
    }
    if (value == 1) {
        if (kind == vqMediaEvent::kRun) {
            state_ = kMediaRunning;
            if (vqReferenceClock* clock = clock_.load()) {
                clock->run();
            }
        } else if (kind == vqMediaEvent::kPause) {
            state_ = kMediaPaused;
            if (vqReferenceClock* clock = clock_.load()) {
                clock->pause();
            }
        } else {
            state_ = kMediaClosed;
        }
    } else if (value == -1) {
        state_ = kMediaFailed;
    }
    return false;
}

void vqMediaShowManager::clearFilters() {
    if (filters_.empty()) {
        return;
    }
    std::vector<vqBaseFilter*> stopped;
    stopped.swap(filters_);
    for (vqBaseFilter* filter : stopped) {
        filter->detachShowManager(this);
        // Producers waiting for a free sample would never see the stop.
        filter->abortInputAllocators();
        filter->retain();
        // The list's reference goes to the filter's thread, which gives it up when it ends.
        filter->stop();
    }
    auto* reaper = new vqEndedFilterReaper(std::move(stopped), clock_.load());
    reaper->startRoll();
}

int vqMediaShowManager::interruptCheck(void* manager) {
    return manager && static_cast<vqMediaShowManager*>(manager)->isCloseRequested() ? 1 : 0;
}
