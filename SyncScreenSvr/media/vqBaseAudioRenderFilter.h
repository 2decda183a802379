#pragma once

#include "SyncScreenSvr/media/vqBaseMediaRenderFilter.h"

#include <cstdint>

struct SwrContext;
class vqBaseAudioMediaDeviceFrameData;
class vqBaseAudioMediaDeviceParam;

// Plays decoded sound on the audio device, converted to the device's format, as soon as it comes. Its
// clock, when the graph takes it, stands at the end of the sound last handed to the device, so that
// pictures follow the sound.
class vqBaseAudioRenderFilter : public vqBaseMediaRenderFilter {
public:
    vqBaseAudioRenderFilter();
    bool isAudioRenderer() const override { return isConnectedInput(); }
    vqReferenceClock* createClock() override;

protected:
    ~vqBaseAudioRenderFilter() override;
    int onStep() override;
    vqBasePin* createInputPin() override;
    int32_t deviceKind() const override;
    virtual void renderFrame(vqBaseAudioMediaDeviceParam* param, AVFrame* frame);
    virtual void presentFrame(vqBaseAudioMediaDeviceParam* param, const uint8_t* data, int size);
    virtual void resetConverter();

private:
    bool ensureConverter(vqBaseAudioMediaDeviceParam* param, const AVFrame* frame, int need);
    void releaseCurrent();

    vqMediaSample* current_ = nullptr;  // one reference
    SwrContext* resampler_ = nullptr;
    uint8_t* buffer_ = nullptr;
    int capacity_ = 0;                                   // samples
    vqBaseAudioMediaDeviceFrameData* record_ = nullptr;  // one reference
    int channels_ = 0;
    int sampleRate_ = 0;
    int bitsPerSample_ = 0;
    // What the resampler was made for.
    int inputFormat_ = -1;
    int inputRate_ = 0;
    int inputChannels_ = 0;
};
