/*
 * Drives the editor for a friend's remark from opening to closing, with the save answered by a
 * fake HTTP server. Each test opens the editor over another scene, types, and clicks a button by
 * firing its event. A good save changes the friend in the session, sets the global IsRename and
 * returns to the scene below, while a refused save or a close leaves all of that untouched.
 */
#include "features/contacts/person/vqFriendNickNameEditScene.h"

#include "app/public/CFriendUserInfo.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/content/CLCEdit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class RemarkEditor : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7, "Tom")));
        friendInfo = session.addFriend(42, 0);
        friendInfo->m_strUserName = "Kim";
        friendInfo->m_strRemark = "Old";
        // Global parameters outlive a test, so the mark is cleared both before and after each one;
        // a leftover would make the check for a saved remark pass by itself.
        SetGlobalParam("IsRename", nullptr);
    }
    void TearDown() override { SetGlobalParam("IsRename", nullptr); }
    void answerSave(const std::string& body) {
        vqtest::CannedReply reply;
        reply.contentType = "application/json";
        reply.body = body;
        server.on("POST", "/rest/userinfo/modifyfriendremark.ashx", reply);
    }
    // The editor pushed over a screen of its own, as the person page opens it.
    vqFriendNickNameEditScene* open() {
        // Closing the editor pops its scene, so there has to be one underneath to come back to,
        // and tests compare against it.
        below = runScene();
        cocos2d::CCScene* scene = vqFriendNickNameEditScene::SceneFor(42);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return dynamic_cast<vqFriendNickNameEditScene*>(scene->getUserObject());
    }
    // Sends the click event straight to the control, without a touch, then steps once so that a
    // scene change it causes takes effect.
    void fire(vqFriendNickNameEditScene* editor, const char* name) {
        CLCBase* button = CLCBase::AsControl(editor->FindControl(name));
        ASSERT_NE(button, nullptr) << name;
        button->event.Fire(vqEvents::kClicked, button, nullptr);
        harness.step();
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    // Points at the session's own entry, so the tests see directly what the editor stored.
    CFriendUserInfo* friendInfo = nullptr;
    cocos2d::CCScene* below = nullptr;
};

TEST_F(RemarkEditor, SavesTheTypedRemarkOrRemovesAnEmptiedOne) {
    // The cases build on each other: the first editor opens with "Old", the second with the "Desk
    // mate" saved just before, which is then emptied.
    struct Case {
        const char* typed;
        const char* stored;
    } cases[] = {{"Desk mate", "Desk mate"}, {"", ""}};
    answerSave(R"({"result":0})");
    for (const Case& c : cases) {
        vqFriendNickNameEditScene* editor = open();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(std::string(editor->GetEdit()->GetText()), friendInfo->m_strRemark);
        EXPECT_EQ(editor->GetEdit()->maxLength, vqFriendNickNameEditScene::kMaxRemark);
        editor->GetEdit()->SetPlainText(c.typed);
        fire(editor, "Button_4");
        // The editor closes after the reply has arrived, so the return to the lower scene is the
        // sign that the save is complete.
        ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getRunningScene() == below; }))
            << c.typed;
        EXPECT_EQ(friendInfo->m_strRemark, c.stored);
        EXPECT_NE(GetGlobalParam("IsRename"), nullptr);
        const auto saved = server.requestsTo("/rest/userinfo/modifyfriendremark.ashx").back();
        EXPECT_EQ(saved.formValue("uid"), "42");
        EXPECT_EQ(saved.formValue("remark"), c.stored);
        // Reset so that the next case has to set the mark anew.
        SetGlobalParam("IsRename", nullptr);
    }
}

TEST_F(RemarkEditor, ARefusedSaveOrCloseLeavesTheRemarkAsItWas) {
    answerSave(R"({"result":7,"msg":"No"})");
    vqFriendNickNameEditScene* editor = open();
    ASSERT_NE(editor, nullptr);
    cocos2d::CCScene* own = harness.director().getRunningScene();
    editor->GetEdit()->SetPlainText("New");
    fire(editor, "Button_4");
    // Waits for a message box and for the waiting box to be gone, so the refusal has been handled
    // before the unchanged remark is checked.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty() && !dialogs.IsWaitingBoxShown(); }));
    EXPECT_EQ(harness.director().getRunningScene(), own);
    EXPECT_EQ(friendInfo->m_strRemark, "Old");

    // Closing needs no reply from the server, so the one step inside fire is enough.
    fire(editor, "Button_2");
    EXPECT_EQ(harness.director().getRunningScene(), below);
    EXPECT_EQ(GetGlobalParam("IsRename"), nullptr);
    EXPECT_EQ(friendInfo->m_strRemark, "Old");
}

}  // namespace
