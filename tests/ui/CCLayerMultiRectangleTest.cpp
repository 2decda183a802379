#include "ui/layers/CCLayerMultiRectangle.h"

#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using cocos2d::CCPoint;

namespace {

double TriangleArea(const std::vector<CCPoint>& t, size_t i) {
    return std::fabs((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) -
                     (t[i + 1].y - t[i].y) * (t[i + 2].x - t[i].x)) /
           2;
}

struct UnionCase {
    const char* name;
    std::vector<CCPoint> corners;       // pairs of opposite corners
    std::vector<double> areas;          // area of each polygon
    std::vector<size_t> outlinePoints;  // corners of the union plus the corners lying on its sides
};

const UnionCase kUnionCases[] = {
    {"SharedEdge", {{0, 0}, {10, 10}, {20, 10}, {10, 0}}, {200}, {6}},
    {"LShape", {{0, 0}, {20, 10}, {0, 10}, {10, 20}}, {300}, {7}},
    {"Disjoint", {{0, 0}, {10, 10}, {30, 30}, {40, 40}}, {100, 100}, {4, 4}},
    {"OneInsideAnother", {{0, 0}, {30, 30}, {10, 10}, {20, 20}}, {900}, {4}},
    {"TextSelectionOverThreeLines",
     {{50, 40}, {100, 60}, {0, 20}, {100, 40}, {0, 0}, {30, 20}},
     {3600},
     {10}},
};

class MultiRectangleUnion : public ::testing::TestWithParam<UnionCase> {};

TEST_P(MultiRectangleUnion, OutlinesAndTrianglesCoverTheUnion) {
    const UnionCase& c = GetParam();
    vqtest::EngineHarness harness;
    CCLayerMultiRectangle* layer = CCLayerMultiRectangle::create();
    ASSERT_TRUE(layer->SetRectangles(c.corners));
    const auto& polygons = layer->GetPolygons();
    ASSERT_EQ(polygons.size(), c.areas.size());
    for (size_t p = 0; p < polygons.size(); ++p) {
        const auto& triangles = polygons[p]->triangles;
        EXPECT_EQ(polygons[p]->outline.size(), c.outlinePoints[p]) << "polygon " << p;
        ASSERT_EQ(triangles.size() % 3, 0u);
        EXPECT_EQ(triangles.size() / 3, polygons[p]->outline.size() - 2) << "polygon " << p;
        double area = 0;
        for (size_t i = 0; i < triangles.size(); i += 3)
            area += TriangleArea(triangles, i);
        EXPECT_NEAR(area, c.areas[p], 1e-6) << "polygon " << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MultiRectangleUnion, ::testing::ValuesIn(kUnionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MultiRectangle, NegativeCoordinatesAreStoredAsZero) {
    vqtest::EngineHarness harness;
    CCLayerMultiRectangle* layer = CCLayerMultiRectangle::create();
    layer->SetRectangles({{-5, -5}, {10, 10}});
    ASSERT_EQ(layer->GetPolygons().size(), 1u);
    for (const CCPoint& p : layer->GetPolygons()[0]->outline) {
        EXPECT_GE(p.x, 0);
        EXPECT_GE(p.y, 0);
    }
}

}  // namespace
