#pragma once

#include "SyncScreenSvr/core/vqCondLockObject.h"
#include "SyncScreenSvr/media/vqBaseMediaDevice.h"

#include <cstdint>
#include <vector>

class vqBaseVideoMediaDeviceParam;
class vqSdlWindowSurface;

// The picture of a receiving graph, shown in an area of a host's window. The render filter's thread
// stores each picture as 24-bit BGR rows; the roll paints the latest one, at most once every 30 ms for
// all such devices of the process together, so that the render thread never waits for painting.
class vqSdlBmpOutDevice : public vqBaseMediaDevice {
public:
    static constexpr int64_t kPaintIntervalUs = 30000;

    vqSdlBmpOutDevice();
    // The X11 window and its area from the left edge, y rows down; the picture keeps the size it comes
    // with (cut at the area). Without a window the device stores pictures and paints nothing.
    bool setWindow(uint32_t window, int y, int width, int height);
    vqBaseMediaDeviceParam* getDeviceParam() override;
    void writeFrame(vqBaseMediaDeviceParam* param, vqBaseMediaDeviceFrameData* data) override;
    int onRollStep(float dt) override;
    // Bytes from one stored row to the next: three a pixel, rounded up to four.
    int frameStride();

protected:
    ~vqSdlBmpOutDevice() override;

private:
    // The wait before the next paint is due, 0 when it is due now (and taken).
    static int64_t takePaintTurn();
    void paint();

    vqCondLockObject lock_;
    vqBaseVideoMediaDeviceParam* param_ = nullptr;  // one reference once a window was set
    uint32_t window_ = 0;                           // read and written on the roll after setWindow
    int y_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> frame_;  // guarded by lock_
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    int frameStride_ = 0;
    vqSdlWindowSurface* surface_ = nullptr;  // one reference, used on the roll only
};
