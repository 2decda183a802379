// The rounded pictures that cards, pop-up boxes and their clipping stretch: a corner that reaches past its
// cap is cut and stretched, so the box's corners come out lopsided.
#include "engine/core/CCGeometry.h"
#include "engine/core/CCImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(RoundPictures, EachCornerLiesWithinItsStretchCap) {
    const struct {
        const char* file;
        cocos2d::CCRect centre;
    } cases[] = {
        {"images/btn/round.png", {10, 10, 44, 44}},
        {"images/btn/tround.png", {10, 10, 44, 12}},
        {"images/btn/cround.png", {10, 10, 44, 12}},
        {"images/btn/bround.png", {10, 10, 44, 12}},
    };
    const char* source = std::getenv("VQ_SOURCE_DIR");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        cocos2d::CCImage picture;
        ASSERT_TRUE(picture.initWithImageFile((std::string(source ? source : ".") + "/res/" + c.file).c_str()));
        const int width = picture.getWidth();
        const int height = picture.getHeight();
        const int left = static_cast<int>(c.centre.origin.x);
        const int top = static_cast<int>(c.centre.origin.y);
        const int right = width - left - static_cast<int>(c.centre.size.width);
        const int bottom = height - top - static_cast<int>(c.centre.size.height);
        EXPECT_EQ(left, right) << "the side caps are alike";
        EXPECT_GT(bottom, 0);
        const unsigned char* rgba = picture.getData();
        auto alpha = [&](int x, int y) { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; };
        // Between the caps the picture's edges are straight and whole.
        for (int x = left; x < width - right; ++x) {
            EXPECT_EQ(alpha(x, 0), 255) << "top edge at " << x;
            EXPECT_EQ(alpha(x, height - 1), 255) << "bottom edge at " << x;
        }
        for (int y = top; y < height - bottom; ++y) {
            EXPECT_EQ(alpha(0, y), 255) << "left edge at " << y;
            EXPECT_EQ(alpha(width - 1, y), 255) << "right edge at " << y;
        }
    }
}

}  // namespace
