/*
 * Checks the drawing helpers from the bottom up: arc sampling, angles and inside tests, the colour
 * table, then the line, polygon and angle-mark primitives built on them. The geometry and colour
 * tests call free functions and need no host. The primitive tests work on a line object adopted by
 * the host and look at its primitives list, often just at the last entry. CTTDrawNode is checked
 * separately, since it keeps a list of its own.
 */
#include "engine/core/CCLabelTTF.h"
#include "features/teachtool/board/objects/CTTDrawInfoBase.h"
#include "features/teachtool/board/objects/CTTDrawNode.h"
#include "features/teachtool/board/objects/vqDrawColors.h"
#include "features/teachtool/board/objects/vqDrawGeometry.h"
#include "tests/features/teachtool/objects/DrawObjectHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using cocos2d::CCPoint;
using drawobjects_test::HostFixture;

namespace {

// Gives null if the list is empty or its last entry is no polygon, so callers check the result
// before using it.
CTTDrawPolygonInfo* lastPolygon(CTTDrawObjectBase* object) {
    return dynamic_cast<CTTDrawPolygonInfo*>(object->primitives->lastObject());
}

TEST(DrawGeometry, ArcSamplingWrapsAndLeavesEmptyArcsAlone) {
    std::vector<CCPoint> arc;
    // From 350 to 10 the arc covers 20 degrees through zero, not 340 the other way round.
    AddArcPoints(100, 100, &arc, 350, 10, 0, 0);
    ASSERT_GE(arc.size(), 2u);
    EXPECT_NEAR(DirectionAngle(CCPoint(0, 0), arc.front()), 350, 0.01);
    EXPECT_NEAR(DirectionAngle(CCPoint(0, 0), arc.back()), 10, 0.01);
    bool throughZero = false;
    for (const CCPoint& p : arc) {
        throughZero = throughZero || (p.x > 99 && std::fabs(p.y) < 10);
        // At 10 degrees x is still 100 * cos(10) = 98.5, so a point at or below 98 would lie
        // outside the short arc.
        EXPECT_GT(p.x, 98);
    }
    EXPECT_TRUE(throughZero);

    std::vector<CCPoint> kept = {{7, 7}};
    // Equal start and end angles mean no arc, not a full circle, and the points already in the
    // vector stay.
    AddArcPoints(100, 100, &kept, 45, 45, 0, 0);
    EXPECT_EQ(kept.size(), 1u);
}

TEST(DrawGeometry, ArcSamplingIsBoundedWhateverTheRadius) {
    std::vector<CCPoint> arc;
    // The segment count must not grow with a huge radius. The cap leaves kMaxArcSegments segments,
    // which have one more point than that.
    AddArcPoints(1e9f, 1e9f, &arc, 0, 359.9999f, 0, 0);
    EXPECT_EQ(arc.size(), static_cast<size_t>(kMaxArcSegments) + 1);
    // The same vector is passed again and ends with 12 points, so a real arc replaces the old
    // content instead of adding to it.
    AddArcPoints(40, 40, &arc, 0, 180, 0, 0);
    EXPECT_EQ(arc.size(), 12u) << "about one segment per two points of radius";
}

TEST(DrawGeometry, AnglesAndInsideTests) {
    struct Case {
        CCPoint to;
        float direction, handle;
    };
    // Directions run counterclockwise from the x-axis, from 0 up to 360, while handle angles start
    // at straight up.
    const Case cases[] = {{{1, 0}, 0, 90}, {{0, 1}, 90, 0}, {{-1, 0}, 180, -90}, {{0, -1}, 270, 180}};
    for (const Case& c : cases) {
        EXPECT_NEAR(DirectionAngle(CCPoint(0, 0), c.to), c.direction, 0.001);
        // Only the size of the handle angle is compared, so the test leaves its sign open.
        EXPECT_NEAR(std::fabs(HandleAngle(CCPoint(0, 0), c.to)), std::fabs(c.handle), 0.001);
    }
    // The first point is the vertex and the other two are the ends of the arms.
    EXPECT_NEAR(InteriorAngle(CCPoint(0, 0), CCPoint(1, 0), CCPoint(0, 5)), 90, 0.001);
    EXPECT_EQ(InteriorAngle(CCPoint(0, 0), CCPoint(0, 0), CCPoint(0, 5)), 0) << "an arm without length";
    EXPECT_TRUE(IsPointInTriangle(CCPoint(0, 0), CCPoint(10, 0), CCPoint(0, 10), 5, 0)) << "on an edge";
    // The slanted side is x + y = 10, and 6 + 6 = 12 is beyond it.
    EXPECT_FALSE(IsPointInTriangle(CCPoint(0, 0), CCPoint(10, 0), CCPoint(0, 10), 6, 6));
    std::vector<CCPoint> l = {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
    EXPECT_TRUE(IsPointInPolygon(l, 5, 15));
    // (15, 15) lies in the notch of the L, inside its bounding box but outside the shape.
    EXPECT_FALSE(IsPointInPolygon(l, 15, 15));
    // Two points enclose nothing.
    EXPECT_FALSE(IsPointInPolygon({{0, 0}, {5, 5}}, 1, 1));
}

TEST(DrawColors, CodesMapToTheirColours) {
    struct Case {
        int code;
        cocos2d::ccColor3B color;
    };
    // Line and fill codes are numbered separately: 5003 and 6002 are both white, and 5008 matches
    // 6007. Codes without an entry of their own, such as 0 and 5009, come out blue.
    const Case cases[] = {{5003, {255, 255, 255}}, {6002, {255, 255, 255}}, {5005, {1, 153, 255}},
                          {6005, {0, 157, 4}},     {5008, {234, 61, 0}},    {6007, {234, 61, 0}},
                          {6001, {0, 0, 255}},     {0, {0, 0, 255}},        {5009, {0, 0, 255}}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetDrawColor(c.code), c.color) << c.code;
    }
}

class DrawPrimitives : public ::testing::Test, public HostFixture {
protected:
    // Each call makes a fresh object with an empty primitives list, and adopting it gives it a
    // place in the host.
    CTTDrawObjectBase* object() {
        CTTDrawObjectBase* line = CreateDrawObject(100);
        host->Adopt(line);
        return line;
    }
};

TEST_F(DrawPrimitives, ShortLinesAndFlatFillsAddNothing) {
    CTTDrawObjectBase* line = object();
    // A length of exactly 1 is still too short, as is the diagonal of about 0.7 below, while 1.5
    // is enough.
    EXPECT_FALSE(line->AddLinePrimitive(CCPoint(0, 0), CCPoint(1, 0), {0, 0, 0}, 2, false, 255));
    EXPECT_FALSE(line->AddLine(CCPoint(5, 5), CCPoint(5.5f, 5.5f), false));
    EXPECT_EQ(line->primitives->count(), 0u);
    ASSERT_TRUE(line->AddLine(CCPoint(0, 0), CCPoint(1.5f, 0), true));
    auto* added = dynamic_cast<CTTDrawLineInfo*>(line->primitives->lastObject());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->tag, 1) << "shape lines are snap targets";
    EXPECT_TRUE(added->dashed);
    EXPECT_EQ(added->color, GetDrawColor(line->lineColor));

    CTTDrawPolygonInfo polygon;
    // The three points lie on one line, so no fill triangle can be made and Set refuses the
    // polygon.
    EXPECT_FALSE(polygon.Set(2, {{0, 0}, {5, 5}, {10, 10}}, {0, 0, 0}, false, 255, true, true, {1, 1, 1}));
    EXPECT_FALSE(polygon.Set(2, {}, {0, 0, 0}, false, 255, true, false, {1, 1, 1}));
    EXPECT_TRUE(polygon.Set(2, {{0, 0}, {5, 5}, {10, 0}}, {0, 0, 0}, false, 255, true, true, {1, 1, 1}));
    // Three entries are the corners of one triangle.
    EXPECT_EQ(polygon.fillTriangles.size(), 3u);

    // A single segment is an outline too; one point is none.
    const struct OutlineCase {
        std::vector<CCPoint> outline;
        bool added;
    } outlines[] = {{{{0, 0}, {8, 3}}, true}, {{{0, 0}}, false}, {{}, false}};
    for (const OutlineCase& c : outlines) {
        SCOPED_TRACE(c.outline.size());
        const unsigned count = line->primitives->count();
        // An accepted outline adds one primitive here and a second through AddDashedPolyline,
        // hence the counts of one and two above the start.
        EXPECT_EQ(line->AddPolygon(7, c.outline, false, false), c.added);
        ASSERT_EQ(line->primitives->count(), count + (c.added ? 1u : 0u));
        if (c.added) {
            EXPECT_EQ(lastPolygon(line)->tag, 7);
        }
        EXPECT_EQ(line->AddDashedPolyline(c.outline), c.added);
        ASSERT_EQ(line->primitives->count(), count + (c.added ? 2u : 0u));
        if (c.added) {
            EXPECT_TRUE(lastPolygon(line)->dashed);
        }
    }

    line->flags |= CTTDrawObjectBase::kFillItem;
    line->filled = true;
    unsigned before = line->primitives->count();
    // AddPolygon returns true here although the list does not grow, so its result does not prove
    // that a primitive was added.
    EXPECT_TRUE(line->AddPolygon(1, {{0, 0}, {5, 5}, {10, 10}}, true, false));
    EXPECT_EQ(line->primitives->count(), before) << "a fill without triangles is left out";
}

TEST_F(DrawPrimitives, RightAnglesGetTheSquareMarkOthersTheirDegrees) {
    struct Case {
        float degrees;
        bool square;
        const char* label;
    };
    // Angles within about half a degree of 90 count as right angles: 90.4 gets the square, while
    // 90.6 gets an arc and is rounded to 91. The bytes C2 B0 are the degree sign in UTF-8.
    const Case cases[] = {{90.4f, true, nullptr}, {90.6f, false, "91\xC2\xB0"}, {45, false, "45\xC2\xB0"}};
    for (const Case& c : cases) {
        CTTDrawObjectBase* line = object();
        double a = c.degrees * M_PI / 180;
        CCPoint p2(static_cast<float>(100 * std::cos(a)), static_cast<float>(100 * std::sin(a)));
        ASSERT_TRUE(line->AddAngleMark(CCPoint(0, 0), CCPoint(100, 0), p2, false, nullptr));
        CTTDrawPolygonInfo* mark = lastPolygon(line);
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->dashed);
        // The square mark is an open path of three points, its two inner sides; an arc has a
        // different number.
        EXPECT_EQ(mark->outline.size() == 3, c.square) << c.degrees;
        std::vector<std::string> labels = drawobjects_test::labelsOf(line);
        if (c.label == nullptr) {
            EXPECT_TRUE(labels.empty()) << c.degrees;
        } else {
            ASSERT_EQ(labels.size(), 1u) << c.degrees;
            EXPECT_EQ(labels[0], c.label);
        }
    }
}

TEST_F(DrawPrimitives, MarksWithin180TakeTheSmallerSide) {
    CTTDrawObjectBase* line = object();
    auto toward = [](float degrees) {
        double a = degrees * M_PI / 180;
        return CCPoint(static_cast<float>(100 * std::cos(a)), static_cast<float>(100 * std::sin(a)));
    };
    // Counterclockwise from 10 to 300 is 290 degrees. Since that exceeds 180, the mark takes the
    // other side, starting at 300 and ending at 10, and is labelled 360 - 290 = 70.
    ASSERT_TRUE(line->AddAngleMark(CCPoint(0, 0), toward(10), toward(300), true, nullptr));
    CTTDrawPolygonInfo* mark = lastPolygon(line);
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(DirectionAngle(CCPoint(0, 0), mark->outline.front()), 300, 0.1);
    EXPECT_NEAR(DirectionAngle(CCPoint(0, 0), mark->outline.back()), 10, 0.1);
    for (const CCPoint& p : mark->outline) {
        EXPECT_GT(p.x, 0) << "the arc runs through 0 degrees";
    }
    EXPECT_EQ(drawobjects_test::labelsOf(line), std::vector<std::string>{"70\xC2\xB0"});
}

TEST_F(DrawPrimitives, DrawNodeKeepsItsOwnList) {
    CTTDrawNode* node = CTTDrawNode::create();
    // The node applies the same limits as the objects: a line of length 1 and a single point are
    // refused, while a single segment passes.
    EXPECT_FALSE(node->AddLine(CCPoint(0, 0), CCPoint(0, 1), {0, 0, 0}, 1, false, 255));
    EXPECT_FALSE(node->AddPolygon({{0, 0}}, {0, 0, 0}, 1, false, 255));
    EXPECT_TRUE(node->AddPolygon({{0, 0}, {3, 4}}, {0, 0, 0}, 1, false, 255));
    ASSERT_EQ(node->primitives->count(), 1u);
    // Primitives added through the node carry tag 0, unlike an object's shape lines, which carry
    // 1.
    EXPECT_EQ(static_cast<CTTDrawInfoBase*>(node->primitives->objectAtIndex(0))->tag, 0);
}

}  // namespace
