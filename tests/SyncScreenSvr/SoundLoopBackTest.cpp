#include "SyncScreenSvr/input/vqInputDeviceDescInfo.h"
#include "SyncScreenSvr/input/vqInputDeviceRegistry.h"
#include "SyncScreenSvr/input/vqLoopBackStamps.h"
#include "SyncScreenSvr/input/vqSoundLoopBackDevice.h"
#include "SyncScreenSvr/media/vqBaseFilter.h"
#include "SyncScreenSvr/media/vqReferenceClock.h"
#include "testing/PulseTestServer.h"
#include "testing/TempHome.h"
#include "tests/SyncScreenSvr/SyncTestSupport.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

#include <gtest/gtest.h>

namespace {

TEST(LoopBackStamps, StampsRunOnAndRestartFromTheClock) {
    // 48 kHz at 24 frames a second: the clock is read one interval (41,666 us) ahead.
    struct Step {
        const char* what;
        int64_t nowUs;
        int frames;
        int64_t pts;  // -1: no packet
    } steps[] = {
        {"nothing playing: no packet", 1000000, 0, -1},
        {"the first sound takes the clock", 2000000, 480, 98000},     // (2,000,000 + 41,666) us at 48 kHz, rounded
        {"the next runs on from it", 2010000, 480, 98480},
        {"a drift under a second runs on", 2900000, 100, 98960},
        {"a read between two deliveries", 2920000, 0, -1},
        {"runs on after it", 2930000, 100, 99060},
        {"a pause of more than two intervals", 3100000, 0, -1},
        {"after a gap: a fresh stamp", 3500000, 200, 170000},
        {"a clock jump beyond a second re-bases", 5000000, 10, 242000},
        {"and runs on from there", 5000000, 10, 242010},
    };
    vqLoopBackStamps stamps(48000, 41666);
    for (const Step& step : steps) {
        EXPECT_EQ(stamps.stamp(step.nowUs, step.frames), step.pts) << step.what;
    }
    stamps.restart();
    EXPECT_EQ(stamps.stamp(5000000, 10), 242000) << "dropped sound: a fresh stamp";
}

class PausedOwner : public vqBaseFilter {
public:
    PausedOwner() {
        setOwnClock(new vqReferenceClock);
        setState(kMediaPaused);
    }

protected:
    ~PausedOwner() override = default;
};

class SoundLoopBack : public vqtest::TempHomeTest {
protected:
    void SetUp() override {
        server_ = std::make_unique<vqtest::PulseTestServer>(home.root() / "pulse");
        if (!server_->running()) {
            GTEST_SKIP() << "no private PulseAudio server could start here";
        }
    }
    std::unique_ptr<vqtest::PulseTestServer> server_;
};

TEST_F(SoundLoopBack, RecordsWhatTheOutputPlaysAsPcmInItsOwnFormat) {
    vqRef<PausedOwner> owner(new PausedOwner);
    vqRef<vqInputBaseDeviceObject> device(vqInputDeviceRegistry::find("SoundLoopBack_Device")->create());
    device->setOwner(owner.get());
    AVDictionary* options = nullptr;
    ASSERT_TRUE(device->open("frame_rate=24", &options)) << "without speaker: the default output";
    AVFormatContext* context = avformat_alloc_context();
    ASSERT_EQ(device->readHeader(context, &options), 0);
    av_dict_free(&options);
    const AVStream* stream = context->streams[0];
    EXPECT_EQ(stream->time_base.den, 48000);
    EXPECT_EQ(stream->avg_frame_rate.den, 24);
    EXPECT_EQ(stream->codecpar->codec_id, AV_CODEC_ID_PCM_F32LE);
    EXPECT_EQ(stream->codecpar->ch_layout.nb_channels, 2);
    // Two frame intervals of 41,666 us (833,320 in 100-ns units), twice over, of 8-byte frames.
    EXPECT_EQ(static_cast<vqSoundLoopBackDevice*>(device.get())->bufferSize(), 48000LL * 8 * 833320 * 2 / 10000000);

    AVPacket* packet = av_packet_alloc();
    EXPECT_EQ(device->readPacket(packet), 0);
    EXPECT_EQ(packet->size, 0) << "nothing plays yet";
    pid_t player = server_->playTone(2.0);
    ASSERT_GT(player, 0);
    int64_t bytes = 0;
    int64_t nextPts = -1;
    ASSERT_TRUE(syncTest::waitUntil([&] {
        av_packet_unref(packet);
        EXPECT_EQ(device->readPacket(packet), 0);
        if (packet->size > 0) {
            EXPECT_EQ(packet->size % 8, 0);
            if (nextPts >= 0 && packet->pts != nextPts) {
                ADD_FAILURE() << "stamps run on: " << packet->pts << " after " << nextPts;
            }
            nextPts = packet->pts + packet->size / 8;
            bytes += packet->size;
        }
        return bytes >= 48000 * 8 / 4;  // a quarter of a second of sound
    }));
    os::Process::terminateChild(player);
    os::Process::waitForExitStatus(player);
    av_packet_free(&packet);
    avformat_free_context(context);

    vqInputDeviceDescList list;
    ASSERT_TRUE(device->enumDevices(&list));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.itemAt(0)->desc, "vqtest");
}

TEST_F(SoundLoopBack, AnOutputThatDoesNotExistOpensNothing) {
    vqRef<vqInputBaseDeviceObject> device(vqInputDeviceRegistry::find("SoundLoopBack_Device")->create());
    AVDictionary* options = nullptr;
    EXPECT_FALSE(device->open("speaker=no_such_output", &options));
    av_dict_free(&options);
    EXPECT_FALSE(device->open("speaker=vqtest", nullptr));
    ASSERT_TRUE(device->open("speaker=vqtest", &options));
    av_dict_free(&options);
}

}  // namespace
