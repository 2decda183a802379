/*
 * Builds each kind of chart in a scene with a recording renderer, steps frames so that the chart
 * lays itself out and draws, and then reads back label texts or recorded shapes. Many cases write
 * straight into a chart's context, so a frame has to run between the change and the check.
 * Expected positions come from the chart's axes or from MapPoint, which keeps the tests
 * independent of margins and fonts.
 */
#include "ui/widgets/controls/vqChart.h"

#include "engine/core/CCLabelTTF.h"
#include "runtime/vqScreenStateServices.h"
#include "tests/engine/core/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr cocos2d::ccColor3B kBlue = {0, 0, 255};

class Charts : public enginetest::RecordingSceneTest {
protected:
    // Records a failure when no chart is made but still returns the null, so callers assert again
    // before they use it. The scene holds the chart.
    vqChart* chart(int kind) {
        vqChart* made = vqChart::create(cocos2d::CCSize(600, 400), kind);
        EXPECT_NE(nullptr, made) << kind;
        if (made)
            scene->addChild(made);
        return made;
    }
    void frame() { engine.step(); }
    // The highest y of the filled shapes in the colour.
    float topOf(const cocos2d::ccColor3B& color) {
        // This value is left in place when nothing of the colour was drawn, and a test compares
        // against it to prove that.
        float top = -1e9f;
        auto same = [&](const cocos2d::ccColor4F& c) {
            // Green is not compared. In red and blue, kBlue gives (0, 1) and the pure green used
            // below gives (0, 0), which tells the two apart.
            return std::fabs(c.r - color.r / 255.0f) < 1e-3 && std::fabs(c.b - color.b / 255.0f) < 1e-3;
        };
        for (const enginetest::DrawnPrimitive& primitive : renderer->primitives) {
            // Fans are the filled polygons; outlines and chart lines use other modes and are
            // skipped.
            if (primitive.mode != GL_TRIANGLE_FAN || !same(primitive.color))
                continue;
            for (const cocos2d::CCPoint& point : primitive.points)
                top = std::max(top, point.y);
        }
        for (const enginetest::DrawnQuad& quad : renderer->quads) {
            // A quad with a texture is a picture or a text, not a plain fill.
            if (quad.texture || !same(quad.color))
                continue;
            for (const cocos2d::CCPoint& corner : quad.corners)
                top = std::max(top, corner.y);
        }
        return top;
    }
};

TEST_F(Charts, PieSlicesAreLabelledByTheirShare) {
    vqChart* pie = chart(vqChart::kPie);
    ASSERT_NE(nullptr, pie);
    pie->pieContext()->centre = cocos2d::CCPoint(300, 200);
    pie->pieContext()->radius = 150;
    // The share is written with at most two decimals and no trailing zeros: 0.3333 gives 33.33%,
    // 0.25 gives 25%. The 4% label is hidden and the 10% label shown but turned, while 20% and
    // more stay level.
    const struct {
        float ratio;
        const char* text;
        bool visible;
        bool turned;
    } cases[] = {
        {0.25f, "25%", true, false}, {0.3333f, "33.33%", true, false}, {0.04f, "4%", false, true},
        {0.1f, "10%", true, true},   {0.2f, "20%", true, false},
    };
    // The ratios add up to 0.9233, so the slices fit into one circle without overlapping.
    for (const auto& c : cases)
        pie->addPieSlice(c.ratio, kBlue);
    frame();
    for (size_t i = 0; i < std::size(cases); ++i) {
        cocos2d::CCLabelTTF* label = pie->pieContext()->slices[i].label;
        EXPECT_EQ(cases[i].text, std::string(label->getString())) << cases[i].ratio;
        EXPECT_EQ(cases[i].visible, label->isVisible()) << cases[i].ratio;
        EXPECT_EQ(cases[i].turned, label->getRotation() != 0) << cases[i].ratio;
    }
}

TEST_F(Charts, ARingShowsItsValueAsAShareOrAsItIs) {
    vqChart* ring = chart(vqChart::kRing);
    ASSERT_NE(nullptr, ring);
    frame();
    // Nothing was set on this ring, so the text comes from its initial values: 20% here and 72 as
    // a plain value below.
    EXPECT_STREQ("20%", ring->ringContext()->valueLabel->getString());
    ring->ringContext()->showPercent = false;
    // The flag is raised by hand because the field was written directly. The later change of
    // showPercent and total is made without it, and the label still has to follow.
    ring->ringContext()->dirty = 1;
    frame();
    EXPECT_STREQ("72", ring->ringContext()->valueLabel->getString());
    ring->ringContext()->showPercent = true;
    // A share of a zero total would be a division by zero; the label has to read 0% instead.
    ring->ringContext()->total = 0;
    frame();
    EXPECT_STREQ("0%", ring->ringContext()->valueLabel->getString()) << "a total of 0 shows no share";
}

TEST_F(Charts, BarsAreLabelledByTheirValueAndOneAboveTheRangeRisesJustAboveThePlot) {
    // 7.3 keeps its decimal while 7.05 is cut to 7, and a value that is not a number reads as 0.
    const struct {
        float value;
        const char* text;
    } labels[] = {{7.0f, "7"}, {7.3f, "7.3"}, {7.05f, "7"}, {0, "0"}, {std::numeric_limits<float>::quiet_NaN(), "0"}};
    for (const auto& c : labels)
        EXPECT_EQ(c.text, vqChart::BarLabel(c.value)) << c.value;

    vqChart* bars = chart(vqChart::kBar);
    ASSERT_NE(nullptr, bars);
    // One bar lies above the range and one below zero, in different colours so that topOf can
    // measure each alone.
    bars->addBar(150, 20, kBlue);
    bars->addBar(-5, 20, cocos2d::ccColor3B{0, 255, 0});
    frame();
    const vqChartAxes& axes = bars->barContext()->axes;
    // Origin and lower padding plus the plot's height. The origin cancels out, so the result
    // equals 400 less both margins and one padding.
    const float plotTop = axes.origin.y + axes.padY + (400 - bars->topMargin - bars->bottomMargin - axes.origin.y - 2 * axes.padY);
    // The bar is cut off 10 design units above the plot instead of growing in proportion to 150.
    EXPECT_NEAR(plotTop + 10 * GetScreenStateServices().GetDesignScale(), topOf(kBlue), 0.01);
    EXPECT_EQ(-1e9f, topOf(cocos2d::ccColor3B{0, 255, 0})) << "a negative bar draws nothing";
}

TEST_F(Charts, AxesWithoutLabelsGetElevenFromTheRange) {
    vqChart* line = chart(vqChart::kLine);
    ASSERT_NE(nullptr, line);
    frame();
    std::vector<std::string> texts;
    // The labels are made during the frame; reading them before it would not show the ones derived
    // from the range. Zero is written plainly, the other ten with two decimals.
    for (cocos2d::CCLabelTTF* label : line->lineContext()->axes.xLabels)
        texts.push_back(label->getString());
    EXPECT_EQ((std::vector<std::string>{"0", "10.00", "20.00", "30.00", "40.00", "50.00", "60.00", "70.00", "80.00",
                                        "90.00", "100.00"}),
              texts);
}

TEST_F(Charts, ValuesMapByStepFractionsAndBeyondTheLastTickLandAtZero) {
    vqChart* line = chart(vqChart::kLine);
    ASSERT_NE(nullptr, line);
    vqChartAxes& axes = line->lineContext()->axes;
    // Each fraction is the part of the width between two neighbouring ticks, however far apart
    // their values are. Here 0 to 10 takes the first half and 10 to 100 the second: 5 maps to
    // 0.25, and 55 to 0.5 + 45 / 90 * 0.5 = 0.75. Past the last tick, 150 and infinity map to 0.
    axes.xStepFractions = {0.5f, 0.5f};
    axes.xTickValues = {0, 10, 100};
    axes.xTickCount = 3;
    frame();
    // Read after the frame, because the layout may move the origin.
    const float originX = axes.origin.x;
    const float width = 600 - (line->rightMargin + axes.origin.x);
    const struct {
        float x;
        float expected;
    } cases[] = {{0, 0}, {5, 0.25f}, {10, 0.5f}, {55, 0.75f}, {150, 0}, {std::numeric_limits<float>::infinity(), 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(originX + c.expected * width, line->MapPoint(c.x, 0).x, 0.01) << c.x;
    // No frame runs after this, so MapPoint has to work from the axes as they are when it is
    // called.
    axes.xTickValues.clear();
    EXPECT_NEAR(originX, line->MapPoint(120, 0).x, 0.01) << "beyond the range of the fractions";
}

TEST_F(Charts, ALineIsDrawnAfreshWhenItsPointsTheChartsSizeOrItsRangeChange) {
    // Keeps the last blue line strip that was recorded; an empty result means that no such line
    // was drawn.
    auto drawnLine = [this] {
        std::vector<cocos2d::CCPoint> drawn;
        for (const enginetest::DrawnPrimitive& primitive : renderer->primitives) {
            if (primitive.mode == GL_LINE_STRIP && std::fabs(primitive.color.b - 1) < 1e-3)
                drawn = primitive.points;
        }
        return drawn;
    };
    // Maps the points with the axes of the moment, so call it only after the frame that took up a
    // change.
    auto expectedLine = [](vqChart* line) {
        std::vector<cocos2d::CCPoint> mapped;
        for (const vqChartPoint& point : line->lineContext()->lines[0].points)
            mapped.push_back(line->MapPoint(point.x, point.y));
        return mapped;
    };
    auto samePoints = [](const std::vector<cocos2d::CCPoint>& a, const std::vector<cocos2d::CCPoint>& b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (std::fabs(a[i].x - b[i].x) > 0.01f || std::fabs(a[i].y - b[i].y) > 0.01f)
                return false;
        }
        return true;
    };
    // Each change is written straight into the chart, or made on the node, without telling the
    // chart to redraw. Moving a point in place leaves the number of points the same, so comparing
    // counts would not notice it.
    const struct {
        const char* change;
        void (*apply)(vqChart*);
    } cases[] = {
        {"a point moved in place", [](vqChart* c) { c->lineContext()->lines[0].points[1].y = 90; }},
        {"a point added",
         [](vqChart* c) {
             c->lineContext()->lines[0].points.push_back({100, 10, 0, 0});
         }},
        {"the chart resized", [](vqChart* c) { c->setContentSize(cocos2d::CCSize(300, 200)); }},
        {"the range changed", [](vqChart* c) { c->lineContext()->axes.yRange = 50; }},
        {"the steps changed",
         [](vqChart* c) {
             c->lineContext()->axes.xStepFractions = {0.8f, 0.2f};
             c->lineContext()->axes.xTickValues = {0, 50, 100};
         }},
    };
    for (const auto& c : cases) {
        vqChart* line = chart(vqChart::kLine);
        ASSERT_NE(nullptr, line);
        line->addLine(2, {{0, 10, 0, 0}, {40, 30, 0, 0}, {80, 20, 0, 0}}, kBlue);
        frame();
        // The second frame draws the line with nothing changed, so the check also covers whatever
        // the chart kept from the first.
        frame();
        const std::vector<cocos2d::CCPoint> before = drawnLine();
        EXPECT_TRUE(samePoints(expectedLine(line), before)) << "an unchanged line is drawn as mapped";
        c.apply(line);
        frame();
        // Both checks are needed: this one proves that the change moved the line, the next that it
        // moved to where MapPoint now puts it.
        EXPECT_FALSE(samePoints(before, drawnLine())) << c.change;
        EXPECT_TRUE(samePoints(expectedLine(line), drawnLine())) << c.change;
        // A chart left in the scene would add its own blue line to the next case's frames.
        line->removeFromParent();
    }
}

TEST_F(Charts, OperationsOfAnotherKindChangeNothingAndUnknownKindsFail) {
    vqChart* line = chart(vqChart::kLine);
    vqChart* bars = chart(vqChart::kBar);
    ASSERT_NE(nullptr, line);
    ASSERT_NE(nullptr, bars);
    // Each call meets a chart whose context is of another kind. The line chart has no bar context
    // at all, so addBar must return before touching one.
    line->addBar(3, 10, kBlue);
    line->addPieSlice(0.5f, kBlue);
    bars->addLine(2, {{1, 1, 2, 0}}, kBlue);
    bars->setRingTitle("x");
    EXPECT_TRUE(line->lineContext()->lines.empty());
    EXPECT_EQ(nullptr, line->barContext());
    EXPECT_TRUE(bars->barContext()->bars.empty());
    // No frame has run, so the axes have no labels yet and a child could only come from one of the
    // calls above.
    EXPECT_EQ(0, line->getChildrenCount()) << "no label was made";
    for (int kind : {-1, 4, 100})
        EXPECT_EQ(nullptr, vqChart::create(cocos2d::CCSize(10, 10), kind)) << kind;
}

}  // namespace
