#include "SyncScreenSvr/media/vqBaseVideoStreamEncodeFilter.h"

#include "SyncScreenSvr/core/vqSyncSettings.h"
#include "SyncScreenSvr/media/vqFrameScaler.h"
#include "SyncScreenSvr/media/vqMediaLog.h"
#include "SyncScreenSvr/media/vqSyncMediaData.h"
#include "SyncScreenSvr/media/vqSyncMediaSvr.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/mathematics.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <string>

vqBaseVideoStreamEncodeFilter::vqBaseVideoStreamEncodeFilter() { setName("vqBaseVideoStreamEncodeFilter"); }

vqBaseVideoStreamEncodeFilter::~vqBaseVideoStreamEncodeFilter() { sws_freeContext(scaler_); }

int vqBaseVideoStreamEncodeFilter::maxPacketBytes() {
    return vqSyncMediaSvr::kReceiveMaximum - vqSyncMediaPacketData::kHeaderSize;
}

vqQueuedInputPin* vqBaseVideoStreamEncodeFilter::createInputPin() {
    return new vqBaseStreamEncodeInputPin(vqBasePin::kVideoFrames, "vqBaseVideoStreamEncodeInputPin");
}

vqBaseOutputPin* vqBaseVideoStreamEncodeFilter::createOutputPin() {
    return new vqBaseStreamEncodeOutputPin(vqBasePin::kVideo, "vqBaseVideoStreamEncodeOutputPin");
}

void vqBaseVideoStreamEncodeFilter::openEncoder() {
    if (!inputPin() || !outputPin()) {
        return;
    }
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    AVCodecContext* context = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!context) {
        return;
    }
    vqSyncSettings settings = vqSyncSettings::load();
    context->width = kWidth;
    context->height = kHeight;
    context->sample_aspect_ratio = {1, 1};
    context->pix_fmt = codec->pix_fmts ? codec->pix_fmts[0] : AV_PIX_FMT_YUV420P;
    context->framerate = {settings.frameRate, 1};
    context->time_base = {1, settings.frameRate};
    context->gop_size = settings.frameRate * settings.keyframeSeconds;
    context->rc_max_rate = int64_t{settings.vbvMaxrateKbps} * 1000;
    context->rc_buffer_size = static_cast<int>(context->rc_max_rate * 3 / 2);  // 1.5 s
    // One slice a thread. libx264's own choice, one and a half threads a core, costs more in hand-offs and
    // in waiting for the slowest slice than it saves on a 1080p picture: a few threads encode it several
    // times sooner, and a busy machine seldom holds one of them up.
    context->thread_count = kThreads;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "profile", "main", 0);
    av_dict_set(&options, "preset", "ultrafast", 0);
    av_dict_set(&options, "tune", "zerolatency", 0);
    av_dict_set(&options, "crf", "20", 0);
    openCodec(context, codec, &options);
    av_dict_free(&options);
}

void vqBaseVideoStreamEncodeFilter::onCodecOpened(AVCodecContext* context) {
    // libx264 first touches its picture buffers with its first pictures: megabytes of fresh pages, which
    // on a busy machine held up the first pictures of a broadcast by 50 to 150 ms. Two black pictures
    // encoded now, stamped long before any real one and their packets dropped, take that cost before the
    // stream; the first real picture is then a key frame.
    constexpr int64_t kWarmUpPts = -1000000;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    if (frame && packet) {
        frame->format = context->pix_fmt;
        frame->width = context->width;
        frame->height = context->height;
        ptrdiff_t strides[4] = {};
        if (av_frame_get_buffer(frame, 0) == 0) {
            std::copy(frame->linesize, frame->linesize + 4, strides);
            av_image_fill_black(frame->data, strides, context->pix_fmt, AVCOL_RANGE_MPEG, frame->width,
                                frame->height);
            for (int64_t pts = kWarmUpPts; pts < kWarmUpPts + 2; ++pts) {
                frame->pts = pts;
                avcodec_send_frame(context, frame);
                while (avcodec_receive_packet(context, packet) == 0) {
                    av_packet_unref(packet);
                }
            }
        }
    }
    av_packet_free(&packet);
    av_frame_free(&frame);
    keyFrameWanted_ = true;
}

void vqBaseVideoStreamEncodeFilter::encodeFrame(AVFrame* source) {
    AVCodecContext* context = this->context();
    if (!scaler_ || scalerWidth_ != source->width || scalerHeight_ != source->height || scalerFormat_ != source->format) {
        sws_freeContext(scaler_);
        scaler_ = vqFrameScaler::make(source->width, source->height, source->format, context->width, context->height,
                                       context->pix_fmt);
        scalerWidth_ = source->width;
        scalerHeight_ = source->height;
        scalerFormat_ = source->format;
    }
    AVFrame* frame = av_frame_alloc();
    if (!scaler_ || !frame) {
        av_frame_free(&frame);
        return;
    }
    frame->format = context->pix_fmt;
    frame->width = context->width;
    frame->height = context->height;
    if (av_frame_get_buffer(frame, 0) == 0 && av_frame_make_writable(frame) == 0) {
        // In the encoder's own time base, so that its rate control sees the real frame spacing.
        if (sws_scale_frame(scaler_, frame, source) >= 0) {
            frame->pts = av_rescale_q(inputPin()->framePtsToUs(source), {1, 1000000}, context->time_base);
            frame->pict_type = keyFrameWanted_.exchange(false) ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
            avcodec_send_frame(context, frame);
        }
    }
    av_frame_free(&frame);
}

int vqBaseVideoStreamEncodeFilter::sendPacket(AVPacket* packet) {
    if (packet->size > maxPacketBytes()) {
        sync_media_log(1, "-------------video packet of %d bytes dropped: above the relay's limit-------------\r\n",
                       packet->size);
        av_packet_unref(packet);
        keyFrameWanted_ = true;
        return 1;
    }
    return vqBaseStreamEncodeFilter::sendPacket(packet);
}
