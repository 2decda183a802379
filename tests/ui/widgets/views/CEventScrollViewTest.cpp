#include "ui/widgets/views/CEventScrollView.h"

#include "engine/core/CCTouch.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "tests/ui/UiTestScene.h"
#include "ui/layers/CTouchLayerColor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Notes the long presses of the view.
class PressingView : public CEventScrollView {
public:
    CREATE_FUNC(PressingView);
    void OnLongPress() override { ++presses; }
    int presses = 0;
};

// Consumes touches that begin inside its rectangle.
class OverlayChild : public cocos2d::CCLayer {
public:
    CREATE_FUNC(OverlayChild);
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent*) override {
        return boundingBox().containsPoint(touch->getLocation());
    }
    void ccTouchEnded(cocos2d::CCTouch*, cocos2d::CCEvent*) override { ++ended; }
    int ended = 0;
};

// A 400 x 400 view at (100, 100) over content 400 x 1200, its events recorded without the scroll
// reports (2), which each drag step fires.
class EventScrollViewTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        view = PressingView::create();
        view->setViewSize(CCSize(400, 400));
        view->setContentSize(CCSize(400, 1200));
        view->setDirection(cocos2d::extension::kCCScrollViewDirectionVertical);
        view->setPosition(CCPoint(100, 100));
        view->setContentOffset(CCPoint(0, -800));
        view->SetHandler(&answers, event_selector(Answers::OnEvent), nullptr);
        scene->addChild(view);
        harness.step();
    }
    std::vector<int> Events() const {
        std::vector<int> ids;
        for (int id : answers.ids) {
            if (id != CEventScrollView::kEventScrolled)
                ids.push_back(id);
        }
        return ids;
    }
    void Drag(CCPoint from, CCPoint to) {
        harness.touchBegin(from);
        for (int i = 1; i <= 4; ++i)
            harness.touchMove(from + (to - from) * (i / 4.0f));
        harness.touchEnd(to);
    }

    Answers answers;
    PressingView* view = nullptr;
};

TEST_F(EventScrollViewTest, TellsTapsDoubleTapsAndDragsApart) {
    const struct {
        const char* name;
        int gapMs;
        float secondDx;
        std::vector<int> events;
    } cases[] = {
        {"250 ms apart", 250, 2, {0, 4}},
        {"350 ms apart", 350, 2, {0, 0}},
        {"250 ms apart, a finger away", 250, 40, {0, 0}},
    };
    for (const auto& c : cases) {
        answers.ids.clear();
        advanceMs(1000);
        harness.tap(CCPoint(300, 300));
        advanceMs(c.gapMs);
        harness.tap(CCPoint(300 + c.secondDx, 300));
        EXPECT_EQ(Events(), c.events) << c.name;
    }
    answers.ids.clear();
    advanceMs(1000);
    Drag(CCPoint(300, 200), CCPoint(300, 400));
    EXPECT_EQ(Events(), std::vector<int>{1});
    EXPECT_NE(std::count(answers.ids.begin(), answers.ids.end(), 2), 0);
}

// Touches outside an enclosing area are not the view's; a plain group without an area (a pop-up's holder)
// encloses nothing and takes none away.
TEST_F(EventScrollViewTest, OnlyAncestorsWithAnAreaBoundItsTouches) {
    const struct {
        const char* name;
        CCSize holder;
        std::vector<int> events;
    } cases[] = {{"a plain group", CCSize(0, 0), {0}}, {"an area beside the touch", CCSize(150, 150), {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cocos2d::CCNode* holder = cocos2d::CCNode::create();
        holder->setContentSize(c.holder);
        view->retain();
        view->removeFromParent();
        holder->addChild(view);
        view->release();
        scene->addChild(holder);
        harness.step();
        answers.ids.clear();
        advanceMs(1000);
        harness.tap(CCPoint(300, 300));
        EXPECT_EQ(Events(), c.events);
    }
}

TEST_F(EventScrollViewTest, ZoomsWithTheWheelListAsAPlainScrollView) {
    vqtest::RecordingPlatform wheel;
    vqtest::ScopedService<CPlatformInterface> wheelRegistered{wheel};
    CEventScrollView* other = CEventScrollView::create();
    other->retain();
    EXPECT_EQ(wheel.wheelViews[other], 1);
    other->setMaxScale(2);
    other->SetHandler(&answers, event_selector(Answers::OnEvent), nullptr);
    other->setZoomScale(1.5f);
    EXPECT_NE(std::count(answers.ids.begin(), answers.ids.end(), CEventScrollView::kEventZoomed), 0);
    other->release();
    harness.step();
    EXPECT_EQ(wheel.wheelViews.count(other), 0u);
}

TEST_F(EventScrollViewTest, AHeldTouchIsOneLongPressAndItsReleaseNothing) {
    harness.touchBegin(CCPoint(300, 300));
    advanceMs(600);
    advanceMs(100);
    harness.touchEnd(CCPoint(300, 300));
    EXPECT_EQ(view->presses, 1);
    EXPECT_EQ(Events(), std::vector<int>{});
}

TEST_F(EventScrollViewTest, AnOverlayTakesTouchesFirstAndClosesOnATouchBesideIt) {
    auto addOverlay = [&] {
        cocos2d::CCNode* overlay = cocos2d::CCNode::create();
        OverlayChild* child = OverlayChild::create();
        child->setContentSize(CCSize(50, 50));
        child->setPosition(CCPoint(120, 120));
        overlay->addChild(child);
        scene->addChild(overlay);
        view->SetOverlay(overlay);
        return child;
    };
    OverlayChild* child = addOverlay();
    harness.tap(CCPoint(140, 140));
    EXPECT_EQ(child->ended, 1);
    EXPECT_NE(view->GetOverlay(), nullptr);
    harness.tap(CCPoint(400, 400));
    EXPECT_EQ(view->GetOverlay(), nullptr);
    EXPECT_EQ(Events(), std::vector<int>{});

    // Shown while the finger is down: the release closes it instead of tapping.
    advanceMs(1000);
    harness.touchBegin(CCPoint(300, 300));
    addOverlay();
    harness.touchEnd(CCPoint(300, 300));
    EXPECT_EQ(view->GetOverlay(), nullptr);
    EXPECT_EQ(Events(), std::vector<int>{});
}

TEST_F(EventScrollViewTest, AVerticalDragAtTheEndMovesTheEnclosingCurrentList) {
    auto* list = vqScrollView::create();
    list->setViewSize(CCSize(600, 600));
    list->setContentSize(CCSize(600, 2000));
    list->setDirection(cocos2d::extension::kCCScrollViewDirectionVertical);
    list->setPosition(CCPoint(500, 500));
    list->setContentOffset(CCPoint(0, -1000));
    // Its rows take the touches: the list itself does not follow them.
    list->setTouchEnabled(false);
    scene->addChild(list);
    // A strip that only scrolls sideways and fits its content: it cannot follow a vertical drag.
    CEventScrollView* strip = CEventScrollView::create();
    strip->setViewSize(CCSize(600, 200));
    strip->setContentSize(CCSize(600, 200));
    strip->setDirection(cocos2d::extension::kCCScrollViewDirectionHorizontal);
    strip->setPosition(CCPoint(0, 1200));
    list->addChild(strip);
    SetGlobalParam("curlistview", list);
    harness.step();

    Answers stripEvents;
    strip->SetHandler(&stripEvents, event_selector(Answers::OnEvent), nullptr);
    Drag(CCPoint(800, 800), CCPoint(800, 700));
    EXPECT_FLOAT_EQ(list->getContentOffset().y, -1100);
    EXPECT_FLOAT_EQ(strip->getContentOffset().y, 0);
    // The drag moved the list: it ends as a drag, not as a tap on the strip.
    EXPECT_EQ(std::count(stripEvents.ids.begin(), stripEvents.ids.end(), 0), 0);
    EXPECT_EQ(std::count(stripEvents.ids.begin(), stripEvents.ids.end(), 1), 1);
    // Never past the list's own end.
    advanceMs(1000);
    Drag(CCPoint(800, 700), CCPoint(800, 300));
    EXPECT_FLOAT_EQ(list->getContentOffset().y, -1400);

    // A list that follows the touch itself is not moved twice.
    list->setTouchEnabled(true);
    list->setContentOffset(CCPoint(0, -1000));
    advanceMs(1000);
    const float before = list->getContentOffset().y;
    harness.touchBegin(CCPoint(800, 800));
    harness.touchMove(CCPoint(800, 780));
    harness.touchMove(CCPoint(800, 700));
    EXPECT_FLOAT_EQ(list->getContentOffset().y, before - 80);
    harness.touchEnd(CCPoint(800, 700));
    RemoveGlobalParam("curlistview");
}

}  // namespace
