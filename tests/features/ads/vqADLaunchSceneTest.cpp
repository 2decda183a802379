/*
 * Drives the application's launch through its advert stage: the zone configuration and the ad come
 * as canned replies from a loopback server, and the tests watch when the launch state leaves
 * kLaunchStateServices. launch() sets the replies, starts the app and gives the platform's ready
 * signal; from there stepUntil() runs the engine until a reply has had its effect. Time for the
 * countdown comes from a pinned clock that the test moves by hand. TearDown() swaps in an empty
 * scene, so the launch screen is gone before the fixture's members are destroyed.
 */
#include "app/AppDelegateBase.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/ads/vqADLaunchScene.h"
#include "features/ads/vqADViewItemInfo.h"
#include "features/ads/vqADViewNode.h"
#include "features/ads/vqAdsRegistration.h"
#include "testing/AdvertModeApp.h"
#include "testing/AppTestFixture.h"
#include "testing/FakeHttpServer.h"
#include "testing/PinnedClock.h"
#include "testing/ScopedSourceResources.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using AD::vqADLaunchScene;

constexpr const char* kLaunchZone =
    R"({"result":0,"data":[{"ZoneID":9001,"ZoneKey":"0000000000","SlotType":0,"Countdown":true,)"
    R"("CountdownSeconds":5,"providers":[{"ProviderType":0,"ProviderID":1,"ApiQueryUrl":"/ad/launch"}]}]})";
constexpr const char* kLaunchAd = R"({"data":[{"ID":"launch-1","MainImage":"images/add.png"}]})";

// A launch mode that shows adverts, the real ad system and a loopback ad server.
class AdLaunchScreen : public vqtest::AppTestFixture {
protected:
    // The members are built before this body runs, so the server's address is known here. The
    // settings have to be written before launch() starts the app.
    AdLaunchScreen() : AppTestFixture(vqtest::kTestAppDataFolder, cocos2d::CCSize(1920, 1080)) {
        writeSettings(R"({"setting":{"ApiServer":")" + server.baseUrl() + R"("}})");
        app.showsAdverts = true;
    }
    // Both replies are set before the app starts, so neither request can come too early. An ASSERT
    // that fails in here leaves this helper but not the calling test.
    void launch(const char* zones, vqtest::CannedReply ad) {
        server.on("POST", "/ad/ad4/api/adzone", vqtest::jsonReply(zones));
        server.on("POST", "/ad/launch", std::move(ad));
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        // The launch screen's entry takes the launch on to the platform's "ready", which the test gives.
        ASSERT_TRUE(harness.stepUntil([&] { return app.GetLaunchState() == kLaunchStatePlatformReady; }));
        app.OnPlatformReady();
        // The recorded request proves that the zones were asked for, not that the reply was
        // handled, so the tests step on from here.
        ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/ad/ad4/api/adzone").size() == 1; }));
    }
    // The login screen that follows the launch here is another one, as in the program.
    void TearDown() override {
        harness.director().replaceScene(cocos2d::CCScene::create());
        harness.step();
        EXPECT_EQ(screen(), nullptr) << "the launch screen goes with its scene";
    }
    static vqADLaunchScene* screen() { return vqADLaunchScene::current(); }
    bool adShown() const {
        return screen() && screen()->adView() && screen()->adView()->shownItem();
    }
    // A missing screen or label gives an empty string, so a comparison fails with a message
    // instead of following a null pointer.
    std::string countdownText() const {
        auto* label = screen() ? dynamic_cast<CLCText*>(screen()->FindControl("Label_6_0")) : nullptr;
        return label ? label->GetDisplayText() : "";
    }
    bool inAdvertStage() const { return app.GetLaunchState() == kLaunchStateServices; }
    // The caller must have a screen, which is used without a check. The tap goes to the panel's
    // middle, converted to world coordinates, so it follows the panel wherever the layout puts it.
    void tapSkip() {
        cocos2d::CCNode* skip = screen()->FindControl("Panel_5");
        ASSERT_NE(skip, nullptr);
        const cocos2d::CCSize size = skip->getContentSize();
        harness.tap(skip->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.steps(2);
    }

    vqtest::PinnedClock clock{1700000000};
    vqtest::ScopedSourceResources resources;
    vqtest::FakeHttpServer server;
    vqAdsRegistration ads;
    vqtest::AdvertModeApp app;
};

TEST_F(AdLaunchScreen, TheLaunchZonesAdCountsDownFromItsShowingAndThenTheLaunchGoesOn) {
    launch(kLaunchZone, vqtest::jsonReply(kLaunchAd));
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(harness.director().getRunningScene(), screen()->engineScene());
    ASSERT_TRUE(harness.stepUntil([&] { return adShown(); }));
    EXPECT_TRUE(inAdvertStage()) << "the launch waits for its ad";
    EXPECT_EQ(screen()->adView()->shownItem()->adId, "launch-1");
    EXPECT_EQ(screen()->FindControl("Image_7"), nullptr) << "the launch picture goes once the ad shows";
    EXPECT_TRUE(screen()->FindControl("Panel_5")->isVisible());
    const char* expected[] = {"5", "4", "3", "2", "1", "0"};
    // In the first pass no second has gone and the label reads 5; in the sixth, five have gone, it
    // reads 0 and the ad still holds the launch. The last clock.advance(1) makes six, more than
    // the zone's five, so the stage ends after the loop.
    for (const char* text : expected) {
        harness.advance(0.5f);
        EXPECT_EQ(countdownText(), text);
        EXPECT_TRUE(inAdvertStage()) << text;
        clock.advance(1);
    }
    harness.advance(0.5f);
    EXPECT_FALSE(inAdvertStage()) << "more than five seconds: the launch goes on";
}

TEST_F(AdLaunchScreen, SkippingWorksOnlyOnceTheAdShows) {
    vqtest::CannedReply held = vqtest::jsonReply(kLaunchAd);
    // Holding the reply until release() opens a stretch between the request and the ad, and the
    // first tap falls into it.
    held.holdUntilReleased = true;
    launch(kLaunchZone, held);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/ad/launch").size() == 1; }));
    ASSERT_NE(screen(), nullptr);
    tapSkip();
    EXPECT_TRUE(inAdvertStage()) << "nothing to skip before the ad";
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return adShown(); }));
    tapSkip();
    EXPECT_FALSE(inAdvertStage());
}

TEST_F(AdLaunchScreen, WithoutALaunchZoneTheLaunchGoesOnAtTheReply) {
    // This zone has another SlotType than the launch zone and no providers. The ad reply is set
    // all the same, and the test checks that it is not asked for.
    launch(R"({"result":0,"data":[{"ZoneID":9002,"ZoneKey":"0011000000","SlotType":3,"providers":[]}]})",
           vqtest::jsonReply(kLaunchAd));
    ASSERT_TRUE(harness.stepUntil([&] { return !inAdvertStage(); }));
    EXPECT_TRUE(server.requestsTo("/ad/launch").empty());
}

TEST_F(AdLaunchScreen, AFailedConfigurationEndsTheAdvertStage) {
    launch(R"({"result":3})", vqtest::jsonReply(kLaunchAd));
    ASSERT_TRUE(harness.stepUntil([&] { return !inAdvertStage(); }));
}

TEST_F(AdLaunchScreen, TheZonesCountdownIsHeldBetweenThreeAndSixtySeconds) {
    vqADLaunchScene* shown = vqADLaunchScene::getInstance();
    ASSERT_NE(shown, nullptr);
    // Pairs of given and kept seconds: 1 is raised to 3, 100 is lowered to 60, and both bounds are
    // allowed values themselves.
    const int cases[][2] = {{1, 3}, {3, 3}, {10, 10}, {60, 60}, {100, 60}};
    for (const auto& c : cases) {
        shown->setCountdown(true, c[0]);
        EXPECT_EQ(shown->countdown(), c[1]) << c[0];
    }
    shown->setCountdown(false, 5);
    EXPECT_EQ(shown->FindControl("Panel_5"), nullptr) << "without a countdown the skip panel goes";
}

}  // namespace
