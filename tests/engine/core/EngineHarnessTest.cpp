/*
 * Tests the harness that other engine tests build on, together with the application's run loop. A
 * harness sets up a director and a view of a given size, and the tests feed it scenes, resizes,
 * wheel turns and minimising. An application object created after the harness receives the
 * resulting events. The last tests call run itself, with the wait between frames replaced by an
 * empty function.
 */
#include "engine/core/CCApplication.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/Layout.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

TEST(EngineHarness, DumpsTheTreeWithClassTagWorldRectVisibilityAndZ) {
    vqtest::EngineHarness harness(CCSize(400, 300));
    CCScene* scene = CCScene::create();
    CCLayerColor* panel = CCLayerColor::create(ccc4(0, 0, 0, 255), 100, 50);
    panel->setPosition(10, 20);
    panel->setTag(7);
    CCNode* hidden = CCNode::create();
    hidden->setVisible(false);
    // The arguments after the child are the z order, -1, and the tag, 3. The node has no position
    // of its own, so its world rectangle starts at the panel's corner, (10,20).
    panel->addChild(hidden, -1, 3);
    scene->addChild(panel, 2);
    harness.director().runWithScene(scene);
    harness.step();
    // Each level is indented by two spaces. Nodes without a tag show -1, and hidden nodes are
    // listed too, so a comparison also catches wrong visibility.
    EXPECT_EQ(harness.dumpTree(),
              "cocos2d::CCScene tag=-1 (0,0 400x300) visible z=0\n"
              "  cocos2d::CCLayerColor tag=7 (10,20 100x50) visible z=2\n"
              "    cocos2d::CCNode tag=3 (10,20 0x0) hidden z=-1\n");
}

TEST(EngineHarness, DumpsWidgetNames) {
    vqtest::EngineHarness harness(CCSize(400, 300));
    CCScene* scene = CCScene::create();
    ui::Layout* panel = ui::Layout::create();
    panel->setName("top");
    panel->setSize(CCSize(400, 60));
    panel->setPosition(CCPoint(0, 240));
    ui::Button* back = ui::Button::create();
    back->setName("back");
    // With the anchor at the corner, the position is the button's lower left. A centre anchor
    // would move the rectangle by half its size, 25 and 20.
    back->setAnchorPoint(CCPointZero);
    back->setSize(CCSize(50, 40));
    back->setPosition(CCPoint(5, 10));
    panel->addChild(back);
    scene->addChild(panel);
    harness.director().runWithScene(scene);
    harness.step();
    // The rectangles are in world coordinates: the button's y is the panel's 240 plus its own 10.
    // Names appear for widgets, while the plain scene has none.
    EXPECT_EQ(harness.dumpTree(),
              "cocos2d::CCScene tag=-1 (0,0 400x300) visible z=0\n"
              "  cocos2d::ui::Layout tag=-1 name=\"top\" (0,240 400x60) visible z=0\n"
              "    cocos2d::ui::Button tag=-1 name=\"back\" (5,250 50x40) visible z=0\n");
}

class SizeListener : public CCApplication {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    void OnSurfaceSizeChanged(int width, int height) override { sizes.push_back({width, height}); }
    std::vector<std::pair<int, int>> sizes;
};

TEST(EngineHarness, ResizeTellsTheApplicationAndTheWindowSizeFollows) {
    vqtest::EngineHarness harness(CCSize(1080, 1920), 120);
    SizeListener app;
    harness.resize(1920, 1080);
    // The listener was created after the harness, so its list holds just the resize and not the
    // initial size.
    EXPECT_EQ(app.sizes, (std::vector<std::pair<int, int>>{{1920, 1080}}));
    EXPECT_EQ(harness.director().getWinSize(), CCSize(1920, 1080));
    EXPECT_EQ(harness.view().getScaleX(), 1.0f) << "points stay pixels";
    EXPECT_EQ(harness.view().getDPI(), 120);
}

TEST(EngineHarness, WheelReachesTheProgramsHandlerInWindowCoordinates) {
    vqtest::EngineHarness harness(CCSize(800, 600));
    std::vector<int> seen;
    harness.view().setWheelHandler([&seen](int modifiers, int delta, int x, int y) {
        seen = {modifiers, delta, x, y};
        return true;
    });
    // One notch down arrives as a delta of -120. The point is given with y counted from the
    // bottom, while the handler gets it from the top: 600 - 500 = 100.
    EXPECT_TRUE(harness.wheel(-1, CCPoint(100, 500), CCEGLView::kModifierControl));
    EXPECT_EQ(seen, (std::vector<int>{CCEGLView::kModifierControl, -120, 100, 100}));
}

TEST(EngineHarness, AViewDestroyedBeforeTheDirectorIsForgotten) {
    vqtest::EngineHarness harness;
    harness.director().runWithScene(CCScene::create());
    // Destroys the view while the director is still in use. The director must drop its pointer,
    // and the frame stepped below has to work without a view.
    CCEGLView::purgeSharedOpenGLView();
    EXPECT_EQ(harness.director().getOpenGLView(), nullptr);
    harness.step();
    // Without a view the window size falls back to an empty size.
    EXPECT_EQ(harness.director().getWinSize(), CCSize());
}

class BackgroundListener : public SizeListener {
public:
    void applicationDidEnterBackground() override { events.push_back("background"); }
    void applicationWillEnterForeground() override { events.push_back("foreground"); }
    std::vector<std::string> events;
};

TEST(EngineHarness, MinimisingSendsTheApplicationToTheBackgroundAndBack) {
    vqtest::EngineHarness harness;
    BackgroundListener app;
    harness.view().handleMinimized(true);
    harness.view().handleMinimized(false);
    EXPECT_EQ(app.events, (std::vector<std::string>{"background", "foreground"}));
}

// Ends itself after a few frames.
class ShortApp : public CCApplication {
public:
    bool applicationDidFinishLaunching() override {
        // Returning false reports a failed launch, and no scene is set up.
        if (!launches)
            return false;
        CCScene* scene = CCScene::create();
        CCDirector::sharedDirector()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    bool OnEngineIdle() override {
        // The third idle call pops the only scene, which ends the director's loop and so lets run
        // return.
        if (++idles == 3)
            CCDirector::sharedDirector()->popScene();
        return true;
    }
    void applicationWillTerminate() override { terminated = true; }
    bool launches = true;
    int idles = 0;
    bool terminated = false;
};

TEST(Application, RunLaunchesRunsFramesUntilTheLastSceneIsPoppedAndTerminates) {
    vqtest::EngineHarness harness;
    ShortApp app;
    // An empty wait function lets the frames follow each other without real pauses.
    app.setFrameWait([](double) {});
    EXPECT_EQ(CCApplication::sharedApplication(), &app);
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.idles, 3);
    EXPECT_TRUE(app.terminated);
}

TEST(Application, AFailedLaunchRunsNoFrame) {
    vqtest::EngineHarness harness;
    ShortApp app;
    app.launches = false;
    app.setFrameWait([](double) {});
    app.run();
    EXPECT_EQ(app.idles, 0);
    // The harness is fresh and nothing steps it, so any frame counted here would have come from
    // run.
    EXPECT_EQ(harness.director().getTotalFrames(), 0u);
}

}  // namespace
