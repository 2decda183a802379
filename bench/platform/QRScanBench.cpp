// QR scanning of one camera picture: a 640 x 480 YUYV frame holding a code turned into BGRA by the
// scanner's conversion and read by the QR reader, against zxing-cpp's ReadBarcode alone on the prepared
// BGRA picture, in alternating rounds. "frames_per_s" is ours (the scanner needs at least 15); "speedup"
// is theirs over ours, so the conversion's and wrapper's cost is 1 - speedup of the whole.
#include "bench/AlternatingRounds.h"
#include "platform/win/devices/vqQRFrames.h"
#include "vendor/zxinglib/ZxingLib.h"

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <benchmark/benchmark.h>
#include <qrencode.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFramesPerRound = 10;

// A camera picture: a code of a login link on a grey, slightly noisy ground.
std::vector<uint8_t> CameraFrame() {
    std::vector<uint8_t> yuyv(static_cast<size_t>(kWidth) * kHeight * 2);
    uint32_t noise = 7;
    for (size_t i = 0; i < yuyv.size(); i += 2) {
        noise = noise * 1664525u + 1013904223u;
        yuyv[i] = static_cast<uint8_t>(200 + (noise >> 28));
        yuyv[i + 1] = 128;
    }
    QRcode* code = QRcode_encodeString("https://school.example.com/qrlogin?ticket=8f3a0c2d9b7e4f61", 0, QR_ECLEVEL_M,
                                       QR_MODE_8, 1);
    const int scale = 8, left = 180, top = 100;
    for (int y = 0; y < code->width * scale; ++y)
        for (int x = 0; x < code->width * scale; ++x)
            if (code->data[(y / scale) * code->width + x / scale] & 1)
                yuyv[(static_cast<size_t>(top + y) * kWidth + left + x) * 2] = 20;
    QRcode_free(code);
    return yuyv;
}

void BM_ScanCameraFrame(benchmark::State& state) {
    const std::vector<uint8_t> yuyv = CameraFrame();
    const std::vector<uint8_t> prepared = vqQRFrames::FromYuyv(yuyv.data(), yuyv.size(), kWidth, kHeight, kWidth * 2);
    bool ok = true;
    auto ours = [&] {
        for (int i = 0; i < kFramesPerRound; ++i) {
            const std::vector<uint8_t> bgra = vqQRFrames::FromYuyv(yuyv.data(), yuyv.size(), kWidth, kHeight, kWidth * 2);
            std::string text;
            ok = vendor::zxinglib::parseQRInfo_RGBBuf(kWidth, kHeight, bgra.data(), &text) && ok;
        }
    };
    auto theirs = [&] {
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::QRCode);
        hints.setTryHarder(true);
        for (int i = 0; i < kFramesPerRound; ++i) {
            const ZXing::ImageView image(prepared.data(), kWidth, kHeight, ZXing::ImageFormat::BGRX, kWidth * 4);
            ok = ZXing::ReadBarcode(image, hints).isValid() && ok;
        }
    };
    const bench::RoundMedians medians = bench::runAlternatingRounds(state, ours, theirs);
    if (!ok)
        state.SkipWithError("a frame was not read");
    state.counters["frames_per_s"] = kFramesPerRound / medians.ours;
    state.counters["zxing_frames_per_s"] = kFramesPerRound / medians.theirs;
    state.counters["speedup"] = medians.speedup;
}
BENCHMARK(BM_ScanCameraFrame)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
