/*
 * Checks the store of scaled pen images: the size and ink of each copy, when a copy is reused,
 * which requests are refused, and when copies are let go. The tests build a small cairo pen, ask
 * CDrawPenSizes for it at some scale and read the result's pixels. The copies belong to the store,
 * so a test destroys only the pen and any reference it took itself.
 */
#include "ui/drawing/board/CDrawPenSizes.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// A 32 x 32 pen: an opaque disc's square of 16 in the middle, the rest clear.
cairo_surface_t* MakePen() {
    cairo_surface_t* pen = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
    cairo_t* graphics = cairo_create(pen);
    cairo_set_source_rgba(graphics, 0, 0, 1, 1);
    cairo_rectangle(graphics, 8, 8, 16, 16);
    cairo_fill(graphics);
    cairo_destroy(graphics);
    // Pending drawing must reach the memory before the pixels are read directly. The caller owns
    // the returned surface.
    cairo_surface_flush(pen);
    return pen;
}

uint32_t At(cairo_surface_t* surface, int x, int y) {
    uint32_t word;
    std::memcpy(&word, cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + x * 4, 4);
    return word;
}

TEST(DrawPenSizes, EachWidthIsThePenScaledToItAndMadeOnce) {
    cairo_surface_t* pen = MakePen();
    CDrawPenSizes sizes;
    struct Case {
        double scale;
        int side;
    };
    // Sides round up: 32 x 0.2 = 6.4 gives 7.
    for (const Case c : {Case{1, 32}, Case{0.5, 16}, Case{0.25, 8}, Case{2, 64}, Case{0.2, 7}}) {
        cairo_surface_t* sized = sizes.At(pen, c.scale);
        ASSERT_NE(sized, nullptr) << c.scale;
        EXPECT_EQ(cairo_image_surface_get_width(sized), c.side) << c.scale;
        EXPECT_EQ(cairo_image_surface_get_height(sized), c.side) << c.scale;
        EXPECT_EQ(At(sized, c.side / 2, c.side / 2) >> 24, 255u) << "the middle is inked at " << c.scale;
        EXPECT_EQ(At(sized, 0, 0) >> 24, 0u) << "the corner stays clear at " << c.scale;
        // Adding 0.001 widens the pen by 0.032 of a pixel, so the same copy must come back.
        EXPECT_EQ(sizes.At(pen, c.scale + 0.001), sized) << "a width within an eighth of a pixel";
    }
    // These widths are 16 and 16.32, more than an eighth of a pixel apart, so each has its own
    // copy.
    EXPECT_NE(sizes.At(pen, 0.5), sizes.At(pen, 0.51));
    EXPECT_EQ(sizes.At(pen, 0), nullptr);
    EXPECT_EQ(sizes.At(pen, -1), nullptr);
    EXPECT_EQ(sizes.At(nullptr, 1), nullptr);
    // 33 x 32 = 1056 is past the limit of 1024, which scale 32 meets exactly.
    EXPECT_EQ(sizes.At(pen, 33), nullptr) << "past the largest side";
    ASSERT_NE(sizes.At(pen, 32), nullptr) << "the largest side itself";
    EXPECT_EQ(cairo_image_surface_get_width(sizes.At(pen, 32)), 1024);
    cairo_surface_destroy(pen);
}

// Many large widths in turn: the copies kept never hold more than a few large pens' bytes.
TEST(DrawPenSizes, TheCopiesKeptAreBoundedByTheirBytes) {
    cairo_surface_t* pen = MakePen();
    CDrawPenSizes sizes;
    cairo_surface_t* first = sizes.At(pen, 30);
    // Besides allowing the count to be read later, this reference keeps the surface's address from
    // being used again, which the comparison with the new copy depends on.
    cairo_surface_reference(first);
    // Fifteen more widths, 964 to 1020 pixels in steps of 4, each taking over 3.5 million bytes.
    for (double scale = 30.125; scale < 32; scale += 0.125)
        ASSERT_NE(sizes.At(pen, scale), nullptr) << scale;
    // One reference left means that only the test still holds it.
    EXPECT_EQ(cairo_surface_get_reference_count(first), 1u) << "the first copy was let go";
    EXPECT_NE(sizes.At(pen, 30), first) << "and is made again";
    cairo_surface_destroy(first);
    cairo_surface_destroy(pen);
}

TEST(DrawPenSizes, ACopyMadeAfterAClearHasThePensNewColour) {
    cairo_surface_t* pen = MakePen();
    CDrawPenSizes sizes;
    EXPECT_EQ(At(sizes.At(pen, 1), 16, 16), 0xFF0000FFu);
    cairo_t* graphics = cairo_create(pen);
    cairo_set_source_rgba(graphics, 1, 0, 0, 1);
    cairo_rectangle(graphics, 8, 8, 16, 16);
    // Opaque red covers the blue square completely, in the same surface, so the pointer and scale
    // asked for below are the same as before.
    cairo_fill(graphics);
    cairo_destroy(graphics);
    cairo_surface_flush(pen);
    // Drops the blue copy, so the next request is made from the pen as it now looks.
    sizes.Clear();
    EXPECT_EQ(At(sizes.At(pen, 1), 16, 16), 0xFFFF0000u);
    cairo_surface_destroy(pen);
}

}  // namespace
