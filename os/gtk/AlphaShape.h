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

// How the outline of a rectangle changes from one picture of it to the next: the pixels that became at
// least half opaque and those that stopped being so, each in banded order. A pen's stroke only gains.
struct ShapeChange {
    std::vector<ShapeRect> gained;
    std::vector<ShapeRect> lost;
};
ShapeChange AlphaShapeChange(const uint8_t* before, int beforeStride, const uint8_t* after, int afterStride,
                             int width, int height);

}  // namespace os
