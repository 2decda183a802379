#include "features/teachtool/bars/vqBarPicture.h"

#include "engine/core/CCFileUtils.h"
#include "ui/drawing/pixels/vqPixelOps.h"
#include "ui/drawing/views/CImageEx.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

bool vqBarPicture::Load(const std::string& resource, float scale) {
    if (resource.empty())
        return false;
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    const std::string path = files ? files->fullPathForFilename(resource.c_str()) : std::string();
    CImageEx* image = CImageEx::create();
    if (path.empty() || !image || !image->InitWithFile(path.c_str()))
        return false;
    const int outWidth = std::max(1, static_cast<int>(image->getWidth() * scale));
    const int outHeight = std::max(1, static_cast<int>(image->getHeight() * scale));
    unsigned char* bgra = ImageToBGRA(image, outWidth, outHeight);
    if (!bgra)
        return false;
    width = outWidth;
    height = outHeight;
    pixels.assign(bgra, bgra + static_cast<size_t>(width) * height * 4);
    std::free(bgra);
    return true;
}

void vqBarPicture::FlipRows() {
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels.begin() + top * stride, pixels.begin() + (top + 1) * stride,
                         pixels.begin() + bottom * stride);
}

void vqBarPicture::FlipColumns() {
    for (int row = 0; row < height; ++row)
        for (int left = 0, right = width - 1; left < right; ++left, --right)
            std::swap_ranges(pixels.begin() + (static_cast<size_t>(row) * width + left) * 4,
                             pixels.begin() + (static_cast<size_t>(row) * width + left) * 4 + 4,
                             pixels.begin() + (static_cast<size_t>(row) * width + right) * 4);
}

std::vector<uint8_t> vqBarPicture::Premultiplied() const {
    std::vector<uint8_t> out(pixels);
    for (size_t i = 0; i + 3 < out.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            out[i + c] = static_cast<uint8_t>(out[i + c] * out[i + 3] / 255);
    return out;
}
