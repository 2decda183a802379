#pragma once

#include "SyncScreenSvr/core/vqRefObject.h"

#include <cstdint>

// An output device of a media graph (a sound output, a picture sink), found by its kind.
class vqBaseMediaDevice : public vqRefObject {
public:
    enum Kind : int32_t { kAudio = 2, kVideo = 3 };

    explicit vqBaseMediaDevice(int32_t kind) : kind_(kind) {}
    int32_t getDeviceKind() const { return kind_; }

protected:
    ~vqBaseMediaDevice() override = default;

private:
    const int32_t kind_;
};
