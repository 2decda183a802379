/*
 * Drives a scroll view with simulated touches and frames, and checks its offsets, reports and
 * limits. A touch first has to pass a threshold to become a drag; the drag moves the content, and
 * the release starts a glide or a bounce that ends in a settled report. The view under test is its
 * own delegate and keeps each reported offset and action, so tests clear those lists before the
 * part they measure. A static flag shared by all scroll views tells nested ones that the current
 * touch has become a drag.
 */
#include "engine/core/CCScene.h"
#include "engine/core/extensions/CCScrollView.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <vector>

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Records what a scroll view reports, and may narrow its offsets like the program's lists do.
class RecordingScrollView : public CCScrollView, public CCScrollViewDelegate {
public:
    // The view is autoreleased, so it has to be added to a parent to stay alive. The content size
    // comes after initialisation, which sets the size of the visible window.
    static RecordingScrollView* make(CCSize view, CCSize content) {
        auto* v = new RecordingScrollView();
        v->initWithViewSize(view);
        v->autorelease();
        v->setContentSize(content);
        v->setDirection(kCCScrollViewDirectionVertical);
        v->setDelegate(v);
        return v;
    }
    // Reads the offset at the moment of the report, so the list shows the path of the content and
    // not just its end.
    void scrollViewDidScroll(CCScrollView*) override { offsets.push_back(getContentOffset()); }
    void scrollViewDidZoom(CCScrollView*) override {}
    void onScrollViewDidAction(int action) override { actions.push_back(action); }
    CCPoint minContainerOffset() override {
        // Null means the engine's own limit. The view keeps the pointer and not a copy, so the
        // offset it points to must live as long as the limit is used.
        return minOverride ? *minOverride : CCScrollView::minContainerOffset();
    }
    CCPoint maxContainerOffset() override {
        return maxOverride ? *maxOverride : CCScrollView::maxContainerOffset();
    }

    int count(int action) const {
        return static_cast<int>(std::count(actions.begin(), actions.end(), action));
    }
    void clear() {
        offsets.clear();
        actions.clear();
    }
    std::vector<CCPoint> offsets;
    std::vector<int> actions;
    const CCPoint* minOverride = nullptr;
    const CCPoint* maxOverride = nullptr;
};

// A 200x300 vertical view at (100, 100) over content 1000 high: offsets run from y -700 (the top of
// the content shows) to 0 (its bottom shows). At 96 DPI a touch becomes a drag after about 4 points.
class ScrollViewTest : public ::testing::Test {
protected:
    ScrollViewTest() {
        scene = CCScene::create();
        harness.director().runWithScene(scene);
        view = RecordingScrollView::make(CCSize(200, 300), CCSize(200, 1000));
        view->setPosition(100, 100);
        scene->addChild(view);
        // One frame lets the view take its place in the running scene. The reports made by the
        // set-up are then cleared, so a test starts with empty lists at offset 0.
        harness.step();
        view->clear();
    }

    // Drags from one point to another in steps of 20 points.
    void drag(CCPoint from, CCPoint to) {
        // The touch is left down, so callers can look at the view in mid-drag and must send
        // touchEnd themselves.
        harness.touchBegin(from);
        const CCPoint delta = to - from;
        // The length is divided by 20 and cut, with at least one move: 60 points give 3 moves of
        // 20, and 150 give 7 of about 21.
        const int steps = std::max(1, static_cast<int>(delta.getLength() / 20));
        for (int i = 1; i <= steps; ++i)
            harness.touchMove(from + delta * (static_cast<float>(i) / steps));
    }
    // Frames until nothing moves any more (at most five seconds).
    void settle() {
        for (int i = 0; i < 300; ++i) {
            // Rest is judged by the number of offset reports, not by position. The check counts
            // only from the fourth frame on, so a motion that starts a little late is not taken
            // for rest.
            const size_t before = view->offsets.size();
            harness.step();
            if (view->offsets.size() == before && i > 2)
                return;
        }
    }

    vqtest::EngineHarness harness{CCSize(800, 600), 96};
    CCScene* scene = nullptr;
    RecordingScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, TouchesOutsideTheViewOrItsTouchRectAreRefused) {
    // The view covers x 100 to 300 and y 100 to 400. The point (200, 200) is inside it, but a
    // touch rectangle starting at y 300 leaves it out. An empty rectangle refuses the touch; it
    // does not mean that no rectangle is set.
    struct Case {
        const char* name;
        bool setRect;
        CCRect rect;
        CCPoint point;
        bool taken;
    } cases[] = {
        {"inside the view", false, {}, {200, 200}, true},
        {"outside the view", false, {}, {50, 200}, false},
        {"inside the touch rect", true, {100, 150, 200, 100}, {200, 200}, true},
        {"outside the touch rect", true, {100, 300, 200, 100}, {200, 200}, false},
        {"empty touch rect", true, {100, 100, 0, 0}, {200, 200}, false},
    };
    for (const Case& c : cases) {
        RecordingScrollView* v = RecordingScrollView::make(CCSize(200, 300), CCSize(200, 1000));
        v->setPosition(100, 100);
        if (c.setRect)
            v->setTouchViewRect(c.rect, true);
        // Added after the fixture's own view at the same place. Asking this view alone whether it
        // is dragging keeps a touch taken by the other from counting.
        scene->addChild(v);
        harness.touchBegin(c.point);
        EXPECT_EQ(v->isDragging(), c.taken) << c.name;
        harness.touchEnd(c.point);
        v->removeFromParent();
    }
}

TEST_F(ScrollViewTest, OnlyAMoveBeyondTheThresholdIsADrag) {
    struct Case {
        float move;
        bool moved;
    } cases[] = {{2, false}, {4, false}, {6, true}, {40, true}};
    for (const Case& c : cases) {
        harness.touchBegin(CCPoint(200, 200));
        // Checked before the first move, so a flag left over from an earlier touch would show
        // here.
        EXPECT_FALSE(CCScrollView::m_bTouchMovedAll) << "a new touch clears the program-wide flag";
        harness.touchMove(CCPoint(200, 200 + c.move));
        EXPECT_EQ(view->isTouchMoved(), c.moved) << c.move;
        EXPECT_EQ(CCScrollView::m_bTouchMovedAll, c.moved) << c.move;
        // The threshold itself does not move the content.
        EXPECT_EQ(view->getContentOffset(), CCPointZero) << c.move;
        harness.touchEnd(CCPoint(200, 200 + c.move));
        EXPECT_FALSE(CCScrollView::m_bTouchMovedAll) << "the glide after a drag is not the touch moving";
        // The release may have started a glide. It is stopped and the offset put back, so the next
        // case starts from rest.
        view->StopBounce();
        view->setContentOffset(CCPointZero);
    }
}

TEST_F(ScrollViewTest, AViewInsideSeesTheOuterDragUntilTheTouchEnds) {
    // A horizontal strip inside the vertical view's content: a vertical drag over it scrolls the
    // outer view, and the strip learns at its touch end that the touch was a drag.
    struct Strip : CCScrollView {
        void ccTouchEnded(CCTouch* touch, CCEvent* event) override {
            // Read before the base class handles the end of the touch, because by the time that is
            // over the shared flag has been cleared.
            sawDrag = isTouchMoved() || m_bTouchMovedAll;
            ++ends;
            CCScrollView::ccTouchEnded(touch, event);
        }
        bool sawDrag = false;
        int ends = 0;
    };
    auto* strip = new Strip();
    strip->initWithViewSize(CCSize(200, 100));
    strip->autorelease();
    strip->setDirection(kCCScrollViewDirectionHorizontal);
    strip->setContentSize(CCSize(1000, 100));
    view->addChild(strip);
    // With the content at offset 0 the strip covers y 150 to 250 of the screen, so the touches at
    // y 180 begin on it.
    strip->setPosition(0, 50);

    drag(CCPoint(200, 180), CCPoint(200, 240));
    // The strip scrolls sideways and does not count the vertical movement as its own. Only the
    // shared flag tells it that the touch has become a drag.
    EXPECT_FALSE(strip->isTouchMoved());
    EXPECT_TRUE(CCScrollView::m_bTouchMovedAll);
    harness.touchEnd(CCPoint(200, 240));
    EXPECT_TRUE(strip->sawDrag);
    EXPECT_FALSE(CCScrollView::m_bTouchMovedAll);

    view->StopBounce();
    view->setContentOffset(CCPointZero);
    harness.tap(CCPoint(200, 180));
    // The drag and the tap have each ended once on the strip. The tap must read as no drag, or a
    // button inside a list would stop working after the list was scrolled.
    EXPECT_EQ(strip->ends, 2);
    EXPECT_FALSE(strip->sawDrag);
}

TEST_F(ScrollViewTest, DraggingMovesTheContentAlongItsDirectionOnly) {
    view->setContentOffset(CCPoint(0, -700));
    view->clear();
    harness.touchBegin(CCPoint(200, 200));
    harness.touchMove(CCPoint(200, 210));  // becomes a drag
    harness.touchMove(CCPoint(230, 260));
    // The first move of 10 only turns the touch into a drag. The second moves 50 up and 30
    // sideways, and the sideways part is dropped: -700 + 50 = -650.
    EXPECT_EQ(view->getContentOffset(), CCPoint(0, -650));
    EXPECT_EQ(view->getScrollDistance(), CCPoint(0, 50));
    ASSERT_FALSE(view->offsets.empty());
    // An offset report and a moved action come in pairs, so the counts must match.
    EXPECT_EQ(view->count(CCScrollView::kActionMoved), static_cast<int>(view->offsets.size()));
    harness.touchEnd(CCPoint(230, 260));
}

TEST_F(ScrollViewTest, AnimatedOffsetReportsEveryFrameAndEndsOnTheTarget) {
    view->setContentOffsetInDuration(CCPoint(0, -500), 0.3f);
    int frames = 0;
    // The limit of 60 frames ends the loop if the target is never reached exactly.
    for (; frames < 60 && view->getContentOffset() != CCPoint(0, -500); ++frames)
        harness.step();
    EXPECT_EQ(view->getContentOffset(), CCPoint(0, -500));
    // At 60 frames a second 0.3 seconds are 18 frames; the range allows for how the first and last
    // are counted.
    EXPECT_GE(frames, 17);
    EXPECT_LE(frames, 20);
    EXPECT_EQ(static_cast<int>(view->offsets.size()), frames);
    EXPECT_EQ(view->count(CCScrollView::kActionMoved), frames);
    // Monotonic on the way there.
    for (size_t i = 1; i < view->offsets.size(); ++i)
        EXPECT_LT(view->offsets[i].y, view->offsets[i - 1].y);

    view->clear();
    // Once on the target the animation must be over: further frames report nothing.
    harness.steps(5);
    EXPECT_TRUE(view->offsets.empty());

    view->setContentOffset(CCPoint(0, -100), true);
    harness.advance(0.5f);
    EXPECT_EQ(view->getContentOffset(), CCPoint(0, -100));
}

TEST_F(ScrollViewTest, AReleasedPullBouncesBackToTheLimit) {
    // Both limits lie inside the natural range of -700 to 0, so a bounce that ignored the
    // overrides would come to rest somewhere else.
    const CCPoint narrowMin(0, -600);
    const CCPoint narrowMax(0, -100);
    struct Case {
        const char* name;
        CCPoint start;
        float pull;  // upwards drag distance
        const CCPoint* minOverride;
        const CCPoint* maxOverride;
        CCPoint rest;
    } cases[] = {
        {"past the top", {0, -700}, -150, nullptr, nullptr, {0, -700}},
        {"past the bottom", {0, 0}, 150, nullptr, nullptr, {0, 0}},
        {"past an overridden minimum", {0, -600}, -150, &narrowMin, &narrowMax, {0, -600}},
        {"past an overridden maximum", {0, -100}, 150, &narrowMin, &narrowMax, {0, -100}},
    };
    for (const Case& c : cases) {
        view->minOverride = c.minOverride;
        view->maxOverride = c.maxOverride;
        view->setContentOffset(c.start);
        view->clear();
        drag(CCPoint(200, 250), CCPoint(200, 250 + c.pull));
        // Makes sure that the content really left the limit. Otherwise the check after the release
        // would pass without any bounce.
        EXPECT_NE(view->getContentOffset(), c.rest) << c.name << ": pulled beyond while dragging";
        harness.touchEnd(CCPoint(200, 250 + c.pull));
        settle();
        EXPECT_EQ(view->getContentOffset(), c.rest) << c.name;
        ASSERT_FALSE(view->actions.empty());
        // Settled has to be the last action, since a listener may take it as the sign that the
        // offset is final.
        EXPECT_EQ(view->actions.back(), CCScrollView::kActionSettled) << c.name;
    }
}

TEST_F(ScrollViewTest, WithoutBounceOrOverScrollTheContentStopsAtTheLimit) {
    // With bounce off, both ends stop the content even though over-scroll is allowed. With bounce
    // on, each end has its own switch: the start is the top at -700 and the end is the bottom at
    // 0.
    struct Case {
        const char* name;
        bool bounce;
        bool start;
        bool end;
        CCPoint from;
        float pull;
        float limitY;
    } cases[] = {
        {"no bounce, top", false, true, true, {0, -700}, -150, -700},
        {"no bounce, bottom", false, true, true, {0, 0}, 150, 0},
        {"no over-scroll at the start", true, false, true, {0, -700}, -150, -700},
        {"no over-scroll at the end", true, true, false, {0, 0}, 150, 0},
    };
    for (const Case& c : cases) {
        view->setBounceable(c.bounce);
        view->setOverScrollAtStart(c.start);
        view->setOverScrollAtEnd(c.end);
        view->setContentOffset(c.from);
        drag(CCPoint(200, 250), CCPoint(200, 250 + c.pull));
        // Checked during the drag and again after the release, so neither the finger nor the glide
        // may carry the content past the limit.
        EXPECT_EQ(view->getContentOffset().y, c.limitY) << c.name;
        harness.touchEnd(CCPoint(200, 250 + c.pull));
        settle();
        EXPECT_EQ(view->getContentOffset().y, c.limitY) << c.name;
    }
}

TEST_F(ScrollViewTest, AReleasedDragGlidesAndStopBounceEndsIt) {
    view->setContentOffset(CCPoint(0, -700));
    drag(CCPoint(200, 200), CCPoint(200, 300));
    harness.touchEnd(CCPoint(200, 300));
    // Taken before a frame runs, so whatever comes after it is the glide and not the drag.
    const CCPoint released = view->getContentOffset();
    harness.steps(3);
    EXPECT_GT(view->getContentOffset().y, released.y) << "the content glides on";

    settle();
    const CCPoint rest = view->getContentOffset();
    EXPECT_EQ(view->actions.back(), CCScrollView::kActionSettled);
    harness.steps(5);
    // After the settled report the offset must hold still; nothing may start again by itself.
    EXPECT_EQ(view->getContentOffset(), rest);

    // Pulled past the bottom and released, then stopped: no glide or bounce runs on.
    view->setContentOffset(CCPoint(0, 0));
    drag(CCPoint(200, 200), CCPoint(200, 400));
    harness.touchEnd(CCPoint(200, 400));
    // One frame lets the bounce begin, so StopBounce interrupts a motion already under way. It
    // also has to put the content on the limit at once, without further frames.
    harness.step();
    view->StopBounce();
    EXPECT_EQ(view->getContentOffset(), CCPointZero);
    view->clear();
    harness.steps(10);
    EXPECT_TRUE(view->offsets.empty());
}

TEST_F(ScrollViewTest, ChildVisibilityFollowsTheOffset) {
    CCNode* row = CCNode::create();
    row->setContentSize(CCSize(200, 100));
    row->setPosition(0, 900);  // the top row of the content
    view->addChild(row);
    // Children added to the view go into its container, which is what moves when the content
    // scrolls.
    EXPECT_EQ(row->getParent(), view->getContainer());

    // At offset y the window shows the content from -y to -y + 300, and the row lies from 900 to
    // 1000. At -650 it shows 650 to 950, half the row; at -700 it shows 700 to 1000, all of it; at
    // -590 it ends at 890, 10 short.
    struct Case {
        float offsetY;
        bool visible;
        bool fully;
    } cases[] = {{0, false, false}, {-650, true, false}, {-700, true, true}, {-590, false, false}};
    for (const Case& c : cases) {
        view->setContentOffset(CCPoint(0, c.offsetY));
        EXPECT_EQ(view->isNodeVisible(row), c.visible) << c.offsetY;
        EXPECT_EQ(view->IsChildFullyVisible(row), c.fully) << c.offsetY;
    }
}

TEST_F(ScrollViewTest, ZoomKeepsTheMiddleOfTheViewInPlace) {
    view->setMinScale(1);
    view->setMaxScale(3);
    view->setContentOffset(CCPoint(0, -400));
    const CCPoint middle(100, 150);
    // The content point under the middle of the view, here (100, 150 + 400) = (100, 550). Zooming
    // has to move the offset so that the same point stays there.
    const CCPoint before = view->getContainer()->convertToNodeSpace(view->convertToWorldSpace(middle));
    view->setZoomScale(2);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2);
    const CCPoint after = view->getContainer()->convertToNodeSpace(view->convertToWorldSpace(middle));
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    view->setZoomScale(10);
    // A zoom beyond the maximum is cut to 3 and not refused.
    EXPECT_FLOAT_EQ(view->getZoomScale(), 3);
    view->setZoomScale(1, true);
    // Half a second is enough for the animated zoom, which must end on exactly 1.
    harness.advance(0.5f);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1);
}

}  // namespace
