/*
 * Plays actions on nodes of a running scene, moves time on in fixed frame steps and compares
 * position, angle, scale, opacity and callback counts with values worked out by hand. The fixture
 * supplies the stage: a harness that drives the frames, a scene and one Target on it. A test
 * starts its actions first and then steps the harness, since actions progress only when a frame
 * runs. Some tests take nodes off the stage to check that actions and timers pause, resume or end
 * with them.
 */
#include "engine/core/CCActionManager.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCNodeRGBA.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionEase.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cocos2d;

namespace {

// Node that counts its callbacks and timer ticks, so a test can tell a call made once from one
// missed or repeated.
class Target : public CCNodeRGBA {
public:
    CREATE_FUNC(Target);
    void done() { ++doneCalls; }
    void doneWithNode(CCNode* node) { doneNodes.push_back(node); }
    void tick(float) { ++ticks; }
    int doneCalls = 0;
    int ticks = 0;
    std::vector<CCNode*> doneNodes;
};

class Actions : public ::testing::Test {
protected:
    // The frame after runWithScene lets the director take up the scene before node joins it, so
    // node enters a running stage. The scene keeps node alive through addChild; the two pointers
    // own nothing.
    Actions() {
        scene = CCScene::create();
        harness.director().runWithScene(scene);
        harness.step();
        node = Target::create();
        scene->addChild(node);
    }

    vqtest::EngineHarness harness;
    CCScene* scene = nullptr;
    Target* node = nullptr;
};

struct MoveCase {
    const char* name;
    CCPoint start;
    CCPoint end;
    float duration;
    float dt;
};

class MoveToActions : public Actions, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveToActions, ReachTheExactTargetAtTheirDuration) {
    const MoveCase& c = GetParam();
    node->setPosition(c.start);
    node->runAction(CCMoveTo::create(c.duration, c.end));
    harness.advance(c.duration / 2, c.dt);
    EXPECT_NE(node->getPosition(), c.end);
    harness.advance(c.duration / 2, c.dt);
    // Exact comparison: a position summed up from per-frame deltas could miss 0.7 or -123.45 by a
    // rounding error.
    EXPECT_EQ(node->getPosition(), c.end);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveToActions,
                         ::testing::Values(MoveCase{"Slide", {0, 0}, {300, 0}, 0.3f, 1.0f / 60},
                                           MoveCase{
                                               "OddNumbers", {0.1f, 7.3f}, {0.7f, -123.45f}, 0.5f, 1.0f / 60},
                                           MoveCase{"SlowFrames", {10, 10}, {20, 40}, 0.2f, 0.05f}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST_F(Actions, SequenceCallbackRunsOnceAfterTheLastStep) {
    node->runAction(CCSequence::create(
        CCMoveTo::create(0.3f, CCPoint(100, 0)), CCCallFunc::create(node, callfunc_selector(Target::done)),
        CCCallFuncN::create(node, callfuncN_selector(Target::doneWithNode)), nullptr));
    // At 1/60 s a frame the 0.3 s move takes 18 frames, so 17 leave it unfinished and the next one
    // ends it and runs both callbacks.
    harness.steps(17);
    EXPECT_EQ(node->doneCalls, 0);
    harness.step();
    EXPECT_EQ(node->doneCalls, 1);
    EXPECT_EQ(node->getPosition(), CCPoint(100, 0));
    EXPECT_EQ(node->doneNodes, (std::vector<CCNode*>{node}));
    harness.steps(5);
    EXPECT_EQ(node->doneCalls, 1);
}

TEST_F(Actions, OneHugeFrameStillRunsEveryStepOfASequenceOnce) {
    node->runAction(CCSequence::create(CCCallFunc::create(node, callfunc_selector(Target::done)),
                                       CCMoveBy::create(0.2f, CCPoint(10, 0)),
                                       CCCallFunc::create(node, callfunc_selector(Target::done)),
                                       CCMoveBy::create(0.2f, CCPoint(0, 10)), nullptr));
    // This frame is longer than both 0.2 s moves together, so the sequence must still complete the
    // steps it skips past: two callbacks, 10 along x and 10 along y.
    harness.step(5.0f);
    EXPECT_EQ(node->doneCalls, 2);
    EXPECT_EQ(node->getPosition(), CCPoint(10, 10));
}

TEST_F(Actions, RepeatForeverRotationKeepsTurningAndShowsTheCurrentAngle) {
    // Something to see in view: an endless action of a node that shows nothing is held.
    node->setPosition(CCPoint(100, 100));
    node->addChild(CCLayerColor::create(ccc4(255, 255, 255, 255), 10, 10));
    node->runAction(CCRepeatForever::create(CCRotateBy::create(3.0f, 360)));
    harness.advance(1.5f);
    // 360 degrees in 3 s is 120 a second: 1.5 s gives 180, and 3 s more gives 540, so the angle is
    // not wrapped at 360 when a turn repeats.
    EXPECT_NEAR(node->getRotation(), 180, 0.5);
    harness.advance(3.0f);
    EXPECT_NEAR(node->getRotation(), 540, 0.5);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(Actions, ActionsArePausedOffStage) {
    // Removal drops the scene's reference, so the test holds its own until the scene has node
    // again.
    node->retain();
    node->removeFromParentAndCleanup(false);
    node->runAction(CCMoveTo::create(0.1f, CCPoint(50, 0)));
    // Five times the action's length passes without effect; the full 0.1 s is still to run once
    // node is back.
    harness.advance(0.5f);
    EXPECT_EQ(node->getPosition(), CCPoint(0, 0));
    scene->addChild(node);
    node->release();
    harness.advance(0.1f);
    EXPECT_EQ(node->getPosition(), CCPoint(50, 0));
}

// Timers and actions given to the managers directly, not through the node, still pause while the node is
// off the stage and end with its clean-up.
TEST_F(Actions, TimersAndActionsGivenToTheManagersDirectlyFollowTheNode) {
    CCScheduler* scheduler = harness.director().getScheduler();
    CCActionManager* actions = harness.director().getActionManager();
    Target* parent = Target::create();
    Target* timed = Target::create();
    Target* moved = Target::create();
    parent->addChild(timed);
    parent->addChild(moved);
    scene->addChild(parent);
    scheduler->scheduleSelector(schedule_selector(Target::tick), timed, 0, false);
    actions->addAction(CCMoveBy::create(1, CCPoint(100, 0)), moved, false);
    harness.step();
    const int ticksOnStage = timed->ticks;
    EXPECT_GT(ticksOnStage, 0);
    // Keeps parent, and through it timed and moved, alive across both removals, so their ticks and
    // positions can still be read.
    parent->retain();
    parent->removeFromParentAndCleanup(false);
    const float xOff = moved->getPositionX();
    harness.advance(0.5f);
    EXPECT_EQ(ticksOnStage, timed->ticks) << "paused while off the stage";
    EXPECT_EQ(xOff, moved->getPositionX()) << "paused while off the stage";
    scene->addChild(parent);
    harness.advance(0.1f);
    EXPECT_GT(timed->ticks, ticksOnStage) << "resumed on the stage";
    EXPECT_GT(moved->getPositionX(), xOff) << "resumed on the stage";
    // Cleanup must reach the children too: the timer and the action belong to them, while only
    // parent is removed.
    parent->removeFromParentAndCleanup(true);
    EXPECT_FALSE(scheduler->isScheduled(schedule_selector(Target::tick), timed));
    EXPECT_EQ(0u, actions->numberOfRunningActionsInTarget(moved));
    parent->release();
}

TEST_F(Actions, RemoveSelfRemovesWithCleanup) {
    node->schedule(schedule_selector(Target::tick));
    // Needed to look at node after its removal; it is also the one reference that the
    // isSingleReference check expects to be left.
    node->retain();
    node->runAction(CCSequence::create(CCDelayTime::create(0.1f), CCRemoveSelf::create(), nullptr));
    harness.advance(0.1f);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_FALSE(harness.director().getScheduler()->isScheduled(schedule_selector(Target::tick), node));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_TRUE(node->isSingleReference()) << "nothing else holds the removed node";
    node->release();
}

TEST_F(Actions, StopAllActionsMidSequenceLeavesNoCallback) {
    node->runAction(CCSequence::create(CCMoveTo::create(0.3f, CCPoint(100, 0)),
                                       CCCallFunc::create(node, callfunc_selector(Target::done)), nullptr));
    harness.advance(0.1f);
    node->stopAllActions();
    harness.advance(0.5f);
    EXPECT_EQ(node->doneCalls, 0);
    EXPECT_LT(node->getPositionX(), 100);
}

TEST_F(Actions, FadeSpawnRepeatAndEaseEndOnTheirTargets) {
    node->setOpacity(255);
    node->runAction(CCSpawn::create(CCFadeTo::create(0.4f, 64), CCScaleTo::create(0.2f, 2.0f), nullptr));
    Target* other = Target::create();
    scene->addChild(other);
    other->runAction(CCRepeat::create(CCMoveBy::create(0.1f, CCPoint(10, 0)), 3));
    Target* eased = Target::create();
    scene->addChild(eased);
    eased->runAction(CCEaseExponentialIn::create(CCMoveTo::create(0.25f, CCPoint(0, 80))));
    harness.advance(0.2f);
    EXPECT_EQ(node->getScale(), 2.0f);
    EXPECT_GT(node->getOpacity(), 64);
    // At 0.2 of 0.25 s the eased progress is about 2 to the power 10 * (0.8 - 1), or 0.25, so y is
    // near 20; a linear move would be at 64.
    EXPECT_LT(eased->getPositionY(), 40) << "exponential ease-in starts slowly";
    harness.advance(0.2f);
    EXPECT_EQ(node->getOpacity(), 64);
    EXPECT_FLOAT_EQ(other->getPositionX(), 30);
    EXPECT_EQ(eased->getPosition(), CCPoint(0, 80));
}

TEST_F(Actions, SineEasesStartOrEndSlowlyAndReachTheEnd) {
    Target* in = Target::create();
    Target* out = Target::create();
    scene->addChild(in);
    scene->addChild(out);
    in->runAction(CCEaseSineIn::create(CCRotateBy::create(0.2f, 40)));
    out->runAction(CCEaseSineOut::create(CCRotateBy::create(0.2f, 40)));
    harness.advance(0.1f);
    // 0.785398 is a quarter of pi, the sine curve's angle at half time: ease-in has turned about
    // 11.7 of 40 degrees and ease-out about 28.3.
    EXPECT_NEAR(in->getRotation(), 40 * (1 - std::cos(0.785398f)), 0.5f);
    EXPECT_NEAR(out->getRotation(), 40 * std::sin(0.785398f), 0.5f);
    harness.advance(0.2f);
    EXPECT_FLOAT_EQ(in->getRotation(), 40);
    EXPECT_FLOAT_EQ(out->getRotation(), 40);
}

TEST_F(Actions, FadeOutThenCallbackThatRemovesTheNodeIsSafe) {
    // A toast: fade out, then a callback that takes the node off the scene.
    node->runAction(CCSequence::create(CCFadeOut::create(0.2f), CCRemoveSelf::create(), nullptr));
    harness.advance(0.3f);
    // node may be gone by now, as the scene held the test's only lasting reference, so the scene
    // is asked and not node.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
