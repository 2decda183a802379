/*
 * Checks the adverts that the ad system lays over an ordinary screen: floating ones placed by the
 * zone's numbers, and interstitials that stay hidden until their ad shows. A test applies a zone
 * configuration, then enters a screen, and the system adds an overlay to the screen's root control
 * and keeps a record that can be looked up by the same app and page values. Zones must be applied
 * before enter(), since entering is what creates the overlay. leave() undoes it by dropping the
 * screen's records and then the screen.
 */
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/ads/vqADSceneInterstitialNode.h"
#include "features/ads/vqADSceneMarkNode.h"
#include "features/ads/vqADSlot.h"
#include "features/ads/vqADSystem.h"
#include "features/ads/vqADViewNode.h"
#include "testing/AppTestFixture.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedSourceResources.h"
#include "testing/TestAppBase.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CLCLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kAd = R"({"data":[{"ID":"a1","MainImage":"images/add.png"}]})";

// Screens of app 30, page 4, in a running scene, with the ad server on a loopback server that answers
// the zones' queries when the test says so.
class AdScreenAds : public vqtest::AppTestFixture {
protected:
    // The launch's result is kept for SetUp() to check, because a fatal gtest assertion returns
    // from its function and cannot be used in a constructor.
    AdScreenAds() : AppTestFixture(vqtest::kTestAppDataFolder, cocos2d::CCSize(1280, 720)) {
        writeSettings(R"({"setting":{"ApiServer":")" + server.baseUrl() + R"("}})");
        launched = app.applicationDidFinishLaunching();
        if (launched)
            app.OnPlatformReady();
        // create() returns an autoreleased scene, so the fixture takes its own reference, which
        // the destructor gives back.
        scene->retain();
        harness.director().runWithScene(scene);
    }
    // The system is cleared while the scene and its screens still exist. Its release() matches the
    // new in the member's initializer.
    ~AdScreenAds() override {
        system->clear();
        system->release();
        scene->release();
    }
    void SetUp() override { ASSERT_TRUE(launched); }

    void zones(const std::string& list) {
        vqJson config;
        ASSERT_TRUE(config.parse((R"({"data":[)" + list + "]}").c_str()));
        system->applyConfig(&config);
    }
    // Commas stand on both sides of members, so it must hold at least one field and must not end
    // with a comma. AppID 30 and Page 4 match what enter() passes to onSceneEnter().
    static std::string zone(int id, const std::string& members) {
        return R"({"ZoneID":)" + std::to_string(id) + R"(,"AppID":30,"Page":4,)" + members +
               R"(,"providers":[{"ProviderType":0,"ProviderID":3,"ApiQueryUrl":"/ad/q"}]})";
    }
    // A screen whose root control is of that size, entered.
    CEasyScene* enter(float width, float height, int pageArg = 0) {
        CEasyScene* screen = CEasyScene::create();
        CLCLayout* root = CLCLayout::create();
        root->InitWithSize(cocos2d::CCSize(width, height), cocos2d::CCPointZero, cocos2d::ccc3(250, 250, 250));
        screen->addChild(root);
        screen->rootControl = root;
        scene->addChild(screen);
        // The root control has to be in place by now: overlays become its children and are placed
        // by its size.
        system->onSceneEnter(screen, 30, pageArg, 4);
        return screen;
    }
    void leave(CEasyScene* screen) {
        system->removeMarkNodesOf(screen);
        system->removeInterstitialNodesOf(screen);
        screen->removeFromParent();
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::ScopedSourceResources resources;
    bool launched = false;
    AD::vqADSystem* system = new AD::vqADSystem();
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
};

TEST_F(AdScreenAds, AFloatingAdTakesTheZonesPlaceOnTheScreen) {
    // Left and Top count from the left and top edges, or from the right and bottom ones when
    // negative, while the engine's y runs upwards. In the first case x is 1280 - 100 - 20 = 1160
    // and y is 720 - 30 - 50 = 640. With UnitType 3 the numbers are percentages: 20 of 1000 gives
    // a width of 200. The last two cases must add no overlay.
    struct Case {
        const char* members;
        float screenWidth, screenHeight;
        bool placed;
        float x, y, width, height;
    } cases[] = {
        {R"("SubID":99,"Left":-20,"Top":30,"Width":100,"Height":50)", 1280, 720, true, 1160, 640, 100, 50},
        {R"("SubID":99,"UnitType":3,"Left":10,"Top":-10,"Width":20,"Height":10)", 1000, 500, true, 100, 50, 200, 50},
        {R"("SubID":99,"Left":15,"Top":-5,"Width":60,"Height":40)", 800, 600, true, 15, 5, 60, 40},
        {R"("SubID":99,"ZoneType":1,"Left":10,"Top":10,"Width":20,"Height":10)", 1000, 500, false},
        {R"("SubID":97,"Left":10,"Top":10,"Width":20,"Height":10)", 1000, 500, false},
    };
    int id = 100;
    for (const Case& c : cases) {
        system->clear();
        zones(zone(++id, c.members));
        CEasyScene* screen = enter(c.screenWidth, c.screenHeight);
        // No frame has run since the screen was entered and no ad reply is set, so the place does
        // not depend on an ad.
        AD::vqADSceneMarkNode* mark = system->findMarkNode(30, 0, 4, 0);
        ASSERT_EQ(mark != nullptr, c.placed) << c.members;
        if (!c.placed) {
            EXPECT_EQ(screen->rootControl->getChildrenCount(), 0u) << c.members;
            continue;
        }
        ASSERT_NE(mark->overlay, nullptr);
        EXPECT_EQ(mark->overlay->getParent(), screen->rootControl);
        EXPECT_EQ(mark->overlay->getZOrder(), 10000);
        EXPECT_FLOAT_EQ(mark->overlay->getPosition().x, c.x) << c.members;
        EXPECT_FLOAT_EQ(mark->overlay->getPosition().y, c.y) << c.members;
        EXPECT_FLOAT_EQ(mark->overlay->getContentSize().width, c.width) << c.members;
        EXPECT_FLOAT_EQ(mark->overlay->getContentSize().height, c.height) << c.members;
        EXPECT_EQ(mark->view->getParent(), mark->overlay);
        leave(screen);
        EXPECT_EQ(system->findMarkNode(30, 0, 4, 0), nullptr) << "the screen took its record along";
    }
}

TEST_F(AdScreenAds, AnInterstitialShowsWithItsAdAndStaysClosedOnceClosed) {
    server.on("POST", "/ad/q", vqtest::jsonReply(kAd));
    zones(zone(98, R"("SubID":98)"));
    CEasyScene* screen = enter(1920, 1080);
    AD::vqADSceneInterstitialNode* record = system->findInterstitialNode(30, 0, 4, 0);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->overlay, nullptr);
    EXPECT_FALSE(record->overlay->isVisible()) << "hidden until its ad shows";
    cocos2d::CCNode* panel = record->view->getParent();
    EXPECT_FLOAT_EQ(panel->getContentSize().width, 360);
    EXPECT_FLOAT_EQ(panel->getContentSize().height, 540);
    // The panel sits at the middle of the 1920 by 1080 screen, at 960 and 540.
    EXPECT_FLOAT_EQ(panel->getPosition().x, 960);
    EXPECT_FLOAT_EQ(panel->getPosition().y, 540);

    ASSERT_TRUE(harness.stepUntil([&] { return record->view->shownItem() != nullptr; }));
    EXPECT_TRUE(record->overlay->isVisible());

    system->onSceneEnter(screen, 30, 0, 4);
    EXPECT_EQ(screen->rootControl->getChildrenCount(), 1u) << "entered again, no second interstitial";

    cocos2d::CCNode* overlay = record->overlay;
    // Closing takes the overlay off its parent, which may hold the last reference, so the test
    // keeps one to be able to ask for the parent afterwards.
    overlay->retain();
    record->onCloseClicked(nullptr, kTouchNodeTapped);
    EXPECT_EQ(overlay->getParent(), nullptr);
    harness.step();
    EXPECT_EQ(record->scene, nullptr);
    overlay->release();
    leave(screen);
    // Unlike a floating ad's record, this one outlives leave(). It no longer names a scene, and
    // its presence is what the next screen with the same values is tested against.
    ASSERT_EQ(system->findInterstitialNode(30, 0, 4, 0), record) << "a closed interstitial keeps its record";
    CEasyScene* next = enter(1920, 1080);
    EXPECT_EQ(next->rootControl->getChildrenCount(), 0u) << "and does not come back";
    // The page value 7 differs from the 0 closed above, so this screen has a record of its own.
    CEasyScene* other = enter(1920, 1080, 7);
    EXPECT_EQ(other->rootControl->getChildrenCount(), 1u) << "other page values get their own";
}

// Until an ad shows the overlay must not keep the screen's touches, and without an ad it goes.
TEST_F(AdScreenAds, AnInterstitialWithoutAnAdLeavesTheScreenAlone) {
    zones(zone(98, R"("SubID":98)"));
    server.on("POST", "/ad/q", vqtest::jsonReply(R"({"data":[]})"));
    CEasyScene* screen = enter(1280, 720);
    auto* root = static_cast<CLCLayout*>(screen->rootControl);
    struct Taps : cocos2d::CCObject {
        int count = 0;
        // The handler is told of other touch phases too; the comparison adds 1 for a completed tap
        // and 0 for the rest.
        void onTap(cocos2d::CCNode*, int phase) { count += phase == kTouchNodeTapped; }
    } taps;
    root->AddTouchNode(root, &taps, touchnode_selector(Taps::onTap), false);
    AD::vqADSceneInterstitialNode* record = system->findInterstitialNode(30, 0, 4, 0);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->overlay, nullptr);
    harness.step();
    harness.tap(cocos2d::CCPoint(100, 100));
    harness.steps(2);
    EXPECT_EQ(taps.count, 1) << "the hidden overlay let the tap through";

    // The reply holds no ad, so the record stays but gives up its overlay, and the root is left
    // without children.
    ASSERT_TRUE(harness.stepUntil([&] { return record->overlay == nullptr; }));
    EXPECT_EQ(root->getChildrenCount(), 0u);
    // taps lives on the stack and ends before the fixture's scene does, so its registration must
    // go first.
    root->RemoveTouchNode(root);
}

}  // namespace
