#include "ui/widgets/vqScrollStrips.h"

#include "engine/core/CCNode.h"
#include "engine/core/extensions/CCScrollView.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <vector>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::extension::CCScrollView;

namespace {

// A header strip and rows of 300 wide views over content of the given width: offsets run from
// 300 - width to 0.
class ScrollStrips : public ::testing::Test {
protected:
    CCScrollView* Strip(float contentWidth) {
        CCNode* content = CCNode::create();
        content->setContentSize(CCSize(contentWidth, 50));
        CCScrollView* strip = CCScrollView::create(CCSize(300, 50), content);
        strip->setDirection(cocos2d::extension::kCCScrollViewDirectionHorizontal);
        strip->setBounceable(false);
        strip->setTouchEnabled(false);
        strip->retain();
        kept.push_back(strip);
        held.push_back(strip);
        return strip;
    }
    void Table(float contentWidth, int rows) {
        strips = vqScrollStrips::create();
        strips->retain();
        kept.push_back(strips);
        strips->SetHeader(Strip(contentWidth));
        for (int i = 0; i < rows; ++i)
            strips->AddRow(Strip(contentWidth));
    }
    std::vector<float> Offsets() const {
        std::vector<float> found;
        for (CCScrollView* strip : held)
            found.push_back(strip->getContentOffset().x);
        return found;
    }
    // A sideways drag from x 500 by the steps, released at its last point.
    void Drag(const std::vector<float>& steps, bool inside = true) {
        CCPoint point(500, 100);
        strips->Begin(point);
        for (float step : steps) {
            point.x += step;
            strips->Move(point, inside);
        }
        strips->End(inside);
    }

    void TearDown() override {
        for (cocos2d::CCObject* object : kept)
            object->release();
    }

    vqtest::EngineHarness harness;
    // Every object made, held until the test ends (the frames drain the autorelease pool).
    std::vector<cocos2d::CCObject*> kept;
    std::vector<CCScrollView*> held;
    vqScrollStrips* strips = nullptr;
};

// Every strip moves by the same amount and is held within its own ends; a table that fits its view does
// not move at all.
TEST_F(ScrollStrips, AllStripsMoveTogetherWithinTheirEnds) {
    const struct {
        float contentWidth;
        std::vector<float> moves;
        float offset;
        bool held;
    } cases[] = {
        {1000, {-200}, -200, false},
        {1000, {-200, -600}, -700, true},
        {1000, {50}, 0, true},
        {1000, {-300, 120}, -180, false},
        {200, {-100}, 0, false},
    };
    for (const auto& c : cases) {
        held.clear();
        Table(c.contentWidth, 3);
        bool wasHeld = false;
        for (float dx : c.moves)
            wasHeld = strips->ScrollColumnsBy(dx);
        EXPECT_EQ(wasHeld, c.held) << c.contentWidth << " " << c.moves.size();
        for (float offset : Offsets())
            EXPECT_FLOAT_EQ(offset, c.offset) << c.contentWidth << " " << c.moves.size();
        EXPECT_FLOAT_EQ(strips->Offset(), c.offset);
    }
}

// A mostly upward drag moves nothing; a sideways one moves only while it is over the rows.
TEST_F(ScrollStrips, OnlySidewaysStepsOverTheRowsMove) {
    Table(1000, 2);
    strips->Begin(CCPoint(500, 100));
    EXPECT_FALSE(strips->Move(CCPoint(490, 160), true));
    EXPECT_FALSE(strips->Move(CCPoint(440, 170), false));
    EXPECT_TRUE(strips->Move(CCPoint(400, 175), true));
    for (float offset : Offsets())
        EXPECT_FLOAT_EQ(offset, -40);
}

// After the release the strips coast on in the drag's direction, slower each frame, until the speed falls
// under a point a frame; all strips stay together.
TEST_F(ScrollStrips, AReleaseCoastsOnSlowerEachFrameAndStops) {
    Table(5000, 2);
    Drag({-10, -20, -30});
    ASSERT_TRUE(strips->coasting());
    float before = Offsets()[0];
    float lastStep = 30;
    int frames = 0;
    while (strips->coasting() && frames < 600) {
        harness.step();
        ++frames;
        const float step = before - Offsets()[0];
        EXPECT_GT(step, 0) << frames;
        EXPECT_LT(step, lastStep) << frames;
        lastStep = step;
        before = Offsets()[0];
    }
    EXPECT_FALSE(strips->coasting());
    EXPECT_LT(frames, 600);
    EXPECT_LT(Offsets()[0], -60 - 30);
    const std::vector<float> rested = Offsets();
    harness.steps(10);
    EXPECT_EQ(Offsets(), rested);
    for (float offset : rested)
        EXPECT_FLOAT_EQ(offset, rested[0]);
}

// A coast that meets the end stops there at once, without bouncing; a release outside the rows, after an
// upward drag or a cancelled touch does not coast.
TEST_F(ScrollStrips, CoastingEndsAtTheEndAndOnlyAfterASidewaysDragOverTheRows) {
    Table(400, 1);
    Drag({-40, -50});
    harness.steps(3);
    EXPECT_FALSE(strips->coasting());
    for (float offset : Offsets())
        EXPECT_FLOAT_EQ(offset, -100);
    harness.steps(5);
    EXPECT_FLOAT_EQ(Offsets()[0], -100);

    held.clear();
    Table(5000, 1);
    Drag({-40, -50}, false);
    EXPECT_FALSE(strips->coasting());
    strips->Begin(CCPoint(500, 100));
    strips->Move(CCPoint(495, 200), true);
    strips->End(true);
    EXPECT_FALSE(strips->coasting());
    strips->Begin(CCPoint(500, 100));
    strips->Move(CCPoint(450, 100), true);
    strips->Cancel();
    strips->End(true);
    EXPECT_FALSE(strips->coasting());
}

// A row added while the table is scrolled starts where the header is; a row taken out no longer moves.
TEST_F(ScrollStrips, RowsJoinAtTheHeadersOffsetAndLeaveWhenTakenOut) {
    Table(1000, 1);
    strips->ScrollColumnsBy(-250);
    CCScrollView* late = Strip(1000);
    late->setContentOffset(CCPoint(strips->Offset(), 0), false);
    strips->AddRow(late);
    strips->RemoveRow(held[1]);
    strips->ScrollColumnsBy(-100);
    EXPECT_FLOAT_EQ(held[0]->getContentOffset().x, -350);
    EXPECT_FLOAT_EQ(held[1]->getContentOffset().x, -250);
    EXPECT_FLOAT_EQ(late->getContentOffset().x, -350);
}

// An owner that goes while its strips coast detaches them: the glide stops and its strips stay where
// they are.
TEST_F(ScrollStrips, ADetachedGlideStopsAndMovesNothing) {
    Table(5000, 2);
    Drag({-20, -30});
    ASSERT_TRUE(strips->coasting());
    strips->Detach();
    const std::vector<float> rested = Offsets();
    harness.steps(10);
    EXPECT_FALSE(strips->coasting());
    EXPECT_EQ(Offsets(), rested);
    EXPECT_FALSE(strips->ScrollColumnsBy(-10));
}

// A row that reaches its end before the header is held there, and the move reports it.
TEST_F(ScrollStrips, ARowShorterThanTheHeaderIsHeldAtItsOwnEnd) {
    Table(1000, 0);
    CCScrollView* shorter = Strip(600);
    strips->AddRow(shorter);
    EXPECT_TRUE(strips->ScrollColumnsBy(-500));
    EXPECT_FLOAT_EQ(held[0]->getContentOffset().x, -500);
    EXPECT_FLOAT_EQ(shorter->getContentOffset().x, -300);
}

}  // namespace
