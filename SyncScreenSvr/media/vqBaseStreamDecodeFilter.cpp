#include "SyncScreenSvr/media/vqBaseStreamDecodeFilter.h"

#include "SyncScreenSvr/media/vqFrameOffer.h"
#include "SyncScreenSvr/media/vqMediaLog.h"
#include "SyncScreenSvr/media/vqMediaSample.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
}

vqBaseStreamDecodeFilter::vqBaseStreamDecodeFilter() {
    setName("vqBaseStreamDecodeFilter");
    setFilterKind(kTransferFilter);
}

vqBaseStreamDecodeFilter::~vqBaseStreamDecodeFilter() {
    av_frame_free(&frame_);
    avcodec_free_context(&context_);
}

bool vqBaseStreamDecodeFilter::setShowManager(vqMediaShowManager* manager) {
    vqBaseTransferFilter::setShowManager(manager);
    if (!inputPin_) {
        PinPair pins = addLinkedPins(createInputPin(), createOutputPin());
        inputPin_ = static_cast<vqQueuedInputPin*>(pins.input);
        outputPin_ = static_cast<vqBaseOutputPin*>(pins.output);
    }
    return true;
}

bool vqBaseStreamDecodeFilter::prepare() {
    if (context_ || !inputPin_) {
        return context_ != nullptr;
    }
    stream_ = inputPin_->getStream();
    formatContext_ = inputPin_->getFormatContext();
    if (!stream_ || !formatContext_) {
        return false;
    }
    AVCodecContext* context = openDecoder(stream_);
    frame_ = context ? av_frame_alloc() : nullptr;
    if (!frame_) {
        sync_media_log(1, "-------------decoder for codec %d did not open-------------\r\n",
                       stream_->codecpar->codec_id);
        avcodec_free_context(&context);
        return false;
    }
    context_ = context;
    return true;
}

AVCodecContext* vqBaseStreamDecodeFilter::openDecoder(const AVStream* stream) {
    AVCodecContext* context = avcodec_alloc_context3(nullptr);
    bool ok = context && avcodec_parameters_to_context(context, stream->codecpar) >= 0;
    if (ok) {
        context->pkt_timebase = stream->time_base;
        // A picture never larger than the stream says, whatever its packets claim.
        if (context->width > 0 && context->height > 0) {
            context->max_pixels = static_cast<int64_t>(context->width) * context->height;
        }
        const AVCodec* codec = avcodec_find_decoder(context->codec_id);
        ok = codec && avcodec_open2(context, codec, nullptr) == 0;
    }
    if (!ok) {
        avcodec_free_context(&context);
    }
    return context;
}

int vqBaseStreamDecodeFilter::onStep() {
    if (isIdle()) {
        return 10;
    }
    if (!context_) {
        return 100;
    }
    int received = avcodec_receive_frame(context_, frame_);
    if (received == 0) {
        frame_->pts = frame_->best_effort_timestamp;
        frame_->sample_aspect_ratio = av_guess_sample_aspect_ratio(formatContext_, stream_, frame_);
        if (frame_->pts != AV_NOPTS_VALUE && outputPin_ && outputPin_->isCurrentSerial(serial_)) {
            outputPin_->deliverFrame(frame_, serial_);
        }
        av_frame_unref(frame_);
        return 1;
    }
    if (received == AVERROR_EOF) {
        avcodec_flush_buffers(context_);
        return 100;
    }
    if (received != AVERROR(EAGAIN)) {
        return 100;
    }
    takeSample();
    return 1;
}

void vqBaseStreamDecodeFilter::takeSample() {
    vqMediaSample* sample = inputPin_->takeSample();
    if (!sample) {
        return;
    }
    if (auto* data = dynamic_cast<vqMediaPacketSampleData*>(sample->getData())) {
        if (data->isFlushMarker()) {
            serial_ = data->serial();
            avcodec_flush_buffers(context_);
            while (avcodec_receive_frame(context_, frame_) == 0) {
                av_frame_unref(frame_);
            }
        } else if (data->isEndMarker()) {
            // Told that the input ended, the decoder gives up the pictures it holds back.
            avcodec_send_packet(context_, nullptr);
        } else {
            // Errors are the decoder's to handle: a corrupt packet is dropped there.
            avcodec_send_packet(context_, data->packet());
        }
    }
    sample->release();
}

vqBaseVideoStreamDecodeFilter::vqBaseVideoStreamDecodeFilter() {
    setName("vqBaseVideoStreamDecodeFilter");
}

vqQueuedInputPin* vqBaseVideoStreamDecodeFilter::createInputPin() {
    return new vqBaseStreamDecodeInputPin(vqBasePin::kVideo, "vqBaseVideoStreamDecodeInputPin");
}

vqBaseOutputPin* vqBaseVideoStreamDecodeFilter::createOutputPin() {
    return new vqBaseStreamDecodeOutputPin(vqBasePin::kVideoFrames, "vqBaseVideoStreamDecodeOutputPin");
}

vqBaseAudioStreamDecodeFilter::vqBaseAudioStreamDecodeFilter() {
    setName("vqBaseAudioStreamDecodeFilter");
}

vqQueuedInputPin* vqBaseAudioStreamDecodeFilter::createInputPin() {
    return new vqBaseStreamDecodeInputPin(vqBasePin::kAudio, "vqBaseAudioStreamDecodeInputPin");
}

vqBaseOutputPin* vqBaseAudioStreamDecodeFilter::createOutputPin() {
    return new vqBaseStreamDecodeOutputPin(vqBasePin::kAudioFrames, "vqBaseAudioStreamDecodeOutputPin");
}

vqBaseStreamDecodeInputPin::vqBaseStreamDecodeInputPin(int32_t mediaKind, const char* name) {
    setName(name);
    setSampleKind(kPackets);
    setMediaKind(mediaKind);
}

bool vqBaseStreamDecodeInputPin::acceptMediaType(vqBasePin*, int32_t sampleKind, int32_t mediaKind,
                                                 int32_t* outSampleKind, int32_t* outMediaKind) {
    return acceptExactType(sampleKind, mediaKind, outSampleKind, outMediaKind);
}

vqBaseStreamDecodeOutputPin::vqBaseStreamDecodeOutputPin(int32_t sampleKind, const char* name) {
    setName(name);
    setSampleKind(sampleKind);
    setMediaKind(kAnyMedia);
}

bool vqBaseStreamDecodeOutputPin::acceptMediaType(vqBasePin* from, int32_t sampleKind, int32_t mediaKind,
                                                  int32_t* outSampleKind, int32_t* outMediaKind) {
    return vqFrameOffer::ofPin(this, from, sampleKind, mediaKind, outSampleKind, outMediaKind);
}
