#include "ui/common/YUVConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

namespace {

using Order = engine::Renderer::PixelOrder;

// A picture whose luma is given per pixel and its U and V flat, its rows padded past its width.
struct Picture {
    Picture(int width, int height, int (*luma)(int x, int y), unsigned char u = 128, unsigned char v = 128)
        : lines{width + 8, width / 2 + 4, width / 2 + 4},
          ys(static_cast<size_t>(lines[0]) * height),
          us(static_cast<size_t>(lines[1]) * (height / 2), u),
          vs(static_cast<size_t>(lines[2]) * (height / 2), v) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ys[static_cast<size_t>(y * lines[0] + x)] = static_cast<unsigned char>(luma(x, y));
        yuv.width = width;
        yuv.height = height;
        yuv.planes[0] = ys.data();
        yuv.planes[1] = us.data();
        yuv.planes[2] = vs.data();
        for (int i = 0; i < 3; ++i)
            yuv.lineSizes[i] = lines[i];
    }
    int lines[3];
    std::vector<unsigned char> ys, us, vs;
    engine::Renderer::YuvPicture yuv;
};

// A lumpy grey: neighbouring pixels differ, so a block's mean is no one pixel of it.
int Lumpy(int x, int y) {
    return (x * 37 + y * 11 + (x * y) % 7 * 29) % 256;
}

int Columns(int x, int) {
    return x % 2 ? 255 : 0;
}
int WhiteAboveBlack(int, int y) {
    return y < 32 ? 255 : 0;
}

}  // namespace

// Shrunk, each pixel averages what it covers: fine stripes come out as their mean, not as one of them
// (even sizes and odd ones alike); at its own size a picture converts pixel for pixel.
TEST(YUVConverter, ShrunkPicturesAverageWhatEachPixelCovers) {
    const struct {
        const char* name;
        int width, height;
        int least, most;  // of every converted pixel's red
    } cases[] = {
        {"at half", 48, 32, 124, 131},
        {"at a quarter", 24, 16, 124, 131},
        {"to odd sides", 47, 31, 100, 155},
        {"at its own size", 96, 64, 0, 255},
    };
    const Picture striped(96, 64, &Columns);
    for (const auto& c : cases) {
        std::vector<unsigned char> rgba(static_cast<size_t>(c.width) * c.height * 4);
        ASSERT_TRUE(
            YUVConverter::ToRGBA(striped.yuv, rgba.data(), c.width * 4, c.width, c.height, Order::Rgba))
            << c.name;
        int least = 255, most = 0;
        for (size_t i = 0; i < rgba.size(); i += 4) {
            least = std::min<int>(least, rgba[i]);
            most = std::max<int>(most, rgba[i]);
            ASSERT_EQ(rgba[i + 3], 255) << c.name;
        }
        EXPECT_GE(least, c.least) << c.name;
        EXPECT_LE(most, c.most) << c.name;
    }
}

// Shrunk by a whole factor, each pixel shows the rounded mean of the block it covers as a picture of those
// means shows at its own size, from planes whose rows run downwards or upwards in memory.
TEST(YUVConverter, PicturesShrunkByAWholeFactorShowTheMeanOfEachBlock) {
    const struct {
        const char* name;
        int factor;
        bool upwards;
    } cases[] = {
        {"by two", 2, false},
        {"by three", 3, false},
        {"by four", 4, false},
        {"by three, planes bottom first", 3, true},
    };
    const Picture lumpy(96, 96, &Lumpy);
    for (const auto& c : cases) {
        engine::Renderer::YuvPicture source = lumpy.yuv;
        if (c.upwards)
            for (int i = 0; i < 3; ++i) {
                const int rows = i == 0 ? 96 : 48;
                source.planes[i] += static_cast<ptrdiff_t>(source.lineSizes[i]) * (rows - 1);
                source.lineSizes[i] = -source.lineSizes[i];
            }
        const int side = 96 / c.factor;
        Picture means(side, side, [](int, int) { return 0; });
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                int sum = 0;
                for (int j = 0; j < c.factor; ++j)
                    for (int i = 0; i < c.factor; ++i) {
                        const int row = y * c.factor + j;
                        sum += Lumpy(x * c.factor + i, c.upwards ? 95 - row : row);
                    }
                const int area = c.factor * c.factor;
                means.ys[static_cast<size_t>(y * means.lines[0] + x)] =
                    static_cast<unsigned char>((sum + area / 2) / area);
            }
        std::vector<unsigned char> shrunk(static_cast<size_t>(side) * side * 4), shown(shrunk.size());
        ASSERT_TRUE(YUVConverter::ToRGBA(source, shrunk.data(), side * 4, side, side, Order::Rgba)) << c.name;
        ASSERT_TRUE(YUVConverter::ToRGBA(means.yuv, shown.data(), side * 4, side, side, Order::Rgba));
        int worst = 0, offBy = 0;
        for (size_t i = 0; i < shrunk.size(); i += 4) {
            const int off = shrunk[i] - shown[i];
            worst = std::max(worst, std::abs(off));
            offBy += off;
        }
        EXPECT_LE(worst, 1) << c.name;
        // Means cut down instead of rounded come out darker throughout.
        EXPECT_LE(std::abs(offBy), side * side / 8) << c.name;
    }
}

// Rows go where the stride takes them (a negative one runs them upwards in memory, as GL keeps them), each
// pixel in the order asked for, scaled or not.
TEST(YUVConverter, RowsFollowTheStrideAndPixelsTheOrderAskedFor) {
    // Red, which the YUV program shows as (221, 19, 0).
    const Picture red(
        96, 64, [](int, int) { return 76; }, 85, 255);
    const Picture split(96, 64, &WhiteAboveBlack);
    const struct {
        const char* name;
        int width, height;
        bool upwards;
        Order order;
    } cases[] = {
        {"top first", 96, 64, false, Order::Rgba},
        {"bottom first", 96, 64, true, Order::Rgba},
        {"bottom first, blue first", 96, 64, true, Order::Bgra},
        {"shrunk, bottom first, blue first", 48, 32, true, Order::Bgra},
    };
    for (const auto& c : cases) {
        const int stride = c.width * 4;
        std::vector<unsigned char> rgba(static_cast<size_t>(stride) * c.height);
        unsigned char* first = c.upwards ? &rgba[static_cast<size_t>(stride) * (c.height - 1)] : rgba.data();
        ASSERT_TRUE(
            YUVConverter::ToRGBA(split.yuv, first, c.upwards ? -stride : stride, c.width, c.height, c.order))
            << c.name;
        // The lowest address holds the picture's top row, or its bottom one.
        EXPECT_EQ(rgba[0] > 128, !c.upwards) << c.name;
        EXPECT_EQ(rgba[rgba.size() - 4] > 128, c.upwards) << c.name;

        ASSERT_TRUE(
            YUVConverter::ToRGBA(red.yuv, first, c.upwards ? -stride : stride, c.width, c.height, c.order))
            << c.name;
        const int r = rgba[c.order == Order::Bgra ? 2 : 0], b = rgba[c.order == Order::Bgra ? 0 : 2];
        EXPECT_LE(std::abs(r - 221), 1) << c.name;
        EXPECT_LE(std::abs(rgba[1] - 19), 1) << c.name;
        EXPECT_LE(b, 1) << c.name;
    }
}
