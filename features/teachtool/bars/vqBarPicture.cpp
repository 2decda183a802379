/*
 * Turns a picture resource into BGRA bytes in memory and edits them there: mirroring, laying one
 * picture over another, multiplying by alpha. Both loaders go through ReadImage and FromImage, and
 * FromImage writes to the picture only after the conversion has succeeded, so a failed load keeps
 * the old contents. The pixel methods index straight into the buffer and rely on it holding width
 * * height * 4 bytes.
 */
#include "features/teachtool/bars/vqBarPicture.h"

#include "engine/core/CCFileUtils.h"
#include "ui/drawing/pixels/vqPixelOps.h"
#include "ui/drawing/views/CImageEx.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

CImageEx* ReadImage(const std::string& resource) {
    if (resource.empty())
        return nullptr;
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    const std::string path = files ? files->fullPathForFilename(resource.c_str()) : std::string();
    CImageEx* image = CImageEx::create();
    return !path.empty() && image && image->InitWithFile(path.c_str()) ? image : nullptr;
}

bool FromImage(CImageEx* image, int width, int height, vqBarPicture* out) {
    unsigned char* bgra = image && width > 0 && height > 0 ? ImageToBGRA(image, width, height) : nullptr;
    if (!bgra)
        return false;
    out->width = width;
    out->height = height;
    out->pixels.assign(bgra, bgra + static_cast<size_t>(width) * height * 4);
    // The vector has its own copy by now; the converted buffer belongs to this function and is
    // given back with free, not delete[].
    std::free(bgra);
    return true;
}

}  // namespace

bool vqBarPicture::Load(const std::string& resource, float scale) {
    CImageEx* image = ReadImage(resource);
    // FromImage refuses a zero size, hence the lower bound of 1: a 15 x 1 image at scale 0.5
    // becomes 7 x 1.
    return image && FromImage(image, std::max(1, static_cast<int>(image->getWidth() * scale)),
                              std::max(1, static_cast<int>(image->getHeight() * scale)), this);
}

bool vqBarPicture::LoadAt(const std::string& resource, int outWidth, int outHeight) {
    return FromImage(ReadImage(resource), outWidth, outHeight, this);
}

void vqBarPicture::FlipRows() {
    const size_t stride = static_cast<size_t>(width) * 4;
    // The middle row of an odd height stays put; with no rows, bottom starts at -1 and nothing is
    // swapped.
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

void vqBarPicture::DrawOver(const vqBarPicture& picture, int x, int y) {
    for (int row = 0; row < picture.height; ++row) {
        const int ty = y + row;
        // Parts outside this picture are skipped, so x and y may be negative.
        if (ty < 0 || ty >= height)
            continue;
        for (int column = 0; column < picture.width; ++column) {
            const int tx = x + column;
            if (tx < 0 || tx >= width)
                continue;
            const uint8_t* s = &picture.pixels[(static_cast<size_t>(row) * picture.width + column) * 4];
            uint8_t* d = &pixels[(static_cast<size_t>(ty) * width + tx) * 4];
            const int sa = s[3];
            // What is left of this picture's alpha under the source. Source alpha 128 over an
            // opaque pixel gives da 127 and outA 255; colour 200 over 100 then becomes (200 * 128
            // + 100 * 127) / 255 = 150.
            const int da = d[3] * (255 - sa) / 255;
            const int outA = sa + da;
            // Dividing by outA keeps the alpha straight; when both pixels are fully transparent
            // the colour stays as it is and no division by zero happens.
            for (int c = 0; c < 3 && outA > 0; ++c)
                d[c] = static_cast<uint8_t>((s[c] * sa + d[c] * da) / outA);
            d[3] = static_cast<uint8_t>(outA);
        }
    }
}

std::vector<uint8_t> vqBarPicture::Premultiplied() const {
    std::vector<uint8_t> out(pixels);
    // Alpha itself is unchanged: a colour byte of 200 at alpha 128 becomes 100.
    for (size_t i = 0; i + 3 < out.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            out[i + c] = static_cast<uint8_t>(out[i + c] * out[i + 3] / 255);
    return out;
}
