/*
 * Draws a small bar chart into an RGBA pixel buffer in memory and wraps the result in a texture
 * and a sprite. The buffer starts fully transparent, and clipped rectangle fills then paint the
 * border, the white inside and the bars in that order, each over the one before.
 */
#include "features/homework_v1/records/HWRateChart.h"

#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr cocos2d::ccColor3B kFill = {255, 255, 255};
constexpr cocos2d::ccColor3B kBorder = {211, 211, 211};
// Past this a chart would only cost memory.
constexpr int kMaxHeight = 256;

struct Canvas {
    int width, height;
    std::vector<uint8_t> rgba;
    void Fill(int x0, int y0, int x1, int y1, const cocos2d::ccColor3B& c) {
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
                // Rows are stored top first while y counts from the bottom, so y = 0 goes to the
                // last row of the buffer.
                uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = 255;
            }
    }
};

}  // namespace

cocos2d::CCSprite* HWRateChart::Create(float size, const std::vector<Bar>& bars) {
    const int height = std::clamp(static_cast<int>(size), 6, kMaxHeight);
    const int width = 2 * height;
    Canvas canvas{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0)};
    const int corner = std::max(1, height / 8);
    // A rounded box: the border, the fill inside it, the corners left clear.
    canvas.Fill(corner, 0, width - corner, height, kBorder);
    canvas.Fill(0, corner, width, height - corner, kBorder);
    canvas.Fill(corner, 1, width - corner, height - 1, kFill);
    canvas.Fill(1, corner, width - 1, height - corner, kFill);
    const int barHeight = std::max(1, height / 5);
    // Three bars leave four gaps: height 35 gives bars of 7 and gaps of (35 - 21) / 4 = 3, so the
    // bars start at 3, 13 and 23.
    const int gap = std::max(0, (height - 3 * barHeight) / 4);
    const int inner = width - 2;
    int y = gap;
    for (const Bar& bar : bars) {
        // At height 35 the inner width is 68, so 50 percent gives a bar of 34 pixels.
        const int length = inner * std::clamp(bar.percent, 0, 100) / 100;
        canvas.Fill(1, y, 1 + length, y + barHeight, bar.colour);
        y += barHeight + gap;
    }
    auto* texture = new cocos2d::CCTexture2D();
    if (!texture->initWithData(canvas.rgba.data(), cocos2d::kCCTexture2DPixelFormat_RGBA8888, width, height,
                               cocos2d::CCSize(width, height))) {
        texture->release();
        return nullptr;
    }
    cocos2d::CCSprite* sprite = cocos2d::CCSprite::createWithTexture(texture);
    // The sprite holds its own reference to the texture, so the one from new is given up here.
    texture->release();
    return sprite;
}
