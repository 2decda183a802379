/*
 * Turns the opaque pixels of a 32-bit picture into rectangles, or those that became opaque or
 * stopped being so between two pictures of one size. Each row is reduced to runs of pixels, and
 * neighbouring rows with equal runs merge into a band that gives one rectangle a run, so the
 * rectangles do not overlap.
 */
#include "os/gtk/AlphaShape.h"

#include <cstring>

namespace os {

namespace {

struct Run {
    int from = 0;
    int to = 0;  // past the last pixel
    bool operator==(const Run&) const = default;
};

// The alpha byte of cairo's native-endian words holds the top bit of a half-opaque pixel.
bool Opaque(const uint8_t* row, int x) {
    // Copied out because the row need not be aligned for a 32-bit read. Alpha 128 counts as
    // opaque, 127 does not.
    uint32_t word;
    std::memcpy(&word, row + static_cast<size_t>(x) * 4, 4);
    return (word & 0x80000000u) != 0;
}

template <typename Inside>
void RowRuns(int width, Inside inside, std::vector<Run>* runs) {
    runs->clear();
    int x = 0;
    while (x < width) {
        while (x < width && !inside(x))
            ++x;
        const int from = x;
        while (x < width && inside(x))
            ++x;
        if (x > from)
            runs->push_back(Run{from, x});
    }
}

void AddBand(const std::vector<Run>& runs, int top, int bottom, std::vector<ShapeRect>* rects) {
    for (const Run& run : runs)
        rects->push_back(ShapeRect{run.from, top, run.to - run.from, bottom - top});
}

// The pixels inside(x, y) says are in, as bands of rows alike.
template <typename Inside>
std::vector<ShapeRect> Bands(int width, int height, Inside inside) {
    std::vector<ShapeRect> rects;
    std::vector<Run> band, row;
    // The band starts empty, so blank rows at the top add nothing. With three rows whose runs are
    // 2 to 5, 2 to 5 and none, the third closes the band as x 2, y 0, width 3, height 2.
    int bandTop = 0;
    for (int y = 0; y < height; ++y) {
        RowRuns(width, [&](int x) { return inside(x, y); }, &row);
        if (row == band)
            continue;
        AddBand(band, bandTop, y, &rects);
        band.swap(row);
        bandTop = y;
    }
    // The last band has no differing row after it to close it.
    AddBand(band, bandTop, height, &rects);
    return rects;
}

bool Readable(const uint8_t* argb, int width, int height, int stride) {
    return argb && width > 0 && height > 0 && stride >= width * 4;
}

}  // namespace

std::vector<ShapeRect> AlphaShapeRects(const uint8_t* argb, int width, int height, int stride) {
    if (!Readable(argb, width, height, stride))
        return {};
    return Bands(width, height, [&](int x, int y) { return Opaque(argb + static_cast<size_t>(y) * stride, x); });
}

ShapeChange AlphaShapeChange(const uint8_t* before, int beforeStride, const uint8_t* after, int afterStride,
                             int width, int height) {
    ShapeChange change;
    // An unreadable picture gives the same empty answer as two pictures with equal shapes.
    if (!Readable(before, width, height, beforeStride) || !Readable(after, width, height, afterStride))
        return change;
    auto opaque = [&](const uint8_t* picture, int stride, int x, int y) {
        return Opaque(picture + static_cast<size_t>(y) * stride, x);
    };
    change.gained = Bands(width, height, [&](int x, int y) {
        return opaque(after, afterStride, x, y) && !opaque(before, beforeStride, x, y);
    });
    change.lost = Bands(width, height, [&](int x, int y) {
        return opaque(before, beforeStride, x, y) && !opaque(after, afterStride, x, y);
    });
    return change;
}

}  // namespace os
