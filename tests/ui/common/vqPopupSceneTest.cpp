// A pop-up pushed in a scene of its own leaves the screen it opened over on the window, drawn as it was
// and deaf to touches until the pop-up closes.
#include "ui/common/vqPopupScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/FrameClock.h"
#include "engine/core/actions/CCActionInterval.h"
#include "testing/ScopedSourceResources.h"
#include "tests/engine/gl/RenderFixture.h"
#include "ui/common/vqSmallPopMenu.h"

#include <functional>
#include <memory>

using namespace cocos2d;
using namespace render_test;

namespace {

// A window-wide layer that counts the touches it is offered.
class TouchCounter : public CCLayer {
public:
    static TouchCounter* create() {
        auto* layer = new TouchCounter();
        layer->init();
        layer->autorelease();
        // One-by-one mode delivers touches singly to ccTouchBegan, where they are counted; without
        // enabling touch the layer would hear none and the count would prove nothing.
        layer->setTouchMode(kCCTouchesOneByOne);
        layer->setTouchEnabled(true);
        return layer;
    }
    bool ccTouchBegan(CCTouch*, CCEvent*) override {
        ++touches;
        // True claims the touch for this layer.
        return true;
    }
    int touches = 0;
};

const Rgba kScreenColour{40, 160, 40, 255};

// Exact equality, unlike near, which allows a tolerance; the comparison of redrawn frames needs
// it.
bool same(const Rgba& a, const Rgba& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class PopupScene : public SceneRenderTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it provides the scene and the engine used below.
        SceneRenderTest::SetUp();
        screen =
            CCLayerColor::create(ccc4(kScreenColour.r, kScreenColour.g, kScreenColour.b, 255), kSize, kSize);
        scene->addChild(screen);
        // The screen is drawn once on its own before a pop-up opens over it.
        frame();
    }
    // A blue square of 40 points with its corner at (80, 80), taking no touch.
    static CCNode* square() {
        CCLayerColor* node = CCLayerColor::create(ccc4(0, 0, 255, 255), 40, 40);
        node->setPosition(CCPoint(80, 80));
        return node;
    }
    // A pop menu of one entry ending at the right edge, half way up, as the more buttons open it.
    static CCNode* popMenu() {
        vqHMorePopMenu* menu = vqHMorePopMenu::create(30);
        menu->AddNode(CCLayerColor::create(ccc4(255, 255, 255, 255), 40, 30));
        // The menu ends 4 short of the right edge, so the pixel probed at kSize - 40 lies 36
        // inside it.
        menu->showHorizontal(CCPoint(kSize - 4, kSize / 2));
        return menu;
    }

    vqtest::ScopedSourceResources resources;
    CCLayerColor* screen = nullptr;
};

TEST_F(PopupScene, APopupShowsTheScreenItOpenedOverAroundIt) {
    struct Case {
        const char* what;
        // A maker and not a finished node: created nodes are autoreleased, and one made up front
        // could be gone by the time its case runs.
        std::function<CCNode*()> make;
        CCPoint inside;  // a pixel the pop-up covers
    } cases[] = {
        {"a plain pop-up", square, CCPoint(100, 100)},
        {"a pop menu", popMenu, CCPoint(kSize - 40, kSize / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(vqPushPopup(c.make()));
        image::Pixels shown = frame();
        // After the frame the pop-up's own scene is the running one, and it is marked transparent
        // so that the screen beneath shows through.
        ASSERT_TRUE(engine.director().getRunningScene()->isTransparent());
        EXPECT_TRUE(near(pixelAt(shown, 10, 10), kScreenColour)) << "the window went dark around the pop-up";
        // The square covers 80 to 120 both ways, so this point lies 20 to its left, and (10, 10)
        // is well clear of it too.
        EXPECT_TRUE(near(pixelAt(shown, 60, 120), kScreenColour));
        EXPECT_FALSE(
            near(pixelAt(shown, static_cast<int>(c.inside.x), static_cast<int>(c.inside.y)), kScreenColour));

        // Once the scene is popped, the pixel the pop-up covered has to show the screen again.
        engine.director().popScene();
        image::Pixels closed = frame();
        EXPECT_TRUE(
            near(pixelAt(closed, static_cast<int>(c.inside.x), static_cast<int>(c.inside.y)), kScreenColour));
    }
    // A missing node is refused by both functions, and no scene is pushed.
    EXPECT_FALSE(vqPushPopup(nullptr));
    EXPECT_EQ(vqWrapPopup(nullptr), nullptr);
}

TEST_F(PopupScene, TheScreenBelowStaysAsItWasAndTakesNoTouchUntilThePopupCloses) {
    TouchCounter* below = TouchCounter::create();
    scene->addChild(below);
    CCLayerColor* moving = CCLayerColor::create(ccc4(255, 0, 0, 255), 10, 10);
    moving->setPosition(CCPoint(10, 10));
    scene->addChild(moving);
    moving->runAction(CCMoveBy::create(1, CCPoint(100, 0)));
    frame();
    ASSERT_TRUE(vqPushPopup(square()));
    frame();
    // Read after the pop-up is up, because the block may have moved a little in the frame before.
    const CCPoint held = moving->getPosition();

    // Outside the square, where the pop-up itself covers nothing, so what keeps the touch from the
    // layer is the pop-up's scene being open and not its picture.
    engine.tap(CCPoint(20, 100));
    // The block travels 100 points a second, so it would be about 50 further on if its action
    // still ran.
    engine.advance(0.5f);
    image::Pixels shown = frame();
    EXPECT_EQ(below->touches, 0);
    EXPECT_EQ(moving->getPosition().x, held.x) << "the screen below moved on under the pop-up";
    // The middle of the 10 x 10 block: it is still drawn, and at the place where it was held.
    EXPECT_TRUE(near(pixelAt(shown, static_cast<int>(held.x) + 5, 15), kRed));

    engine.director().popScene();
    frame();
    engine.tap(CCPoint(20, 100));
    // Exactly one: the tap made while the pop-up was open was dropped and not kept for later.
    EXPECT_EQ(below->touches, 1);
}

// The idle loop draws only where a frame changed; a pop-up opening or closing over a screen must still
// leave what a whole frame shows.
TEST_F(PopupScene, OpeningAndClosingRedrawPartlyWhatAWholeFrameShows) {
    // The director takes over the clock and then reads its time from it, not from the wall clock,
    // when mainLoop is called directly.
    engine.director().setFrameClock(std::make_unique<engine::ManualClock>());
    auto loopFrame = [this] {
        engine.director().mainLoop();
        EXPECT_EQ(gl->lastError(), "");
        return gl->readFrame();
    };
    auto differing = [](const image::Pixels& a, const image::Pixels& b) {
        int count = 0;
        // Counts unequal pixels instead of stopping at the first, so a failure tells how large the
        // wrong area is.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                count += same(pixelAt(a, x, y), pixelAt(b, x, y)) ? 0 : 1;
        return count;
    };
    CCLayerColor* corner = CCLayerColor::create(ccc4(200, 200, 0, 255), 20, 20);
    // Covers 100 to 120 by 10 to 30, clear of the square, so its later change of colour has to be
    // redrawn on the screen below an open pop-up.
    corner->setPosition(CCPoint(100, 10));
    scene->addChild(corner);
    // Gives the loop a finished frame to build on before the first step changes anything.
    loopFrame();
    // The steps depend on their order: one pop-up, two, one again, a change beneath it, then none.
    struct Step {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"a pop-up opens", [] { vqPushPopup(square()); }},
        {"a pop-up opens over a pop-up", [] { vqPushPopup(popMenu()); }},
        {"the top pop-up closes", [] { CCDirector::sharedDirector()->popScene(); }},
        {"the screen below changes under the pop-up", [corner] { corner->setColor(ccc3(255, 255, 255)); }},
        {"the last pop-up closes", [] { CCDirector::sharedDirector()->popScene(); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // Read before the whole frame is drawn, since that one replaces it on the window.
        image::Pixels partly = loopFrame();
        engine.step();
        EXPECT_EQ(differing(partly, gl->readFrame()), 0);
    }
}

}  // namespace
