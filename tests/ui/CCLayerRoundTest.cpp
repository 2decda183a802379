#include "ui/layers/CCLayerRound.h"

#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

TEST(LayerRound, QuarterPointsAreTruncatedToWholeNumbers) {
    vqtest::EngineHarness harness;
    CCLayerRound* layer = CCLayerRound::create();
    layer->setContentSize(CCSize(100, 50));
    layer->UpdateOutline();
    // Radius 6 and 9 segments: truncation makes the points at 30 and 20 degrees coincide.
    const std::vector<CCPoint> expected = {{6, 0}, {5, 1}, {5, 2}, {5, 3}, {4, 3},
                                           {3, 4}, {2, 5}, {2, 5}, {1, 5}, {0, 6}};
    EXPECT_EQ(layer->GetQuarterPoints(), expected);
}

TEST(LayerRound, OutlineRunsClockwiseAroundTheCorners) {
    vqtest::EngineHarness harness;
    CCLayerRound* layer = CCLayerRound::create();
    layer->setContentSize(CCSize(100, 50));
    layer->UpdateOutline();
    const std::vector<CCPoint>& outline = layer->GetOutline();
    ASSERT_EQ(outline.size(), 40u);
    // Each corner arc starts or ends on the straight edges of the box.
    EXPECT_EQ(outline[0], CCPoint(0, 44));    // left end of the top-left corner
    EXPECT_EQ(outline[9], CCPoint(6, 50));    // top of the top-left corner
    EXPECT_EQ(outline[10], CCPoint(94, 50));  // top of the top-right corner
    EXPECT_EQ(outline[19], CCPoint(100, 44));
    EXPECT_EQ(outline[20], CCPoint(100, 6));
    EXPECT_EQ(outline[29], CCPoint(94, 0));
    EXPECT_EQ(outline[30], CCPoint(6, 0));
    EXPECT_EQ(outline[39], CCPoint(0, 6));
    for (const CCPoint& p : outline) {
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 100);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 50);
    }
}

TEST(LayerRound, RadiusZeroGivesRepeatedCornerPointsAndZeroSegmentsNoOutline) {
    vqtest::EngineHarness harness;
    CCLayerRound* layer = CCLayerRound::create();
    layer->setContentSize(CCSize(30, 20));
    layer->m_fRadius = 0;
    layer->SetCornerSegments(4);
    layer->UpdateOutline();
    const std::vector<CCPoint>& outline = layer->GetOutline();
    ASSERT_EQ(outline.size(), 20u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(outline[i], CCPoint(0, 20));
        EXPECT_EQ(outline[5 + i], CCPoint(30, 20));
        EXPECT_EQ(outline[10 + i], CCPoint(30, 0));
        EXPECT_EQ(outline[15 + i], CCPoint(0, 0));
    }

    layer->SetCornerSegments(0);
    layer->UpdateOutline();
    EXPECT_TRUE(layer->GetOutline().empty());
}

}  // namespace
