#include "features/classboard/vqBarsSprite.h"
#include "features/classboard/vqFadeinSprite.h"

#include "engine/core/CCScene.h"
#include "engine/core/CCTexture2D.h"
#include "engine/core/image/ImageCodec.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using cocos2d::CCSprite;

constexpr int W = vqMaskSprite::kMaskWidth;
constexpr int H = vqMaskSprite::kMaskHeight;
constexpr float kDuration = 2.0f;

// A slide on the running scene that a mask sprite takes over; frames of a chosen length drive it.
class MaskSprite : public ::testing::Test {
protected:
    MaskSprite() {
        stage = cocos2d::CCScene::create();
        harness.director().runWithScene(stage);
        harness.step();
    }

    CCSprite* slide() {
        auto* texture = new cocos2d::CCTexture2D();
        cocos2d::image::Pixels pixels;
        pixels.width = 16;
        pixels.height = 9;
        pixels.rgba.assign(16 * 9 * 4, 200);
        texture->initWithPixels(pixels);
        texture->autorelease();
        CCSprite* sprite = CCSprite::createWithTexture(texture);
        sprite->setScale(3, 4);
        sprite->setPosition(cocos2d::CCPoint(50, 60));
        stage->addChild(sprite);
        return sprite;
    }
    // Frames of the given lengths, one each.
    void frames(const std::vector<float>& lengths) {
        for (float dt : lengths)
            harness.step(dt);
    }
    // Compares the whole mask with the alpha the function expects at each place.
    static void expectMask(const vqMaskSprite& sprite, const std::function<int(int, int)>& alpha) {
        int wrong = 0;
        for (int row = 0; row < H; ++row)
            for (int column = 0; column < W; ++column)
                if (sprite.MaskAlpha(column, row) != alpha(column, row) && wrong++ < 5)
                    ADD_FAILURE() << "column " << column << " row " << row << ": " << sprite.MaskAlpha(column, row)
                                  << " instead of " << alpha(column, row);
        EXPECT_EQ(wrong, 0);
    }

    vqtest::EngineHarness harness;
    cocos2d::CCScene* stage = nullptr;
};

TEST_F(MaskSprite, TakesTheSlidesPlaceAndStartsFullyCovered) {
    CCSprite* plain = slide();
    plain->retain();
    vqFadeinSprite* masked = vqFadeinSprite::create(plain, kDuration, 0);
    ASSERT_NE(masked, nullptr);
    EXPECT_EQ(plain->getParent(), nullptr);
    EXPECT_EQ(masked->getParent(), stage);
    EXPECT_EQ(masked->getScaleX(), 3);
    EXPECT_EQ(masked->getScaleY(), 4);
    EXPECT_EQ(masked->getPosition().x, 50);
    EXPECT_EQ(masked->getTexture(), plain->getTexture());
    cocos2d::CCTexture2D* mask = masked->getBlendTexture();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getPixelsWide(), 96u);
    EXPECT_EQ(mask->getPixelsHigh(), 54u);
    expectMask(*masked, [](int, int) { return 0; });
    plain->release();

    // A slide that is on no parent is left as it is.
    CCSprite* alone = CCSprite::createWithTexture(masked->getTexture());
    EXPECT_EQ(vqBarsSprite::create(alone, kDuration, 0), nullptr);
}

// Two frames of a second (t = 0.5 s after the first, 1.0 s after the second) of a 2-s sweep.
TEST_F(MaskSprite, TheSoftEdgeSweepsHalfTheMaskInHalfTheTime) {
    struct Case {
        int mode;
        std::function<int(int, int)> alpha;
    } cases[] = {
        // 48 columns uncovered, then a 32-column edge from 224 down to 7.
        {0, [](int c, int) { return c < 48 ? 255 : c < 80 ? (32 - (c - 48)) * 7 : 0; }},
        {2, [](int c, int) { return c >= 48 ? 255 : c >= 16 ? (c - 16) * 7 : 0; }},
        // 27 rows, then an 18-row edge from 126 down to 7.
        {1, [](int, int r) { return r < 27 ? 255 : r < 45 ? (18 - (r - 27)) * 7 : 0; }},
        {3, [](int, int r) { return r >= 27 ? 255 : r >= 9 ? (r - 9) * 7 : 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        vqFadeinSprite* sprite = vqFadeinSprite::create(slide(), kDuration, c.mode);
        ASSERT_NE(sprite, nullptr);
        const unsigned version = sprite->getBlendTexture()->getPixelsVersion();
        frames({0.5f, 0.5f});
        expectMask(*sprite, c.alpha);
        EXPECT_NE(sprite->getBlendTexture()->getPixelsVersion(), version);
        sprite->removeFromParentAndCleanup(true);
    }
}

TEST_F(MaskSprite, BarsOpenFromTheirMiddleOutwards) {
    // At t = 1.0 s half of each bar's opening (255 x levels / 2) is spread from the middle level out.
    const int vertical[12] = {0, 0, 0, 127, 255, 255, 255, 255, 255, 127, 0, 0};
    const int horizontal[9] = {0, 0, 127, 255, 255, 255, 255, 127, 0};
    struct Case {
        int mode;
        int bars;
        std::function<int(int, int)> alpha;
    } cases[] = {
        {0, 8, [&](int c, int) { return vertical[c % 12]; }},
        {1, 6, [&](int, int r) { return horizontal[r % 9]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        vqBarsSprite* sprite = vqBarsSprite::create(slide(), kDuration, c.mode);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->GetBarCount(), c.bars);
        frames({0.5f, 0.5f});
        expectMask(*sprite, c.alpha);
        sprite->removeFromParentAndCleanup(true);
    }

    // Early on only each bar's middle has begun to open.
    vqBarsSprite* sprite = vqBarsSprite::create(slide(), kDuration, 0);
    frames({0.2f});
    expectMask(*sprite, [](int c, int) { return c % 12 == 6 ? 178 : 0; });
}

TEST_F(MaskSprite, TheDissolveUncoversItsShareOfPlacesEachOnce) {
    for (int mode : {2, 3}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        vqBarsSprite* sprite = vqBarsSprite::create(slide(), kDuration, mode);
        ASSERT_NE(sprite, nullptr);
        int opaque[2] = {0, 0};
        for (int half = 0; half < 2; ++half) {
            frames({0.5f});
            for (int row = 0; row < H; ++row)
                for (int column = 0; column < W; ++column) {
                    const int alpha = sprite->MaskAlpha(column, row);
                    EXPECT_TRUE(alpha == 0 || alpha == 255);
                    opaque[half] += alpha == 255;
                }
        }
        EXPECT_EQ(opaque[0], W * H / 4);
        EXPECT_EQ(opaque[1], W * H / 2);
        sprite->removeFromParentAndCleanup(true);
    }
}

// Whatever the last step uncovered, the whole picture shows once the duration has passed, and the
// mask is never brought back.
TEST_F(MaskSprite, ReachingTheDurationDropsTheMask) {
    std::vector<vqMaskSprite*> sprites = {vqFadeinSprite::create(slide(), kDuration, 1),
                                          vqBarsSprite::create(slide(), kDuration, 0),
                                          vqBarsSprite::create(slide(), kDuration, 3)};
    frames({0.3f, 1.6f});
    for (vqMaskSprite* sprite : sprites) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_NE(sprite->getBlendTexture(), nullptr);
    }
    frames({0.1f, 0.5f});
    for (vqMaskSprite* sprite : sprites) {
        EXPECT_EQ(sprite->getBlendTexture(), nullptr);
        EXPECT_FALSE(sprite->Step());
        EXPECT_EQ(sprite->getBlendTexture(), nullptr);
    }
}

}  // namespace
