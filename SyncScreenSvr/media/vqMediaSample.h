#pragma once

#include "SyncScreenSvr/core/vqRefObject.h"

#include <atomic>
#include <cstdint>

struct AVFrame;
struct AVPacket;
class vqMediaSampleAllocator;

// The payload of a sample; unref drops the payload and keeps the object for reuse.
class vqMediaSampleData : public vqRefObject {
public:
    virtual void unref() {}

protected:
    ~vqMediaSampleData() override = default;
};

// A decoded frame, stamped with the serial of its source when it was made.
class vqMediaFrameSampleData : public vqMediaSampleData {
public:
    vqMediaFrameSampleData();
    void unref() override;
    // Takes over the source frame's buffers; the source is left empty.
    virtual bool setFrame(AVFrame* source, int32_t serial);
    AVFrame* frame() const { return frame_; }
    int32_t serial() const { return serial_; }

protected:
    ~vqMediaFrameSampleData() override;

private:
    AVFrame* frame_;
    int32_t serial_ = 0;
};

// A compressed packet, or with no packet the flush marker that announces a new serial.
class vqMediaPacketSampleData : public vqMediaSampleData {
public:
    vqMediaPacketSampleData();
    void unref() override;
    // A new reference to source's data; null makes the flush marker.
    virtual bool setPacket(const AVPacket* source, int32_t serial);
    // Moves source's reference in (source is left empty).
    void takePacket(AVPacket* source, int32_t serial);
    AVPacket* packet() const { return packet_; }
    int32_t serial() const { return serial_; }
    // The marker's data points at the packet itself, which no real packet's can.
    bool isFlushMarker() const;
    // An empty packet without times: the input ended.
    bool isEndMarker() const;

protected:
    ~vqMediaPacketSampleData() override;

private:
    AVPacket* packet_;
    int32_t serial_ = 0;
};

// A pooled envelope for sample data. The pool holds one reference; a consumer that keeps the sample
// retains it, and its release from 2 to 1 hands the sample back to the pool, emptied.
class vqMediaSample : public vqRefObject {
public:
    vqMediaSample() = default;

    void release() override;
    virtual bool initSample(vqMediaSampleAllocator* allocator);
    // Keeps data (retained), releasing the old one.
    virtual void setData(vqMediaSampleData* data);
    virtual bool releaseData();
    virtual vqMediaSampleData* getData() const { return data_; }
    // Drops the payload and keeps the data object for the next use.
    virtual void resetData();
    virtual void setAllocator(vqMediaSampleAllocator* allocator) { allocator_ = allocator; }
    virtual int32_t getSampleKind() const { return -1; }
    virtual int32_t getMediaKind() const { return mediaKind_; }
    // Samples have no kind of their own: the setter is there for pins and does nothing.
    virtual void setSampleKind(int32_t) {}
    virtual void setMediaKind(int32_t kind) { mediaKind_ = kind; }

protected:
    ~vqMediaSample() override;

private:
    std::atomic<vqMediaSampleAllocator*> allocator_{nullptr};
    vqMediaSampleData* data_ = nullptr;
    std::atomic<int32_t> mediaKind_{0};
};
