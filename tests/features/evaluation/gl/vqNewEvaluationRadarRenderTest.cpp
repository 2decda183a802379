#include "features/evaluation/second/common/vqNewEvaluationRadar.h"

#include "engine/core/CCClippingNode.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "tests/engine/gl/RenderFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace cocos2d;
using namespace render_test;

class NewEvaluationRadarRender : public SceneRenderTest {};

// The chart's picture, red over the whole frame, clipped by the hexagon of the shares around the middle.
TEST_F(NewEvaluationRadarRender, ThePictureShowsInsideTheHexagonOfTheSharesAndNowhereElse) {
    struct Probe {
        int x, y;
    };
    // Above the middle, high up, right, left and in the frame's corner.
    const Probe probes[] = {{66, 70}, {66, 100}, {100, 64}, {30, 64}, {6, 6}};
    struct Case {
        std::vector<int> shares;
        std::vector<bool> red;  // per probe
    } const cases[] = {
        {{100, 100, 100, 100, 100, 100}, {true, true, true, true, false}},
        // The top and the two upper corners: a kite above the middle.
        {{100, 100, 0, 0, 0, 100}, {true, true, false, false, false}},
        // The missing fifth and sixth shares count 0: the right half.
        {{100, 100, 100, 100}, {true, true, true, false, false}},
        {{}, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        CCLayerColor* picture = CCLayerColor::create(ccc4(255, 0, 0, 255), kSize, kSize);
        CCClippingNode* clip = vqNewEvaluationRadar::ClipInside(
            picture, vqNewEvaluationRadar::Corners(ccp(64, 64), 50, c.shares));
        ASSERT_NE(nullptr, clip);
        scene->addChild(clip);
        const image::Pixels pixels = frame();
        for (size_t i = 0; i < c.red.size(); ++i)
            EXPECT_EQ(c.red[i], static_cast<bool>(near(pixelAt(pixels, probes[i].x, probes[i].y), kRed)))
                << c.shares.size() << " shares, probe " << i;
        clip->removeFromParent();
    }
}

}  // namespace
