#include "SyncScreenSvr/core/vqRollRegistry.h"
#include "SyncScreenSvr/media/vqMediaClientSocket.h"
#include "SyncScreenSvr/media/vqMediaNetPlayer.h"
#include "SyncScreenSvr/media/vqMediaState.h"
#include "SyncScreenSvr/media/vqSyncMediaData.h"
#include "SyncScreenSvr/media/vqSyncMediaWire.h"
#include "SyncScreenSvr/vqSyncScreenManager.h"
#include "SyncScreenSvr/vqSyncScreenSvr.h"
#include "testing/PulseTestServer.h"
#include "testing/SyncMediaPeer.h"
#include "testing/TempHome.h"
#include "testing/VirtualDisplay.h"
#include "testing/X11TestScreen.h"
#include "tests/SyncScreenSvr/SyncTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// What the host's media callback heard: (event, broadcaster).
struct MediaEvents {
    std::mutex lock;
    std::vector<std::pair<int, bool>> seen;
    static void sink(int event, bool broadcaster, vqSyncMediaData*, void* user) {
        auto* self = static_cast<MediaEvents*>(user);
        std::lock_guard guard(self->lock);
        self->seen.emplace_back(event, broadcaster);
    }
    bool has(int event, bool broadcaster) {
        std::lock_guard guard(lock);
        return std::find(seen.begin(), seen.end(), std::make_pair(event, broadcaster)) != seen.end();
    }
};

// A host in threaded mode: the library's threads run by themselves, its roll on a thread of the test.
class MediaBroadcast : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!vqtest::VirtualDisplay::ensure(&why, "1920x1080x24")) {
            GTEST_SKIP() << why;
        }
        pulse_ = std::make_unique<vqtest::PulseTestServer>(home_.root() / "pulse");
        if (!pulse_->running()) {
            GTEST_SKIP() << "the PulseAudio daemon could not start";
        }
        config_ = (home_.root() / "syncscreen.json").string();
        std::ofstream(config_) << "{\"frame_rate\": 20}";
        setenv("VQSYNC_CONFIG", config_.c_str(), 1);
        ASSERT_TRUE(init_sync_svr(true));
        set_sync_screen_log_func(syncTest::LogLines::sink, &log_);
        set_sync_client_media_callback(MediaEvents::sink, &events_);
        rolling_ = true;
        roll_ = std::thread([this] {
            while (rolling_) {
                sync_svr_thread_roll(0.01f);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        for (int attempt = 0; attempt < 5 && !port_; ++attempt) {
            int port = syncTest::freePort();
            port_ = start_sync_media_svr(port) ? port : 0;
        }
        ASSERT_NE(port_, 0);
        const char addresses[] = "127.0.0.1\0";
        ASSERT_TRUE(set_sync_server_info(const_cast<char*>(addresses), port_));
    }
    void TearDown() override {
        if (rolling_) {
            deinit_sync_svr();
            rolling_ = false;
            roll_.join();
        }
        unsetenv("VQSYNC_CONFIG");
    }
    vqRef<vqMediaNetBasePlayer> playerOf(bool broadcaster) {
        vqRef<vqMediaClientSocket> socket = vqSyncScreenManager::current()->mediaClient(broadcaster);
        return socket ? socket->player() : vqRef<vqMediaNetBasePlayer>();
    }

    vqtest::TempHome home_;
    std::unique_ptr<vqtest::PulseTestServer> pulse_;
    std::string config_;
    syncTest::LogLines log_;
    MediaEvents events_;
    std::atomic<bool> rolling_{false};
    std::thread roll_;
    int port_ = 0;
};

TEST_F(MediaBroadcast, TheScreenAndSpeakerReachEveryReceiverThroughTheRelay) {
    vqtest::X11TestScreen screen;
    screen.paintPattern();
    // A receiver with no broadcaster yet: connected, hello sent, then nothing.
    ASSERT_TRUE(start_sync_media_client_receiver(port_));
    ASSERT_TRUE(syncTest::waitUntil([&] { return events_.has(1, false); }));
    EXPECT_FALSE(start_sync_media_client_receiver(port_)) << "one receiver a process";
    vqtest::MediaPeer pupil(port_);
    ASSERT_TRUE(pupil.sayReceiver());

    ASSERT_TRUE(start_sync_media_client_boardcast(port_));
    ASSERT_TRUE(syncTest::waitUntil([&] { return events_.has(1, true); }));

    // Another pupil's PC sees what the broadcaster sends: the format, then packets from a key frame.
    std::optional<vqtest::Bytes> first = pupil.readRecord();
    ASSERT_TRUE(first);
    vqRef<vqSyncMediaData> format(vqSyncMediaData::create(0, first->data(), static_cast<int32_t>(first->size())));
    ASSERT_TRUE(format);
    ASSERT_EQ(format->getKind(), vqSyncMediaData::kFormat);
    auto* streams = static_cast<vqSyncMediaFormatData*>(format.get());
    ASSERT_EQ(streams->getStreamCount(), 2);
    EXPECT_EQ(streams->entry(0).codecId, vqSyncMediaWire::kCodecH264);
    EXPECT_EQ(streams->entry(0).width, 1920);
    EXPECT_EQ(streams->entry(1).codecId, vqSyncMediaWire::kCodecAac);
    int video = 0;
    int audio = 0;
    bool firstVideoKey = false;
    while (video < 10 || audio < 10) {
        std::optional<vqtest::Bytes> next = pupil.readRecord();
        ASSERT_TRUE(next);
        vqRef<vqSyncMediaData> record(vqSyncMediaData::create(0, next->data(), static_cast<int32_t>(next->size())));
        ASSERT_TRUE(record);
        ASSERT_EQ(record->getKind(), vqSyncMediaData::kPacket);
        auto* packet = static_cast<vqSyncMediaPacketData*>(record.get());
        if (packet->streamIndex == 0) {
            firstVideoKey = video == 0 ? packet->isKeyFrame() : firstVideoKey;
            ++video;
        } else {
            ++audio;
        }
    }
    EXPECT_TRUE(firstVideoKey);

    // The library's own receiver made its network source from the format and plays it.
    ASSERT_TRUE(syncTest::waitUntil([&] {
        vqRef<vqMediaNetBasePlayer> player = playerOf(false);
        auto* receiving = dynamic_cast<vqMediaNetPlayer*>(player.get());
        return receiving && receiving->hasInput() && receiving->getState() == kMediaRunning;
    }));
    EXPECT_FALSE(events_.has(4, false));

    // Stopping the broadcaster closes its connection and releases its player.
    ASSERT_TRUE(stop_sync_media_client_boardcast());
    ASSERT_TRUE(syncTest::waitUntil([&] { return events_.has(4, true); }));
    ASSERT_TRUE(stop_sync_media_client_receiver());
    ASSERT_TRUE(syncTest::waitUntil([&] { return events_.has(4, false); }));
}

}  // namespace
