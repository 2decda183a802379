/*
 * Checks the routines that shrink, copy, mirror and turn pixel buffers. Each returns a new buffer
 * that the caller must free, or null when it refuses the request, and reports the resulting size
 * through pointers. The expected values are worked out by hand or by a plain second calculation,
 * so the rounding is checked exactly.
 */
#include "ui/common/vqImagePixels.h"

#include "testing/FakeSettingsDocuments.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The buffers are released with free, so the default deleter of unique_ptr, which calls delete,
// would be wrong for them.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
using Pixels = std::unique_ptr<unsigned char, FreeDeleter>;

TEST(ShrinkImagePixels, ReducesAsTheSettingsAsk) {
    // Every byte is 200, so any mean is 200 too, and the last pixel tells whether the output was
    // filled to its end.
    const std::vector<unsigned char> photo(size_t{4000} * 3000 * 4, 200);
    using Side = vqtest::FakeSettingsDocuments::Side;
    const struct {
        Side bounded;
        int width;
        int height;
    } cases[] = {{Side::Longer, 1000, 750}, {Side::Shorter, 1333, 1000}, {Side::None, 4000, 3000}};
    // With a limit of 1000, bounding the longer side turns 4000 x 3000 into 1000 x 750. Bounding
    // the shorter side gives 1333 x 1000, the width cut down from 1333.3.
    for (const auto& c : cases) {
        vqtest::FakeSettingsDocuments limit;
        limit.imageLimit = 1000;
        limit.shrinkSide = c.bounded;
        int width = 0;
        int height = 0;
        Pixels out(ShrinkImagePixels(photo.data(), 4000, 3000, &width, &height, true));
        ASSERT_TRUE(out) << static_cast<int>(c.bounded);
        EXPECT_EQ(width, c.width) << static_cast<int>(c.bounded);
        EXPECT_EQ(height, c.height) << static_cast<int>(c.bounded);
        EXPECT_EQ(out.get()[(static_cast<size_t>(width) * height - 1) * 4], 200) << static_cast<int>(c.bounded);
    }
}

TEST(ShrinkImagePixels, CopiesRgbWithOpaqueAlphaWhenNothingIsToBeReduced) {
    const unsigned char rgb[] = {1, 2, 3, 4, 5, 6};
    int width = 0;
    int height = 0;
    // The last argument tells whether the source has an alpha byte. The output has four bytes a
    // pixel either way, so two pixels fill eight bytes.
    Pixels out(ShrinkImagePixels(rgb, 2, 1, &width, &height, false));
    ASSERT_TRUE(out);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 1);
    const std::vector<unsigned char> rgba(out.get(), out.get() + 8);
    EXPECT_EQ(rgba, (std::vector<unsigned char>{1, 2, 3, 255, 4, 5, 6, 255}));
}

TEST(ShrinkPixelsTo, EachOutputPixelIsTheMeanOfTheRowMeansFoldedIntoIt) {
    // 8 x 6 to 4 x 3: pairs of columns, then pairs of rows, each mean cut to a whole number.
    std::vector<unsigned char> source(8 * 6 * 4);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<unsigned char>((i * 37 + i / 7) % 256);
    Pixels out(ShrinkPixelsTo(source.data(), 8, 6, true, 4, 3));
    ASSERT_TRUE(out);
    auto at = [&source](int x, int y, int c) { return static_cast<int>(source[(y * 8 + x) * 4 + c]); };
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            for (int c = 0; c < 4; ++c) {
                // The cut after each step matters: rows 1, 2 and 2, 3 have the means 1 and 2,
                // which give 1, while the mean of all four values at once would be 2.
                const int upper = (at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c)) / 2;
                const int lower = (at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c)) / 2;
                EXPECT_EQ(out.get()[(y * 4 + x) * 4 + c], (upper + lower) / 2)
                    << x << "," << y << " channel " << c;
            }
        }
    }
    // 5 x 3 to 3 x 2: columns fold as 2, 2, 1 and rows as 2, 1.
    const unsigned char row[] = {10, 20, 30, 40, 50};
    std::vector<unsigned char> uneven;
    for (int y = 0; y < 3; ++y) {
        // The first channel grows by one with each row, so a row folded into the wrong place
        // changes the result.
        for (unsigned char value : row)
            uneven.insert(uneven.end(), {static_cast<unsigned char>(value + y), 0, 0, 255});
    }
    Pixels folded(ShrinkPixelsTo(uneven.data(), 5, 3, true, 3, 2));
    ASSERT_TRUE(folded);
    // The first output row folds source rows 0 and 1, the second holds row 2 alone. The fifth
    // column also stands alone, hence 50 and 51 at the top and 52 below.
    const int expected[] = {(15 + 16) / 2, (35 + 36) / 2, (50 + 51) / 2, 17, 37, 52};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(folded.get()[i * 4], expected[i]) << i;
}

TEST(ShrinkPixelsTo, SizesWithoutPixelsOrBeyondTheLimitGiveNull) {
    // The source holds a single pixel, so the sizes have to be refused before any pixel is read.
    const unsigned char pixel[4] = {};
    EXPECT_EQ(ShrinkPixelsTo(pixel, 0, 1, true, 1, 1), nullptr);
    EXPECT_EQ(ShrinkPixelsTo(pixel, 1, -1, true, 1, 1), nullptr);
    EXPECT_EQ(ShrinkPixelsTo(pixel, 1, 1, true, 0, 1), nullptr);
    // This is 2^30 pixels, or 2^32 bytes at four bytes each, more than 32 bits can count.
    EXPECT_EQ(ShrinkPixelsTo(pixel, 1 << 15, 1 << 15, true, 1, 1), nullptr);
    EXPECT_EQ(ShrinkPixelsTo(nullptr, 1, 1, true, 1, 1), nullptr);
    int width = 0;
    int height = 0;
    EXPECT_EQ(ShrinkImagePixels(pixel, 0x7fffffff, 0x7fffffff, &width, &height, true), nullptr);
}

TEST(RotatePixels, MirrorsThenTurnsClockwise) {
    const uint32_t picture[] = {1, 2, 3, 4, 5, 6};  // 3 wide, 2 high
    const struct {
        int angle;
        bool mirror;
        int width;
        std::vector<uint32_t> pixels;
    } cases[] = {
        {0, true, 3, {3, 2, 1, 6, 5, 4}},    {90, false, 2, {4, 1, 5, 2, 6, 3}},
        {180, false, 3, {6, 5, 4, 3, 2, 1}}, {270, false, 2, {3, 6, 2, 5, 1, 4}},
        {90, true, 2, {6, 3, 5, 2, 4, 1}},   {180, true, 3, {4, 5, 6, 1, 2, 3}},
        {270, true, 2, {1, 4, 2, 5, 3, 6}},  {360, false, 3, {1, 2, 3, 4, 5, 6}},
        {450, false, 2, {4, 1, 5, 2, 6, 3}},
    };
    // For 90 with mirroring, the rows 1 2 3 and 4 5 6 first become 3 2 1 and 6 5 4. The clockwise
    // turn then reads each column from the bottom up: 6 3, 5 2, 4 1. An angle of 450 acts as 90.
    for (const auto& c : cases) {
        // The call reads the old size from these and overwrites them with the new one, so they are
        // set again for each case.
        int width = 3;
        int height = 2;
        std::unique_ptr<uint32_t, FreeDeleter> out(RotatePixels(picture, &width, &height, c.angle, c.mirror));
        ASSERT_TRUE(out) << c.angle << " " << c.mirror;
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, 6 / c.width);
        EXPECT_EQ(std::vector<uint32_t>(out.get(), out.get() + 6), c.pixels) << c.angle << " " << c.mirror;
    }
    // Angle 0 without mirroring gives null and not a copy, unlike 360. Negative angles and those
    // that are no multiple of 90 give null as well.
    for (int angle : {0, -90, 45}) {
        int width = 3;
        int height = 2;
        EXPECT_EQ(RotatePixels(picture, &width, &height, angle, false), nullptr) << angle;
        EXPECT_EQ(width, 3);
    }
}

}  // namespace
