#pragma once

#include "SyncScreenSvr/media/vqBaseFilter.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

struct AVFormatContext;
struct AVPacket;
struct AVStream;
class vqBaseOutputPin;
class vqJson;

// The head of a graph: given a URL, it opens it on its own thread and then produces samples on its
// output pins. This base holds what the show manager relies on: the open state, the source id that
// reaches every pin, the serial that marks seeks, and the pending seek. Once an input is open it keeps
// its format context and media information, makes one packet pin a video, audio or subtitle stream, and
// reads: every first packet after opening and after a seek is preceded on every pin by a flush marker of
// a new serial. The kinds that read devices and files open and read through the hooks.
class vqBaseSourceFilter : public vqBaseFilter {
public:
    // Open states.
    enum OpenState : int32_t { kClosed = 0, kOpenFailed = 1, kOpenRequested = 2, kOpen = 3 };

    vqBaseSourceFilter();

    int getOutputPinCount() const override { return getPinCount(); }
    vqBasePin* getOutputPin(int index) const override { return getPin(index); }
    // Takes output pins only.
    bool addPin(vqBasePin* pin) override;
    // Keeps the position until the show manager commits the seek.
    bool seek(int64_t position) override;
    // A new serial; the thread seeks at its next step.
    void commitSeek() override;

    // Hands the URL to the filter's thread; refused while a URL is being opened or open.
    virtual bool open(const std::string& url);
    virtual bool isOpened() const { return openState_.load() >= kOpen; }
    virtual bool isOpenFailed() const { return openState_.load() == kOpenFailed; }
    virtual bool isOpening() const { return openState_.load() == kOpenRequested; }
    virtual int32_t getSourceId() const { return sourceId_.load(); }
    // Stores the id and gives it to every pin, which pass it down the chain.
    virtual void setSourceId(int32_t id);
    virtual int32_t getSerial() const { return serial_.load(); }
    // The media information document of the open input, or null.
    virtual const vqJson* getMediaInfo() const { return mediaInfo_.get(); }
    virtual int getStreamCount() const;
    // 0 video, 1 audio, 3 subtitle; -1 for other streams, out of range or nothing open.
    virtual int getStreamType(int index) const;
    virtual AVStream* getStream(int index) const;
    int64_t getDurationUs() const { return durationUs_; }
    double getDurationSeconds() const { return durationUs_ / 1000000.0; }

protected:
    ~vqBaseSourceFilter() override;
    int onStep() override;
    // Live inputs cannot seek: the base only logs.
    virtual void onSeeking(int64_t position);
    // Opens the URL on the filter's thread; the wait before the next step.
    virtual int onOpenSource() { return 10; }
    // Produces the next samples; the wait before the next step.
    virtual int onReadFrame() { return 10; }
    // Not ok: open failed. Ok: keeps context (owned), its duration, media information and pins.
    virtual void onOpened(bool ok);
    void keepContext(AVFormatContext* context);
    AVFormatContext* formatContext() const { return formatContext_; }
    vqJson* mediaInfo() { return mediaInfo_.get(); }
    // The output pins of the kind: the name differs.
    virtual const char* packetPinName() const { return "vqBaseSourcePacketOutputPin"; }
    // Reads the next packet into packet: 0, AVERROR_EOF at the end, another negative value on an error.
    virtual int readPacket(AVPacket* packet);
    // The wait after a packet was read.
    virtual int waitAfterPacket() const { return 0; }
    // The input ended (once a run of reads); the wait before the next read.
    virtual int onEndOfInput() { return 10; }
    // Reads one packet and hands it on (onReadFrame of both kinds).
    int readAndDeliver();
    // The next packet read is preceded by flush markers with a new serial.
    void markDiscontinuity() { discontinuity_ = true; }
    // Every pin gets an empty packet of the current serial: decoders give up the pictures they hold back.
    void sendEndMarkers();
    bool endOfInput() const { return endOfInput_; }
    void setEndOfInput(bool ended) { endOfInput_ = ended; }
    // The allocated context whose blocking calls end when the graph is being closed.
    AVFormatContext* newInterruptibleContext();
    std::string url();

private:
    vqBaseOutputPin* createPacketPin();
    vqBaseOutputPin* pinForStream(int index) const;
    void sendFlushMarkers();

    std::string url_;  // guarded by lock_
    int64_t pendingSeek_ = 0;  // guarded by lock_, with seekPending_
    bool seekPending_ = false;
    std::atomic<int32_t> serial_{1};
    std::atomic<int32_t> openState_{kClosed};
    std::atomic<int32_t> sourceId_{-1};
    AVFormatContext* formatContext_ = nullptr;
    std::unique_ptr<vqJson> mediaInfo_;
    int64_t durationUs_ = 0;
    AVPacket* packet_;
    bool discontinuity_ = true;
    bool endOfInput_ = false;
};
