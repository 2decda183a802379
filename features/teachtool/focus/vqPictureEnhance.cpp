/*
 * Sharpens an RGBA picture in place, reading from a copy and writing each result through a lookup
 * table that is built on the first call.
 */
#include "features/teachtool/focus/vqPictureEnhance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// Entry 64 becomes 56, 128 stays 128, and 255 would be about 293 and is capped.
std::array<uint8_t, 256> ToneCurve() {
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[static_cast<size_t>(i)] =
            static_cast<uint8_t>(std::min(255.0, std::round(std::pow(i / 128.0, 1.2) * 128.0)));
    return table;
}

}  // namespace

void vqEnhancePixels(uint8_t* rgba, int width, int height, float factor) {
    if (!rgba || width <= 0 || height <= 0)
        return;
    static const std::array<uint8_t, 256> tone = ToneCurve();
    const size_t stride = static_cast<size_t>(width) * 4;
    // The means need untouched neighbours; reading from rgba would mix in pixels already written.
    const std::vector<uint8_t> source(rgba, rgba + stride * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                int count = 0;
                // The window shrinks at the borders, and count follows it: a corner of a larger
                // picture averages 4 pixels.
                for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny)
                    for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx, ++count)
                        sum += source[static_cast<size_t>(ny) * stride + static_cast<size_t>(nx) * 4 + c];
                const size_t at = static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4 + c;
                const float centre = source[at];
                // A centre of 100 with a mean of 90 and factor 1 gives 110, which the table turns
                // into 107.
                const float pushed = centre + factor * (centre - static_cast<float>(sum) / count);
                rgba[at] = tone[static_cast<size_t>(std::clamp(std::lround(pushed), 0L, 255L))];
            }
        }
    }
}
