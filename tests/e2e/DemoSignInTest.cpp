#include "base/vqClock.h"
#include "features/rewards/signin/vqSignInScene.h"
#include "features/rewards/vqRewardsRegistration.h"

#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "features/rewards/flowers/vqPersonSelector.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace {

// The demo's today at 09:00 local time, so that the day's sign is open whenever the test runs.
int64_t NineToday() {
    const time_t seconds = std::time(nullptr);
    struct tm local {};
    localtime_r(&seconds, &local);
    local.tm_hour = 9;
    local.tm_min = 0;
    local.tm_sec = 0;
    return static_cast<int64_t>(mktime(&local));
}

// Pupil Ben opens the daily sign-in of app 1057, signs today, and finds his sign in the class's log and
// at the top of the class's ranking of the day.
class DemoSignIn : public vqtest::DemoNoticesShell {
protected:
    void SetUp() override {
        vq_set_now_source(&NineToday);
        DemoNoticesShell::SetUp();
        ASSERT_TRUE(signIn("pupil02", "pupil123"));
        stores.ReadZoneList();
        ASSERT_TRUE(harness.stepUntil([&] { return stores.GetClassZoneCount() >= 1; }));
        harness.steps(5);
    }
    void TearDown() override {
        DemoNoticesShell::TearDown();
        vq_set_now_source(nullptr);
    }
    std::string today() { return platform.db().selectOne("SELECT date('now', 'localtime')", {}); }
    vqRewardsRegistration rewards;
};

TEST_F(DemoSignIn, APupilSignsInAndTheClassLogAndRankingShowIt) {
    ASSERT_NE(openApp(vqSignInScene::kAppId), nullptr);
    vqSignInScene* screen = running<vqSignInScene>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->tasks().empty() && !dialogs.waitingShown; }))
        << testing::PrintToString(dialogs.boxTexts()) << testing::PrintToString(dialogs.toastTexts());
    ASSERT_EQ(screen->pupils(), (std::vector<int>{2002}));
    ASSERT_EQ(screen->classes(), (std::vector<int>{601}));
    EXPECT_EQ(screen->tasks().size(), 2u) << "the demo's sign-in tasks";
    const int before = std::stoi(platform.db().selectOne("SELECT COUNT(*) FROM pupil_signs WHERE pupil_id = 2002", {}));
    ASSERT_TRUE(harness.stepUntil([&] { return screen->summary().total == before; }));
    CLCBase* buttons = CLCBase::AsControl(screen->FindControl("Sign_all"));
    ASSERT_NE(buttons, nullptr);
    auto* signButton = dynamic_cast<CLCButton*>(buttons->FindByName("Sign"));
    ASSERT_NE(signButton, nullptr);
    EXPECT_FALSE(signButton->IsDisabled());
    tapNode(signButton);
    ASSERT_TRUE(harness.stepUntil([&] {
        return screen->pendingSigns() == 0 && screen->summary().total == before + 1 && !dialogs.waitingShown;
    })) << testing::PrintToString(dialogs.toastTexts());
    EXPECT_EQ(platform.db().selectOne("SELECT signer_id FROM pupil_signs WHERE pupil_id = 2002 AND day = ?", {today()}),
              "2002");
    EXPECT_EQ(screen->summary().sing, 1);

    CLCBase* tabs = CLCBase::AsControl(screen->FindControl("Screening"));
    ASSERT_NE(tabs, nullptr);
    tapNode(tabs->FindByName("Class"));
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->classLog().empty() && !dialogs.waitingShown; }));
    EXPECT_EQ(screen->classLog().front().pupil, 2002) << "the newest sign of the class first";
    EXPECT_EQ(screen->classLog().front().type, 1);
    EXPECT_GE(screen->list()->GetCellCount(), 1);

    screen->selector()->Open();
    screen->selector()->TapEntry(1);
    ASSERT_EQ(screen->selectedClass(), 601);
    ASSERT_TRUE(harness.stepUntil([&] {
        return !screen->ranking(vqSignInScene::kDay).empty() && screen->list()->GetCellCount() > 0 &&
               !dialogs.waitingShown;
    }));
    const vqRankEntry top = screen->ranking(vqSignInScene::kDay).front();
    EXPECT_EQ(top.count, 1);
    bool listed = false;
    for (const vqRankEntry& entry : screen->ranking(vqSignInScene::kDay))
        listed = listed || (entry.userId == 2002 && entry.count == 1);
    EXPECT_TRUE(listed) << "Ben's sign of today";
    EXPECT_GT(screen->ranking(vqSignInScene::kDay).size(), 10u) << "the pupils who did not sign follow";
}

}  // namespace
