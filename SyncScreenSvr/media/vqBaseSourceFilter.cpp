#include "SyncScreenSvr/media/vqBaseSourceFilter.h"

#include "SyncScreenSvr/media/vqBasePin.h"
#include "SyncScreenSvr/media/vqMediaInfo.h"
#include "SyncScreenSvr/media/vqMediaLog.h"
#include "base/vqJson.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
}

#include <cstdint>
#include <mutex>

namespace {

// Answers like the generic output pin, but exactly for its own kinds.
class vqPacketPin : public vqBaseOutputPin {
public:
    explicit vqPacketPin(const char* name) {
        setName(name);
        setSampleKind(kPackets);
        setMediaKind(kAnyMedia);
    }
    bool acceptMediaType(vqBasePin*, int32_t sampleKind, int32_t mediaKind, int32_t* outSampleKind,
                         int32_t* outMediaKind) override {
        if (outSampleKind) {
            *outSampleKind = getSampleKind();
        }
        if (outMediaKind) {
            *outMediaKind = getMediaKind();
        }
        return sampleKind == getSampleKind() && mediaKind == getMediaKind();
    }

protected:
    ~vqPacketPin() override = default;
};

int32_t mediaKindOf(int streamType) {
    switch (streamType) {
        case AVMEDIA_TYPE_VIDEO: return vqBasePin::kVideo;
        case AVMEDIA_TYPE_AUDIO: return vqBasePin::kAudio;
        case AVMEDIA_TYPE_SUBTITLE: return vqBasePin::kSubtitle;
        default: return vqBasePin::kAnyMedia;
    }
}

}  // namespace

vqBaseSourceFilter::vqBaseSourceFilter() : packet_(av_packet_alloc()) {
    setName("vqBaseSourceFilter");
    setFilterKind(kSourceFilter);
}

vqBaseSourceFilter::~vqBaseSourceFilter() {
    avformat_close_input(&formatContext_);
    av_packet_free(&packet_);
}

int vqBaseSourceFilter::getStreamCount() const {
    return formatContext_ ? static_cast<int>(formatContext_->nb_streams) : 0;
}

int vqBaseSourceFilter::getStreamType(int index) const {
    AVStream* stream = getStream(index);
    if (!stream) {
        return -1;
    }
    int type = stream->codecpar->codec_type;
    return type == AVMEDIA_TYPE_VIDEO || type == AVMEDIA_TYPE_AUDIO || type == AVMEDIA_TYPE_SUBTITLE ? type : -1;
}

AVStream* vqBaseSourceFilter::getStream(int index) const {
    return index >= 0 && index < getStreamCount() ? formatContext_->streams[index] : nullptr;
}

vqBaseOutputPin* vqBaseSourceFilter::createPacketPin() { return new vqPacketPin(packetPinName()); }

int vqBaseSourceFilter::readPacket(AVPacket*) { return AVERROR_EOF; }

AVFormatContext* vqBaseSourceFilter::newInterruptibleContext() {
    AVFormatContext* context = avformat_alloc_context();
    if (context) {
        // Through the filter: its lock keeps a manager that goes from being reached.
        context->interrupt_callback.callback = [](void* filter) {
            return static_cast<vqBaseSourceFilter*>(filter)->isGraphClosing() ? 1 : 0;
        };
        context->interrupt_callback.opaque = this;
    }
    return context;
}

void vqBaseSourceFilter::keepContext(AVFormatContext* context) {
    avformat_close_input(&formatContext_);
    formatContext_ = context;
}

bool vqBaseSourceFilter::addPin(vqBasePin* pin) {
    return pin && pin->getDirection() == vqBasePin::kOutput && vqBaseFilter::addPin(pin);
}

bool vqBaseSourceFilter::seek(int64_t position) {
    std::lock_guard guard(lock_);
    pendingSeek_ = position;
    return true;
}

void vqBaseSourceFilter::commitSeek() {
    std::lock_guard guard(lock_);
    ++serial_;
    seekPending_ = true;
}

bool vqBaseSourceFilter::open(const std::string& url) {
    if (openState_.load() >= kOpenRequested) {
        return false;
    }
    {
        std::lock_guard guard(lock_);
        url_ = url;
    }
    openState_ = kOpenRequested;
    if (!isStarted()) {
        startThread();
    }
    return true;
}

std::string vqBaseSourceFilter::url() {
    std::lock_guard guard(lock_);
    return url_;
}

void vqBaseSourceFilter::setSourceId(int32_t id) {
    sourceId_ = id;
    for (int i = 0; i < getPinCount(); ++i) {
        getPin(i)->setSourceId(id);
    }
}

void vqBaseSourceFilter::onSeeking(int64_t position) {
    sync_media_log(2, "-------------Filter [%s] onSeeking seekpos=%lld......-------------\r\n", name().c_str(),
                   static_cast<long long>(position));
}

void vqBaseSourceFilter::onOpened(bool ok) {
    if (!ok) {
        openState_ = kOpenFailed;
        return;
    }
    durationUs_ = 0;
    if (formatContext_ && formatContext_->duration != AV_NOPTS_VALUE) {
        int64_t duration = formatContext_->duration;
        durationUs_ = duration <= INT64_MAX - 5000 ? duration + 5000 : duration;
        if (formatContext_->start_time != AV_NOPTS_VALUE) {
            durationUs_ += formatContext_->start_time;
        }
    }
    mediaInfo_.reset(vqMediaInfo::buildMediaInfo(formatContext_));
    for (int i = 0; i < getStreamCount(); ++i) {
        int type = getStreamType(i);
        if (type < 0) {
            continue;
        }
        vqRef<vqBaseOutputPin> pin(createPacketPin());
        if (!pin || !pin->setFilter(this)) {
            continue;
        }
        pin->setMediaKind(mediaKindOf(type));
        pin->setSampleKind(vqBasePin::kPackets);
        pin->setStreamIndex(i);
        pin->setFormatContext(formatContext_);
        pin->setStream(getStream(i));
        addPin(pin.get());
    }
    openState_ = kOpen;
}

vqBaseOutputPin* vqBaseSourceFilter::pinForStream(int index) const {
    for (int i = 0; i < getPinCount(); ++i) {
        vqBasePin* pin = getPin(i);
        if (pin->getStreamIndex() == index) {
            return static_cast<vqBaseOutputPin*>(pin);
        }
    }
    return nullptr;
}

void vqBaseSourceFilter::sendFlushMarkers() {
    ++serial_;
    for (int i = 0; i < getPinCount(); ++i) {
        static_cast<vqBaseOutputPin*>(getPin(i))->deliverPacket(nullptr, serial_.load());
    }
}

void vqBaseSourceFilter::sendEndMarkers() {
    AVPacket* empty = av_packet_alloc();
    if (!empty) {
        return;
    }
    for (int i = 0; i < getPinCount(); ++i) {
        static_cast<vqBaseOutputPin*>(getPin(i))->deliverPacket(empty, serial_.load());
    }
    av_packet_free(&empty);
}

int vqBaseSourceFilter::readAndDeliver() {
    int32_t state = getState();
    if ((state != kMediaPaused && state != kMediaRunning) || !formatContext_) {
        return 10;
    }
    int result = readPacket(packet_);
    if (result < 0) {
        av_packet_unref(packet_);
        bool ended = result == AVERROR_EOF || (formatContext_->pb && avio_feof(formatContext_->pb));
        return ended ? onEndOfInput() : 10;
    }
    endOfInput_ = false;
    if (packet_->data) {
        if (discontinuity_) {
            sendFlushMarkers();
            discontinuity_ = false;
        }
        if (vqBaseOutputPin* pin = pinForStream(packet_->stream_index)) {
            pin->deliverOwnedPacket(packet_, serial_.load());
        }
    }
    av_packet_unref(packet_);
    return waitAfterPacket();
}

int vqBaseSourceFilter::onStep() {
    if (openState_.load() == kOpenRequested && !url().empty()) {
        return onOpenSource();
    }
    if (openState_.load() < kOpen || isIdle()) {
        return 10;
    }
    int64_t position = 0;
    bool pending = false;
    {
        std::lock_guard guard(lock_);
        position = pendingSeek_;
        pending = seekPending_;
    }
    if (pending) {
        onSeeking(position);
        std::lock_guard guard(lock_);
        pendingSeek_ = 0;
        seekPending_ = false;
    }
    return onReadFrame();
}
