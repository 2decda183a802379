/*
 * Flips a moving node and follows its vertical scale: down to about 0.1 after 0.2 s and back to 1
 * by 0.45 s, with the width untouched.
 */
#include "ui/common/FlipNodeVertically.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/actions/CCActionInterval.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

TEST(FlipNodeVertically, TheNodeFlattensAndComesBackInstead) {
    vqtest::EngineHarness harness;
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    harness.director().runWithScene(scene);
    harness.step();
    cocos2d::CCNode* node = cocos2d::CCNode::create();
    scene->addChild(node);
    // A move of five seconds would still be running at the end, so the unchanged x and the zero
    // running actions prove that the flip stopped it.
    node->runAction(cocos2d::CCMoveBy::create(5.0f, cocos2d::CCPoint(500, 0)));
    harness.advance(0.1f);
    const float x = node->getPositionX();
    FlipNodeVertically(node);
    harness.advance(0.2f);
    EXPECT_FLOAT_EQ(node->getPositionX(), x) << "what it was doing stopped";
    EXPECT_NEAR(node->getScaleY(), 0.1f, 0.02f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
    harness.advance(0.25f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    FlipNodeVertically(nullptr);
}

}  // namespace
