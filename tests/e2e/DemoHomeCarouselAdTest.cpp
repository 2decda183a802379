/*
 * Follows one carousel ad from sign-in to its landing page, with the ad system registered for real
 * and the demo platform answering it. The test finds the ad view in the running scene, compares
 * the shown item and its zone with the seeded data, then taps it and reads the recorded web page.
 * Time for the widgets comes from a counter that the test moves by hand.
 */
#include "app/shell/AppDelegate.h"
#include "app/shell/vqAppList.h"
#include "app/shell/vqShellObject.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/ads/vqADViewItemInfo.h"
#include "features/ads/vqADViewNode.h"
#include "features/ads/vqAdsRegistration.h"
#include "features/home/vqHomePageScene.h"
#include "testing/LoginSessionStores.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoShellFixture.h"
#include "ui/common/vqUiClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Searches depth first and returns the first ad view met, the node itself included. A null node or
// a tree without one gives null.
AD::vqADViewNode* FindAdView(cocos2d::CCNode* node) {
    if (auto* view = dynamic_cast<AD::vqADViewNode*>(node))
        return view;
    cocos2d::CCArray* children = node ? node->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i) {
        if (AD::vqADViewNode* view = FindAdView(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i))))
            return view;
    }
    return nullptr;
}

// The shell against the demo platform with the real ad system registered.
class DemoHomeCarouselAd : public vqtest::DemoPlatformShell {
protected:
    DemoHomeCarouselAd() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
        // The clock source is global and stays set after the test, so the destructor resets it.
        // The lambda captures nothing, which is why steadyMs is static.
        SetUiSteadyMsSource([] { return steadyMs; });
    }
    ~DemoHomeCarouselAd() override { SetUiSteadyMsSource(nullptr); }

    static inline int64_t steadyMs = 0;
    vqtest::LoginSessionStores stores;
    vqAdsRegistration ads;
};

// A pupil lands on the home page: its carousel's first slot asks the ad system, which fetches the
// platform's zones, asks the platform's own ad service for the slot's zone and shows the seeded ad.
TEST_F(DemoHomeCarouselAd, TheHomeCarouselShowsTheAdOfItsZoneFromTheOwnService) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    ASSERT_TRUE(app->ShowMainScene());

    AD::vqADViewNode* view = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] {
        // The search is repeated at each step, since the view may not exist yet and has no item
        // until the ad is fetched. The last result stays in view for the checks below.
        view = FindAdView(harness.director().getRunningScene());
        return view && view->shownItem();
    }));
    const AD::vqADViewItemInfo* shown = view->shownItem();
    EXPECT_EQ(shown->adId, "demo-ad-reading-week");
    EXPECT_EQ(shown->title, "Reading week");
    EXPECT_EQ(shown->mainImage, platform.baseUrl() + "/rest/dl/ad-reading-week");
    EXPECT_EQ(GetAdServices().GetViewZoneId(view), 7101u);
    EXPECT_TRUE(GetAdServices().HasZone(7101));
    EXPECT_FALSE(GetAdServices().HasZone(7102));
    EXPECT_EQ(GetAdServices().GetSlotSwitchDelay(view), 5.0f);
    // Slot 0 has a zone and gets position 0, while -1 stands for a slot without one.
    EXPECT_EQ(GetAdServices().GetSlotPosition(vqHomePageScene::kPageAppId, 0, 0, 0), 0);
    EXPECT_EQ(GetAdServices().GetSlotPosition(vqHomePageScene::kPageAppId, 0, 0, 1), -1)
        << "the second slot has no zone";

    // A tap on the ad opens its landing page inside the client.
    ASSERT_TRUE(harness.stepUntil([&] { return view->isVisible() && view->getOpacity() == 255; }));
    // The counter would otherwise still stand at 0, and anything that measures the time between
    // clicks would see none pass.
    steadyMs += 1000;
    const cocos2d::CCSize size = view->getContentSize();
    harness.tap(view->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
    ASSERT_TRUE(harness.stepUntil([&] { return !webViews.pages.empty(); }));
    EXPECT_EQ(webViews.pages[0].url, platform.baseUrl() + "/rest/dl/ad-reading-week");
}

}  // namespace
