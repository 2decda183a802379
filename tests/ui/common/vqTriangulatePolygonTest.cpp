/*
 * Checks that an outline is split into triangles whose areas add up to its own, for both windings,
 * concave shapes and a point lying on an edge, and that an outline without area is refused with
 * the output left as it was.
 */
#include "ui/common/vqTriangulatePolygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using cocos2d::CCPoint;

namespace {

// Half the absolute cross product of two edges, so the winding of a triangle does not matter.
float triangleArea(const CCPoint& a, const CCPoint& b, const CCPoint& c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

TEST(TriangulatePolygon, TrianglesCoverTheOutlineExactly) {
    struct Case {
        const char* name;
        std::vector<CCPoint> outline;
        float area;
    };
    // The arrow is a triangle of area 50 with a notch of 20 cut out, hence 30; filling the notch
    // would give too large a sum.
    const Case cases[] = {
        {"square counter-clockwise", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
        {"square clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 100},
        {"concave arrow", {{0, 0}, {10, 5}, {0, 10}, {4, 5}}, 30},
        {"L shape", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, 300},
        {"point on an edge", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
    };
    for (const Case& c : cases) {
        std::vector<CCPoint> triangles;
        ASSERT_TRUE(TriangulatePolygon(c.outline, &triangles)) << c.name;
        ASSERT_EQ(triangles.size() % 3, 0u) << c.name;
        float area = 0;
        for (size_t i = 0; i < triangles.size(); i += 3) {
            area += triangleArea(triangles[i], triangles[i + 1], triangles[i + 2]);
        }
        EXPECT_NEAR(area, c.area, 0.01) << c.name;
    }
}

TEST(TriangulatePolygon, OutlinesWithoutAreaGiveNothing) {
    const std::vector<std::vector<CCPoint>> outlines = {
        {},
        {{0, 0}, {5, 5}},
        {{0, 0}, {5, 5}, {10, 10}},
        {{3, 3}, {3, 3}, {3, 3}, {3, 3}},
    };
    for (const auto& outline : outlines) {
        // One point is put in beforehand, so both clearing the list and appending to it would
        // show.
        std::vector<CCPoint> triangles = {{1, 1}};
        EXPECT_FALSE(TriangulatePolygon(outline, &triangles)) << outline.size();
        EXPECT_EQ(triangles.size(), 1u) << "existing triangles stay";
    }
}

}  // namespace
