/*
 * Checks two decode filters on their own, through the formats their output pins take and a
 * connection to a renderer, and then inside a player that decodes a generated clip. A recording
 * renderer takes the place of real output in both tests and notes the serial, time and format of
 * the frames it receives. It appends under a mutex, and the test thread works on copies of that
 * list. A test ends by letting its filters or player go and rolling the registry until it is
 * empty, so that nothing is still alive when the next test starts.
 */
#include "SyncScreenSvr/core/vqRollRegistry.h"
#include "SyncScreenSvr/media/vqBaseRenderFilter.h"
#include "SyncScreenSvr/media/vqBaseStreamDecodeFilter.h"
#include "SyncScreenSvr/media/vqFrameOffer.h"
#include "SyncScreenSvr/media/vqMediaEvent.h"
#include "SyncScreenSvr/media/vqMediaPlayer.h"
#include "SyncScreenSvr/media/vqMediaSample.h"
#include "testing/FfmpegProgram.h"
#include "testing/TempHome.h"
#include "tests/SyncScreenSvr/SyncTestSupport.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The input of a renderer: frames of the kind, with the same offers as a decoder's output.
class FrameInputPin : public vqQueuedInputPin {
public:
    // The media kind stays open, so the format comes out of the connection and not from the pin
    // itself.
    explicit FrameInputPin(int32_t sampleKind) {
        setSampleKind(sampleKind);
        setMediaKind(kAnyMedia);
    }
    bool acceptMediaType(vqBasePin* from, int32_t sampleKind, int32_t mediaKind, int32_t* outSampleKind,
                         int32_t* outMediaKind) override {
        return vqFrameOffer::ofPin(this, from, sampleKind, mediaKind, outSampleKind, outMediaKind);
    }

protected:
    // Protected, so a pin cannot live on the stack or be deleted directly; it is held through
    // vqRef.
    ~FrameInputPin() override = default;
};

// Records every frame it gets: serial, time in microseconds, format.
class FrameRecorder : public vqBaseRenderFilter {
public:
    // Plain values copied out of the frame, so an entry stays valid after its sample has been
    // released.
    struct Got {
        int32_t serial;
        int64_t ptsUs;
        int format;
        int width;
        int sampleRate;
    };
    // The local reference ends with the constructor, while input_ keeps a plain pointer. The pin
    // therefore lives as long as the filter holds it through addPin.
    explicit FrameRecorder(int32_t sampleKind) : video_(sampleKind == vqBasePin::kVideoFrames) {
        vqRef<FrameInputPin> pin(new FrameInputPin(sampleKind));
        pin->setFilter(this);
        addPin(pin.get());
        input_ = pin.get();
    }
    bool isVideoRenderer() const override { return video_; }
    bool isAudioRenderer() const override { return !video_; }
    FrameInputPin* input() const { return input_; }
    // Returns a copy taken under the lock. Two calls in a row can differ in length, so a caller
    // that indexes should keep one copy.
    std::vector<Got> got() {
        std::lock_guard guard(lock_);
        return got_;
    }

protected:
    ~FrameRecorder() override = default;
    // Takes at most one sample a call. An idle filter leaves its queue untouched and returns 10,
    // as it does when nothing is queued; after recording a frame it returns 0.
    int onStep() override {
        vqMediaSample* sample = isIdle() ? nullptr : input_->takeSample();
        if (!sample) {
            return 10;
        }
        auto* data = static_cast<vqMediaFrameSampleData*>(sample->getData());
        const AVFrame* frame = data->frame();
        // Everything is read before release(), because the frame is reached through the sample.
        // The lock is taken afterwards and covers just the append.
        Got entry{data->serial(), input_->framePtsToUs(frame), frame->format, frame->width, frame->sample_rate};
        sample->release();
        std::lock_guard guard(lock_);
        got_.push_back(entry);
        return 0;
    }

private:
    const bool video_;
    FrameInputPin* input_;
    std::mutex lock_;
    std::vector<Got> got_;
};

TEST(DecodeFilter, OutputPinsReportTheFormatsTheyTakeWithoutAdoptingThem) {
    vqRef<vqBaseVideoStreamDecodeFilter> video(new vqBaseVideoStreamDecodeFilter);
    vqRef<vqBaseAudioStreamDecodeFilter> audio(new vqBaseAudioStreamDecodeFilter);
    video->setShowManager(nullptr);
    audio->setShowManager(nullptr);
    vqBasePin* videoOut = video->getOutputPin(0);
    vqBasePin* audioOut = audio->getOutputPin(0);
    // Sample kind and format decide together: 2 is taken by the video pin as video frames but
    // refused as audio frames. The questions are asked with no peer and no place for the sample
    // kind.
    struct Case {
        vqBasePin* pin;
        int32_t sampleKind;
        int32_t format;
        bool accepted;
    } cases[] = {
        {audioOut, vqBasePin::kAudioFrames, 12, false}, {audioOut, vqBasePin::kAudioFrames, 11, true},
        {audioOut, vqBasePin::kVideoFrames, 1, false},  {videoOut, vqBasePin::kVideoFrames, 2, true},
        {videoOut, vqBasePin::kVideoFrames, 41, true},  {videoOut, vqBasePin::kVideoFrames, 1, false},
        {videoOut, vqBasePin::kAudioFrames, 2, false},
    };
    for (const Case& c : cases) {
        int32_t reported = -5;
        EXPECT_EQ(c.pin->acceptMediaType(nullptr, c.sampleKind, c.format, nullptr, &reported), c.accepted)
            << c.pin->name() << " " << c.format;
        EXPECT_EQ(c.pin->getMediaKind(), vqBasePin::kAnyMedia) << "never adopted";
    }

    vqRef<FrameRecorder> renderer(new FrameRecorder(vqBasePin::kVideoFrames));
    // Both ends are still open to any format here, so the 2 found on both afterwards comes from
    // the offers made while connecting.
    ASSERT_TRUE(videoOut->connect(renderer->input()));
    EXPECT_EQ(renderer->input()->getMediaKind(), 2) << "RGB24, the first offer";
    EXPECT_EQ(videoOut->getMediaKind(), 2);
    // The filters are stopped before their references are given up; then the workers are joined,
    // and last the registry is rolled until it is empty.
    for (vqBaseFilter* filter : {static_cast<vqBaseFilter*>(video.get()), static_cast<vqBaseFilter*>(audio.get()),
                                 static_cast<vqBaseFilter*>(renderer.get())}) {
        filter->stop();
    }
    video.detach();
    audio.detach();
    renderer.detach();
    EXPECT_TRUE(vqBaseThread::joinWorkers(5000));
    EXPECT_TRUE(syncTest::rollWhileWaiting([] { return vqRollRegistry::empty(); }));
}

// A player with the library's own sources and decoders, whose two renderers are recorders.
class DecoderPlayer : public vqMediaPlayer {
public:
    DecoderPlayer() : vqMediaPlayer(makers()) {}
    // Once set, the flag stays set: a later event of another kind does not clear it.
    void onEvent(vqMediaEvent* event) override { ended = ended || event->kind() == vqMediaEvent::kEndOfStream; }
    std::atomic<bool> ended{false};
    // Finds the recorders by type, in the order the graph holds them, so the caller has to ask
    // which one is video. The pointers hold no reference and are good only while the player keeps
    // its filters.
    std::vector<FrameRecorder*> recorders() const {
        std::vector<FrameRecorder*> out;
        for (int i = 0; i < getFilterCount(); ++i) {
            if (auto* found = dynamic_cast<FrameRecorder*>(getFilter(i))) {
                out.push_back(found);
            }
        }
        return out;
    }

protected:
    ~DecoderPlayer() override = default;

private:
    // Static, because it runs for the base class's constructor argument, before this object
    // exists.
    static vqMediaFilterMakers makers() {
        vqMediaFilterMakers made = vqMediaFilterMakers::librarySourcesAndDecoders();
        made.videoRender = [] { return new FrameRecorder(vqBasePin::kVideoFrames); };
        made.audioRender = [] { return new FrameRecorder(vqBasePin::kAudioFrames); };
        return made;
    }
};

TEST(DecodeFilterInGraph, PacketsBecomeFramesAndAFlushMarkerEmptiesTheDecoder) {
    vqRollRegistry::step();
    vqtest::TempHome home;
    // B-frames: the decoder holds pictures back, which a seek must not let out.
    std::string clip = (home.root() / "clip.mp4").string();
    // One second at 20 pictures a second gives the 20 pictures counted below, 50 ms apart.
    ASSERT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=20", "-f", "lavfi", "-i",
                                   "sine=frequency=440:sample_rate=44100", "-t", "1", "-c:v", "libx264", "-preset",
                                   "veryfast", "-bf", "2", "-threads", "2", "-c:a", "aac", clip}));
    vqRef<DecoderPlayer> player(new DecoderPlayer);
    ASSERT_TRUE(player->open(clip.c_str(), true));
    // Opening finishes while the registry is rolled, so play() has to wait for the opened state.
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return player->getState() == kMediaOpened; }));
    ASSERT_TRUE(player->play());
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return player->ended.load(); }));
    std::vector<FrameRecorder*> sinks = player->recorders();
    ASSERT_EQ(sinks.size(), 2u);
    FrameRecorder* video = sinks[0]->isVideoRenderer() ? sinks[0] : sinks[1];
    FrameRecorder* audio = sinks[0]->isVideoRenderer() ? sinks[1] : sinks[0];
    // The end of the stream is told while the decoder still lets out pictures; the last ones, which it
    // holds back for its B-frames, come out when the input ends. All 20 are waited for, so that no picture
    // of this run can arrive after the seek below.
    constexpr size_t kPicturesOfTheClip = 20;
    // One second of 44.1 kHz sound is about 43 AAC frames of 1,024 samples, so 30 leaves room for
    // some still on their way.
    ASSERT_TRUE(syncTest::waitUntil(
        [&] { return video->got().size() >= kPicturesOfTheClip && audio->got().size() >= 30; }));
    std::vector<FrameRecorder::Got> pictures = video->got();
    EXPECT_EQ(pictures.size(), kPicturesOfTheClip);
    EXPECT_EQ(pictures[0].width, 320);
    EXPECT_EQ(pictures[0].format, 0) << "the decoder's own format, not the negotiated one";
    for (size_t i = 1; i < pictures.size(); ++i) {
        EXPECT_GT(pictures[i].ptsUs, pictures[i - 1].ptsUs) << "in presentation order";
    }
    EXPECT_EQ(audio->got()[0].sampleRate, 44100);

    // Also the index of the first picture after the seek, since the earlier run has delivered
    // everything.
    size_t before = pictures.size();
    ASSERT_TRUE(player->seek(0));
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return video->got().size() > before; }));
    std::vector<FrameRecorder::Got> after = video->got();
    EXPECT_GT(after[before].serial, pictures.back().serial);
    // The new run starts near 0 with pictures every 50,000 µs, while one left over from the end of
    // the clip would be stamped at about 900,000.
    EXPECT_LT(after[before].ptsUs, 100000) << "the pictures held back before the seek never come out";
    for (size_t i = before; i < after.size(); ++i) {
        EXPECT_EQ(after[i].serial, after[before].serial);
    }
    // Drops the player; the recorder pointers taken from it must not be used from here on.
    player = vqRef<DecoderPlayer>();
    EXPECT_TRUE(syncTest::rollWhileWaiting([] { return vqRollRegistry::empty(); }));
}

}  // namespace
