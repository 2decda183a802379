#pragma once

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/legacy/vqLiveChatView.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "features/live/legacy/vqLiveLivingScene.h"
#include "testing/ScopedService.h"
#include "testing/ScriptedVideoPlayers.h"
#include "tests/features/chat/liveroom/LiveRoomFixture.h"
#include "tests/features/live/LiveTestServices.h"
#include "tests/features/live/legacy/LegacyLiveFixture.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCShowIDList.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// The first design's room on the scripted players, and with its chat against loopback servers.
namespace legacy_room_test {

// A present time: a float holds it only to about two minutes.
inline constexpr int64_t kNow = 1800000000;

inline constexpr const char* kRoomTexts = R"({"RscStrings":{"livevideo_living_waitstart":"waiting",
  "livevideo_living_ended":"ended","livevideo_living_streamerror":"broken",
  "livevideo_detail_nodetail":"no details","livevideo_detail_noattach_course":"no courseware",
  "livevideo_detail_noattach_meeting":"no materials","livevideo_living_onlinecount":"online %d",
  "livevideo_living_notonlinecount":"offline %d","livevideo_living_membertoobig":"not listed"},"MsgStrings":{}})";

inline std::string LessonReply(int liveType, int64_t begin, const std::string& chat = "") {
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
        roomServer.send(liveroom_test::userRecord(command, text, name, senderId));
    }
    void sendServerLine(const char* text) {
        vendor::liveroom::BitStream out = vqtest::FakeLiveRoomServer::packet(53);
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

    vqtest::FakeLiveRoomServer central{""};
    vqtest::FakeLiveRoomServer roomServer{"room-secret"};
};

}  // namespace legacy_room_test
