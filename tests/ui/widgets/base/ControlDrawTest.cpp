#include "testing/FakeScreenApp.h"
#include "tests/engine/gl/RenderFixture.h"
#include "ui/widgets/base/CLCEmpty.h"

#include <gtest/gtest.h>

using namespace cocos2d;
using namespace render_test;

namespace {

// A built control drawn by the GL renderer into a 128x128 offscreen frame.
class ControlDraw : public SceneRenderTest {
protected:
    vqtest::FakeScreenApp app;
};

TEST_F(ControlDraw, AColourSpacerFillsItsContentBetweenItsMargins) {
    CLCColorEmpty* spacer = CLCColorEmpty::create();
    spacer->lrBorderGap = 10;
    spacer->tbBorderGap = 20;
    spacer->layerColor = {0, 0, 255};
    ASSERT_TRUE(spacer->Init(40, {255, 0, 0}, 100));
    ASSERT_TRUE(spacer->Build());
    ASSERT_EQ(spacer->getContentSize(), CCSize(100, 80));
    scene->addChild(spacer);
    image::Pixels pixels = frame();
    EXPECT_TRUE(near(pixelAt(pixels, 50, 40), kRed));     // the fill, 10..90 × 20..60
    EXPECT_TRUE(near(pixelAt(pixels, 5, 40), kBlue));     // the left margin in the layer colour
    EXPECT_TRUE(near(pixelAt(pixels, 50, 70), kBlue));    // the top margin
    EXPECT_TRUE(near(pixelAt(pixels, 110, 40), kBlack));  // beyond the control
}

}  // namespace
