#include "features/contacts/groups/vqFriendAddGroupScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqShellServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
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
constexpr const char* kTexts = R"({"RscStrings":{"groupnum_title":"%d members",
  "goto_addgroup_tips":"Go to class management","cannot_addgroup_tips":"Not joinable here",
  "addgroup_no_group":"No such group"}})";

std::string membersReply(int count) {
    std::string body = R"({"result":0,"zm":[)";
    for (int i = 0; i < count; ++i)
        body += (i ? "," : "") + std::string(R"({"user_id":)") + std::to_string(100 + i) + R"(,"uname":"M)" +
                std::to_string(i) + "\"}";
    return body + "]}";
}

class JoinGroup : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7, "Tom"), kTexts));
        answerZone("Readers", 3);
        session.holding = true;
    }
    void answerZone(const std::string& name, int members) {
        server.on(
            "GET", "/rest/zone/info.ashx",
            vqtest::jsonReply(R"({"result":0,"data":[{"zone_id":660001,"zone_name":")" + name + "\"}]}"));
        server.on("GET", "/rest/zone/660001/all", vqtest::jsonReply(membersReply(members)));
    }
    vqFriendAddGroupScene* open(int groupType = 301, int openMode = 4) {
        below = runScene();
        const size_t membersRead = server.requestsTo("/rest/zone/660001/all").size();
        vqAddGroupParam request;
        request.groupId = kGroup;
        request.memberCount = 2;
        request.groupType = groupType;
        request.openMode = openMode;
        cocos2d::CCScene* scene = vqFriendAddGroupScene::SceneFor(request);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        auto* screen = dynamic_cast<vqFriendAddGroupScene*>(scene->getUserObject());
        // The zone information and the members have come in.
        EXPECT_TRUE(harness.stepUntil(
            [&] { return server.requestsTo("/rest/zone/660001/all").size() > membersRead; }));
        EXPECT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); }));
        return screen;
    }
    std::string text(const char* name) {
        auto* label = dynamic_cast<CLCText*>(named(name));
        return label ? label->text : "<none>";
    }
    void join() { click(CLCBase::AsControl(named("enter_group_0"))); }

    vqtest::FakeHttpServer server;
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    vqtest::RecordingChat chat;
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
    vqtest::TestAppBase app;
    cocos2d::CCScene* below = nullptr;
};

TEST_F(JoinGroup, ShowsTheNameOrTheFirstMembersAndTheCountOfAll) {
    struct Case {
        const char* name;
        int members;
        const char* shown;
        size_t ids;
        const char* count;
    } cases[] = {
        {"", 3, "M0,M1,M2", 3, "3 members"},
        {"  ", 3, "M0,M1,M2", 3, "3 members"},
        {"", 7, "M0,M1,M2,M3,M4...", 7, "7 members"},
        {"Readers", 12, "Readers", 9, "12 members"},
    };
    for (const Case& c : cases) {
        answerZone(c.name, c.members);
        vqFriendAddGroupScene* screen = open();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetShownName(), c.shown) << c.members;
        EXPECT_EQ(text("_groupName"), c.shown);
        EXPECT_EQ(screen->GetMemberIds().size(), c.ids);
        EXPECT_EQ(screen->GetMemberIds().front(), 100);
        EXPECT_EQ(text("reciprocal_0"), c.count);
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(JoinGroup, TheZoneKindDecidesWhatTheJoinButtonDoes) {
    struct Case {
        const char* what;
        int groupType;
        int role;
        int openMode;
        const char* tip;
        bool disabled;
        size_t joins;
        bool passwordPanel;
    } cases[] = {
        {"an open chat group", 301, 3, 4, "", false, 1, false},
        {"a profession space, for a pupil too", 330, 1, 4, "", false, 1, false},
        {"a group with a join password", 301, 3, 8, "", false, 0, true},
        {"a class, for a teacher", 201, 3, 4, "Go to class management", false, 0, false},
        {"a class, for a pupil", 201, 1, 4, "Not joinable here", true, 0, false},
        {"a school", 101, 3, 4, "Not joinable here", true, 0, false},
    };
    server.on("POST", "/rest/chat/add.ashx", vqtest::jsonReply(R"({"result":7,"msg":"Closed"})"));
    for (const Case& c : cases) {
        vqApp::GetLoginUserInfo()->m_nUserRole = c.role;
        const size_t joinsBefore = server.requestsTo("/rest/chat/add.ashx").size();
        vqFriendAddGroupScene* screen = open(c.groupType, c.openMode);
        ASSERT_NE(screen, nullptr) << c.what;
        EXPECT_EQ(text("Label_16"), c.tip) << c.what;
        auto* button = dynamic_cast<CLCButton*>(named("enter_group_0"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->IsDisabled(), c.disabled) << c.what;
        join();
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); }));
        EXPECT_EQ(server.requestsTo("/rest/chat/add.ashx").size() - joinsBefore, c.joins) << c.what;
        EXPECT_EQ(screen->IsPasswordPanelShown(), c.passwordPanel) << c.what;
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(JoinGroup, AnOpenJoinSendsTheUserAndEndsInTheGroupsChat) {
    server.on("POST", "/rest/chat/add.ashx", vqtest::jsonReply(R"({"result":0})"));
    vqFriendAddGroupScene* screen = open();
    ASSERT_NE(screen, nullptr);
    join();
    join();
    ASSERT_TRUE(harness.stepUntil([&] { return !session.waiting.empty(); }));
    const auto sent = server.requestsTo("/rest/chat/add.ashx");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].formValue("data"), R"({"zone_id":660001,"user_id":[7],"relation":[1]})");
    EXPECT_EQ(shell.groupNotices, std::vector<std::string>{"660001 zone 660001 0"});
    session.addZone(kGroup, 301);
    session.answerAll();
    harness.step();
    EXPECT_EQ(chat.chatSessions, std::vector<std::string>{"660001 replace 0"});
}

TEST_F(JoinGroup, APasswordJoinAsksForTheCodeAndAFailedOneStaysOpen) {
    vqFriendAddGroupScene* screen = open(301, 8);
    ASSERT_NE(screen, nullptr);
    join();
    ASSERT_TRUE(screen->IsPasswordPanelShown());
    auto* edit = dynamic_cast<CLCEdit*>(named("i_am"));
    ASSERT_NE(edit, nullptr);
    EXPECT_STREQ(edit->GetText(), "");
    EXPECT_EQ(edit->maxLength, vqFriendAddGroupScene::kMaxPassword);

    click(CLCBase::AsControl(named("cancel")));
    EXPECT_FALSE(screen->IsPasswordPanelShown());
    EXPECT_TRUE(server.requestsTo("/rest/chat/validc.ashx").empty());

    server.on("GET", "/rest/chat/validc.ashx", vqtest::jsonReply(R"({"result":10002,"msg":"Wrong"})"));
    join();
    edit->SetPlainText("re&d6");
    click(CLCBase::AsControl(named("determine")));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); }));
    EXPECT_EQ(server.requestsTo("/rest/chat/validc.ashx").back().queryValue("ps"), "re&d6");
    EXPECT_TRUE(screen->IsPasswordPanelShown());
    EXPECT_TRUE(shell.groupNotices.empty());
    EXPECT_TRUE(chat.chatSessions.empty());

    server.on("GET", "/rest/chat/validc.ashx", vqtest::jsonReply(R"({"result":0})"));
    click(CLCBase::AsControl(named("determine")));
    ASSERT_TRUE(harness.stepUntil([&] { return !session.waiting.empty(); }));
    EXPECT_EQ(server.requestsTo("/rest/chat/validc.ashx").size(), 2u);
    session.addZone(kGroup, 301);
    session.answerAll();
    harness.step();
    EXPECT_EQ(chat.chatSessions, std::vector<std::string>{"660001 replace 0"});
}

TEST_F(JoinGroup, AZoneTheServerDoesNotKnowClosesOnOk) {
    server.on("GET", "/rest/zone/info.ashx", vqtest::jsonReply(R"({"result":0,"data":[]})"));
    below = runScene();
    vqAddGroupParam request;
    request.groupId = kGroup;
    harness.director().pushScene(vqFriendAddGroupScene::SceneFor(request));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxes.back().title, "@addgroup_no_group");
    EXPECT_TRUE(server.requestsTo("/rest/zone/660001/all").empty());
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.step();
    EXPECT_EQ(harness.director().getRunningScene(), below);
}

}  // namespace
