/*
 * Checks the way from a class's ranking to giving flowers and back. The giving itself is done by a
 * recording service, which either makes a scene or refuses. The screen remembers through changed()
 * that it has to load again, and does so when it is on top once more. openClass() waits for the
 * first ranking, so the tests can count later requests from there.
 */
#include "tests/features/rewards/RewardsFixture.h"

#include "features/rewards/flowers/vqFlowerListScene.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingRedFlowers.h"

#include <gtest/gtest.h>

namespace {

using rewards_test::RewardsFixture;

class FlowerSend : public RewardsFixture {
protected:
    vqFlowerListScene* openClass() {
        // The teacher's role of 0x20 in this class is what makes "Send flowers" available.
        classZone(601, 0x20, {{1001, 0x20}, {2001, 1}});
        answer("get_period_rank", [](vqJson&) { return R"({"c":200,"v":[{"user_id":2001,"gift_count":2}]})"; });
        cocos2d::CCScene* scene = vqFlowerListScene::scene();
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        auto* screen = static_cast<vqFlowerListScene*>(scene->getUserData());
        EXPECT_TRUE(waitForCalls("get_period_rank", 1));
        EXPECT_TRUE(settle());
        return screen;
    }
    // The order of these two members matters: the registration is declared last and so destroyed
    // first, while the service it refers to still exists.
    vqtest::RecordingRedFlowers flowers;
    vqtest::ScopedService<vqRedFlowerServices> flowersRegistered{flowers};
};

// "Send flowers" opens the class tool's giving scene for the class; back on the list, the class's ranking and
// the application's flower count are loaded again.
TEST_F(FlowerSend, TheClassToolGivesAndTheListReloadsOnReturn) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001)));
    vqFlowerListScene* screen = openClass();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(named("Send flowers")->isVisible());
    cocos2d::CCScene* list = harness.director().getRunningScene();
    tap("Send flowers");
    ASSERT_EQ(flowers.given.size(), 1u);
    EXPECT_EQ(flowers.given[0].appId, vqFlowerListScene::kAppId);
    EXPECT_EQ(flowers.given[0].classId, 601);
    EXPECT_EQ(GetGlobalParam("RedFlower_Param"), nullptr) << "the parameter goes once the scene is made";
    // The new scene takes over in a later step, so the running scene is compared after two of
    // them.
    harness.steps(2);
    EXPECT_NE(harness.director().getRunningScene(), list);
    // The mark is set by opening the giving scene, whether or not flowers were given there.
    EXPECT_TRUE(screen->changed());
    // Leaving the scene is all the test does here; the second ranking request must follow by
    // itself.
    harness.director().popScene();
    ASSERT_TRUE(waitForCalls("get_period_rank", 2));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screen->changed());
    EXPECT_EQ(session.count("request gift count"), 1u);
}

// Without the class tool the user is told so, and coming back loads nothing again.
TEST_F(FlowerSend, WithoutTheClassToolTheUserIsTold) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001)));
    // Set before the tap, so the service makes no scene and the screen has to fall back to a
    // message.
    flowers.answers = false;
    vqFlowerListScene* screen = openClass();
    ASSERT_NE(screen, nullptr);
    tap("Send flowers");
    EXPECT_EQ(dialogs.boxTexts().size(), 1u);
    EXPECT_FALSE(screen->changed());
}

}  // namespace
