#include "SyncScreenSvr/media/vqBaseMediaFileRenderFilter.h"

#include "SyncScreenSvr/media/vqMediaLog.h"
#include "SyncScreenSvr/media/vqMediaSample.h"
#include "SyncScreenSvr/media/vqMediaState.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <vector>

namespace {

constexpr AVRational kMicroseconds{1, 1000000};

AVPacket* packetOf(vqMediaSample* sample) {
    auto* data = sample ? dynamic_cast<vqMediaPacketSampleData*>(sample->getData()) : nullptr;
    return data && !data->isFlushMarker() ? data->packet() : nullptr;
}

}  // namespace

vqBaseMediaFileInputPin::vqBaseMediaFileInputPin() {
    setName("vqBaseMediaFileInputPin");
    setSampleKind(kPackets);
    setMediaKind(kAnyMedia);
}

vqBaseMediaFileInputPin::~vqBaseMediaFileInputPin() {
    if (current_) {
        current_->release();
    }
}

bool vqBaseMediaFileInputPin::acceptMediaType(vqBasePin*, int32_t sampleKind, int32_t mediaKind,
                                              int32_t* outSampleKind, int32_t* outMediaKind) {
    bool ok = false;
    if (sampleKind == getSampleKind()) {
        if (getMediaKind() == kAnyMedia) {
            ok = mediaKind == kVideo || mediaKind == kAudio;
            if (ok) {
                setMediaKind(mediaKind);
            }
        } else {
            ok = mediaKind == kAnyMedia || mediaKind == getMediaKind();
        }
    }
    if (outSampleKind) {
        *outSampleKind = getSampleKind();
    }
    if (outMediaKind) {
        *outMediaKind = getMediaKind();
    }
    return ok;
}

vqMediaSample* vqBaseMediaFileInputPin::peekPacket() {
    while (!current_) {
        current_ = takeSample();
        if (!current_) {
            return nullptr;
        }
        const AVPacket* packet = packetOf(current_);
        if (!packet || (packet->pts == AV_NOPTS_VALUE && packet->dts == AV_NOPTS_VALUE)) {
            current_->release();
            current_ = nullptr;
        }
    }
    return current_;
}

void vqBaseMediaFileInputPin::releaseCurrent(vqMediaSample* sample) {
    if (sample && sample == current_) {
        current_->release();
        current_ = nullptr;
    }
}

vqBaseMediaFileRenderFilter::vqBaseMediaFileRenderFilter() {
    setName("vqBaseMediaFileRenderFilter");
}

vqBaseMediaFileRenderFilter::~vqBaseMediaFileRenderFilter() {
    vqBaseMediaFileRenderFilter::closeOutput();
}

bool vqBaseMediaFileRenderFilter::canAccept(vqBasePin* outputPin, int32_t sampleKind, int32_t mediaKind) {
    bool allConnected = true;
    for (int i = 0; i < getInputPinCount(); ++i) {
        allConnected = allConnected && getInputPin(i)->isConnected();
    }
    if (allConnected) {
        vqRef<vqBaseMediaFileInputPin> spare(new vqBaseMediaFileInputPin);
        if (spare->setFilter(this)) {
            addPin(spare.get());
        }
    }
    return vqBaseRenderFilter::canAccept(outputPin, sampleKind, mediaKind);
}

AVFormatContext* vqBaseMediaFileRenderFilter::openOutput(const char* path) {
    AVFormatContext* context = nullptr;
    if (!path || avformat_alloc_output_context2(&context, nullptr, nullptr, path) < 0 || !context) {
        return nullptr;
    }
    if (!(context->oformat->flags & AVFMT_NOFILE) && avio_open(&context->pb, path, AVIO_FLAG_WRITE) < 0) {
        avformat_free_context(context);
        return nullptr;
    }
    return context;
}

void vqBaseMediaFileRenderFilter::createStreams() {
    std::vector<vqBasePin*> spare;
    for (int i = 0; i < getInputPinCount(); ++i) {
        if (!getInputPin(i)->isConnected()) {
            spare.push_back(getInputPin(i));
        }
    }
    for (vqBasePin* pin : spare) {
        removePin(pin);
    }
    for (int i = 0; output_ && i < getInputPinCount(); ++i) {
        vqBasePin* pin = getInputPin(i);
        int index = static_cast<int>(output_->nb_streams);
        AVStream* stream = avformat_new_stream(output_, nullptr);
        const AVStream* upstream = pin->getStream();
        if (stream && upstream) {
            avcodec_parameters_copy(stream->codecpar, upstream->codecpar);
            stream->codecpar->codec_tag = 0;  // the tag of the source's container may not exist in this one
            stream->time_base = upstream->time_base;
        }
        pin->setOutputSide(output_, stream, 0, index);
    }
}

bool vqBaseMediaFileRenderFilter::notifyState(int32_t s, bool ok) {
    bool first = ok && s == kMediaPaused && !streamsCreated_;
    if (first) {
        createStreams();
    }
    // The pause reaches the encoders upstream, which fill the new streams' parameters and time bases.
    bool answer = vqBaseRenderFilter::notifyState(s, ok);
    if (first && answer) {
        streamsCreated_ = true;
        for (int i = 0; i < getInputPinCount(); ++i) {
            auto* pin = static_cast<vqBaseMediaFileInputPin*>(getInputPin(i));
            const AVStream* stream = pin->getOutputStream();
            if (stream && stream->time_base.num > 0 && stream->time_base.den > 0) {
                pin->setPacketTimeBase(stream->time_base);
            }
        }
        headerWritten_ = writeHeader();
        started_ = true;
    }
    return answer;
}

bool vqBaseMediaFileRenderFilter::writeHeader() {
    if (!output_ || !output_->oformat) {
        return false;
    }
    if (avformat_write_header(output_, nullptr) < 0) {
        sync_media_log(1, "-------------media file: the header could not be written-------------\r\n");
        return false;
    }
    return true;
}

void vqBaseMediaFileRenderFilter::writePacket(AVPacket* packet) {
    if (output_ && packet) {
        av_write_frame(output_, packet);
    }
}

void vqBaseMediaFileRenderFilter::closeOutput() {
    if (!output_) {
        return;
    }
    if (headerWritten_ && output_->oformat) {
        av_write_trailer(output_);
    }
    if (output_->oformat && !(output_->oformat->flags & AVFMT_NOFILE)) {
        avio_closep(&output_->pb);
    }
    headerWritten_ = false;
    avformat_free_context(output_);
    output_ = nullptr;
}

void vqBaseMediaFileRenderFilter::onEnd() {
    // What the streams still had queued when the graph closed belongs in the output too.
    while (headerWritten_ && writeNext()) {
    }
    closeOutput();
    vqBaseRenderFilter::onEnd();
}

void vqBaseMediaFileRenderFilter::dropQueued() {
    for (int i = 0; i < getInputPinCount(); ++i) {
        auto* pin = static_cast<vqBaseMediaFileInputPin*>(getInputPin(i));
        pin->releaseCurrent(pin->peekPacket());
    }
}

int vqBaseMediaFileRenderFilter::onStep() {
    if (isIdle()) {
        return 10;
    }
    int32_t state = getState();
    if ((state != kMediaPaused && state != kMediaRunning) || !started_) {
        return 50;
    }
    if (!headerWritten_) {
        dropQueued();
        return 50;
    }
    return writeNext() ? 0 : 50;
}

bool vqBaseMediaFileRenderFilter::writeNext() {
    // The earliest packet by decoding time; on equal times the earlier input.
    vqBaseMediaFileInputPin* chosen = nullptr;
    vqMediaSample* chosenSample = nullptr;
    int chosenIndex = -1;
    int64_t earliest = 0;
    for (int i = 0; i < getInputPinCount(); ++i) {
        auto* pin = static_cast<vqBaseMediaFileInputPin*>(getInputPin(i));
        vqMediaSample* sample = pin->peekPacket();
        if (!sample) {
            continue;
        }
        const AVPacket* packet = packetOf(sample);
        int64_t stamp = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
        int64_t at = av_rescale_q(stamp, pin->packetTimeBase(), kMicroseconds);
        if (!chosen || at < earliest) {
            chosen = pin;
            chosenSample = sample;
            chosenIndex = i;
            earliest = at;
        }
    }
    if (!chosen) {
        return false;
    }
    AVPacket* packet = packetOf(chosenSample);
    packet->stream_index = chosenIndex;
    if (const AVStream* stream = chosen->getOutputStream(); stream && stream->time_base.num > 0) {
        av_packet_rescale_ts(packet, chosen->packetTimeBase(), stream->time_base);
    }
    writePacket(packet);
    sync_media_log(3, "-------------media file: packet of stream %d written-------------\r\n", chosenIndex);
    chosen->releaseCurrent(chosenSample);
    return true;
}
