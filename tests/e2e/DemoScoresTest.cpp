/*
 * Pages through exam lists in the score query as a parent and as a pupil. The fixture pins the
 * clock and loads the text tables; a test signs in, waits for the lists that the pages are made
 * from, and opens the app, which gives one target per child or class. Each target loads its own
 * page, so a test waits on that target before reading its names. The parent's test also leaves the
 * app and opens it again to see that page and period were kept.
 */
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "features/scores/vqScoreCache.h"
#include "features/scores/vqScoreQueryScene.h"
#include "features/scores/vqScoresRegistration.h"
#include "features/scores/vqSelector.h"
#include "testing/PinnedLocalTime.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// 2026-12-28 12:00 in Asia/Shanghai: the first semester of the 2026 school year.
int64_t WinterDay() {
    // A constant, so the pinned clock stands still and the periods worked out from it cannot shift
    // during a run.
    return 1798430400;
}

class DemoScores : public vqtest::DemoNoticesShell {
protected:
    void SetUp() override {
        DemoNoticesShell::SetUp();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        std::ifstream shipped(std::string(source ? source : ".") + "/res/TextTables.json");
        installTextTables(std::string(std::istreambuf_iterator<char>(shipped), {}).c_str());
    }
    // Signs in and reads the zones and friends the score pages are made from.
    void signInWithLists(const char* login, const char* password) {
        ASSERT_TRUE(signIn(login, password));
        stores->ReadZoneList();
        stores->ReadFriendList();
        // Both lists must be in before the app opens, because its pages are made from them.
        ASSERT_TRUE(harness.stepUntil([&] { return !stores->GetZoneList().empty(); }));
        ASSERT_TRUE(harness.stepUntil([&] { return !stores->GetFriendList().empty(); }));
    }
    vqScoreQueryScene* open() {
        cocos2d::CCScene* scene = openApp(vqScoreQueryScene::kAppId);
        // A failed open, an empty scene and a first child of another type all give null for the
        // caller to assert on.
        cocos2d::CCArray* children = scene ? scene->getChildren() : nullptr;
        return children && children->count() ? dynamic_cast<vqScoreQueryScene*>(children->objectAtIndex(0))
                                              : nullptr;
    }
    // The exam names a page lists, once its first reply is in.
    std::vector<std::string> examNames(vqScoreQueryTarget* target) {
        std::vector<std::string> names;
        if (!target || !target->pageList || !target->pageList->listView)
            return names;
        for (CLCBase* row : rows(target->pageList->listView)) {
            auto* name = row ? dynamic_cast<CLCText*>(row->FindByName("Label_48")) : nullptr;
            // Rows without a name label stay in the result as "(notice)", so a page with only a
            // notice has size 1, not 0. An empty result means that there is no list yet or that it
            // has no rows.
            names.push_back(name ? name->GetDisplayText() : "(notice)");
        }
        return names;
    }
    bool loaded(vqScoreQueryTarget* target) {
        // No request may be out and something must have been shown; the count keeps a page that
        // has shown nothing from passing as loaded.
        return target && !target->pageRequestOut && target->extra.getInt("shown", 0) > 0;
    }
    void swipeLeft(vqScoreQueryScene* screen) {
        const cocos2d::CCSize size = cocos2d::CCDirector::sharedDirector()->getVisibleSize();
        const float y = size.height / 2;
        harness.touchBegin(cocos2d::CCPoint(900, y));
        harness.step();
        // Six moves from 800 down to 300 after a start at 900, with a step after each, so the
        // screen sees a drag of 600 spread over several frames rather than one jump.
        for (float x = 800; x >= 300; x -= 100) {
            harness.touchMove(cocos2d::CCPoint(x, y));
            harness.step();
        }
        // Ends where the last move was, so lifting the finger adds no further movement.
        harness.touchEnd(cocos2d::CCPoint(300, y));
        harness.steps(2);
        (void)screen;
    }

    vqtest::PinnedLocalTime pinned{WinterDay};
    vqScoresRegistration scores;
};

}  // namespace

// A parent of two children pages through their exams: the first child's list of this semester, a swipe to
// the second child, the school year chosen in the filter bar; leaving and opening the app again shows the
// second child with that period, as the score cache of the parent's folder keeps it.
TEST_F(DemoScores, AParentSeesEachChildsExamsAndTheAppReturnsToTheLastPageWithItsPeriod) {
    ASSERT_NO_FATAL_FAILURE(signInWithLists("parent11", "parent123"));
    vqScoreQueryScene* screen = open();
    ASSERT_NE(screen, nullptr);
    // One page for each child; index 0 is the page shown first.
    ASSERT_EQ(screen->GetTargetCount(), 2);
    vqScoreQueryTarget* first = screen->GetTarget(0);
    ASSERT_TRUE(harness.stepUntil([&] { return loaded(first); }));
    EXPECT_EQ(examNames(first), (std::vector<std::string>{"Mid-term exam", "Unit test: algebra",
                                                          "Monthly test October", "Weekly test 1"}));
    swipeLeft(screen);
    EXPECT_EQ(screen->GetCurrentIndex(), 1);
    vqScoreQueryTarget* second = screen->GetTarget(1);
    ASSERT_TRUE(harness.stepUntil([&] { return loaded(second); }));
    EXPECT_EQ(examNames(second).size(), 4u);

    vqSelector* selector = screen->GetSelector();
    // The selector is used only once it has stopped waiting.
    ASSERT_TRUE(harness.stepUntil([&] { return !selector->IsWaiting(); }));
    selector->onPeriodClicked();
    // 30 steps of 0.05 pass 1.5 seconds, which gives the popup time to open before its kind and
    // rows are read.
    harness.steps(30, 0.05f);
    ASSERT_EQ(selector->GetPopupKind(), vqSelector::kPeriodList);
    CListView* periods = selector->GetPopupList();
    ASSERT_NE(periods, nullptr);
    std::vector<CLCBase*> periodRows = rows(periods);
    ASSERT_EQ(periodRows.size(), 5u);
    // Row 3 is the fourth of five; the same number is expected later as the filter's "date".
    tapNode(periodRows[3]);
    harness.steps(30, 0.05f);
    EXPECT_EQ(selector->GetPopupKind(), vqSelector::kNone);
    ASSERT_TRUE(harness.stepUntil([&] { return loaded(second); }));
    // The pinned day in December 2026 lies in the school year that starts on 1 September 2026, so
    // the end falls in August 2027.
    EXPECT_STREQ(second->filter->getString("begin", ""), "2026-09-01");
    EXPECT_STREQ(second->filter->getString("end", ""), "2027-08-31");

    // Leaves the app. From here on the checks use only the newly opened screen, not the pointers
    // taken from the first one.
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(3);
    vqScoreQueryScene* again = open();
    ASSERT_NE(again, nullptr);
    // No swipe has been made on this screen, so index 1 can only come from what was kept.
    EXPECT_EQ(again->GetCurrentIndex(), 1);
    EXPECT_EQ(again->GetTarget(1)->filter->getInt("date", -1), 3);
    ASSERT_TRUE(harness.stepUntil([&] { return loaded(again->GetTarget(1)); }));
}

// A pupil's class has twelve exams this semester: ten come first, the other two when the list reaches its
// end.
TEST_F(DemoScores, APupilPagesThroughHisExams) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    // Only the zone list is read here; a pupil's single page is opened without waiting for
    // friends.
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return !stores->GetZoneList().empty(); }));
    vqScoreQueryScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->GetTargetCount(), 1);
    vqScoreQueryTarget* pupil = screen->GetTarget(0);
    ASSERT_TRUE(harness.stepUntil([&] { return loaded(pupil); }));
    EXPECT_EQ(examNames(pupil).size(), 10u);
    EXPECT_EQ(examNames(pupil).front(), "Final review quiz");
    // Reaching the end makes the list ask for its next page.
    pupil->pageList->listView->ScrollToEnd(false);
    harness.steps(5);
    // The page may still count as loaded before the next request goes out, so the wait also asks
    // for all 10 + 2 = 12 names.
    ASSERT_TRUE(harness.stepUntil([&] { return loaded(pupil) && examNames(pupil).size() == 12; }));
    EXPECT_EQ(examNames(pupil).back(), "Unit 1 test");
}
