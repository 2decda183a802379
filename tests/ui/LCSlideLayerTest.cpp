/*
 * Covers the clipping of nested scissor layers, the movement and reports of the slide layer built
 * on a rectangle, and two progress bars. The slide fixture places a 600 x 1200 layer at the
 * scene's origin, gives it a panel to move and collects its callbacks in SlideEvents. A slide
 * starts at once, advances with the time passed to each step, and reports one frame after it
 * arrives. Passing whole or half seconds therefore makes positions easy to work out by hand.
 */
#include "ui/layers/LCSlideLayer.h"

#include "engine/core/NullRenderer.h"
#include "tests/ui/UiTestScene.h"
#include "ui/layers/CProgressNode.h"

#include <gtest/gtest.h>

#include <vector>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCRect;
using cocos2d::CCSize;

namespace {

TEST(ScissorLayer, NestedClipIsTheIntersectionOrTheOuterAlone) {
    struct Case {
        CCRect outer, inner, clip;
    } cases[] = {
        {{0, 0, 100, 100}, {50, 50, 100, 100}, {50, 50, 50, 50}},
        {{0, 0, 100, 100}, {10, 20, 30, 40}, {10, 20, 30, 40}},
        {{0, 0, 100, 100}, {200, 200, 10, 10}, {0, 0, 100, 100}},  // apart: the outer clip holds
    };
    // In the first case the outer spans 0 to 100 and the inner 50 to 150 on both axes, so 50 to
    // 100 is shared. When nothing is shared, the result is the outer rectangle and not an empty
    // one.
    for (const Case& c : cases)
        EXPECT_TRUE(LCScissorLayer::NestedClip(c.outer, c.inner).equals(c.clip));
}

// Records the clip in force when it is drawn.
class ClipProbe : public CCNode {
public:
    CREATE_FUNC(ClipProbe);
    void draw() override {
        const CCRect* clip = engine::Renderer::active()->scissor();
        // With no clip set there is no rectangle to copy, so an impossible one of -1s is recorded,
        // which cannot pass for a real clip.
        seen.push_back(clip ? *clip : CCRect(-1, -1, -1, -1));
    }
    std::vector<CCRect> seen;
};

// The rectangle is in the parent's coordinates. The parent keeps the layer alive; the returned
// pointer is just for use while it does.
LCScissorLayer* MakeClip(CCNode* parent, CCRect rect) {
    LCScissorLayer* layer = LCScissorLayer::create();
    layer->InitWithRect({rect.origin, rect.size});
    parent->addChild(layer);
    return layer;
}

TEST(ScissorLayer, ChildrenDrawInsideEveryEnclosingClip) {
    vqtest::EngineHarness harness;
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    LCScissorLayer* outer = MakeClip(scene, CCRect(100, 100, 400, 400));
    LCScissorLayer* inner = MakeClip(outer, CCRect(300, 300, 400, 400));  // at (400,400) on screen
    // Lands at (1100, 1100) on screen, clear of the outer clip that ends at 500.
    LCScissorLayer* apart = MakeClip(outer, CCRect(1000, 1000, 50, 50));
    ClipProbe* innerProbe = ClipProbe::create();
    ClipProbe* apartProbe = ClipProbe::create();
    inner->addChild(innerProbe);
    apart->addChild(apartProbe);

    engine::NullRenderer renderer;
    renderer.beginFrame(CCSize(1080, 1920));
    scene->visit();
    // Every clip set during the visit has been undone by its end, so drawing that follows is not
    // cut off.
    EXPECT_EQ(renderer.scissor(), nullptr);
    renderer.endFrame();

    ASSERT_EQ(innerProbe->seen.size(), 1u);
    // The outer clip covers 100 to 500 and the inner 400 to 800, leaving 400 to 500 on each axis.
    EXPECT_TRUE(innerProbe->seen[0].equals(CCRect(400, 400, 100, 100)));
    ASSERT_EQ(apartProbe->seen.size(), 1u);
    EXPECT_TRUE(apartProbe->seen[0].equals(CCRect(100, 100, 400, 400)));
}

class SlideEvents : public cocos2d::CCObject {
public:
    // A finished slide-in arrives as 0, 0, a finished slide-out as 0, 1 and a touch outside the
    // layer as 1, 0. The last argument is the layer's callbackValue, passed through unchanged.
    void OnSlide(LCSlideLayer*, int outside, int slidOut, int value) {
        calls.push_back({outside, slidOut, value});
    }
    struct Call {
        int outside, slidOut, value;
        // Lets whole lists of calls be compared, which also catches extra or repeated reports.
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
};

class SlideLayerTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        layer = LCSlideLayer::create();
        layer->InitWithRect({CCPoint(0, 0), CCSize(600, 1200)});
        layer->callbackTarget = &events;
        layer->callback = slide_selector(SlideEvents::OnSlide);
        layer->callbackValue = 7;
        scene->addChild(layer);
        panel = CCNode::create();
        panel->setContentSize(CCSize(600, 1200));
        layer->SetSlideNode(panel, nullptr);
    }
    LCSlideLayer* layer = nullptr;
    CCNode* panel = nullptr;
    SlideEvents events;
};

TEST_F(SlideLayerTest, SlidesInFromTheTopAtItsSpeedAndReportsOnTheNextFrame) {
    ASSERT_TRUE(layer->SlideIn());
    EXPECT_FLOAT_EQ(layer->GetDuration(), 2.0f);  // 1200 points at 600 a second
    // The panel is moved to its starting place, just above the layer, by SlideIn itself, before
    // any frame has run.
    EXPECT_EQ(panel->getPosition(), CCPoint(0, 1200));
    harness.step(1.0f);
    EXPECT_NEAR(panel->getPositionY(), 600, 0.01);
    harness.step(1.0f);
    EXPECT_EQ(panel->getPosition(), CCPoint(0, 0));
    // The panel has arrived on this frame, but its report is still to come.
    EXPECT_TRUE(events.calls.empty());
    harness.step();
    EXPECT_EQ(events.calls, (std::vector<SlideEvents::Call>{{0, 0, 7}}));
}

TEST_F(SlideLayerTest, SlidingOutHalfwayReturnsInHalfTheTime) {
    layer->SlideIn();
    harness.step(1.0f);
    // The panel is at y = 600 here, with 600 points to go back at 600 a second: one second instead
    // of two, passing y = 900 after half of it.
    layer->SlideOut();
    harness.step(0.5f);
    EXPECT_NEAR(panel->getPositionY(), 900, 0.01);
    harness.step(0.5f);
    EXPECT_EQ(panel->getPosition(), CCPoint(0, 1200));
    harness.step();
    // The interrupted slide-in leaves no report of its own; the slide-out's is the one entry.
    EXPECT_EQ(events.calls, (std::vector<SlideEvents::Call>{{0, 1, 7}}));
}

TEST_F(SlideLayerTest, SlideOfNoDistanceEndsAtOnceWithoutAReport) {
    // A height of 0 makes the start and the end of a slide from the top the same point. SlideIn
    // still returns true, so a caller cannot count on a callback following every successful start.
    CCSize none(600, 0);
    CCNode* flat = CCNode::create();
    layer->SetSlideNode(flat, &none);
    ASSERT_TRUE(layer->SlideIn());
    EXPECT_EQ(flat->getPosition(), CCPoint(0, 1200));
    harness.steps(3);
    EXPECT_FALSE(layer->IsSliding());
    EXPECT_TRUE(events.calls.empty());
}

TEST_F(SlideLayerTest, TouchOutsideIsReportedAndInsideIsNot) {
    harness.step();
    harness.tap(CCPoint(300, 600));
    harness.step();
    EXPECT_TRUE(events.calls.empty());
    // x = 900 lies beyond the layer's width of 600.
    harness.tap(CCPoint(900, 600));
    harness.step();
    EXPECT_EQ(events.calls, (std::vector<SlideEvents::Call>{{1, 0, 7}}));
}

TEST_F(SlideLayerTest, EachDirectionSlidesAlongItsEdgeToTheOppositeCorner) {
    struct Case {
        int direction;
        CCPoint start, end;
    };
    // A 200 x 300 panel in the 600 x 1200 layer: top-aligned from the sides, left-aligned from top and
    // bottom.
    const Case cases[] = {
        {LCSlideLayer::kFromLeft, CCPoint(-200, 900), CCPoint(0, 900)},
        {LCSlideLayer::kFromRight, CCPoint(600, 900), CCPoint(400, 900)},
        {LCSlideLayer::kFromTop, CCPoint(0, 1200), CCPoint(0, 900)},
        {LCSlideLayer::kFromBottom, CCPoint(0, -300), CCPoint(0, 0)},
    };
    const CCSize size(200, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        CCNode* node = CCNode::create();
        // The same layer serves all four directions, with each new node replacing the last.
        layer->SetSlideNode(node, &size);
        layer->direction = c.direction;
        ASSERT_TRUE(layer->SlideIn());
        EXPECT_EQ(node->getPosition(), c.start);
        // Speed is fixed and time follows the distance: 200 points from a side take a third of a
        // second, 300 from the top or bottom take half.
        EXPECT_FLOAT_EQ(layer->GetDuration(), c.start.getDistance(c.end) / LCSlideLayer::kDefaultSpeed);
        harness.step(layer->GetDuration());
        EXPECT_EQ(node->getPosition(), c.end);
    }
}

TEST(ProgressNode, BarFillsTheInnerWidth) {
    vqtest::EngineHarness harness;
    CProgressNode* progress = CProgressNode::create();
    ASSERT_TRUE(progress->InitProgress({14, 137, 120}, {14, 137, 120}, {250, 215, 0}, CCSize(200, 20)));
    progress->SetPercent(0);
    EXPECT_EQ(progress->GetBar()->getContentSize(), CCSize(0, 20));
    progress->SetPercent(100);
    // The border takes one line width from each end, so a line width of 2 would leave 196. The
    // height is not reduced.
    EXPECT_EQ(progress->GetBar()->getContentSize(), CCSize(200 - 2 * progress->m_nLineWidth, 20));
    progress->setOpacity(100);
    EXPECT_EQ(progress->GetBar()->getOpacity(), 100);
}

TEST(ProgressBar, PercentIsClamped) {
    vqtest::EngineHarness harness;
    struct Case {
        // The widths belong to a bar 200 wide: 50 percent gives 100, while -10 and 150 are held to
        // 0 and 200.
        float percent, width;
    } cases[] = {{-10, 0}, {50, 100}, {150, 200}};
    for (const Case& c : cases) {
        CProgressBar* bar = CProgressBar::create();
        ASSERT_TRUE(bar->InitWithSize(200, 10, c.percent));
        EXPECT_FLOAT_EQ(bar->GetBar()->getContentSize().width, c.width) << c.percent;
    }
}

}  // namespace
