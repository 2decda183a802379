#include "features/teachtool/bars/vqBarPicture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

vqBarPicture OnePixel(uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
    vqBarPicture picture;
    picture.width = 1;
    picture.height = 1;
    picture.pixels = {b, g, r, a};
    return picture;
}

// A picture laid over another keeps its colour where it is opaque, lets the lower one through where it
// is transparent, and never makes an opaque background partly transparent.
TEST(BarPicture, DrawsOverWithItsTransparency) {
    const struct Case {
        std::vector<uint8_t> below;
        std::vector<uint8_t> above;
        std::vector<uint8_t> result;
    } cases[] = {
        {{10, 20, 30, 255}, {200, 100, 50, 255}, {200, 100, 50, 255}},
        {{10, 20, 30, 255}, {200, 100, 50, 0}, {10, 20, 30, 255}},
        {{0, 0, 0, 255}, {255, 255, 255, 51}, {51, 51, 51, 255}},
        {{0, 0, 0, 0}, {200, 100, 50, 128}, {200, 100, 50, 128}},
    };
    for (const Case& c : cases) {
        vqBarPicture below = OnePixel(c.below[0], c.below[1], c.below[2], c.below[3]);
        below.DrawOver(OnePixel(c.above[0], c.above[1], c.above[2], c.above[3]), 0, 0);
        EXPECT_EQ(below.pixels, c.result);
    }
    vqBarPicture outside = OnePixel(1, 2, 3, 4);
    outside.DrawOver(OnePixel(9, 9, 9, 255), 1, 0);
    EXPECT_EQ(outside.pixels, (std::vector<uint8_t>{1, 2, 3, 4})) << "nothing lands outside";
}

}  // namespace
