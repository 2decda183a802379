#include "ui/common/YUVConverter.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <cmath>

namespace {

// The YUV program's factors (V to red, U to blue, U and V to green) in FFmpeg's 16.16 table, which it
// scales by 224/255 for full-range input.
int TableFactor(double factor) {
    return static_cast<int>(std::lround(factor * 255 / 224 * 65536));
}

// One converter per thread, remade when the picture's size changes. Pictures are drawn on the UI thread.
struct Converter {
    SwsContext* context = nullptr;
    int width = 0;
    int height = 0;
    ~Converter() { sws_freeContext(context); }

    SwsContext* For(int pictureWidth, int pictureHeight) {
        if (context && width == pictureWidth && height == pictureHeight)
            return context;
        sws_freeContext(context);
        context = sws_getCachedContext(nullptr, pictureWidth, pictureHeight, AV_PIX_FMT_YUV420P, pictureWidth,
                                       pictureHeight, AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr);
        width = pictureWidth;
        height = pictureHeight;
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

bool YUVConverter::ToRGBA(const engine::Renderer::YuvPicture& picture, unsigned char* rgba, int stride) {
    if (picture.width < 2 || picture.height < 2 || picture.width % 2 != 0 || picture.height % 2 != 0 || !rgba)
        return false;
    thread_local Converter converter;
    SwsContext* context = converter.For(picture.width, picture.height);
    if (!context)
        return false;
    unsigned char* const targets[1] = {rgba};
    const int targetStrides[1] = {stride};
    return sws_scale(context, picture.planes, picture.lineSizes, 0, picture.height, targets, targetStrides) ==
           picture.height;
}
