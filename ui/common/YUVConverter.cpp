#include "ui/common/YUVConverter.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Scaled down, each pixel averages what it covers (a 1080p picture into 640 by 360: 0.5 ms, where a
// bilinear filter widened alike takes 0.9).
constexpr int kScaleFilter = SWS_AREA;

// The YUV program's factors (V to red, U to blue, U and V to green) in FFmpeg's 16.16 table, which it
// scales by 224/255 for full-range input.
int TableFactor(double factor) {
    return static_cast<int>(std::lround(factor * 255 / 224 * 65536));
}

// One converter per thread (the UI thread's for pictures converted as they draw, a player's for those
// converted as they are decoded), remade when the picture's size, the size it converts to or the pixel
// order changes.
struct Converter {
    SwsContext* context = nullptr;
    int sizes[5] = {};
    ~Converter() { sws_freeContext(context); }

    SwsContext* For(int pictureWidth, int pictureHeight, int width, int height,
                    engine::Renderer::PixelOrder order) {
        const int wanted[5] = {pictureWidth, pictureHeight, width, height, static_cast<int>(order)};
        if (context && std::equal(wanted, wanted + 5, sizes))
            return context;
        sws_freeContext(context);
        std::copy(wanted, wanted + 5, sizes);
        const AVPixelFormat format =
            order == engine::Renderer::PixelOrder::Bgra ? AV_PIX_FMT_BGRA : AV_PIX_FMT_RGBA;
        const bool scaled = width != pictureWidth || height != pictureHeight;
        context =
            sws_getCachedContext(nullptr, pictureWidth, pictureHeight, AV_PIX_FMT_YUV420P, width, height,
                                 format, scaled ? kScaleFilter : SWS_POINT, nullptr, nullptr, nullptr);
        if (!context)
            return nullptr;
        const int factors[4] = {TableFactor(1.13983), TableFactor(2.03211), TableFactor(0.39465),
                                TableFactor(0.58060)};
        // A brightness of 256 turns the SIMD converter's truncation into the program's rounding.
        if (sws_setColorspaceDetails(context, factors, 1, factors, 1, 256, 1 << 16, 1 << 16) < 0) {
            sws_freeContext(context);
            context = nullptr;
        }
        return context;
    }
};

}  // namespace

bool YUVConverter::ToRGBA(const engine::Renderer::YuvPicture& picture, unsigned char* rgba, int stride,
                          int width, int height, engine::Renderer::PixelOrder order) {
    if (picture.width < 2 || picture.height < 2 || picture.width % 2 != 0 || picture.height % 2 != 0 || !rgba)
        return false;
    if (width < 1 || height < 1 || width > picture.width || height > picture.height ||
        std::abs(stride) < width * 4)
        return false;
    thread_local Converter converter;
    SwsContext* context = converter.For(picture.width, picture.height, width, height, order);
    if (!context)
        return false;
    unsigned char* const targets[1] = {rgba};
    const int targetStrides[1] = {stride};
    return sws_scale(context, picture.planes, picture.lineSizes, 0, picture.height, targets, targetStrides) ==
           height;
}
