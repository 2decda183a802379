#include "SyncScreenSvr/media/vqBaseSourceFilter.h"

#include "SyncScreenSvr/media/vqBasePin.h"
#include "SyncScreenSvr/media/vqMediaLog.h"

#include <mutex>

vqBaseSourceFilter::vqBaseSourceFilter() {
    setName("vqBaseSourceFilter");
    setFilterKind(kSourceFilter);
}

bool vqBaseSourceFilter::addPin(vqBasePin* pin) {
    return pin && pin->getDirection() == vqBasePin::kOutput && vqBaseFilter::addPin(pin);
}

bool vqBaseSourceFilter::seek(int64_t position) {
    std::lock_guard guard(lock_);
    pendingSeek_ = position;
    return true;
}

void vqBaseSourceFilter::commitSeek() {
    std::lock_guard guard(lock_);
    ++serial_;
    seekPending_ = true;
}

bool vqBaseSourceFilter::open(const std::string& url) {
    if (openState_.load() >= kOpenRequested) {
        return false;
    }
    {
        std::lock_guard guard(lock_);
        url_ = url;
    }
    openState_ = kOpenRequested;
    if (!isStarted()) {
        startThread();
    }
    return true;
}

std::string vqBaseSourceFilter::url() {
    std::lock_guard guard(lock_);
    return url_;
}

void vqBaseSourceFilter::setSourceId(int32_t id) {
    sourceId_ = id;
    for (int i = 0; i < getPinCount(); ++i) {
        getPin(i)->setSourceId(id);
    }
}

void vqBaseSourceFilter::onSeeking(int64_t position) {
    sync_media_log(2, "-------------Filter [%s] onSeeking seekpos=%lld......-------------\r\n", name().c_str(),
                   static_cast<long long>(position));
}

void vqBaseSourceFilter::onOpened(bool ok) { openState_ = ok ? kOpen : kOpenFailed; }

int vqBaseSourceFilter::onStep() {
    if (openState_.load() == kOpenRequested && !url().empty()) {
        return onOpenSource();
    }
    if (openState_.load() < kOpen || isIdle()) {
        return 10;
    }
    int64_t position = 0;
    bool pending = false;
    {
        std::lock_guard guard(lock_);
        position = pendingSeek_;
        pending = seekPending_;
    }
    if (pending) {
        onSeeking(position);
        std::lock_guard guard(lock_);
        pendingSeek_ = 0;
        seekPending_ = false;
    }
    return onReadFrame();
}
