#pragma once

#include "engine/core/image/ImageCodec.h"

namespace engine::gl {

// Which way rows go in GL memory. Pictures keep their top row first (texture v = 0 at the top); render
// targets keep GL's order, bottom row first, so they can be drawn into with y up.
enum class RowOrder { TopFirst, BottomFirst };

// A new texture with edge clamping and nearest or linear sampling, left bound; no pixels yet.
unsigned int createClampedTexture(bool nearest);
// Makes an RGBA texture from straight-alpha pixels, premultiplied on the way. Linear sampling and
// edge clamping unless `nearest`. Returns the texture name (0 for an empty picture).
unsigned int uploadTexture(const cocos2d::image::Pixels& pixels, RowOrder order, bool nearest = false);
// Replaces the texture's pixels (same rules as uploadTexture).
void replaceTexture(unsigned int texture, const cocos2d::image::Pixels& pixels, RowOrder order);
// Reads the bound framebuffer's box (GL coordinates) back into straight-alpha pixels, top row first.
cocos2d::image::Pixels readFramebuffer(int x, int y, int width, int height);

// The conversions, exposed for the texture store's tests.
void premultiply(std::vector<std::uint8_t>& rgba);
void unpremultiply(std::vector<std::uint8_t>& rgba);
void flipRows(std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace engine::gl
