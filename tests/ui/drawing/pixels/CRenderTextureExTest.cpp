/*
 * Draws a small known picture into a render texture on an offscreen GL context and checks what
 * comes back as bytes and as sprites. The fixture draws with y counted from the bottom, while the
 * bytes read back start with the top row, so the tests mostly guard that flip, the scaling and the
 * refusal of bad sizes. The renderer and the texture are set up afresh for each test.
 */
#include "ui/drawing/pixels/CRenderTextureEx.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"
#include "engine/core/Renderer.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/OffscreenContext.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using cocos2d::CCRect;

namespace {

// A render texture of 4 x 4 over the GL renderer: the bottom half red, the top-left pixel green.
class RenderTextureReadBack : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        context = engine::gl::OffscreenContext::create(16, 16, &error);
        ASSERT_TRUE(context) << error;
        // The renderer has to be in place before the texture is made and filled, because Fill
        // draws through Renderer::active().
        engine.director().setRenderer(std::make_unique<engine::gl::GlRenderer>(context->framebuffer()));
        texture = CRenderTextureEx::create(4, 4);
        ASSERT_NE(texture, nullptr);
        texture->retain();
        texture->begin();
        Fill(0, 0, 4, 2, {1, 0, 0, 1});
        Fill(0, 3, 1, 1, {0, 1, 0, 1});
        texture->end();
    }
    void TearDown() override {
        // The texture goes first, while the renderer and the GL context it was made under still
        // exist.
        CC_SAFE_RELEASE(texture);
        engine.director().setRenderer(nullptr);
    }
    void Fill(float x, float y, float w, float h, const cocos2d::ccColor4F& colour) {
        const cocos2d::CCPoint corners[4] = {{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}};
        const cocos2d::ccColor4F colours[4] = {colour, colour, colour, colour};
        // GL_ONE with GL_ZERO replaces what is there, so colour and alpha arrive unblended.
        engine::Renderer::active()->drawColorQuad(corners, colours, {GL_ONE, GL_ZERO});
    }
    std::vector<unsigned char> Read(const CCRect& rect, int w, int h, float gain) {
        unsigned char* pixels = ReadRenderTexturePixels(texture, rect, w, h, gain);
        EXPECT_NE(pixels, nullptr);
        if (!pixels)
            return {};
        std::vector<unsigned char> out(pixels, pixels + w * h * 4);
        // The buffer belongs to the caller and comes from malloc, so it is copied out and given
        // back with free.
        std::free(pixels);
        return out;
    }

    std::unique_ptr<engine::gl::OffscreenContext> context;
    vqtest::EngineHarness engine{cocos2d::CCSize(16, 16)};
    CRenderTextureEx* texture = nullptr;
};

}  // namespace

TEST_F(RenderTextureReadBack, GivesRowsTopDownAtFullSize) {
    unsigned char* whole = texture->ReadPixels();
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole[1], 255);                // top-left: green
    EXPECT_EQ(whole[3], 255);
    EXPECT_EQ(whole[4 * 4 + 3], 0);          // second row: clear
    EXPECT_EQ(whole[(3 * 4 + 2) * 4], 255);  // bottom row: red
    std::free(whole);
    // A rectangle counted from the bottom: the lower two rows only.
    const std::vector<unsigned char> bottom = Read(CCRect(1, 0, 2, 2), 2, 2, 1);
    for (size_t i = 0; i < bottom.size(); i += 4)
        EXPECT_EQ(bottom[i], 255) << i;
}

TEST_F(RenderTextureReadBack, ShrinksWithGainAndRefusesLargerOutputs) {
    // Each output column averages two source columns; vertically red rows and clear rows average to half.
    const std::vector<unsigned char> half = Read(CCRect(0, 0, 4, 4), 2, 1, 1);
    // Byte 4 starts the second output pixel, which covers source columns 2 and 3, away from the
    // green pixel. Four of its eight source pixels are red: 255 x 4 / 8 = 127.5.
    EXPECT_NEAR(half[4 + 3], 128, 1);  // right column: half covered
    EXPECT_NEAR(half[4 + 0], 128, 1);
    const std::vector<unsigned char> bright = Read(CCRect(0, 0, 4, 4), 2, 1, 4);
    EXPECT_EQ(bright[4 + 3], 255);  // the gain is capped at full
    // Three output columns from a rectangle two wide would mean enlarging.
    EXPECT_EQ(ReadRenderTexturePixels(texture, CCRect(0, 0, 2, 2), 3, 2, 1), nullptr);
    // This rectangle ends at 6, 6, outside the 4 x 4 texture.
    EXPECT_EQ(ReadRenderTexturePixels(texture, CCRect(2, 2, 4, 4), 4, 4, 1), nullptr);
}

TEST_F(RenderTextureReadBack, MakesSpritesThatSampleSharpWhenAsked) {
    texture->m_bAliasSampling = true;
    cocos2d::CCSprite* sprite = CreateSpriteFromRenderTexture(texture);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->getTexture()->isAliasTexParameters());
    EXPECT_EQ(sprite->getTexture()->pixels().rgba[1], 255);
    // The sprite alone holds its texture; a higher count would mean the maker kept its own
    // reference.
    EXPECT_EQ(sprite->getTexture()->retainCount(), 1u);
    texture->m_bAliasSampling = false;
    cocos2d::CCSprite* small = CreateSpriteFromRegion(texture, CCRect(0, 0, 4, 4), 2, 2, 1);
    ASSERT_NE(small, nullptr);
    EXPECT_FALSE(small->getTexture()->isAliasTexParameters());
}
