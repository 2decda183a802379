#pragma once

// The live room against a loopback lesson server and scripted players; with chat, against loopback central
// and room servers.

#include "features/live/vqLiveLivingScene.h"
#include "base/vqFileSystem.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/chat/public/vqLiveRoomClient.h"
#include "features/live/vqLiveRoomControl.h"
#include "features/live/vqLiveRoomRules.h"
#include "features/live/vqLiveRoomSettings.h"
#include "features/live/vqLiveVisitFlags.h"
#include "testing/AdvertModeApp.h"
#include "testing/FakeSessionData.h"
#include "testing/RecordingAds.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScriptedVideoPlayers.h"
#include "tests/features/live/LiveFixture.h"
#include "tests/features/chat/liveroom/LiveRoomFixture.h"
#include "tests/features/live/LiveTestServices.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCButton.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace live_room_test {

using vqLiveVideoV2::vqLiveItemInfo;
using vqLiveVideoV2::vqLiveLivingScene;

inline constexpr int64_t kNow = 1800000000;

inline constexpr const char* kRoomTexts = R"({"RscStrings":{"livevideo_living_loading":"loading",
  "livevideo_living_waitstart":"waiting","livevideo_ad_waiting":"advert","livevideo_living_ended":"ended",
  "livevideo_living_streamerror":"broken","livevideo_living_viewercount":"%d",
  "livevideo_quality_low":"low","livevideo_quality_mid":"mid","livevideo_quality_high":"high"},
  "MsgStrings":{}})";

// The lesson server's answer to "getLiveinfo": a course on air from begin to end, with the live addresses or
// a recording.
inline std::string LessonReply(int64_t begin, int64_t end, bool recorded, int64_t timestamp = kNow,
                               const std::string& chat = "") {
    const std::string media =
        recorded ? R"("is_rec":1,"rec_url":"https://cdn.example/rec.mp4")"
                 : R"("customer_add":"rtmp://live.example/app/L1","customer_ld":"_ld","customer_sd":"_sd",)"
                   R"("customer_key":"_hd")";
    return R"({"c":200,"v":{"v1":{"basic_tag":{"id":"L1","name":"Fractions","owner":77,"live_state":2,)"
           R"("begin_t":)" +
           std::to_string(begin) + R"(,"end_t":)" + std::to_string(end) + R"(},"live_type":1,"timestamp":)" +
           std::to_string(timestamp) + "," + chat + media + "}}}";
}

class LiveRoom : public live_test::LiveFixture {
protected:
    vqtest::TestAppBase& testApp() override { return advertApp; }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LiveFixture::SetUp());
        installTextTables(kRoomTexts);
        players.state.duration = 7200;
        hub = new vqLiveVideoV2::vqLiveData();
    }
    // The rooms and their players go before the scripted players do.
    void TearDown() override {
        live_test::LeaveScreens(harness);
        vqLiveVideoV2::vqLiveVisitFlags::SetSupervising(false);
        hub->release();
        LiveFixture::TearDown();
    }
    vqLiveLivingScene* enter(const std::string& reply) {
        answer("getLiveinfo", reply);
        vqLiveItemInfo* lesson = vqLiveItemInfo::create();
        lesson->id = "L1";
        lesson->liveType = 1;
        cocos2d::CCScene* scene = vqLiveLivingScene::scene(hub, lesson);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return static_cast<vqLiveLivingScene*>(scene->getUserObject());
    }
    bool opened(const std::string& url) {
        return harness.stepUntil([&] { return players.Called("open " + url); });
    }
    bool pictureShown(vqLiveLivingScene* room) {
        return harness.stepUntil([&] { return room->videoStarted(); });
    }
    // Frames of the manual clock until the condition holds or the seconds have passed; for what the UI
    // thread alone decides (timers, the scripted players).
    bool advanceUntil(const std::function<bool()>& condition, float seconds) {
        for (float passed = 0; passed < seconds; passed += 1.0f / 60) {
            if (condition())
                return true;
            harness.step(1.0f / 60);
        }
        return condition();
    }
    // The stream breaks: the room says so and opens it again only once the delay has passed.
    void expectRetriedAfter(vqLiveLivingScene* room, int32_t delay) {
        players.calls.clear();
        players.state.error = true;
        ASSERT_TRUE(harness.stepUntil([&] { return room->retryDelay() == delay; })) << delay;
        EXPECT_EQ("broken", room->statusText());
        EXPECT_TRUE(room->isWaitingSpriteShown());
        harness.advance(static_cast<float>(delay) - 0.5f);
        EXPECT_FALSE(players.Called("open rtmp://live.example/app/L1_sd")) << "not before " << delay << " s";
        players.state.frameDue = false;
        ASSERT_TRUE(advanceUntil([&] { return players.Called("open rtmp://live.example/app/L1_sd"); }, 2))
            << delay;
        players.state.frameDue = true;
    }
    int lessonAsks() {
        int asks = 0;
        for (const live_test::LessonCall& call : recordedCalls())
            asks += call.method == "getLiveinfo";
        return asks;
    }

    vqtest::AdvertModeApp advertApp;
    vqtest::RecordingAds ads;
    vqtest::ScopedService<vqAdServices> adsRegistered{ads};
    vqtest::ScriptedVideoPlayers players;
    vqtest::ScopedService<vqVideoPlayerServices> playersRegistered{players};
    live_test::WatchLogSession watchLog;
    vqtest::ScopedService<vqSessionDataServices> watchLogRegistered{watchLog};
    vqLiveVideoV2::vqLiveData* hub = nullptr;
};

// The room's chat against loopback central and room servers.
class LiveRoomChatting : public LiveRoom {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LiveRoom::SetUp());
        liveroom_test::scriptCentral(central, roomServer);
        liveroom_test::scriptRoom(roomServer);
    }
    std::string chatFields() const {
        return R"("CID":31,"chat_ip":"127.0.0.1","chat_port":)" + std::to_string(central.port()) +
               R"(,"limited_num":8,)";
    }
    bool until(const std::function<bool()>& condition) {
        return harness.stepUntil([&] {
            central.pump();
            roomServer.pump();
            return condition();
        });
    }
    // Manual time passes while the servers answer.
    void pass(float seconds) {
        for (float passed = 0; passed < seconds; passed += 1.0f / 60) {
            central.pump();
            roomServer.pump();
            harness.step(1.0f / 60);
        }
    }
    void sendServerLine(const char* text) {
        vendor::liveroom::BitStream out = vqtest::FakeLiveRoomServer::packet(53);
        out.writeString(text);
        roomServer.send(out);
    }
    void sendChatLine(const char* text, const char* name) {
        roomServer.send(liveroom_test::userRecord(51, text, name, 0));
    }
    // The room's asks of the server: back-quote lines, command 57.
    int sentAsks() const {
        int sent = 0;
        for (uint8_t command : roomServer.commands())
            sent += command == 57;
        return sent;
    }

    vqtest::FakeLiveRoomServer central{""};
    vqtest::FakeLiveRoomServer roomServer{"room-secret"};
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
};

}  // namespace live_room_test
