/*
 * Covers the detail tab of the campaign content scene: when its rows are built, how the period is
 * worded, what a long press copies and which events build the rows again. The scene is opened
 * either with a record in hand or with an id, in which case the record comes from the fake server.
 * Rows don't appear at once, so the tests step frames until the list has cells. Edits reach the
 * tab through the campaign manager, which sends an edited record and a change event as separate
 * steps.
 */
#include "features/newcampaign/content/vqCampcntDetailView.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/newcampaign/content/vqCampaignContentScene.h"
#include "features/newcampaign/kit/vqCampaignMgr.h"
#include "features/newcampaign/records/CampaignData.h"
#include "testing/PinnedLocalTime.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "tests/features/newcampaign/CampaignFixture.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Nine o'clock on the pinned day. Adding 8 hours gives 17:00 of the same day and adding 30 gives
// 15:00 of the next, which are the two cases of the period test.
constexpr int64_t kMorning = vqtest::PinnedLocalTime::kTodayStart + 9 * 3600;

class CampaignDetail : public vqtest::CampaignFixture {
protected:
    void SetUp() override {
        switchTo(vqtest::SessionUser::teacher(1001).inClass(601, 501));
        // The record for a scene opened by id alone. Its name differs from the edited one, so the
        // edit test can tell them apart.
        server.on("POST", "/rest/activity/getactivity.ashx",
                  vqtest::jsonReply(R"({"result": 0, "data": {"activity": [{"active_id": 8, "active_name": "Old name",
                      "client_ver": 122, "active_content": "{\"list\": [{\"type\": 1, \"text\": \"Bring a book\"}]}"}]}})"));
    }
    void TearDown() override {
        vqCampaignMgr::shutDown();
        vqtest::CampaignFixture::TearDown();
    }
    // The content scene pushed, its detail tab built.
    vqCampaignContentScene* open(cocos2d::CCScene* scene) {
        // User data is an untyped pointer, and dynamic_cast can't start from one, so it is first
        // taken as a CCObject.
        auto* content = dynamic_cast<vqCampaignContentScene*>(static_cast<cocos2d::CCObject*>(scene->getUserData()));
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return content;
    }
    // Waits for the first rows. It returns null when the tab is missing or no row comes in time,
    // so callers must check the result.
    vqCampcntDetailView* detailOf(vqCampaignContentScene* content) {
        auto* detail = dynamic_cast<vqCampcntDetailView*>(content->tabView(vqCampaignContentScene::kDetail));
        EXPECT_NE(detail, nullptr);
        return detail && harness.stepUntil([&] { return detail->list()->GetCellCount() > 0; }) ? detail : nullptr;
    }

    // Stands in for the platform and keeps what is copied; it is declared before its registration
    // so that it outlives it.
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
};

TEST_F(CampaignDetail, TheRowsComeOnTheFrameAfterTheWaitingBox) {
    CampaignData* campaign = vqtest::CampaignOf(R"({"active_id": 8, "active_name": "Reading", "client_ver": 122,
        "active_content": "{\"list\": [{\"type\": 1, \"text\": \"Bring a book\"}]}"})");
    auto* content = open(vqCampaignContentScene::scene(campaign));
    ASSERT_NE(content, nullptr);
    // The tab is fetched directly here, because detailOf waits for the rows and would step past
    // the waiting box.
    auto* detail = dynamic_cast<vqCampcntDetailView*>(content->tabView(vqCampaignContentScene::kDetail));
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(dialogs.waitingShown);
    ASSERT_TRUE(harness.stepUntil([&] { return detail->list()->GetCellCount() > 0; }));
    EXPECT_FALSE(dialogs.waitingShown);
    // Title, the content's one text, publisher, period, scope and two blank rows; no attachment row.
    EXPECT_EQ(detail->list()->GetCellCount(), 7);
}

TEST_F(CampaignDetail, ThePeriodShowsTheEndsDayOnlyWhenItDiffers) {
    // Holds the clock at nine o'clock, so the result doesn't depend on the day the test runs.
    vqtest::PinnedLocalTime pinned([] { return kMorning; });
    CampaignData* sameDay = vqtest::CampaignOf("{}");
    sameDay->begin_time = kMorning;
    sameDay->end_time = kMorning + 8 * 3600;
    CampaignData* nextDay = vqtest::CampaignOf("{}");
    nextDay->begin_time = kMorning;
    nextDay->end_time = kMorning + 30 * 3600;
    const std::string same = vqCampcntDetailView::PeriodText(*sameDay);
    const std::string next = vqCampcntDetailView::PeriodText(*nextDay);
    // The end starts after the last " - ", which is three characters long.
    const std::string sameEnd = same.substr(same.rfind(" - ") + 3);
    const std::string nextEnd = next.substr(next.rfind(" - ") + 3);
    // The begin lies between the label's colon and the separator. In "P:AAAA - BBBB" the colon is
    // at 1 and the separator at 6, so 6 - 1 - 1 gives the 4 characters from position 2. The first
    // colon is the right one, as later ones belong to clock times.
    const std::string begin = next.substr(next.find(':') + 1, next.rfind(" - ") - next.find(':') - 1);
    // Equal lengths mean both sides carry a day and a time.
    EXPECT_EQ(nextEnd.size(), begin.size()) << next;
    EXPECT_LT(sameEnd.size(), nextEnd.size()) << same;
    // The day is whatever stands before the first space, so the test doesn't depend on how a date
    // is written.
    const std::string day = begin.substr(0, begin.find(' '));
    EXPECT_EQ(sameEnd.find(day), std::string::npos) << "the same day's end is its time only: " << same;
    EXPECT_NE(nextEnd.substr(0, nextEnd.find(' ')), day) << "the next day's end names its day: " << next;
}

TEST_F(CampaignDetail, ALongPressCopiesTheCampaignsLink) {
    CampaignData* campaign = vqtest::CampaignOf(R"({"active_id": 8, "active_name": "Reading"})");
    vqCampcntDetailView* detail = detailOf(open(vqCampaignContentScene::scene(campaign)));
    ASSERT_NE(detail, nullptr);
    // A plain tap comes through the same handler and must leave the clipboard empty.
    detail->OnHeaderLongPress(nullptr, kTouchNodeTapped);
    EXPECT_TRUE(platform.clipboard.empty()) << "only a long press copies";
    detail->OnHeaderLongPress(nullptr, kTouchNodeLongPress);
    ASSERT_EQ(platform.clipboard.size(), 1u);
    EXPECT_EQ(platform.clipboard[0], "vqshell://huodong?id=8&worksid=0");
    ASSERT_FALSE(dialogs.boxes.empty());
}

// A campaign opened by its link holds its own record: an edit elsewhere reaches it, and the change event
// of its id (and only that) builds the rows again.
TEST_F(CampaignDetail, AnEditElsewhereReachesACampaignOpenedByItsLink) {
    auto* content = open(vqCampaignContentScene::sceneWithId(8));
    ASSERT_NE(content, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return content->campaign() != nullptr; }));
    vqCampcntDetailView* detail = detailOf(content);
    ASSERT_NE(detail, nullptr);
    // Keeping the row's pointer lets the checks below tell a rebuilt list from an untouched one,
    // even where the number of rows would be the same.
    cocos2d::CCNode* firstRow = detail->list()->GetItemAt(0);
    vqCampaignMgr& kit = *vqCampaignMgr::getInstance();
    CampaignData* edited = vqtest::CampaignOf(R"({"active_id": 8, "active_name": "New name"})");
    // This event carries a record, whose values are copied into the one the scene holds; the rows
    // still show the old ones until the change event.
    kit.notifyCampaignEvent(vqCampaignMgr::CampaignEventEdited, 8, edited);
    EXPECT_EQ(content->campaign()->active_name, "New name");
    EXPECT_NE(content->campaign(), edited) << "the scene keeps its record";
    EXPECT_EQ(detail->list()->GetItemAt(0), firstRow) << "the edit alone builds nothing";
    kit.notifyCampaignEvent(vqCampaignMgr::CampaignEventChanged, 9, nullptr);
    EXPECT_EQ(detail->list()->GetItemAt(0), firstRow) << "another campaign's change";
    kit.notifyCampaignEvent(vqCampaignMgr::CampaignEventChanged, 8, nullptr);
    ASSERT_GT(detail->list()->GetCellCount(), 0);
    EXPECT_NE(detail->list()->GetItemAt(0), firstRow) << "the rows were built again";
    // One less than the seven rows of a campaign with one text.
    EXPECT_EQ(detail->list()->GetCellCount(), 6) << "from the edited record, which has no content";
}

}  // namespace
