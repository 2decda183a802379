#include "SyncScreenSvr/core/vqRollRegistry.h"
#include "SyncScreenSvr/core/vqSyncTime.h"
#include "SyncScreenSvr/media/vqBaseAudioRenderFilter.h"
#include "SyncScreenSvr/media/vqBaseMediaDevice.h"
#include "SyncScreenSvr/media/vqBaseMediaDeviceParam.h"
#include "SyncScreenSvr/media/vqBaseVideoRenderFilter.h"
#include "SyncScreenSvr/media/vqMediaEvent.h"
#include "SyncScreenSvr/media/vqMediaPlayer.h"
#include "SyncScreenSvr/media/vqReferenceClock.h"
#include "SyncScreenSvr/media/vqRenderTiming.h"
#include "SyncScreenSvr/media/vqSdlAudioOutDevice.h"
#include "SyncScreenSvr/media/vqSdlBmpOutDevice.h"
#include "testing/FfmpegProgram.h"
#include "testing/TempHome.h"
#include "tests/SyncScreenSvr/SyncTestSupport.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace {

TEST(RenderTiming, FramesAreShownDroppedOrHeldByTheirDistanceFromTheClock) {
    struct Case {
        int64_t pts;
        int64_t duration;
        bool drop;
        bool skipDraw;
        int waitMs;
    } cases[] = {
        {9400000, 40000, true, false, 0},     // 600 ms behind
        {9600000, 40000, false, false, 8},    // (40000 - 400000 * 40000 / 500000) / 1000
        {10000000, 40000, false, false, 40},  // due now: one duration
        {10400000, 40000, false, false, 72},  // early: a longer wait
        {10600000, 40000, false, false, 300}, // half a second early or more: 3 durations, at least 300
        {12000000, 500000, false, false, 1000},  // never more than a second
        {9500000, 40000, false, true, 0},     // exactly half a second late: taken, not drawn
        {10000000, 0, false, false, 0},       // no duration: 20 us
    };
    for (const Case& c : cases) {
        vqRenderTiming timing = vqRenderTiming::decide(10000000, c.pts, c.duration);
        EXPECT_EQ(timing.drop, c.drop) << c.pts;
        EXPECT_EQ(timing.skipDraw, c.skipDraw) << c.pts;
        EXPECT_EQ(timing.waitMs, c.waitMs) << c.pts;
    }
}

// Output devices that keep what they are given.
class RecordingVideoDevice : public vqBaseMediaDevice {
public:
    RecordingVideoDevice() : vqBaseMediaDevice(kVideo), param_(new vqBaseVideoMediaDeviceParam) {
        param_->targetPixelFormat = AV_PIX_FMT_BGR24;
    }
    // The renderer looks at its device at every step.
    vqBaseMediaDeviceParam* getDeviceParam() override {
        ++looksSinceWrite_;
        return param_.get();
    }
    void writeFrame(vqBaseMediaDeviceParam*, vqBaseMediaDeviceFrameData* data) override {
        auto* picture = static_cast<vqBaseVideoMediaDeviceFrameData*>(data);
        std::lock_guard guard(lock_);
        sizes_.push_back({param_->sourceWidth, param_->sourceHeight, picture->strides[0], picture->pts});
        looksSinceWrite_ = 0;
    }
    std::atomic<int> looksSinceWrite_{0};
    struct Size {
        int width;
        int height;
        int stride;
        int64_t pts;
    };
    std::vector<Size> sizes() {
        std::lock_guard guard(lock_);
        return sizes_;
    }

protected:
    ~RecordingVideoDevice() override = default;

private:
    vqRef<vqBaseVideoMediaDeviceParam> param_;
    std::mutex lock_;
    std::vector<Size> sizes_;
};

class RecordingAudioDevice : public vqBaseMediaDevice {
public:
    RecordingAudioDevice() : vqBaseMediaDevice(kAudio), param_(new vqBaseAudioMediaDeviceParam) {
        param_->channels = 2;
        param_->sampleRate = 44100;
        param_->bitsPerSample = 16;
        param_->sampleFormat = param_->sampleFormatForBits(16);
    }
    vqBaseMediaDeviceParam* getDeviceParam() override { return param_.get(); }
    void writeFrame(vqBaseMediaDeviceParam*, vqBaseMediaDeviceFrameData* data) override {
        bytes_ += static_cast<vqBaseAudioMediaDeviceFrameData*>(data)->size;
    }
    std::atomic<int64_t> bytes_{0};

protected:
    ~RecordingAudioDevice() override = default;

private:
    vqRef<vqBaseAudioMediaDeviceParam> param_;
};

class RenderPlayer : public vqMediaPlayer {
public:
    RenderPlayer() : vqMediaPlayer(makers()) {}
    void onEvent(vqMediaEvent* event) override { ended = ended || event->kind() == vqMediaEvent::kEndOfStream; }
    std::atomic<bool> ended{false};

protected:
    ~RenderPlayer() override = default;

private:
    static vqMediaFilterMakers makers() {
        vqMediaFilterMakers made = vqMediaFilterMakers::librarySourcesAndDecoders();
        made.videoRender = [] { return new vqBaseVideoRenderFilter; };
        made.audioRender = [] { return new vqBaseAudioRenderFilter; };
        return made;
    }
};

class RenderFilterInGraph : public ::testing::Test {
protected:
    void SetUp() override {
        vqRollRegistry::step();
        clip_ = (home_.root() / "clip.mp4").string();
        ASSERT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=20", "-f", "lavfi", "-i",
                                       "sine=frequency=440:sample_rate=48000", "-t", "1", "-c:v", "libx264", "-preset",
                                       "ultrafast", "-threads", "2", "-c:a", "aac", clip_}));
    }
    void TearDown() override {
        vqSyncTime::setMonotonicSource(nullptr);
        player_ = vqRef<RenderPlayer>();
        EXPECT_TRUE(syncTest::rollWhileWaiting([] { return vqRollRegistry::empty(); }));
    }
    bool playToEnd() {
        return player_->open(clip_.c_str(), true) &&
               syncTest::rollWhileWaiting([&] { return player_->getState() == kMediaOpened; }) && player_->play() &&
               syncTest::rollWhileWaiting([&] { return player_->ended.load(); });
    }

    vqtest::TempHome home_;
    std::string clip_;
    vqRef<RenderPlayer> player_{new RenderPlayer};
};

TEST_F(RenderFilterInGraph, PicturesAndSoundReachTheDevicesInTheirFormats) {
    vqRef<RecordingVideoDevice> video(new RecordingVideoDevice);
    vqRef<RecordingAudioDevice> audio(new RecordingAudioDevice);
    player_->addDevice(video.get());
    player_->addDevice(audio.get());
    ASSERT_TRUE(playToEnd());
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return video->sizes().size() >= 10 && audio->bytes_ > 0; }));
    std::vector<RecordingVideoDevice::Size> sizes = video->sizes();
    EXPECT_EQ(sizes.front().width, 320);
    EXPECT_GE(sizes.front().stride, 320 * 3) << "converted to 24-bit rows";
    EXPECT_EQ(audio->bytes_ % 4, 0) << "whole 16-bit stereo samples";
}

TEST_F(RenderFilterInGraph, WhilePlayingEachPictureReachesTheDeviceOnce) {
    vqRef<RecordingVideoDevice> video(new RecordingVideoDevice);
    player_->addDevice(video.get());
    ASSERT_TRUE(playToEnd());
    // The last picture stays while no next one comes: the renderer goes on stepping without handing it
    // over again (the device keeps it; each hand-over copies megabytes).
    EXPECT_TRUE(syncTest::rollWhileWaiting([&] {
        return video->sizes().size() >= 10 && video->looksSinceWrite_ >= 5;
    })) << "the held picture was written again and again";
    std::vector<RecordingVideoDevice::Size> sizes = video->sizes();
    for (size_t i = 1; i < sizes.size(); ++i) {
        EXPECT_GT(sizes[i].pts, sizes[i - 1].pts) << "picture " << i;
    }
}

TEST_F(RenderFilterInGraph, WithoutASpeakerThePicturesFollowAClockThatRunsOnItsOwn) {
    static std::atomic<int64_t> now{1000000};
    vqSyncTime::setMonotonicSource([] { return now.load(); });
    vqRef<RecordingVideoDevice> video(new RecordingVideoDevice);
    player_->addDevice(video.get());
    ASSERT_TRUE(player_->open(clip_.c_str(), true));
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return player_->getState() == kMediaOpened; }));
    ASSERT_TRUE(player_->play());
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return player_->getState() == kMediaRunning; }));
    int64_t before = player_->getClock()->time();
    now += 5000000;
    // A clock that only played sound sets would stand still: the pictures would come 300 ms apart.
    EXPECT_GE(player_->getClock()->time(), before + 5000000);
}

TEST_F(RenderFilterInGraph, WithoutDevicesOrWithDevicesThatTakeNoFormatTheRenderersDrainTheirQueues) {
    EXPECT_TRUE(playToEnd()) << "no devices: the source reads to the end, nothing waits on the renderers";
    player_ = vqRef<RenderPlayer>(new RenderPlayer);
    // A picture device without a window has no format; neither does a speaker that did not open.
    vqRef<vqSdlBmpOutDevice> picture(new vqSdlBmpOutDevice);
    vqRef<vqSdlAudioOutDevice> speaker(new vqSdlAudioOutDevice);
    player_->addDevice(picture.get());
    player_->addDevice(speaker.get());
    EXPECT_TRUE(playToEnd()) << "devices without a format";
}

}  // namespace
