/*
 * These tests drive the red flowers screen as a signed-in teacher against the demo platform and
 * check both what the screen shows and what the database holds. The fixture signs in and loads the
 * zones, the helpers open the app and look up nodes by name, and the tests then tap real nodes.
 * Replies come while the harness steps, so a check on loaded data follows a stepUntil that waits
 * for it. The screen pointer stays in use after other scenes were pushed and popped above it.
 */
#include "features/classtools/CGiveRedFlower.h"
#include "features/classtools/vqClassToolsRegistration.h"
#include "features/rewards/flowers/vqFlowerListScene.h"
#include "features/rewards/flowers/vqUserFlowerDetailScene.h"
#include "features/rewards/vqRewardsRegistration.h"

#include "app/zones/vqZoneList.h"
#include "testing/SignedInScreenFixture.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Teacher Wang opens the red flowers of app 1060 as its tile does: her class's ranking, a pupil's records,
// and clearing the class.
class DemoRedFlowers : public vqtest::DemoNoticesShell {
protected:
    // The zone list is requested after the sign-in and class 601 awaited, because the tests expect
    // the flowers screen to choose that class. A failed assertion here keeps the test body from
    // running.
    void SetUp() override {
        DemoNoticesShell::SetUp();
        ASSERT_TRUE(signIn("teacher.wang", "teach123"));
        stores->ReadZoneList();
        ASSERT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(601) != nullptr; }));
    }
    // Gives null when the app does not open, so callers assert the pointer before using it.
    vqFlowerListScene* openFlowers() {
        if (!openApp(vqFlowerListScene::kAppId))
            return nullptr;
        return running<vqFlowerListScene>();
    }
    cocos2d::CCNode* named(const char* name) { return vqtest::FindNamed(harness.director().getRunningScene(), name); }
    static std::vector<int> RankedUsers(vqFlowerListScene* screen) {
        std::vector<int> users;
        for (const vqRankEntry& entry : screen->rankEntries())
            users.push_back(entry.userId);
        return users;
    }
    vqRewardsRegistration rewards;
};

TEST_F(DemoRedFlowers, ATeacherRanksHerClassOpensAPupilsRecordsAndClearsTheClass) {
    vqFlowerListScene* screen = openFlowers();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->selectedClass() == 601; }));
    EXPECT_EQ(screen->mode(), vqFlowerListScene::kRanking);
    EXPECT_TRUE(named("flower_0")->isVisible()) << "the head teacher may clear";
    tapNode(named("all"));
    // Cells alone do not end the wait: the waiting box must be gone too, so that the taps that
    // follow reach the list.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->list()->GetCellCount() > 0 && !dialogs.waitingShown; }));
    EXPECT_EQ(screen->period(), 4);
    ASSERT_GE(screen->rankEntries().size(), 4u);
    EXPECT_EQ(screen->rankEntries()[0], (vqRankEntry{2001, 4})) << "Ada's seeded flowers come first";
    EXPECT_EQ(screen->rankEntries()[1], (vqRankEntry{2002, 2}));
    const std::vector<int> users = RankedUsers(screen);
    EXPECT_NE(std::find(users.begin(), users.end(), 2015), users.end()) << "a pupil without flowers is listed";
    EXPECT_EQ(std::find(users.begin(), users.end(), 1001), users.end()) << "no teacher";

    tapNode(screen->list()->GetNodeAt(0));
    vqUserFlowerDetailScene* records = nullptr;
    // The pointer is looked up anew at each check. It stays null while the list is still the
    // running screen, and the two records may come later than the screen itself.
    ASSERT_TRUE(harness.stepUntil([&] {
        records = running<vqUserFlowerDetailScene>();
        return records && records->records().size() == 2;
    }));
    EXPECT_EQ(records->userId(), 2001);
    EXPECT_EQ(records->records()[0].srcUser, 1003) << "newest first";
    EXPECT_EQ(records->records()[1].remark, "Well done, Ada!");
    // Back to the ranking, with two steps for the scene change, because named() searches the
    // running scene and flower_0 belongs to the list.
    harness.director().popScene();
    harness.steps(2);

    tapNode(named("flower_0"));
    ASSERT_FALSE(dialogs.boxes.empty());
    dialogs.press(vqtest::DialogAnswer::Ok);
    // The check for an empty list comes before the index, as the ranking may be empty while it is
    // loaded again.
    ASSERT_TRUE(harness.stepUntil([&] {
        return !dialogs.waitingShown && !screen->rankEntries().empty() && screen->rankEntries()[0].count == 0;
    })) << "the class starts again from zero";
    // Counts the class's rows not marked as cleared, so it holds whether old records are flagged
    // or removed.
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM flower_records WHERE class_id = 601 AND cleared = 0", {}),
              "0");
}

// "Send flowers" hands the chosen class to the class tools' giving screen, which lists its pupils.
TEST_F(DemoRedFlowers, SendFlowersOpensTheGivingScreenOfTheChosenClass) {
    vqClassToolsRegistration classTools;
    vqFlowerListScene* screen = openFlowers();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->selectedClass() == 601 && !dialogs.waitingShown; }));
    ASSERT_TRUE(named("Send flowers")->isVisible());
    tapNode(named("Send flowers"));
    CGiveRedFlower* give = nullptr;
    // The screen is the scene's user data, as its own scene holds it.
    ASSERT_TRUE(harness.stepUntil([&] {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        // User data is an untyped pointer, so it goes back to CCObject first and is then tested
        // for the wanted class. Null or another screen gives null, and the wait goes on.
        give = scene ? dynamic_cast<CGiveRedFlower*>(static_cast<cocos2d::CCObject*>(scene->getUserData())) : nullptr;
        return give != nullptr;
    })) << testing::PrintToString(dialogs.boxTexts());
    EXPECT_EQ(give->ClassId(), 601) << "the list's class, handed through the opener's record";
    // The pupils are awaited because the loop below would pass on an empty list without checking
    // anything.
    ASSERT_TRUE(harness.stepUntil([&] { return !give->GetPupils().empty(); }));
    for (const CGBKNameID& pupil : give->GetPupils())
        EXPECT_TRUE(pupil.userId >= 2001 && pupil.userId <= 2015) << pupil.userId << " is no pupil of the class";
}

}  // namespace
