#pragma once

#include "engine/core/Renderer.h"

// Video pictures into RGBA on the CPU with FFmpeg's converter (SIMD), as the renderer's YUV program
// would draw them: full-range BT.601 with its coefficients, within a level of its colours.
class YUVConverter {
public:
    // Opaque rows of `width` by `height` pixels in `order`, the picture's first row at `rgba` and each next
    // `stride` bytes on (upwards in memory when negative): the picture as it is at its own size, or scaled
    // down averaging what each pixel covers. Pictures of even width and height only (the converter reads
    // chroma in whole pairs), sizes of 1 to the picture's own; false for others and when FFmpeg fails.
    static bool ToRGBA(const engine::Renderer::YuvPicture& picture, unsigned char* rgba, int stride,
                       int width, int height, engine::Renderer::PixelOrder order);
};
