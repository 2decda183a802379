/*
 * Creates polygons, circles, ellipses, semicircles and arcs by dragging on the host layer and
 * compares the resulting geometry with values worked out by hand. Start() puts a new object into
 * the creating state, drag() feeds it touches, and the points are then read in world coordinates,
 * which hold even if the object shifts its local ones. Hit tests probe both sides of an edge to
 * pin the tolerance. The last test reads a circle from a record instead of drawing it.
 */
#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "features/teachtool/board/objects/CTTDrawObjectArc.h"
#include "features/teachtool/board/objects/CTTDrawObjectCircle.h"
#include "features/teachtool/board/objects/CTTDrawObjectRightPolygon.h"
#include "features/teachtool/board/objects/vqDrawGeometry.h"
#include "tests/features/teachtool/objects/DrawObjectHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using cocos2d::CCPoint;
using drawobjects_test::HostFixture;
using drawobjects_test::near;

namespace {

// Gathers the object's children that have tag 0 and are not text labels, in world coordinates. The
// label check matters because a label may carry the same tag.
std::vector<CCPoint> dotsAt(CTTDrawObjectBase* object) {
    std::vector<CCPoint> at;
    cocos2d::CCArray* children = object->getChildren();
    for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
        auto* child = static_cast<cocos2d::CCNode*>(children->objectAtIndex(i));
        if (child->getTag() == 0 && dynamic_cast<cocos2d::CCLabelTTF*>(child) == nullptr) {
            at.push_back(object->convertToWorldSpace(child->getPosition()));
        }
    }
    return at;
}

class DrawObjectCurves : public ::testing::Test, public HostFixture {};

TEST_F(DrawObjectCurves, RegularPolygonsSpanTheirDragAndStepTheirSides) {
    // The downcast is unchecked, so the code passed to Start must belong to this class.
    auto* pentagon = static_cast<CTTDrawObjectRightPolygon*>(host->Start(501));
    drag(CCPoint(400, 400), CCPoint(500, 400));
    ASSERT_EQ(pentagon->state, CTTDrawObjectBase::kCreated);
    harness.step();
    EXPECT_EQ(pentagon->sides, 5);
    // The drag is 100 long and acts as the diameter, so the radius is 50 and the centre (450,
    // 400); the first vertex then lies at (450, 450).
    EXPECT_NEAR(pentagon->radius, 50, 0.01);
    std::vector<CCPoint> placed = HostFixture::placed(pentagon);
    ASSERT_EQ(placed.size(), 5u);
    EXPECT_TRUE(near(placed[0], CCPoint(450, 450), 0.05f)) << "a vertex straight above the centre";
    std::vector<std::string> marks = drawobjects_test::labelsOf(pentagon);
    // Each inner angle of a regular pentagon is (5 - 2) * 180 / 5 = 108 degrees.
    EXPECT_EQ(marks, std::vector<std::string>(5, "108\xC2\xB0"));

    // 95 commands lead from 5 sides to 100, and the remaining 25 must change nothing. On the way
    // down 97 reach the minimum of 3.
    for (int i = 0; i < 120; ++i) {
        pentagon->DoCommand(CTTDrawObjectRightPolygon::kMoreSides);
    }
    EXPECT_EQ(pentagon->sides, 100);
    for (int i = 0; i < 120; ++i) {
        pentagon->DoCommand(CTTDrawObjectRightPolygon::kFewerSides);
    }
    EXPECT_EQ(pentagon->sides, 3);
    while (pentagon->sides < 6) {
        pentagon->DoCommand(CTTDrawObjectRightPolygon::kMoreSides);
    }
    harness.step();
    // The first and last vertices are neighbours, so equal heights above the centre make the edge
    // between them the flat top.
    EXPECT_NEAR(pentagon->points[0].y, pentagon->points[5].y, 0.01) << "a hexagon has a flat top";
    EXPECT_GT(pentagon->points[0].y, pentagon->center.y);
}

TEST_F(DrawObjectCurves, PolygonsCloseOnTheirFirstVertex) {
    CTTDrawObjectBase* polygon = host->Start(500);
    drag(CCPoint(100, 100), CCPoint(300, 100));
    drag(CCPoint(300, 100), CCPoint(300, 300));
    EXPECT_EQ(polygon->state, CTTDrawObjectBase::kCreating);
    // The third drag ends 5 units from the first vertex on each axis, near enough to close the
    // shape. The end point is not kept as a fourth vertex.
    drag(CCPoint(300, 300), CCPoint(105, 105));
    EXPECT_EQ(polygon->state, CTTDrawObjectBase::kCreated);
    EXPECT_EQ(polygon->points.size(), 3u);
    EXPECT_TRUE(polygon->HitTest(CCPoint(250, 150)));

    CTTDrawObjectBase* failing = host->Start(500);
    // The host removes an object whose creation failed, so the test holds its own reference in
    // order to read the state afterwards.
    failing->retain();
    drag(CCPoint(500, 500), CCPoint(700, 500));
    drag(CCPoint(700, 500), CCPoint(505, 500));
    EXPECT_EQ(failing->state, CTTDrawObjectBase::kFailed) << "two vertices make no polygon";
    EXPECT_EQ(failing->getParent(), nullptr);
    failing->release();
}

TEST_F(DrawObjectCurves, RoundShapesFollowTheirDrag) {
    auto* semicircle = static_cast<CTTDrawObjectSemicircle*>(host->Start(602));
    // The drag rises by 60, but only its width of 100 counts: the radius is 50 and the centre
    // (150, 100).
    drag(CCPoint(100, 100), CCPoint(200, 160));
    ASSERT_EQ(semicircle->state, CTTDrawObjectBase::kCreated);
    std::vector<CCPoint> placed = HostFixture::placed(semicircle);
    EXPECT_NEAR(placed[1].y, 100, 0.05) << "the diameter is horizontal at the touch-down height";
    EXPECT_NEAR(semicircle->radius, 50, 0.05);
    // This point is only 30 from the centre, so a plain distance test would accept it; the half
    // below the diameter has to be excluded separately.
    EXPECT_FALSE(semicircle->HitTest(CCPoint(150, 70))) << "below the diameter";
    EXPECT_TRUE(semicircle->HitTest(CCPoint(150, 130)));

    auto* ellipse = static_cast<CTTDrawObjectEllipse*>(host->Start(601));
    drag(CCPoint(400, 400), CCPoint(500, 460));
    host->Select(ellipse);
    // The drag spans a box with its middle at (450, 430). Both dots lie on that height, 20 to
    // either side, and the absolute value lets them come in either order.
    std::vector<CCPoint> dots = dotsAt(ellipse);
    ASSERT_EQ(dots.size(), 2u);
    for (const CCPoint& dot : dots) {
        EXPECT_NEAR(dot.y, 430, 0.05);
        EXPECT_NEAR(std::fabs(dot.x - 450), 20, 0.05);
    }

    auto* circle = static_cast<CTTDrawObjectCircle*>(host->Start(600));
    drag(CCPoint(700, 700), CCPoint(800, 700));
    EXPECT_NEAR(circle->radius, 50, 0.05);
    // The centre is (750, 700) and the radius 50, so this point is 15 outside the edge and still
    // hits, while the next, 25 outside, does not.
    EXPECT_TRUE(circle->HitTest(CCPoint(750, 765)));
    EXPECT_FALSE(circle->HitTest(CCPoint(750, 775)));
}

TEST_F(DrawObjectCurves, ArcsRunCounterClockwiseFromTheRight) {
    auto* arc = static_cast<CTTDrawObjectArc*>(host->Start(603));
    drag(CCPoint(500, 500), CCPoint(500, 600));
    ASSERT_EQ(arc->state, CTTDrawObjectBase::kCreated);
    // The drag starts at the centre and its length is the radius. The arc begins at the right, at
    // (600, 500), and ends a quarter turn later at (500, 600).
    EXPECT_NEAR(arc->radius, 100, 0.05);
    std::vector<CCPoint> placed = HostFixture::placed(arc);
    EXPECT_TRUE(near(placed[1], CCPoint(600, 500), 0.05f));
    EXPECT_TRUE(near(placed[2], CCPoint(500, 600), 0.05f));
    // Gives a point 80 from the centre, 20 inside the curve, so the checks below depend on the
    // angle. 94 is four degrees past the end of the arc and still hits; 356 is four degrees before
    // its start and does not.
    auto at = [](float degrees) {
        double a = degrees * M_PI / 180;
        return CCPoint(500 + 80 * static_cast<float>(std::cos(a)),
                       500 + 80 * static_cast<float>(std::sin(a)));
    };
    EXPECT_TRUE(arc->HitTest(at(94)));
    EXPECT_TRUE(arc->HitTest(at(45)));
    EXPECT_FALSE(arc->HitTest(at(356)));
    EXPECT_FALSE(arc->HitTest(at(180)));
    EXPECT_EQ(arc->flags & CTTDrawObjectBase::kFillItem, 0);
    EXPECT_NE(host->Start(604)->flags & CTTDrawObjectBase::kFillItem, 0);
}

TEST_F(DrawObjectCurves, CirclesReadWithUnequalFactorsTakeTheMeanRadius) {
    vqJson record;
    ASSERT_TRUE(record.parse(R"({"type":600,"pts":[0,0,60,0],"w":60,"h":60,"ox":30,"oy":30,"r":30})"));
    auto* circle = static_cast<CTTDrawObjectCircle*>(ReadDrawObject(&record, 2, 1));
    ASSERT_NE(circle, nullptr);
    // The factors 2 and 1 would stretch the radius of 30 to 60 across and 30 up; the circle takes
    // the mean, 45. The centre is scaled on each axis separately, from (30, 30) to (60, 30).
    EXPECT_FLOAT_EQ(circle->radius, 45);
    EXPECT_TRUE(near(circle->center, CCPoint(60, 30)));
}

}  // namespace
