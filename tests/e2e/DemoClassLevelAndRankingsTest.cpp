#include "features/classmoments/contribution/vqClassMomentsContributionScene.h"
#include "features/classmoments/contribution/vqClassMomentsPersonScene.h"
#include "features/classmoments/ranking/vqClassMomentsTopScene.h"
#include "features/classmoments/vqClassMomentsFactories.h"
#include "features/classmoments/vqClassMomentsScene.h"
#include "features/classmoments/vqClassRoomInfo.h"

#include "app/zones/vqZoneList.h"
#include "tests/e2e/DemoClassMomentsShell.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// A class's level page and the class rankings of app 1054 against the demo platform's seeded school.
class DemoClassLevelAndRankings : public vqtest::DemoClassMomentsShell {
protected:
    template <class Screen>
    Screen* runningScreen() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<Screen*>(static_cast<cocos2d::CCObject*>(scene->getUserData())) : nullptr;
    }
    // The last row of the ranking list whose zone id is that one.
    static CLCBase* rankedRow(vqClassMomentsTopScene* screen, int zoneId) {
        CListView* list = screen->list();
        for (int i = list->GetCellCount() - 1; i >= 0; --i) {
            CLCBase* row = CLCBase::AsControl(list->GetNodeAt(i));
            if (row && static_cast<int>(reinterpret_cast<intptr_t>(row->getUserData())) == zoneId)
                return row;
        }
        return nullptr;
    }
    bool loaded(vqClassMomentsTopScene* screen) {
        return harness.stepUntil([&] { return !screen->loading() && screen->pagesLoaded() > 0; }) && settle();
    }
    void tapRanked(vqClassMomentsTopScene* screen, int zoneId) {
        CLCBase* row = rankedRow(screen, zoneId);
        ASSERT_NE(nullptr, row) << zoneId;
        // The user's taps lie further apart than a double tap, even where rows take each other's place.
        NowMs() += 1000;
        tapNode(row);
    }
    static int64_t& NowMs() {
        static int64_t now = 7'000'000;
        return now;
    }
    struct ScopedTapClock {
        ScopedTapClock() {
            SetUiNowMsSource([] { return NowMs(); });
        }
        ~ScopedTapClock() { SetUiNowMsSource(nullptr); }
    } tapClock;
};

TEST_F(DemoClassLevelAndRankings, TheHeadTeacherFollowsTheLevelPageAndDrillsThroughTheRankings) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    vqClassMomentsScene* feed = openMomentsSignedIn(601);
    ASSERT_NE(nullptr, feed);

    // The level picture of the header opens the class's level page with its recent contributions.
    CLCBase* level = CLCBase::AsControl(feed->FindControl("Image_14"));
    ASSERT_NE(nullptr, level);
    tapNode(level);
    auto* page = runningScreen<vqClassMomentsContributionScene>();
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(harness.stepUntil([&] { return !page->shownRows().empty(); }));
    ASSERT_TRUE(settle());
    // The class's points lie inside its level: at or above its start, below the next level's.
    const vqClassRoomInfo& record = *feed->GetClassRecord();
    EXPECT_LE(record.currentLevel.threshold, record.totalValue);
    EXPECT_LT(record.totalValue, record.nextLevel.threshold);
    EXPECT_EQ(record.currentLevel.level + 1, record.nextLevel.level);
    CLCBase* header = CLCBase::AsControl(page->list()->GetNodeAt(0));
    ASSERT_NE(nullptr, header);
    auto* badge = FindChildAs<CLCText>(header->FindByName("Image_rank02"), "Label_111");
    ASSERT_NE(nullptr, badge);
    EXPECT_NE(std::string::npos, badge->text.find(record.currentLevel.name)) << badge->text;

    // The ranking tab: the totals row, then the members who posted; a member's row opens that member's
    // contributions.
    page->selectTab(vqClassMomentsContributionScene::kRanking);
    ASSERT_TRUE(harness.stepUntil([&] { return page->shownRows().size() >= 2; }));
    ASSERT_TRUE(settle());
    auto* total = FindChildAs<CLCText>(page->shownRows().front(), "Label_figure");
    ASSERT_NE(nullptr, total);
    EXPECT_EQ(std::to_string(feed->GetClassRecord()->totalValue), total->text);
    tapNode(page->shownRows()[1]);
    auto* details = runningScreen<vqClassMomentsPersonScene>();
    ASSERT_NE(nullptr, details);
    EXPECT_NE(0, details->userId());
    ASSERT_TRUE(harness.stepUntil([&] { return details->list()->GetCellCount() > 0; }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(recordedDialogs.boxTexts().empty());
    harness.director().popScene();
    harness.director().popScene();
    harness.step();

    // The rankings of the province's cities, then its districts; a district shows its schools, a school
    // its classes, and a class opens its moments.
    const auto& ranking = vqClassMomentsFactories::Get().rankingScene;
    ASSERT_TRUE(ranking);
    harness.director().pushScene(ranking(440000, 440100, 0, 0, 0, 3));
    harness.step();
    auto* top = runningScreen<vqClassMomentsTopScene>();
    ASSERT_NE(nullptr, top);
    ASSERT_TRUE(loaded(top));
    EXPECT_NE(nullptr, rankedRow(top, 440100)) << "the city is ranked";
    top->onFilterTabTapped(vqClassMomentsTopScene::kLevelTab);
    top->onMenuButton(3);
    ASSERT_TRUE(loaded(top));
    tapRanked(top, 440106);
    ASSERT_TRUE(loaded(top));
    EXPECT_EQ(vqClassRankingFilter::kSchool, top->filter().level);
    tapRanked(top, 501);
    ASSERT_TRUE(loaded(top));
    EXPECT_EQ(vqClassRankingFilter::kClass, top->filter().level);
    tapRanked(top, 601);
    ASSERT_TRUE(harness.stepUntil([&] { return runningScreen<vqClassMomentsScene>() != nullptr; }));
    vqClassMomentsScene* opened = runningScreen<vqClassMomentsScene>();
    EXPECT_EQ(601, opened->GetClassId());
    ASSERT_TRUE(harness.stepUntil([&] { return opened->GetClassRecord() != nullptr; }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(recordedDialogs.boxTexts().empty());
}

}  // namespace
