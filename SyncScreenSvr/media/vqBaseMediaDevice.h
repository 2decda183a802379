#pragma once

#include "SyncScreenSvr/core/vqRefObject.h"

#include <cstdint>

class vqBaseMediaDeviceFrameData;
class vqBaseMediaDeviceParam;

// An output device of a media graph (a sound output, a picture sink), found by its kind.
class vqBaseMediaDevice : public vqRefObject {
public:
    enum Kind : int32_t { kAudio = 2, kVideo = 3 };

    explicit vqBaseMediaDevice(int32_t kind) : kind_(kind) {}
    int32_t getDeviceKind() const { return kind_; }
    // The format the device takes; null until it can take anything.
    virtual vqBaseMediaDeviceParam* getDeviceParam() { return nullptr; }
    // Hands one converted frame to the device, on the render filter's thread.
    virtual void writeFrame(vqBaseMediaDeviceParam*, vqBaseMediaDeviceFrameData*) {}

protected:
    ~vqBaseMediaDevice() override = default;

private:
    const int32_t kind_;
};
