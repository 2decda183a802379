#pragma once

#include "engine/core/Renderer.h"

// Video pictures into RGBA on the CPU with FFmpeg's converter (SIMD), as the renderer's YUV program
// would draw them: full-range BT.601 with its coefficients, within a level of its colours.
class YUVConverter {
public:
    // Opaque RGBA rows of `stride` bytes, the first row at the top. Pictures of even width and height
    // only (the converter reads chroma in whole pairs); false for others and when FFmpeg fails.
    static bool ToRGBA(const engine::Renderer::YuvPicture& picture, unsigned char* rgba, int stride);
};
