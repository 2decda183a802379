/*
 * Drives the chat's forward screen as a signed-in pupil and checks the outcome from two sides: the
 * last box on screen and the rows the platform holds for that sender. shareAs takes the path both
 * tests share, from sign-in to the closing box, and the tests differ in the login and the expected
 * result. It asserts inside a helper, which ends only the helper, so the tests wrap the call to
 * stop when it fails.
 */
#include "app/public/CGroupInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "app/zones/vqZoneList.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/screens/vqWeChatForwardScene.h"
#include "features/chat/vqChatFeature.h"
#include "runtime/vqTextTables.h"
#include "testing/LoginSessionStores.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSourceResources.h"
#include "tests/e2e/DemoShellFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kClassGroup = 601;

// A pupil shares a link into the class group: the platform's muted list of the group decides.
class DemoChatForward : public vqtest::DemoPlatformShell {
protected:
    // Counts by a piece of the shared address, so other messages of the same sender in the group
    // stay out. The count comes back as text, hence the string comparisons.
    std::string linksFrom(int user) {
        return platform.db().selectOne(
            "SELECT COUNT(*) FROM chats WHERE zone_id = ? AND from_id = ? AND body LIKE '%forward-check%'",
            {kClassGroup, user}, "0");
    }
    void shareAs(const char* login);

    // The session's zones, as the program keeps them.
    vqtest::LoginSessionStores stores;
    vqtest::ScopedSourceResources resources;
    vqChatFeature realChat;
    vqtest::ScopedService<vqChatServices> realChatRegistered{realChat};
};

// Signs in, shares a link to the class group and waits for the box that ends it.
void DemoChatForward::shareAs(const char* login) {
    ASSERT_TRUE(signIn(login, "pupil123"));
    installTextTables(
        R"({"RscStrings":{"chat_banned_info":"Muted."},"MsgStrings":{"msg_share_sendok":"Shared."}})");
    if (stores->Zones().FindZone(kClassGroup) == nullptr)
        stores->ReadZoneList();
    // The screen needs both the chat service and the group, and they become available over several
    // frames.
    ASSERT_TRUE(harness.stepUntil([&] {
        return vqChatEntry::GetImService() != nullptr && GetSessionDataServices().FindZone(kClassGroup);
    }));
    vqJson share;
    share.setInt("type", 0);
    share.setString("title", "Reading list");
    share.setString("url", "https://quillan.example/forward-check");
    cocos2d::CCScene* scene = vqWeChatForwardScene::sceneWithShare(&share);
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    harness.step();
    auto* forward = dynamic_cast<vqWeChatForwardScene*>(scene->getUserObject());
    ASSERT_NE(forward, nullptr);
    // Emptied so that counting starts at this share: the question is box one, the outcome box two.
    dialogs.boxes.clear();
    forward->onSearchResultPicked(kClassGroup, true);
    ASSERT_FALSE(dialogs.boxes.empty());
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() >= 2; }));
    EXPECT_TRUE(GetSessionDataServices().FindZone(kClassGroup)->MutedFetched());
}

TEST_F(DemoChatForward, APupilNotMutedInTheGroupSharesTheLinkThere) {
    ASSERT_NO_FATAL_FAILURE(shareAs("pupil01"));
    EXPECT_EQ(dialogs.boxTexts().back(), "Shared.");
    // The box can show before the row is readable, so the row is waited for.
    EXPECT_TRUE(harness.stepUntil([&] { return linksFrom(2001) == "1"; }));
}

TEST_F(DemoChatForward, APupilTheGroupMutedIsToldAndNothingGoesIn) {
    ASSERT_NO_FATAL_FAILURE(shareAs("pupil03"));
    EXPECT_EQ(dialogs.boxTexts().back(), "Muted.");
    EXPECT_EQ(linksFrom(2003), "0");
}

}  // namespace
