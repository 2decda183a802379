/*
 * Checks drawing into an off-screen target. Between begin and end the target makes a renderer
 * active, so nodes visited by hand draw into it; outside that pair none is active. The first test
 * records the calls, and the second uses the harness as it comes, where pixels can be read back
 * but nothing is really painted.
 */
#include "engine/core/CCRenderTexture.h"

#include "engine/core/CCDrawNode.h"
#include "engine/core/CCImage.h"
#include "engine/core/NullRenderer.h"
#include "testing/EngineHarness.h"
#include "tests/engine/core/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace cocos2d {
namespace {

using enginetest::RecordingRenderer;

class RenderTextureTest : public ::testing::Test {
protected:
    ::vqtest::EngineHarness engine{CCSize(800, 600)};
};

TEST_F(RenderTextureTest, NodesVisitedBetweenBeginAndEndDrawIntoTheTarget) {
    auto recording = std::make_unique<RecordingRenderer>();
    // The director takes ownership of the renderer in the next line, so a plain pointer is kept
    // for reading the recordings.
    RecordingRenderer* renderer = recording.get();
    engine.director().setRenderer(std::move(recording));
    CCRenderTexture* target = CCRenderTexture::create(64, 32);
    ASSERT_NE(target, nullptr);
    CCDrawNode* node = CCDrawNode::create();
    CCPoint points[3] = {CCPoint(0, 0), CCPoint(8, 0), CCPoint(0, 8)};
    node->drawPolygon(points, 3, ccColor4F{1, 0, 0, 1}, 0, ccColor4F{});
    node->setPosition(CCPoint(5, 5));

    EXPECT_EQ(engine::Renderer::active(), nullptr);
    target->beginWithClear(0, 0, 0, 0);
    EXPECT_EQ(engine::Renderer::active(), renderer);
    // The node is in no scene; this call between begin and end is what draws it.
    node->visit();
    target->end();
    EXPECT_EQ(engine::Renderer::active(), nullptr);
    EXPECT_EQ(renderer->targetCalls, (std::vector<std::string>{"open 64x32", "clear", "close"}));
    ASSERT_EQ(renderer->primitives.size(), 1u);
    // The corner (8, 0) moved by the node's position (5, 5) gives (13, 5), in the target's own
    // space.
    EXPECT_EQ(renderer->primitives[0].points[1], CCPoint(13, 5));
}

TEST_F(RenderTextureTest, HeadlessPixelsAreBlankAtTheRightSize) {
    CCRenderTexture* target = CCRenderTexture::create(7, 3);
    ASSERT_NE(target, nullptr);
    target->clear(1, 1, 1, 1);
    EXPECT_EQ(target->getSprite()->getContentSize(), CCSize(7, 3));
    CCImage* image = target->newCCImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 7);
    EXPECT_EQ(image->getHeight(), 3);
    // The target was cleared to full white, yet the pixels are zero: without a drawing renderer an
    // image has the right size but no content.
    EXPECT_TRUE(std::all_of(image->getData(), image->getData() + image->getDataLen(), [](unsigned char b) { return b == 0; }));
    // The image from newCCImage belongs to the caller, who has to release it.
    image->release();
    // A side of zero or one that is far too large gives null instead of a target, so callers must
    // check the result.
    EXPECT_EQ(CCRenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(CCRenderTexture::create(100000, 10), nullptr);
}

}  // namespace
}  // namespace cocos2d
