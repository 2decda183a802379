#include "SyncScreenSvr/media/vqBasePin.h"

#include "SyncScreenSvr/media/vqBaseFilter.h"
#include "SyncScreenSvr/media/vqMediaSample.h"
#include "SyncScreenSvr/media/vqMediaSampleAllocator.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libavutil/mathematics.h>
}

#include <algorithm>

namespace {

// Fills a free sample of the peer's pool with data of kind Data and hands it on.
template <class Data, class Fill>
bool deliverInSample(vqBaseOutputPin* pin, Fill fill) {
    vqMediaSampleAllocator* pool = pin->getPeer() ? pin->getAllocator() : nullptr;
    vqMediaSample* sample = pool ? pool->getSample() : nullptr;
    if (!sample) {
        return false;
    }
    if (!sample->getData()) {
        vqRef<Data> data(new Data);
        sample->setData(data.get());
    }
    fill(static_cast<Data*>(sample->getData()));
    if (!pin->deliver(sample)) {
        pool->returnSample(sample);
        return false;
    }
    return true;
}

constexpr AVRational kMicroseconds{1, 1000000};

int64_t frameDuration(const AVFrame* frame) {
#if LIBAVUTIL_VERSION_INT >= AV_VERSION_INT(57, 30, 100)
    return frame->duration;
#else
    return frame->pkt_duration;
#endif
}

}  // namespace

vqBasePin::vqBasePin() = default;

vqBasePin::~vqBasePin() {
    if (peer_) {
        peer_->detachPeer(this);
    }
    filter_ = nullptr;
    peer_ = nullptr;
    stream_ = nullptr;
    formatContext_ = nullptr;
    setAllocator(nullptr);
}

bool vqBasePin::setFilter(vqBaseFilter* filter) {
    filter_ = filter;
    return true;
}

vqBasePin* vqBasePin::detachPeer(vqBasePin* pin) {
    vqBasePin* previous = peer_;
    if (peer_ == pin) {
        peer_ = nullptr;
    }
    return previous;
}

bool vqBasePin::acceptMediaType(vqBasePin*, int32_t, int32_t, int32_t*, int32_t*) { return false; }

vqBasePin* vqBasePin::getLinkedPin(int index) const {
    return index >= 0 && index < getLinkedPinCount() ? linkedPins_[static_cast<size_t>(index)] : nullptr;
}

bool vqBasePin::addLinkedPin(vqBasePin* pin) {
    if (std::find(linkedPins_.begin(), linkedPins_.end(), pin) != linkedPins_.end()) {
        return false;
    }
    linkedPins_.push_back(pin);
    return true;
}

bool vqBasePin::removeLinkedPin(vqBasePin* pin) {
    auto found = std::find(linkedPins_.begin(), linkedPins_.end(), pin);
    if (found == linkedPins_.end()) {
        return false;
    }
    linkedPins_.erase(found);
    return true;
}

// An input pin passes an attribute on to the output pins it feeds, an output pin to its peer, so a value
// set on a source's pin runs down the whole chain.
template <class T>
void vqBasePin::passOn(void (vqBasePin::*setter)(T), T value) {
    if (isInput()) {
        for (vqBasePin* linked : linkedPins_) {
            (linked->*setter)(value);
        }
    } else if (peer_ && getDirection() == kOutput) {
        (peer_->*setter)(value);
    }
}

void vqBasePin::setSourceId(int32_t id) {
    sourceId_ = id;
    passOn(&vqBasePin::setSourceId, id);
}

void vqBasePin::setStreamIndex(int32_t index) {
    streamIndex_ = index;
    passOn(&vqBasePin::setStreamIndex, index);
}

void vqBasePin::setStream(AVStream* stream) {
    stream_ = stream;
    passOn(&vqBasePin::setStream, stream);
}

void vqBasePin::setFormatContext(AVFormatContext* context) {
    formatContext_ = context;
    passOn(&vqBasePin::setFormatContext, context);
}

void vqBasePin::inheritOutputSide() {
    vqBasePin* from = nullptr;
    if (isInput()) {
        from = getLinkedPin(0);
    } else if (getDirection() == kOutput) {
        from = peer_;
    }
    if (!from) {
        return;
    }
    from->inheritOutputSide();
    setOutputSide(from->getOutputContext(), from->getOutputStream(), from->getOutputValue(),
                  from->getOutputStreamIndex());
}

void vqBasePin::setOutputSide(void* context, AVStream* stream, int32_t value, int32_t streamIndex) {
    outputContext_ = context;
    outputStream_ = stream;
    outputValue_ = value;
    outputStreamIndex_ = streamIndex;
}

vqMediaSampleAllocator* vqBasePin::getAllocator() const {
    if (getDirection() == kOutput && peer_) {
        return peer_->getAllocator();
    }
    return allocator_;
}

void vqBasePin::setAllocator(vqMediaSampleAllocator* allocator) {
    if (allocator == allocator_) {
        return;
    }
    if (allocator) {
        allocator->retain();
    }
    if (allocator_) {
        allocator_->release();
    }
    allocator_ = allocator;
}

bool vqBasePin::connect(vqBasePin* input) {
    if (connected_ || !input) {
        return false;
    }
    int32_t sampleKind = kAnyKind;
    int32_t mediaKind = kAnyMedia;
    if (!input->acceptMediaType(this, sampleKind_, mediaKind_, &sampleKind, &mediaKind)) {
        return false;
    }
    if (!input->acceptConnection(this, sampleKind, mediaKind)) {
        return false;
    }
    if (!setConnection(input, sampleKind, mediaKind)) {
        return false;
    }
    if (filter_) {
        filter_->onOutputPinConnected(this);
    }
    return true;
}

bool vqBasePin::acceptConnection(vqBasePin* output, int32_t sampleKind, int32_t mediaKind) {
    if (!setConnection(output, sampleKind, mediaKind)) {
        return false;
    }
    if (filter_) {
        filter_->onInputPinConnected(this);
    }
    return true;
}

bool vqBasePin::setConnection(vqBasePin* peer, int32_t sampleKind, int32_t mediaKind) {
    peer_ = peer;
    connected_ = true;
    sampleKind_ = sampleKind;
    mediaKind_ = mediaKind;
    if (peer_ && getDirection() == kOutput) {
        peer_->setSourceId(sourceId_);
        peer_->setFormatContext(formatContext_);
        peer_->setStreamIndex(streamIndex_);
        peer_->setStream(stream_);
    }
    return true;
}

bool vqBasePin::acceptExactType(int32_t sampleKind, int32_t mediaKind, int32_t* outSampleKind,
                                int32_t* outMediaKind) const {
    if (outSampleKind) {
        *outSampleKind = sampleKind_;
    }
    if (outMediaKind) {
        *outMediaKind = mediaKind_;
    }
    return sampleKind == sampleKind_ && mediaKind == mediaKind_;
}

bool vqBasePin::isCurrentSerial(int32_t serial) const {
    return filter_ && filter_->isCurrentSourceSerial(sourceId_, serial);
}

int64_t vqBasePin::toMicros(int64_t stamp, const AVStream* stream) const {
    if (!stream || !filter_ || stamp == AV_NOPTS_VALUE) {
        return stamp;
    }
    if (stream->start_time != AV_NOPTS_VALUE) {
        stamp += stream->start_time;
    }
    return av_rescale_q(stamp, stream->time_base, kMicroseconds);
}

int64_t vqBasePin::framePtsToUs(const AVFrame* frame) const { return toMicros(frame->pts, stream_); }
int64_t vqBasePin::frameDtsToUs(const AVFrame* frame) const { return toMicros(frame->pkt_dts, stream_); }
int64_t vqBasePin::packetPtsToUs(const AVPacket* packet) const { return toMicros(packet->pts, stream_); }
int64_t vqBasePin::packetDtsToUs(const AVPacket* packet) const { return toMicros(packet->dts, stream_); }
int64_t vqBasePin::outputFramePtsToUs(const AVFrame* frame) const { return toMicros(frame->pts, outputStream_); }
int64_t vqBasePin::outputFrameDtsToUs(const AVFrame* frame) const {
    return toMicros(frame->pkt_dts, outputStream_);
}
int64_t vqBasePin::outputPacketPtsToUs(const AVPacket* packet) const {
    return toMicros(packet->pts, outputStream_);
}
int64_t vqBasePin::outputPacketDtsToUs(const AVPacket* packet) const {
    return toMicros(packet->dts, outputStream_);
}

bool vqBasePin::toOutputTime(int64_t& stamp) const {
    if (!stream_ || !outputStream_ || stamp == AV_NOPTS_VALUE) {
        return false;
    }
    stamp = av_rescale_q(stamp, stream_->time_base, outputStream_->time_base);
    if (outputStream_->start_time != AV_NOPTS_VALUE) {
        stamp += outputStream_->start_time;
    }
    return true;
}

bool vqBasePin::packetToOutputTime(AVPacket* packet) const {
    bool pts = toOutputTime(packet->pts);
    bool dts = toOutputTime(packet->dts);
    return pts || dts;
}

bool vqBasePin::frameToOutputTime(AVFrame* frame) const {
    bool pts = toOutputTime(frame->pts);
    bool dts = toOutputTime(frame->pkt_dts);
    return pts || dts;
}

int64_t vqBasePin::frameDurationToUs(const AVFrame* frame) const {
    int64_t duration = frameDuration(frame);
    if (!stream_ || !filter_) {
        return duration;
    }
    return av_rescale_q(duration, stream_->time_base, kMicroseconds);
}

bool vqBasePin::block() {
    blocked_ = true;
    return true;
}

bool vqBasePin::unblock() {
    blocked_ = false;
    return true;
}

bool vqBasePin::receive(vqMediaSample*) { return false; }

bool vqBasePin::deliver(vqMediaSample*) { return false; }

void vqBasePin::setPinState(int32_t state) {
    pinState_ = state;
    if (isInput() && peer_) {
        peer_->pinState_ = state;
    }
}

vqBaseInputPin::vqBaseInputPin() {
    setDirection(kInput);
    setName("vqBaseInputPin");
}

bool vqBaseInputPin::receive(vqMediaSample*) { return !isBlocked(); }

vqBaseOutputPin::vqBaseOutputPin() {
    setDirection(kOutput);
    setName("vqBaseOutputPin");
}

bool vqBaseOutputPin::deliver(vqMediaSample* sample) {
    vqBasePin* peer = getPeer();
    return peer && peer->isInput() && peer->receive(sample);
}

bool vqBaseOutputPin::deliverFrame(AVFrame* frame, int32_t serial) {
    bool delivered = deliverInSample<vqMediaFrameSampleData>(this, [&](vqMediaFrameSampleData* data) {
        data->setFrame(frame, serial);
    });
    if (!delivered) {
        av_frame_unref(frame);
    }
    return delivered;
}

bool vqBaseOutputPin::deliverOwnedPacket(AVPacket* packet, int32_t serial) {
    bool delivered = deliverInSample<vqMediaPacketSampleData>(this, [&](vqMediaPacketSampleData* data) {
        data->takePacket(packet, serial);
    });
    if (!delivered) {
        av_packet_unref(packet);
    }
    return delivered;
}

bool vqBaseOutputPin::deliverPacket(const AVPacket* packet, int32_t serial) {
    return deliverInSample<vqMediaPacketSampleData>(this, [&](vqMediaPacketSampleData* data) {
        data->setPacket(packet, serial);
    });
}
