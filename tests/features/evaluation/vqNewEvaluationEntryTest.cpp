/*
 * Drives the evaluation entry point and its shared helper, with recording lambdas in place of the
 * home screens. A test fills the vqNewEvaluationScreens registry, sets the role on the login
 * record, calls CreateNewEvaluationHomeScene and compares which factory ran and with which
 * numbers. The registry and the helper's title and overlay are reached through static calls, so a
 * value set by one step stays visible to the next. The remaining tests cover version splitting,
 * percents, the progress row, the no-evaluation overlay and the rules screen.
 */
#include "features/evaluation/second/common/vqNewEvaluationHelper.h"
#include "features/evaluation/second/common/vqNewEvaluationRulesScene.h"
#include "features/evaluation/second/vqNewEvaluationEntry.h"
#include "features/evaluation/second/vqNewEvaluationScreens.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "tests/features/evaluation/NewEvaluationFixture.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::Rsc;

// The destructor puts an empty registry back. The factories capture locals of the test body by
// reference, so one left behind could be called after those locals are gone.
class NewEvaluationEntry : public vqtest::NewEvaluationFixture {
protected:
    ~NewEvaluationEntry() override { vqNewEvaluationScreens::Get() = vqNewEvaluationScreens(); }
};

TEST_F(NewEvaluationEntry, TheFirstScreenFollowsTheRoleAndOtherRolesOpenNothing) {
    std::vector<std::string> opened;
    vqNewEvaluationScreens& screens = vqNewEvaluationScreens::Get();
    const auto record = [&](const std::string& name) {
        opened.push_back(name);
        return cocos2d::CCScene::create();
    };
    // The numbers are joined without separators: "home 110" is role 1, kind 1 and pupil 0.
    screens.personalHome = [&](int role, int kind, int pupil) {
        return record("home " + std::to_string(role) + std::to_string(kind) + std::to_string(pupil));
    };
    screens.itemList = [&](int role, int kind, int pupil, const vqNewEvaluationListValues&) {
        return record("list " + std::to_string(role) + std::to_string(kind) + std::to_string(pupil));
    };
    screens.teacherHome = [&](int school) { return record("teacher " + std::to_string(school)); };
    screens.adminHome = [&](int school) { return record("admin " + std::to_string(school)); };
    // An empty string means that no factory may run. Role 4 is expected to open the same list with
    // the same numbers as role 2, and role 14 the same home as role 11.
    struct Case {
        int role;
        std::string opened;
    } cases[] = {{1, "home 110"},   {2, "list 2110"},  {4, "list 2110"}, {3, "teacher 501"}, {11, "admin 501"},
                 {14, "admin 501"}, {5, ""},           {0, ""},          {15, ""}};
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    ASSERT_NE(nullptr, user);
    for (const Case& c : cases) {
        opened.clear();
        user->m_nUserRole = c.role;
        for (int appId : {1230, 1231}) {
            cocos2d::CCScene* scene = CreateNewEvaluationHomeScene(appId);
            EXPECT_EQ(!c.opened.empty(), scene != nullptr) << c.role;
        }
        // Both app ids must lead to the same screen, so an opening role is expected to record its
        // string twice.
        const std::vector<std::string> expected =
            c.opened.empty() ? std::vector<std::string>() : std::vector<std::string>(2, c.opened);
        EXPECT_EQ(expected, opened) << c.role;
    }
    // Without a user record nothing opens, and nothing was sent.
    user->m_nUserRole = 1;
    // Role 1 has a factory installed, so the null result can come only from the user id of 0.
    user->m_nUserID = 0;
    EXPECT_EQ(nullptr, CreateNewEvaluationHomeScene(1231));
    user->m_nUserID = vqtest::kEvalPupil;
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(NewEvaluationEntry, AScreenNotBuiltYetTellsTheUserSo) {
    // The count is compared with its value at the start, so notices from earlier tests do not
    // matter. No factory is installed here, which is what makes the entry tell the user.
    const int told = vqAppEntryFactories::ToldCount();
    EXPECT_EQ(nullptr, CreateNewEvaluationHomeScene(1231));
    EXPECT_EQ(told + 1, vqAppEntryFactories::ToldCount());
}

TEST_F(NewEvaluationEntry, TheTitleFollowsTheAppOpened) {
    // No home is installed, yet opening must still switch the title. The last check guards against
    // both resources having the same text.
    CreateNewEvaluationHomeScene(1231);
    EXPECT_EQ(Rsc("eva_total_title_cap"), vqNewEvaluationHelper::GetTitleText());
    CreateNewEvaluationHomeScene(1230);
    EXPECT_EQ(Rsc("eva_total_title_suzhicap"), vqNewEvaluationHelper::GetTitleText());
    EXPECT_NE(std::string(vqNewEvaluationHelper::GetTitleText()), Rsc("eva_total_title_cap"));
}

TEST(NewEvaluationHelper, SplitsVersionsAndComputesPercents) {
    // The first four characters give the year and at most three more the month: 20261234 gives
    // 2026 and 123. The sign counts as a character, so -202601 gives -202 and 601. The month is
    // not limited to 12.
    struct Split {
        int version, year, month;
    } splits[] = {{20231, 2023, 1}, {202609, 2026, 9}, {202611, 2026, 11}, {2026113, 2026, 113},
                  {20261234, 2026, 123}, {2026, 2026, 0}, {0, 0, 0}, {-202601, -202, 601}};
    for (const Split& s : splits) {
        int year = -7, month = -7;
        vqNewEvaluationHelper::SplitVersion(s.version, &year, &month);
        EXPECT_EQ(s.year, year) << s.version;
        EXPECT_EQ(s.month, month) << s.version;
    }
    // The quotient is cut, not rounded: 2 of 3 gives 66. A total of 0 gives 0 even with a part of
    // 5.
    struct Percent {
        int total, part, percent;
    } percents[] = {{0, 0, 0}, {3, 3, 100}, {3, 1, 33}, {0, 5, 0}, {3, 2, 66}, {100, 61, 61}};
    for (const Percent& p : percents)
        EXPECT_EQ(p.percent, vqNewEvaluationHelper::Percent(p.total, p.part)) << p.total << "/" << p.part;
}

TEST_F(NewEvaluationEntry, ProgressShowsOneBarByItsPercentAndTheCounts) {
    cocos2d::ui::Widget* widget = LoadLayoutWidget("ui/NewEvaluation/wu.json");
    ASSERT_NE(nullptr, widget);
    // A row of three bars and the two texts, as the homes have them.
    CLCBase* row = CLCBase::CreateFromWidget(cocos2d::CCPointZero, widget);
    ASSERT_NE(nullptr, row);
    CLCProgress* bars[3];
    for (int i = 0; i < 3; ++i) {
        bars[i] = CLCProgress::create();
        bars[i]->name = "bar" + std::to_string(i);
        row->addChild(bars[i]);
    }
    auto* percent = CLCText::create();
    percent->name = "baif";
    auto* count = CLCText::create();
    count->name = "cis";
    row->addChild(percent);
    row->addChild(count);
    struct Case {
        int done, total, shown;
        const char* percent;
        const char* count;
    } cases[] = {{9, 10, 2, "90%", "9/10"}, {6, 10, 0, "60%", "6/10"}, {61, 100, 1, "61%", "61/100"},
                 {0, 0, 0, "0%", "0/0"},   {5, 5, 2, "100%", "5/5"}};
    for (const Case& c : cases) {
        // The same row serves all cases, so a call must also hide the bar shown before. 60% still
        // shows the first bar, 61% the second and 90% the third.
        vqNewEvaluationHelper::ShowProgress(row, {"bar0", "bar1", "bar2"}, c.done, c.total);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(i == c.shown, bars[i]->isVisible()) << c.done << "/" << c.total << " bar " << i;
        EXPECT_EQ(c.percent, percent->GetDisplayText());
        EXPECT_EQ(c.count, count->GetDisplayText());
    }
}

TEST_F(NewEvaluationEntry, TheNoEvaluationOverlayCoversTheScreenAndItsButtonClosesBoth) {
    runScene();
    cocos2d::CCScene* screen = cocos2d::CCScene::create();
    // The screen is pushed above a running scene, so that closing it leaves something to return
    // to.
    harness.director().pushScene(screen);
    harness.step();
    ASSERT_TRUE(vqNewEvaluationHelper::ShowNoEvaluation(screen));
    CLCBase* overlay = vqNewEvaluationHelper::GetOverlay();
    ASSERT_NE(nullptr, overlay);
    EXPECT_EQ(screen, overlay->getParent());
    EXPECT_EQ(vqNewEvaluationHelper::kOverlayZOrder, overlay->getZOrder());
    // Another event of its button does nothing.
    EXPECT_FALSE(vqNewEvaluationHelper::GetInstance()->OnNoEvaluationClosed(0, nullptr, nullptr, nullptr));
    harness.step();
    click(overlay->FindByName("Button_5"));
    harness.step();
    // The helper must forget the overlay once it is closed, otherwise GetOverlay would hand out a
    // pointer to a removed control.
    EXPECT_EQ(nullptr, vqNewEvaluationHelper::GetOverlay());
    EXPECT_NE(screen, harness.director().getRunningScene());
    EXPECT_FALSE(vqNewEvaluationHelper::ShowNoEvaluation(nullptr));
}

TEST_F(NewEvaluationEntry, TheRulesScreenLoadsItsLayoutAndTheInvalidSchoolIsTold) {
    vqNewEvaluationRulesScene* rules = vqNewEvaluationRulesScene::create();
    ASSERT_NE(nullptr, rules);
    EXPECT_NE(nullptr, rules->FindControl("rules"));
    // The call returns false even though it shows its message, so the result does not tell whether
    // the user was told.
    EXPECT_FALSE(vqNewEvaluationHelper::ShowInvalidSchool());
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(Rsc("eva_schoolid_is_invalid"), dialogs.boxes.back().text);
}

}  // namespace
