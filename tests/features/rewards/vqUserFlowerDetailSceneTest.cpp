/*
 * Tests the screen that lists the flower records of one pupil, with the get_user_gift replies
 * scripted by the fixture. The helper open pushes the scene and hands back the screen, the tests
 * fire the list's kShowNext event to ask for more, and the recorded calls show which pages were
 * requested.
 */
#include "tests/features/rewards/RewardsFixture.h"

#include "features/rewards/flowers/vqUserFlowerDetailScene.h"
#include "ui/widgets/CListView.h"

#include <gtest/gtest.h>

namespace {

using rewards_test::RewardsFixture;

class PupilFlowerRecords : public RewardsFixture {
protected:
    // Gives null when sceneFor refuses the pupil, as it does for id 0, so callers assert before
    // use. The static cast relies on sceneFor storing the screen as the scene's user data.
    vqUserFlowerDetailScene* open(int pupil) {
        cocos2d::CCScene* scene = vqUserFlowerDetailScene::sceneFor(pupil);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return static_cast<vqUserFlowerDetailScene*>(scene->getUserData());
    }
};

// Seventeen records come as 8, 8 and 1, asked with status 1; nothing is asked after the last page.
TEST_F(PupilFlowerRecords, PagesOfEightUntilTheLast) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001)));
    answer("get_user_gift", [](vqJson& v) { return Page(v, 17); });
    EXPECT_EQ(vqUserFlowerDetailScene::sceneFor(0), nullptr);
    // Holding the reply keeps page 1 under way while kShowNext fires; once it is answered, a
    // second request would be legitimate.
    hold("get_user_gift");
    vqUserFlowerDetailScene* screen = open(2001);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitForCalls("get_user_gift", 1));
    screen->list()->Fire(CListView::kShowNext, screen->list(), nullptr);
    harness.steps(3);
    EXPECT_EQ(calls("get_user_gift").size(), 1u) << "one page request at a time";
    releaseHeld();
    const size_t expected[] = {8, 16, 17};
    for (size_t page = 0; page < 3; ++page) {
        if (page > 0)
            screen->list()->Fire(CListView::kShowNext, screen->list(), nullptr);
        ASSERT_TRUE(waitForCalls("get_user_gift", page + 1));
        ASSERT_TRUE(settle());
        EXPECT_EQ(screen->records().size(), expected[page]);
    }
    // The last page brought 1 record instead of 8, which marks the end, so this event must add no
    // fourth call.
    screen->list()->Fire(CListView::kShowNext, screen->list(), nullptr);
    harness.steps(3);
    std::vector<rewards_test::GiftCall> pages = calls("get_user_gift");
    ASSERT_EQ(pages.size(), 3u);
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].v->getInt("user_id", 0), 2001);
        EXPECT_EQ(pages[i].v->getInt("page_index", 0), static_cast<int>(i) + 1);
        EXPECT_EQ(pages[i].v->getInt("page_size", 0), 8);
        EXPECT_EQ(pages[i].v->getInt("status", 0), 1);
    }
    EXPECT_FALSE(named("Noflower")->isVisible());
}

TEST_F(PupilFlowerRecords, NoFlowersShowTheNotice) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001)));
    answer("get_user_gift", [](vqJson& v) { return Page(v, 0); });
    vqUserFlowerDetailScene* screen = open(2001);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitForCalls("get_user_gift", 1));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(named("Noflower")->isVisible());
    EXPECT_FALSE(named("ListView_List")->isVisible());
}

}  // namespace
