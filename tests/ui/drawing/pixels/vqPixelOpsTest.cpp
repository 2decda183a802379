/*
 * Checks the byte-level picture routines on pictures small enough to work out by hand. Pixels are
 * four bytes each in row order, except for the three-byte input of the first conversion. Blending,
 * fading, sharpening and swapping change the caller's buffer in place, while ConvertToBGRA returns
 * a new buffer that Taken copies and frees.
 */
#include "ui/drawing/pixels/vqPixelOps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Pixels = std::vector<unsigned char>;

Pixels Filled(int count, std::initializer_list<unsigned char> pixel) {
    Pixels out;
    for (int i = 0; i < count; ++i)
        out.insert(out.end(), pixel);
    return out;
}

// Takes ownership of buffer, which must come from malloc, be non-null and hold at least the given
// number of bytes.
Pixels Taken(unsigned char* buffer, size_t bytes) {
    Pixels out(buffer, buffer + bytes);
    std::free(buffer);
    return out;
}

}  // namespace

TEST(PixelOps, BlendsOnlyTheInsidePartOfARectangle) {
    Pixels dst = Filled(4 * 3, {0, 0, 0, 0});
    const Pixels src = Filled(2 * 2, {9, 8, 7, 6});
    // Two columns hang off the destination's right edge and one row off its bottom.
    ASSERT_TRUE(BlendPixels(dst.data(), 4, 3, 3, 2, src.data(), 2, 2, 0, 0, 2, 2, 1));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dst[(y * 4 + x) * 4], x == 3 && y == 2 ? 9 : 0) << x << "," << y;
    // A source rectangle reaching past the source is cut too.
    ASSERT_TRUE(BlendPixels(dst.data(), 4, 3, 0, 0, src.data(), 2, 2, 1, 1, 3, 3, 1));
    EXPECT_EQ(dst[0], 9);
    EXPECT_EQ(dst[4], 0);
}

TEST(PixelOps, BlendsByTheSourceAlphaInModeTwo) {
    struct Case {
        unsigned char srcAlpha;
        unsigned char expected;  // first byte, destination 200, source 100
    };
    // The expected bytes lie just under the exact mix. Alpha 128 gives 200 - 100 x 128 / 255 =
    // 149.8, stored as 149, and the two ends, 200 and 100, come out one lower.
    for (const Case& c : {Case{0, 199}, Case{255, 99}, Case{128, 149}}) {
        Pixels dst = {200, 200, 200, 200};
        const Pixels src = {100, 100, 100, c.srcAlpha};
        BlendPixels(dst.data(), 1, 1, 0, 0, src.data(), 1, 1, 0, 0, 1, 1, 2);
        EXPECT_EQ(dst[0], c.expected) << int(c.srcAlpha);
        EXPECT_EQ(dst[2], c.expected) << int(c.srcAlpha);
    }
}

TEST(PixelOps, FadesTransparentPixelsTowardsTheBackground) {
    Pixels pixels = {10, 20, 30, 179, 10, 20, 30, 0, 100, 100, 100, 89};
    const unsigned char background[4] = {200, 150, 100, 255};
    uint32_t bg;
    // Copying the bytes keeps them in the same memory order as the pixels, whatever the machine's
    // byte order.
    std::memcpy(&bg, background, 4);
    ASSERT_TRUE(FadeToBackground(pixels.data(), bg, 3, 1));
    EXPECT_EQ(Pixels(pixels.begin(), pixels.begin() + 4), (Pixels{10, 20, 30, 179}));
    EXPECT_EQ(Pixels(pixels.begin() + 4, pixels.begin() + 8), (Pixels{200, 150, 100, 255}));
    // Alpha 89 lies half way: b = 90 / 179.
    EXPECT_EQ(pixels[8], static_cast<unsigned char>(200 * (90.0 / 179) + 100 * (89.0 / 179)));
    EXPECT_EQ(pixels[11], static_cast<unsigned char>(255 * (90.0 / 179) + 89 * (89.0 / 179)));
}

TEST(PixelOps, SharpensEdgesAndLeavesFlatPicturesAlone) {
    Pixels one = {37, 200, 255, 9};
    ASSERT_TRUE(SharpenPixels(one.data(), 1, 1));
    // A single pixel has no neighbours to differ from, so it has to come back unchanged.
    EXPECT_EQ(one, (Pixels{37, 200, 255, 9}));
    Pixels flat = Filled(9, {77, 78, 79, 80});
    ASSERT_TRUE(SharpenPixels(flat.data(), 3, 3));
    EXPECT_EQ(flat, Filled(9, {77, 78, 79, 80}));
    // A bright centre on grey gets brighter and its neighbours darker, clamped to the byte.
    Pixels spot = Filled(9, {100, 100, 100, 255});
    // Just the first channel of the middle pixel is raised; the other channels stay flat.
    spot[4 * 4] = 200;
    ASSERT_TRUE(SharpenPixels(spot.data(), 3, 3));
    EXPECT_EQ(spot[4 * 4], 255);
    EXPECT_EQ(spot[0], 80);  // corner: (260 - 20 x 8 - 20) / 1
    // The corner's alpha is untouched although its first channel darkened.
    EXPECT_EQ(spot[3], 255);
    EXPECT_FALSE(SharpenPixels(nullptr, 1, 1));
}

TEST(PixelOps, ConvertsToBgraAndShrinksWithABoxFilter) {
    const Pixels rgb = {10, 20, 30, 40, 50, 60};
    Pixels same = Taken(ConvertToBGRA(rgb.data(), 2, 1, 2, 1, false), 8);
    EXPECT_EQ(same, (Pixels{30, 20, 10, 255, 60, 50, 40, 255}));
    // Four RGBA pixels folded into one: each channel is the mean.
    const Pixels rgba = {0, 0, 0, 0, 100, 100, 100, 100, 200, 200, 200, 200, 100, 0, 100, 0};
    Pixels shrunk = Taken(ConvertToBGRA(rgba.data(), 2, 2, 1, 1, true), 4);
    // The second channel is (0 + 100 + 200 + 0) / 4 = 75. The first and third share the mean 100,
    // so this case says nothing about their order; the one above does.
    EXPECT_EQ(shrunk, (Pixels{100, 75, 100, 75}));
    // An output wider than the source is refused, even though it has fewer rows.
    EXPECT_EQ(ConvertToBGRA(rgba.data(), 2, 2, 3, 1, true), nullptr);
    Pixels swapped = {1, 2, 3, 4, 5, 6, 7, 8};
    SwapRedBlue(swapped.data(), 2, 1, 7);
    EXPECT_EQ(swapped, (Pixels{3, 2, 1, 4, 7, 6, 5, 8}));
}
