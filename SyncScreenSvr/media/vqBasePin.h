#pragma once

#include "SyncScreenSvr/core/vqRefObject.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
class vqBaseFilter;
class vqMediaSample;
class vqMediaSampleAllocator;

// A connection point of a filter. An output pin is connected once to an input pin of the next filter;
// the two settle on a media type (sample kind, media kind), stream attributes flow from output to input
// and on through each filter's linked pins, and samples are pushed by a direct call. Pointers to the
// filter, the peer and the linked pins hold no reference: the filters own their pins.
class vqBasePin : public vqRefObject {
public:
    enum Direction : int32_t { kPlain = 0, kInput = 1, kOutput = 2 };
    // Sample kinds: what a connection carries.
    enum SampleKind : int32_t { kAnyKind = -1, kVideoFrames = 0, kAudioFrames = 1, kPackets = 6 };
    // Media kinds of packet pins (frame pins carry the pixel or sample format instead); -1 is any.
    enum MediaKind : int32_t { kAnyMedia = -1, kVideo = 1, kAudio = 2, kSubtitle = 3 };

    vqBasePin();

    virtual bool setFilter(vqBaseFilter* filter);
    virtual int32_t getDirection() const { return direction_; }
    virtual bool isConnected() const { return connected_; }
    virtual vqBasePin* getPeer() const { return peer_; }
    virtual vqBaseFilter* getFilter() const { return filter_; }
    // Forgets the peer when it is pin; answers the peer it had.
    virtual vqBasePin* detachPeer(vqBasePin* pin);
    virtual int32_t getSampleKind() const { return sampleKind_; }
    virtual int32_t getMediaKind() const { return mediaKind_; }
    // Whether the pin takes the offered type, and the type it settles on (either out pointer may be null).
    virtual bool acceptMediaType(vqBasePin* from, int32_t sampleKind, int32_t mediaKind, int32_t* outSampleKind,
                                 int32_t* outMediaKind);
    virtual AVFormatContext* getFormatContext() const { return formatContext_; }
    virtual void setSampleKind(int32_t kind) { sampleKind_ = kind; }
    virtual void setMediaKind(int32_t kind) { mediaKind_ = kind; }
    virtual vqBasePin* getLinkedPin(int index) const;
    virtual int getLinkedPinCount() const { return static_cast<int>(linkedPins_.size()); }
    virtual bool addLinkedPin(vqBasePin* pin);
    virtual bool removeLinkedPin(vqBasePin* pin);
    // The stream attributes: each setter stores and passes the value downstream.
    virtual void setSourceId(int32_t id);
    virtual void setStreamIndex(int32_t index);
    virtual void setStream(AVStream* stream);
    virtual void setFormatContext(AVFormatContext* context);
    virtual int32_t getSourceId() const { return sourceId_; }
    virtual int32_t getStreamIndex() const { return streamIndex_; }
    virtual AVStream* getStream() const { return stream_; }
    virtual int32_t getOutputValue() const { return outputValue_; }
    virtual int32_t getOutputStreamIndex() const { return outputStreamIndex_; }
    virtual AVStream* getOutputStream() const { return outputStream_; }
    // Copies the muxer-side fields from downstream, fetching them there first.
    virtual void inheritOutputSide();
    // The pool samples for this connection come from: a connected output pin's is its input pin's.
    virtual vqMediaSampleAllocator* getAllocator() const;
    virtual void setAllocator(vqMediaSampleAllocator* allocator);
    // Connects this output pin to input; false leaves both as they were.
    virtual bool connect(vqBasePin* input);
    virtual bool acceptConnection(vqBasePin* output, int32_t sampleKind, int32_t mediaKind);
    virtual bool setConnection(vqBasePin* peer, int32_t sampleKind, int32_t mediaKind);
    // Whether serial is the current one of the source this pin's stream comes from.
    virtual bool isCurrentSerial(int32_t serial) const;
    // Time stamps in microseconds, measured in the pin's stream (unchanged without stream or filter).
    virtual int64_t framePtsToUs(const AVFrame* frame) const;
    virtual int64_t frameDtsToUs(const AVFrame* frame) const;
    virtual int64_t packetPtsToUs(const AVPacket* packet) const;
    virtual int64_t packetDtsToUs(const AVPacket* packet) const;
    // The same, measured in the muxer's stream.
    virtual int64_t outputFramePtsToUs(const AVFrame* frame) const;
    virtual int64_t outputFrameDtsToUs(const AVFrame* frame) const;
    virtual int64_t outputPacketPtsToUs(const AVPacket* packet) const;
    virtual int64_t outputPacketDtsToUs(const AVPacket* packet) const;
    // Rescales the stamps in place from the pin's stream to the muxer's; true when one was converted.
    virtual bool packetToOutputTime(AVPacket* packet) const;
    virtual bool frameToOutputTime(AVFrame* frame) const;
    virtual int64_t frameDurationToUs(const AVFrame* frame) const;
    virtual bool block();
    virtual bool unblock();
    virtual bool isBlocked() const { return blocked_.load(); }
    virtual bool isInput() const { return false; }
    virtual bool receive(vqMediaSample* sample);
    virtual bool deliver(vqMediaSample* sample);

    // The state the filter at the input end of this connection last reached; set on both ends.
    void setPinState(int32_t state);
    int32_t getPinState() const { return pinState_.load(); }
    // The muxer side of an input pin of the file render filter, which the pins upstream inherit.
    void setOutputSide(void* context, AVStream* stream, int32_t value, int32_t streamIndex);
    void* getOutputContext() const { return outputContext_; }
    const std::string& name() const { return name_; }

protected:
    ~vqBasePin() override;
    void setName(std::string name) { name_ = std::move(name); }
    void setDirection(int32_t direction) { direction_ = direction; }
    // Takes exactly the pin's own sample and media kinds, and reports them.
    bool acceptExactType(int32_t sampleKind, int32_t mediaKind, int32_t* outSampleKind, int32_t* outMediaKind) const;

private:
    int64_t toMicros(int64_t stamp, const AVStream* stream) const;
    bool toOutputTime(int64_t& stamp) const;
    template <class T>
    void passOn(void (vqBasePin::*setter)(T), T value);

    vqBaseFilter* filter_ = nullptr;
    std::vector<vqBasePin*> linkedPins_;
    vqBasePin* peer_ = nullptr;
    std::string name_ = "vqBasePin";
    int32_t direction_ = kPlain;
    bool connected_ = false;
    std::atomic<bool> blocked_{false};
    vqMediaSampleAllocator* allocator_ = nullptr;
    int32_t sampleKind_ = kAnyKind;
    int32_t mediaKind_ = kAnyMedia;
    std::atomic<int32_t> pinState_{0};
    AVFormatContext* formatContext_ = nullptr;
    AVStream* stream_ = nullptr;
    int32_t sourceId_ = -1;
    int32_t streamIndex_ = -1;
    void* outputContext_ = nullptr;
    AVStream* outputStream_ = nullptr;
    int32_t outputValue_ = -1;
    int32_t outputStreamIndex_ = -1;
};

// The input end of a connection: takes samples unless blocked.
class vqBaseInputPin : public vqBasePin {
public:
    vqBaseInputPin();
    bool isInput() const override { return true; }
    bool receive(vqMediaSample* sample) override;

protected:
    ~vqBaseInputPin() override = default;
};

// The output end of a connection: hands samples to its peer.
class vqBaseOutputPin : public vqBasePin {
public:
    vqBaseOutputPin();
    bool deliver(vqMediaSample* sample) override;
    // Sends a new reference to packet (null: the flush marker) with serial in a sample of the peer's
    // pool, waiting for a free one. False when there is no peer or pool, the pool was aborted, or the
    // peer refused the sample; the packet is then dropped.
    bool deliverPacket(const AVPacket* packet, int32_t serial);
    // The same with packet's own reference moved into the sample (packet is left empty either way), so
    // the buffer goes back on the reader's side, where the thread checker sees the hand-over.
    bool deliverOwnedPacket(AVPacket* packet, int32_t serial);
    // The same for a decoded frame, whose buffers move into the sample (frame is left empty either way).
    bool deliverFrame(AVFrame* frame, int32_t serial);

protected:
    ~vqBaseOutputPin() override = default;
};
