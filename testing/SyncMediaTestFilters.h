#pragma once

// Filters for exercising the media graph without devices or codecs: a source of numbered packets, a
// filter that passes them on, a render filter that records what it got and when, and a filter whose
// thread does not end until the test lets it. Each runs on its own thread like the library's filters.

#include "SyncScreenSvr/core/vqRefObject.h"
#include "SyncScreenSvr/media/vqBasePin.h"
#include "SyncScreenSvr/media/vqBaseRenderFilter.h"
#include "SyncScreenSvr/media/vqBaseSourceFilter.h"
#include "SyncScreenSvr/media/vqBaseTransferFilter.h"
#include "SyncScreenSvr/media/vqMediaEvent.h"
#include "SyncScreenSvr/media/vqMediaPlayer.h"
#include "SyncScreenSvr/media/vqQueuedInputPin.h"
#include "SyncScreenSvr/media/vqMediaSample.h"
#include "SyncScreenSvr/media/vqMediaSampleAllocator.h"
#include "SyncScreenSvr/media/vqReferenceClock.h"

extern "C" {
#include <libavcodec/packet.h>
}

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace vqtest {

// Takes samples of one sample kind and any media kind and queues them; its pool of 10 paces the producer
// upstream.
class QueuedInputPin : public vqQueuedInputPin {
public:
    explicit QueuedInputPin(int32_t sampleKind) {
        setName("QueuedInputPin");
        setSampleKind(sampleKind);
        accepted_ = sampleKind;
    }
    bool acceptMediaType(vqBasePin*, int32_t sampleKind, int32_t mediaKind, int32_t* outSampleKind,
                         int32_t* outMediaKind) override {
        if (sampleKind != accepted_) {
            return false;
        }
        if (outSampleKind) {
            *outSampleKind = sampleKind;
        }
        if (outMediaKind) {
            *outMediaKind = mediaKind;
        }
        return true;
    }

protected:
    ~QueuedInputPin() override = default;

private:
    int32_t accepted_;
};

// Sends samples of one sample kind, each carrying a packet.
class SampleOutputPin : public vqBaseOutputPin {
public:
    SampleOutputPin(int32_t sampleKind, int32_t mediaKind) {
        setName("SampleOutputPin");
        setSampleKind(sampleKind);
        setMediaKind(mediaKind);
    }
    bool acceptMediaType(vqBasePin*, int32_t sampleKind, int32_t, int32_t*, int32_t*) override {
        return sampleKind == getSampleKind();
    }

    // Wraps packet into a sample of the connection's pool and hands it on; false when none is free (the
    // pool was aborted) or the input refused it.
    bool send(const AVPacket* packet, int32_t serial) { return deliverPacket(packet, serial); }

protected:
    ~SampleOutputPin() override = default;
};

inline const AVPacket* packetOf(vqMediaSample* sample) {
    auto* data = static_cast<vqMediaPacketSampleData*>(sample->getData());
    return data ? data->packet() : nullptr;
}

// A source that opens any URL (or fails to, when told) with one packet pin a stream, then sends packets
// numbered from 0 on every pin while paused or running, and the end-of-stream event after the last.
class NumberedSource : public vqBaseSourceFilter {
public:
    struct Options {
        int pins = 1;
        int samples = 1000;
        bool openFails = false;
        bool ownClock = false;
        bool holdRun = false;  // stays starting until finishRun
    };

    explicit NumberedSource(Options options) : options_(options), packet_(av_packet_alloc()) {
        setName("NumberedSource");
        av_new_packet(packet_, 16);
    }

    vqReferenceClock* createClock() override {
        if (!options_.ownClock) {
            return nullptr;
        }
        auto* clock = new vqReferenceClock;
        setOwnClock(clock);
        return clock;
    }

    bool enterRunning() override { return options_.holdRun || vqBaseSourceFilter::enterRunning(); }
    // Completes a run that holdRun kept back.
    void finishRun() { vqBaseSourceFilter::enterRunning(); }

protected:
    ~NumberedSource() override { av_packet_free(&packet_); }

    int onOpenSource() override {
        postEvent(vqMediaEvent::kOpen, 0, 0, this);
        bool ok = !options_.openFails;
        for (int i = 0; ok && i < options_.pins; ++i) {
            vqRef<SampleOutputPin> pin(
                new SampleOutputPin(vqBasePin::kPackets, i == 0 ? vqBasePin::kVideo : vqBasePin::kAudio));
            pin->setFilter(this);
            pin->setStreamIndex(i);
            addPin(pin.get());
        }
        onOpened(ok);
        postEvent(vqMediaEvent::kOpen, ok ? 1 : -1, 0, this);
        return 0;
    }

    int onReadFrame() override {
        if (next_ >= options_.samples) {
            if (!endPosted_ && getState() == kMediaRunning) {
                endPosted_ = true;
                postEvent(vqMediaEvent::kEndOfStream, getSourceId(), 0, this);
            }
            return 10;
        }
        packet_->pts = packet_->dts = next_;
        for (int i = 0; i < getOutputPinCount(); ++i) {
            if (!static_cast<SampleOutputPin*>(getOutputPin(i))->send(packet_, getSerial())) {
                return 10;
            }
        }
        ++next_;
        return 0;
    }

private:
    const Options options_;
    AVPacket* packet_;
    int next_ = 0;
    bool endPosted_ = false;
};

// Stands in for a decoder: takes packet samples and passes each packet on as a sample of outputKind.
class PassOnFilter : public vqBaseTransferFilter {
public:
    explicit PassOnFilter(int32_t outputKind) {
        setName("PassOnFilter");
        vqRef<QueuedInputPin> input(new QueuedInputPin(vqBasePin::kPackets));
        vqRef<SampleOutputPin> output(new SampleOutputPin(outputKind, vqBasePin::kAnyMedia));
        input->setFilter(this);
        output->setFilter(this);
        input->addLinkedPin(output.get());
        output->addLinkedPin(input.get());
        addPin(input.get());
        addPin(output.get());
        input_ = input.get();
        output_ = output.get();
    }

protected:
    ~PassOnFilter() override = default;

    int onStep() override {
        if (isIdle()) {
            return 10;
        }
        vqMediaSample* sample = input_->takeSample();
        if (!sample) {
            return 10;  // a delivery wakes the thread
        }
        const AVPacket* packet = packetOf(sample);
        auto* data = static_cast<vqMediaPacketSampleData*>(sample->getData());
        output_->send(packet, data ? data->serial() : 0);
        sample->release();
        return 0;
    }

private:
    QueuedInputPin* input_;  // the pin list holds both
    SampleOutputPin* output_;
};

// Records the time stamp of every packet it gets, with the graph clock's time when it got it.
class RecordingRenderer : public vqBaseRenderFilter {
public:
    struct Got {
        int64_t pts;
        int64_t clockTime;
    };
    struct Options {
        bool video = true;
        bool ownClock = false;
        int32_t takes = vqBasePin::kVideoFrames;  // the sample kind of its input
    };

    explicit RecordingRenderer(Options options) : options_(options) {
        setName("RecordingRenderer");
        vqRef<QueuedInputPin> input(new QueuedInputPin(options.takes));
        input->setFilter(this);
        addPin(input.get());
        input_ = input.get();
    }

    bool isVideoRenderer() const override { return options_.video; }
    bool isAudioRenderer() const override { return !options_.video; }
    vqReferenceClock* createClock() override {
        if (!options_.ownClock) {
            return nullptr;
        }
        auto* clock = new vqReferenceClock(vqReferenceClock::Mode::SetByOwner);
        setOwnClock(clock);
        return clock;
    }

    std::vector<Got> got() {
        std::lock_guard guard(gotLock_);
        return got_;
    }
    size_t count() {
        std::lock_guard guard(gotLock_);
        return got_.size();
    }
    // Waits (at most 10 s) until count packets have arrived.
    bool waitForCount(size_t count) {
        std::unique_lock guard(gotLock_);
        return gotMore_.wait_for(guard, std::chrono::seconds(10), [&] { return got_.size() >= count; });
    }

protected:
    ~RecordingRenderer() override = default;

    int onStep() override {
        if (isIdle()) {
            return 10;
        }
        vqMediaSample* sample = input_->takeSample();
        if (!sample) {
            return 10;
        }
        vqReferenceClock* clock = getClock();
        Got entry{packetOf(sample)->pts, clock ? clock->time() : 0};
        sample->release();
        {
            std::lock_guard guard(gotLock_);
            got_.push_back(entry);
        }
        gotMore_.notify_all();
        return 0;
    }

private:
    const Options options_;
    QueuedInputPin* input_;  // the pin list holds it
    std::mutex gotLock_;
    std::condition_variable gotMore_;
    std::vector<Got> got_;
};

// Records every packet sample it gets: flush markers, serials, stamps, bytes.
class PacketRecorder : public vqBaseRenderFilter {
public:
    struct Got {
        bool flush;
        int32_t serial;
        int64_t ptsUs;
        int32_t stream;
        int64_t pts;
        std::vector<uint8_t> bytes;
        int64_t arrivedUs;  // the monotonic clock when it arrived
        bool key = false;
    };

    explicit PacketRecorder(bool video) : video_(video) {
        setName("PacketRecorder");
        vqRef<QueuedInputPin> input(new QueuedInputPin(vqBasePin::kPackets));
        input->setFilter(this);
        addPin(input.get());
        input_ = input.get();
    }
    bool isVideoRenderer() const override { return video_; }
    bool isAudioRenderer() const override { return !video_; }
    QueuedInputPin* input() const { return input_; }
    std::vector<Got> got() {
        std::lock_guard guard(gotLock_);
        return got_;
    }

protected:
    ~PacketRecorder() override = default;
    int onStep() override {
        vqMediaSample* sample = isIdle() ? nullptr : input_->takeSample();
        if (!sample) {
            return 10;
        }
        auto* data = static_cast<vqMediaPacketSampleData*>(sample->getData());
        Got entry{data->isFlushMarker(), data->serial(), 0, -1, 0, {},
                  std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::steady_clock::now().time_since_epoch()).count()};
        if (!entry.flush) {
            const AVPacket* packet = data->packet();
            entry.ptsUs = input_->packetPtsToUs(packet);
            entry.stream = packet->stream_index;
            entry.pts = packet->pts;
            entry.bytes.assign(packet->data, packet->data + packet->size);
            entry.key = (packet->flags & AV_PKT_FLAG_KEY) != 0;
        }
        sample->release();
        std::lock_guard guard(gotLock_);
        got_.push_back(entry);
        return 0;
    }

private:
    const bool video_;
    QueuedInputPin* input_;
    std::mutex gotLock_;
    std::vector<Got> got_;
};

// Hands frames to the filter downstream the way a decoder does.
class FrameFeeder : public vqBaseFilter {
public:
    FrameFeeder(int32_t sampleKind, int32_t format) {
        vqRef<vqBaseOutputPin> pin(new vqBaseOutputPin);
        pin->setSampleKind(sampleKind);
        pin->setMediaKind(format);
        pin->setFilter(this);
        addPin(pin.get());
        pin_ = pin.get();
    }
    vqBaseOutputPin* pin() const { return pin_; }
    int getOutputPinCount() const override { return 1; }
    vqBasePin* getOutputPin(int) const override { return pin_; }
    bool send(AVFrame* frame) {
        vqMediaSample* sample = pin_->getAllocator()->getSample();
        if (!sample) {
            return false;
        }
        if (!sample->getData()) {
            vqRef<vqMediaFrameSampleData> data(new vqMediaFrameSampleData);
            sample->setData(data.get());
        }
        static_cast<vqMediaFrameSampleData*>(sample->getData())->setFrame(frame, 1);
        return pin_->deliver(sample) || (pin_->getAllocator()->returnSample(sample), false);
    }

protected:
    ~FrameFeeder() override = default;

private:
    vqBaseOutputPin* pin_;
};

// A render filter whose thread, once started, stays in its step until the test lets it go.
class StuckFilter : public vqBaseRenderFilter {
public:
    StuckFilter() { setName("StuckFilter"); }

    void letGo() {
        {
            std::lock_guard guard(stuckLock_);
            free_ = true;
        }
        freed_.notify_all();
    }
    // Waits (at most 10 s) until the thread is in its step.
    bool waitUntilStuck() {
        std::unique_lock guard(stuckLock_);
        return freed_.wait_for(guard, std::chrono::seconds(10), [&] { return stuck_; });
    }

protected:
    ~StuckFilter() override = default;

    int onStep() override {
        std::unique_lock guard(stuckLock_);
        stuck_ = true;
        freed_.notify_all();
        freed_.wait(guard, [&] { return free_; });
        return 10;
    }

private:
    std::mutex stuckLock_;
    std::condition_variable freed_;
    bool stuck_ = false;
    bool free_ = false;
};

// Makers of a test player: a numbered source for every URL (named "InputSource" for "vqinput://" URLs
// and "MediaSource" for the others), a pass-on filter for packet pins and a recording renderer for its
// frames; without pass-on filters the renderers take the sources' packets themselves.
struct TestFilterOptions {
    NumberedSource::Options source;
    RecordingRenderer::Options renderer;
    bool passOn = true;
};

inline vqMediaFilterMakers testFilterMakers(TestFilterOptions options) {
    struct NamedSource : NumberedSource {
        NamedSource(Options o, const char* name) : NumberedSource(o) { setName(name); }
    };
    auto renderer = [options](bool video, int32_t takes) {
        return [options, video, takes]() -> vqBaseFilter* {
            RecordingRenderer::Options o = options.renderer;
            o.video = video;
            o.takes = takes;
            return new RecordingRenderer(o);
        };
    };
    vqMediaFilterMakers makers;
    makers.inputSource = [options] { return new NamedSource(options.source, "InputSource"); };
    makers.mediaSource = [options] { return new NamedSource(options.source, "MediaSource"); };
    if (options.passOn) {
        makers.videoDecode = [] { return new PassOnFilter(vqBasePin::kVideoFrames); };
        makers.audioDecode = [] { return new PassOnFilter(vqBasePin::kAudioFrames); };
        makers.videoRender = renderer(true, vqBasePin::kVideoFrames);
        makers.audioRender = renderer(false, vqBasePin::kAudioFrames);
    } else {
        makers.videoDecode = renderer(true, vqBasePin::kPackets);
        makers.audioDecode = renderer(false, vqBasePin::kPackets);
    }
    return makers;
}

}  // namespace vqtest
