/*
 * Carries pixels between pictures with straight alpha and GL memory with premultiplied alpha. An
 * upload works on a copy, which it fits to size, premultiplies and flips if asked; a read flips
 * the rows and then divides the alpha out again. Low alpha leaves few distinct colour levels, so a
 * round trip can change colours.
 */
#include "engine/gl/GlPixels.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

namespace engine::gl {

namespace {

std::vector<std::uint8_t> prepared(const cocos2d::image::Pixels& pixels, RowOrder order)
{
    std::vector<std::uint8_t> rgba = pixels.rgba;
    // GL will read exactly width x height x 4 bytes: a short buffer is filled up with transparent
    // black, a long one cut.
    rgba.resize(static_cast<size_t>(pixels.width) * pixels.height * 4);
    premultiply(rgba);
    if (order == RowOrder::BottomFirst) flipRows(rgba, pixels.width, pixels.height);
    return rgba;
}

}  // namespace

void premultiply(std::vector<std::uint8_t>& rgba)
{
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned alpha = rgba[i + 3];
        if (alpha == 255) continue;
        // Adding 127 rounds to nearest: 201 at alpha 128 gives 25855 / 255 = 101, where plain
        // division would give 100.
        for (size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * alpha + 127) / 255);
    }
}

void unpremultiply(std::vector<std::uint8_t>& rgba)
{
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned alpha = rgba[i + 3];
        if (alpha == 255) continue;
        for (size_t c = 0; c < 3; ++c) {
            // The reverse, also rounded: 101 at alpha 128 gives 25819 / 128 = 201. Alpha 0 has no
            // colour to recover and gives black. A channel above its alpha overshoots (200 at
            // alpha 100 gives 510), so the next line caps it at 255 before the cast can wrap it.
            unsigned value = alpha == 0 ? 0 : (rgba[i + c] * 255 + alpha / 2) / alpha;
            rgba[i + c] = static_cast<std::uint8_t>(std::min(value, 255u));
        }
    }
}

void flipRows(std::vector<std::uint8_t>& rgba, int width, int height)
{
    size_t stride = static_cast<size_t>(width) * 4;
    // A buffer too short for the size is left as it is, not read past its end.
    if (rgba.size() < stride * height) return;
    std::vector<std::uint8_t> row(stride);
    // The middle row of an odd height stays put: five rows swap 0 with 4 and 1 with 3.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = rgba.data() + stride * top;
        std::uint8_t* b = rgba.data() + stride * bottom;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

unsigned int createClampedTexture(bool nearest) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    // GL's default minifying filter needs mipmaps, and without them the texture would be
    // incomplete. GLES2 likewise needs edge clamping for sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

unsigned int uploadTexture(const cocos2d::image::Pixels& pixels, RowOrder order, bool nearest) {
    if (pixels.width <= 0 || pixels.height <= 0)
        return 0;
    const unsigned int texture = createClampedTexture(nearest);
    replaceTexture(texture, pixels, order);
    return texture;
}

void replaceTexture(unsigned int texture, const cocos2d::image::Pixels& pixels, RowOrder order)
{
    std::vector<std::uint8_t> rgba = prepared(pixels, order);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Specifies the storage anew, so the picture may differ in size from the last one while the
    // name and sampling settings stay.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

cocos2d::image::Pixels readFramebuffer(int x, int y, int width, int height)
{
    cocos2d::image::Pixels pixels;
    if (width <= 0 || height <= 0) return pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgba.resize(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
    // glReadPixels returns the bottom row first.
    flipRows(pixels.rgba, width, height);
    unpremultiply(pixels.rgba);
    return pixels;
}

}  // namespace engine::gl
