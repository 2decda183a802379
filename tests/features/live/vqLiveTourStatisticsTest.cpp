/*
 * Runs the lesson-count table on a real scene stack, with canned replies in place of the lesson
 * server. The usual path is to set the patrol_summery reply, open the screen through open() and
 * step frames until the rows are in; clicks and page choices are then handed straight to
 * onTableEvent. Screens that open from the table are found through the running scene's user object
 * and left with the back key. They share one hub, where a click leaves the chosen zone, and the
 * static supervise flag, which SetUp turns on and TearDown turns off.
 */
#include "features/live/vqLiveTourStatistics.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveHomeScene.h"
#include "features/live/vqLiveVisitFlags.h"
#include "runtime/vqEventIds.h"
#include "testing/FakeScreenState.h"
#include "testing/ScopedService.h"
#include "tests/features/live/LiveFixture.h"
#include "ui/widgets/content/CLCTable.h"
#include "ui/widgets/content/CTableCellInfo.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using vqLiveVideoV2::vqLiveHomeScene;
using vqLiveVideoV2::vqLiveTourStatistics;
using vqLiveVideoV2::vqLiveVisitFlags;

namespace {

// The session knows 88 as type 2 and 501 as type 3. 501 is also the area_id of the first summary
// row, which is how that row gets the name Hill School and where a click on its name leads.
constexpr int kCounty = 88;
constexpr int kSchoolArea = 501;

// Table events carry numbers as pointers. Widening to intptr_t first keeps the sign, so column -1
// arrives as -1.
void* Arg(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

// One school area with 2 lessons to come, 1 on air and 4 ended, then organisations with one of each.
std::string Summary(int rows) {
    std::string list = R"({"area_type":3,"area_id":501,"pre":2,"ing":1,"ended":4})";
    // Starts at 1 because the school area is row 0: 31 rows mean 30 organisations, 9001 to 9030,
    // with a total of 3 against the school's 2 + 1 + 4 = 7.
    for (int i = 1; i < rows; ++i)
        list += R"(,{"area_type":4,"area_id":)" + std::to_string(9000 + i) + R"(,"pre":1,"ing":1,"ended":1})";
    return R"({"c":200,"v":{"v1":[)" + list + "]}}";
}

class LiveTourStatistics : public live_test::LiveFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LiveFixture::SetUp());
        installTextTables(R"({"RscStrings":{"livevideo_tour_title":"Lessons in %s"},"MsgStrings":{}})");
        // leave() needs a scene under the tested one to come back to.
        runScene();
        session.addArea(kCounty, 2, "North County");
        session.addArea(kSchoolArea, 3, "Hill School");
        hub = new vqLiveVideoV2::vqLiveData();
        // These replies hold no entries: the tests read the lessons screen's tab and filter, not
        // its lessons.
        answer("getfilterkey", R"({"c":200,"v":{"v1":[],"v2":{}}})");
        answer("meetinglist", R"({"c":200,"result":true,"v":{"v1":[]}})");
        answer("livelist", R"({"c":200,"result":true,"v":{"v1":[]}})");
        vqLiveVisitFlags::SetSupervising(true);
    }
    void TearDown() override {
        vqLiveVisitFlags::SetSupervising(false);
        hub->release();
        LiveFixture::TearDown();
    }
    // Type 0 with id 0 opens the screen without a zone, so it has to find one itself. The returned
    // screen hangs on its scene and can be used while that scene is on the stack, also when
    // another one lies over it.
    vqLiveTourStatistics* open(int type, int id) {
        cocos2d::CCScene* scene = vqLiveTourStatistics::scene(hub, 0, 1, type, id);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return static_cast<vqLiveTourStatistics*>(scene->getUserObject());
    }
    // Null while another kind of screen is on top, so it can be polled until the wanted one runs.
    template <class Screen>
    Screen* running() {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
    }
    // The old scene may be gone once the back key took effect, so it is compared by address and
    // not touched again. False means the running scene did not change in time.
    bool leave() {
        cocos2d::CCScene* before = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        static_cast<CEasyScene*>(before->getUserObject())->keyBackClicked();
        return harness.stepUntil(
            [&] { return cocos2d::CCDirector::sharedDirector()->getRunningScene() != before; });
    }

    vqLiveVideoV2::vqLiveData* hub = nullptr;
};

TEST_F(LiveTourStatistics, WithoutAZoneItTakesTheUsersPatrolZone) {
    struct Case {
        const char* what;
        std::vector<int> zones, organisations;
        int type, id;
        std::string title;
    };
    // The session's record gives zone 88 its type 2 and its name. An organisation is type 4
    // without any record, and with no name to find, the title stops after "in ".
    const Case cases[] = {
        {"an area by its record", {kCounty}, {}, 2, kCounty, "Lessons in North County"},
        {"an organisation", {}, {7}, 4, 7, "Lessons in "},
    };
    for (const Case& c : cases) {
        session.powers[vqLiveVideoV2::vqLiveData::kAppId] = {c.zones, c.organisations};
        // Drops the previous case's calls, so that the first recorded one below is this case's
        // own.
        calls.clear();
        answer("patrol_summery", Summary(1));
        vqLiveTourStatistics* screen = open(0, 0);
        ASSERT_TRUE(harness.stepUntil([&] { return screen->rows().size() == 1; })) << c.what;
        EXPECT_EQ(c.type, screen->areaType()) << c.what;
        EXPECT_EQ(c.id, screen->areaId()) << c.what;
        EXPECT_EQ(R"({"v1":)" + std::to_string(c.type) + R"(,"v2":)" + std::to_string(c.id) + "}",
                  recordedCalls().at(0).v)
            << c.what;
        auto* title = dynamic_cast<CLCText*>(named("Button_top_z", screen));
        ASSERT_NE(nullptr, title);
        EXPECT_EQ(c.title, title->GetDisplayText()) << c.what;
        ASSERT_TRUE(leave());
    }
}

TEST_F(LiveTourStatistics, RowsAddUpAndPageByFifteen) {
    // At fifteen a page, 31 rows make 15 + 15 + 1, three pages. Pages count from 0, so page 2
    // starts with the last organisation, whose total is 1 + 1 + 1 = 3.
    answer("patrol_summery", Summary(31));
    vqLiveTourStatistics* screen = open(2, kCounty);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->rows().size() == 31; }));
    EXPECT_EQ(7, screen->rows()[0].total);
    ASSERT_NE(nullptr, screen->table());
    EXPECT_EQ(3, screen->table()->GetPageCount());
    EXPECT_EQ("7", screen->table()->GetCell(0, 4)->GetText());
    EXPECT_EQ("Hill School", screen->table()->GetCell(0, 0)->GetText());
    EXPECT_TRUE(screen->onTableEvent(CLCTable::kEventPageChosen, Arg(2), nullptr, nullptr));
    EXPECT_EQ("3", screen->table()->GetCell(0, 4)->GetText()) << "the last page holds row 31";
    // This cell had a total on the first page; a page with fewer rows has to blank the cells it
    // does not fill.
    EXPECT_EQ("", screen->table()->GetCell(1, 4)->GetText()) << "and nothing more";
}

TEST_F(LiveTourStatistics, TheTableWritesInTheWindowsStandardFontSize) {
    vqtest::FakeScreenState screenState;
    screenState.fontScale = 0.5f;
    // Has to be in place before the screen opens, as the table is built with the scale it finds:
    // 35 * 0.5 = 17.5.
    vqtest::ScopedService<vqScreenStateServices> registered{screenState};
    answer("patrol_summery", Summary(2));
    vqLiveTourStatistics* screen = open(2, kCounty);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->rows().size() == 2; }));
    ASSERT_NE(nullptr, screen->table());
    EXPECT_FLOAT_EQ(35 * 0.5f, screen->table()->fontSize);
    EXPECT_TRUE(screen->onTableEvent(CLCTable::kEventPageChosen, Arg(0), nullptr, nullptr));
    EXPECT_FLOAT_EQ(35 * 0.5f, screen->table()->fontSize) << "a page shown again keeps it";
}

TEST_F(LiveTourStatistics, CountsOpenTheLessonsWithTheirStateAndNamesGoOneLevelDown) {
    answer("patrol_summery", Summary(2));
    vqLiveTourStatistics* screen = open(2, kCounty);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->rows().size() == 2; }));
    struct Case {
        int column;
        int32_t state;
    };
    // Columns 1 to 3 are the counts to come, on air and ended, and filter by states 1 to 3. The
    // total in column 4 and a click with no column (-1) both open the list unfiltered, as state
    // -1.
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, -1}, Case{-1, -1}}) {
        EXPECT_TRUE(screen->onTableEvent(vqEvents::kClicked, Arg(0), Arg(c.column), nullptr));
        ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveHomeScene>() != nullptr; })) << c.column;
        vqLiveHomeScene* home = running<vqLiveHomeScene>();
        EXPECT_EQ(1, home->tab()) << c.column;
        EXPECT_EQ(c.state == -1 ? -1 : c.state, home->selection(vqLiveHomeScene::kState).front()) << c.column;
        // Kind and id are those of the clicked row, the school area, not of the county the screen
        // was opened for.
        EXPECT_EQ(3, hub->patrolKind);
        EXPECT_EQ(kSchoolArea, hub->patrolZoneId);
        ASSERT_TRUE(leave());
        EXPECT_TRUE(vqLiveVisitFlags::IsSupervising()) << "a patrolled list keeps supervise mode";
    }
    EXPECT_TRUE(screen->onTableEvent(vqEvents::kClicked, Arg(1), Arg(0), nullptr));
    harness.step();
    EXPECT_EQ(screen, running<vqLiveTourStatistics>()) << "an organisation has nothing below it";

    // The screen one level down asks for its own summary, so its reply is set before the click.
    answer("patrol_summery", Summary(1));
    EXPECT_TRUE(screen->onTableEvent(vqEvents::kClicked, Arg(0), Arg(0), nullptr));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveTourStatistics>() != screen; }));
    EXPECT_EQ(kSchoolArea, running<vqLiveTourStatistics>()->areaId());
    ASSERT_TRUE(leave());
    EXPECT_TRUE(vqLiveVisitFlags::IsSupervising()) << "a drilled-down screen keeps supervise mode";
}

TEST_F(LiveTourStatistics, LeavingTheFirstScreenEndsSuperviseMode) {
    // This screen was opened without a zone. One reached through a row's name, as in the test
    // above, leaves the mode on when it is left.
    session.powers[vqLiveVideoV2::vqLiveData::kAppId] = {{kCounty}, {}};
    open(0, 0);
    ASSERT_TRUE(leave());
    EXPECT_FALSE(vqLiveVisitFlags::IsSupervising());
}

TEST_F(LiveTourStatistics, AZoneWhoseAreaTheSessionLearnsLaterIsAskedForWithItsKind) {
    // 77 is not among the session's areas yet, so its type is unknown and the request cannot be
    // filled in. Once the record is added, the open screen asks by itself.
    session.powers[vqLiveVideoV2::vqLiveData::kAppId] = {{77}, {}};
    answer("patrol_summery", Summary(1));
    vqLiveTourStatistics* screen = open(0, 0);
    harness.step();
    EXPECT_TRUE(recordedCalls().empty()) << "nothing is asked without the zone's kind";
    session.addArea(77, 1, "East Province");
    ASSERT_TRUE(harness.stepUntil([&] { return !recordedCalls().empty(); }));
    EXPECT_EQ(R"({"v1":1,"v2":77})", recordedCalls()[0].v);
    EXPECT_EQ("Lessons in East Province",
              dynamic_cast<CLCText*>(named("Button_top_z", screen))->GetDisplayText());
}

TEST_F(LiveTourStatistics, AFailedSummaryLeavesTheTableEmpty) {
    answer("patrol_summery", R"({"c":500,"msg":"no"})");
    vqLiveTourStatistics* screen = open(2, kCounty);
    ASSERT_TRUE(harness.stepUntil([&] { return !recordedCalls().empty(); }));
    // The box shows that the refusal has been handled; the call alone would only show that the
    // request went out.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_TRUE(screen->rows().empty());
    ASSERT_NE(nullptr, screen->table());
}

}  // namespace
