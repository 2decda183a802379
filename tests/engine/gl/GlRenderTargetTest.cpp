#include "engine/core/CCTexture2D.h"
#include "tests/engine/gl/RenderFixture.h"

#include <GLES2/gl2.h>

using namespace cocos2d;
using namespace render_test;

namespace {

class GlRenderTarget : public RenderTest {
protected:
    void TearDown() override
    {
        CC_SAFE_RELEASE(target);
        RenderTest::TearDown();
    }
    CCTexture2D* blankTarget(int w, int h, const Rgba& topLeft = kClear)
    {
        image::Pixels pixels{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w) * h * 4, 0)};
        pixels.rgba[0] = topLeft.r, pixels.rgba[1] = topLeft.g, pixels.rgba[2] = topLeft.b, pixels.rgba[3] = topLeft.a;
        target = new CCTexture2D();
        EXPECT_TRUE(target->initWithPixels(std::move(pixels)));
        return target;
    }

    CCTexture2D* target = nullptr;
};

}  // namespace

TEST_F(GlRenderTarget, ReadsBackTopRowFirstAndKeepsWhatWasThere)
{
    // A pixel already there (top-left) must survive drawing elsewhere.
    blankTarget(8, 4, Rgba{10, 200, 30, 255});
    unsigned int version = target->getPixelsVersion();
    renderer->beginTarget(*target);
    EXPECT_EQ(engine::Renderer::active(), renderer.get());
    fillRect(0, 0, 8, 1, kRedF);            // the bottom row, y up
    fillRect(4, 1, 4, 1, {0, 0, 1, 0.5f});  // half-transparent blue into a clear target
    renderer->endTarget();
    EXPECT_EQ(engine::Renderer::active(), nullptr);
    EXPECT_NE(target->getPixelsVersion(), version);
    const image::Pixels& pixels = target->pixels();
    ASSERT_EQ(pixels.width, 8);
    ASSERT_EQ(pixels.height, 4);
    EXPECT_TRUE(near(pixelAt(pixels, 3, 0), kRed));
    EXPECT_TRUE(near(pixelAt(pixels, 6, 1), Rgba{0, 0, 255, 128}));
    EXPECT_TRUE(near(pixelAt(pixels, 1, 1), kClear));
    EXPECT_TRUE(near(pixelAt(pixels, 0, 3), Rgba{10, 200, 30, 255}));
}

TEST_F(GlRenderTarget, OpensInsideAFrameWithoutDisturbingIt)
{
    blankTarget(16, 16);
    begin();
    renderer->pushScissor(CCRect(0, 0, 32, 64));
    fillRect(0, 0, kSize, 16, kRedF);
    renderer->pushMatrix();
    renderer->multiplyMatrix(CCAffineTransformMake(1, 0, 0, 1, 50, 50));
    renderer->beginTarget(*target);
    // The target has its own coordinates, no scissor and no transform from the frame.
    fillRect(0, 0, 16, 16, kGreenF);
    renderer->endTarget();
    EXPECT_EQ(engine::Renderer::active(), renderer.get());
    fillRect(0, 0, 4, 4, kBlueF);  // the frame's transform is back: lands at (50, 50)...
    renderer->popMatrix();
    fillRect(0, 20, kSize, 10, kBlueF);  // ...and its scissor too
    renderer->popScissor();
    image::Pixels frame = end();
    EXPECT_TRUE(near(pixelAt(target->pixels(), 15, 15), kGreen));
    EXPECT_TRUE(near(pixelAt(frame, 8, 8), kRed));
    EXPECT_TRUE(near(pixelAt(frame, 40, 8), kBlack));
    EXPECT_TRUE(near(pixelAt(frame, 8, 25), kBlue));
    EXPECT_TRUE(near(pixelAt(frame, 40, 25), kBlack));
    EXPECT_TRUE(near(pixelAt(frame, 52, 52), kBlack));  // cut by the restored scissor
    EXPECT_TRUE(near(pixelAt(frame, 2, 2), kRed));      // not drawn untransformed
}

TEST_F(GlRenderTarget, ClipsWorkInsideATargetAndTheFramesClipComesBack)
{
    blankTarget(16, 16);
    const CCPoint left[4] = {{0, 0}, {8, 0}, {0, 16}, {8, 16}};
    const CCPoint bottom[4] = {{0, 0}, {64, 0}, {0, 32}, {64, 32}};
    begin();
    renderer->beginStencil(1, false);
    renderer->drawPrimitive(GL_TRIANGLE_STRIP, bottom, 4, {1, 1, 1, 1}, 1);
    renderer->useStencil();
    renderer->beginTarget(*target);
    renderer->beginStencil(1, false);
    renderer->drawPrimitive(GL_TRIANGLE_STRIP, left, 4, {1, 1, 1, 1}, 1);
    renderer->useStencil();
    fillRect(0, 0, 16, 16, kGreenF);
    renderer->endStencil();
    renderer->endTarget();
    fillRect(0, 0, kSize, kSize, kBlueF);
    renderer->endStencil();
    image::Pixels frame = end();
    EXPECT_TRUE(near(pixelAt(target->pixels(), 4, 8), kGreen));
    EXPECT_TRUE(near(pixelAt(target->pixels(), 12, 8), kClear));
    EXPECT_TRUE(near(pixelAt(frame, 32, 16), kBlue));
    EXPECT_TRUE(near(pixelAt(frame, 32, 48), kBlack));
}

TEST_F(GlRenderTarget, ClearTargetFillsTheTargetInsideItsScissor)
{
    blankTarget(8, 8);
    renderer->beginTarget(*target);
    renderer->clearTarget({1, 0, 0, 1});
    renderer->pushScissor(CCRect(0, 0, 4, 8));
    renderer->clearTarget({0, 0, 0, 0});
    renderer->popScissor();
    renderer->endTarget();
    EXPECT_TRUE(near(pixelAt(target->pixels(), 2, 4), kClear));
    EXPECT_TRUE(near(pixelAt(target->pixels(), 6, 4), kRed));
}

TEST_F(GlRenderTarget, ATargetWithoutPixelsTakesNothingAndLeavesTheFrameAlone)
{
    CCTexture2D empty;
    begin();
    fillRect(0, 0, kSize, kSize, kBlueF);
    renderer->beginTarget(empty);
    renderer->clearTarget({1, 1, 1, 1});
    fillRect(0, 0, kSize, kSize, kRedF);
    renderer->endTarget();
    fillRect(0, 0, 8, 8, kGreenF);
    image::Pixels frame = end();
    EXPECT_EQ(empty.pixels().width, 0);
    EXPECT_TRUE(near(pixelAt(frame, 32, 32), kBlue));
    EXPECT_TRUE(near(pixelAt(frame, 4, 4), kGreen));
}

// A board's pen draws into its canvas at every move: the canvas stays on the GL side, shown as it is,
// and its pixels make the trip back only when someone reads them.
TEST_F(GlRenderTarget, StaysOnTheGlSideUntilItsPixelsAreRead)
{
    blankTarget(16, 16, kBlue);
    for (int stroke = 0; stroke < 3; ++stroke) {
        renderer->beginTarget(*target);
        fillRect(0, 0, 16, 4, kRedF);  // the bottom rows, y up
        renderer->endTarget();
    }
    EXPECT_EQ(renderer->targetsReadBack(), 0u);
    begin();
    const CCPoint corners[4] = {{0, 0}, {64, 0}, {0, 64}, {64, 64}};
    const ccTex2F whole[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    renderer->drawTextureQuad(*target, nullptr, corners, whole, {1, 1, 1, 1}, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    image::Pixels frame = end();
    EXPECT_TRUE(near(pixelAt(frame, 30, 4), kRed)) << "shown upright";
    EXPECT_TRUE(near(pixelAt(frame, 1, 62), kBlue));
    EXPECT_TRUE(near(pixelAt(frame, 30, 40), kBlack));
    EXPECT_EQ(renderer->targetsReadBack(), 0u);

    EXPECT_TRUE(near(pixelAt(target->pixels(), 8, 1), kRed));
    EXPECT_TRUE(near(pixelAt(target->pixels(), 0, 15), kBlue));
    EXPECT_EQ(renderer->targetsReadBack(), 1u) << "read once, then kept";
}

// Textures outlive the renderer that kept their pixels (a lost context, a renderer switched): they get
// them back first.
TEST_F(GlRenderTarget, GetsItsPixelsBackWhenTheRendererGoes)
{
    blankTarget(8, 8);
    renderer->beginTarget(*target);
    fillRect(0, 0, 8, 8, kGreenF);
    renderer->endTarget();
    renderer.reset();
    EXPECT_FALSE(target->pixelsKeptElsewhere());
    EXPECT_TRUE(near(pixelAt(target->pixels(), 4, 4), kGreen));
}

// A canvas not shown for long gives its GL copy back, but not the strokes only that copy held.
TEST_F(GlRenderTarget, AnUnshownTargetReadsItsPixelsBackBeforeItsCopyGoes)
{
    blankTarget(8, 8);
    renderer->beginTarget(*target);
    fillRect(0, 0, 8, 8, kGreenF);
    renderer->endTarget();
    for (unsigned int frame = 0; frame <= engine::gl::GlTextureStore::kKeepFrames + 1; ++frame) {
        begin();
        end();
    }
    EXPECT_EQ(renderer->textures().size(), 0u);
    EXPECT_FALSE(target->pixelsKeptElsewhere());
    EXPECT_TRUE(near(pixelAt(target->pixels(), 4, 4), kGreen));
}

// A target drawn into again keeps its GL side between drawings; pixels set on the CPU side since, or a
// new target after one went, are what the next drawing starts from.
TEST_F(GlRenderTarget, EachDrawingStartsFromTheTargetsNewestPixels)
{
    blankTarget(8, 8, kBlue);
    for (int stroke = 0; stroke < 2; ++stroke) {
        renderer->beginTarget(*target);
        fillRect(0, static_cast<float>(stroke), 8, 1, kRedF);  // row `stroke` from the bottom, y up
        renderer->endTarget();
    }
    EXPECT_TRUE(near(pixelAt(target->pixels(), 4, 0), kRed));
    EXPECT_TRUE(near(pixelAt(target->pixels(), 4, 1), kRed));

    image::Pixels green{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 0)};
    for (size_t i = 0; i < green.rgba.size(); i += 4) green.rgba[i + 1] = 255, green.rgba[i + 3] = 255;
    ASSERT_TRUE(target->initWithPixels(std::move(green)));
    renderer->beginTarget(*target);
    fillRect(0, 7, 8, 1, kRedF);  // the top row
    renderer->endTarget();
    EXPECT_TRUE(near(pixelAt(target->pixels(), 4, 7), kRed));
    EXPECT_TRUE(near(pixelAt(target->pixels(), 4, 0), kGreen)) << "the CPU side's pixels, not the older strokes";

    target->release();
    target = nullptr;
    begin();
    end();  // the copy of the target that went is dropped
    blankTarget(8, 8);
    renderer->beginTarget(*target);
    fillRect(0, 0, 8, 1, kGreenF);
    renderer->endTarget();
    EXPECT_TRUE(near(pixelAt(target->pixels(), 4, 0), kGreen));
    EXPECT_TRUE(near(pixelAt(target->pixels(), 4, 1), kClear)) << "nothing of the target that went";
}

// More targets drawn in turn than keep their framebuffers: each still draws onto its own pixels.
TEST_F(GlRenderTarget, TargetsDrawnInTurnKeepTheirOwnPixels)
{
    constexpr int kTargets = static_cast<int>(engine::gl::GlTextureStore::kKeptFramebuffers) + 2;
    std::vector<CCTexture2D*> targets;
    for (int i = 0; i < kTargets; ++i) {
        image::Pixels pixels{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 0)};
        targets.push_back(new CCTexture2D());
        ASSERT_TRUE(targets.back()->initWithPixels(std::move(pixels)));
    }
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < kTargets; ++i) {
            renderer->beginTarget(*targets[i]);
            fillRect(static_cast<float>(i), static_cast<float>(round), 1, 1, kRedF);  // (i, round), y up
            renderer->endTarget();
        }
    for (int i = 0; i < kTargets; ++i) {
        const image::Pixels& pixels = targets[i]->pixels();
        for (int x = 0; x < kTargets; ++x)
            for (int y = 0; y < 2; ++y)
                EXPECT_TRUE(near(pixelAt(pixels, x, y), x == i ? kRed : kClear)) << i << ": " << x << "," << y;
        targets[i]->release();
    }
}
