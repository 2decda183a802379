/*
 * Composes the picture in a local buffer: the base is loaded and made opaque over the colour, then
 * the marks are laid on its centre. The result is moved to the caller only after each load has
 * succeeded, so a failure leaves *out untouched.
 */
#include "features/teachtool/bars/vqCustomColourPicture.h"

#include <string>
#include <utility>

namespace {

constexpr const char* kFolder = "ui/teachtool/new/pen/";
constexpr double kLightLuma = 168;
// How much of their colour the marks keep on a light colour.
constexpr int kDarkenedPercent = 55;

void Darken(vqBarPicture* picture) {
    for (size_t i = 0; i + 3 < picture->pixels.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            picture->pixels[i + c] = static_cast<uint8_t>(picture->pixels[i + c] * kDarkenedPercent / 100);
}

bool LayOver(vqBarPicture* base, const char* name, bool darkened, float scale) {
    vqBarPicture mark;
    if (!mark.Load(std::string(kFolder) + name, scale))
        return false;
    if (darkened)
        Darken(&mark);
    // A mark larger than the base gets a negative offset, and DrawOver crops it evenly.
    base->DrawOver(mark, (base->width - mark.width) / 2, (base->height - mark.height) / 2);
    return true;
}

}  // namespace

bool vqMakeCustomColourPicture(uint8_t r, uint8_t g, uint8_t b, bool selected, float scale,
                               vqBarPicture* out) {
    vqBarPicture picture;
    if (!picture.Load(std::string(kFolder) + "diy.png", scale))
        return false;
    const uint8_t colour[3] = {b, g, r};  // the picture's BGRA order
    for (size_t i = 0; i + 3 < picture.pixels.size(); i += 4) {
        const int alpha = picture.pixels[i + 3];
        // Adding 127 rounds to the nearest value: byte 100 at alpha 128 over colour 200 gives
        // 38327 / 255 = 150, where plain truncation would give 149.
        for (size_t c = 0; c < 3; ++c)
            picture.pixels[i + c] =
                static_cast<uint8_t>((picture.pixels[i + c] * alpha + colour[c] * (255 - alpha) + 127) / 255);
        picture.pixels[i + 3] = 255;
    }
    // Weighted brightness: yellow (255, 255, 0) gives about 226 and counts as light, red (255, 0,
    // 0) about 76 and does not.
    const bool light = 0.299 * r + 0.587 * g + 0.114 * b > kLightLuma;
    if (!LayOver(&picture, "pal.png", light, scale) ||
        (selected && !LayOver(&picture, "circle.png", light, scale)))
        return false;
    *out = std::move(picture);
    return true;
}
