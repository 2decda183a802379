/*
 * Draws a clipping node through a recording renderer and reads back the stencil calls and
 * primitives in the order they were made. The first test covers drawing: the mask goes in before
 * the child, and the threshold and inversion reach the renderer. The second covers lifetime: a
 * stencil is handed to the node, not added to the scene, so the clipping node has to pass enter
 * and exit on to it.
 */
#include "engine/core/CCClippingNode.h"

#include "engine/core/CCDrawNode.h"
#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"
#include "tests/engine/core/RecordingRenderer.h"

#include <gtest/gtest.h>

namespace cocos2d {
namespace {

using enginetest::RecordingRenderer;

class ClippingTest : public enginetest::RecordingSceneTest {
protected:
    // The border width is 0, so a square gives one filled primitive and no outline. Its points[2]
    // is the far corner (side, side), which the drawing test uses to find where it landed.
    CCDrawNode* square(float side) {
        CCDrawNode* node = CCDrawNode::create();
        CCPoint points[4] = {CCPoint(0, 0), CCPoint(side, 0), CCPoint(side, side), CCPoint(0, side)};
        node->drawPolygon(points, 4, ccColor4F{1, 1, 1, 1}, 0, ccColor4F{});
        return node;
    }
};

TEST_F(ClippingTest, StencilIsDrawnAsTheMaskBeforeTheChildren) {
    CCClippingNode* clip = CCClippingNode::create(square(20));
    clip->setAlphaThreshold(100);
    clip->setPosition(CCPoint(100, 100));
    clip->addChild(square(50));
    scene->addChild(clip);
    engine.step();
    EXPECT_EQ(renderer->stencilCalls, (std::vector<std::string>{"begin(100,normal)", "use", "end"}));
    // One primitive is the mask and one the child. With the node at (100, 100) their far corners
    // are 100 + 20 = 120 and 100 + 50 = 150.
    ASSERT_EQ(renderer->primitives.size(), 2u);
    // The mask stands in the clipping node's space, like the child drawn after it.
    EXPECT_EQ(renderer->primitives[0].points[2], CCPoint(120, 120));
    EXPECT_EQ(renderer->primitives[1].points[2], CCPoint(150, 150));

    clip->setInverted(true);
    clip->setAlphaThreshold(0);
    engine.step();
    EXPECT_EQ(renderer->stencilCalls.front(), "begin(0,inverted)");
}

// A stencil node that counts how often it enters and exits.
class CountingNode : public CCNode {
public:
    CREATE_FUNC(CountingNode);
    int entered = 0;
    int exited = 0;
    void onEnter() override {
        CCNode::onEnter();
        ++entered;
    }
    void onExit() override {
        ++exited;
        CCNode::onExit();
    }
};

TEST_F(ClippingTest, StencilEntersAndExitsWithTheNode) {
    CountingNode* stencil = CountingNode::create();
    CCClippingNode* clip = CCClippingNode::create(stencil);
    // Handing over the stencil must not enter it while the clipping node is itself outside a
    // running scene.
    EXPECT_EQ(stencil->entered, 0);
    scene->addChild(clip);
    EXPECT_EQ(stencil->entered, 1);
    EXPECT_TRUE(stencil->isRunning());
    CountingNode* replacement = CountingNode::create();
    // Swapping the stencil of a running node takes effect at once, with no frame between: the old
    // one exits and the new one enters.
    clip->setStencil(replacement);
    EXPECT_EQ(stencil->exited, 1);
    EXPECT_EQ(replacement->entered, 1);
    clip->removeFromParentAndCleanup(true);
    EXPECT_EQ(replacement->exited, 1);
    EXPECT_FALSE(replacement->isRunning());
}

}  // namespace
}  // namespace cocos2d
