#pragma once

#include <cstdint>

namespace cocos2d {
class CCImage;
}

// Operations on 4-byte pixel buffers (RGBA or BGRA, rows top to bottom, no padding). Buffers that these
// return are allocated with malloc and freed by the caller.

// The picture (3-byte RGB, or RGBA with hasAlpha) as outWidth x outHeight BGRA pixels, shrunk with a box
// filter when smaller (alpha 255 without alpha). Null when the output would be larger or memory runs out.
unsigned char* ConvertToBGRA(const unsigned char* pixels, int width, int height, int outWidth, int outHeight,
                             bool hasAlpha);
unsigned char* ImageToBGRA(cocos2d::CCImage* image, int outWidth, int outHeight);
// Copies (or in mode 2 blends by the source's fourth byte) a width x height rectangle from the source at
// (srcX, srcY) to the destination at (dstX, dstY). Pixels that fall outside either buffer are skipped.
bool BlendPixels(unsigned char* dst, int dstWidth, int dstHeight, int dstX, int dstY, const unsigned char* src,
                 int srcWidth, int srcHeight, int srcX, int srcY, int width, int height, int mode);
// Pixels with a fourth byte below 179 move towards the background pixel, the more the more transparent.
bool FadeToBackground(unsigned char* pixels, uint32_t background, int width, int height);
// Exchanges the first and third byte of every pixel (kind 7, the only kind there is).
bool SwapRedBlue(unsigned char* pixels, int width, int height, int kind);
// 2.6 x each colour byte minus 0.2 x each of its eight neighbours (edges reuse themselves); alpha kept.
bool SharpenPixels(unsigned char* pixels, int width, int height);
