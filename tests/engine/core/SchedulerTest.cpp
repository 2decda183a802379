/*
 * Checks in which frames scheduled callbacks run, what dt they get and how long the scheduler
 * keeps its targets. A probe logs each run as a frame number counted from its startFrame, and a
 * test steps the harness a known number of frames and compares. Intervals, repeats and delays are
 * covered by a table of cases; pausing, ownership, threads and changes made inside a callback have
 * tests of their own. The scheduler holds its own reference to a target, so releasing a probe
 * frees it only once its timers are gone too.
 */
#include "engine/core/CCDirector.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCScheduler.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace cocos2d;

namespace {

// Records the frame numbers in which its callback ran and the dt it got.
class Probe : public CCObject {
public:
    // Counts the living probes across all tests, so a test about lifetime sets it to zero before
    // it creates one.
    static inline int alive = 0;
    Probe() { ++alive; }
    ~Probe() override { --alive; }

    void tick(float dt) {
        // The frame under way is already counted, so a run in the first frame after startFrame is
        // logged as 1.
        frames.push_back(CCDirector::sharedDirector()->getTotalFrames() - startFrame);
        dts.push_back(dt);
        // Comes last, so the hook finds this run already in the log, and nothing here touches the
        // probe after the hook returns.
        if (onTick)
            onTick(this);
    }
    void other(float) { ++otherRuns; }

    unsigned int startFrame = 0;
    std::vector<unsigned int> frames;
    std::vector<float> dts;
    int otherRuns = 0;
    std::function<void(Probe*)> onTick;
};

// An interval of 0 means every frame. The repeat counts the runs after the first: 0 gives one run
// and 2 gives three.
struct TimerCase {
    const char* name;
    float interval;
    unsigned int repeat;
    float delay;
    bool paused;
    int framesStepped;
    float dt;
    std::vector<unsigned int> expectedFrames;
    float expectedDt;
};

class SchedulerTimers : public ::testing::TestWithParam<TimerCase> {
protected:
    vqtest::EngineHarness harness;
};

TEST_P(SchedulerTimers, RunInTheExpectedFramesWithTheAccumulatedTime) {
    const TimerCase& c = GetParam();
    Probe* probe = new Probe();
    probe->startFrame = harness.director().getTotalFrames();
    harness.director().getScheduler()->scheduleSelector(schedule_selector(Probe::tick), probe, c.interval,
                                                        c.repeat, c.delay, c.paused);
    harness.steps(c.framesStepped, c.dt);
    EXPECT_EQ(probe->frames, c.expectedFrames);
    // Each run must get the same dt; a case without runs passes this loop untouched.
    for (float dt : probe->dts)
        EXPECT_NEAR(dt, c.expectedDt, 1e-4);
    // A repeating or paused timer still holds the probe, so the release below would not free it
    // without this.
    harness.director().getScheduler()->unscheduleAllForTarget(probe);
    probe->release();
}

constexpr float kF = 1.0f / 60;

INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerTimers,
    ::testing::Values(
        TimerCase{"EveryFrame", 0, kCCRepeatForever, 0, false, 3, kF, {1, 2, 3}, kF},
        TimerCase{"EveryTenthOfASecond", 0.1f, kCCRepeatForever, 0, false, 13, kF, {6, 12}, 0.1f},
        TimerCase{"OnceNextFrame", 0, 0, 0, false, 4, kF, {1}, kF},
        TimerCase{"OnceAfterATenth", 0, 0, 0.1f, false, 12, kF, {6}, 0.1f},
        TimerCase{"ThreeRunsThenStops", 0.05f, 2, 0, false, 15, kF, {3, 6, 9}, 0.05f},
        TimerCase{"LongFramesRunOncePerFrame", 0.1f, kCCRepeatForever, 0, false, 2, 0.25f, {1, 2}, 0.25f},
        TimerCase{"PausedNeverRuns", 0, kCCRepeatForever, 0, true, 5, kF, {}, kF}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return info.param.name; });

class SchedulerRules : public ::testing::Test {
protected:
    CCScheduler* scheduler() { return harness.director().getScheduler(); }
    vqtest::EngineHarness harness;
};

TEST_F(SchedulerRules, ReschedulingKeepsOneTimerAndChangesTheInterval) {
    Probe* probe = new Probe();
    scheduler()->scheduleSelector(schedule_selector(Probe::tick), probe, 0, false);
    // The second call must change the existing timer: with the interval still at 0, the probe
    // would run in all 12 frames and not twice.
    scheduler()->scheduleSelector(schedule_selector(Probe::tick), probe, 0.1f, false);
    harness.steps(12);
    EXPECT_EQ(probe->frames.size(), 2u);
    scheduler()->unscheduleAllForTarget(probe);
    probe->release();
}

TEST_F(SchedulerRules, PauseAndResumeTarget) {
    Probe* probe = new Probe();
    scheduler()->scheduleSelector(schedule_selector(Probe::tick), probe, 0, false);
    harness.step();
    scheduler()->pauseTarget(probe);
    EXPECT_TRUE(scheduler()->isTargetPaused(probe));
    harness.steps(3);
    scheduler()->resumeTarget(probe);
    harness.step();
    // One run comes from before the pause and one from after the resume; the three paused frames
    // add none.
    EXPECT_EQ(probe->frames.size(), 2u);
    scheduler()->unscheduleAllForTarget(probe);
    probe->release();
}

TEST_F(SchedulerRules, TheSchedulerHoldsItsTargetsUntilUnscheduled) {
    Probe::alive = 0;
    Probe* probe = new Probe();
    scheduler()->scheduleSelector(schedule_selector(Probe::tick), probe, 0, false);
    probe->release();  // only the scheduler holds it now
    harness.step();
    EXPECT_EQ(Probe::alive, 1);
    // The probe may still be read after the release above because the scheduler's reference keeps
    // it alive.
    EXPECT_TRUE(probe->isSingleReference());
    // Gives up the last reference, so the probe must not be touched from here on.
    scheduler()->unscheduleSelector(schedule_selector(Probe::tick), probe);
    EXPECT_EQ(Probe::alive, 0);
}

TEST_F(SchedulerRules, CallbackThatUnschedulesItselfAsTheLastHolderIsFreedAfterReturning) {
    Probe::alive = 0;
    Probe* probe = new Probe();
    // In the first frame the test still holds the probe, so the hook does nothing. After the
    // release, the scheduler's reference is the only one, and the hook ends both timers from
    // inside one of them.
    probe->onTick = [](Probe* self) {
        // The pattern of a result dispatcher that ends itself once nobody else wants it.
        if (self->isSingleReference()) {
            CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(self);
            self->frames.push_back(999);  // still alive inside its own callback
        }
    };
    scheduler()->scheduleSelector(schedule_selector(Probe::tick), probe, 0, false);
    // A second timer on the same target, so unscheduling everything in tick also removes a timer
    // that is not the one running.
    scheduler()->scheduleSelector(schedule_selector(Probe::other), probe, 0, false);
    harness.step();
    EXPECT_EQ(Probe::alive, 1);
    EXPECT_EQ(probe->otherRuns, 1);
    probe->release();
    harness.step();
    EXPECT_EQ(Probe::alive, 0);
    // One more frame after the probe is gone: a timer left behind would call into freed memory
    // here.
    harness.step();
}

TEST_F(SchedulerRules, SelfUnscheduleStopsOnlyThatTimer) {
    Probe* probe = new Probe();
    probe->onTick = [](Probe* self) {
        // Removes the running timer while the other one on the same target is still due in this
        // frame; the three runs of the other show that it is not skipped.
        CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(Probe::tick),
                                                                         self);
    };
    scheduler()->scheduleSelector(schedule_selector(Probe::tick), probe, 0, false);
    scheduler()->scheduleSelector(schedule_selector(Probe::other), probe, 0, false);
    harness.steps(3);
    EXPECT_EQ(probe->frames.size(), 1u);
    EXPECT_EQ(probe->otherRuns, 3);
    scheduler()->unscheduleAllForTarget(probe);
    probe->release();
}

TEST_F(SchedulerRules, ScheduledFromACallbackFirstRunsInTheNextFrame) {
    Probe* probe = new Probe();
    probe->startFrame = harness.director().getTotalFrames();
    Probe* second = new Probe();
    // Both probes count from the same frame, so their logs can be compared.
    second->startFrame = probe->startFrame;
    probe->onTick = [second](Probe* self) {
        CCDirector::sharedDirector()->getScheduler()->scheduleSelector(schedule_selector(Probe::tick), second,
                                                                       0, false);
        // Without this the first probe would go on running and schedule the second again in each
        // frame.
        CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(self);
    };
    scheduler()->scheduleSelector(schedule_selector(Probe::tick), probe, 0, false);
    harness.steps(3);
    EXPECT_EQ(probe->frames, (std::vector<unsigned int>{1}));
    // Scheduled during frame 1, the second probe must wait for frame 2 and not join the pass under
    // way.
    EXPECT_EQ(second->frames, (std::vector<unsigned int>{2, 3}));
    scheduler()->unscheduleAllForTarget(second);
    probe->release();
    second->release();
}

class TimedNode : public CCNode {
public:
    CREATE_FUNC(TimedNode);
    void tick(float) { ++ticks; }
    int ticks = 0;
};

TEST_F(SchedulerRules, NodeTimersWaitUntilTheNodeRuns) {
    CCScene* scene = CCScene::create();
    harness.director().runWithScene(scene);
    harness.step();
    TimedNode* node = TimedNode::create();
    // The node is not in the scene yet, so the timer is kept but stays paused.
    node->schedule(schedule_selector(TimedNode::tick));
    harness.steps(2);
    EXPECT_EQ(node->ticks, 0) << "not running yet";
    scene->addChild(node);
    harness.steps(2);
    EXPECT_EQ(node->ticks, 2);
    // Carries the node over the time between leaving the scene and coming back, when no parent
    // holds it.
    node->retain();
    // Without cleanup the timer survives the removal, so it goes on by itself when the node
    // returns.
    node->removeFromParentAndCleanup(false);
    harness.steps(2);
    EXPECT_EQ(node->ticks, 2) << "paused while off stage";
    scene->addChild(node);
    node->release();
    harness.step();
    EXPECT_EQ(node->ticks, 3);
}

TEST_F(SchedulerRules, ResumePostedFromAnotherThreadRunsInTheNextFrame) {
    Probe* probe = new Probe();
    // The last argument starts the timer paused, so the step below gives no run.
    scheduler()->scheduleSelector(schedule_selector(Probe::tick), probe, 0, true);
    harness.step();
    std::thread worker([probe] { CCDirector::sharedDirector()->postResumeTarget(probe); });
    // Joining first makes sure that the request has been posted before the checks.
    worker.join();
    EXPECT_TRUE(scheduler()->isTargetPaused(probe)) << "nothing happens off the UI thread";
    harness.step();
    EXPECT_FALSE(scheduler()->isTargetPaused(probe));
    // The posted resume takes effect before the timers of that frame run, so the same step already
    // gives one run.
    EXPECT_EQ(probe->frames.size(), 1u);
    scheduler()->unscheduleAllForTarget(probe);
    probe->release();
}

}  // namespace
