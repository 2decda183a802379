/*
 * Signs a pupil in on the demo platform, opens the task list and works it by tapping controls in
 * its rows. Results are checked twice, in the states the screen holds and in the platform's
 * database. The link comes last because it puts another screen in front of the list.
 */
#include "features/rewards/flowers/vqFlowerListScene.h"
#include "features/rewards/tasks/CTaskList.h"
#include "features/rewards/vqRewardsRegistration.h"

#include "testing/SignedInScreenFixture.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Pupil Ada opens the task centre of app 1083: her tasks with their states, the reward of the finished one
// collected into her gold coins, and a collected task's link followed.
class DemoTaskCentre : public vqtest::DemoNoticesShell {
protected:
    void SetUp() override {
        DemoNoticesShell::SetUp();
        ASSERT_TRUE(signIn("pupil01", "pupil123"));
    }
    vqRewardsRegistration rewards;
};

TEST_F(DemoTaskCentre, APupilCollectsAFinishedTaskAndFollowsAnother) {
    ASSERT_NE(openApp(CTaskList::kAppId), nullptr);
    CTaskList* screen = running<CTaskList>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->tasks().size() == 3 && !dialogs.waitingShown; }));
    EXPECT_EQ(screen->tasks()[0].status, CTaskInfo::kUncollected);
    // The wait above ends once three tasks are listed and the waiting box is gone; the second
    // task's state may arrive later, so it gets its own wait.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->tasks()[1].status == CTaskInfo::kNotFinished; }))
        << "the task without a state was asked again";
    // Read before the tap, so the later check holds for whatever balance the demo data starts
    // with: 50 coins, for example, would have to become 60.
    const std::string coins = platform.db().selectOne(
        "SELECT amount FROM assets WHERE user_id = 2001 AND currency_id = 3", {});
    // Runs 0.1 seconds past the pop-in time before a row is looked up and tapped.
    harness.advance(CTaskList::kPopInSeconds + 0.1f);
    CLCBase* first = CLCBase::AsControl(screen->list()->GetNodeAt(0));
    ASSERT_NE(first, nullptr);
    tapNode(first->FindByName("Image_state"));
    ASSERT_TRUE(harness.stepUntil([&] { return screen->tasks()[0].status == CTaskInfo::kCollected; }))
        << testing::PrintToString(dialogs.boxTexts());
    EXPECT_EQ(std::stoi(platform.db().selectOne("SELECT amount FROM assets WHERE user_id = 2001 AND currency_id = 3", {})),
              std::stoi(coins) + 10);
    EXPECT_EQ(platform.db().selectOne("SELECT status FROM task_states WHERE user_id = 2001 AND task_id = 301", {}),
              "200");
    CLCBase* third = CLCBase::AsControl(screen->list()->GetNodeAt(2));
    ASSERT_NE(third, nullptr);
    tapNode(third->FindByName("Label_name"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqFlowerListScene>() != nullptr; }))
        << "the task's link opens the red flowers";
}

}  // namespace
