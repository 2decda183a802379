#pragma once

#include "SyncScreenSvr/media/vqBaseRenderFilter.h"
#include "SyncScreenSvr/media/vqQueuedInputPin.h"

class vqBaseMediaDevice;
class vqBaseMediaDeviceParam;
class vqMediaSample;
struct AVFrame;

// The input of a video or audio render filter: frames of its kind, settling on a format by offers.
class vqBaseMediaInputPin : public vqQueuedInputPin {
public:
    explicit vqBaseMediaInputPin(int32_t sampleKind);
    bool acceptMediaType(vqBasePin* from, int32_t sampleKind, int32_t mediaKind, int32_t* outSampleKind,
                         int32_t* outMediaKind) override;

protected:
    ~vqBaseMediaInputPin() override = default;
};

// A render filter with one input and an output device that the show manager finds by kind. Without a
// device it drains its queue, so the filters upstream never wait on it.
class vqBaseMediaRenderFilter : public vqBaseRenderFilter {
public:
    vqBaseMediaRenderFilter();
    bool setShowManager(vqMediaShowManager* manager) override;
    bool isVideoRenderer() const override { return false; }
    bool isAudioRenderer() const override { return false; }

protected:
    ~vqBaseMediaRenderFilter() override;
    virtual vqBasePin* createInputPin() { return nullptr; }
    // The device's kind (vqBaseMediaDevice::kVideo or kAudio).
    virtual int32_t deviceKind() const = 0;
    // The common start of a step: true with the device's format when a frame may be handled now, else
    // false with the wait.
    bool beginStep(vqBaseMediaDeviceParam** param, int* wait);
    vqBaseMediaDevice* device() const { return device_; }
    vqBaseMediaInputPin* input() const { return input_; }
    bool isConnectedInput() const;
    // Whether the sample's frame is of the source's current serial.
    bool isCurrent(vqMediaSample* sample) const;
    static AVFrame* frameOf(vqMediaSample* sample);

private:
    vqBaseMediaInputPin* input_ = nullptr;  // the pin list holds it
    vqBaseMediaDevice* device_ = nullptr;   // one reference
};
