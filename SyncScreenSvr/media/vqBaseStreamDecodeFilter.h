#pragma once

#include "SyncScreenSvr/media/vqBaseTransferFilter.h"
#include "SyncScreenSvr/media/vqQueuedInputPin.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVStream;

// Turns the packets of one stream into frames with FFmpeg's decoder for the stream's codec. The decoder
// opens when the filter is activated (the graph's first pause); a stream it cannot open leaves the filter
// idle. A flush marker empties the decoder and takes the marker's serial: frames of an older serial, and
// frames without a time stamp, are dropped.
class vqBaseStreamDecodeFilter : public vqBaseTransferFilter {
public:
    vqBaseStreamDecodeFilter();
    bool prepare() override;
    // Makes the two pins of the filter's kind, linked so that stream attributes pass through.
    bool setShowManager(vqMediaShowManager* manager) override;
    bool isDecoderOpen() const { return context_ != nullptr; }
    // FFmpeg's decoder for the stream, opened with its parameters and never for a picture larger than the
    // stream says; null when it cannot open.
    static AVCodecContext* openDecoder(const AVStream* stream);

protected:
    ~vqBaseStreamDecodeFilter() override;
    int onStep() override;
    virtual vqQueuedInputPin* createInputPin() = 0;
    virtual vqBaseOutputPin* createOutputPin() = 0;

private:
    void takeSample();

    vqQueuedInputPin* inputPin_ = nullptr;  // the pin list holds both
    vqBaseOutputPin* outputPin_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVFormatContext* formatContext_ = nullptr;
    AVStream* stream_ = nullptr;
    int32_t serial_ = 1;
    AVCodecContext* context_ = nullptr;
};

class vqBaseVideoStreamDecodeFilter : public vqBaseStreamDecodeFilter {
public:
    vqBaseVideoStreamDecodeFilter();

protected:
    ~vqBaseVideoStreamDecodeFilter() override = default;
    vqQueuedInputPin* createInputPin() override;
    vqBaseOutputPin* createOutputPin() override;
};

class vqBaseAudioStreamDecodeFilter : public vqBaseStreamDecodeFilter {
public:
    vqBaseAudioStreamDecodeFilter();

protected:
    ~vqBaseAudioStreamDecodeFilter() override = default;
    vqQueuedInputPin* createInputPin() override;
    vqBaseOutputPin* createOutputPin() override;
};

// The input of a decoder: packets of exactly its media kind.
class vqBaseStreamDecodeInputPin : public vqQueuedInputPin {
public:
    vqBaseStreamDecodeInputPin(int32_t mediaKind, const char* name);
    bool acceptMediaType(vqBasePin* from, int32_t sampleKind, int32_t mediaKind, int32_t* outSampleKind,
                         int32_t* outMediaKind) override;

protected:
    ~vqBaseStreamDecodeInputPin() override = default;
};

// The output of a decoder: video or audio frames, reporting a format it takes without adopting it.
class vqBaseStreamDecodeOutputPin : public vqBaseOutputPin {
public:
    vqBaseStreamDecodeOutputPin(int32_t sampleKind, const char* name);
    bool acceptMediaType(vqBasePin* from, int32_t sampleKind, int32_t mediaKind, int32_t* outSampleKind,
                         int32_t* outMediaKind) override;

protected:
    ~vqBaseStreamDecodeOutputPin() override = default;
};
