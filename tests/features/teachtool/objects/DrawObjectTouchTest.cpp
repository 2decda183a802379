/*
 * Drives a created object through touches: hit testing, scaling, moving, dragging a vertex,
 * rotating, step-by-step creation and the delayed menu. Most tests start from selectedRectangle(),
 * which creates the object by a drag, selects it on the host and lets one step pass so that its
 * handles exist. Touches go through the harness, and the results are read from the object's
 * position, size, points and children, or from the events the host recorded.
 */
#include "engine/core/CCSprite.h"
#include "features/teachtool/board/objects/vqDrawGeometry.h"
#include "tests/features/teachtool/objects/DrawObjectHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using cocos2d::CCPoint;
using drawobjects_test::HostFixture;
using drawobjects_test::near;

namespace {

// Handles are told from other children by tags above 9999. The list follows child order, which the
// vertex test relies on when it compares whole vectors. An object without children gives an empty
// list.
std::vector<int> handleTags(CTTDrawObjectBase* object) {
    std::vector<int> tags;
    cocos2d::CCArray* children = object->getChildren();
    for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
        int tag = static_cast<cocos2d::CCNode*>(children->objectAtIndex(i))->getTag();
        if (tag > 9999) {
            tags.push_back(tag);
        }
    }
    return tags;
}

class DrawObjectTouch : public ::testing::Test, public HostFixture {
protected:
    // A created, selected rectangle with corners (100, 100) and (300, 200).
    CTTDrawObjectBase* selectedRectangle() {
        host->Start(402);
        drag(CCPoint(100, 100), CCPoint(300, 200));
        // The host's creating pointer is null once the drag has finished the object. If creation
        // is still going on, the result is null and the tests stop at their ASSERT.
        CTTDrawObjectBase* rectangle = host->creating == nullptr ? lastObject() : nullptr;
        host->Select(rectangle);
        harness.step();
        return rectangle;
    }
    CTTDrawObjectBase* lastObject() {
        return static_cast<CTTDrawObjectBase*>(host->getChildren()->lastObject());
    }
};

TEST_F(DrawObjectTouch, SelectedObjectsAreHitAnywhereInTheirFrame) {
    CTTDrawObjectBase* rectangle = selectedRectangle();
    ASSERT_NE(rectangle, nullptr);
    struct Case {
        CCPoint at;
        bool hit;
    };
    // The rectangle covers 100..300 by 100..200. Points 39 outside a corner still hit, while
    // points 70 beyond the left or right side miss.
    const Case cases[] = {
        {{200, 150}, true}, {{61, 61}, true}, {{339, 239}, true}, {{30, 150}, false}, {{370, 100}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(rectangle->HitTest(c.at), c.hit) << c.at.x << "," << c.at.y;
    }
    rectangle->SetSelected(false);
    EXPECT_FALSE(rectangle->HitTest(CCPoint(61, 61))) << "the margin belongs to the selection";
    EXPECT_TRUE(rectangle->HitTest(CCPoint(200, 150)));
}

TEST_F(DrawObjectTouch, SideHandlesScaleAgainstTheOppositeSide) {
    CTTDrawObjectBase* rectangle = selectedRectangle();
    ASSERT_NE(rectangle, nullptr);
    CCPoint leftMiddle(100 - rectangle->frameMargin, 150);

    // The refused drag must leave the handle where it was, since the next drag starts from the
    // same point.
    drag(leftMiddle, CCPoint(350, 150), 1);
    EXPECT_FLOAT_EQ(rectangle->getContentSize().width, 200) << "past the right edge nothing changes";

    // Half way from the handle to the fixed right side halves the width.
    drag(leftMiddle, CCPoint((leftMiddle.x + 300) / 2, 150), 1);
    std::vector<CCPoint> placed = HostFixture::placed(rectangle);
    EXPECT_FLOAT_EQ(rectangle->getContentSize().width, 100);
    EXPECT_FLOAT_EQ(rectangle->getContentSize().height, 100);
    EXPECT_TRUE(near(placed[2], CCPoint(300, 100), 0.05f)) << "the right edge stays";
    // Corner 0 was at the upper left, (100, 200), and has moved halfway toward the fixed right
    // side.
    EXPECT_TRUE(near(placed[0], CCPoint(200, 200), 0.05f));
}

TEST_F(DrawObjectTouch, SmallMovesLeaveTheObjectLargerOnesCarryIt) {
    CTTDrawObjectBase* rectangle = selectedRectangle();
    ASSERT_NE(rectangle, nullptr);
    CCPoint start = rectangle->getPosition();
    // A move of 1.5 on each axis counts as a tap that shook a little. Once a drag is longer, the
    // object moves by the full distance, with nothing taken off for that tolerance.
    drag(CCPoint(200, 150), CCPoint(201.5f, 151.5f));
    EXPECT_TRUE(near(rectangle->getPosition(), start));
    drag(CCPoint(200, 150), CCPoint(230, 140));
    EXPECT_TRUE(near(rectangle->getPosition(), CCPoint(start.x + 30, start.y - 10)));
    EXPECT_FALSE(rectangle->dragging);
}

TEST_F(DrawObjectTouch, DraggingAVertexHidesTheFrameAndMarksTheVertex) {
    CTTDrawObjectBase* rectangle = selectedRectangle();
    ASSERT_NE(rectangle, nullptr);
    std::vector<int> idle = handleTags(rectangle);
    EXPECT_NE(std::find(idle.begin(), idle.end(), 30000), idle.end());
    EXPECT_NE(std::find(idle.begin(), idle.end(), 10001), idle.end());
    CCPoint corner = HostFixture::placed(rectangle)[2];

    harness.touchBegin(corner);
    harness.touchMove(CCPoint(corner.x + 20, corner.y - 20));
    harness.step();
    std::vector<int> dragged = handleTags(rectangle);
    // While a vertex is dragged, the frame and rotation handles give way to one mark per corner,
    // tagged 20000 plus the corner's index, so 20002 belongs to corner 2.
    EXPECT_EQ(dragged, (std::vector<int>{20000, 20001, 20002, 20003}));
    auto* vertex = static_cast<cocos2d::CCSprite*>(rectangle->getChildByTag(20002));
    ASSERT_NE(vertex, nullptr);
    // The size on screen is the sprite's own width times its scale.
    EXPECT_NEAR(vertex->getContentSize().width * vertex->getScale(), rectangle->activeHandleSize, 0.01);
    harness.touchEnd(CCPoint(corner.x + 20, corner.y - 20));
    harness.step();
    EXPECT_EQ(handleTags(rectangle).size(), idle.size());
    EXPECT_TRUE(near(HostFixture::placed(rectangle)[2], CCPoint(corner.x + 20, corner.y - 20), 0.05f));
}

TEST_F(DrawObjectTouch, RotatingStraightAboveTheAnchorKeepsTheObjectUpright) {
    CTTDrawObjectBase* rectangle = selectedRectangle();
    ASSERT_NE(rectangle, nullptr);
    auto* handle = rectangle->getChildByTag(30000);
    ASSERT_NE(handle, nullptr);
    CCPoint at = rectangle->convertToWorldSpace(handle->getPosition());
    CCPoint anchor = rectangle->getPosition();
    harness.touchBegin(at);
    harness.touchMove(CCPoint(anchor.x, at.y + 50));
    // Both checks together also mean that a rectangle has no rotation offset.
    EXPECT_NEAR(rectangle->getRotation(), -rectangle->rotationOffset, 0.01);
    EXPECT_NEAR(rectangle->getRotation(), 0, 0.01);
    harness.touchMove(CCPoint(anchor.x + 200, anchor.y));
    // Rotation counts clockwise from straight up, so a finger level with the anchor on its right
    // gives 90.
    EXPECT_NEAR(rectangle->getRotation(), 90, 0.01);
    harness.touchEnd(CCPoint(anchor.x + 200, anchor.y));
}

TEST_F(DrawObjectTouch, ShortCreationSegmentsAreDroppedAndCreationGoesOn) {
    CTTDrawObjectBase* angle = host->Start(200);
    drag(CCPoint(100, 100), CCPoint(200, 100));
    ASSERT_EQ(angle->points.size(), 2u);
    // This segment is only about 7 long, so its end point is not taken. The object stays in
    // creation, and the next drag from the same corner can supply the third point.
    drag(CCPoint(200, 100), CCPoint(205, 105));
    EXPECT_EQ(angle->points.size(), 2u);
    EXPECT_EQ(angle->state, CTTDrawObjectBase::kCreating);
    EXPECT_EQ(host->creating, angle);
    drag(CCPoint(200, 100), CCPoint(200, 200));
    EXPECT_EQ(angle->state, CTTDrawObjectBase::kCreated);
    EXPECT_EQ(host->events.back(), CTTDrawObjectBase::kEventCreated);
}

TEST_F(DrawObjectTouch, TheListenerPlacesEveryCreationPoint) {
    CTTDrawObjectBase* line = host->Start(101);
    drag(CCPoint(100, 100), CCPoint(200, 100));
    // 3003 is the event the host records when an object asks for a point to be placed.
    int placings = static_cast<int>(std::count(host->events.begin(), host->events.end(), 3003));
    EXPECT_GE(placings, 3) << "touch-down, moves and touch-up each ask";
    EXPECT_EQ(line->state, CTTDrawObjectBase::kCreated);
}

TEST_F(DrawObjectTouch, SelectionShowsTheMenuAfterADelay) {
    CTTDrawObjectBase* rectangle = selectedRectangle();
    ASSERT_NE(rectangle, nullptr);
    rectangle->SetSelected(false);
    // Selecting afresh restarts the wait, because the rectangle was already selected by the
    // helper.
    rectangle->SetSelected(true);
    EXPECT_FALSE(rectangle->menuReady);
    harness.advance(0.15f);
    EXPECT_TRUE(rectangle->menuReady);
    host->Select(nullptr);
    rectangle->SetSelected(false);
    // Deselecting clears the state at once, without a delay, and takes the handles away.
    EXPECT_FALSE(rectangle->menuReady);
    EXPECT_TRUE(handleTags(rectangle).empty());
}

}  // namespace
