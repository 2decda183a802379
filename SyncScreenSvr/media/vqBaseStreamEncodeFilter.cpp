#include "SyncScreenSvr/media/vqBaseStreamEncodeFilter.h"

#include "SyncScreenSvr/media/vqMediaEvent.h"
#include "SyncScreenSvr/media/vqMediaLog.h"
#include "SyncScreenSvr/media/vqMediaSample.h"
#include "SyncScreenSvr/media/vqMediaState.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

namespace {

// The formats an encoder input offers upstream, most wanted first.
constexpr int32_t kSampleFormats[] = {1, 2, 3, 4, 5, 0, 6, 7, 8, 9, 10, 11};
constexpr int32_t kPixelFormats[] = {0, 4, 5, 12, 14, 25, 26, 2, 3, 36, 37};

}  // namespace

vqBaseStreamEncodeFilter::vqBaseStreamEncodeFilter() {
    setName("vqBaseStreamEncodeFilter");
    setFilterKind(kTransferFilter);
}

vqBaseStreamEncodeFilter::~vqBaseStreamEncodeFilter() {
    av_packet_free(&packet_);
    avcodec_free_context(&codecContext_);
}

bool vqBaseStreamEncodeFilter::setShowManager(vqMediaShowManager* manager) {
    vqBaseTransferFilter::setShowManager(manager);
    if (!inputPin_) {
        PinPair pins = addLinkedPins(createInputPin(), createOutputPin());
        inputPin_ = static_cast<vqQueuedInputPin*>(pins.input);
        outputPin_ = static_cast<vqBaseOutputPin*>(pins.output);
    }
    return true;
}

bool vqBaseStreamEncodeFilter::isEncoderOpen() const { return ready_.load(); }

bool vqBaseStreamEncodeFilter::notifyState(int32_t s, bool ok) {
    if (ok && s == kMediaPaused && !encoderOpened_) {
        encoderOpened_ = true;
        if (inputPin_) {
            inputPin_->inheritOutputSide();
            outputContext_ = inputPin_->getOutputContext();
            outputStream_ = inputPin_->getOutputStream();
            openEncoder();
        }
        if (!ready_.load()) {
            // Reported as a failed open of the graph: a broadcast that cannot encode sends nothing.
            sync_media_log(1, "-------------Filter [%s] encoder did not open-------------\r\n", name().c_str());
            postEvent(vqMediaEvent::kOpen, -1, 0, nullptr);
        }
    }
    return vqBaseTransferFilter::notifyState(s, ok);
}

bool vqBaseStreamEncodeFilter::openCodec(AVCodecContext* context, const AVCodec* codec, AVDictionary** options) {
    bool ok = context && codec && avcodec_open2(context, codec, options) == 0;
    if (ok && outputStream_) {
        avcodec_parameters_from_context(outputStream_->codecpar, context);
        // The packets' time base, which a muxer may replace by its own when it writes its header.
        outputStream_->time_base = context->time_base;
    }
    if (ok) {
        packet_ = av_packet_alloc();
        codecContext_ = context;
        onCodecOpened(context);
        ready_ = true;
    } else {
        avcodec_free_context(&context);
    }
    return ok;
}

int vqBaseStreamEncodeFilter::sendPacket(AVPacket* packet) {
    if (outputPin_) {
        outputPin_->deliverPacket(packet, serial_);
    }
    av_packet_unref(packet);
    return 1;
}

int vqBaseStreamEncodeFilter::onStep() {
    if (isIdle()) {
        return 10;
    }
    int32_t state = getState();
    if (!ready_.load() || !packet_ || (state != kMediaPaused && state != kMediaRunning)) {
        return 100;
    }
    int received = avcodec_receive_packet(codecContext_, packet_);
    if (received == 0) {
        if (packet_->pts == AV_NOPTS_VALUE) {
            av_packet_unref(packet_);
            return 100;
        }
        return sendPacket(packet_);
    }
    if (received == AVERROR_EOF) {
        avcodec_flush_buffers(codecContext_);
        return 100;
    }
    if (received != AVERROR(EAGAIN)) {
        return 100;
    }
    vqMediaSample* sample = inputPin_ ? inputPin_->takeSample() : nullptr;
    if (!sample) {
        return 1;
    }
    auto* data = dynamic_cast<vqMediaFrameSampleData*>(sample->getData());
    AVFrame* frame = data ? data->frame() : nullptr;
    if (frame && frame->pts != AV_NOPTS_VALUE) {
        encodeFrame(frame);
    }
    sample->release();
    return 1;
}

vqBaseStreamEncodeInputPin::vqBaseStreamEncodeInputPin(int32_t sampleKind, const char* name) {
    setName(name);
    setSampleKind(sampleKind);
    setMediaKind(kAnyMedia);
}

bool vqBaseStreamEncodeInputPin::acceptMediaType(vqBasePin* from, int32_t sampleKind, int32_t mediaKind,
                                                 int32_t* outSampleKind, int32_t* outMediaKind) {
    if (sampleKind != getSampleKind()) {
        return false;
    }
    if (outSampleKind) {
        *outSampleKind = getSampleKind();
    }
    bool ok = false;
    if (mediaKind != kAnyMedia) {
        ok = getMediaKind() == kAnyMedia || getMediaKind() == mediaKind;
        if (getMediaKind() == kAnyMedia) {
            setMediaKind(mediaKind);
        }
    } else if (!from) {
        ok = true;
    } else if (getMediaKind() != kAnyMedia) {
        ok = from->acceptMediaType(this, getSampleKind(), getMediaKind(), nullptr, nullptr);
    } else {
        bool audio = getSampleKind() == kAudioFrames;
        const int32_t* begin = audio ? std::begin(kSampleFormats) : std::begin(kPixelFormats);
        const int32_t* end = audio ? std::end(kSampleFormats) : std::end(kPixelFormats);
        for (const int32_t* format = begin; format != end && !ok; ++format) {
            if (from->acceptMediaType(this, getSampleKind(), *format, nullptr, nullptr)) {
                setMediaKind(*format);
                ok = true;
            }
        }
    }
    if (outMediaKind) {
        *outMediaKind = getMediaKind();
    }
    return ok;
}

vqBaseStreamEncodeOutputPin::vqBaseStreamEncodeOutputPin(int32_t mediaKind, const char* name) {
    setName(name);
    setSampleKind(kPackets);
    setMediaKind(mediaKind);
}

bool vqBaseStreamEncodeOutputPin::acceptMediaType(vqBasePin*, int32_t sampleKind, int32_t mediaKind,
                                                  int32_t* outSampleKind, int32_t* outMediaKind) {
    return acceptExactType(sampleKind, mediaKind, outSampleKind, outMediaKind);
}
