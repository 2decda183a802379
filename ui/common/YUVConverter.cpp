#include "ui/common/YUVConverter.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Scaled down, each pixel averages what it covers (a 1080p picture into 640 by 360: 0.5 ms, where a
// bilinear filter widened alike takes 0.9).
constexpr int kScaleFilter = SWS_AREA;

// The YUV program's factors (V to red, U to blue, U and V to green) in FFmpeg's 16.16 table, which it
// scales by 224/255 for full-range input.
int TableFactor(double factor) {
    return static_cast<int>(std::lround(factor * 255 / 224 * 65536));
}

// A shrink by a whole factor of both sides up to this averages square blocks of each plane here, rounded,
// and converts the small picture at its own size: the same means as the area filter's in less than half
// its time (1080p to 640 by 360: 0.3 to 0.4 ms fresh from memory, 0.22 in cache, against 1.1 and 0.54).
constexpr int kLargestBlock = 4;

// GCC builds the averaging twice on x86-64, for AVX2 where the processor has it (a third faster). Not
// under ThreadSanitizer: the loader runs the choosing function before the tool has started, and it crashes.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define VQ_AVX2_WHERE_PRESENT __attribute__((target_clones("avx2", "default")))
#else
#define VQ_AVX2_WHERE_PRESENT
#endif

// Each target byte the rounded mean of the Factor by Factor block it covers; sums holds a source row.
template <int Factor>
VQ_AVX2_WHERE_PRESENT void ShrinkPlane(const uint8_t* source, int sourceStride, uint8_t* target,
                                       int targetStride, int width, int height, uint16_t* sums) {
    constexpr unsigned kArea = Factor * Factor;
    const int sourceWidth = width * Factor;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = source + static_cast<ptrdiff_t>(y) * Factor * sourceStride;
        for (int x = 0; x < sourceWidth; ++x)
            sums[x] = row[x];
        for (int r = 1; r < Factor; ++r) {
            row += sourceStride;
            for (int x = 0; x < sourceWidth; ++x)
                sums[x] = static_cast<uint16_t>(sums[x] + row[x]);
        }
        uint8_t* out = target + static_cast<ptrdiff_t>(y) * targetStride;
        for (int x = 0; x < width; ++x) {
            unsigned sum = 0;
            for (int i = 0; i < Factor; ++i)
                sum += sums[x * Factor + i];
            out[x] = static_cast<uint8_t>((sum + kArea / 2) / kArea);
        }
    }
}

// The whole factor a picture shrinks by to width by height, or 0 where the planes do not shrink by one.
int BlockFactor(const engine::Renderer::YuvPicture& picture, int width, int height) {
    if (width % 2 != 0 || height % 2 != 0 || picture.width % width != 0)
        return 0;
    const int factor = picture.width / width;
    return factor >= 2 && factor <= kLargestBlock && height * factor == picture.height ? factor : 0;
}

// The picture's planes averaged down by factor into planes of this thread's own.
class ShrunkPlanes {
public:
    engine::Renderer::YuvPicture Of(const engine::Renderer::YuvPicture& picture, int factor) {
        const int width = picture.width / factor;
        const int height = picture.height / factor;
        m_sums.resize(static_cast<size_t>(picture.width));
        engine::Renderer::YuvPicture shrunk;
        shrunk.width = width;
        shrunk.height = height;
        for (int i = 0; i < 3; ++i) {
            const int planeWidth = i == 0 ? width : width / 2;
            const int planeHeight = i == 0 ? height : height / 2;
            // Rows of whole SIMD words, as FFmpeg's converter reads them fastest.
            const int stride = (planeWidth + 31) / 32 * 32;
            std::vector<uint8_t>& plane = m_planes[i];
            plane.resize(static_cast<size_t>(stride) * static_cast<size_t>(planeHeight));
            Shrink(factor, picture.planes[i], picture.lineSizes[i], plane.data(), stride, planeWidth,
                   planeHeight);
            shrunk.planes[i] = plane.data();
            shrunk.lineSizes[i] = stride;
        }
        return shrunk;
    }

private:
    void Shrink(int factor, const uint8_t* source, int sourceStride, uint8_t* target, int targetStride,
                int width, int height) {
        switch (factor) {
            case 2:
                ShrinkPlane<2>(source, sourceStride, target, targetStride, width, height, m_sums.data());
                break;
            case 3:
                ShrinkPlane<3>(source, sourceStride, target, targetStride, width, height, m_sums.data());
                break;
            default:
                ShrinkPlane<4>(source, sourceStride, target, targetStride, width, height, m_sums.data());
                break;
        }
    }

    std::vector<uint16_t> m_sums;
    std::vector<uint8_t> m_planes[3];
};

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
    thread_local ShrunkPlanes shrunkPlanes;
    const int factor = BlockFactor(picture, width, height);
    const engine::Renderer::YuvPicture source = factor ? shrunkPlanes.Of(picture, factor) : picture;
    SwsContext* context = converter.For(source.width, source.height, width, height, order);
    if (!context)
        return false;
    unsigned char* const targets[1] = {rgba};
    const int targetStrides[1] = {stride};
    return sws_scale(context, source.planes, source.lineSizes, 0, source.height, targets, targetStrides) ==
           height;
}
