#include "runtime/vqNodeGeometry.h"

#include "engine/core/CCNode.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

CCNode* MakeNode(CCNode* parent, CCPoint position, CCSize size, float scale = 1, int z = 0) {
    CCNode* node = CCNode::create();
    node->setAnchorPoint(CCPoint(0, 0));
    node->setPosition(position);
    node->setContentSize(size);
    node->setScale(scale);
    if (parent)
        parent->addChild(node, z);
    return node;
}

TEST(NodeGeometry, AncestorSpaceAndScalesAlongTheTree) {
    vqtest::EngineHarness harness;
    CCNode* root = MakeNode(nullptr, CCPoint(0, 0), CCSize(500, 500));
    CCNode* middle = MakeNode(root, CCPoint(100, 50), CCSize(200, 200), 2);
    CCNode* leaf = MakeNode(middle, CCPoint(10, 20), CCSize(20, 20), 0.5f);
    CCPoint point(4, 6);
    ConvertToAncestorSpace(leaf, middle, &point);
    EXPECT_EQ(point, CCPoint(12, 23));
    point = CCPoint(4, 6);
    ConvertToAncestorSpace(leaf, root, &point);
    EXPECT_EQ(point, CCPoint(124, 96));
    float scales[2] = {3, 1};
    AccumulateScale(leaf, scales);
    EXPECT_EQ(scales[0], 3);
    EXPECT_EQ(scales[1], 1);

    // The leaf covers (120..140, 90..110) of the world.
    const CCPoint inside(130, 100);
    const CCPoint outside(145, 100);
    EXPECT_TRUE(NodeContainsPoint(leaf, &inside));
    EXPECT_FALSE(NodeContainsPoint(leaf, &outside));
    leaf->setAnchorPoint(CCPoint(0.5f, 0.5f));  // now (115..135, 85..105), the rectangle around its anchor
    const CCPoint nearCorner(117, 87);
    EXPECT_TRUE(NodeContainsPointAnchored(leaf, &nearCorner));
    EXPECT_FALSE(NodeContainsPointAnchored(leaf, &outside));
}

TEST(NodeGeometry, TopmostIgnoresHiddenAndEqualSiblings) {
    vqtest::EngineHarness harness;
    CCNode* parent = MakeNode(nullptr, CCPoint(0, 0), CCSize(300, 300));
    CCNode* node = MakeNode(parent, CCPoint(0, 0), CCSize(100, 100), 1, 1);
    MakeNode(parent, CCPoint(0, 0), CCSize(100, 100), 1, 1);  // same z-order
    CCNode* hidden = MakeNode(parent, CCPoint(0, 0), CCSize(100, 100), 1, 5);
    hidden->setVisible(false);
    MakeNode(parent, CCPoint(0, 0), CCSize(100, 100), 1, 0);  // below
    CCNode* blocker = parent;
    EXPECT_TRUE(IsTopmostAt(CCPoint(50, 50), node, &blocker));
    EXPECT_EQ(blocker, nullptr);

    CCNode* above = MakeNode(parent, CCPoint(40, 40), CCSize(20, 20), 1, 2);
    EXPECT_FALSE(IsTopmostAt(CCPoint(50, 50), node, &blocker));
    EXPECT_EQ(blocker, above);
    EXPECT_TRUE(IsTopmostAt(CCPoint(10, 10), node, &blocker));
    EXPECT_FALSE(IsTopmostAt(CCPoint(150, 150), node, &blocker));
    EXPECT_FALSE(IsTopmostAt(CCPoint(50, 50), parent, &blocker));  // no parent
}

}  // namespace
