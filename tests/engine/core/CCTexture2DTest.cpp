/*
 * Checks which pixel data a texture accepts and what it reports afterwards: its size, its sampling
 * mode and a version number that changes with the pixels.
 */
#include "engine/core/CCTexture2D.h"

#include <gtest/gtest.h>

#include <vector>

namespace cocos2d {
namespace {

TEST(Texture2D, TakesRgbaPixelsOfAReasonableSize) {
    std::vector<unsigned char> pixels(6 * 4 * 4, 200);
    struct Case {
        const void* data;
        unsigned int width, height;
        bool ok;
    } cases[] = {
        {pixels.data(), 6, 4, true},
        {nullptr, 6, 4, false},
        {pixels.data(), 0, 4, false},
        {pixels.data(), 100000, 1, false},
    };
    for (const auto& c : cases) {
        auto* texture = new CCTexture2D();
        EXPECT_EQ(texture->initWithData(c.data, kCCTexture2DPixelFormat_RGBA8888, c.width, c.height,
                                        CCSize(static_cast<float>(c.width), static_cast<float>(c.height))),
                  c.ok)
            << c.width << "x" << c.height;
        if (c.ok) {
            EXPECT_EQ(texture->getPixelsWide(), c.width);
            EXPECT_EQ(texture->getPixelsHigh(), c.height);
            // Byte 5 is the green of the second pixel, which shows that the data arrived and not
            // just the size.
            EXPECT_EQ(texture->pixels().rgba[5], 200);
        }
        texture->release();
    }
}

TEST(Texture2D, ContentSizeAndSamplingFollowTheCaller) {
    std::vector<unsigned char> pixels(8 * 8 * 4, 0);
    auto* texture = new CCTexture2D();
    // The caller's 5x3 stands as the content size although the pixels are 8x8.
    ASSERT_TRUE(texture->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, 8, 8, CCSize(5, 3)));
    EXPECT_EQ(texture->getContentSize(), CCSize(5, 3));
    const unsigned int version = texture->getPixelsVersion();
    texture->setAliasTexParameters();
    EXPECT_TRUE(texture->isAliasTexParameters());
    texture->setAntiAliasTexParameters();
    EXPECT_FALSE(texture->isAliasTexParameters());
    // New pixels may differ in size: 2x2 takes 16 bytes, and the content size follows them,
    // replacing the 5x3 given at the start.
    texture->updatePixels(image::Pixels{2, 2, std::vector<std::uint8_t>(16, 1)});
    EXPECT_NE(texture->getPixelsVersion(), version) << "a back end must see that the pixels changed";
    EXPECT_EQ(texture->getContentSize(), CCSize(2, 2));
    texture->release();
}

}  // namespace
}  // namespace cocos2d
