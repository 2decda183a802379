#include "features/live/legacy/vqLiveLivingScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "testing/ScopedService.h"
#include "testing/ScriptedVideoPlayers.h"
#include "tests/features/live/LiveTestServices.h"
#include "tests/features/live/legacy/LegacyLiveFixture.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A present time: a float holds it only to about two minutes.
constexpr int64_t kNow = 1800000000;

constexpr const char* kRoomTexts = R"({"RscStrings":{"livevideo_living_waitstart":"waiting",
  "livevideo_living_ended":"ended","livevideo_living_streamerror":"broken",
  "livevideo_detail_nodetail":"no details","livevideo_detail_noattach_course":"no courseware",
  "livevideo_detail_noattach_meeting":"no materials"},"MsgStrings":{}})";

std::string LessonReply(int liveType, int64_t begin) {
    return R"({"c":200,"v":{"v1":{"basic_tag":{"id":"L1","name":"Fractions","owner":77,"live_state":2,)"
           R"("type":)" +
           std::to_string(liveType) + R"(,"begin_t":)" + std::to_string(begin) + R"(,"end_t":)" +
           std::to_string(kNow + 3600) + R"(},"timestamp":)" + std::to_string(kNow) +
           R"(,"customer_add":"rtmp://live.example/app/L1","customer_ld":"_ld","customer_sd":"_sd",)"
           R"("customer_key":"_hd"}}})";
}

class LegacyLiveRoom : public live_test::LegacyLiveFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LegacyLiveFixture::SetUp());
        installTextTables(kRoomTexts);
        hub = new vqLiveData();
    }
    void TearDown() override {
        live_test::LeaveScreens(harness);
        hub->release();
        LegacyLiveFixture::TearDown();
    }
    vqLiveLivingScene* enter(int liveType, int32_t price, int64_t begin = kNow - 60) {
        answer(liveType == vqLiveItemInfo::kCourse ? "getLiveinfo" : "getmeeting",
               LessonReply(liveType, begin));
        vqLiveItemInfo* lesson = vqLiveItemInfo::create();
        lesson->id = "L1";
        lesson->liveType = liveType;
        lesson->livePrice = price;
        players.calls.clear();
        cocos2d::CCScene* scene = vqLiveLivingScene::scene(hub, lesson);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        auto* room = static_cast<vqLiveLivingScene*>(scene->getUserObject());
        EXPECT_TRUE(harness.stepUntil([&] { return players.Called("open rtmp://live.example/app/L1_hd"); }));
        return room;
    }
    std::vector<std::string> methods() {
        std::vector<std::string> words;
        for (const live_test::LessonCall& call : recordedCalls())
            words.push_back(call.method);
        return words;
    }
    static std::vector<int> shownTabs(vqLiveLivingScene* room) {
        std::vector<int> tabs;
        for (int tab = 0; tab < vqLiveLivingScene::kTabCount; ++tab)
            if (room->tabButton(tab) && room->tabButton(tab)->isVisible())
                tabs.push_back(tab);
        return tabs;
    }

    vqtest::ScriptedVideoPlayers players;
    vqtest::ScopedService<vqVideoPlayerServices> playersRegistered{players};
    vqLiveData* hub = nullptr;
};

TEST_F(LegacyLiveRoom, EnteringAsksTheLessonAndRegistersOnlyAFreeLessonAsJoined) {
    const struct {
        int liveType;
        int32_t price;
        std::vector<std::string> methods;
        std::vector<int> tabs;
    } cases[] = {
        {vqLiveItemInfo::kCourse, 0, {"getLiveinfo", "to_buy"}, {0, 1, 2, 3}},
        {vqLiveItemInfo::kCourse, -1, {"getLiveinfo"}, {0, 1, 2, 3}},
        {vqLiveItemInfo::kCourse, 500, {"getLiveinfo"}, {0, 1, 2, 3}},
        {vqLiveItemInfo::kMeeting, 0, {"addmeetinguser", "getmeeting"}, {0, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            calls.clear();
        }
        vqLiveLivingScene* room = enter(c.liveType, c.price);
        ASSERT_NE(nullptr, room);
        ASSERT_TRUE(harness.stepUntil([&] { return methods().size() >= c.methods.size(); }));
        harness.steps(3);
        std::vector<std::string> sent = methods();
        std::sort(sent.begin(), sent.end());
        EXPECT_EQ(c.methods, sent) << c.liveType << " " << c.price;
        EXPECT_EQ(c.tabs, shownTabs(room)) << c.liveType;
        EXPECT_TRUE(room->tabButton(0)->checked);
        EXPECT_EQ(vqLiveVideoV2::kQualityHigh, room->quality());
        live_test::LeaveScreens(harness);
    }
}

TEST_F(LegacyLiveRoom, ASecondTapOnTheCheckedTabBuildsNothingAndAnotherTabIsTheOnlyOneChecked) {
    vqLiveLivingScene* room = enter(vqLiveItemInfo::kCourse, -1);
    ASSERT_NE(nullptr, room);
    const int builds = room->pageBuilds();
    click(room->tabButton(0));
    EXPECT_EQ(builds, room->pageBuilds());
    click(room->tabButton(3));
    EXPECT_EQ(builds + 1, room->pageBuilds());
    EXPECT_EQ(3, room->currentTab());
    for (int tab = 0; tab < vqLiveLivingScene::kTabCount; ++tab)
        EXPECT_EQ(tab == 3, room->tabButton(tab)->checked) << tab;
    click(room->tabButton(3));
    EXPECT_EQ(builds + 1, room->pageBuilds());
}

// The server's clock is whole seconds: one second past the start is past it.
TEST_F(LegacyLiveRoom, ABrokenStreamSaysWhyByTheServersClockAndIsOpenedAgainAfterAGrowingDelay) {
    const struct {
        int64_t begin;
        const char* text;
    } cases[] = {{kNow - 1, "broken"}, {kNow + 30, "waiting"}};
    for (const auto& c : cases) {
        vqLiveLivingScene* room = enter(vqLiveItemInfo::kCourse, -1, c.begin);
        ASSERT_NE(nullptr, room);
        ASSERT_TRUE(harness.stepUntil([&] { return room->videoStarted(); }));
        EXPECT_EQ(kNow, room->serverTime());
        for (int32_t delay : {5, 10}) {
            players.state.error = true;
            ASSERT_TRUE(harness.stepUntil([&] { return room->retryDelay() == delay; })) << delay;
            EXPECT_EQ(c.text, room->statusText()) << c.begin;
            players.calls.clear();
            harness.advance(static_cast<float>(delay) - 0.5f);
            EXPECT_FALSE(players.Called("open rtmp://live.example/app/L1_hd")) << "not before " << delay;
            players.state.frameDue = false;
            harness.advance(1);
            EXPECT_TRUE(players.Called("open rtmp://live.example/app/L1_hd")) << delay;
            players.state.frameDue = true;
        }
        players.state.error = false;
        players.calls.clear();
        room->stopLesson();
        EXPECT_EQ("ended", room->statusText());
        harness.advance(31);
        EXPECT_FALSE(players.Called("open rtmp://live.example/app/L1_hd"))
            << "a stopped lesson stays stopped";
        live_test::LeaveScreens(harness);
    }
}

}  // namespace
