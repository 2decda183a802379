#pragma once

#include "SyncScreenSvr/core/vqCondLockObject.h"
#include "SyncScreenSvr/media/vqBaseMediaDevice.h"

#include <cstdint>
#include <vector>

class vqBaseVideoMediaDeviceParam;
class vqSdlWindowSurface;

// The picture of a receiving graph, shown in an area of a host's window. The render filter's thread
// stores each picture as 24-bit BGR rows; the roll paints the latest one, at most once every 30 ms for
// all such devices of the process together, so that the render thread never waits for painting. A picture
// that stays is painted again once a second, for a window that was covered.
class vqSdlBmpOutDevice : public vqBaseMediaDevice {
public:
    static constexpr int64_t kPaintIntervalUs = 30000;
    static constexpr int64_t kStillRepaintUs = 1000000;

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

    // 24-bit BGR rows, stride bytes apart.
    struct Picture {
        std::vector<uint8_t> rows;
        int width = 0;
        int height = 0;
        int stride = 0;
    };

    vqCondLockObject lock_;
    vqBaseVideoMediaDeviceParam* param_ = nullptr;  // one reference once a window was set
    uint32_t window_ = 0;                           // read and written on the roll after setWindow
    int y_ = 0;
    int width_ = 0;
    int height_ = 0;
    Picture stored_;       // guarded by lock_: the latest picture, or the one painted before it
    bool fresh_ = false;   // guarded by lock_: stored_ is the latest and not painted yet
    int frameStride_ = 0;  // guarded by lock_: of the latest picture
    Picture painted_;      // on the roll only: the latest picture painted, swapped with a fresh stored_
    int64_t paintedAtUs_ = 0;
    vqSdlWindowSurface* surface_ = nullptr;  // one reference, used on the roll only
};
