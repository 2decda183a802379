#pragma once

#include <cstdint>

// Pixel buffers: RGBA, 8 bits per channel, rows packed, allocated with malloc and freed by the caller.
// A width or height below 1, or more than 2^28 pixels, gives null.

// The picture (RGB when !hasAlpha, alpha 255 then) reduced to outWidth x outHeight: each output pixel is the
// mean of the source pixels that fold into it. Always a new RGBA buffer.
unsigned char* ShrinkPixelsTo(const unsigned char* pixels, int width, int height, bool hasAlpha, int outWidth,
                              int outHeight);
// The picture reduced as far as the picture-size settings ask (a copy in RGBA when they ask nothing).
unsigned char* ShrinkImagePixels(const unsigned char* pixels, int width, int height, int* outWidth,
                                 int* outHeight, bool hasAlpha);
// The picture mirrored horizontally (when asked), then turned clockwise by angle (0, 90, 180 or 270 after
// taking it modulo 360); width and height become the output's. Null for angle 0 without mirror.
uint32_t* RotatePixels(const uint32_t* pixels, int* width, int* height, int angle, bool mirror);
