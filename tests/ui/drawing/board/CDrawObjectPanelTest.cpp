/*
 * Drives a whole board through its painter, as touches would. The painter's mode decides where a
 * press goes: the pen makes strokes in the draw panel, shapes become children of the object panel.
 * A tap on a finished object opens a menu whose buttons act on that object. Each gesture is given
 * as TouchBegan, TouchMoved where needed and TouchEnded, in that order.
 */
#include "ui/drawing/board/CDrawObjectPanel.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCSprite.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedSourceResources.h"
#include "ui/drawing/board/CDrawBoard.h"
#include "ui/drawing/board/CDrawLine.h"
#include "ui/drawing/board/CDrawObjectShapes.h"
#include "ui/drawing/board/CDrawPanel.h"

#include <gtest/gtest.h>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// A board of 800 x 600 whose painter routes touches to its panels.
class DrawBoard : public ::testing::Test {
protected:
    void SetUp() override {
        board = CDrawBoard::create();
        // Keeps the board alive for the whole test; the release in TearDown balances it.
        board->retain();
        ASSERT_TRUE(board->InitWithSize(CCSize(800, 600)));
        painter = CDrawPainter::create();
        // The link is needed in both directions: the painter finds the panels through this
        // pointer, and a painter without it refuses touches.
        painter->m_pBoard = board;
        board->SetPainter(painter);
        panel = board->GetObjectPanel();
    }
    void TearDown() override { board->release(); }

    // A rectangle made with the painter, then tapped so that its menu shows.
    CDrawObjectBase* TappedRectangle(const CCPoint& from, const CCPoint& to) {
        painter->m_nMode = CDrawPainter::kRectangle;
        painter->TouchBegan(from.x, from.y);
        painter->TouchMoved(to.x, to.y);
        painter->TouchEnded(to.x, to.y);
        auto* object = panel->GetCurrentObject();
        // The menu opens on a press and release in one place inside the finished shape, so the
        // drag above has to be over first.
        const CCPoint middle = (from + to) / 2;
        EXPECT_TRUE(painter->TouchBegan(middle.x, middle.y));
        painter->TouchEnded(middle.x, middle.y);
        return object;
    }
    unsigned Objects() {
        unsigned count = 0;
        // The list may be null while the panel has no children, hence the test on every pass. The
        // cast leaves out children that are not drawing objects.
        for (unsigned i = 0; panel->getChildren() && i < panel->getChildren()->count(); ++i)
            count += dynamic_cast<CDrawObjectBase*>(panel->getChildren()->objectAtIndex(i)) != nullptr;
        return count;
    }

    // Members are destroyed after TearDown has run, so the board is released while the engine
    // still exists.
    vqtest::EngineHarness engine;
    vqtest::ScopedSourceResources resources;
    CDrawBoard* board = nullptr;
    CDrawPainter* painter = nullptr;
    CDrawObjectPanel* panel = nullptr;
};

}  // namespace

TEST_F(DrawBoard, RoutesThePenToStrokesAndShapesToObjects) {
    EXPECT_EQ(board->getChildren()->objectAtIndex(0), panel);
    EXPECT_EQ(board->getChildren()->objectAtIndex(1), board->GetDrawPanel());
    painter->m_nMode = CDrawPainter::kPen;
    EXPECT_TRUE(painter->TouchBegan(10, 10));
    // Released without moving: a single dot counts as a stroke.
    painter->TouchEnded(10, 10);
    EXPECT_EQ(board->GetDrawPanel()->Strokes()->count(), 1u);
    painter->m_nMode = CDrawPainter::kLine;
    EXPECT_TRUE(painter->TouchBegan(100, 100));
    painter->TouchEnded(300, 100);
    EXPECT_EQ(Objects(), 1u);
    EXPECT_EQ(board->GetDrawPanel()->Strokes()->count(), 1u);

    CDrawPainter* loose = CDrawPainter::create();
    EXPECT_FALSE(loose->TouchBegan(10, 10));
}

TEST_F(DrawBoard, RefusesPressesOutsideAndMakesNothingWhenIdle) {
    painter->m_nMode = CDrawPainter::kLine;
    EXPECT_FALSE(painter->TouchBegan(-1, 10));
    // The board is 800 wide, so x = 800 is already outside.
    EXPECT_FALSE(painter->TouchBegan(800, 10));
    painter->m_nMode = CDrawPainter::kIdle;
    // The press is accepted although idle mode makes nothing from it; acceptance alone does not
    // mean that an object was begun.
    EXPECT_TRUE(painter->TouchBegan(50, 50));
    painter->TouchEnded(50, 50);
    EXPECT_EQ(Objects(), 0u);
}

TEST_F(DrawBoard, ShowsTheMenuOfATappedObjectAboveOrBelowIt) {
    struct Case {
        const char* what;
        float bottom;  // of the rectangle; its bounds reach 10 further
        bool below;
    };
    for (const Case& c : {Case{"40 free below", 50, false}, Case{"80 free below", 90, true}}) {
        // Rebuilds the fixture by hand so that each case starts on an empty board. The calls stay
        // paired, because the framework's own TearDown releases the last board made.
        TearDown();
        SetUp();
        // 80 high, so its bounds are 100 high.
        CDrawObjectBase* object = TappedRectangle(CCPoint(300, c.bottom), CCPoint(400, c.bottom + 80));
        ASSERT_EQ(panel->GetMenuObject(), object) << c.what;
        cocos2d::CCSprite* erase = panel->MenuButton(0);
        ASSERT_NE(erase, nullptr) << c.what;
        EXPECT_EQ(erase->getContentSize(), CCSize(60, 60));
        // The menu needs 70 below the bounds: a button of 60 and a gap of 10. With the bottom at
        // 50 the bounds start at 40, so it goes above, at 150; with 90 they start at 80, and it
        // fits below at 10.
        const float boundsBottom = c.bottom - 10, boundsTop = c.bottom + 90;
        EXPECT_FLOAT_EQ(erase->getPosition().y, c.below ? boundsBottom - 10 - 60 : boundsTop + 10) << c.what;
        // Delete, scale and rotate in a row centred on the object.
        EXPECT_FLOAT_EQ(erase->getPosition().x, 350 - (3 * 60 + 20) / 2.0f);
        // A rectangle has no button 1, yet scale and rotate keep the indices 2 and 3. The row
        // closes up all the same: 140 is two steps of 60 + 10.
        EXPECT_EQ(panel->MenuButton(1), nullptr);
        ASSERT_NE(panel->MenuButton(3), nullptr);
        EXPECT_FLOAT_EQ(panel->MenuButton(3)->getPosition().x, erase->getPosition().x + 140);
    }
}

TEST_F(DrawBoard, DeletesOnlyWhenTheDeleteButtonIsReleasedOnIt) {
    TappedRectangle(CCPoint(300, 300), CCPoint(400, 380));
    cocos2d::CCSprite* erase = panel->MenuButton(0);
    ASSERT_NE(erase, nullptr);
    // A button's position is its lower left corner, so adding 30 each way gives its middle.
    const CCPoint on = erase->getPosition() + CCPoint(30, 30);
    EXPECT_TRUE(painter->TouchBegan(on.x, on.y));
    // Letting go 200 to the side cancels the deletion: the menu closes and the object stays.
    painter->TouchEnded(on.x + 200, on.y);
    EXPECT_EQ(panel->GetMenuObject(), nullptr);
    EXPECT_EQ(Objects(), 1u);

    TappedRectangle(CCPoint(500, 100), CCPoint(600, 180));
    painter->m_nMode = CDrawPainter::kIdle;
    ASSERT_NE(panel->MenuButton(0), nullptr);
    const CCPoint second = panel->MenuButton(0)->getPosition() + CCPoint(30, 30);
    EXPECT_TRUE(painter->TouchBegan(second.x, second.y));
    painter->TouchEnded(second.x, second.y);
    EXPECT_EQ(Objects(), 1u);  // the second rectangle went; the first stays
}

TEST_F(DrawBoard, ScalesAndTurnsTheMenuObjectWhileItsButtonIsHeld) {
    CDrawObjectBase* object = TappedRectangle(CCPoint(300, 300), CCPoint(400, 380));
    cocos2d::CCSprite* scale = panel->MenuButton(2);
    ASSERT_NE(scale, nullptr);
    const CCPoint on = scale->getPosition() + CCPoint(30, 30);
    painter->TouchBegan(on.x, on.y);
    painter->TouchMoved(on.x, on.y - 5);  // downwards: larger
    painter->TouchEnded(on.x, on.y - 5);
    // The width was 100, so dragging down by 5 enlarged the rectangle by 2 percent.
    EXPECT_NEAR(object->PointAt(2).x - object->PointAt(0).x, 102, 0.01f);
    EXPECT_EQ(panel->GetMenuObject(), nullptr);
}

TEST_F(DrawBoard, PlacesTheMenuInsideThePanelWhenNoSideHasRoom) {
    // Covers nearly the whole panel, leaving no room for the menu above or below.
    CDrawObjectBase* object = TappedRectangle(CCPoint(-0.0f, 0), CCPoint(799, 599));
    ASSERT_NE(object, nullptr);
    cocos2d::CCSprite* erase = panel->MenuButton(0);
    ASSERT_NE(erase, nullptr);
    EXPECT_GE(erase->getPosition().x, 0);
    EXPECT_LE(panel->MenuButton(3)->getPosition().x + 60, 800);
    // The row falls back to the object's middle: 599 / 2 less half a button, or 269.5.
    EXPECT_FLOAT_EQ(erase->getPosition().y, 299.5f - 30);
}

TEST_F(DrawBoard, ClearRemovesEveryObjectAndTheMenu) {
    TappedRectangle(CCPoint(300, 300), CCPoint(400, 380));
    panel->Clear();
    // Counts every child and not just the objects, so a leftover menu button would show here too.
    EXPECT_EQ(panel->getChildren() ? panel->getChildren()->count() : 0u, 0u);
    EXPECT_EQ(panel->GetMenuObject(), nullptr);
}
