/*
 * Converts, blends, fades, swaps and sharpens four-byte pixels in plain memory. The BGRA
 * conversions shrink into a new buffer and then run SwapRedBlue on that, so the caller's picture
 * stays unchanged; the other operations write into the buffer they are given. Blending, fading and
 * swapping return true even when there was nothing they could do, while SharpenPixels returns
 * false for bad input or lack of memory.
 */
#include "ui/drawing/pixels/vqPixelOps.h"

#include "engine/core/CCImage.h"
#include "ui/common/vqImagePixels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool IsValid(const unsigned char* pixels, int width, int height) {
    return pixels && width > 0 && height > 0;
}

// Widening y first keeps the product out of int range limits; x and y must not be negative.
size_t Offset(int x, int y, int width) {
    return (static_cast<size_t>(y) * width + x) * 4;
}

}  // namespace

unsigned char* ConvertToBGRA(const unsigned char* pixels, int width, int height, int outWidth, int outHeight,
                             bool hasAlpha) {
    unsigned char* out = ShrinkPixelsTo(pixels, width, height, hasAlpha, outWidth, outHeight);
    if (out)
        SwapRedBlue(out, outWidth, outHeight, 7);
    return out;
}

unsigned char* ImageToBGRA(cocos2d::CCImage* image, int outWidth, int outHeight) {
    if (!image || !image->getData())
        return nullptr;
    // Engine images hold four bytes per pixel whether or not the picture had alpha (then 255).
    return ConvertToBGRA(image->getData(), image->getWidth(), image->getHeight(), outWidth, outHeight, true);
}

bool BlendPixels(unsigned char* dst, int dstWidth, int dstHeight, int dstX, int dstY, const unsigned char* src,
                 int srcWidth, int srcHeight, int srcX, int srcY, int width, int height, int mode) {
    if (!dst || !src)
        return true;
    for (int row = 0; row < height; ++row) {
        // Both positions advance even for skipped pixels, so clipping does not shift the picture:
        // with dstX -3 the first column drawn is source column srcX + 3.
        const int dy = dstY + row, sy = srcY + row;
        if (dy < 0 || dy >= dstHeight || sy < 0 || sy >= srcHeight)
            continue;
        for (int column = 0; column < width; ++column) {
            const int dx = dstX + column, sx = srcX + column;
            if (dx < 0 || dx >= dstWidth || sx < 0 || sx >= srcWidth)
                continue;
            unsigned char* d = dst + Offset(dx, dy, dstWidth);
            const unsigned char* s = src + Offset(sx, sy, srcWidth);
            // Every mode other than 2 copies all four bytes, alpha included.
            if (mode != 2) {
                std::memcpy(d, s, 4);
                continue;
            }
            const int a = s[3];
            // The weights add up to 255 but the divisor is 256, so the result needs no clamp and
            // peaks at 254 (255 x 255 / 256). The fourth byte is blended by the same rule.
            for (int i = 0; i < 4; ++i)
                d[i] = static_cast<unsigned char>((s[i] * a + d[i] * (255 - a)) / 256);
        }
    }
    return true;
}

bool FadeToBackground(unsigned char* pixels, uint32_t background, int width, int height) {
    if (!IsValid(pixels, width, height))
        return true;
    unsigned char bg[4];
    // The background is taken in memory order: its first byte in memory goes with the first
    // channel of the pixels.
    std::memcpy(bg, &background, 4);
    const size_t count = static_cast<size_t>(width) * height;
    for (size_t p = 0; p < count; ++p) {
        unsigned char* px = pixels + p * 4;
        if (px[3] >= 179)
            continue;
        // The background's share is 1 at a fourth byte of 0 and falls to 0 at 179. It is worked
        // out before the loop because the loop overwrites px[3] as well.
        const double b = (179.0 - px[3]) / 179.0;
        for (int i = 0; i < 4; ++i)
            px[i] = static_cast<unsigned char>(bg[i] * b + px[i] * (1 - b));
    }
    return true;
}

bool SwapRedBlue(unsigned char* pixels, int width, int height, int kind) {
    if (kind != 7 || !IsValid(pixels, width, height))
        return true;
    const size_t count = static_cast<size_t>(width) * height;
    for (size_t p = 0; p < count; ++p)
        std::swap(pixels[p * 4], pixels[p * 4 + 2]);
    return true;
}

bool SharpenPixels(unsigned char* pixels, int width, int height) {
    if (!IsValid(pixels, width, height))
        return false;
    // Results go to a second buffer because later pixels still need the unsharpened values of
    // their neighbours. Starting it as a copy also carries over the alpha that the loop leaves
    // out.
    std::vector<unsigned char> out;
    try {
        out.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                // In tenths, so a flat area (and a lone pixel) comes out exactly as it was.
                int neighbours = 0;
                // Clamping keeps the number of neighbours at eight: the corner pixel (0, 0) stands
                // in for three of its own.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (dx || dy)
                            neighbours += pixels[Offset(std::clamp(x + dx, 0, width - 1),
                                                        std::clamp(y + dy, 0, height - 1), width) + c];
                // In a flat area of 100 this is (2600 - 1600) / 10 = 100. A 200 among 100s gives
                // (5200 - 1600) / 10 = 360, which the clamp cuts to 255.
                const int value = (26 * pixels[Offset(x, y, width) + c] - 2 * neighbours) / 10;
                out[Offset(x, y, width) + c] = static_cast<unsigned char>(std::clamp(value, 0, 255));
            }
        }
    }
    std::memcpy(pixels, out.data(), out.size());
    return true;
}
