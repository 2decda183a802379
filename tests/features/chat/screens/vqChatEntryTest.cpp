/*
 * Checks the helpers that open a chat, look up a session and judge a record or a role. The fixture
 * fills the text tables and the name cache before each test, so withdrawal and deletion texts have
 * both a template and a sender's name. Tests that open a chat step one frame before reading the
 * running scene, since the director swaps in a pushed scene on its next frame. The others call a
 * helper directly, mostly over a table of cases. The staff test needs no fixture, because the
 * result depends on two integers alone.
 */
#include "features/chat/screens/vqChatEntry.h"

#include "base/vqJson.h"
#include "features/chat/screens/vqWeChatDetailScene.h"
#include "testing/RecordingNames.h"
#include "tests/features/chat/screens/ChatScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using chattest::ChatScreenFixture;

class ChatEntry : public ChatScreenFixture {
protected:
    void SetUp() override {
        ChatScreenFixture::SetUp();
        installTextTables(R"({"RscStrings":{"chat_revokemsg_me":"You withdrew","chat_revokemsg_text":"%s withdrew",
            "chat_teacherdelmsg_me":"You deleted","chat_teacherdelmsg_text":"%s deleted"}})");
        // User 7 gets a cached name here; the expected "Ms Wang withdrew" is the table's "%s
        // withdrew" filled with it.
        names.NameArrived(7, false, "Ms Wang");
    }
    // A parentless record of the session with that body.
    vqIMRecordItemInfo* record(int from, int zoneId, const std::string& body) {
        // The sender is also worked into cb_id ("cb7" for user 7), so records from different
        // senders carry different ids.
        vqJson json;
        json.setInt("from", from);
        json.setInt("zone_id", zoneId);
        json.setStdString("cb_id", "cb" + std::to_string(from));
        json.setStdString("body", body);
        return vqIMRecordItemInfo::create(nullptr, &json);
    }
    vqtest::RecordingNames names;
    // Must stay below names: members are built in order and destroyed in reverse, so the
    // registration ends while the object it refers to still exists.
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
};

TEST_F(ChatEntry, AGroupThatNeverHadAMessageGetsASessionAndItsConversation) {
    ASSERT_TRUE(vqChatEntry::OpenChatBySessionId(777, false, 0));
    harness.step();
    vqWeChatDetailScene* screen = runningScreen<vqWeChatDetailScene>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->session()->getSessionId(), "777");
    EXPECT_EQ(screen->session()->m_nLastId, 0);
}

TEST_F(ChatEntry, PopCountScenesGoBeforeThePush) {
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    // Four scenes are pushed so that taking three away still leaves one of them under the chat.
    for (int i = 0; i < 4; ++i) {
        director->pushScene(cocos2d::CCScene::create());
        harness.step();
    }
    const int before = director->getSceneStackCount();
    ASSERT_TRUE(vqChatEntry::OpenChatBySessionId(777, false, 3));
    harness.step();
    // Three popped and one pushed: a stack of 5 would end at 3.
    EXPECT_EQ(director->getSceneStackCount(), before - 3 + 1);
    EXPECT_NE(runningScreen<vqWeChatDetailScene>(), nullptr);
}

TEST_F(ChatEntry, WithoutAChatServiceNothingOpens) {
    chat.StopImService();
    cocos2d::CCScene* before = running();
    EXPECT_FALSE(vqChatEntry::OpenChatBySessionId(777, false, 0));
    EXPECT_FALSE(vqChatEntry::OpenChatWithUser(7));
    EXPECT_EQ(vqChatEntry::FindChatSession("3-7"), nullptr);
    harness.step();
    EXPECT_EQ(running(), before);
}

TEST_F(ChatEntry, FindingASessionIgnoresLetterCaseAndNeverMakesOne) {
    // Both keys are made through the list first, because the lookups under test must find sessions
    // without creating them.
    ASSERT_NE(service()->sessionList()->getOrCreate("3-7"), nullptr);
    ASSERT_NE(service()->sessionList()->getOrCreate("Ab-3"), nullptr);
    EXPECT_NE(vqChatEntry::FindChatSession("aB-3"), nullptr);
    EXPECT_EQ(vqChatEntry::FindChatSession("3-8"), nullptr);
    // Asks the list itself, so a session made as a side effect of the failed lookup above would
    // show up.
    EXPECT_EQ(service()->sessionList()->find("3-8"), nullptr);
}

TEST_F(ChatEntry, ThePeerOfASession) {
    struct Case {
        const char* key;
        uint32_t peer;
        bool group;
    };
    // A key without a dash is a group and its number is the peer. In a pair the peer is the half
    // that is not 3, whichever side it stands on; "3-3" leaves 3 itself.
    const Case cases[] = {{"601", 601, true}, {"3-7", 7, false}, {"2-3", 2, false}, {"3-3", 3, false}};
    for (const Case& c : cases) {
        // Both outputs start with values no case expects, so a helper that leaves one unwritten
        // fails.
        uint32_t peer = 99;
        bool group = !c.group;
        vqChatEntry::GetChatSessionPeer(service()->sessionList()->getOrCreate(c.key), &peer, &group);
        EXPECT_EQ(peer, c.peer) << c.key;
        EXPECT_EQ(group, c.group) << c.key;
    }
    uint32_t peer = 99;
    bool group = true;
    // A null session still writes both outputs: 0 and not a group.
    vqChatEntry::GetChatSessionPeer(nullptr, &peer, &group);
    EXPECT_EQ(peer, 0u);
    EXPECT_FALSE(group);
}

TEST_F(ChatEntry, CommandTextsNameTheSenderFromTheNameCache) {
    struct Case {
        int from;
        int zone;
        const char* body;
        std::string text;
    };
    // The user's own commands take the "me" text and others' take the cached name. A command
    // without such a text, and a record that is no command, both give an empty string.
    const Case cases[] = {
        {kMe, 0, R"({"Type":"cmd","Cmd":"CancleMessage","id":5})", "You withdrew"},
        {7, 0, R"({"Type":"cmd","Cmd":"CancleMessage","id":5})", "Ms Wang withdrew"},
        {7, kClass, R"({"Type":"cmd","Cmd":"DeleteMessage","id":5})", "Ms Wang deleted"},
        {kMe, kClass, R"({"Type":"cmd","Cmd":"DeleteMessage","id":5})", "You deleted"},
        {7, kClass, R"({"Type":"cmd","Cmd":"BanUser","userid":[3],"ban_minutes":300})", ""},
        {7, 0, R"({"Type":"text","Text":"not a command"})", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqChatEntry::FormatChatCommandText(record(c.from, c.zone, c.body)), c.text) << c.body;
}

TEST_F(ChatEntry, AMentionCountsOnlyInAGroup) {
    struct Case {
        int zone;
        const char* text;
        bool mentions;
    };
    // The match needs the "@" and the exact letter case, and zone 0 (one to one) never counts,
    // even with the same text.
    const Case cases[] = {{kClass, "hi @Mia see this", true}, {0, "hi @Mia see this", false},
                          {kClass, "hi @mia", false}, {kClass, "hi Mia", false}};
    for (const Case& c : cases) {
        // The text is pasted into the JSON unescaped, so a case may not contain quotes or
        // backslashes.
        const std::string body = std::string(R"({"Type":"text","Text":")") + c.text + "\"}";
        EXPECT_EQ(vqChatEntry::ChatRecordMentionsMe(record(7, c.zone, body)), c.mentions) << c.text;
    }
}

TEST(ChatStaff, StaffAreMembersWithAnEduRoleBitOutsideThePlainOnesInStaffForms) {
    struct Case {
        int form;
        int eduRole;
        bool staff;
    };
    // 0x1007 is made up of plain bits alone, so it fails even in form 201, where 0x10 passes.
    // Forms 103 and 202 refuse that same 0x10.
    const Case cases[] = {{201, 0x10, true}, {302, 0x2000, true}, {320, 0x20, true}, {201, 0x1007, false},
                          {201, 0x1, false}, {103, 0x10, false},  {202, 0x10, false}};
    for (const Case& c : cases)
        EXPECT_EQ(vqChatEntry::IsStaffRole(c.form, c.eduRole), c.staff) << c.form << " " << c.eduRole;
}

}  // namespace
