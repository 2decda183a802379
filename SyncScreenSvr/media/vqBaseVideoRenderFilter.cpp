#include "SyncScreenSvr/media/vqBaseVideoRenderFilter.h"

#include "SyncScreenSvr/media/vqBaseMediaDevice.h"
#include "SyncScreenSvr/media/vqBaseMediaDeviceParam.h"
#include "SyncScreenSvr/media/vqFrameScaler.h"
#include "SyncScreenSvr/media/vqMediaLog.h"
#include "SyncScreenSvr/media/vqMediaSample.h"
#include "SyncScreenSvr/media/vqReferenceClock.h"
#include "SyncScreenSvr/media/vqRenderTiming.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

vqBaseVideoRenderFilter::vqBaseVideoRenderFilter() {
    setName("vqBaseVideoRenderFilter");
}

vqBaseVideoRenderFilter::~vqBaseVideoRenderFilter() {
    releaseCurrent();
    resetConversion();
}

vqBasePin* vqBaseVideoRenderFilter::createInputPin() {
    return new vqBaseMediaInputPin(vqBasePin::kVideoFrames);
}

int32_t vqBaseVideoRenderFilter::deviceKind() const {
    return vqBaseMediaDevice::kVideo;
}

void vqBaseVideoRenderFilter::releaseCurrent() {
    if (current_) {
        current_->release();
        current_ = nullptr;
    }
}

void vqBaseVideoRenderFilter::resetConversion() {
    av_frame_free(&converted_);
    convertedFrame_ = nullptr;
    sws_freeContext(scaler_);
    scaler_ = nullptr;
    if (record_) {
        record_->release();
        record_ = nullptr;
    }
}

int vqBaseVideoRenderFilter::onStep() {
    vqBaseMediaDeviceParam* base = nullptr;
    int wait = 10;
    if (!beginStep(&base, &wait)) {
        return wait;
    }
    auto* param = static_cast<vqBaseVideoMediaDeviceParam*>(base);
    if (current_) {
        // A device keeps the last picture it was given: while playing, each picture goes to it once.
        if (getState() == kMediaPaused || (!skipDraw_ && !currentDrawn_)) {
            renderFrame(param, frameOf(current_));
            currentDrawn_ = true;
        }
        if (!isCurrent(current_)) {
            releaseCurrent();
        }
    }
    if (current_ && getState() == kMediaPaused) {
        return 50;  // the held picture is drawn again while paused
    }
    vqReferenceClock* clock = getClock();
    int64_t now = clock ? clock->time() : 0;
    vqMediaSample* sample = input()->takeSample();
    if (!sample) {
        // A sample pushed into the empty queue wakes the thread: waiting costs no delay, while answering 0
        // spun the thread, converting and drawing the same picture again and again.
        return kNoSampleWaitMs;
    }
    if (!isCurrent(sample)) {
        sample->release();
        return 0;
    }
    AVFrame* frame = frameOf(sample);
    vqRenderTiming timing =
        vqRenderTiming::decide(now, input()->framePtsToUs(frame), input()->frameDurationToUs(frame));
    if (timing.drop) {
        sync_media_log(3, "-------------video frame late: dropped-------------\r\n");
        sample->release();
        releaseCurrent();
        return 0;
    }
    skipDraw_ = timing.skipDraw;
    releaseCurrent();
    current_ = sample;
    currentDrawn_ = false;
    return timing.waitMs;
}

void vqBaseVideoRenderFilter::renderFrame(vqBaseVideoMediaDeviceParam* param, AVFrame* frame) {
    if (!frame) {
        return;
    }
    bool sourceChanged =
        frame->width != sourceWidth_ || frame->height != sourceHeight_ || frame->format != sourceFormat_;
    bool targetChanged =
        converted_ && param->scaleToTarget &&
        (converted_->width != param->targetWidth || converted_->height != param->targetHeight ||
         converted_->format != param->targetPixelFormat);
    if (sourceChanged || targetChanged) {
        resetConversion();
    }
    if (converted_ && frame == convertedFrame_ && frame->pts == convertedPts_) {
        // The held picture drawn again while the next one is awaited: its conversion is at hand.
        presentFrame(param, frame->pts, converted_->linesize, converted_->data);
        return;
    }
    if (!converted_) {
        sourceWidth_ = param->sourceWidth = frame->width;
        sourceHeight_ = param->sourceHeight = frame->height;
        sourceFormat_ = param->sourcePixelFormat = frame->format;
        converted_ = av_frame_alloc();
        converted_->format = param->targetPixelFormat;
        converted_->width = param->scaleToTarget ? param->targetWidth : frame->width;
        converted_->height = param->scaleToTarget ? param->targetHeight : frame->height;
        if (av_frame_get_buffer(converted_, 0) < 0 || av_frame_make_writable(converted_) < 0) {
            resetConversion();
            return;
        }
        scaler_ = vqFrameScaler::make(frame->width, frame->height, frame->format, converted_->width,
                                      converted_->height, converted_->format);
    }
    if (scaler_ && sws_scale_frame(scaler_, converted_, frame) >= 0) {
        convertedFrame_ = frame;
        convertedPts_ = frame->pts;
        presentFrame(param, frame->pts, converted_->linesize, converted_->data);
    }
}

void vqBaseVideoRenderFilter::presentFrame(vqBaseVideoMediaDeviceParam* param, int64_t pts,
                                           const int* strides, uint8_t* const* planes) {
    if (!record_) {
        record_ = new vqBaseVideoMediaDeviceFrameData;
    }
    record_->strides = strides;
    record_->planes = planes;
    record_->pts = pts;
    device()->writeFrame(param, record_);
}
