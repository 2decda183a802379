/*
 * Drives touch layers with simulated touches and a test clock, and compares the phases that
 * registered nodes receive. A table of touch sequences runs on a fresh layer per case; separate
 * tests cover visibility, press scaling, widgets, priorities, the touch area and layers taken out
 * of the tree. Touches enter through the harness, the layer picks a node, and the recorder logs
 * tag and phase in call order. A tap is reported on the frame after the release, so tests step the
 * harness before they expect phase 2.
 */
#include "ui/layers/CTouchLayer.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/layers/vqTouchState.h"

#include "engine/core/CCScene.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/core/CCTouchHandler.h"
#include "engine/core/ui/Widget.h"
#include "testing/EngineHarness.h"
#include "tests/ui/UiTestClock.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCRect;
using cocos2d::CCSize;

namespace {

using Phases = std::vector<std::pair<int, int>>;  // (node tag, phase)

// Both ways of registering, by selector and as an item target, write to the same list, so one
// expected sequence can cover a mix of them.
class PhaseRecorder : public cocos2d::CCObject, public vqItemTouchTarget {
public:
    void OnTouch(CCNode* node, int phase) { phases.emplace_back(node->getTag(), phase); }
    void OnItemTouch(CCNode* node, int phase) override { OnTouch(node, phase); }
    Phases phases;
};

// Selects which registration call AddNode makes for a node.
enum class Reg { Plain, PressScale, CustomScale, Item };

struct NodeSetup {
    int tag;
    CCRect rect;
    Reg reg = Reg::Plain;
};

// One step of a touch script, carried out by Run. WaitMs ignores the point, and so do Frame,
// Unregister and OwnerDrops, which is why some cases pass kIn just to reach the value.
struct Action {
    enum Kind { Begin, Move, End, Cancel, WaitMs, Frame, Unregister, OwnerDrops } kind;
    CCPoint at{};
    int value = 0;  // milliseconds, node tag or touch id
};

class TouchLayerTest : public ::testing::Test {
protected:
    // The DPI goes to the harness at construction, so a test that needs another density must
    // choose it through its fixture's constructor.
    explicit TouchLayerTest(float dpi = 160) : harness(CCSize(1080, 1920), dpi) {}

    void SetUp() override {
        scene = cocos2d::CCScene::create();
        harness.director().runWithScene(scene);
        layer = CTouchLayerColor::create();
        scene->addChild(layer);
        harness.step();
    }
    // These globals outlive a test. A touch area left on, or a claim left by a test that stopped
    // in the middle of a press, would change what the next test's layers accept.
    void TearDown() override {
        g_touchAreaEnabled = false;
        g_claimedTouch = nullptr;
    }

    // A layer that keeps its registration when taken out, over the fixture's, with node 7 on the box.
    // Swallowing whatever it sees: were it to take touches while out, the layer below would get none.
    CTouchLayer* AddKeptLayer(CCNode* holder, const CCRect& box) {
        CTouchLayer* kept = CTouchLayer::create();
        kept->SetKeepsRegistrationWhenTakenOut(true);
        // Together with swallowing, this makes the layer consume touches that hit none of its
        // nodes.
        kept->SetKeepUnhandled(true);
        holder->addChild(kept);
        // Priority -5 comes ahead of a layer at 0, as lower numbers see a touch first.
        kept->SetTouchSwallowAndPriority(true, -5);
        AddNode(kept, {7, box});
        return kept;
    }

    template <class Layer>
    CCNode* AddNode(Layer* to, const NodeSetup& setup) {
        CCNode* node = CCNode::create();
        node->setTag(setup.tag);
        // A plain node is anchored at its lower left corner, so position and size together cover
        // exactly the given rectangle.
        node->setPosition(setup.rect.origin);
        node->setContentSize(setup.rect.size);
        to->addChild(node);
        SEL_TouchNodeHandler handler = touchnode_selector(PhaseRecorder::OnTouch);
        switch (setup.reg) {
            case Reg::Plain:
                to->AddTouchNode(node, &recorder, handler, false);
                break;
            case Reg::PressScale:
                to->AddTouchNode(node, &recorder, handler, true);
                break;
            case Reg::CustomScale:
                // The factors are 2 across and 3 up, different so that a mix-up of the axes would
                // show.
                to->AddTouchNodeWithScale(node, &recorder, handler, 2, 3);
                break;
            case Reg::Item:
                // No selector here: phases arrive through the recorder's OnItemTouch override.
                to->AddItemTouchNode(node, &recorder);
                break;
        }
        return node;
    }

    void Run(const Action& action) {
        switch (action.kind) {
            case Action::Begin:
                harness.touchBegin(action.at, action.value);
                break;
            case Action::Move:
                harness.touchMove(action.at, action.value);
                break;
            case Action::End:
                harness.touchEnd(action.at, action.value);
                break;
            case Action::Cancel:
                harness.touchCancel(action.at, action.value);
                break;
            case Action::WaitMs:
                // The clock moves first and then a single frame runs, so a wait of 600 ms is seen
                // as one long frame and not as many short ones.
                clock.advance(action.value);
                harness.step();
                break;
            case Action::Frame:
                harness.step();
                break;
            case Action::Unregister:
                // Drops the registration but leaves the node in the tree; OwnerDrops does the
                // reverse and never tells the layer directly.
                layer->RemoveTouchNode(layer->getChildByTag(action.value));
                break;
            case Action::OwnerDrops:
                layer->getChildByTag(action.value)->removeFromParent();
                break;
        }
    }

    // Declared before the harness, so it is constructed first and destroyed last.
    UiTestClock clock;
    vqtest::EngineHarness harness;
    cocos2d::CCScene* scene = nullptr;
    CTouchLayerColor* layer = nullptr;
    PhaseRecorder recorder;
};

// One row of the table: the nodes are registered in the listed order, which matters where they
// overlap, then the actions run and the whole log is compared.
struct PhaseCase {
    const char* name;
    float dpi;
    std::vector<NodeSetup> nodes;
    // When false, a press that has already reported a long press reports nothing on release,
    // inside or outside the node.
    bool deliverAfterLongPress;
    std::vector<Action> actions;
    // As the cases use them, 0 is the press, 1 a move inside the node, 101 a move outside it, 100
    // a long press, 2 a tap, and 3 a release or cancel that is no tap.
    Phases expected;
};

// Spans 100 to 300 on both axes, so (170, 150) is still inside and (400, 150) is outside.
const CCRect kBox(100, 100, 200, 200);
// Start of most presses. Moving from here to x = 170 is 20 pixels, past the 10 allowed at 160 DPI;
// at 96 DPI x = 190 is 40 pixels and still a tap, while x = 200 is 50 and no longer one.
const CCPoint kIn(150, 150);

// At 160 DPI 1/16 inch is 10 pixels; at 96 DPI the threshold is half an inch, 48 pixels.
const PhaseCase kPhaseCases[] = {
    {"Tap",
     160,
     {{1, kBox}},
     true,
     {{Action::Begin, kIn}, {Action::End, kIn}, {Action::Frame}},
     {{1, 0}, {1, 2}}},
    {"TapIsDeliveredOnlyOnTheNextTick",
     160,
     {{1, kBox}},
     true,
     {{Action::Begin, kIn}, {Action::End, kIn}},
     {{1, 0}}},
    {"LaterRegisteredNodeWins",
     160,
     {{1, kBox}, {2, CCRect(120, 120, 50, 50)}},
     true,
     {{Action::Begin, kIn}, {Action::End, kIn}, {Action::Frame}},
     {{2, 0}, {2, 2}}},
    {"ItemBackgroundLosesToEarlierNode",
     160,
     {{2, CCRect(120, 120, 50, 50)}, {1, kBox, Reg::Item}},
     true,
     {{Action::Begin, kIn}, {Action::End, kIn}, {Action::Frame}},
     {{2, 0}, {2, 2}}},
    {"ItemBackgroundTakesTheRest",
     160,
     {{2, CCRect(120, 120, 50, 50)}, {1, kBox, Reg::Item}},
     true,
     {{Action::Begin, CCPoint(250, 250)}, {Action::End, CCPoint(250, 250)}, {Action::Frame}},
     {{1, 0}, {1, 2}}},
    {"DragPastThresholdWithoutPressScaleIsNoTap",
     160,
     {{1, kBox}},
     true,
     {{Action::Begin, kIn},
      {Action::Move, CCPoint(170, 150)},
      {Action::End, CCPoint(170, 150)},
      {Action::Frame}},
     {{1, 0}, {1, 1}, {1, 3}}},
    {"DragPastThresholdWithPressScaleStillTaps",
     160,
     {{1, kBox, Reg::PressScale}},
     true,
     {{Action::Begin, kIn},
      {Action::Move, CCPoint(170, 150)},
      {Action::End, CCPoint(170, 150)},
      {Action::Frame}},
     {{1, 0}, {1, 1}, {1, 2}}},
    {"SmallMoveIsStillATap",
     160,
     {{1, kBox}},
     true,
     {{Action::Begin, kIn},
      {Action::Move, CCPoint(155, 150)},
      {Action::End, CCPoint(155, 150)},
      {Action::Frame}},
     {{1, 0}, {1, 1}, {1, 2}}},
    {"LowDpiUsesHalfAnInch",
     96,
     {{1, kBox}},
     true,
     {{Action::Begin, kIn},
      {Action::Move, CCPoint(190, 150)},
      {Action::End, CCPoint(190, 150)},
      {Action::Frame}},
     {{1, 0}, {1, 1}, {1, 2}}},
    {"LowDpiDragBeyondHalfAnInch",
     96,
     {{1, kBox}},
     true,
     {{Action::Begin, kIn},
      {Action::Move, CCPoint(200, 150)},
      {Action::End, CCPoint(200, 150)},
      {Action::Frame}},
     {{1, 0}, {1, 1}, {1, 3}}},
    {"MovedOutAndReleasedOutside",
     160,
     {{1, kBox}},
     true,
     {{Action::Begin, kIn},
      {Action::Move, CCPoint(400, 150)},
      {Action::End, CCPoint(400, 150)},
      {Action::Frame}},
     {{1, 0}, {1, 101}, {1, 3}}},
    {"LongPressThenTap",
     160,
     {{1, kBox}},
     true,
     {{Action::Begin, kIn},
      {Action::WaitMs, kIn, 300},
      {Action::WaitMs, kIn, 300},
      {Action::WaitMs, kIn, 300},
      {Action::End, kIn},
      {Action::Frame}},
     {{1, 0}, {1, 100}, {1, 2}}},
    {"LongPressSilencesRelease",
     160,
     {{1, kBox}},
     false,
     {{Action::Begin, kIn}, {Action::WaitMs, kIn, 600}, {Action::End, kIn}, {Action::Frame}},
     {{1, 0}, {1, 100}}},
    {"LongPressSilencesReleaseOutside",
     160,
     {{1, kBox}},
     false,
     {{Action::Begin, kIn}, {Action::WaitMs, kIn, 600}, {Action::End, CCPoint(400, 150)}, {Action::Frame}},
     {{1, 0}, {1, 100}}},
    {"FiveHundredMsIsNoLongPress",
     160,
     {{1, kBox}},
     true,
     {{Action::Begin, kIn}, {Action::WaitMs, kIn, 500}, {Action::End, kIn}, {Action::Frame}},
     {{1, 0}, {1, 2}}},
    {"NoLongPressAfterDrag",
     160,
     {{1, kBox}},
     true,
     {{Action::Begin, kIn},
      {Action::Move, CCPoint(170, 150)},
      {Action::WaitMs, kIn, 600},
      {Action::Cancel, CCPoint(170, 150)}},
     {{1, 0}, {1, 1}, {1, 3}}},
    {"CancelReportsReleased",
     160,
     {{1, kBox}},
     true,
     {{Action::Begin, kIn}, {Action::Cancel, kIn}, {Action::Frame}},
     {{1, 0}, {1, 3}}},
    {"UnregisteredMidPressGetsNothingMore",
     160,
     {{1, kBox}},
     true,
     {{Action::Begin, kIn}, {Action::Unregister, kIn, 1}, {Action::End, kIn}, {Action::Frame}},
     {{1, 0}}},
    {"UnregisteredWhileTapPendingGetsNoTap",
     160,
     {{1, kBox}},
     true,
     {{Action::Begin, kIn}, {Action::End, kIn}, {Action::Unregister, kIn, 1}, {Action::Frame}},
     {{1, 0}}},
    {"NodeDroppedByOwnerGetsNothingMore",
     160,
     {{1, kBox}},
     true,
     {{Action::Begin, kIn},
      {Action::OwnerDrops, kIn, 1},
      {Action::Move, CCPoint(155, 150)},
      {Action::WaitMs, kIn, 600},
      {Action::End, kIn},
      {Action::Frame}},
     {{1, 0}}},
    {"SecondTouchRefusedWhileTapPending",
     160,
     {{1, kBox}, {2, CCRect(400, 100, 100, 100)}},
     true,
     {{Action::Begin, kIn},
      {Action::End, kIn},
      {Action::Begin, CCPoint(450, 150), 1},
      {Action::End, CCPoint(450, 150), 1},
      {Action::Frame},
      {Action::Frame}},
     {{1, 0}, {1, 2}}},
    {"SecondFingerRefusedWhileFirstIsTracked",
     160,
     {{1, kBox}, {2, CCRect(400, 100, 100, 100)}},
     true,
     {{Action::Begin, kIn},
      {Action::Begin, CCPoint(450, 150), 1},
      {Action::End, CCPoint(450, 150), 1},
      {Action::End, kIn},
      {Action::Frame}},
     {{1, 0}, {1, 2}}},
    {"TouchOutsideEveryNode",
     160,
     {{1, kBox}},
     true,
     {{Action::Begin, CCPoint(600, 600)}, {Action::End, CCPoint(600, 600)}, {Action::Frame}},
     {}},
};

class TouchLayerPhases : public TouchLayerTest, public ::testing::WithParamInterface<PhaseCase> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam can be used this
    // early.
    TouchLayerPhases() : TouchLayerTest(GetParam().dpi) {}
};

TEST_P(TouchLayerPhases, ReportsEachPhaseToTheTouchedNode) {
    const PhaseCase& c = GetParam();
    layer->SetDeliverAfterLongPress(c.deliverAfterLongPress);
    for (const NodeSetup& setup : c.nodes)
        AddNode(layer, setup);
    harness.step();
    for (const Action& action : c.actions)
        Run(action);
    // Comparing the full list also catches extra phases, doubled phases and a wrong order.
    EXPECT_EQ(recorder.phases, c.expected);
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TouchLayerPhases, ::testing::ValuesIn(kPhaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchLayerTest, HiddenOwnFlagIsNotHitButHiddenParentIs) {
    CCNode* hidden = AddNode(layer, {1, kBox});
    hidden->setVisible(false);
    harness.tap(kIn);
    harness.step();
    EXPECT_TRUE(recorder.phases.empty());

    CCNode* parent = CCNode::create();
    // Only the parent is hidden; the child's own flag stays on, and that flag is what decides the
    // hit.
    parent->setVisible(false);
    layer->addChild(parent);
    CCNode* child = CCNode::create();
    child->setTag(2);
    child->setPosition(kBox.origin);
    child->setContentSize(kBox.size);
    parent->addChild(child);
    layer->AddTouchNode(child, &recorder, touchnode_selector(PhaseRecorder::OnTouch), false);
    harness.tap(kIn);
    harness.step();
    EXPECT_EQ(recorder.phases, (Phases{{2, 0}, {2, 2}}));
}

TEST_F(TouchLayerTest, NodeOutsideTheRunningSceneIsNotHit) {
    CCNode* loose = CCNode::create();
    // Large enough to cover the tapped point, so the miss comes from the node having no place in
    // the running scene, not from its bounds.
    loose->setContentSize(CCSize(2000, 2000));
    loose->setTag(1);
    layer->AddTouchNode(loose, &recorder, touchnode_selector(PhaseRecorder::OnTouch), false);
    harness.tap(kIn);
    harness.step();
    EXPECT_TRUE(recorder.phases.empty());
}

TEST_F(TouchLayerTest, PressFeedbackScalesAndRestores) {
    CCNode* pressScaled = AddNode(layer, {1, kBox, Reg::PressScale});
    CCNode* custom = AddNode(layer, {2, CCRect(400, 100, 100, 100), Reg::CustomScale});
    harness.step();

    harness.touchBegin(kIn);
    EXPECT_FLOAT_EQ(pressScaled->getScaleX(), 1.1f);
    harness.touchMove(CCPoint(600, 150));  // outside: back to normal while outside
    EXPECT_FLOAT_EQ(pressScaled->getScaleX(), 1.0f);
    harness.touchMove(kIn);
    EXPECT_FLOAT_EQ(pressScaled->getScaleY(), 1.1f);
    // Scale is restored at the release itself, before the frame that reports the tap.
    harness.touchEnd(kIn);
    EXPECT_FLOAT_EQ(pressScaled->getScaleX(), 1.0f);
    // Delivers the pending tap. Without this frame the layer would refuse the next press, as it
    // takes no new touch while a tap waits.
    harness.step();

    harness.touchBegin(CCPoint(450, 150));
    EXPECT_FLOAT_EQ(custom->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(custom->getScaleY(), 3.0f);
    harness.touchMove(CCPoint(900, 150));  // a custom scale holds until release
    EXPECT_FLOAT_EQ(custom->getScaleX(), 2.0f);
    harness.touchEnd(CCPoint(900, 150));
    EXPECT_FLOAT_EQ(custom->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(custom->getScaleY(), 1.0f);
}

TEST_F(TouchLayerTest, RegisteringAgainReplacesTheRecord) {
    CCNode* node = AddNode(layer, {1, kBox});
    PhaseRecorder other;
    // Same node, new target: the tap must reach the new target and not the first one, so the
    // second call replaces the record instead of adding another.
    layer->AddTouchNode(node, &other, touchnode_selector(PhaseRecorder::OnTouch), false);
    harness.tap(kIn);
    harness.step();
    EXPECT_TRUE(recorder.phases.empty());
    EXPECT_EQ(other.phases, (Phases{{1, 0}, {1, 2}}));
}

TEST_F(TouchLayerTest, FirstLayerToSeeTheTouchClaimsIt) {
    // Neither layer swallows, so both see the touch; only the first (lowest number) hits a node.
    CTouchLayerColor* front = CTouchLayerColor::create();
    scene->addChild(front);
    front->EnableTouchWithPriority(-10);
    layer->EnableTouchWithPriority(0);
    AddNode(layer, {1, kBox});
    AddNode(front, {2, kBox});
    harness.step();
    harness.tap(kIn);
    harness.step();
    EXPECT_EQ(recorder.phases, (Phases{{2, 0}, {2, 2}}));
    // The claim lasts no longer than the touch; left set, it would stop later touches from being
    // taken.
    EXPECT_EQ(g_claimedTouch, nullptr);
}

// Logs the event types a widget sends to its own listener, apart from the node phases.
class WidgetEvents : public cocos2d::CCObject {
public:
    void OnTouch(cocos2d::CCObject*, int type) { types.push_back(type); }
    std::vector<int> types;
};

TEST_F(TouchLayerTest, WidgetsGetTheirOwnTouchesBeforeNodes) {
    AddNode(layer, {1, kBox});
    cocos2d::ui::Widget* widget = cocos2d::ui::Widget::create();
    widget->setTouchEnabled(true);
    // The start point and the later move to (160, 150) are inside both this widget and node 1, so
    // the two compete for the same touch.
    widget->setSize(CCSize(100, 100));
    widget->setPosition(CCPoint(120, 120));
    layer->addChild(widget);
    WidgetEvents events;
    widget->addTouchEventListener(&events, toucheventselector(WidgetEvents::OnTouch));
    layer->AddTouchWidget(widget);
    harness.step();

    harness.touchBegin(kIn);
    // A press taken by a widget claims the touch just as one taken by a node does.
    EXPECT_EQ(g_claimedTouch != nullptr, true);
    harness.touchMove(CCPoint(160, 150));
    harness.touchEnd(CCPoint(160, 150));
    harness.step();
    EXPECT_EQ(events.types, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(recorder.phases.empty());
    EXPECT_EQ(g_claimedTouch, nullptr);

    layer->RemoveTouchNode(widget);  // the node under it takes the next tap
    harness.tap(kIn);
    harness.step();
    EXPECT_EQ(recorder.phases, (Phases{{1, 0}, {1, 2}}));
}

// Keeps touches that hit nothing and counts how often it is asked, so tests can tell "offered and
// kept" from "never offered".
class BlockingLayer : public CTouchLayerColor {
public:
    // Gives the class its own create(); the inherited one would build a plain CTouchLayerColor
    // without this override.
    CREATE_FUNC(BlockingLayer);
    bool KeepUnhandledTouch(cocos2d::CCTouch*) override {
        ++asked;
        return true;
    }
    int asked = 0;
};

TEST_F(TouchLayerTest, SwallowingLayerThatKeepsUnhandledTouchesBlocksLowerLayers) {
    AddNode(layer, {1, kBox});
    BlockingLayer* blocker = BlockingLayer::create();
    scene->addChild(blocker);
    // The blocker has no nodes and sits far ahead of the fixture's layer, so the tap ends up
    // unhandled there and is held back from node 1.
    blocker->EnsureTouchPriority(-210);
    harness.step();
    harness.tap(kIn);
    harness.step();
    // Asked once for the whole tap, not again for the release.
    EXPECT_EQ(blocker->asked, 1);
    EXPECT_TRUE(recorder.phases.empty());

    // The same tap gets through once the blocker is gone, which shows that the blocker was what
    // stopped it.
    blocker->removeFromParent();
    harness.step();
    harness.tap(kIn);
    harness.step();
    EXPECT_EQ(recorder.phases, (Phases{{1, 0}, {1, 2}}));
}

TEST_F(TouchLayerTest, TouchOutsideTheTouchAreaHitsNothingButIsOfferedToKeep) {
    BlockingLayer* blocker = BlockingLayer::create();
    scene->addChild(blocker);
    blocker->EnsureTouchPriority(-10);
    AddNode(blocker, {1, kBox});
    harness.step();
    g_touchAreaEnabled = true;
    // Covers 500 to 600 on both axes. The tap at (150, 150) is on node 1 but outside this area, so
    // the node is not hit.
    g_touchArea = CCRect(500, 500, 100, 100);

    harness.tap(kIn);
    harness.step();
    EXPECT_TRUE(recorder.phases.empty());
    EXPECT_EQ(blocker->asked, 1);
    // The location is recorded even for a touch that falls outside the area.
    EXPECT_EQ(g_lastTouchLocation, kIn);

    // Now the whole 1080 by 1920 screen, so the same tap reaches the node.
    g_touchArea = CCRect(0, 0, 1080, 1920);
    harness.tap(kIn);
    harness.step();
    EXPECT_EQ(recorder.phases, (Phases{{1, 0}, {1, 2}}));
}

TEST_F(TouchLayerTest, PlainTouchLayerKeepsItsOwnLastLocation) {
    CTouchLayer* plain = CTouchLayer::create();
    scene->addChild(plain);
    plain->SetTouchSwallowAndPriority(true, -5);
    AddNode(plain, {7, kBox});
    harness.step();
    // A marker no tap in this test produces; finding it unchanged afterwards proves the plain
    // layer left the shared location alone.
    g_lastTouchLocation = CCPoint(-1, -1);

    harness.tap(CCPoint(160, 170));
    harness.step();
    EXPECT_EQ(recorder.phases, (Phases{{7, 0}, {7, 2}}));
    EXPECT_EQ(plain->GetLastTouchLocation(), CCPoint(160, 170));
    EXPECT_EQ(g_lastTouchLocation, CCPoint(-1, -1));
}

TEST_F(TouchLayerTest, ChangingPriorityOfARunningLayerTakesEffect) {
    // The plain layer starts behind the colour layer, then moves in front of it.
    CTouchLayer* plain = CTouchLayer::create();
    scene->addChild(plain);
    plain->SetTouchSwallowAndPriority(true, 10);
    // 0 comes before the plain layer's 10, so the first tap goes to node 1 although both nodes
    // cover the point.
    layer->EnsureTouchPriority(0);
    AddNode(plain, {7, kBox});
    AddNode(layer, {1, kBox});
    harness.step();

    harness.tap(kIn);
    harness.step();
    // Goes from 10 to -10 while the layer is running, with no step before the next tap: the new
    // order has to hold at once, and the second tap goes to node 7.
    plain->SetTouchSwallowAndPriority(true, -10);
    harness.tap(kIn);
    harness.step();
    EXPECT_EQ(recorder.phases, (Phases{{1, 0}, {1, 2}, {7, 0}, {7, 2}}));
}

// A layer taken out of its screen with a tap pending drops that tap, whether its timer went with it or was
// only paused, and back in it takes the next touch at once: it neither waits for the dropped tap forever nor
// lets the paused one land in the middle of the next press.
TEST_F(TouchLayerTest, ALayerTakenOutWithATapPendingTakesTheNextTapWhenBack) {
    for (bool keepsRegistration : {false, true}) {
        for (bool cleanup : {true, false}) {
            SCOPED_TRACE(std::string(keepsRegistration ? "kept registered, " : "ordinary, ") +
                         (cleanup ? "removed with cleanup" : "removed without cleanup"));
            recorder.phases.clear();
            CTouchLayer* other = CTouchLayer::create();
            other->SetKeepsRegistrationWhenTakenOut(keepsRegistration);
            scene->addChild(other);
            AddNode(other, {7, kBox});
            harness.step();

            harness.tap(kIn);
            // No frame has run since the release, so the tap is still waiting; the rest of the
            // round depends on that.
            ASSERT_TRUE(other->IsTapPending());
            // The parent's reference goes with the removal, so this one keeps the layer alive
            // until the scene holds it again.
            other->retain();
            other->removeFromParentAndCleanup(cleanup);
            // A frame while the layer is out: a tap that had not been dropped could be reported
            // here.
            harness.step();
            scene->addChild(other);
            other->release();
            harness.touchBegin(kIn);
            harness.step();
            // The first 0 belongs to the dropped tap and the second to the new press. A 2 after
            // either would mean that the old tap was still delivered.
            EXPECT_EQ(recorder.phases, (Phases{{7, 0}, {7, 0}}))
                << "the new press is taken, and only pressed";
            harness.touchEnd(kIn);
            harness.step();
            EXPECT_EQ(recorder.phases, (Phases{{7, 0}, {7, 0}, {7, 2}}));
            // Ends the round cleanly. In the rounds that keep the registration, removal alone
            // leaves the layer with the dispatcher, so it must be dropped while the layer is still
            // alive.
            other->retain();
            other->removeFromParent();
            other->DropRegistration();
            other->release();
        }
    }
}

// A layer kept registered while a reused cell holding it is out of the table: its place with the dispatcher
// stays, yet out of the screen it neither takes nor blocks a touch, and a press it held when taken out ends
// with nothing more; back in, it takes taps again. Leaving with the whole screen, or dropped, it goes.
TEST_F(TouchLayerTest, ALayerKeptWhenTakenOutHoldsItsPlaceButNoTouchUntilBack) {
    cocos2d::CCTouchDispatcher* dispatcher = harness.director().getTouchDispatcher();
    CCNode* holder = CCNode::create();
    scene->addChild(holder);
    CTouchLayer* kept = AddKeptLayer(holder, kBox);
    // Spans x from 400 to 500, clear of node 7, so a tap at (450, 150) can be answered by this
    // layer alone.
    AddNode(layer, {1, CCRect(400, 100, 100, 100)});
    harness.step();
    // Held to compare by identity later: the layer must keep this very handler, not get a new one
    // when it returns.
    cocos2d::CCTouchHandler* registration = dispatcher->findHandler(kept);
    ASSERT_NE(nullptr, registration);

    harness.touchBegin(kIn);
    kept->retain();
    kept->removeFromParent();
    EXPECT_EQ(registration, dispatcher->findHandler(kept)) << "taken out, it keeps its registration";
    harness.touchEnd(kIn);
    harness.step();
    // The kept layer is ahead and swallows whatever it sees, so node 1 gets this tap only if the
    // kept layer ignores touches while out.
    harness.tap(CCPoint(450, 150));
    harness.step();
    EXPECT_EQ(recorder.phases, (Phases{{7, 0}, {1, 0}, {1, 2}}))
        << "the held press ends with nothing more and the layer below gets the next tap";

    holder->addChild(kept);
    kept->release();
    harness.step();
    EXPECT_EQ(registration, dispatcher->findHandler(kept));
    recorder.phases.clear();
    harness.tap(kIn);
    harness.step();
    EXPECT_EQ(recorder.phases, (Phases{{7, 0}, {7, 2}})) << "back in, it takes taps";

    kept->retain();
    kept->removeFromParent();
    // Needed as a separate call, because for a kept layer removal from the parent does not end the
    // registration.
    kept->DropRegistration();
    EXPECT_EQ(nullptr, dispatcher->findHandler(kept)) << "dropped by its owner";
    holder->addChild(kept);
    kept->release();
    harness.step();
    EXPECT_NE(nullptr, dispatcher->findHandler(kept)) << "put in again, it registers again";

    kept->retain();
    // Replaces the whole screen while the layer is still in it. Unlike removal from its holder,
    // this must end the registration; the extra reference keeps the layer valid for the lookup.
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    EXPECT_EQ(nullptr, dispatcher->findHandler(kept)) << "leaving with its screen, it leaves the dispatcher";
    kept->release();
}

// A kept layer set aside in the tree instead of taken out (its holder hidden and its timers stopped, as a
// table sets a freed cell aside): it takes no touch meanwhile, a tap it had yet to report or a press it held
// ends with nothing, and shown again it takes the next tap as a fresh layer.
TEST_F(TouchLayerTest, AKeptLayerSetAsideUnderAHiddenNodeTakesNoTouchAndComesBackFresh) {
    // What the layer was doing at the moment it is set aside.
    enum class Before { kNothing, kPendingTap, kHeldPress };
    struct Case {
        const char* name;
        Before before;
        // The full log since the round began. The 0 for node 7 comes from the press made before
        // the layer was set aside, and the two entries for node 1 from the tap made afterwards.
        Phases whileAside;
    } cases[] = {
        {"idle", Before::kNothing, {{1, 0}, {1, 2}}},
        {"a tap yet to report", Before::kPendingTap, {{7, 0}, {1, 0}, {1, 2}}},
        {"a press held", Before::kHeldPress, {{7, 0}, {1, 0}, {1, 2}}},
    };
    // Same box as node 7 of the kept layer, so a tap there goes to whichever layer takes it and
    // the tag tells them apart.
    AddNode(layer, {1, kBox});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.phases.clear();
        CCNode* holder = CCNode::create();
        scene->addChild(holder);
        CTouchLayer* kept = AddKeptLayer(holder, kBox);
        harness.step();

        if (c.before == Before::kPendingTap) {
            harness.tap(kIn);
            ASSERT_TRUE(kept->IsTapPending());
        } else if (c.before == Before::kHeldPress) {
            harness.touchBegin(kIn);
        }
        holder->setVisible(false);
        // Stops the timers of the holder and its children but leaves them in the tree, so the kept
        // layer is never told that it was taken out.
        holder->cleanup();
        // The finger lifts only after the layer was set aside, and node 7 must hear nothing of it.
        if (c.before == Before::kHeldPress)
            harness.touchEnd(kIn);
        // Thirty frames leave room for a late tap to show up, where one frame could miss it.
        harness.steps(30);
        harness.tap(kIn);
        harness.steps(30);
        EXPECT_EQ(recorder.phases, c.whileAside) << "set aside, the layer below gets the tap";

        recorder.phases.clear();
        holder->setVisible(true);
        harness.tap(kIn);
        harness.steps(30);
        EXPECT_EQ(recorder.phases, (Phases{{7, 0}, {7, 2}})) << "shown again, it takes taps";

        // Holds the layer until its registration is dropped; otherwise it would stay with the
        // dispatcher, ahead of the next round's layers.
        kept->retain();
        holder->removeFromParent();
        kept->removeFromParent();
        kept->DropRegistration();
        kept->release();
    }
}

}  // namespace
