/*
 * Turns text into pictures and lays them on the pictures of a bar. vqMakeTextPicture does the
 * rendering for the other two: vqDrawItemLabel cuts the result to a box on an item's picture, and
 * vqMakePageNumberPicture draws it on a band that it fills itself. Pixels are four bytes in the
 * order blue, green, red, alpha.
 */
#include "features/teachtool/bars/vqBarLabel.h"

#include "engine/core/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kLabelFont = "宋体";
constexpr int kBoldWeight = 700;

vqBarPicture Cropped(const vqBarPicture& picture, int width, int height) {
    vqBarPicture out;
    out.width = std::min(picture.width, width);
    out.height = std::min(picture.height, height);
    if (out.width <= 0 || out.height <= 0)
        return vqBarPicture();
    out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
    // Copied row by row because the two widths can differ; the top left part is what remains.
    for (int row = 0; row < out.height; ++row)
        std::copy_n(picture.pixels.begin() + static_cast<size_t>(row) * picture.width * 4, out.width * 4,
                    out.pixels.begin() + static_cast<size_t>(row) * out.width * 4);
    return out;
}

}  // namespace

bool vqMakeTextPicture(const std::string& text, float pixels, vqBarColour colour, vqBarPicture* out) {
    // The negated test also refuses a size that is not a number.
    if (text.empty() || !(pixels >= 1.0f))
        return false;
    cocos2d::text::FontSpec font;
    font.name = kLabelFont;
    font.size = pixels;
    font.bold = true;
    font.weight = kBoldWeight;
    cocos2d::text::FontProvider& provider = cocos2d::text::fontProvider();
    const cocos2d::text::TextBlock block = cocos2d::text::layoutText(text, font, provider, {});
    const cocos2d::text::TextBitmap bitmap = cocos2d::text::renderText(block, font, provider);
    if (bitmap.width <= 0 || bitmap.height <= 0)
        return false;
    out->width = bitmap.width;
    out->height = bitmap.height;
    out->pixels.resize(bitmap.rgba.size());
    // Only the bitmap's alpha is used; the colour is written in full, not multiplied by it.
    for (size_t i = 0; i + 3 < bitmap.rgba.size(); i += 4) {
        out->pixels[i] = colour.b;
        out->pixels[i + 1] = colour.g;
        out->pixels[i + 2] = colour.r;
        out->pixels[i + 3] = bitmap.rgba[i + 3];
    }
    return true;
}

bool vqDrawItemLabel(vqBarPicture* picture, const std::string& text, vqBarColour colour) {
    const int half = picture->height / 2;
    vqBarPicture label;
    if (half < 1 || !vqMakeTextPicture(text, static_cast<float>(half), colour, &label))
        return false;
    // A picture of 68 by 40 gives text of size 20 in a box from x = 16 that is 48 wide, ending at
    // 64.
    const int left = picture->width * 4 / 17;
    const int boxWidth = picture->width * 12 / 17;
    label = Cropped(label, boxWidth, half);
    if (label.pixels.empty())
        return false;
    picture->DrawOver(label, left, half - label.height / 2);
    return true;
}

bool vqMakePageNumberPicture(int current, int total, float scale, int height, bool highContrast,
                             vqBarPicture* out) {
    // Two 32-bit numbers take at most 11 characters each, so with the slash and the end mark 24
    // are enough.
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", current, total);
    vqBarPicture label;
    if (height < 1 || !vqMakeTextPicture(text, std::round(25.0f * scale), {255, 255, 255}, &label))
        return false;
    // The band is as wide as its text, so "10/12" makes a wider picture than "1/2".
    out->width = label.width;
    out->height = height;
    out->pixels.assign(static_cast<size_t>(out->width) * height * 4, 0);
    const uint8_t alpha = highContrast ? 255 : 179;
    for (size_t i = 0; i < out->pixels.size(); i += 4) {
        // In blue, green, red order this is the colour red 53, green 135, blue 119.
        out->pixels[i] = 119;
        out->pixels[i + 1] = 135;
        out->pixels[i + 2] = 53;
        out->pixels[i + 3] = alpha;
    }
    out->DrawOver(label, 0, (height - label.height) / 2);
    return true;
}
