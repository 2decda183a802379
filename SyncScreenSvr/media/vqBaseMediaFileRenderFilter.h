#pragma once

#include "SyncScreenSvr/media/vqBaseRenderFilter.h"
#include "SyncScreenSvr/media/vqQueuedInputPin.h"

extern "C" {
#include <libavutil/rational.h>
}

#include <atomic>

struct AVFormatContext;
struct AVPacket;

// An input of the file render filter: packets of one stream, video or audio.
class vqBaseMediaFileInputPin : public vqQueuedInputPin {
public:
    vqBaseMediaFileInputPin();
    // Packets only; the first video or audio offer fixes the pin's media kind.
    bool acceptMediaType(vqBasePin* from, int32_t sampleKind, int32_t mediaKind, int32_t* outSampleKind,
                         int32_t* outMediaKind) override;
    // The packet to write next, kept until releaseCurrent; flush markers and packets without any time
    // stamp are dropped on the way.
    virtual vqMediaSample* peekPacket();
    virtual void releaseCurrent(vqMediaSample* sample);
    // The time base the pin's packets arrive in: the encoder's, or the source stream's when none.
    AVRational packetTimeBase() const { return packetTimeBase_; }
    void setPacketTimeBase(AVRational timeBase) { packetTimeBase_ = timeBase; }

protected:
    ~vqBaseMediaFileInputPin() override;

private:
    vqMediaSample* current_ = nullptr;  // one reference; touched by the filter's thread only
    AVRational packetTimeBase_{1, 1000000};
};

// Writes the packets of any number of streams into one output, interleaved by time. It always offers one
// free input while the graph is built; at the first pause the spare input goes, one output stream is made
// per input in connection order, and the header is written once the encoders upstream have opened.
class vqBaseMediaFileRenderFilter : public vqBaseRenderFilter {
public:
    vqBaseMediaFileRenderFilter();
    bool canAccept(vqBasePin* outputPin, int32_t sampleKind, int32_t mediaKind) override;
    bool notifyState(int32_t s, bool ok) override;
    // A muxer guessed from the path's name, with the file open for writing; null when either fails.
    virtual AVFormatContext* openOutput(const char* path);
    // The output to write, owned by the filter from now on; set before the graph is paused.
    void setOutputContext(AVFormatContext* context) { output_ = context; }
    AVFormatContext* outputContext() const { return output_; }

protected:
    ~vqBaseMediaFileRenderFilter() override;
    int onStep() override;
    void onEnd() override;
    // True when the output takes packets from now on.
    virtual bool writeHeader();
    virtual void writePacket(AVPacket* packet);
    // Ends the output (the muxer's trailer once its header was written) and frees it.
    virtual void closeOutput();

private:
    void createStreams();
    // Writes the earliest queued packet; false when none is queued.
    bool writeNext();
    void dropQueued();

    AVFormatContext* output_ = nullptr;
    bool streamsCreated_ = false;
    // Set on the graph's thread once the header is out: the filter's thread writes no packet before.
    std::atomic<bool> started_{false};
    std::atomic<bool> headerWritten_{false};
};
