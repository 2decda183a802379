/*
 * Checks how colour, gradient and plain layers draw, and when a layer's input settings take
 * effect. The fixture installs a renderer that stores colour quads after applying the current
 * matrix, and it shares the list of quads with the test. A test then changes the tree, steps a
 * frame and reads the list. Stepping does not empty the list, so a test that steps twice clears it
 * in between.
 */
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCLayerGradient.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCKeypadDispatcher.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/core/CCTouchHandler.h"
#include "engine/core/NullRenderer.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace cocos2d;

namespace {

// Keeps every quad it is asked to draw, in world space.
class RecordingRenderer : public engine::NullRenderer {
public:
    struct Quad {
        CCPoint corners[4];
        ccColor4F colors[4];
    };
    void drawColorQuad(const CCPoint corners[4], const ccColor4F colors[4], const ccBlendFunc&) override {
        Quad quad;
        for (int i = 0; i < 4; ++i) {
            quad.corners[i] = CCPointApplyAffineTransform(corners[i], currentMatrix());
            quad.colors[i] = colors[i];
        }
        quads->push_back(quad);
        addDrawCalls(1);
    }
    std::shared_ptr<std::vector<Quad>> quads = std::make_shared<std::vector<Quad>>();
};

class Layers : public ::testing::Test {
protected:
    Layers() {
        auto renderer = std::make_unique<RecordingRenderer>();
        // The list is taken before the renderer moves into the director; afterwards the local
        // pointer is empty, while test and renderer still share one vector.
        quads = renderer->quads;
        harness.director().setRenderer(std::move(renderer));
        scene = CCScene::create();
        harness.director().runWithScene(scene);
        harness.step();
        // Drops whatever the first frame drew, so that a test counts its own quads from zero.
        quads->clear();
    }
    vqtest::EngineHarness harness{CCSize(800, 600)};
    std::shared_ptr<std::vector<RecordingRenderer::Quad>> quads;
    CCScene* scene = nullptr;
};

TEST_F(Layers, ColourLayerDrawsItsRectangleInWorldSpaceWithItsOpacity) {
    CCNode* holder = CCNode::create();
    holder->setPosition(100, 50);
    scene->addChild(holder);
    CCLayerColor* layer = CCLayerColor::create(ccc4(255, 0, 0, 128), 40, 20);
    layer->setPosition(10, 10);
    holder->addChild(layer);
    harness.step();
    ASSERT_EQ(quads->size(), 1u);
    const RecordingRenderer::Quad& quad = quads->front();
    // Corner 0 is the bottom left: holder (100, 50) plus layer (10, 10). Corner 3 is the top
    // right, 40 x 20 further on: (150, 80).
    EXPECT_EQ(quad.corners[0], CCPoint(110, 60));
    EXPECT_EQ(quad.corners[3], CCPoint(150, 80));
    EXPECT_FLOAT_EQ(quad.colors[0].r, 1.0f);
    EXPECT_NEAR(quad.colors[0].a, 128 / 255.0f, 1e-6);

    layer->setOpacity(64);
    layer->changeWidthAndHeight(10, 10);
    quads->clear();
    harness.step();
    ASSERT_EQ(quads->size(), 1u);
    // The new size grows from the same bottom left corner: (110 + 10, 60 + 10).
    EXPECT_EQ(quads->front().corners[3], CCPoint(120, 70));
    EXPECT_NEAR(quads->front().colors[0].a, 64 / 255.0f, 1e-6);
}

TEST_F(Layers, HiddenLayersAndTheirChildrenDrawNothing) {
    CCLayerColor* layer = CCLayerColor::create(ccc4(0, 0, 255, 255));
    layer->addChild(CCLayerColor::create(ccc4(0, 255, 0, 255), 10, 10));
    scene->addChild(layer);
    harness.step();
    EXPECT_EQ(quads->size(), 2u);
    EXPECT_EQ(layer->getContentSize(), CCSize(800, 600)) << "the window's size by default";
    // The child keeps its own visible flag, so an empty list shows that hiding a parent is enough
    // to stop its subtree.
    layer->setVisible(false);
    quads->clear();
    harness.step();
    EXPECT_TRUE(quads->empty());
}

TEST_F(Layers, GradientRunsFromTheStartColourAtTheTopToTheEndAtTheBottom) {
    scene->addChild(CCLayerGradient::create(ccc4(255, 0, 0, 255), ccc4(0, 0, 255, 255)));
    harness.step();
    ASSERT_EQ(quads->size(), 1u);
    const RecordingRenderer::Quad& quad = quads->front();
    // The corners run bottom left, bottom right, top left, top right.
    EXPECT_EQ(quad.colors[2], ccc4f(1, 0, 0, 1)) << "top left";
    EXPECT_EQ(quad.colors[3], ccc4f(1, 0, 0, 1)) << "top right";
    EXPECT_EQ(quad.colors[0], ccc4f(0, 0, 1, 1)) << "bottom left";
}

TEST_F(Layers, TouchAndKeypadSettingsTakeEffectOnlyWhileRunning) {
    CCLayer* layer = CCLayer::create();
    layer->setTouchMode(kCCTouchesOneByOne);
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    CCTouchDispatcher* touches = harness.director().getTouchDispatcher();
    // Outside a running scene the layer only remembers its settings, and nothing is registered
    // yet.
    EXPECT_EQ(touches->findHandler(layer), nullptr);
    scene->addChild(layer);
    // The scene already runs, so adding the layer registers it at once, without a step.
    ASSERT_NE(touches->findHandler(layer), nullptr);
    // A change of priority must reach the handler that is already registered.
    layer->setTouchPriority(-50);
    EXPECT_EQ(touches->findHandler(layer)->getPriority(), -50);
    EXPECT_EQ(harness.director().getKeypadDispatcher()->delegateCount(), 1u);
    layer->removeFromParent();
    // Leaving the scene must undo both registrations, although the layer's settings are still
    // switched on.
    EXPECT_EQ(touches->findHandler(layer), nullptr);
    EXPECT_EQ(harness.director().getKeypadDispatcher()->delegateCount(), 0u);
}

}  // namespace
