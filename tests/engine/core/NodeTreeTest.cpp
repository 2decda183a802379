/*
 * Checks the node tree: the order of children, entering and leaving a running scene, timers
 * stopped by cleanup, the refusal of a second parent, and conversion between node and world space.
 * Each test gets a fresh harness from its fixture before it creates a node. Tests about running
 * nodes start a scene and step one frame first, while those about order and conversion use loose
 * nodes.
 */
#include "engine/core/CCNode.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCScheduler.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Counts its enters, exits and timer calls. The overrides call CCNode first because the base
// passes the event on to the children; without that a nested probe would not be told.
class LifeProbe : public CCNode {
public:
    CREATE_FUNC(LifeProbe);
    void onEnter() override {
        CCNode::onEnter();
        ++enters;
    }
    void onExit() override {
        CCNode::onExit();
        ++exits;
    }
    void tick(float) { ++ticks; }
    int enters = 0;
    int exits = 0;
    int ticks = 0;
};

std::vector<int> childTags(CCNode* parent) {
    // Sorts first, so the tags come in z order even if adding or reordering only marked the
    // children for a later sort. The parent must have children.
    parent->sortAllChildren();
    std::vector<int> tags;
    for (CCObject* o : *parent->getChildren())
        tags.push_back(static_cast<CCNode*>(o)->getTag());
    return tags;
}

class NodeTree : public ::testing::Test {
protected:
    vqtest::EngineHarness harness;
};

TEST_F(NodeTree, EqualZKeepsInsertionOrderAndReorderMovesToTheEndOfItsZ) {
    CCNode* parent = CCNode::create();
    parent->addChild(CCNode::create(), 0, 1);
    parent->addChild(CCNode::create(), -1, 2);
    parent->addChild(CCNode::create(), 0, 3);
    parent->addChild(CCNode::create(), 5, 4);
    parent->addChild(CCNode::create(), 0, 5);
    // The arguments of addChild are child, z and tag. Tag 2 leads with z -1, tags 1, 3 and 5 share
    // z 0 in the order they were added, and tag 4 ends the list with z 5.
    EXPECT_EQ(childTags(parent), (std::vector<int>{2, 1, 3, 5, 4}));

    // The z stays 0, yet the child counts as newly arrived: it goes behind 3 and 5 but stays
    // before tag 4 at z 5.
    parent->reorderChild(parent->getChildByTag(1), 0);
    EXPECT_EQ(childTags(parent), (std::vector<int>{2, 3, 5, 1, 4}));
    // -2 lies below the -1 of tag 2, so tag 4 goes from last to first.
    parent->reorderChild(parent->getChildByTag(4), -2);
    EXPECT_EQ(childTags(parent), (std::vector<int>{4, 2, 3, 5, 1}));
}

TEST_F(NodeTree, AddingToARunningParentEntersOnceAndRemovingExits) {
    CCScene* scene = CCScene::create();
    harness.director().runWithScene(scene);
    harness.step();

    LifeProbe* probe = LifeProbe::create();
    LifeProbe* child = LifeProbe::create();
    // The child joins while the probe is still off stage, so both enter together when the probe is
    // added to the scene, once each.
    probe->addChild(child);
    scene->addChild(probe);
    EXPECT_EQ(probe->enters, 1);
    EXPECT_EQ(child->enters, 1);
    EXPECT_TRUE(child->isRunning());

    // Keeps the probe, and through it the child, alive for the checks after the scene lets go of
    // it.
    probe->retain();
    probe->removeFromParentAndCleanup(true);
    EXPECT_EQ(probe->exits, 1);
    EXPECT_EQ(child->exits, 1);
    EXPECT_FALSE(child->isRunning());
    probe->release();
}

TEST_F(NodeTree, RemoveWithCleanupStopsTimersOfTheSubtree) {
    CCScene* scene = CCScene::create();
    harness.director().runWithScene(scene);
    harness.step();
    LifeProbe* parent = LifeProbe::create();
    LifeProbe* child = LifeProbe::create();
    parent->addChild(child);
    scene->addChild(parent);
    child->schedule(schedule_selector(LifeProbe::tick));
    harness.step();
    EXPECT_EQ(child->ticks, 1);

    // The child is read after its parent has been removed and another frame has passed, so the
    // test holds its own reference.
    child->retain();
    parent->removeFromParentAndCleanup(true);
    // Cleanup was asked of the parent alone, but it must also reach the timer of the child.
    EXPECT_FALSE(harness.director().getScheduler()->isScheduled(schedule_selector(LifeProbe::tick), child));
    harness.step();
    EXPECT_EQ(child->ticks, 1);
    child->release();
}

TEST_F(NodeTree, AddingAChildThatHasAParentIsRefused) {
    CCNode* a = CCNode::create();
    CCNode* b = CCNode::create();
    CCNode* child = CCNode::create();
    a->addChild(child);
    b->addChild(child);
    // The refused call must leave both sides unchanged: the child keeps its first parent and the
    // second gets no entry.
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
}

// One placement of a node, with the same spot given as a local and as a world point. The rotation
// is in degrees.
struct ConversionCase {
    const char* name;
    CCPoint position;
    CCPoint anchor;
    CCSize size;
    float scale;
    float rotation;
    // If true, the position places the bottom left corner and not the anchor.
    bool ignoreAnchor;
    CCPoint local;
    CCPoint world;
};

class NodeConversion : public ::testing::TestWithParam<ConversionCase> {
protected:
    vqtest::EngineHarness harness;
};

TEST_P(NodeConversion, WorldAndNodeSpaceAreInverse) {
    const ConversionCase& c = GetParam();
    CCNode* node = CCNode::create();
    node->setContentSize(c.size);
    node->setAnchorPoint(c.anchor);
    node->setPosition(c.position);
    node->setScale(c.scale);
    node->setRotation(c.rotation);
    node->ignoreAnchorPointForPosition(c.ignoreAnchor);

    CCPoint world = node->convertToWorldSpace(c.local);
    EXPECT_NEAR(world.x, c.world.x, 1e-3);
    EXPECT_NEAR(world.y, c.world.y, 1e-3);
    // Starts from the expected world point and not from the result above, so each direction is
    // checked on its own.
    CCPoint back = node->convertToNodeSpace(c.world);
    EXPECT_NEAR(back.x, c.local.x, 1e-3);
    EXPECT_NEAR(back.y, c.local.y, 1e-3);
}

// At scale 2 the 200 x 100 node covers 400 x 200 around (300, 400), so its origin lands at (100,
// 300). A clockwise quarter turn takes (10, 0) to (0, -10), which from (100, 100) gives (100, 90).
// With the anchor ignored the origin stays at (50, 50); a centred anchor would put it at (0, 0).
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeConversion,
    ::testing::Values(
        // A 200x100 node centred at (300, 400) starts at (200, 350).
        ConversionCase{
            "CentredAnchor", {300, 400}, {0.5f, 0.5f}, {200, 100}, 1, 0, false, {0, 0}, {200, 350}},
        ConversionCase{"CentredAnchorTopRight",
                       {300, 400},
                       {0.5f, 0.5f},
                       {200, 100},
                       1,
                       0,
                       false,
                       {200, 100},
                       {400, 450}},
        ConversionCase{
            "ScaledAroundAnchor", {300, 400}, {0.5f, 0.5f}, {200, 100}, 2, 0, false, {0, 0}, {100, 300}},
        // Clockwise: the node's x axis points down after 90 degrees.
        ConversionCase{"RotatedClockwise", {100, 100}, {0, 0}, {50, 50}, 1, 90, false, {10, 0}, {100, 90}},
        ConversionCase{"IgnoredAnchorPlacesBottomLeft",
                       {50, 50},
                       {0.5f, 0.5f},
                       {100, 100},
                       1,
                       0,
                       true,
                       {0, 0},
                       {50, 50}}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

TEST_F(NodeTree, ConversionGoesThroughEveryAncestor) {
    CCNode* parent = CCNode::create();
    parent->setPosition(100, 0);
    parent->setScale(2);
    CCNode* child = CCNode::create();
    child->setPosition(10, 10);
    parent->addChild(child);
    CCPoint world = child->convertToWorldSpace(CCPoint(5, 0));
    // The child's step gives (5 + 10, 0 + 10) = (15, 10); the parent's gives (15 * 2 + 100, 10 *
    // 2) = (130, 20).
    EXPECT_FLOAT_EQ(world.x, 130);
    EXPECT_FLOAT_EQ(world.y, 20);
    CCRect box = child->boundingBox();
    // The box is in the parent's space, so the parent's own scale and offset do not show in it.
    EXPECT_EQ(box.origin, CCPoint(10, 10));
}

}  // namespace
