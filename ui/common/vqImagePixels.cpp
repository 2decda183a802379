#include "ui/common/vqImagePixels.h"

#include "ui/common/vqSettingsDocumentServices.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kMaxPixels = size_t{1} << 28;

// The pixel count of a picture that buffers may be made for; 0 when not.
size_t PixelCount(int width, int height) {
    if (width < 1 || height < 1)
        return 0;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    return count > kMaxPixels ? 0 : count;
}

template <typename T>
T* AllocatePixels(size_t count, size_t bytesPerPixel) {
    return static_cast<T*>(std::malloc(count * bytesPerPixel));
}

// Folds the source pixels of one row into outWidth column means, added to the row sums.
void FoldRow(const unsigned char* row, int width, int bytesPerPixel, int outWidth,
             std::vector<uint32_t>& sums) {
    uint32_t gathered[4] = {};
    uint32_t count = 0;
    int error = 0;
    int column = 0;
    for (int x = 0; x < width; ++x) {
        const unsigned char* pixel = row + static_cast<size_t>(x) * bytesPerPixel;
        for (int c = 0; c < 3; ++c)
            gathered[c] += pixel[c];
        gathered[3] += bytesPerPixel == 4 ? pixel[3] : 255;
        ++count;
        error += outWidth;
        if (error >= width) {
            for (int c = 0; c < 4; ++c)
                sums[static_cast<size_t>(column) * 4 + c] += gathered[c] / count;
            std::memset(gathered, 0, sizeof gathered);
            count = 0;
            error -= width;
            ++column;
        }
    }
}

}  // namespace

unsigned char* ShrinkPixelsTo(const unsigned char* pixels, int width, int height, bool hasAlpha, int outWidth,
                              int outHeight) {
    const size_t outCount = PixelCount(outWidth, outHeight);
    if (!pixels || PixelCount(width, height) == 0 || outCount == 0 || outWidth > width ||
        outHeight > height) {
        return nullptr;
    }
    auto* out = AllocatePixels<unsigned char>(outCount, 4);
    if (!out)
        return nullptr;
    const int bytesPerPixel = hasAlpha ? 4 : 3;
    std::vector<uint32_t> sums(static_cast<size_t>(outWidth) * 4);
    uint32_t rows = 0;
    int error = 0;
    int outRow = 0;
    for (int y = 0; y < height; ++y) {
        FoldRow(pixels + static_cast<size_t>(y) * width * bytesPerPixel, width, bytesPerPixel, outWidth,
                sums);
        ++rows;
        error += outHeight;
        if (error >= height) {
            unsigned char* target = out + static_cast<size_t>(outRow) * outWidth * 4;
            for (size_t i = 0; i < sums.size(); ++i)
                target[i] = static_cast<unsigned char>(sums[i] / rows);
            std::fill(sums.begin(), sums.end(), 0);
            rows = 0;
            error -= height;
            ++outRow;
        }
    }
    return out;
}

unsigned char* ShrinkImagePixels(const unsigned char* pixels, int width, int height, int* outWidth,
                                 int* outHeight, bool hasAlpha) {
    if (PixelCount(width, height) == 0)
        return nullptr;
    int targetWidth = width;
    int targetHeight = height;
    vqSettingsDocumentServices& app = GetSettingsDocumentServices();
    if (app.NeedsImageShrink(width, height)) {
        const float factor = app.GetImageShrinkScale(width, height);
        targetWidth = static_cast<int>(width * factor);
        targetHeight = static_cast<int>(height * factor);
    }
    unsigned char* out = ShrinkPixelsTo(pixels, width, height, hasAlpha, targetWidth, targetHeight);
    if (out) {
        *outWidth = targetWidth;
        *outHeight = targetHeight;
    }
    return out;
}

uint32_t* RotatePixels(const uint32_t* pixels, int* width, int* height, int angle, bool mirror) {
    const int w = *width;
    const int h = *height;
    const int turn = angle % 360;
    const size_t count = PixelCount(w, h);
    if (!pixels || count == 0 || (angle == 0 && !mirror) ||
        (turn != 0 && turn != 90 && turn != 180 && turn != 270)) {
        return nullptr;
    }
    auto* out = AllocatePixels<uint32_t>(count, sizeof(uint32_t));
    if (!out)
        return nullptr;
    const bool across = turn == 90 || turn == 270;
    const int outWidth = across ? h : w;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int mx = mirror ? w - 1 - x : x;
            int ox = mx;
            int oy = y;
            if (turn == 90) {
                ox = h - 1 - y;
                oy = mx;
            } else if (turn == 180) {
                ox = w - 1 - mx;
                oy = h - 1 - y;
            } else if (turn == 270) {
                ox = y;
                oy = w - 1 - mx;
            }
            out[static_cast<size_t>(oy) * outWidth + ox] = pixels[static_cast<size_t>(y) * w + x];
        }
    }
    *width = outWidth;
    *height = across ? w : h;
    return out;
}
