/*
 * Drives the director frame by frame and compares what happened with an expected log. Stack
 * operations change the scene stack at once, while the running scene follows in the next frame,
 * with exit, optional cleanup, enter and a notification to the delegate. The logging scenes and
 * the listener append to one global list, which is cleared once the starting scenes are in place.
 * The later tests count timer ticks, visits and draws, and check that work posted by other threads
 * runs on the thread that steps the frames.
 */
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Renderer.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace cocos2d;

namespace {

std::vector<std::string> g_log;

class LoggedScene : public CCScene {
public:
    // The scene is returned autoreleased, so something must take a reference, such as the
    // director's stack or a retain, before a frame lets the pool go.
    static LoggedScene* create(const std::string& name, bool transparent = false) {
        auto* scene = new LoggedScene();
        scene->name = name;
        scene->setTransparent(transparent);
        scene->init();
        scene->autorelease();
        return scene;
    }
    // The overrides call the base class first and log afterwards, so an entry means that the step
    // has finished.
    void onEnter() override {
        CCScene::onEnter();
        g_log.push_back(name + ".enter");
    }
    void onExit() override {
        CCScene::onExit();
        g_log.push_back(name + ".exit");
    }
    void cleanup() override {
        CCScene::cleanup();
        g_log.push_back(name + ".cleanup");
    }
    // Visits and draws are counted apart, because frames without drawing still visit the scene.
    void visit() override {
        CCScene::visit();
        ++visits;
    }
    void draw() override { ++draws; }
    void tick(float) { ++ticks; }

    std::string name;
    int visits = 0;
    int draws = 0;
    int ticks = 0;
};

class SwitchListener : public CCDirectorDelegate {
public:
    void OnRunningSceneChanged() override {
        CCScene* running = CCDirector::sharedDirector()->getRunningScene();
        // The entry names the scene that is running at the time of the call, so it also proves
        // that the switch came before the notification. The cast is unchecked: tests on this
        // fixture must run LoggedScene objects.
        g_log.push_back("changed:" + static_cast<LoggedScene*>(running)->name);
    }
};

class DirectorScenes : public ::testing::Test {
protected:
    DirectorScenes() {
        g_log.clear();
        director().setDelegate(&listener);
    }
    CCDirector& director() { return harness.director(); }
    // The running scene and the top of the stack differ between a stack operation and the next
    // frame, so the tests read them separately.
    LoggedScene* running() { return static_cast<LoggedScene*>(director().getRunningScene()); }
    LoggedScene* top() { return static_cast<LoggedScene*>(director().getSceneStackTopScene()); }
    // Pushes the scenes, one frame each.
    void stack(std::initializer_list<LoggedScene*> scenes) {
        // All scenes are retained before the first step. With a, b and c, the last one waits
        // through two frames before it is pushed, and its autorelease reference might not last
        // that long.
        for (LoggedScene* s : scenes)
            s->retain();  // the test's own scenes outlive the frames
        for (LoggedScene* s : scenes) {
            director().pushScene(s);
            harness.step();
        }
        // The director's stack holds the scenes by now, so the extra references can go.
        for (LoggedScene* s : scenes)
            s->release();
        // Drops the entries from building the stack, so a test sees just what its own operation
        // causes.
        g_log.clear();
    }

    vqtest::EngineHarness harness;
    SwitchListener listener;
};

TEST_F(DirectorScenes, PushChangesTheStackAtOnceAndTheRunningSceneNextFrame) {
    LoggedScene* a = LoggedScene::create("a");
    stack({a});

    LoggedScene* b = LoggedScene::create("b");
    director().pushScene(b);
    EXPECT_EQ(top(), b);
    EXPECT_EQ(running(), a) << "the switch waits for the next frame";
    harness.step();
    EXPECT_EQ(running(), b);
    // There is no cleanup entry for a, because it stays on the stack below b.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.exit", "b.enter", "changed:b"}));
}

// One row of the table below: an operation on the stack a, b, c, the log it should cause by the
// end of the next frame, and the scenes left from bottom to top.
struct StackCase {
    const char* name;
    std::function<void(CCDirector&, LoggedScene* replacement)> operation;
    std::vector<std::string> expectedLog;
    std::vector<std::string> expectedStack;
};

class DirectorStackOps : public DirectorScenes, public ::testing::WithParamInterface<StackCase> {};

TEST_P(DirectorStackOps, SwitchInOrderWithCleanupOnlyForScenesThatLeave) {
    const StackCase& c = GetParam();
    stack({LoggedScene::create("a"), LoggedScene::create("b"), LoggedScene::create("c")});
    // The replacement is created after the starting frames have run, so its autorelease reference
    // is still there for the operation. Cases that do not need it ignore it.
    c.operation(director(), LoggedScene::create("d"));
    harness.step();
    EXPECT_EQ(g_log, c.expectedLog);
    std::vector<std::string> names;
    for (int level = 0; level < director().getSceneStackCount(); ++level) {
        names.push_back(static_cast<LoggedScene*>(director().getSceneStackLevelScene(level))->name);
    }
    EXPECT_EQ(names, c.expectedStack) << "levels count from the bottom";
    EXPECT_EQ(running(), top());
}

// In each case c is running and a and b lie below it. A scene that leaves the stack is cleaned up,
// and one that gets covered just exits. In PopToRoot, b is cleaned up without an exit since it was
// not running, and ahead of c, whose exit waits for the frame. For popToSceneStackLevel, -1 takes
// one scene off the three, and 3 equals the present depth and so removes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectorStackOps,
    ::testing::Values(StackCase{"Push",
                                [](CCDirector& d, LoggedScene* s) { d.pushScene(s); },
                                {"c.exit", "d.enter", "changed:d"},
                                {"a", "b", "c", "d"}},
                      StackCase{"Pop",
                                [](CCDirector& d, LoggedScene*) { d.popScene(); },
                                {"c.exit", "c.cleanup", "b.enter", "changed:b"},
                                {"a", "b"}},
                      StackCase{"Replace",
                                [](CCDirector& d, LoggedScene* s) { d.replaceScene(s); },
                                {"c.exit", "c.cleanup", "d.enter", "changed:d"},
                                {"a", "b", "d"}},
                      StackCase{"PopAndPush",
                                [](CCDirector& d, LoggedScene* s) { d.popandpushScene(s); },
                                {"c.exit", "c.cleanup", "d.enter", "changed:d"},
                                {"a", "b", "d"}},
                      StackCase{"PopToRoot",
                                [](CCDirector& d, LoggedScene*) { d.popToRootScene(); },
                                {"b.cleanup", "c.exit", "c.cleanup", "a.enter", "changed:a"},
                                {"a"}},
                      StackCase{"PopToLevelMinusOne",
                                [](CCDirector& d, LoggedScene*) { d.popToSceneStackLevel(-1); },
                                {"c.exit", "c.cleanup", "b.enter", "changed:b"},
                                {"a", "b"}},
                      StackCase{"PopThenPushInOneFrame",
                                [](CCDirector& d, LoggedScene* s) {
                                    // After the pop b is next in line, but the push puts d in its
                                    // place before the frame comes. So b neither enters nor exits.
                                    d.popScene();
                                    d.pushScene(s);
                                },
                                {"c.exit", "c.cleanup", "d.enter", "changed:d"},
                                {"a", "b", "d"}},
                      StackCase{"PushThenReplaceInOneFrameKeepsTheSceneBelow",
                                [](CCDirector& d, LoggedScene* s) {
                                    // d is replaced before it ever entered, so it gets a cleanup
                                    // but no enter or exit. c exits without cleanup because it is
                                    // still on the stack under e.
                                    d.pushScene(s);
                                    d.replaceScene(LoggedScene::create("e"));
                                },
                                {"d.cleanup", "c.exit", "e.enter", "changed:e"},
                                {"a", "b", "c", "e"}},
                      StackCase{"PushThenPopInOneFrameSwitchesNothing",
                                [](CCDirector& d, LoggedScene* s) {
                                    // The scene due next is c again, which is already running, so
                                    // no switch takes place and d is merely cleaned up.
                                    d.pushScene(s);
                                    d.popScene();
                                },
                                {"d.cleanup"},
                                {"a", "b", "c"}},
                      StackCase{"PopToLevelAboveTheStackDoesNothing",
                                [](CCDirector& d, LoggedScene*) { d.popToSceneStackLevel(3); },
                                {},
                                {"a", "b", "c"}}),
    [](const ::testing::TestParamInfo<StackCase>& info) { return info.param.name; });

TEST_F(DirectorScenes, PushKeepsTheTimersOfTheSceneBelowPausedAndPopCleansItUp) {
    LoggedScene* a = LoggedScene::create("a");
    stack({a});
    a->schedule(schedule_selector(LoggedScene::tick));
    harness.step();
    EXPECT_EQ(a->ticks, 1);

    director().pushScene(LoggedScene::create("b"));
    // The timer fires in the first of these frames, before the switch pauses it, and stays silent
    // in the other two: 1 + 1 = 2.
    harness.steps(3);
    EXPECT_EQ(a->ticks, 2) << "runs in the switch frame, then paused under the pushed scene";
    // Pausing keeps the timer registered, which is what lets it resume later.
    EXPECT_TRUE(director().getScheduler()->isScheduled(schedule_selector(LoggedScene::tick), a));
    director().popScene();
    // The first frame brings a back after the timers have had their turn, and the second one
    // ticks: 2 + 1 = 3.
    harness.steps(2);
    EXPECT_EQ(a->ticks, 3) << "resumed in the frame after it entered again";

    // The replacement drops the stack's reference to a, and the pointer is still needed for the
    // check below.
    a->retain();
    director().replaceScene(LoggedScene::create("c"));
    harness.step();
    EXPECT_FALSE(director().getScheduler()->isScheduled(schedule_selector(LoggedScene::tick), a));
    a->release();
}

TEST_F(DirectorScenes, PoppingTheLastSceneEndsTheLoop) {
    stack({LoggedScene::create("a")});
    EXPECT_FALSE(director().hasEnded());
    director().popScene();
    // No frame is stepped here: popping the only scene ends the loop at once.
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(director().getSceneStackCount(), 0);
}

TEST_F(DirectorScenes, TransparentSceneShowsTheScenesBelowDownToAnOpaqueOne) {
    LoggedScene* a = LoggedScene::create("a");
    LoggedScene* b = LoggedScene::create("b");
    LoggedScene* popup = LoggedScene::create("popup", true);
    stack({a, b, popup});
    // This is the fourth frame. a was visited in frame 1, b in frames 2, 3 and 4, and the popup in
    // frames 3 and 4, since a new scene is visited in the same frame that switches to it.
    harness.step();
    EXPECT_EQ(a->visits, 1) << "visited until the opaque b covered it";
    EXPECT_EQ(b->visits, 3);
    EXPECT_EQ(popup->visits, 2);
    EXPECT_EQ(b->draws, 3);
}

TEST_F(DirectorScenes, WithoutDrawingFramesStillVisit) {
    // The draw flag (hidden under a web view) and the stopped animation (in the background).
    using Switch = std::function<void(CCDirector&)>;
    const std::vector<std::pair<Switch, Switch>> switches = {
        {[](CCDirector& d) { d.setDrawFlag(false); }, [](CCDirector& d) { d.setDrawFlag(true); }},
        {[](CCDirector& d) { d.stopAnimation(); }, [](CCDirector& d) { d.startAnimation(); }},
    };
    LoggedScene* a = LoggedScene::create("a");
    stack({a});
    // Each pair is switched off and on again within its round, so the second round starts with
    // drawing enabled.
    for (const auto& [off, on] : switches) {
        // The counters keep growing across rounds, so each round compares against its own starting
        // values.
        int visits = a->visits, draws = a->draws;
        off(director());
        harness.steps(2);
        EXPECT_EQ(a->visits, visits + 2);
        EXPECT_EQ(a->draws, draws);
        EXPECT_EQ(engine::Renderer::active(), nullptr);
        on(director());
        harness.step();
        EXPECT_EQ(a->draws, draws + 1);
    }
}

TEST_F(DirectorScenes, MainLoopTakesItsDeltaFromTheInstalledClock) {
    LoggedScene* a = LoggedScene::create("a");
    stack({a});
    // The interval is twice the clock's step, so four frames of 0.125 add up to 0.5 and give two
    // ticks. These fractions are exact in binary, so no rounding can shift a tick into another
    // frame.
    a->schedule(schedule_selector(LoggedScene::tick), 0.25f);
    director().setFrameClock(std::make_unique<engine::ManualClock>(0.125f));
    // Building the stack has already run a frame, so the count is taken relative to this value.
    unsigned int frames = director().getTotalFrames();
    for (int i = 0; i < 4; ++i)
        director().mainLoop();
    EXPECT_EQ(director().getTotalFrames(), frames + 4);
    EXPECT_FLOAT_EQ(director().getDeltaTime(), 0.125f);
    EXPECT_EQ(a->ticks, 2);
}

TEST_F(DirectorScenes, TasksPostedFromWorkersRunAtTheStartOfTheNextFrame) {
    stack({LoggedScene::create("a")});
    // The tasks capture this vector by reference and run in later frames, so it has to outlive
    // them. It needs no lock, because only the stepping thread writes to it.
    std::vector<int> order;
    std::thread worker([&order] {
        CCDirector::sharedDirector()->runOnUIThread([&order] { order.push_back(1); });
        CCDirector::sharedDirector()->runOnUIThread([&order] {
            order.push_back(2);
            // Posted while draining: waits for the frame after.
            CCDirector::sharedDirector()->runOnUIThread([&order] { order.push_back(3); });
        });
    });
    // Joining first makes sure that both tasks are queued before the frame. The list is still
    // empty afterwards, so posting runs nothing by itself.
    worker.join();
    EXPECT_TRUE(order.empty());
    harness.step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    harness.step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(DirectorScenes, ObjectsReleasedFromWorkersAreFreedOnTheUIThread) {
    stack({LoggedScene::create("a")});
    CCObject* object = new CCObject();
    object->retain();  // the worker's reference
    std::thread worker([object] { CCDirector::sharedDirector()->postRelease(object); });
    worker.join();
    // The worker has finished, yet the count is still 2: postRelease only queues the release, and
    // the next frame carries it out.
    EXPECT_EQ(object->retainCount(), 2u);
    harness.step();
    // The test's own reference keeps the object readable here, after the worker's has been given
    // back.
    EXPECT_TRUE(object->isSingleReference());
    object->release();
}

}  // namespace
