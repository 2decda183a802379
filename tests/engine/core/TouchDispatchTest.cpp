/*
 * Sends simulated touches through an engine harness and checks which delegates hear them and in
 * what order. Recorder layers append to one shared event list; the fixture puts a running scene
 * under them, so a layer added to it registers with the touch dispatcher. A test then either plays
 * a whole began, moved, ended gesture and compares one string, or sends the phases itself and
 * reads the list. Later tests change registrations in the middle of a touch, swap the dispatcher
 * and cover the scene.
 */
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSet.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/core/CCTouchHandler.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Shared by the recorders of a test, so it keeps the order of events across layers. Being global
// it outlives a test, so the fixture clears it; gesture() also leaves it empty.
std::vector<std::string> g_events;

// A one-by-one touch layer that logs what it receives.
class Recorder : public CCLayer {
public:
    // Registration reads the priority and `swallows` at the moment it happens, so both are set
    // before touch is enabled. The layer comes back autoreleased: a test that does not add it to a
    // node right away has to retain it.
    static Recorder* create(const std::string& name, int priority, bool claims, bool swallows) {
        auto* layer = new Recorder();
        layer->init();
        layer->autorelease();
        layer->name = name;
        layer->claims = claims;
        layer->swallows = swallows;
        layer->setTouchPriority(priority);
        layer->setTouchMode(kCCTouchesOneByOne);
        layer->setTouchEnabled(true);
        return layer;
    }
    void registerWithTouchDispatcher() override {
        CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(),
                                                                                swallows);
    }
    bool ccTouchBegan(CCTouch*, CCEvent*) override {
        g_events.push_back(name + ".began");
        if (onBegan)
            onBegan();
        return claims;
    }
    void ccTouchMoved(CCTouch*, CCEvent*) override { g_events.push_back(name + ".moved"); }
    void ccTouchEnded(CCTouch*, CCEvent*) override { g_events.push_back(name + ".ended"); }
    void ccTouchCancelled(CCTouch*, CCEvent*) override { g_events.push_back(name + ".cancelled"); }

    std::string name;
    bool claims = true;
    bool swallows = true;
    std::function<void()> onBegan;
};

class TouchDispatch : public ::testing::Test {
protected:
    TouchDispatch() {
        g_events.clear();
        scene = CCScene::create();
        harness.director().runWithScene(scene);
        // The director takes up the scene on a frame; after this step the scene is running, and
        // children added to it enter and register.
        harness.step();
    }
    CCTouchDispatcher* dispatcher() { return harness.director().getTouchDispatcher(); }
    // One touch: began, one move, ended; the events of each phase joined by spaces, phases by " | ".
    std::string gesture() {
        g_events.clear();
        std::string log;
        auto phase = [&log](const std::function<void()>& send) {
            send();
            for (const std::string& e : g_events)
                log += (log.empty() || log.back() == ' ' ? "" : " ") + e;
            // A phase is closed even when nobody heard it, so silence stays visible: one claiming
            // layer gives "a.began | a.moved | a.ended |", and with no listener the three closings
            // alone give " | | |", with its leading blank.
            log += " |";
            g_events.clear();
        };
        phase([this] { harness.touchBegin(CCPoint(10, 10)); });
        phase([this] { harness.touchMove(CCPoint(12, 10)); });
        phase([this] { harness.touchEnd(CCPoint(12, 10)); });
        return log;
    }

    vqtest::EngineHarness harness;
    CCScene* scene = nullptr;
};

struct Registration {
    const char* name;
    int priority;
    bool claims;
    bool swallows;
};

struct OrderCase {
    const char* name;
    std::vector<Registration> registrations;  // in registration order
    std::string expected;
};

class TouchOrder : public TouchDispatch, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(TouchOrder, ReachesHandlersByPriorityClaimAndSwallow) {
    for (const Registration& r : GetParam().registrations) {
        scene->addChild(Recorder::create(r.name, r.priority, r.claims, r.swallows));
    }
    EXPECT_EQ(gesture(), GetParam().expected);
}

// Swallowing counts only together with a claim. In AnUnclaimedTouchIsNotSwallowed, b at -10 is
// asked first and refuses, so its swallow flag has no effect: a gets the touch, and only a hears
// the move and the end.
INSTANTIATE_TEST_SUITE_P(Cases, TouchOrder,
                         ::testing::Values(OrderCase{"LowerPriorityNumberFirst",
                                                     {{"a", 0, true, true}, {"b", -200, true, true}},
                                                     "b.began | b.moved | b.ended |"},
                                           OrderCase{"EqualPriorityNewestFirst",
                                                     {{"a", 0, true, false}, {"b", 0, true, false}},
                                                     "b.began a.began | b.moved a.moved | b.ended a.ended |"},
                                           OrderCase{"WithoutSwallowTheTouchGoesOn",
                                                     {{"a", 0, true, false}, {"b", -10, true, false}},
                                                     "b.began a.began | b.moved a.moved | b.ended a.ended |"},
                                           OrderCase{"AnUnclaimedTouchIsNotSwallowed",
                                                     {{"a", 0, true, true}, {"b", -10, false, true}},
                                                     "b.began a.began | a.moved | a.ended |"},
                                           OrderCase{"NobodyClaimsNobodyFollows",
                                                     {{"a", 0, false, true}, {"b", -10, false, true}},
                                                     "b.began a.began | | |"}),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

TEST_F(TouchDispatch, ChangesDuringADeliveryApplyAfterIt) {
    Recorder* first = Recorder::create("first", -10, true, false);
    Recorder* second = Recorder::create("second", 0, true, false);
    Recorder* added = Recorder::create("added", -20, true, false);
    added->retain();
    scene->addChild(first);
    scene->addChild(second);
    first->onBegan = [this, second, added] {
        second->removeFromParent();  // unregisters during the delivery
        scene->addChild(added);      // registers during the delivery
    };
    harness.touchBegin(CCPoint(1, 1));
    EXPECT_EQ(g_events, (std::vector<std::string>{"first.began"})) << "removed hears nothing, added waits";
    // gesture() starts a new touch, and the hook would otherwise add `added` to the scene a second
    // time.
    first->onBegan = nullptr;
    // The finger must be up before gesture() presses it again, or a cancel for this touch would
    // open the log.
    harness.touchEnd(CCPoint(1, 1));
    EXPECT_EQ(gesture(), "added.began first.began | added.moved first.moved | added.ended first.ended |");
    added->release();
}

TEST_F(TouchDispatch, ADelegateRemovedMidTouchGetsNoEnd) {
    Recorder* layer = Recorder::create("a", 0, true, true);
    scene->addChild(layer);
    harness.touchBegin(CCPoint(1, 1));
    // Switching touch off unregisters the layer while it still holds the claimed touch; the
    // release then reaches nobody, and no cancel stands in for it.
    layer->setTouchEnabled(false);
    harness.touchEnd(CCPoint(1, 1));
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.began"}));
}

TEST_F(TouchDispatch, AFingerThatBeginsAgainCancelsItsLostTouchFirst)
{
    scene->addChild(Recorder::create("a", 0, true, true));
    harness.touchBegin(CCPoint(1, 1));
    harness.touchBegin(CCPoint(5, 5));  // the end of the first press never came
    harness.touchEnd(CCPoint(5, 5));
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.began", "a.cancelled", "a.began", "a.ended"}));
}

TEST_F(TouchDispatch, SetPriorityThroughFindHandlerReordersDelegates) {
    Recorder* a = Recorder::create("a", 0, true, true);
    Recorder* b = Recorder::create("b", -10, true, true);
    scene->addChild(a);
    scene->addChild(b);
    CCTouchHandler* handler = dispatcher()->findHandler(a, true);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->getPriority(), 0);
    dispatcher()->setPriority(-100, a);
    EXPECT_EQ(gesture(), "a.began | a.moved | a.ended |");
    EXPECT_EQ(dispatcher()->findHandler(a)->getPriority(), -100);
}

TEST_F(TouchDispatch, FindHandlerWithPendingSeesRegistrationsMadeDuringADelivery) {
    Recorder* a = Recorder::create("a", 0, true, true);
    Recorder* late = Recorder::create("late", 0, true, true);
    late->retain();
    scene->addChild(a);
    CCTouchHandler* seenPending = nullptr;
    CCTouchHandler* seenNow = nullptr;
    a->onBegan = [&] {
        scene->addChild(late);
        // The delivery is still running, so the new registration is waiting: the lookup that
        // includes pending handlers finds it, the other one does not until the delivery is over.
        seenPending = dispatcher()->findHandler(late, true);
        seenNow = dispatcher()->findHandler(late, false);
    };
    harness.tap(CCPoint(1, 1));
    EXPECT_NE(seenPending, nullptr);
    EXPECT_EQ(seenNow, nullptr);
    EXPECT_NE(dispatcher()->findHandler(late), nullptr);
    late->release();
}

TEST_F(TouchDispatch, SwitchedOffDispatcherDeliversNothingButRemembersTheTouch) {
    scene->addChild(Recorder::create("a", 0, true, true));
    dispatcher()->setDispatchEvents(false);
    EXPECT_EQ(gesture(), " | | |");
    ASSERT_NE(dispatcher()->getLastTouch(), nullptr);
    EXPECT_EQ(dispatcher()->getLastTouch()->getLocation(), CCPoint(12, 10));
    dispatcher()->setDispatchEvents(true);
    EXPECT_EQ(gesture(), "a.began | a.moved | a.ended |");
}

TEST_F(TouchDispatch, StandardDelegatesGetTheUnswallowedTouchesAsASet) {
    class Standard : public CCLayer {
    public:
        void ccTouchesBegan(CCSet* touches, CCEvent*) override {
            began += static_cast<int>(touches->count());
        }
        int began = 0;
    };
    auto* standard = new Standard();
    standard->init();
    // Registered by hand and never put in a scene, so no scene exit unregisters it: the test
    // removes it before giving up the reference it got from new.
    dispatcher()->addStandardDelegate(standard, 0);
    harness.touchBegin(CCPoint(1, 1), 0);
    harness.touchBegin(CCPoint(2, 2), 1);
    // A sum of 2 shows that each press brings only the new touch, not the finger already down.
    EXPECT_EQ(standard->began, 2);
    Recorder* swallower = Recorder::create("s", -10, true, true);
    scene->addChild(swallower);
    harness.touchBegin(CCPoint(3, 3), 2);
    EXPECT_EQ(standard->began, 2) << "swallowed by the targeted layer";
    dispatcher()->removeDelegate(standard);
    standard->release();
}

// What the program does while a document view is open: nestable swaps of the touch dispatcher.
class PrivateDispatcher {
public:
    void push() {
        // Only the step from depth 0 to 1 swaps the dispatcher; a nested push just counts,
        // otherwise it would save the private dispatcher as the one to go back to.
        if (depth_++ > 0)
            return;
        if (!private_) {
            private_ = new CCTouchDispatcher();
            private_->init();
        }
        saved_ = CCDirector::sharedDirector()->getTouchDispatcher();
        saved_->retain();
        install(private_);
    }
    void pop() {
        // An extra pop is ignored: the test for 0 comes first, so the count never drops below
        // zero.
        if (depth_ == 0 || --depth_ > 0)
            return;
        install(saved_);
        saved_->release();
        saved_ = nullptr;
    }
    ~PrivateDispatcher() { CC_SAFE_RELEASE(private_); }

private:
    // Both have to change together: layers register with the director's dispatcher, while the view
    // passes touches to its delegate. With only one changed, touches would go to a dispatcher the
    // new layers are not registered with.
    static void install(CCTouchDispatcher* dispatcher) {
        CCDirector::sharedDirector()->setTouchDispatcher(dispatcher);
        CCEGLView::sharedOpenGLView()->setTouchDelegate(dispatcher);
    }
    int depth_ = 0;
    CCTouchDispatcher* private_ = nullptr;
    CCTouchDispatcher* saved_ = nullptr;
};

TEST_F(TouchDispatch, PrivateDispatcherServesOnlyItsOwnDelegatesUntilTheLastPop) {
    scene->addChild(Recorder::create("screen", 0, true, true));
    PrivateDispatcher swap;
    swap.push();
    // Entering the scene now registers with the private dispatcher, so this layer falls silent
    // after the last pop although it is still in the scene.
    scene->addChild(Recorder::create("document", 0, true, true));
    swap.push();
    EXPECT_EQ(gesture(), "document.began | document.moved | document.ended |");
    swap.pop();
    EXPECT_EQ(gesture(), "document.began | document.moved | document.ended |") << "one pop of two";
    swap.pop();
    EXPECT_EQ(gesture(), "screen.began | screen.moved | screen.ended |");
}

TEST_F(TouchDispatch, LayersRegisterOnEnterParentBeforeChildAndLeaveWithTheirScene) {
    Recorder* parent = Recorder::create("parent", 0, true, false);
    // Both have priority 0, and the parent registers first as it enters. The newest registration
    // is served first, so the child hears each phase before its parent.
    parent->addChild(Recorder::create("child", 0, true, false));
    scene->addChild(parent);
    EXPECT_EQ(gesture(), "child.began parent.began | child.moved parent.moved | child.ended parent.ended |");

    CCScene* cover = CCScene::create();
    harness.director().pushScene(cover);
    // The scene change takes effect on a frame, so the gesture has to wait for this step; the same
    // holds after popScene().
    harness.step();
    EXPECT_EQ(gesture(), " | | |") << "the scene below is not running";
    harness.director().popScene();
    harness.step();
    EXPECT_EQ(gesture(), "child.began parent.began | child.moved parent.moved | child.ended parent.ended |");
}

}  // namespace
