#pragma once

#include "SyncScreenSvr/core/vqCondLockObject.h"
#include "SyncScreenSvr/media/vqBaseMediaDevice.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class vqBaseAudioMediaDeviceParam;

// The speaker of a receiving graph: an SDL playback device at 44.1 kHz, 16 bits, stereo, fed through
// three buffers as a sound card's driver takes them. The first sound after silence goes behind two empty
// buffers, so that a late frame does not make a gap; with three queued, a writer waits until the device
// has played one. A close wakes a waiting writer.
class vqSdlAudioOutDevice : public vqBaseMediaDevice {
public:
    static constexpr int kBuffers = 3;

    vqSdlAudioOutDevice();
    // Opens the named playback device (SDL's default when empty); false leaves the device silent,
    // without a format.
    bool open(const std::string& deviceName);
    void close();
    vqBaseMediaDeviceParam* getDeviceParam() override;
    void writeFrame(vqBaseMediaDeviceParam* param, vqBaseMediaDeviceFrameData* data) override;

protected:
    ~vqSdlAudioOutDevice() override;

private:
    static void pull(void* self, uint8_t* stream, int length);
    static void releaseThreadState();
    void fill(uint8_t* stream, int length);

    vqCondLockObject lock_;
    uint32_t device_ = 0;  // SDL's id; 0 when not open, guarded by lock_
    vqBaseAudioMediaDeviceParam* param_ = nullptr;  // one reference once open
    std::deque<std::vector<uint8_t>> queued_;       // guarded by lock_
    size_t frontUsed_ = 0;                          // bytes of the front buffer already played
};
