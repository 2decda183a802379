/*
 * Sends one text to several receivers with the real chat feature registered, then checks both
 * ends: the messages in the platform's database and the history the client reads back. The history
 * scene is pushed before the compose scene, so it lies underneath and is the screen a send returns
 * to. Delivery takes further steps, so the database is polled.
 */
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/vqChatFeature.h"
#include "features/contacts/aides/vqFriendAidesChatScene.h"
#include "features/contacts/aides/vqFriendAidesListScene.h"
#include "features/contacts/aides/vqMassSendHistory.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSourceResources.h"
#include "tests/e2e/DemoShellFixture.h"
#include "ui/widgets/content/CLCEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A teacher sends one text to two pupils through the group-send assistant: each gets it in the one-to-one
// chat with her on the platform, and the send is the newest entry of her history.
class DemoGroupSend : public vqtest::DemoPlatformShell {
protected:
    // Counts the messages from 1001 in the pair's session that contain the text; for pupil 2001
    // the session is "1001-2001". The count comes back as a string, "0" being the fallback.
    std::string messagesTo(int pupil, const char* text) {
        const std::string query = "SELECT COUNT(*) FROM chats WHERE session_id = '1001-" +
                                  std::to_string(pupil) + "' AND from_id = 1001 AND body LIKE '%" + text +
                                  "%'";
        return platform.db().selectOne(query.c_str(), {}, "0");
    }

    vqtest::ScopedSourceResources resources;
    vqChatFeature realChat;
    vqtest::ScopedService<vqChatServices> realChatRegistered{realChat};
};

TEST_F(DemoGroupSend, EachPickedReceiverGetsTheTextOnceAndTheSendIsInTheHistory) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_TRUE(harness.stepUntil([&] { return vqChatEntry::FindChatSession("1001-2001") != nullptr; }))
        << "the chat service has its session list";
    cocos2d::CCScene* history = vqFriendAidesListScene::scene();
    ASSERT_NE(history, nullptr);
    harness.director().pushScene(history);
    harness.step();
    // 2001 is picked twice on purpose. The duplicate must neither send a second message nor appear
    // in the history, where the users are 2001 and 2002.
    cocos2d::CCScene* scene = vqFriendAidesChatScene::SceneForPicked({2001, 2002, 2001});
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    harness.step();
    auto* compose = dynamic_cast<vqFriendAidesChatScene*>(scene->getUserObject());
    ASSERT_NE(compose, nullptr);
    compose->Edit()->SetPlainText("Sports day is on Friday");
    compose->OnSendClicked();
    harness.step();
    EXPECT_EQ(harness.director().getRunningScene(), history) << "back to the history";

    // Both counts must be exactly "1"; a receiver who had the text twice would give "2".
    ASSERT_TRUE(harness.stepUntil(
        [&] { return messagesTo(2001, "Sports day") == "1" && messagesTo(2002, "Sports day") == "1"; }));
    std::vector<vqMassSendHistory::Entry> entries;
    ASSERT_EQ(vqMassSendHistory::Read(&entries), vqMassSendHistory::State::Listed);
    ASSERT_FALSE(entries.empty());
    // New entries are appended, so the latest send is at the back.
    EXPECT_EQ(entries.back().content, "Sports day is on Friday");
    EXPECT_EQ(entries.back().users, (std::vector<int>{2001, 2002}));
    auto* list = dynamic_cast<vqFriendAidesListScene*>(history->getUserObject());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Cells().size(), entries.size()) << "the history was read again on return";
}

}  // namespace
