#pragma once

// Which edge of a resizable pop-up a press at (x, y) of its width x height window grabs: strips `strip`
// pixels wide along the edges, tested left, top-left, top, top-right, right, bottom-right, bottom,
// bottom-left (a corner reaches twice the strip along its side); kNone inside.
namespace vqHostEdges {

enum Edge { kNone, kLeft, kTopLeft, kTop, kTopRight, kRight, kBottomRight, kBottom, kBottomLeft };

inline Edge EdgeAt(int width, int height, int x, int y, int strip) {
    const bool nearLeft = x < 2 * strip;
    const bool nearRight = x >= width - 2 * strip;
    if (x < strip)
        return kLeft;
    if (y < strip)
        return nearLeft ? kTopLeft : nearRight ? kTopRight : kTop;
    if (x >= width - strip)
        return kRight;
    if (y >= height - strip)
        return nearRight ? kBottomRight : nearLeft ? kBottomLeft : kBottom;
    return kNone;
}

}  // namespace vqHostEdges
