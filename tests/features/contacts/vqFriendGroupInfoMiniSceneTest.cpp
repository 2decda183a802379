/*
 * Tests the card of a group found by search, from the texts it shows to joining and entering the
 * chat. The card works from a search record alone, since the user is not yet in the group and the
 * session holds no such zone. Joining either posts at once or first shows a password panel, whose
 * text goes to a checking request. After success the card has the zone list read again, and only
 * when that is answered does the chat open. The tests hold the session's answers back to control
 * that moment.
 */
#include "features/contacts/groups/vqFriendGroupInfoMiniScene.h"

#include "app/public/vqChatServices.h"
#include "app/public/vqShellServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingChat.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kGroup = 660001;
constexpr const char* kTexts = R"({"MsgStrings":{"msg_friend_groupnumber_string":"No. %d",
  "msg_friend_groupremark_string":"Intro: %s","msg_friend_groupname_isnull":"Unnamed"}})";

// The defaults describe an ordinary closed group with an introduction; a test overrides only what
// it is about.
vqGroupSearchRecord group(bool needsPassword, const char* comment = "One book a month",
                          bool restricted = true) {
    vqGroupSearchRecord record;
    record.zoneId = kGroup;
    record.zoneName = "Reading club";
    record.comment = comment;
    record.restricted = restricted;
    record.needsPassword = needsPassword;
    return record;
}

class GroupCard : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7, "Tom"), kTexts));
        // Session reads now queue in session.waiting until answerAll, so a test can add the group
        // before the card sees the answer.
        session.holding = true;
        below = runScene();
    }
    // The PopScene parameter has to be set while SceneFor builds the card. It is removed straight
    // afterwards, before the early return, so that it cannot reach a card opened later.
    vqFriendGroupInfoMiniScene* open(const vqGroupSearchRecord& record, bool popScene = false) {
        if (popScene)
            SetGlobalParam("PopScene", GlobalParamInt(1));
        cocos2d::CCScene* scene = vqFriendGroupInfoMiniScene::SceneFor(record);
        RemoveGlobalParam("PopScene");
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return dynamic_cast<vqFriendGroupInfoMiniScene*>(scene->getUserObject());
    }
    std::string text(const char* name) {
        auto* label = dynamic_cast<CLCText*>(named(name));
        // A marker that differs from "", so a missing label is not mistaken for an empty one.
        return label ? label->text : "<none>";
    }
    bool shown(const char* name) {
        cocos2d::CCNode* node = named(name);
        return node && node->isVisible();
    }
    void join() { click(CLCBase::AsControl(named("Button_join"))); }
    // Expects the field to be empty first: the panel must not keep text from an earlier showing.
    void typePassword(const char* password) {
        auto* edit = dynamic_cast<CLCEdit*>(named("i_am"));
        ASSERT_NE(edit, nullptr);
        EXPECT_STREQ(edit->GetText(), "");
        edit->SetPlainText(password);
        click(CLCBase::AsControl(named("determine")));
    }
    // The join was answered: the zone list comes back holding the group, then its members.
    void answerZoneList() {
        ASSERT_TRUE(harness.stepUntil([&] { return !session.waiting.empty(); }));
        // The group is added before the answers go out, because the card looks for it in the list
        // that comes back.
        session.addZone(kGroup, 301);
        session.answerAll();
        harness.step();
    }

    vqtest::FakeHttpServer server;
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    vqtest::RecordingChat chat;
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
    vqtest::TestAppBase app;
    cocos2d::CCScene* below = nullptr;
};

TEST_F(GroupCard, ShowsTheGroupsNumberIntroductionAndPasswordHint) {
    struct Case {
        bool needsPassword;
        const char* comment;
        bool restricted;
        const char* intro;
    } cases[] = {
        {false, "One book a month", true, "Intro: One book a month"},
        {true, "", false, "Intro: Unnamed"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(open(group(c.needsPassword, c.comment, c.restricted)), nullptr);
        EXPECT_EQ(text("_groupName"), "Reading club");
        EXPECT_EQ(text("Label_76"), "No. 660001");
        EXPECT_EQ(text("Label_79"), c.intro);
        EXPECT_FALSE(shown("Label_77"));
        EXPECT_EQ(shown("Label_85"), c.needsPassword) << c.comment;
        auto* button = dynamic_cast<CLCButton*>(named("Button_join"));
        ASSERT_NE(button, nullptr);
        // The join button's selected state is the reverse of restricted: an unrestricted group
        // shows it selected.
        EXPECT_EQ(button->IsSelected(), !c.restricted);
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(GroupCard, TheBackKeyLeavesTheCardAsItsReturnButtonDoes) {
    ASSERT_NE(open(group(false)), nullptr);
    harness.backKey();
    harness.step();
    EXPECT_EQ(harness.director().getRunningScene(), below);
}

TEST_F(GroupCard, AnOpenGroupJoinsAtOnceAndTheChatTakesTheCardsPlace) {
    server.on("POST", "/rest/chat/add.ashx", vqtest::jsonReply(R"({"result":0})"));
    ASSERT_NE(open(group(false)), nullptr);
    join();
    // The second tap comes while the first join is still unanswered, and must not send another
    // request; the count below is therefore 1.
    join();
    ASSERT_NO_FATAL_FAILURE(answerZoneList());
    const auto sent = server.requestsTo("/rest/chat/add.ashx");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].formValue("data"), R"({"zone_id":660001,"user_id":[7],"relation":[1]})");
    EXPECT_EQ(shell.groupNotices, std::vector<std::string>{"660001 zone 660001 0"});
    // The closing 0 means the card was opened without PopScene; the test with PopScene gets 1.
    EXPECT_EQ(chat.chatSessions, std::vector<std::string>{"660001 replace 0"});
}

TEST_F(GroupCard, APasswordGroupAsksFirstAndSendsThePasswordEncoded) {
    vqFriendGroupInfoMiniScene* card = open(group(true));
    ASSERT_NE(card, nullptr);
    join();
    EXPECT_TRUE(card->IsPasswordPanelShown());
    // Cancelling closes the panel without either request being sent, and the card can be tried
    // again.
    click(CLCBase::AsControl(named("cancel")));
    EXPECT_FALSE(card->IsPasswordPanelShown());
    EXPECT_TRUE(server.requestsTo("/rest/chat/validc.ashx").empty());
    EXPECT_TRUE(server.requestsTo("/rest/chat/add.ashx").empty());

    server.on("GET", "/rest/chat/validc.ashx", vqtest::jsonReply(R"({"result":10002,"msg":"Wrong"})"));
    join();
    // Unencoded, "a&b=c" would split the query into ps=a and b=c. The raw query is therefore
    // checked too, where & is %26 and = is %3D.
    ASSERT_NO_FATAL_FAILURE(typePassword("a&b=c"));
    // Waits for the error box and for the waiting box to be gone, so the refusal has been handled
    // before the checks.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty() && !dialogs.IsWaitingBoxShown(); }));
    const auto tried = server.requestsTo("/rest/chat/validc.ashx");
    ASSERT_EQ(tried.size(), 1u);
    EXPECT_EQ(tried[0].queryValue("ps"), "a&b=c");
    EXPECT_EQ(tried[0].queryValue("zone_id"), "660001");
    EXPECT_NE(tried[0].query.find("ps=a%26b%3Dc"), std::string::npos) << tried[0].query;
    // After a wrong password the panel stays for another try, and neither the shell nor the chat
    // hears of a join.
    EXPECT_TRUE(card->IsPasswordPanelShown());
    EXPECT_EQ(harness.director().getRunningScene(), card->getParent());
    EXPECT_TRUE(shell.groupNotices.empty());
    EXPECT_TRUE(chat.chatSessions.empty());
}

TEST_F(GroupCard, OpenedWithPopSceneTheScreenBelowGivesWayToTheChatToo) {
    // Only the checking request has a reply registered: its success is enough to bring the card to
    // the zone list.
    server.on("GET", "/rest/chat/validc.ashx", vqtest::jsonReply(R"({"result":0})"));
    vqFriendGroupInfoMiniScene* card = open(group(true), true);
    ASSERT_NE(card, nullptr);
    join();
    ASSERT_NO_FATAL_FAILURE(typePassword("read66"));
    ASSERT_NO_FATAL_FAILURE(answerZoneList());
    EXPECT_EQ(chat.chatSessions, std::vector<std::string>{"660001 replace 1"});
    EXPECT_FALSE(card->IsPasswordPanelShown());
}

}  // namespace
