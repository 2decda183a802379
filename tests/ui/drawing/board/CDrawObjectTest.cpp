/*
 * Tests the drawing objects by themselves, calling their touch methods directly with no board or
 * panel in between. A shape gets its first point from InitAt and the others from later touches
 * until it is complete; from then on touches drag a corner or the whole. Pictures are complete as
 * soon as they are loaded. The painter is shared with the shapes, and finishing a rectangle sets
 * its mode back to idle.
 */
#include "ui/drawing/board/CDrawObjectImage.h"
#include "ui/drawing/board/CDrawObjectShapes.h"
#include "ui/drawing/board/CDrawPainter.h"

#include "testing/EngineHarness.h"
#include "testing/ScopedSourceResources.h"

#include <gtest/gtest.h>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

class DrawObject : public ::testing::Test {
protected:
    void SetUp() override {
        painter = CDrawPainter::create();
        // The shapes are handed this pointer in InitAt, so it is kept alive until TearDown.
        painter->retain();
    }
    void TearDown() override { painter->release(); }

    template <typename T>
    T* Started(const CCPoint& point) {
        // InitAt stands for the first press, so tests go straight on to moving, releasing or
        // pressing again.
        T* object = T::create();
        object->InitAt(point, painter);
        return object;
    }
    CDrawObjectImage* Picture() {
        CDrawObjectImage* image = CDrawObjectImage::create();
        // Centred on (200, 200) at 100 x 80, so its corners run from (150, 160) to (250, 240).
        EXPECT_TRUE(image->InitImage("ui/teachtool/new/pen/pen.png", 32, 32, CCPoint(200, 200), CCSize(100, 80)));
        return image;
    }

    vqtest::EngineHarness engine;
    vqtest::ScopedSourceResources resources;
    CDrawPainter* painter = nullptr;
};

}  // namespace

TEST_F(DrawObject, RectangleDrawnCornerToCornerGetsItsFourCorners) {
    painter->m_nMode = CDrawPainter::kRectangle;
    auto* rectangle = Started<CDrawObjectRectangle>(CCPoint(0, 0));
    rectangle->TouchMoved(60, 30);
    EXPECT_EQ(rectangle->PointsShown(), 2);
    rectangle->TouchEnded(100, 50);
    ASSERT_TRUE(rectangle->IsComplete());
    // Points 0 and 2 are the two ends of the drag; 1 and 3 are derived by mixing their
    // coordinates.
    const CCPoint expected[4] = {{0, 0}, {0, 50}, {100, 50}, {100, 0}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rectangle->PointAt(i), expected[i]) << i;
    EXPECT_EQ(painter->m_nMode, CDrawPainter::kIdle);
    // Dragging the corner (0, 50) moves the left and top edges.
    ASSERT_TRUE(rectangle->TouchBegan(0, 50));
    rectangle->TouchMoved(-20, 70);
    rectangle->TouchEnded(-20, 70);
    // Each neighbour takes over one coordinate of the dragged corner: point 0 gets x = -20 and
    // keeps y = 0, point 2 gets y = 70 and keeps x = 100.
    EXPECT_EQ(rectangle->PointAt(0), CCPoint(-20, 0));
    EXPECT_EQ(rectangle->PointAt(2), CCPoint(100, 70));
}

TEST_F(DrawObject, LineReleasedInPlaceWaitsForItsSecondPoint) {
    auto* line = Started<CDrawObjectLine>(CCPoint(10, 10));
    line->TouchMoved(25, 10);
    line->TouchEnded(25, 10);  // 15 away: not taken
    EXPECT_FALSE(line->IsComplete());
    EXPECT_EQ(line->PointsShown(), 1);
    // The drag was too short to set the second point, so the next press supplies it and completes
    // the line at once.
    EXPECT_TRUE(line->TouchBegan(200, 10));
    ASSERT_TRUE(line->IsComplete());
    EXPECT_EQ(line->PointAt(1), CCPoint(200, 10));
    // Moved by dragging its middle.
    ASSERT_TRUE(line->TouchBegan(100, 15));
    line->TouchMoved(100, 45);
    line->TouchEnded(100, 45);
    // The press at y = 15 is 5 off the line and still takes hold. Dragging it to 45 moves the
    // whole line by 30, from 10 to 40.
    EXPECT_EQ(line->PointAt(0), CCPoint(10, 40));
    EXPECT_FALSE(line->TouchBegan(100, 80));
}

TEST_F(DrawObject, TriangleScalesAndTurnsAboutItsCentroid) {
    auto* triangle = Started<CDrawObjectTriangle>(CCPoint(0, 0));
    triangle->TouchBegan(90, 0);
    triangle->TouchBegan(0, 90);
    ASSERT_TRUE(triangle->IsComplete());
    // Sets the point that scaling works about, here the centroid (30, 30). Scaling by 2 doubles
    // distances from it: (0, 0) goes to (-30, -30) and (90, 0) to (150, -30).
    triangle->UpdatePivot();
    triangle->Scale(2);
    EXPECT_EQ(triangle->PointAt(0), CCPoint(-30, -30));
    EXPECT_EQ(triangle->PointAt(1), CCPoint(150, -30));
    EXPECT_TRUE(triangle->HitInside(CCPoint(20, 20)));
    EXPECT_FALSE(triangle->HitInside(CCPoint(100, 100)));
}

TEST_F(DrawObject, EllipseOutlineAndHits) {
    auto* flat = Started<CDrawObjectEllipse>(CCPoint(100, 100));
    // Both points at one height leave no vertical axis, so there is no outline to draw; hits are
    // still found along the line between them.
    flat->TouchBegan(140, 100);
    EXPECT_TRUE(flat->Outline().empty());
    EXPECT_TRUE(flat->HitInside(CCPoint(120, 100)));
    int index = -1;
    EXPECT_TRUE(flat->HitHandle(CCPoint(120, 105), &index));

    auto* ellipse = Started<CDrawObjectEllipse>(CCPoint(100, 100));
    // The first point is the centre and the second gives the half axes, here 40 and 20.
    ellipse->TouchBegan(140, 120);
    EXPECT_EQ(ellipse->Outline().size(), 200u);
    struct Case {
        CCPoint point;
        bool inside, onOutline;
    };
    const Case cases[] = {
        {{100, 100}, true, true},   // centre: within reach of the short axis
        {{135, 100}, true, true},   // near the right end
        {{100, 119}, true, true},
        {{145, 100}, false, true},  // just outside, still within reach of the outline
        {{100, 200}, false, false},
    };
    for (const Case& c : cases) {
        int index = -1;
        EXPECT_EQ(ellipse->HitInside(c.point), c.inside) << c.point.x << "," << c.point.y;
        EXPECT_EQ(ellipse->HitHandle(c.point, &index), c.onOutline) << c.point.x << "," << c.point.y;
        if (c.onOutline) {
            // Anywhere on the outline counts as handle 1, the second point.
            EXPECT_EQ(index, 1);
        }
    }
    ellipse->Rotate(0.1f);
    // 0.1 radians is about 5.73 degrees, but the angle becomes 5 degrees, which is 0.0872665
    // radians.
    EXPECT_NEAR(ellipse->GetAngle(), 0.08726647f, 1e-6f);
}

TEST_F(DrawObject, PictureKeepsItsMinimumSizeAndTurnsInWholeDegrees) {
    CDrawObjectImage* image = Picture();
    ASSERT_TRUE(image->IsComplete());
    EXPECT_EQ(image->PointAt(1), CCPoint(150, 160));
    EXPECT_EQ(image->PointAt(3), CCPoint(250, 240));
    // The bottom-left corner dragged to within 50 of the top-right one.
    ASSERT_TRUE(image->TouchBegan(150, 160));
    image->TouchMoved(240, 230);
    // The top-right corner stays at (250, 240), so the drag alone would leave 10 x 10; each side
    // is held at 50.
    EXPECT_EQ(image->getContentSize(), CCSize(50, 50));
    image->TouchEnded(240, 230);

    CDrawObjectImage* turning = Picture();
    for (int i = 0; i < 361; ++i)
        turning->Rotate(1);
    // Turning is in degrees here and wraps both ways: 361 steps end at 1, and two steps back pass
    // 0 to 359.
    EXPECT_FLOAT_EQ(turning->GetAngle(), 1);
    turning->Rotate(-1);
    turning->Rotate(-1);
    EXPECT_FLOAT_EQ(turning->GetAngle(), 359);
}

TEST_F(DrawObject, PictureCornersFollowItsDrawnScale) {
    CDrawObjectImage* image = Picture();
    // Scales about the centre: the drawn size becomes 200 x 160 around (200, 200).
    image->Scale(2);
    EXPECT_EQ(image->PointAt(1), CCPoint(100, 120));
    EXPECT_EQ(image->PointAt(3), CCPoint(300, 280));
    EXPECT_TRUE(image->HitInside(CCPoint(290, 270)));
    CCPoint centre;
    CCSize size;
    ASSERT_TRUE(image->Bounds(&centre, &size));
    // The bounds add 10 on every side of the drawn 200 x 160.
    EXPECT_EQ(size, CCSize(220, 180));
    // Resizing a scaled picture keeps the dragged corner under the finger.
    ASSERT_TRUE(image->TouchBegan(300, 280));
    image->TouchMoved(320, 300);
    EXPECT_EQ(image->PointAt(3), CCPoint(320, 300));
    // The opposite corner must stay put, which only works if the drag is converted through the
    // picture's scale.
    EXPECT_EQ(image->PointAt(1), CCPoint(100, 120));
}

TEST_F(DrawObject, PictureThatCannotBeLoadedIsRefused) {
    CDrawObjectImage* image = CDrawObjectImage::create();
    EXPECT_FALSE(image->InitImage("images/draws/none.png", 10, 10, CCPoint(0, 0), CCSize(10, 10)));
    // Uses the picture that loads elsewhere in these tests, so the width of 0 is what gets it
    // refused.
    EXPECT_FALSE(image->InitImage("ui/teachtool/new/pen/pen.png", 0, 10, CCPoint(0, 0), CCSize(10, 10)));
}
