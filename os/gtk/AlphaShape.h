#pragma once

#include <cstdint>
#include <vector>

namespace os {

// The outline of a 32-bit picture (cairo's ARGB32, rows from the top): the pixels at least half opaque, as
// rectangles in bands from the top, each band's rectangles left to right and every row of a band alike
// (the X Shape extension's banded order). Rows alike are joined into one band, so a picture of long
// strokes gives about one rectangle per run of a row where its outline changes.
struct ShapeRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ShapeRect&) const = default;
};

std::vector<ShapeRect> AlphaShapeRects(const uint8_t* argb, int width, int height, int stride);

}  // namespace os
