#include "tools/demo-server/DemoCaptcha.h"

#include "tools/demo-server/DemoPng.h"

#include <cstdint>
#include <string>

namespace demo {
namespace {

constexpr int kGlyphWidth = 3;
constexpr int kGlyphHeight = 5;
constexpr int kScale = 8;
constexpr int kMargin = 12;

// The digits 0 to 9 on a 3x5 grid, one row of three bits per line, top row first.
const uint8_t kDigits[10][kGlyphHeight] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

bool inkAt(const std::string& digits, int x, int y) {
    const int cell = (kGlyphWidth + 1) * kScale;
    const int index = (x - kMargin) / cell;
    if (x < kMargin || y < kMargin || index >= static_cast<int>(digits.size()))
        return false;
    const int column = (x - kMargin) % cell / kScale;
    const int row = (y - kMargin) / kScale;
    const char c = digits[static_cast<size_t>(index)];
    if (column >= kGlyphWidth || row >= kGlyphHeight || c < '0' || c > '9')
        return false;
    return (kDigits[c - '0'][row] >> (kGlyphWidth - 1 - column)) & 1;
}

}  // namespace

std::string DemoCaptcha::DrawPng(const std::string& digits) {
    const int width = kMargin * 2 + static_cast<int>(digits.size()) * (kGlyphWidth + 1) * kScale;
    const int height = kMargin * 2 + kGlyphHeight * kScale;
    // Grey on a pale ground, with a few stripes so that the picture is not a plain bitmap.
    std::string raw;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool ink = inkAt(digits, x, y);
            const bool stripe = (x + 2 * y) % 17 == 0;
            raw.push_back(static_cast<char>(ink ? 40 : stripe ? 170 : 235));
            raw.push_back(static_cast<char>(ink ? 60 : stripe ? 190 : 240));
            raw.push_back(static_cast<char>(ink ? 120 : stripe ? 210 : 250));
        }
    }
    return DemoPng::Encode(width, height, 3, raw);
}

}  // namespace demo
