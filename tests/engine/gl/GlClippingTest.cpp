#include "engine/gl/GlPixels.h"
#include "tests/engine/gl/RenderFixture.h"

#include <GLES2/gl2.h>

using namespace cocos2d;
using namespace render_test;

using GlScissor = RenderTest;

namespace {

// Clips cut the same in a frame with a stencil buffer and in one without (drawn through a canvas).
class GlStencilClip : public RenderTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (!GetParam())
            drawWithoutStencil();
    }
};

std::string frameKind(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "FrameWithStencil" : "FrameWithoutStencil";
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Frames, GlStencilClip, ::testing::Bool(), frameKind);

TEST_F(GlScissor, NestedBoxesIntersectAndPopRestoresTheOuterBox)
{
    begin();
    renderer->pushScissor(CCRect(0, 0, 32, 64));
    renderer->pushScissor(CCRect(16, 16, 48, 16));  // only x 16..32, y 16..32 remains
    fillRect(0, 0, kSize, kSize, kRedF);
    renderer->popScissor();
    fillRect(0, 40, kSize, 8, kGreenF);  // back to the left half
    renderer->popScissor();
    fillRect(0, 56, kSize, 8, kBlueF);  // not cut any more
    image::Pixels frame = end();
    EXPECT_TRUE(near(pixelAt(frame, 20, 20), kRed));
    EXPECT_TRUE(near(pixelAt(frame, 40, 20), kBlack));  // inside the inner box only
    EXPECT_TRUE(near(pixelAt(frame, 8, 20), kBlack));   // inside the outer box only
    EXPECT_TRUE(near(pixelAt(frame, 8, 44), kGreen));
    EXPECT_TRUE(near(pixelAt(frame, 40, 44), kBlack));
    EXPECT_TRUE(near(pixelAt(frame, 60, 60), kBlue));
}

TEST_F(GlScissor, DisjointBoxesCutEverythingAndClearStaysInsideTheBox)
{
    begin();
    renderer->pushScissor(CCRect(0, 0, 16, 16));
    renderer->pushScissor(CCRect(40, 40, 16, 16));
    fillRect(0, 0, kSize, kSize, kRedF);
    renderer->popScissor();
    renderer->clearTarget({0, 0, 1, 1});
    renderer->popScissor();
    image::Pixels frame = end();
    EXPECT_TRUE(near(pixelAt(frame, 48, 48), kBlack));
    EXPECT_TRUE(near(pixelAt(frame, 8, 8), kBlue));
    EXPECT_TRUE(near(pixelAt(frame, 30, 30), kBlack));
}

namespace {

// A stencil picture: left half transparent, right half opaque.
unsigned int halfOpaqueTexture()
{
    image::Pixels p{2, 1, {255, 255, 255, 0, 255, 255, 255, 255}};
    return engine::gl::uploadTexture(p, engine::gl::RowOrder::TopFirst, true);
}

}  // namespace

TEST_P(GlStencilClip, ContentShowsOnlyWhereTheShapeCounts) {
    struct Case {
        const char* name;
        bool texturedShape;
        float alphaThreshold;
        bool inverted;
        bool leftShown;   // (20, 32): in the shape's transparent half (or the shape, untextured)
        bool rightShown;  // (44, 32): in the shape's opaque half
        bool outsideShown;  // (32, 4): outside the shape
    } cases[] = {
        {"geometry", false, 1, false, true, true, false},
        {"geometry inverted", false, 1, true, false, false, true},
        {"alpha tested", true, 0, false, false, true, false},
        {"alpha tested inverted", true, 0, true, true, false, true},
        {"whole picture counts at threshold 1", true, 1, false, true, true, false},
    };
    unsigned int texture = halfOpaqueTexture();
    const CCPoint shape[4] = {{8, 16}, {56, 16}, {8, 48}, {56, 48}};
    const ccTex2F texCoords[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (const Case& c : cases) {
        begin();
        renderer->beginStencil(c.alphaThreshold, c.inverted);
        if (c.texturedShape) {
            renderer->drawGlTextureQuad(texture, 0, shape, texCoords, {1, 1, 1, 1}, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
        } else {
            const ccColor4F white{1, 1, 1, 1};
            const ccColor4F colors[4] = {white, white, white, white};
            renderer->drawColorQuad(shape, colors, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
        }
        renderer->useStencil();
        fillRect(0, 0, kSize, kSize, kGreenF);
        renderer->endStencil();
        fillRect(0, 60, kSize, 4, kRedF);  // after the clip nothing is cut
        image::Pixels frame = end();
        EXPECT_EQ(near(pixelAt(frame, 20, 32), kGreen), c.leftShown) << c.name;
        EXPECT_EQ(near(pixelAt(frame, 44, 32), kGreen), c.rightShown) << c.name;
        EXPECT_EQ(near(pixelAt(frame, 32, 4), kGreen), c.outsideShown) << c.name;
        EXPECT_TRUE(near(pixelAt(frame, 32, 62), kRed)) << c.name;
        // The shape itself is never drawn in colour.
        if (!c.leftShown) {
            EXPECT_TRUE(near(pixelAt(frame, 20, 32), kBlack)) << c.name;
        }
    }
    glDeleteTextures(1, &texture);
}

TEST_P(GlStencilClip, NestedClipsIntersectAndEndingTheInnerRestoresTheOuter) {
    const CCPoint left[4] = {{0, 0}, {40, 0}, {0, 64}, {40, 64}};
    const CCPoint bottom[4] = {{0, 0}, {64, 0}, {0, 40}, {64, 40}};
    begin();
    renderer->beginStencil(1, false);
    renderer->drawPrimitive(GL_TRIANGLE_STRIP, left, 4, {1, 1, 1, 1}, 1);
    renderer->useStencil();
    renderer->beginStencil(1, false);
    renderer->drawPrimitive(GL_TRIANGLE_STRIP, bottom, 4, {1, 1, 1, 1}, 1);
    renderer->useStencil();
    fillRect(0, 0, kSize, kSize, kRedF);
    renderer->endStencil();
    fillRect(0, 50, kSize, 14, kBlueF);
    renderer->endStencil();
    EXPECT_EQ(renderer->clipDepth(), 0);
    image::Pixels frame = end();
    EXPECT_TRUE(near(pixelAt(frame, 20, 20), kRed));    // in both
    EXPECT_TRUE(near(pixelAt(frame, 50, 20), kBlack));  // in the inner only
    EXPECT_TRUE(near(pixelAt(frame, 20, 45), kBlack));  // in the outer only
    EXPECT_TRUE(near(pixelAt(frame, 20, 56), kBlue));   // outer again after the inner ended
    EXPECT_TRUE(near(pixelAt(frame, 50, 56), kBlack));
}

TEST_P(GlStencilClip, ClipsBeyondTheDepthLimitDoNotCutAndStayBalanced) {
    const CCPoint corner[4] = {{0, 0}, {32, 0}, {0, 32}, {32, 32}};
    begin();
    for (int i = 0; i < engine::gl::GlRenderer::kMaxClipDepth + 2; ++i) {
        renderer->beginStencil(1, false);
        renderer->drawPrimitive(GL_TRIANGLE_STRIP, corner, 4, {1, 1, 1, 1}, 1);
        renderer->useStencil();
    }
    EXPECT_EQ(renderer->clipDepth(), engine::gl::GlRenderer::kMaxClipDepth);
    fillRect(0, 0, kSize, kSize, kGreenF);
    for (int i = 0; i < engine::gl::GlRenderer::kMaxClipDepth + 2; ++i) renderer->endStencil();
    EXPECT_EQ(renderer->clipDepth(), 0);
    fillRect(48, 48, 16, 16, kRedF);
    image::Pixels frame = end();
    EXPECT_TRUE(near(pixelAt(frame, 16, 16), kGreen));
    EXPECT_TRUE(near(pixelAt(frame, 40, 40), kBlack));
    EXPECT_TRUE(near(pixelAt(frame, 56, 56), kRed));
}

// A frame redrawn only inside a box: a clip whose shape lies wholly outside the box cuts there as it
// would in a whole frame (nothing shows inside a plain clip, everything inside an inverted one), and the
// pixels outside the box stay as the last frame left them.
TEST_P(GlStencilClip, AShapeOutsideTheRedrawnBoxCutsAsInAWholeFrame) {
    struct Case {
        const char* name;
        bool inverted;
        bool shown;  // the content at (40, 40), inside the box
    } cases[] = {
        {"plain", false, false},
        {"inverted", true, true},
    };
    const CCPoint shape[4] = {{0, 0}, {16, 0}, {0, 16}, {16, 16}};
    const CCRect box(32, 32, 24, 24);
    for (const Case& c : cases) {
        begin();
        fillRect(0, 0, kSize, kSize, kBlueF);
        end();
        renderer->limitNextFrameTo(&box);
        begin();
        renderer->beginStencil(1, c.inverted);
        fillRect(shape[0].x, shape[0].y, 16, 16, kRedF);
        renderer->useStencil();
        fillRect(24, 24, 40, 40, kGreenF);
        renderer->endStencil();
        image::Pixels frame = end();
        EXPECT_EQ(near(pixelAt(frame, 40, 40), kGreen), c.shown) << c.name;
        EXPECT_TRUE(near(pixelAt(frame, 8, 8), kBlue)) << c.name << ": outside the box";
        EXPECT_TRUE(near(pixelAt(frame, 28, 28), kBlue)) << c.name << ": outside the box";
        if (!c.shown) {
            EXPECT_TRUE(near(pixelAt(frame, 40, 40), kBlack)) << c.name;
        }
    }
}
