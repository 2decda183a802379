#include "SyncScreenSvr/media/vqBaseMediaRenderFilter.h"

#include "SyncScreenSvr/media/vqBaseMediaDevice.h"
#include "SyncScreenSvr/media/vqFrameOffer.h"
#include "SyncScreenSvr/media/vqMediaSample.h"

vqBaseMediaInputPin::vqBaseMediaInputPin(int32_t sampleKind) {
    setName(sampleKind == kVideoFrames ? "vqBaseVideoInputPin" : "vqBaseAudioInputPin");
    setSampleKind(sampleKind);
    setMediaKind(kAnyMedia);
}

bool vqBaseMediaInputPin::acceptMediaType(vqBasePin* from, int32_t sampleKind, int32_t mediaKind,
                                          int32_t* outSampleKind, int32_t* outMediaKind) {
    return vqFrameOffer::ofPin(this, from, sampleKind, mediaKind, outSampleKind, outMediaKind);
}

vqBaseMediaRenderFilter::vqBaseMediaRenderFilter() {
    setName("vqBaseMediaRenderFilter");
}

vqBaseMediaRenderFilter::~vqBaseMediaRenderFilter() {
    if (device_) {
        device_->release();
    }
}

bool vqBaseMediaRenderFilter::setShowManager(vqMediaShowManager* manager) {
    vqBaseRenderFilter::setShowManager(manager);
    if (!input_) {
        vqRef<vqBasePin> pin(createInputPin());
        if (pin && pin->setFilter(this) && addPin(pin.get())) {
            input_ = static_cast<vqBaseMediaInputPin*>(pin.get());
        }
    }
    return true;
}

bool vqBaseMediaRenderFilter::isConnectedInput() const {
    return input_ && input_->isConnected();
}

bool vqBaseMediaRenderFilter::isCurrent(vqMediaSample* sample) const {
    auto* data = dynamic_cast<vqMediaFrameSampleData*>(sample->getData());
    return data && input_->isCurrentSerial(data->serial());
}

AVFrame* vqBaseMediaRenderFilter::frameOf(vqMediaSample* sample) {
    auto* data = sample ? dynamic_cast<vqMediaFrameSampleData*>(sample->getData()) : nullptr;
    return data ? data->frame() : nullptr;
}

bool vqBaseMediaRenderFilter::beginStep(vqBaseMediaDeviceParam** param, int* wait) {
    *wait = 10;
    int32_t state = getState();
    if (isIdle() || !input_ || (state != kMediaPaused && state != kMediaRunning)) {
        return false;
    }
    if (!device_) {
        device_ = retainedGraphDevice(deviceKind());
    }
    *param = device_ ? device_->getDeviceParam() : nullptr;
    if (!*param) {
        // Nothing takes the frames (no device, or one without a format, as a picture device without a
        // window): the queue drains, so that the decoder never waits on it.
        while (vqMediaSample* sample = input_->takeSample()) {
            sample->release();
        }
        return false;
    }
    return true;
}
