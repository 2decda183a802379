/*
 * Runs a live room's chat against a fake room server and checks what reaches the chat view, the
 * bullet comments and the input bar. A test enters a room through enterChat(), which returns once
 * the login is through, then either sends packets from the server or passes input bar events to
 * the scene with fire(). Packets arrive asynchronously, so a change is awaited with until(), and
 * the absence of one is checked after settled() has pushed a marker line through the same
 * connection. sentChat() reads back what the room sent to the server.
 */
#include "features/live/vqLiveLivingScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "features/live/vqLiveChatView.h"
#include "features/live/vqLiveData.h"
#include "tests/features/live/LiveRoomScreenFixture.h"
#include "ui/scene/vqInputLayer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace live_room_test;

// Plain wordings, so that the expected lines can be written out in full: "%s gave %s" turns into
// "Ann gave Rose" in a bullet comment.
constexpr const char* kChatTexts = R"({"RscStrings":{"livevideo_living_loading":"loading",
  "livevideo_living_viewercount":"%d","livevideo_living_gift_msg":"%s gave %s"},
  "MsgStrings":{"lrc_all_muted":"all muted","lrc_all_unmuted":"all may speak","lrc_other_muted":"%s muted",
  "lrc_all_muted_send":"everybody is muted"}})";

TEST(LiveRoomRules, TheChatsLineLimitStaysWithinBounds) {
    struct Case {
        int32_t configured;
        bool present;
        int32_t lines;
    } cases[] = {{0, false, 100}, {250, true, 250}, {0, true, 1}, {-5, true, 1}, {2000000000, true, 1000}};
    for (const Case& c : cases)
        EXPECT_EQ(c.lines, vqLiveVideoV2::ChatLineLimit(c.configured, c.present)) << c.configured;
}

class LiveRoomChat : public LiveRoomChatting {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LiveRoomChatting::SetUp());
        // The texts go in after the base is set up and before a test enters a room.
        installTextTables(kChatTexts);
    }
    // Enters a lesson that began 60 before kNow and ends 3600 after it, so it is running. Gives
    // null if the room, the login or the chat view does not come about, which every caller must
    // check before using the room.
    vqLiveLivingScene* enterChat() {
        vqLiveLivingScene* room = enter(LessonReply(kNow - 60, kNow + 3600, false, kNow, chatFields()));
        EXPECT_NE(nullptr, room);
        if (!room || !until([&] { return room->chat() && room->chat()->IsLoggedIn() && room->chatView(); }))
            return nullptr;
        return room;
    }
    // The sender id decides whose line it is: live_test::kUserId makes it the user's own echo, any
    // other id somebody else's.
    void sendUserRecord(uint8_t command, const std::string& text, const char* name, uint32_t senderId) {
        roomServer.send(liveroom_test::userRecord(command, text, name, senderId));
    }
    void sendSettings(uint32_t word) {
        vendor::liveroom::BitStream out = vqtest::FakeLiveRoomServer::packet(62);
        out.writeUInt8(255);
        out.writeUInt32(word);
        roomServer.send(out);
    }
    // Flag 1 restricts and 0 lifts. A user id of 0 addresses the whole room, and the packet then
    // ends without a name.
    void sendRestriction(uint8_t flag, uint32_t userId) {
        vendor::liveroom::BitStream out = vqtest::FakeLiveRoomServer::packet(52);
        out.writeUInt8(flag);
        out.writeUInt32(userId);
        if (userId)
            out.writeString("Bob");
        roomServer.send(out);
    }
    // A server line after the case: once it shows, every record before it was read.
    bool settled(vqLiveLivingScene* room) {
        // A fresh number each time keeps an older marker from ending the wait early. The marker
        // stays in the chat, so every call adds a line to the count.
        ++marker;
        const std::string line = "marker " + std::to_string(marker);
        sendServerLine(line.c_str());
        return until([&] { return lastLine(room) == line; });
    }
    static std::string lastLine(vqLiveLivingScene* room) {
        vqLiveVideoV2::vqLiveChatView* view = room->chatView();
        return view->lineText(view->lineCount() - 1);
    }
    // The chat texts (commands 51 and 60) the room sent, in order.
    std::vector<std::string> sentChat() const {
        std::vector<std::string> texts;
        for (const std::vector<uint8_t>& packet : roomServer.received()) {
            // The command is a packet's second byte, so shorter packets are passed over before it
            // is read. The text starts right behind it, hence the two bytes skipped below.
            if (packet.size() < 2 || (packet[1] != 51 && packet[1] != 60))
                continue;
            vendor::liveroom::BitStream in(packet.data(), packet.size());
            std::string text;
            in.skipBytes(2);
            in.readString(&text);
            texts.push_back(text);
        }
        return texts;
    }
    std::string uname() const {
        CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        return user ? user->m_strUserName : std::string();
    }
    // Hands the scene an event as if from its own input bar. The record lives on the stack, so it
    // is valid only during the call.
    bool fire(vqLiveLivingScene* room, int event, const char* json) {
        vqJson record;
        record.parse(json);
        return room->onInputBarEvent(event, &record, room->inputBar(), nullptr);
    }

    int marker = 0;
};

TEST_F(LiveRoomChat, ReceivedRecordsReachTheChatAndTheBulletComments) {
    vqLiveLivingScene* room = enterChat();
    ASSERT_NE(nullptr, room);
    // An own echo gets a chat line but no bullet comment. A gift record is turned into a sentence
    // and a practise record shows nothing, while an unhandled type or text that is not JSON
    // appears as it came, without its tag.
    struct Case {
        uint8_t command;
        const char* text;
        const char* name;
        bool own;
        const char* line;     // the chat's new last line, "" for none
        const char* barrage;  // the new bullet-comment line, "" for none
    } cases[] = {
        {51, "hi all", "Ann", false, "Ann:hi all", "Ann: hi all"},
        {51, "my echo", "Me", true, ":my echo", ""},
        {60, R"(<zo_chat_ext>{"Type":"gift","Name":"Rose","Display":0})", "Ann", false, "Ann: gave Rose",
         "Ann gave Rose"},
        {60, R"(<zo_chat_ext>{"Type":"gift","Name":"Rose","Display":0})", "Me", true, ": gave Rose", ""},
        {60, R"(<zo_chat_ext>{"Type":"practise","ID":4,"Working":1})", "Host", false, "", ""},
        {60, R"(<zo_chat_ext>{"Type":"result","ID":4})", "Ann", false, R"(Ann:{"Type":"result","ID":4})", ""},
        {60, "<zo_chat_ext>not json", "Ann", false, "Ann:not json", ""},
        // A chat line is never a command, even without a name.
        {51, "`stop", "", false, ":`stop", ": `stop"},
    };
    for (const Case& c : cases) {
        const size_t flown = hub->barrage().comments().size();
        sendUserRecord(c.command, c.text, c.name, c.own ? live_test::kUserId : 9);
        if (*c.line) {
            ASSERT_TRUE(until([&] {
                const std::string last = lastLine(room);
                // Compares only the end of the line, so ":my echo" matches whatever name stands
                // before it. The size check must come first: for a shorter line the subtraction
                // would wrap around to a huge position.
                return last.size() >= std::strlen(c.line) &&
                       last.compare(last.size() - std::strlen(c.line), std::string::npos, c.line) == 0;
            })) << c.text
                << " shows " << lastLine(room);
        }
        // For a record that shows nothing, this is the proof that it was read. The marker also
        // separates the rows: without it, the own ": gave Rose" would match the earlier "Ann: gave
        // Rose" at once.
        ASSERT_TRUE(settled(room)) << c.text;
        EXPECT_FALSE(room->isStopped()) << c.text;
        if (*c.barrage) {
            ASSERT_EQ(flown + 1, hub->barrage().comments().size()) << c.text;
            EXPECT_EQ(c.barrage, hub->barrage().comments().back().text) << c.text;
        } else {
            EXPECT_EQ(flown, hub->barrage().comments().size()) << c.text;
        }
    }
}

TEST_F(LiveRoomChat, ServerListsAndPausesChangeOnlyWhatTheySay) {
    vqLiveLivingScene* room = enterChat();
    ASSERT_NE(nullptr, room);
    // The rows share one room, so each starts from the previous list: pausing and continuing keep
    // 3, 4, 5. A list cut off in the middle leaves nobody online, and an entry that is not a
    // number is skipped while its neighbours 7 and 8 stay.
    struct Case {
        const char* line;
        std::vector<int32_t> online;
    } cases[] = {{"`user_list=[3,4,5]", {3, 4, 5}},
                 {"`pause", {3, 4, 5}},
                 {"`continue", {3, 4, 5}},
                 {"`user_list=[1,", {}},
                 {"`user_list=[7,\"x\",8]", {7, 8}}};
    for (const Case& c : cases) {
        sendServerLine(c.line);
        ASSERT_TRUE(settled(room)) << c.line;
        EXPECT_EQ(c.online, room->onlineIds()) << c.line;
        EXPECT_FALSE(room->isStopped()) << c.line;
    }
}

TEST_F(LiveRoomChat, SettingsChooseTheInputBarAndRestrictionsComeAndGo) {
    // Registered before the room is entered, so that every bar with gifts finds its list answered.
    server.on("POST", vqInputLayer::kGiftListPath,
              vqtest::jsonReply(R"({"result":0,"data":[{"gift_id":1,"gift_name":"Rose","price":1}]})"));
    vqLiveLivingScene* room = enterChat();
    ASSERT_NE(nullptr, room);
    // Until the server sends settings, the room shows the restricted bar.
    EXPECT_EQ(vqLiveVideoV2::kChatInputRestricted, room->inputBarFlags());
    EXPECT_EQ(nullptr, room->inputBar()->GetGiftPanel()) << "the restricted bar offers no gifts";
    // In these rows the settings bit 2 takes 88 off the flags (95 to 7, 93 to 5) and the gifts
    // with it, while bit 4 takes off 2 (95 to 93, 7 to 5).
    struct Case {
        uint32_t settings;
        int32_t flags;
        bool gifts;
    } cases[] = {{2, 7, false}, {6, 5, false}, {0, 95, true}, {4, 93, true}};
    for (const Case& c : cases) {
        sendSettings(c.settings);
        ASSERT_TRUE(until([&] { return room->inputMode() == c.flags; })) << c.settings;
        EXPECT_EQ(c.flags, room->inputBarFlags()) << c.settings;
        EXPECT_EQ(c.gifts, room->inputBar()->GetGiftPanel() != nullptr) << c.settings;
    }
    // Restricted, the bar shows the restricted set; lifted, the mode of the settings comes back.
    sendRestriction(1, 0);
    ASSERT_TRUE(until([&] { return room->inputBarFlags() == 5; }));
    // The mode keeps the 93 of the last settings while the bar shows 5, so lifting the restriction
    // needs no new settings packet.
    EXPECT_EQ(93, room->inputMode());
    // Another user's restriction leaves this user's bar alone.
    sendRestriction(0, 4242);
    // Nothing is expected to change, so there is no condition to wait for; the marker shows that
    // the packet was read.
    ASSERT_TRUE(settled(room));
    EXPECT_EQ(5, room->inputBarFlags());
    sendRestriction(0, 0);
    ASSERT_TRUE(until([&] { return room->inputBarFlags() == 93; }));
    EXPECT_NE(nullptr, room->inputBar()->getParent());
    // The last bar's gift list is in: no transfer is left running when the room goes.
    ASSERT_TRUE(until([&] { return room->inputBar()->FindGift(1) != nullptr; }));
}

TEST_F(LiveRoomChat, OnlyWhatWasSentIsShown) {
    vqLiveLivingScene* room = enterChat();
    ASSERT_NE(nullptr, room);
    const int lines = room->chatView()->lineCount();
    ASSERT_TRUE(fire(room, vqInputLayer::kEventText, R"({"Type":"text","Text":"hello"})"));
    ASSERT_TRUE(until([&] { return !sentChat().empty(); }));
    EXPECT_EQ("hello", sentChat().back());
    // One line more, with the user's own name in front, and the same text as a bullet comment.
    ASSERT_EQ(lines + 1, room->chatView()->lineCount());
    EXPECT_EQ(uname() + ":hello", lastLine(room));
    ASSERT_FALSE(hub->barrage().comments().empty());
    EXPECT_EQ(uname() + ": hello", hub->barrage().comments().back().text);

    // With everybody muted the chat refuses the line: it is neither shown nor flown.
    sendRestriction(1, 0);
    ASSERT_TRUE(until([&] { return room->inputBarFlags() == 5; }));
    // Lets anything the restriction itself writes arrive before the lines are counted.
    ASSERT_TRUE(settled(room));
    const int before = room->chatView()->lineCount();
    const size_t flown = hub->barrage().comments().size();
    // The result is left unchecked; what counts is that the text turns up nowhere.
    fire(room, vqInputLayer::kEventText, R"({"Type":"text","Text":"refused"})");
    ASSERT_TRUE(settled(room));
    for (int i = 0; i < room->chatView()->lineCount(); ++i)
        EXPECT_EQ(std::string::npos, room->chatView()->lineText(i).find(":refused"));
    // The marker adds a line and a notice may too, so the count may grow but not shrink.
    EXPECT_GE(room->chatView()->lineCount(), before);
    EXPECT_EQ(flown, hub->barrage().comments().size());
    // The last text the server received is still the first one.
    EXPECT_EQ("hello", sentChat().back());
}

TEST_F(LiveRoomChat, AnAttachmentGoesToTheRoomOnlyOnceUploaded) {
    vqLiveLivingScene* room = enterChat();
    ASSERT_NE(nullptr, room);
    const int lines = room->chatView()->lineCount();
    // There is no such file, so the upload cannot succeed. The line still appears in the user's
    // own chat at once, but nothing may go to the server.
    ASSERT_TRUE(fire(room, vqInputLayer::kEventVoice,
                     R"({"Type":"voice","Name":"/nowhere/clip.amr","Duration":2000})"));
    EXPECT_EQ(lines + 1, room->chatView()->lineCount());
    ASSERT_TRUE(settled(room));
    EXPECT_TRUE(sentChat().empty());

    // Called directly because this event carries no record, while fire() always passes one.
    ASSERT_TRUE(room->onInputBarEvent(vqInputLayer::kEventShareLink, nullptr, room->inputBar(), nullptr));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("@msg_livevideo_chatnourl", dialogs.boxes.back().text);
}

TEST_F(LiveRoomChat, TheChatSitsOverTheInputBarUpToTheTabs) {
    vqLiveLivingScene* room = enterChat();
    ASSERT_NE(nullptr, room);
    vqInputLayer* bar = room->inputBar();
    ASSERT_NE(nullptr, bar->getParent());
    const float barHeight = bar->GetOccupiedSize().height;
    ASSERT_GT(barHeight, 0);
    vqLiveVideoV2::vqLiveChatView* view = room->chatView();
    // The view fills the space between bar and tabs exactly: with a bar at 0 that is 100 high and
    // tabs at 900, it starts at 100 and is 800 high.
    EXPECT_FLOAT_EQ(bar->getPositionY() + barHeight, view->getPositionY());
    cocos2d::CCNode* tabs = room->FindControl("Panel_5_");
    ASSERT_NE(nullptr, tabs);
    EXPECT_FLOAT_EQ(tabs->getPositionY(), view->getPositionY() + view->GetViewSize().height);
}

TEST_F(LiveRoomChat, ALessonWithoutAChatServerHasNoInputBar) {
    // The reply carries no chat fields, so no login will ever happen and enterChat() would wait in
    // vain. The test waits for the picture instead.
    vqLiveLivingScene* room = enter(LessonReply(kNow - 60, kNow + 3600, false));
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(pictureShown(room));
    EXPECT_EQ(nullptr, room->chat());
    ASSERT_NE(nullptr, room->chatView());
    EXPECT_NE(nullptr, room->chatView()->getParent());
    // The bar object exists all the same; having no parent is what keeps it off the screen, while
    // the chat view stays attached.
    EXPECT_EQ(nullptr, room->inputBar()->getParent());
}

}  // namespace
