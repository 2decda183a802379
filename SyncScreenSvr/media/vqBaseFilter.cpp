#include "SyncScreenSvr/media/vqBaseFilter.h"

#include "SyncScreenSvr/media/vqBasePin.h"
#include "SyncScreenSvr/media/vqMediaEvent.h"
#include "SyncScreenSvr/media/vqMediaLog.h"
#include "SyncScreenSvr/media/vqMediaSampleAllocator.h"
#include "SyncScreenSvr/media/vqMediaShowManager.h"
#include "SyncScreenSvr/media/vqReferenceClock.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace {

uintptr_t addressOf(const void* object) { return reinterpret_cast<uintptr_t>(object); }

// What a completed or begun transition reports, and the state it leaves the filter in (-1: unchanged).
struct Report {
    int32_t kind;
    int32_t value;
    int32_t state;
};

// States 5 to 12 come in pairs, begun and done: building and built report a build, pausing and paused a
// pause, starting and running a run, closing and closed a close.
constexpr int32_t kEventOfState[] = {vqMediaEvent::kBuild, vqMediaEvent::kBuild, vqMediaEvent::kPause,
                                     vqMediaEvent::kPause, vqMediaEvent::kRun,   vqMediaEvent::kRun,
                                     vqMediaEvent::kClose, vqMediaEvent::kClose};

Report reportOf(int32_t s, bool ok) {
    int32_t done = ok ? 1 : -1;
    if (s < kMediaBuilding || s > kMediaClosed) {
        return {vqMediaEvent::kOther, done, -1};
    }
    int32_t kind = kEventOfState[s - kMediaBuilding];
    bool begun = (s - kMediaBuilding) % 2 == 0;
    return begun ? Report{kind, 0, -1} : Report{kind, done, ok ? s : kMediaFailed};
}

}  // namespace

vqBaseFilter::vqBaseFilter() = default;

vqBaseFilter::~vqBaseFilter() {
    sync_media_log(2, "-------------Filter [%s] free......-------------\r\n", name_.c_str());
    releaseClock();
    for (vqBasePin* pin : pins_) {
        pin->release();
    }
    pins_.clear();
}

bool vqBaseFilter::onStart() {
    sync_media_log(2, "-------------Filter [%s] onStart......-------------\r\n", name_.c_str());
    return true;
}

void vqBaseFilter::onEnd() { sync_media_log(2, "-------------Filter [%s] onEnd......-------------\r\n", name_.c_str()); }

int vqBaseFilter::onStep() { return isIdle() ? 10 : -1; }

void vqBaseFilter::dumpGraph(int depth, std::string& out) {
    std::string indent(static_cast<size_t>(std::max(depth, 0)), '\t');
    char line[1024];
    std::snprintf(line, sizeof(line), "%s==>%s[0x%08" PRIxPTR "]\r\n", indent.c_str(), name_.c_str(), addressOf(this));
    out += line;
    indent += '\t';
    for (int i = 0; i < getOutputPinCount(); ++i) {
        vqBasePin* pin = getOutputPin(i);
        if (!pin) {
            continue;
        }
        std::snprintf(line, sizeof(line), "%s%s[0x%08" PRIxPTR "](%d:%d)", indent.c_str(), pin->name().c_str(),
                      addressOf(pin), pin->getSourceId(), pin->getStreamIndex());
        std::string text = line;
        vqBasePin* peer = pin->getPeer();
        if (!pin->isConnected() || !peer) {
            text += "==>X\r\n";
        } else {
            vqBaseFilter* owner = peer->getFilter();
            std::snprintf(line, sizeof(line), "==>%s[0x%08" PRIxPTR "](%s[0x%08" PRIxPTR "])\r\n", peer->name().c_str(),
                          addressOf(peer), owner ? owner->name().c_str() : "", addressOf(owner));
            text += line;
        }
        out += text;
    }
    for (vqBaseFilter* downstream : downstreamFilters()) {
        downstream->dumpGraph(depth + 1, out);
    }
}

bool vqBaseFilter::activate() {
    bool prepared = prepare();
    if (!isStarted()) {
        return startThread();
    }
    return prepared;
}

bool vqBaseFilter::enterPaused() {
    setState(kMediaPaused);
    return true;
}

bool vqBaseFilter::enterRunning() {
    setState(kMediaRunning);
    return true;
}

bool vqBaseFilter::enterClosed() {
    setState(kMediaClosed);
    abortInputAllocators();
    return true;
}

bool vqBaseFilter::setShowManager(vqMediaShowManager* manager) {
    std::lock_guard guard(managerLock_);
    showManager_ = manager;
    return true;
}

void vqBaseFilter::detachShowManager(vqMediaShowManager*) {
    std::lock_guard guard(managerLock_);
    showManager_ = nullptr;
}

void vqBaseFilter::postEvent(int32_t kind, int64_t value, int64_t extra, vqRefObject* source) {
    std::lock_guard guard(managerLock_);
    if (vqMediaShowManager* manager = showManager_.load()) {
        manager->postEvent(kind, value, extra, source);
    }
}

std::vector<vqBaseFilter*> vqBaseFilter::downstreamFilters() const {
    std::vector<vqBaseFilter*> found;
    for (int i = 0; i < getOutputPinCount(); ++i) {
        vqBasePin* pin = getOutputPin(i);
        vqBasePin* peer = pin && pin->isConnected() ? pin->getPeer() : nullptr;
        vqBaseFilter* owner = peer ? peer->getFilter() : nullptr;
        if (owner && std::find(found.begin(), found.end(), owner) == found.end()) {
            found.push_back(owner);
        }
    }
    return found;
}

bool vqBaseFilter::connectToInputs(vqBasePin* outputPin, vqBaseFilter* downstream) {
    for (int i = 0; i < downstream->getInputPinCount(); ++i) {
        if (outputPin->connect(downstream->getInputPin(i))) {
            return true;
        }
    }
    return false;
}

bool vqBaseFilter::buildDownstream() {
    vqMediaShowManager* manager = getShowManager();
    if (!manager) {
        return false;
    }
    if (getOutputPinCount() == 0) {
        return true;
    }
    std::vector<vqBaseFilter*> noted;
    auto note = [&noted](vqBaseFilter* filter) {
        if (std::find(noted.begin(), noted.end(), filter) == noted.end()) {
            noted.push_back(filter);
        }
    };
    for (int i = 0; i < getOutputPinCount(); ++i) {
        vqBasePin* pin = getOutputPin(i);
        if (!pin) {
            continue;
        }
        if (pin->isConnected()) {
            if (vqBasePin* peer = pin->getPeer(); peer && peer->getFilter()) {
                note(peer->getFilter());
            }
            continue;
        }
        vqBaseFilter* found = manager->findOrCreateFilterFor(pin, -1, -1);
        if (found && found->isAutoConnect() && found->acceptUpstream(this, pin) && connectToInputs(pin, found)) {
            note(found);
        }
    }
    if (noted.empty()) {
        return false;
    }
    for (vqBaseFilter* filter : noted) {
        if (!filter->buildDownstream()) {
            return false;
        }
    }
    return true;
}

bool vqBaseFilter::connectTo(vqBasePin* outputPin, vqBaseFilter* downstream) {
    if (!downstream) {
        return false;
    }
    auto tryPin = [&](vqBasePin* pin) {
        return !pin->isConnected() && downstream->canAccept(pin, -1, -1) && downstream->acceptUpstream(this, pin) &&
               connectToInputs(pin, downstream);
    };
    if (outputPin) {
        return tryPin(outputPin);
    }
    bool connected = false;
    for (int i = 0; i < getOutputPinCount(); ++i) {
        if (vqBasePin* pin = getOutputPin(i); pin && tryPin(pin)) {
            connected = true;
        }
    }
    return connected;
}

bool vqBaseFilter::acceptUpstream(vqBaseFilter*, vqBasePin*) { return true; }

bool vqBaseFilter::canAccept(vqBasePin* outputPin, int32_t sampleKind, int32_t mediaKind) {
    if (!autoConnect_ || !outputPin) {
        return false;
    }
    for (int i = 0; i < getInputPinCount(); ++i) {
        vqBasePin* input = getInputPin(i);
        if (!input || input->isConnected() ||
            !input->acceptMediaType(outputPin, outputPin->getSampleKind(), outputPin->getMediaKind(), nullptr,
                                    nullptr)) {
            continue;
        }
        if (sampleKind == -1) {
            return true;
        }
        for (int j = 0; j < input->getLinkedPinCount(); ++j) {
            vqBasePin* linked = input->getLinkedPin(j);
            if (linked && !linked->isConnected() &&
                linked->acceptMediaType(nullptr, sampleKind, mediaKind, nullptr, nullptr)) {
                return true;
            }
        }
    }
    return false;
}

bool vqBaseFilter::seek(int64_t position) {
    for (int i = 0; i < getInputPinCount(); ++i) {
        vqBasePin* input = getInputPin(i);
        if (!input || !input->isConnected()) {
            continue;
        }
        vqBasePin* peer = input->getPeer();
        vqBaseFilter* upstream = peer ? peer->getFilter() : nullptr;
        if (!upstream || !upstream->seek(position)) {
            return false;
        }
    }
    return getInputPinCount() > 0;
}

std::vector<vqBasePin*> vqBaseFilter::outputsFrom(vqBasePin* inputPin) const {
    std::vector<vqBasePin*> outputs;
    if (inputPin) {
        for (int i = 0; i < inputPin->getLinkedPinCount(); ++i) {
            outputs.push_back(inputPin->getLinkedPin(i));
        }
    } else {
        for (int i = 0; i < getOutputPinCount(); ++i) {
            outputs.push_back(getOutputPin(i));
        }
    }
    outputs.erase(std::remove(outputs.begin(), outputs.end(), nullptr), outputs.end());
    return outputs;
}

bool vqBaseFilter::reachesSink(vqBasePin* inputPin) {
    std::vector<vqBasePin*> outputs = outputsFrom(inputPin);
    if (outputs.empty()) {
        return true;
    }
    for (vqBasePin* pin : outputs) {
        vqBasePin* peer = pin->isConnected() ? pin->getPeer() : nullptr;
        vqBaseFilter* owner = peer ? peer->getFilter() : nullptr;
        if (owner && owner->reachesSink(peer)) {
            return true;
        }
    }
    return false;
}

bool vqBaseFilter::isConnectedDownstream(vqBasePin* inputPin) {
    std::vector<vqBasePin*> outputs = outputsFrom(inputPin);
    return outputs.empty() ||
           std::any_of(outputs.begin(), outputs.end(), [](vqBasePin* pin) { return pin->isConnected(); });
}

bool vqBaseFilter::followState(int32_t s) {
    if (getShowManager() && getState() != kMediaFailed) {
        if (getState() == s || getState() == s + 1) {
            return true;
        }
        for (int i = 0; i < getOutputPinCount(); ++i) {
            vqBasePin* pin = getOutputPin(i);
            if (pin && pin->isConnected() && pin->getPinState() != s + 1) {
                return true;  // another branch has not arrived yet
            }
        }
        if (requestState(s)) {
            return true;
        }
    }
    notifyState(s + 1, false);
    return false;
}

bool vqBaseFilter::setState(int32_t s) {
    state_ = s;
    for (int i = 0; i < getInputPinCount(); ++i) {
        if (vqBasePin* input = getInputPin(i)) {
            input->setPinState(s);
        }
    }
    notifyState(s, true);
    return true;
}

vqReferenceClock* vqBaseFilter::getClock() {
    if (ownClock_) {
        return ownClock_;
    }
    std::lock_guard guard(managerLock_);
    vqMediaShowManager* manager = getShowManager();
    return manager ? manager->graphClock() : nullptr;
}

bool vqBaseFilter::isCurrentSourceSerial(int32_t sourceId, int32_t serial) {
    std::lock_guard guard(managerLock_);
    vqMediaShowManager* manager = getShowManager();
    return manager && manager->serialOfSource(sourceId) == serial;
}

vqBaseMediaDevice* vqBaseFilter::retainedGraphDevice(int32_t kind) {
    std::lock_guard guard(managerLock_);
    vqMediaShowManager* manager = getShowManager();
    return manager ? manager->retainedDevice(kind) : nullptr;
}

bool vqBaseFilter::isGraphClosing() {
    std::lock_guard guard(managerLock_);
    vqMediaShowManager* manager = getShowManager();
    return manager && manager->closeRequestedFlag();
}

void vqBaseFilter::setOwnClock(vqReferenceClock* clock) {
    releaseClock();
    ownClock_ = clock;
}

bool vqBaseFilter::releaseClock() {
    if (ownClock_) {
        ownClock_->release();
        ownClock_ = nullptr;
    }
    return true;
}

vqBasePin* vqBaseFilter::getPin(int index) const {
    return index >= 0 && index < getPinCount() ? pins_[static_cast<size_t>(index)] : nullptr;
}

bool vqBaseFilter::addPin(vqBasePin* pin) {
    if (!pin) {
        return false;
    }
    pin->retain();
    pins_.push_back(pin);
    return true;
}

bool vqBaseFilter::removePin(vqBasePin* pin) {
    auto found = std::find(pins_.begin(), pins_.end(), pin);
    if (found == pins_.end()) {
        return false;
    }
    pins_.erase(found);
    pin->release();
    return true;
}

void vqBaseFilter::abortInputAllocators() {
    for (int i = 0; i < getInputPinCount(); ++i) {
        vqBasePin* input = getInputPin(i);
        if (vqMediaSampleAllocator* allocator = input ? input->getAllocator() : nullptr) {
            allocator->setAborted(true);
        }
    }
}

void vqBaseFilter::resumeInputAllocators() {
    for (int i = 0; i < getInputPinCount(); ++i) {
        vqBasePin* input = getInputPin(i);
        if (vqMediaSampleAllocator* allocator = input ? input->getAllocator() : nullptr) {
            allocator->setAborted(false);
        }
    }
}

bool vqBaseFilter::isIdle() const {
    if (isStopRequested()) {
        return true;
    }
    int32_t state = getState();
    return state != kMediaPaused && state != kMediaRunning;
}

bool vqBaseFilter::requestState(int32_t s) {
    // Only the three commands are reported as begun: reporting another state here would record it as
    // reached and move the filters upstream.
    if (s != kMediaPausing && s != kMediaStarting && s != kMediaClosing) {
        return false;
    }
    notifyState(s, true);
    int32_t state = getState();
    switch (s) {
        case kMediaPausing:
            if (state != kMediaNew && state != kMediaBuilt && state != kMediaRunning) {
                return false;
            }
            state_ = kMediaPausing;
            if (!isStarted() && !activate()) {
                return false;
            }
            return enterPaused();
        case kMediaStarting:
            if (state != kMediaPaused) {
                return false;
            }
            state_ = kMediaStarting;
            return enterRunning();
        default:
            state_ = kMediaClosing;
            return enterClosed();
    }
}

bool vqBaseFilter::notifyUpstream(int32_t s) {
    for (int i = 0; i < getInputPinCount(); ++i) {
        vqBasePin* input = getInputPin(i);
        if (!input || !input->isConnected()) {
            continue;
        }
        vqBasePin* peer = input->getPeer();
        vqBaseFilter* upstream = peer ? peer->getFilter() : nullptr;
        if (upstream && !upstream->followState(s)) {
            return false;
        }
    }
    return true;
}

bool vqBaseFilter::notifyState(int32_t s, bool ok) {
    if (!getShowManager()) {
        return false;
    }
    Report report = reportOf(s, ok);
    if (report.state >= 0) {
        state_ = report.state;
    }
    postEvent(report.kind, report.value, 0, this);
    if (report.value == 1) {
        notifyUpstream(getState() - 1);
    }
    return true;
}
