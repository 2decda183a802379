#include "SyncScreenSvr/media/vqMediaSample.h"

#include "SyncScreenSvr/media/vqMediaSampleAllocator.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavutil/frame.h>
}

vqMediaFrameSampleData::vqMediaFrameSampleData() : frame_(av_frame_alloc()) {}

vqMediaFrameSampleData::~vqMediaFrameSampleData() { av_frame_free(&frame_); }

void vqMediaFrameSampleData::unref() {
    if (frame_) {
        av_frame_unref(frame_);
    }
}

bool vqMediaFrameSampleData::setFrame(AVFrame* source, int32_t serial) {
    if (!frame_ || !source) {
        return false;
    }
    av_frame_unref(frame_);
    av_frame_move_ref(frame_, source);
    serial_ = serial;
    return true;
}

vqMediaPacketSampleData::vqMediaPacketSampleData() : packet_(av_packet_alloc()) {}

vqMediaPacketSampleData::~vqMediaPacketSampleData() { av_packet_free(&packet_); }

void vqMediaPacketSampleData::unref() {
    if (packet_) {
        av_packet_unref(packet_);
    }
}

bool vqMediaPacketSampleData::setPacket(const AVPacket* source, int32_t serial) {
    if (!packet_) {
        return false;
    }
    av_packet_unref(packet_);
    if (source) {
        if (av_packet_ref(packet_, source) < 0) {
            return false;
        }
    } else {
        packet_->data = reinterpret_cast<uint8_t*>(packet_);
    }
    serial_ = serial;
    return true;
}

void vqMediaPacketSampleData::takePacket(AVPacket* source, int32_t serial) {
    if (!packet_) {
        av_packet_unref(source);
        return;
    }
    av_packet_unref(packet_);
    if (source->buf) {
        av_packet_move_ref(packet_, source);
    } else if (av_packet_ref(packet_, source) >= 0) {  // data the source still owns is copied
        av_packet_unref(source);
    }
    serial_ = serial;
}

bool vqMediaPacketSampleData::isFlushMarker() const {
    return packet_ && packet_->data == reinterpret_cast<const uint8_t*>(packet_);
}

bool vqMediaPacketSampleData::isEndMarker() const {
    return packet_ && !isFlushMarker() && packet_->size == 0 && packet_->pts == AV_NOPTS_VALUE &&
           packet_->dts == AV_NOPTS_VALUE;
}

vqMediaSample::~vqMediaSample() { releaseData(); }

void vqMediaSample::release() {
    // The consumer's release that leaves only the pool's reference hands the sample back.
    if (vqMediaSampleAllocator* allocator = allocator_.load(); allocator && referenceCount() == 2) {
        allocator->returnSample(this);
    }
    vqRefObject::release();
}

bool vqMediaSample::initSample(vqMediaSampleAllocator* allocator) {
    allocator_ = allocator;
    return true;
}

void vqMediaSample::setData(vqMediaSampleData* data) {
    if (data == data_) {
        return;
    }
    if (data) {
        data->retain();
    }
    if (data_) {
        data_->release();
    }
    data_ = data;
}

bool vqMediaSample::releaseData() {
    setData(nullptr);
    return true;
}

void vqMediaSample::resetData() {
    if (data_) {
        data_->unref();
    }
}
