/*
 * Opens the screen that sells the parts of a live series on top of another scene, ticks rows,
 * presses the pay button and checks the total, the request sent and when the screen closes. The
 * fixture owns one hub and one series; each test shapes the series and adds its parts before
 * opening the screen, and a test that pays sets the server's reply first. Prices are held in
 * hundredths of a coin, so three parts of 500 total 15 coins.
 */
#include "features/live/vqLivePaySerieScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveItemInfo.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingAppEntries.h"
#include "tests/features/live/LiveFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vqLiveVideoV2::SubLiveInfo;
using vqLiveVideoV2::vqLiveItemInfo;
using vqLiveVideoV2::vqLivePaySerieScene;

namespace {

class LivePaySeries : public live_test::LiveFixture {
protected:
    void SetUp() override {
        // A fatal failure inside the base set-up returns only from that function, so the wrapper
        // ends this one too before it builds on a half-made fixture.
        ASSERT_NO_FATAL_FAILURE(LiveFixture::SetUp());
        below = runScene();
        hub = new vqLiveVideoV2::vqLiveData();
        series = new vqLiveItemInfo();
        series->id = "S1";
        series->liveType = vqLiveItemInfo::kSeries;
        series->liveState = 1;
        series->livePrice = 1500;
        series->livePriceOne = 500;
        series->owner = 77;
    }
    void TearDown() override {
        series->release();
        hub->release();
        LiveFixture::TearDown();
    }
    // Ids follow the order of adding: the first part gets 11, the second 12. The live price and
    // the replay price are the same, so the helper fits both kinds of sale.
    void addPart(int livePrice, bool bought = false, int state = 1) {
        SubLiveInfo sub;
        sub.subId = static_cast<int32_t>(series->subLive.size()) + 11;
        sub.name = "Part " + std::to_string(sub.subId);
        sub.livePrice = livePrice;
        sub.reviewPrice = livePrice;
        sub.isBuy = bought;
        sub.liveState = state;
        series->subLive.push_back(sub);
    }
    vqLivePaySerieScene* open() {
        cocos2d::CCScene* scene = vqLivePaySerieScene::scene(hub, series);
        EXPECT_NE(nullptr, scene);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return scene ? static_cast<vqLivePaySerieScene*>(scene->getUserObject()) : nullptr;
    }

    cocos2d::CCScene* below = nullptr;
    vqLiveVideoV2::vqLiveData* hub = nullptr;
    vqLiveItemInfo* series = nullptr;
};

TEST_F(LivePaySeries, RowsOfferOnlyThePartsLeftToBuyAndTheTotalFollowsTheTicks) {
    addPart(500);
    addPart(0);
    addPart(500, true);
    addPart(500);
    addPart(500);
    vqLivePaySerieScene* screen = open();
    ASSERT_NE(nullptr, screen);
    // The free part and the bought part get no row.
    ASSERT_EQ(3u, screen->checks().size());
    // Tags are one-based places in the whole series, not among the visible rows: with parts 2 and
    // 3 left out, the rows carry 1, 4 and 5.
    EXPECT_EQ((std::vector<int>{1, 4, 5}),
              (std::vector<int>{screen->checks()[0]->getTag(), screen->checks()[1]->getTag(),
                                screen->checks()[2]->getTag()}));
    EXPECT_EQ("0 coins", screen->totalText());
    for (CLCCheckButton* check : screen->checks())
        screen->toggle(check);
    EXPECT_EQ("15 coins", screen->totalText());
    screen->toggle(screen->checks()[1]);
    EXPECT_EQ("10 coins", screen->totalText());
}

TEST_F(LivePaySeries, AHalfUnitPriceShowsItsDecimal) {
    series->livePriceOne = 250;
    addPart(250);
    vqLivePaySerieScene* screen = open();
    ASSERT_NE(nullptr, screen);
    screen->toggle(screen->checks()[0]);
    EXPECT_EQ("2.5 coins", screen->totalText());
}

TEST_F(LivePaySeries, ASeriesWithEverythingBoughtShowsOnlyItsHeader) {
    addPart(500, true);
    addPart(500, true);
    vqLivePaySerieScene* screen = open();
    ASSERT_NE(nullptr, screen);
    EXPECT_TRUE(screen->checks().empty());
    EXPECT_EQ(1, dynamic_cast<CLCListView*>(named("ListView_53", screen))->GetCellCount());
    EXPECT_EQ("0 coins", screen->totalText());
}

TEST_F(LivePaySeries, PayingSendsTheTickedPartsAndABookingClosesTheScreen) {
    // A reply with v2 of 2 and no order in v1 needs no payment step, so the screen closes by
    // itself.
    answer("to_buy", R"({"c":200,"v":{"v1":"","v2":2}})");
    addPart(500);
    addPart(500);
    vqLivePaySerieScene* screen = open();
    ASSERT_NE(nullptr, screen);
    click(static_cast<CLCBase*>(named("Button_16", screen)));
    EXPECT_TRUE(recordedCalls().empty()) << "nothing ticked, nothing sent";
    screen->toggle(screen->checks()[1]);
    click(static_cast<CLCBase*>(named("Button_16", screen)));
    ASSERT_TRUE(
        harness.stepUntil([&] { return cocos2d::CCDirector::sharedDirector()->getRunningScene() == below; }));
    ASSERT_EQ(1u, recordedCalls().size());
    // Row 1 is the second part, so v3 carries its id, 1 + 11 = 12.
    EXPECT_EQ(R"({"v1":"S1","v3":[12],"v2":3})", recordedCalls()[0].v);
}

TEST_F(LivePaySeries, AnEndedSeriesBuysReplaysAndComingBackFromPaymentCloses) {
    vqtest::RecordingAppEntries payment({1048});
    // With v2 of 1 the reply names an order, which is handed to the payment entry as its text.
    answer("to_buy", R"({"c":200,"v":{"v1":"order-1","v2":1}})");
    series->liveState = 3;
    series->isReview = true;
    series->reviewPriceOne = 300;
    addPart(300, false, 3);
    vqLivePaySerieScene* screen = open();
    ASSERT_NE(nullptr, screen);
    ASSERT_EQ(1u, screen->checks().size());
    screen->toggle(screen->checks()[0]);
    EXPECT_EQ("3 coins", screen->totalText());
    click(static_cast<CLCBase*>(named("Button_16", screen)));
    ASSERT_TRUE(harness.stepUntil([&] { return !payment.calls.empty(); }));
    // An ended series sends its part ids under v4, where the running one in the test above used
    // v3.
    EXPECT_EQ(R"({"v1":"S1","v4":[11],"v2":3})", recordedCalls()[0].v);
    EXPECT_EQ("order-1", payment.calls[0].entry.text);
    EXPECT_EQ(std::vector<int>{1}, payment.calls[0].entry.numbers);
    harness.step();
    // Popping plays the return from payment; the series screen must then close so that the scene
    // beneath it runs again.
    cocos2d::CCDirector::sharedDirector()->popScene();
    ASSERT_TRUE(
        harness.stepUntil([&] { return cocos2d::CCDirector::sharedDirector()->getRunningScene() == below; }));
}

}  // namespace
