/*
 * Checks a line chart by the coordinates it computes and by the pixels it leaves when drawn off
 * screen. Both kinds of test build the chart through one helper, on a parent of 40 by 20. The
 * pixel test first gives the engine a GL renderer, then draws into a texture of the parent's size
 * and looks at single red values.
 */
#include "features/homework/charts/DrawLines.h"

#include "engine/core/CCDirector.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/OffscreenContext.h"
#include "testing/EngineHarness.h"
#include "ui/drawing/pixels/CRenderTextureEx.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using cocos2d::CCPoint;

namespace {

class LineChart : public ::testing::Test {
protected:
    // Nothing here retains the nodes, and cocos2d's create() hands them out autoreleased, so use
    // the chart before the engine is stepped again.
    DrawLines* Chart(std::vector<CCPoint> points, CCPoint origin, float step, float scale) {
        cocos2d::CCNode* parent = cocos2d::CCNode::create();
        parent->setContentSize(cocos2d::CCSize(40, 20));
        DrawLines* chart = DrawLines::create(parent);
        chart->setColor({255, 0, 0});
        chart->setOrigin(origin);
        chart->setStep(step);
        chart->setValueScale(scale);
        chart->setPoints(std::move(points));
        return chart;
    }

    vqtest::EngineHarness engine{cocos2d::CCSize(64, 64)};
};

// The expected values follow x = origin.x + point.x + index * step and y = origin.y + point.y *
// scale / 10. In the third case y becomes 30 * 5 / 10 + 7 = 22 and 60 * 5 / 10 + 7 = 37.
TEST_F(LineChart, MapsEachPointByOriginStepAndScale) {
    struct Case {
        const char* name;
        std::vector<CCPoint> points;
        CCPoint origin;
        float step, scale;
        std::vector<CCPoint> mapped;
    } const cases[] = {
        {"equal x spread out by the step",
         {{0, 1}, {0, 1}, {0, 1}},
         {5, 0},
         10,
         10,
         {{5, 1}, {15, 1}, {25, 1}}},
        {"scale 10 keeps y", {{2, 30}, {4, 60}}, {0, 0}, 0, 10, {{2, 30}, {4, 60}}},
        {"scale 5 halves y, then the origin", {{0, 30}, {0, 60}}, {0, 7}, 1, 5, {{0, 22}, {1, 37}}},
        {"no point", {}, {3, 3}, 10, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CCPoint> mapped = Chart(c.points, c.origin, c.step, c.scale)->mappedPoints();
        ASSERT_EQ(mapped.size(), c.mapped.size());
        for (size_t i = 0; i < mapped.size(); ++i) {
            EXPECT_FLOAT_EQ(mapped[i].x, c.mapped[i].x) << i;
            EXPECT_FLOAT_EQ(mapped[i].y, c.mapped[i].y) << i;
        }
    }
}

TEST_F(LineChart, TakesItsParentsSizeFromTheCorner) {
    DrawLines* chart = Chart({}, {}, 0, 10);
    EXPECT_EQ(chart->getContentSize().width, 40);
    EXPECT_EQ(chart->getContentSize().height, 20);
    EXPECT_EQ(chart->getAnchorPoint().x, 0);
    EXPECT_EQ(chart->getAnchorPoint().y, 0);
}

// Drawn into a render texture: a line reaches the pixels between its points, a single point only its own.
class LineChartPixels : public LineChart {
protected:
    void SetUp() override {
        std::string error;
        context = engine::gl::OffscreenContext::create(64, 64, &error);
        ASSERT_TRUE(context) << error;
        engine.director().setRenderer(std::make_unique<engine::gl::GlRenderer>(context->framebuffer()));
    }
    // The renderer draws to the context's framebuffer, and the context is destroyed before the
    // base class's engine, so the director has to drop the renderer first.
    void TearDown() override { engine.director().setRenderer(nullptr); }

    // Red of each pixel, rows from the top.
    std::vector<unsigned char> Draw(DrawLines* chart) {
        CRenderTextureEx* texture = CRenderTextureEx::create(40, 20);
        texture->beginWithClear(0, 0, 0, 0);
        chart->visit();
        texture->end();
        unsigned char* pixels = texture->ReadPixels();
        std::vector<unsigned char> red;
        for (int i = 0; pixels && i < 40 * 20; ++i)
            red.push_back(pixels[i * 4]);
        std::free(pixels);
        return red;
    }
    // Here y counts from the bottom while the rows start at the top: (20, 10) reads index 9 * 40 +
    // 20 = 380.
    static unsigned char At(const std::vector<unsigned char>& red, int x, int y) {
        return red.at(static_cast<size_t>((19 - y) * 40 + x));
    }

    std::unique_ptr<engine::gl::OffscreenContext> context;
};

TEST_F(LineChartPixels, ALineJoinsItsPointsAndOnePointIsADot) {
    // Scale 1 turns y 100 into 10 and the step puts the points at x 5 and 35, so (20, 10) lies on
    // the line and (20, 3) well below it.
    const std::vector<unsigned char> line = Draw(Chart({{0, 100}, {0, 100}}, {5, 0}, 30, 1));
    ASSERT_FALSE(line.empty());
    EXPECT_GT(At(line, 20, 10), 0) << "between the two points";
    EXPECT_EQ(At(line, 20, 3), 0) << "away from the line";

    const std::vector<unsigned char> dot = Draw(Chart({{20, 100}}, {0, 0}, 30, 1));
    EXPECT_GT(At(dot, 20, 10), 0) << "at the point";
    EXPECT_EQ(At(dot, 30, 10), 0) << "no line leaves a single point";
}

}  // namespace
