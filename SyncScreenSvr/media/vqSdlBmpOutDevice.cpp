#include "SyncScreenSvr/media/vqSdlBmpOutDevice.h"

#include "SyncScreenSvr/core/vqSyncTime.h"
#include "SyncScreenSvr/media/vqBaseMediaDeviceParam.h"
#include "SyncScreenSvr/media/vqMediaLog.h"
#include "SyncScreenSvr/media/vqSdlWindowSurface.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>

namespace {

// One time for every picture device of the process.
std::atomic<int64_t> lastPaintUs{INT64_MIN};

}  // namespace

vqSdlBmpOutDevice::vqSdlBmpOutDevice() : vqBaseMediaDevice(kVideo) {}

vqSdlBmpOutDevice::~vqSdlBmpOutDevice() {
    if (surface_) {
        surface_->autorelease();  // its SDL calls belong to the roll's thread
    }
    if (param_) {
        param_->release();
    }
}

bool vqSdlBmpOutDevice::setWindow(uint32_t window, int y, int width, int height) {
    vqCondLockObject::Guard guard = lock_.lock();
    window_ = window;
    y_ = y;
    width_ = width;
    height_ = height;
    if (!param_) {
        param_ = new vqBaseVideoMediaDeviceParam;
    }
    param_->targetWidth = width;
    param_->targetHeight = height;
    param_->targetPixelFormat = AV_PIX_FMT_BGR24;
    param_->scaleToTarget = false;
    return true;
}

vqBaseMediaDeviceParam* vqSdlBmpOutDevice::getDeviceParam() { return param_; }

int vqSdlBmpOutDevice::frameStride() {
    vqCondLockObject::Guard guard = lock_.lock();
    return frameStride_;
}

void vqSdlBmpOutDevice::writeFrame(vqBaseMediaDeviceParam* base, vqBaseMediaDeviceFrameData* data) {
    auto* param = static_cast<vqBaseVideoMediaDeviceParam*>(base);
    auto* frame = static_cast<vqBaseVideoMediaDeviceFrameData*>(data);
    if (!param || !frame || !frame->planes || !frame->planes[0] || !frame->strides) {
        return;
    }
    int width = param->scaleToTarget ? param->targetWidth : param->sourceWidth;
    int height = param->scaleToTarget ? param->targetHeight : param->sourceHeight;
    if (width <= 0 || height <= 0) {
        return;
    }
    vqCondLockObject::Guard guard = lock_.lock();
    if (width != stored_.width || height != stored_.height) {
        stored_.stride = (width * 3 + 3) / 4 * 4;
        stored_.rows.assign(static_cast<size_t>(stored_.stride) * static_cast<size_t>(height), 0);
        stored_.width = width;
        stored_.height = height;
    }
    frameStride_ = stored_.stride;
    fresh_ = true;
    sync_media_log(3, "-------------picture stored at %lld: pts %lld-------------\r\n",
                   static_cast<long long>(vqSyncTime::monotonicMicros() / 1000), static_cast<long long>(frame->pts));
    if (frame->strides[0] == stored_.stride) {
        std::memcpy(stored_.rows.data(), frame->planes[0], stored_.rows.size());
        return;
    }
    for (int row = 0; row < height; ++row) {
        std::memcpy(stored_.rows.data() + static_cast<size_t>(row) * static_cast<size_t>(stored_.stride),
                    frame->planes[0] + static_cast<ptrdiff_t>(row) * frame->strides[0],
                    static_cast<size_t>(width) * 3);
    }
}

int64_t vqSdlBmpOutDevice::takePaintTurn() {
    int64_t now = vqSyncTime::monotonicMicros();
    int64_t last = lastPaintUs.load();
    while (last == INT64_MIN || now < last || now - last >= kPaintIntervalUs) {
        if (lastPaintUs.compare_exchange_weak(last, now)) {
            return 0;
        }
    }
    return kPaintIntervalUs - (now - last);
}

int vqSdlBmpOutDevice::onRollStep(float) {
    constexpr int kIdleWaitMs = static_cast<int>(kPaintIntervalUs / 1000);
    {
        vqCondLockObject::Guard guard = lock_.lock();
        bool stillDue =
            !painted_.rows.empty() && vqSyncTime::monotonicMicros() - paintedAtUs_ >= kStillRepaintUs;
        if (!window_ || (!fresh_ && !stillDue)) {
            return kIdleWaitMs;
        }
    }
    int64_t wait = takePaintTurn();
    if (wait > 0) {
        return static_cast<int>(std::max<int64_t>(1, wait / 1000));
    }
    paint();
    return kIdleWaitMs;
}

void vqSdlBmpOutDevice::paint() {
    int64_t start = vqSyncTime::monotonicMicros();
    vqCondLockObject::Guard guard = lock_.lock();
    if (!surface_) {
        uint32_t window = window_;
        guard.unlock();
        surface_ = new vqSdlWindowSurface;
        bool attached = surface_->attach(window);
        guard.lock();
        if (!attached) {
            window_ = 0;  // nothing to paint into: pictures are still taken
            return;
        }
    }
    if (fresh_) {
        // The buffers change hands: the render thread writes its next picture while this one is painted.
        std::swap(stored_, painted_);
        fresh_ = false;
    }
    int y = y_;
    int width = width_;
    int height = height_;
    guard.unlock();
    paintedAtUs_ = start;
    if (!surface_->show(painted_.rows.data(), painted_.width, painted_.height, painted_.stride, y, width,
                        height)) {
        guard.lock();
        window_ = 0;
        return;
    }
    sync_media_log(3, "-------------picture painted at %lld in %lld ms-------------\r\n",
                   static_cast<long long>(start / 1000),
                   static_cast<long long>((vqSyncTime::monotonicMicros() - start) / 1000));
}
