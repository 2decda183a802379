#include "app/public/vqAppFolders.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/vqAppList.h"
#include "app/shell/vqShellObject.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/ads/vqADImageText.h"
#include "features/ads/vqADSlotStatistics.h"
#include "features/ads/vqADViewItemInfo.h"
#include "features/ads/vqAdsRegistration.h"
#include "testing/LoginSessionStores.h"
#include "tests/e2e/DemoShellFixture.h"
#include "ui/common/vqUiClock.h"
#include "ui/scene/vqAdServices.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The layout node of the ad of that id anywhere under node.
AD::vqadNodeImp* FindAdNode(cocos2d::CCNode* node, const std::string& adId) {
    auto* ad = dynamic_cast<AD::vqadNodeImp*>(node);
    if (ad && ad->item() && ad->item()->adId == adId)
        return ad;
    cocos2d::CCArray* children = node ? node->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i) {
        if (AD::vqadNodeImp* found = FindAdNode(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), adId))
            return found;
    }
    return nullptr;
}

// The shell against the demo platform with the real ad system registered.
class DemoScreenFloatingAd : public vqtest::DemoPlatformShell {
protected:
    DemoScreenFloatingAd() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
        SetUiSteadyMsSource([] { return steadyMs; });
    }
    ~DemoScreenFloatingAd() override { SetUiSteadyMsSource(nullptr); }

    static inline int64_t steadyMs = 0;
    vqtest::LoginSessionStores stores;
    vqAdsRegistration ads;
};

// Once the platform's zones are known, coming back to the home page brings its floating ad: the seeded ad
// laid out picture beside text in the lower right corner; a tap opens its landing page, and the day's show
// and click are written to the pupil's statistics file when the ad system is cleared.
TEST_F(DemoScreenFloatingAd, TheHomePagesFloatingAdShowsItsAdAndCountsTheShowAndTheClick) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    ASSERT_TRUE(app->ShowMainScene());
    ASSERT_TRUE(harness.stepUntil([&] { return GetAdServices().HasZone(7110); })) << "the zones came";
    cocos2d::CCScene* home = harness.director().getRunningScene();
    EXPECT_EQ(FindAdNode(home, "demo-ad-summer-camp"), nullptr) << "entered before the zones were known";

    harness.director().pushScene(cocos2d::CCScene::create());
    harness.steps(3);
    harness.director().popScene();
    AD::vqadNodeImp* node = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] {
        node = FindAdNode(harness.director().getRunningScene(), "demo-ad-summer-camp");
        return node != nullptr;
    }));
    EXPECT_NE(dynamic_cast<AD::vqADImageText*>(node), nullptr) << "picture left, text right";
    EXPECT_EQ(node->item()->content.rfind("Summer reading camp", 0), 0u);
    ASSERT_NE(node->mainMedia(), nullptr);
    EXPECT_EQ(static_cast<CLCImage*>(node->mainMedia())->GetTypeText(), platform.baseUrl() + "/rest/dl/ad-reading-week");
    const cocos2d::CCSize screen = cocos2d::CCDirector::sharedDirector()->getWinSize();
    const cocos2d::CCPoint low = node->convertToWorldSpace(cocos2d::CCPointZero);
    const cocos2d::CCSize size = node->getContentSize();
    EXPECT_GT(low.x + size.width / 2, screen.width / 2) << "on the right";
    EXPECT_LT(low.y + size.height / 2, screen.height / 2) << "at the bottom";

    // Entering the home page again places no second ad.
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.steps(3);
    harness.director().popScene();
    harness.steps(3);
    EXPECT_EQ(FindAdNode(harness.director().getRunningScene(), "demo-ad-summer-camp"), node);

    steadyMs += 1000;
    harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
    ASSERT_TRUE(harness.stepUntil([&] { return !webViews.pages.empty(); }));
    EXPECT_EQ(webViews.pages.back().url, platform.baseUrl() + "/rest/dl/ad-reading-week");

    const std::string statistics = vqApp::GetUserShareDir() + AD::vqADSlotStatistics::kFileName;
    GetAdServices().Clear();
    std::ifstream in(statistics, std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(file.find(R"({"slotid":7110,"providerid":1,"showcount":1,"clickcount":1})"), std::string::npos) << file;
}

}  // namespace
