#pragma once

#include "SyncScreenSvr/core/vqRefObject.h"

#include <cstdint>

// The output format an output device expects, filled by the device and read by render filters.
class vqBaseMediaDeviceParam : public vqRefObject {
protected:
    ~vqBaseMediaDeviceParam() override = default;
};

class vqBaseAudioMediaDeviceParam : public vqBaseMediaDeviceParam {
public:
    // FFmpeg's sample format for whole-sample depths: 8 U8, 16 S16, 32 S32, anything else -1.
    virtual int sampleFormatForBits(int bits) const;

    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int sampleFormat = -1;

protected:
    ~vqBaseAudioMediaDeviceParam() override = default;
};

class vqBaseVideoMediaDeviceParam : public vqBaseMediaDeviceParam {
public:
    int targetWidth = 0;
    int targetHeight = 0;
    int targetPixelFormat = -1;
    int sourceWidth = 0;
    int sourceHeight = 0;
    int sourcePixelFormat = -1;
    // The converted picture has the target size when set, else the source size; always the target format.
    bool scaleToTarget = false;

protected:
    ~vqBaseVideoMediaDeviceParam() override = default;
};

// One decoded frame handed to an output device; the data is borrowed for the render call.
class vqBaseMediaDeviceFrameData : public vqRefObject {
protected:
    ~vqBaseMediaDeviceFrameData() override = default;
};

class vqBaseAudioMediaDeviceFrameData : public vqBaseMediaDeviceFrameData {
public:
    int size = 0;
    const uint8_t* data = nullptr;

protected:
    ~vqBaseAudioMediaDeviceFrameData() override = default;
};

class vqBaseVideoMediaDeviceFrameData : public vqBaseMediaDeviceFrameData {
public:
    const int* strides = nullptr;
    uint8_t* const* planes = nullptr;
    int64_t pts = 0;

protected:
    ~vqBaseVideoMediaDeviceFrameData() override = default;
};
