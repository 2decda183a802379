/*
 * Checks the builders that arrange nodes into rows, icons with text and padded frames, and the
 * trash can whose lid swings open. The builders measure a node at its scaled size and place it by
 * its bottom left corner, so most expectations are sums of scaled sizes, gaps and margins. The lid
 * is an action and needs a running scene and advancing time.
 */
#include "ui/common/CLayoutNodeTool.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "testing/EngineHarness.h"
#include "tests/ui/common/ProgramResources.h"
#include "ui/common/CActionTrash.h"
#include "ui/common/vqFramedNodes.h"

#include <gtest/gtest.h>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

class LayoutBuilders : public ::testing::Test {
protected:
    vqtest::EngineHarness harness;
    // Comes after the harness, so the search path is added once the engine is up and purged before
    // the engine goes.
    uicommontest::ProgramResources resources;
};

// The centred anchor is deliberate: a builder has to reset it to the corner for its positions to
// hold.
cocos2d::CCLayerColor* Block(float width, float height, float scale = 1) {
    cocos2d::CCLayerColor* block = cocos2d::CCLayerColor::create(cocos2d::ccc4(0, 0, 0, 255), width, height);
    block->setScale(scale);
    block->setAnchorPoint(CCPoint(0.5f, 0.5f));
    return block;
}

TEST_F(LayoutBuilders, StacksRowsFromTheTopWithAGapAfterEach) {
    CLayoutNodeTool* empty = CLayoutNodeTool::create();
    // Without rows just the left margin of 12 remains, and a null layer makes the tool supply one.
    EXPECT_EQ(empty->BuildLayer(5, 12, nullptr)->getContentSize(), CCSize(12, 0));

    CLayoutNodeTool* tool = CLayoutNodeTool::create();
    cocos2d::CCLayerColor* first = Block(100, 20);
    cocos2d::CCLayerColor* second = Block(50, 10, 2);  // 100 x 20 on screen
    tool->AddNode(first);
    tool->AddNode(second);
    cocos2d::CCLabelTTF* label = tool->AddLabel("中文中文", {1, 2, 3}, 30, 10);  // wraps: 3 lines of 12
    ASSERT_NE(label, nullptr);
    cocos2d::CCLayer* given = cocos2d::CCLayer::create();
    cocos2d::CCLayer* layer = tool->BuildLayer(5, 12, given);
    EXPECT_EQ(layer, given);
    // With a label of height h the layer is 55 + h high. Since y runs upwards, the rows sit at 35
    // + h, 10 + h and 5, the last being the gap below the label.
    const float height = 20 + 5 + 20 + 5 + label->getContentSize().height + 5;
    EXPECT_EQ(layer->getContentSize(), CCSize(100 + 12, height));
    EXPECT_EQ(first->getPosition(), CCPoint(12, height - 20));
    EXPECT_EQ(second->getPosition(), CCPoint(12, height - 45));
    EXPECT_EQ(label->getPosition(), CCPoint(12, 5));
    EXPECT_EQ(first->getAnchorPoint(), CCPoint(0, 0));
    EXPECT_EQ(layer->getChildrenCount(), 3u);
    EXPECT_TRUE(label->isBold());
    EXPECT_EQ(label->getColor().b, 3);
}

TEST_F(LayoutBuilders, IconWithTextPlacesTheTextByItsPlacement) {
    // An empty text leaves out the label and also the gap of 6 beside it.
    cocos2d::CCLayer* icon = MakeIconTextNode("images/ico/arrow.png", "", 32, 20, {0, 0, 0}, 6, 1);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getContentSize(), CCSize(32, 32));  // the 64 x 64 arrow at half size
    EXPECT_EQ(icon->getChildrenCount(), 1u);

    const struct {
        // The text's centre lies at 28, 16 or 4 on an icon 32 high: above, on or below the middle.
        // Its x is 48 in all three cases.
        int placement;
        float centreY;
    } cases[] = {{0, (32 + 24) / 2.0f}, {1, 16}, {2, (32 - 24) / 2.0f}};
    for (const auto& c : cases) {
        cocos2d::CCLayer* node =
            MakeIconTextNode("images/ico/arrow.png", "ab", 32, 20, {0, 0, 0}, 6, c.placement);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getContentSize(), CCSize(32 + 6 + 20, 32));
        auto* label = static_cast<cocos2d::CCNode*>(node->getChildren()->objectAtIndex(1));
        EXPECT_EQ(label->getPosition(), CCPoint(32 + 6 + 10, c.centreY)) << c.placement;
    }
}

TEST_F(LayoutBuilders, FramesPadByAFractionOfTheHeight) {
    cocos2d::CCLayerColor* block = Block(40, 10, 2);  // 80 x 20
    cocos2d::CCLayer* framed = MakeFramedNode(block, {9, 9, 9});
    ASSERT_NE(framed, nullptr);
    // The padding is 8 on every side, 0.4 of the scaled height of 20, and the width gets the same
    // amount.
    EXPECT_EQ(framed->getContentSize(), CCSize(80 + 16, 20 + 16));
    EXPECT_EQ(block->getPosition(), CCPoint(8, 8));
    EXPECT_EQ(block->getAnchorPoint(), CCPoint(0, 0));
    EXPECT_EQ(framed->getChildrenCount(), 2u);
    ASSERT_NE(MakeFramedLabel("ab", 20, {1, 1, 1}), nullptr);
}

TEST_F(LayoutBuilders, TrashLidOpensInHalfASecond) {
    CActionTrash* trash = CActionTrash::create();
    ASSERT_TRUE(trash->InitTrash());
    EXPECT_EQ(trash->getContentSize(), CCSize(40, 44 + 44));
    EXPECT_EQ(trash->GetLid()->getPosition(), CCPoint(36, 44));
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    scene->addChild(trash);
    harness.director().runWithScene(scene);
    harness.step();
    trash->OpenLid();
    harness.advance(0.25f);
    // The bounds are wide because this checks that the lid is on its way after half its time, not
    // how its speed is shaped. The later step runs past the end, where the lid must rest at 90.
    EXPECT_GT(trash->GetLid()->getRotation(), 10);
    EXPECT_LT(trash->GetLid()->getRotation(), 80);
    harness.advance(0.5f);
    EXPECT_FLOAT_EQ(trash->GetLid()->getRotation(), 90);
}

}  // namespace
