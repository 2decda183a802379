#pragma once

#include "features/teachtool/bars/vqBarPicture.h"

#include <cstdint>

// The custom colour's item in the pen menu: "diy.png" with the colour showing through every pixel that is
// not fully opaque, the palette mark "pal.png" over it and, when selected, the ring "circle.png". On a
// light colour the marks are laid over darkened, so that they stay visible. False when a picture is
// missing.
bool vqMakeCustomColourPicture(uint8_t r, uint8_t g, uint8_t b, bool selected, float scale,
                               vqBarPicture* out);
