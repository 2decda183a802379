#pragma once

#include "SyncScreenSvr/media/vqBaseTransferFilter.h"
#include "SyncScreenSvr/media/vqQueuedInputPin.h"

#include <atomic>

struct AVCodec;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

// Turns the frames of its one input pin into packets on its one output pin. The encoder opens once, when
// the graph first reaches the paused state (the muxer downstream has made its output stream by then),
// and writes its codec parameters into that stream; an encoder that does not open leaves the filter idle.
class vqBaseStreamEncodeFilter : public vqBaseTransferFilter {
public:
    vqBaseStreamEncodeFilter();
    bool notifyState(int32_t s, bool ok) override;
    // Makes the two pins, linked so that stream attributes pass through.
    bool setShowManager(vqMediaShowManager* manager) override;
    bool isEncoderOpen() const;
    const AVCodecContext* codecContext() const { return codecContext_; }

protected:
    ~vqBaseStreamEncodeFilter() override;
    int onStep() override;
    virtual void openEncoder() {}
    virtual vqQueuedInputPin* createInputPin() = 0;
    virtual vqBaseOutputPin* createOutputPin() = 0;
    // Feeds one frame of a sample to the encoder.
    virtual void encodeFrame(AVFrame* frame) = 0;
    // Opens codec with options; on failure the filter keeps no context.
    bool openCodec(AVCodecContext* context, const AVCodec* codec, struct AVDictionary** options);
    // The codec opened, before the filter's thread takes it up.
    virtual void onCodecOpened(AVCodecContext*) {}
    // Hands a packet the encoder gave on; the wait before the next step.
    virtual int sendPacket(AVPacket* packet);
    vqQueuedInputPin* inputPin() const { return inputPin_; }
    vqBaseOutputPin* outputPin() const { return outputPin_; }
    AVCodecContext* context() const { return codecContext_; }
    AVStream* outputStream() const { return outputStream_; }

private:
    vqQueuedInputPin* inputPin_ = nullptr;  // the pin list holds both
    vqBaseOutputPin* outputPin_ = nullptr;
    AVPacket* packet_ = nullptr;
    void* outputContext_ = nullptr;
    AVStream* outputStream_ = nullptr;
    int32_t serial_ = 1;
    AVCodecContext* codecContext_ = nullptr;
    // Set once the context is complete: the encoder opens on the graph's thread while the filter's own
    // thread already steps.
    std::atomic<bool> ready_{false};
    bool encoderOpened_ = false;
};

// The input pins of the encoders: frames of any format, settling on one of the preferred formats the
// filter upstream offers.
class vqBaseStreamEncodeInputPin : public vqQueuedInputPin {
public:
    vqBaseStreamEncodeInputPin(int32_t sampleKind, const char* name);
    bool acceptMediaType(vqBasePin* from, int32_t sampleKind, int32_t mediaKind, int32_t* outSampleKind,
                         int32_t* outMediaKind) override;

protected:
    ~vqBaseStreamEncodeInputPin() override = default;
};

// The output pins of the encoders: packets of one media kind exactly.
class vqBaseStreamEncodeOutputPin : public vqBaseOutputPin {
public:
    vqBaseStreamEncodeOutputPin(int32_t mediaKind, const char* name);
    bool acceptMediaType(vqBasePin* from, int32_t sampleKind, int32_t mediaKind, int32_t* outSampleKind,
                         int32_t* outMediaKind) override;

protected:
    ~vqBaseStreamEncodeOutputPin() override = default;
};
