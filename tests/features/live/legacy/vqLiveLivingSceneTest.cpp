#include "features/live/legacy/vqLiveLivingScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/legacy/vqLiveChatView.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "testing/ScopedService.h"
#include "testing/ScriptedVideoPlayers.h"
#include "tests/features/chat/liveroom/LiveRoomFixture.h"
#include "tests/features/live/LiveTestServices.h"
#include "tests/features/live/legacy/LegacyLiveFixture.h"
#include "ui/scene/vqInputLayer.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCShowIDList.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A present time: a float holds it only to about two minutes.
constexpr int64_t kNow = 1800000000;

constexpr const char* kRoomTexts = R"({"RscStrings":{"livevideo_living_waitstart":"waiting",
  "livevideo_living_ended":"ended","livevideo_living_streamerror":"broken",
  "livevideo_detail_nodetail":"no details","livevideo_detail_noattach_course":"no courseware",
  "livevideo_detail_noattach_meeting":"no materials","livevideo_living_onlinecount":"online %d",
  "livevideo_living_notonlinecount":"offline %d","livevideo_living_membertoobig":"not listed"},"MsgStrings":{}})";

std::string LessonReply(int liveType, int64_t begin, const std::string& chat = "") {
    return R"({"c":200,"v":{"v1":{"basic_tag":{"id":"L1","name":"Fractions","owner":77,"live_state":2,)"
           R"("type":)" +
           std::to_string(liveType) + R"(,"begin_t":)" + std::to_string(begin) + R"(,"end_t":)" +
           std::to_string(kNow + 3600) + R"(},"timestamp":)" + std::to_string(kNow) + "," + chat +
           R"("customer_add":"rtmp://live.example/app/L1","customer_ld":"_ld","customer_sd":"_sd",)"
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
    vqLiveLivingScene* enter(int liveType, int32_t price, int64_t begin = kNow - 60,
                             const std::string& chat = "") {
        answer(liveType == vqLiveItemInfo::kCourse ? "getLiveinfo" : "getmeeting",
               LessonReply(liveType, begin, chat));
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

TEST_F(LegacyLiveRoom, AQualityOptionPlaysTheStreamAgainAtThatQualitysAddress) {
    vqLiveLivingScene* room = enter(vqLiveItemInfo::kCourse, -1);
    ASSERT_NE(nullptr, room);
    const struct {
        const char* option;
        const char* url;
    } steps[] = {{"Button_112", "open rtmp://live.example/app/L1_ld"},
                 {"Button_112", "open rtmp://live.example/app/L1_sd"},
                 {"Button_112_0", "open rtmp://live.example/app/L1_hd"}};
    for (const auto& step : steps) {
        players.calls.clear();
        click(CLCBase::AsControl(room->FindControl(step.option)));
        EXPECT_TRUE(harness.stepUntil([&] { return players.Called(step.url); })) << step.url;
    }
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

// The room's chat against loopback central and room servers.
class LegacyLiveRoomChat : public LegacyLiveRoom {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LegacyLiveRoom::SetUp());
        liveroom_test::scriptCentral(central, roomServer);
        liveroom_test::scriptRoom(roomServer);
    }
    vqLiveLivingScene* enterChat(int liveType = vqLiveItemInfo::kCourse) {
        const std::string chat = R"("CID":31,"chat_ip":"127.0.0.1","chat_port":)" +
                                 std::to_string(central.port()) + R"(,"limited_num":8,)";
        vqLiveLivingScene* room = enter(liveType, -1, kNow - 60, chat);
        if (!room || !until([&] { return room->chat() && room->chat()->IsLoggedIn(); }))
            return nullptr;
        return room;
    }
    bool until(const std::function<bool()>& condition) {
        return harness.stepUntil([&] {
            central.pump();
            roomServer.pump();
            return condition();
        });
    }
    void sendUserRecord(uint8_t command, const std::string& text, const char* name, uint32_t senderId) {
        vendor::liveroom::BitStream out = testing::FakeLiveRoomServer::packet(command);
        out.writeString(text.c_str());
        out.writeString(name);
        out.writeUInt32(senderId);
        out.writeUInt32(0);
        out.writeUInt8(0);
        roomServer.send(out);
    }
    void sendServerLine(const char* text) {
        vendor::liveroom::BitStream out = testing::FakeLiveRoomServer::packet(53);
        out.writeString(text);
        roomServer.send(out);
    }
    static std::string lastLine(vqLiveLivingScene* room) {
        vqLiveChatView* view = room->chatView();
        return view->lineCount() ? view->lineText(view->lineCount() - 1) : "";
    }
    static bool endsWith(const std::string& text, const char* end) {
        return text.size() >= std::strlen(end) &&
               text.compare(text.size() - std::strlen(end), std::string::npos, end) == 0;
    }

    // The group titles and the ids listed under each, in page order.
    static std::vector<std::string> page(vqLiveLivingScene* room) {
        std::vector<std::string> out;
        auto* list = dynamic_cast<CLCListView*>(room->FindControl("ListView_5"));
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* row = CLCBase::AsControl(list->GetItemAt(i));
            std::string text;
            for (const char* name : {"Label_51", "Label_23"})
                if (auto* label = FindChildAs<CLCText>(row, name))
                    text += label->text;
            cocos2d::CCArray* children = row->getChildren();
            for (unsigned int c = 0; children && c < children->count(); ++c)
                if (auto* names = dynamic_cast<CLCShowIDList*>(children->objectAtIndex(c)))
                    for (int id : names->GetIDs())
                        text += (text.empty() ? "" : " ") + std::to_string(id);
            if (!text.empty())
                out.push_back(text);
        }
        return out;
    }

    testing::FakeLiveRoomServer central{""};
    testing::FakeLiveRoomServer roomServer{"room-secret"};
};

TEST_F(LegacyLiveRoomChat, EveryRecordIsPlainTextAndAServersStopEndsTheLesson) {
    vqLiveLivingScene* room = enterChat();
    ASSERT_NE(nullptr, room);
    ASSERT_NE(nullptr, room->chatView()->getParent()) << "the chat page is the first";
    EXPECT_NE(nullptr, room->inputBar()->getParent());
    EXPECT_FALSE(room->showsBarrage());
    const struct {
        uint8_t command;
        const char* text;
        const char* name;
        uint32_t sender;
        const char* line;
        const char* barrage;  // "" for none
    } cases[] = {
        {51, "hi all", "Ann", 9, "Ann:hi all", "Ann: hi all"},
        {51, "my echo", "Me", live_test::kUserId, "my echo", ""},
        // A second-design room's gift in the same chat is only its text here.
        {60, R"(<zo_chat_ext>{"Type":"gift","Name":"Rose"})", "Ann", 9,
         R"(Ann:<zo_chat_ext>{"Type":"gift","Name":"Rose"})",
         R"(Ann: <zo_chat_ext>{"Type":"gift","Name":"Rose"})"},
    };
    for (const auto& c : cases) {
        const size_t flown = hub->barrage().comments().size();
        sendUserRecord(c.command, c.text, c.name, c.sender);
        ASSERT_TRUE(until([&] { return endsWith(lastLine(room), c.line); }))
            << c.text << " shows " << lastLine(room);
        if (*c.barrage) {
            ASSERT_EQ(flown + 1, hub->barrage().comments().size()) << c.text;
            EXPECT_EQ(c.barrage, hub->barrage().comments().back().text);
        } else {
            EXPECT_EQ(flown, hub->barrage().comments().size()) << c.text;
        }
    }
    sendServerLine("Welcome");
    ASSERT_TRUE(until([&] { return endsWith(lastLine(room), "Welcome"); }));
    sendServerLine("`user_count=12");
    ASSERT_TRUE(until([&] { return room->viewerCount() == 12; }));
    sendServerLine("`stop");
    ASSERT_TRUE(until([&] { return room->isStopped(); }));
    EXPECT_EQ("ended", room->statusText());
}

TEST_F(LegacyLiveRoomChat, AMeetingsMembersAreAskedOnceTheirTabOpensAndFollowWhoIsOnline) {
    answer("get_meetingmember", R"({"c":200,"v":{"v1":[1,2,3]}})");
    vqLiveLivingScene* room = enterChat(vqLiveItemInfo::kMeeting);
    ASSERT_NE(nullptr, room);
    click(room->tabButton(vqLiveLivingScene::kMembersTab));
    using Page = std::vector<std::string>;
    ASSERT_TRUE(until([&] { return page(room) == Page{"offline 3", "1 2 3"}; })) << page(room).size();
    sendServerLine("`user_list=[3,9]");
    ASSERT_TRUE(until([&] {
        return page(room) == Page{"offline 2", "1 2", "online 2", "3 9"};
    })) << page(room).size();
    int asks = 0;
    for (const live_test::LessonCall& call : recordedCalls())
        asks += call.method == "get_meetingmember";
    EXPECT_EQ(1, asks) << "read once, then only shown again";
}

}  // namespace
