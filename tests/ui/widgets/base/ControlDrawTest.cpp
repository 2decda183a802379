#include "engine/core/CCScene.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/OffscreenContext.h"
#include "testing/EngineHarness.h"
#include "testing/FakeScreenApp.h"
#include "tests/engine/gl/RenderFixture.h"
#include "ui/widgets/base/CLCEmpty.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace cocos2d;
using namespace render_test;

namespace {

// A built control drawn by the GL renderer into a 128x128 offscreen frame.
class ControlDraw : public ::testing::Test {
protected:
    static constexpr int kSize = 128;

    void SetUp() override {
        std::string error;
        context = engine::gl::OffscreenContext::create(kSize, kSize, &error);
        ASSERT_TRUE(context) << error;
        auto owned = std::make_unique<engine::gl::GlRenderer>(context->framebuffer());
        gl = owned.get();
        engine.director().setRenderer(std::move(owned));
        scene = CCScene::create();
        engine.director().runWithScene(scene);
    }
    void TearDown() override { engine.director().setRenderer(nullptr); }

    image::Pixels frame() {
        engine.step();
        EXPECT_EQ(gl->lastError(), "");
        return gl->readFrame();
    }

    vqtest::EngineHarness engine{CCSize(kSize, kSize)};
    vqtest::FakeScreenApp app;
    std::unique_ptr<engine::gl::OffscreenContext> context;
    engine::gl::GlRenderer* gl = nullptr;
    CCScene* scene = nullptr;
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
