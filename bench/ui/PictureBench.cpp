// The picture functions against the libraries that do the same, in the same run: reducing 4000 x 3000 and
// 12-megapixel RGBA pictures with ShrinkPixelsTo against libswscale's area scaling to the same size (goal:
// x_shrink at most 2), and BlurPixels twice on a 1920 x 1080 picture against pixman's separable convolution
// with the same 23-tap kernel, wrapping at the edges, run as a user of pixman runs a blur: a horizontal
// pass, then a vertical one.
#include "bench/AlternatingRounds.h"
#include "ui/common/vqImagePixels.h"
#include "ui/common/vqPictureBlur.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

extern "C" {
#include <libswscale/swscale.h>
}

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

std::vector<unsigned char> Picture(int width, int height) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    std::mt19937 random(4134);
    for (unsigned char& byte : pixels)
        byte = static_cast<unsigned char>(random());
    return pixels;
}

void BM_ShrinkAgainstSwscale(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const int outWidth = width / 4;
    const int outHeight = height / 4;
    const std::vector<unsigned char> source = Picture(width, height);
    std::vector<unsigned char> target(static_cast<size_t>(outWidth) * outHeight * 4);
    SwsContext* context = sws_getContext(width, height, AV_PIX_FMT_RGBA, outWidth, outHeight, AV_PIX_FMT_RGBA,
                                         SWS_AREA, nullptr, nullptr, nullptr);
    const uint8_t* sourcePlanes[1] = {source.data()};
    const int sourceStrides[1] = {width * 4};
    uint8_t* targetPlanes[1] = {target.data()};
    const int targetStrides[1] = {outWidth * 4};
    auto medians = bench::runAlternatingRounds(
        state, [&] { std::free(ShrinkPixelsTo(source.data(), width, height, true, outWidth, outHeight)); },
        [&] { sws_scale(context, sourcePlanes, sourceStrides, 0, height, targetPlanes, targetStrides); });
    sws_freeContext(context);
    const double megapixels = static_cast<double>(width) * height / 1e6;
    state.counters["ours_mpix_per_s"] = megapixels / medians.ours;
    state.counters["swscale_mpix_per_s"] = megapixels / medians.theirs;
    state.counters["x_shrink"] = medians.ours / medians.theirs;
}

// One pass of the blur as pixman's separable filter: 23 taps of (11 - |t - 11|)^2 / 891 along the pass and
// a single tap of 1 across it. (One 23 x 23 filter would weigh 529 source pixels for every pixel, where the
// two passes weigh 46.)
std::vector<pixman_fixed_t> BlurPass(bool horizontal) {
    std::vector<pixman_fixed_t> along;
    for (int t = 0; t < 23; ++t) {
        const int distance = 11 - (t < 11 ? 11 - t : t - 11);
        along.push_back(pixman_double_to_fixed(distance * distance / 891.0));
    }
    const std::vector<pixman_fixed_t> across = {pixman_fixed_1};
    const std::vector<pixman_fixed_t>& x = horizontal ? along : across;
    const std::vector<pixman_fixed_t>& y = horizontal ? across : along;
    std::vector<pixman_fixed_t> params = {pixman_int_to_fixed(static_cast<int>(x.size())),
                                          pixman_int_to_fixed(static_cast<int>(y.size())), 0, 0};
    params.insert(params.end(), x.begin(), x.end());
    params.insert(params.end(), y.begin(), y.end());
    return params;
}

void BM_BlurAgainstPixman(benchmark::State& state) {
    constexpr int kWidth = 1920;
    constexpr int kHeight = 1080;
    std::vector<unsigned char> ours = Picture(kWidth, kHeight);
    std::vector<unsigned char> theirs = ours;
    std::vector<unsigned char> scratch(theirs.size());
    auto image = [](std::vector<unsigned char>& pixels, bool horizontal) {
        auto* bits = reinterpret_cast<uint32_t*>(pixels.data());
        pixman_image_t* made = pixman_image_create_bits(PIXMAN_a8b8g8r8, kWidth, kHeight, bits, kWidth * 4);
        const std::vector<pixman_fixed_t> filter = BlurPass(horizontal);
        pixman_image_set_filter(made, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, filter.data(),
                                static_cast<int>(filter.size()));
        pixman_image_set_repeat(made, PIXMAN_REPEAT_NORMAL);
        return made;
    };
    // The picture is read by the horizontal passes, the scratch picture by the vertical ones.
    pixman_image_t* picture = image(theirs, true);
    pixman_image_t* between = image(scratch, false);
    auto pass = [](pixman_image_t* from, pixman_image_t* to) {
        pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    };
    auto medians = bench::runAlternatingRounds(
        state,
        [&] {
            BlurPixels(ours.data(), kWidth, kHeight);
            BlurPixels(ours.data(), kWidth, kHeight);
        },
        [&] {
            for (int blur = 0; blur < 2; ++blur) {
                pass(picture, between);
                pass(between, picture);
            }
        });
    pixman_image_unref(picture);
    pixman_image_unref(between);
    state.counters["ours_ms"] = medians.ours * 1e3;
    state.counters["pixman_ms"] = medians.theirs * 1e3;
    state.counters["x_blur"] = medians.ours / medians.theirs;
}

}  // namespace

BENCHMARK(BM_ShrinkAgainstSwscale)
    ->Args({4000, 3000})
    ->Args({4032, 3024})
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlurAgainstPixman)->Iterations(6)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
