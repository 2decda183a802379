/*
 * Checks the in-place blur byte for byte against a slow reference that works out every weighted
 * sum directly. The reference runs a pass along the rows and then one along the columns, cutting
 * to whole bytes after each, so the order and the rounding are part of what must match.
 */
#include "ui/common/vqPictureBlur.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using Picture = std::vector<uint8_t>;

int Weight(int tap) {
    // Weights are squares that peak at tap 11 with 121 and fall to 0 at taps 0 and 22. Their sum
    // is 121 + 2 x (100 + 81 + ... + 1) = 121 + 2 x 385 = 891, the divisor used below.
    const int distance = 11 - (tap < 11 ? 11 - tap : tap - 11);
    return distance * distance;
}

int Modulo(int value, int size) {
    // The remainder of a negative number is negative in C++, so the size is added before the
    // second one: -11 at size 40 gives -11, then 29.
    return ((value % size) + size) % size;
}

// The blur written out plainly: every tap of every pixel, rows first, then columns.
Picture Expected(const Picture& in, int width, int height) {
    auto pass = [&](const Picture& source, bool alongRows) {
        // Starting from a copy carries the alpha bytes over, since the loop below writes three
        // channels.
        Picture out = source;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                for (int c = 0; c < 3; ++c) {
                    int sum = 0;
                    for (int t = 0; t < 23; ++t) {
                        const int sx = alongRows ? Modulo(x - 11 + t, width) : x;
                        const int sy = alongRows ? y : Modulo(y - 11 + t, height);
                        sum += Weight(t) * source[(sy * width + sx) * 4 + c];
                    }
                    // The fraction is cut off, not rounded. Another form of this division could
                    // differ by one where the product falls close to a whole number.
                    out[(y * width + x) * 4 + c] =
                        static_cast<uint8_t>(static_cast<float>(sum) * (1.0f / 891));
                }
            }
        }
        return out;
    };
    return pass(pass(in, true), false);
}

Picture RandomPicture(int width, int height, unsigned seed) {
    // A fixed seed gives the same picture on every run, with random alpha as well.
    std::mt19937 random(seed);
    Picture picture(static_cast<size_t>(width) * height * 4);
    for (uint8_t& byte : picture)
        byte = static_cast<uint8_t>(random());
    return picture;
}

TEST(BlurPixels, MatchesTheWeightedSumsWithWrappedEdgesAndKeepsAlpha) {
    // Sizes below the 23 taps make the window wrap round the picture more than once; the others
    // lie near or above that width.
    const struct {
        int width;
        int height;
    } sizes[] = {{40, 30}, {5, 3}, {1, 1}, {23, 24}, {1, 50}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Picture picture = RandomPicture(size.width, size.height, size.width * 100 + size.height);
        const Picture expected = Expected(picture, size.width, size.height);
        BlurPixels(picture.data(), size.width, size.height);
        EXPECT_EQ(picture, expected);
    }
}

TEST(BlurPixels, OneBrightPixelSpreadsAroundTheEdges) {
    constexpr int kWidth = 40;
    constexpr int kHeight = 30;
    Picture picture(kWidth * kHeight * 4, 0);
    // The top-left pixel at full red; its neighbours wrap to the last columns and rows.
    picture[0] = 255;
    const Picture expected = Expected(picture, kWidth, kHeight);
    BlurPixels(picture.data(), kWidth, kHeight);
    EXPECT_EQ(picture, expected);
    EXPECT_EQ(picture[0], 4);  // (121 x 255 / 891 = 34) x 121 / 891
    const auto red = [&](int x, int y) { return picture[(y * kWidth + x) * 4]; };
    // Five columns left of the edge the weight is 36: 255 x 36 / 891 gives 10, and the column pass
    // leaves 10 x 121 / 891 = 1, just above zero.
    EXPECT_GT(red(kWidth - 5, 0), 0);
    EXPECT_GT(red(0, kHeight - 5), 0);
    // Taps with any weight reach 10 pixels, and this one is 20 columns and 15 rows away.
    EXPECT_EQ(red(20, 15), 0);
}

TEST(BlurPixels, PicturesWithoutPixelsStayAsTheyAre) {
    Picture picture = RandomPicture(4, 4, 1);
    const Picture before = picture;
    // A zero side, a negative side or a null buffer makes the call return without writing.
    BlurPixels(picture.data(), 0, 4);
    BlurPixels(picture.data(), 4, -1);
    BlurPixels(nullptr, 4, 4);
    EXPECT_EQ(picture, before);
}

}  // namespace
