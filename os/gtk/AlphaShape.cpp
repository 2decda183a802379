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
    uint32_t word;
    std::memcpy(&word, row + static_cast<size_t>(x) * 4, 4);
    return (word & 0x80000000u) != 0;
}

void RowRuns(const uint8_t* row, int width, std::vector<Run>* runs) {
    runs->clear();
    int x = 0;
    while (x < width) {
        while (x < width && !Opaque(row, x))
            ++x;
        const int from = x;
        while (x < width && Opaque(row, x))
            ++x;
        if (x > from)
            runs->push_back(Run{from, x});
    }
}

void AddBand(const std::vector<Run>& runs, int top, int bottom, std::vector<ShapeRect>* rects) {
    for (const Run& run : runs)
        rects->push_back(ShapeRect{run.from, top, run.to - run.from, bottom - top});
}

}  // namespace

std::vector<ShapeRect> AlphaShapeRects(const uint8_t* argb, int width, int height, int stride) {
    std::vector<ShapeRect> rects;
    if (!argb || width <= 0 || height <= 0 || stride < width * 4)
        return rects;
    std::vector<Run> band, row;
    int bandTop = 0;
    for (int y = 0; y < height; ++y) {
        RowRuns(argb + static_cast<size_t>(y) * stride, width, &row);
        if (y > 0 && row == band)
            continue;
        AddBand(band, bandTop, y, &rects);
        band.swap(row);
        bandTop = y;
    }
    AddBand(band, bandTop, height, &rects);
    return rects;
}

}  // namespace os
