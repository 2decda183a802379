#include "os/gtk/AlphaShape.h"

#include <cairo.h>
#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 61, kHeight = 37;

// A picture of erased pixels (alpha 1, as the drawing panel leaves them), painted by the case.
struct Picture {
    Picture() : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight)) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                set(x, y, 0x01000000u);
    }
    ~Picture() { cairo_surface_destroy(surface); }
    void set(int x, int y, uint32_t word) {
        cairo_surface_flush(surface);
        std::memcpy(cairo_image_surface_get_data(surface) + y * stride() + x * 4, &word, 4);
        cairo_surface_mark_dirty(surface);
    }
    int stride() const { return cairo_image_surface_get_stride(surface); }
    const uint8_t* data() const { return cairo_image_surface_get_data(surface); }

    cairo_surface_t* surface;
};

void Fill(Picture& p, int left, int top, int right, int bottom, uint32_t word) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            p.set(x, y, word);
}

// The rectangles in the X Shape extension's banded order: bands from the top that never overlap, each
// band's rectangles of one height, left to right and apart.
bool Banded(const std::vector<os::ShapeRect>& rects) {
    for (size_t i = 1; i < rects.size(); ++i) {
        const os::ShapeRect &a = rects[i - 1], &b = rects[i];
        const bool sameBand = a.y == b.y && a.height == b.height;
        if (sameBand ? a.x + a.width >= b.x : a.y + a.height > b.y)
            return false;
    }
    return true;
}

TEST(AlphaShape, TheOutlineIsTheToolkitsOwnInBandedOrder) {
    struct Case {
        const char* picture;
        std::function<void(Picture&)> paint;
    };
    const Case cases[] = {
        {"all erased", [](Picture&) {}},
        {"all opaque", [](Picture& p) { Fill(p, 0, 0, kWidth, kHeight, 0xFF102030u); }},
        {"alpha 127 and 128 side by side",
         [](Picture& p) {
             Fill(p, 3, 4, 20, 30, 0x7F000000u);
             Fill(p, 20, 4, 40, 30, 0x80000000u);
         }},
        {"two strokes crossing",
         [](Picture& p) {
             Fill(p, 0, 10, kWidth, 14, 0xFFFF0000u);
             Fill(p, 30, 0, 33, kHeight, 0xC0C00000u);
         }},
        {"the edges",
         [](Picture& p) {
             Fill(p, 0, 0, 1, kHeight, 0xFF000000u);
             Fill(p, kWidth - 1, 0, kWidth, kHeight, 0xFF000000u);
             Fill(p, 0, kHeight - 1, kWidth, kHeight, 0xFF000000u);
         }},
        {"scattered pixels of every alpha",
         [](Picture& p) {
             std::mt19937 random(7);
             for (int i = 0; i < 600; ++i)
                 p.set(static_cast<int>(random() % kWidth), static_cast<int>(random() % kHeight),
                       static_cast<uint32_t>(random() % 256) << 24);
         }},
    };
    for (const Case& c : cases) {
        Picture picture;
        c.paint(picture);
        const std::vector<os::ShapeRect> rects =
            os::AlphaShapeRects(picture.data(), kWidth, kHeight, picture.stride());
        EXPECT_TRUE(Banded(rects)) << c.picture;
        std::vector<cairo_rectangle_int_t> boxes;
        for (const os::ShapeRect& r : rects)
            boxes.push_back(cairo_rectangle_int_t{r.x, r.y, r.width, r.height});
        cairo_region_t* ours = cairo_region_create_rectangles(boxes.data(), static_cast<int>(boxes.size()));
        cairo_region_t* toolkits = gdk_cairo_region_create_from_surface(picture.surface);
        EXPECT_TRUE(cairo_region_equal(ours, toolkits))
            << c.picture << ": " << cairo_region_num_rectangles(ours) << " rectangles against "
            << cairo_region_num_rectangles(toolkits);
        cairo_region_destroy(ours);
        cairo_region_destroy(toolkits);
    }
}

TEST(AlphaShape, RowsAlikeMakeOneBand) {
    Picture picture;
    Fill(picture, 5, 2, 15, 20, 0xFF000000u);
    Fill(picture, 25, 2, 30, 20, 0xFF000000u);
    const std::vector<os::ShapeRect> expected{{5, 2, 10, 18}, {25, 2, 5, 18}};
    EXPECT_EQ(os::AlphaShapeRects(picture.data(), kWidth, kHeight, picture.stride()), expected);
}

TEST(AlphaShape, APartOfAPictureIsReadWithThePicturesStride) {
    Picture picture;
    Fill(picture, 10, 10, 12, 11, 0xFF000000u);
    const uint8_t* part = picture.data() + 8 * picture.stride() + 9 * 4;
    const std::vector<os::ShapeRect> expected{{1, 2, 2, 1}};
    EXPECT_EQ(os::AlphaShapeRects(part, 5, 5, picture.stride()), expected);
    EXPECT_TRUE(os::AlphaShapeRects(part, 5, 5, 4).empty()) << "a stride shorter than a row";
}

// Each pixel in the region of the rectangles, or not.
bool Covers(const std::vector<os::ShapeRect>& rects, int x, int y) {
    for (const os::ShapeRect& r : rects)
        if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height)
            return true;
    return false;
}

TEST(AlphaShape, AChangeNamesThePixelsThatCrossedHalfOpacityEachWay) {
    Picture before, after;
    Fill(before, 10, 5, 30, 25, 0xFF000000u);
    Fill(after, 10, 5, 30, 25, 0xFF000000u);
    Fill(after, 25, 10, 45, 15, 0xC0200000u);  // a stroke over the edge: gains only beyond it
    Fill(after, 12, 20, 18, 30, 0x01000000u);  // erased: loses inside, nothing below
    Fill(after, 40, 30, 50, 33, 0x7F000000u);  // under half: no change
    const os::ShapeChange change =
        os::AlphaShapeChange(before.data(), before.stride(), after.data(), after.stride(), kWidth, kHeight);
    EXPECT_TRUE(Banded(change.gained));
    EXPECT_TRUE(Banded(change.lost));
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool was = x >= 10 && x < 30 && y >= 5 && y < 25;
            const bool is = (was && !(x >= 12 && x < 18 && y >= 20)) || (x >= 25 && x < 45 && y >= 10 && y < 15);
            wrong += Covers(change.gained, x, y) != (is && !was);
            wrong += Covers(change.lost, x, y) != (was && !is);
        }
    EXPECT_EQ(wrong, 0);
    const os::ShapeChange none =
        os::AlphaShapeChange(after.data(), after.stride(), after.data(), after.stride(), kWidth, kHeight);
    EXPECT_TRUE(none.gained.empty() && none.lost.empty());
    for (const os::ShapeChange& unreadable :
         {os::AlphaShapeChange(nullptr, before.stride(), after.data(), after.stride(), kWidth, kHeight),
          os::AlphaShapeChange(before.data(), before.stride(), after.data(), 4, kWidth, kHeight)})
        EXPECT_TRUE(unreadable.gained.empty() && unreadable.lost.empty());
}

}  // namespace
