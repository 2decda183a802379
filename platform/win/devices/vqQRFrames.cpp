/*
 * Brings camera frames and picture files into the one pixel layout the QR reader takes. The two
 * frame converters check the buffer's length against the geometry before reading and return an
 * empty vector when it does not fit; FromFile reports failure by its result and leaves its outputs
 * untouched.
 */
#include "platform/win/devices/vqQRFrames.h"

#include "engine/core/image/ImageCodec.h"
#include "os/gtk/GtkBmpPicture.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// Pictures larger than the engine decodes are not read into memory at all.
constexpr std::streamoff kMaxFileBytes = 64LL * 1024 * 1024;

uint8_t Clamp(double value) {
    // The cast drops the fraction: 134.6 becomes 134.
    return static_cast<uint8_t>(std::clamp(value, 0.0, 255.0));
}

}  // namespace

namespace vqQRFrames {

std::vector<uint8_t> FromYuyv(const uint8_t* frame, size_t length, int width, int height, int stride) {
    // The last row may come without its padding: width 4, height 2 and stride 16 need 16 + 8 = 24
    // bytes, not 32.
    if (!frame || width <= 0 || height <= 0 || width % 2 != 0 || stride < width * 2 ||
        length < static_cast<size_t>(stride) * static_cast<size_t>(height - 1) + static_cast<size_t>(width) * 2)
        return {};
    std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    uint8_t* to = out.data();
    for (int row = 0; row < height; ++row) {
        const uint8_t* from = frame + static_cast<size_t>(row) * static_cast<size_t>(stride);
        for (int pair = 0; pair < width / 2; ++pair, from += 4) {
            // Both pixels of a pair share U and V. With Y 100, U 148 and V 128 the pixel becomes
            // blue 134, green 93, red 100.
            const double u = from[1] - 128.0, v = from[3] - 128.0;
            for (const uint8_t y : {from[0], from[2]}) {
                *to++ = Clamp(y + 1.732446 * u);
                *to++ = Clamp(y - 0.698001 * v - 0.337633 * u);
                *to++ = Clamp(y + 1.370705 * v);
                *to++ = 255;
            }
        }
    }
    return out;
}

std::vector<uint8_t> FromBottomUpBgr24(const uint8_t* frame, size_t length, int width, int height) {
    // Rounds the row up to a multiple of 4 bytes: 5 pixels take 15 bytes and give a stride of 16.
    const size_t stride = static_cast<size_t>((static_cast<int64_t>(width) * 24 + 31) / 32 * 4);
    if (!frame || width <= 0 || height <= 0 || length < stride * static_cast<size_t>(height))
        return {};
    std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int row = 0; row < height; ++row) {
        // Reads from the end to put the top row first: with height 3, output row 0 comes from
        // input row 2.
        const uint8_t* from = frame + static_cast<size_t>(height - 1 - row) * stride;
        uint8_t* to = out.data() + static_cast<size_t>(row) * static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x, from += 3, to += 4) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = 255;
        }
    }
    return out;
}

bool FromFile(const std::string& path, int* width, int* height, std::vector<uint8_t>* bgra) {
    // Opened at its end, so tellg gives the size; a file that cannot be opened counts as -1 and is
    // refused like an empty one.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size <= 0 || size > kMaxFileBytes)
        return false;
    in.seekg(0);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    cocos2d::image::Pixels pixels;
    if (!cocos2d::image::decode(bytes.data(), bytes.size(), pixels) &&
        !os::loadBmpPicture(path, cocos2d::image::kMaxSide, cocos2d::image::kMaxPixels, &pixels.width,
                            &pixels.height, &pixels.rgba))
        return false;
    // Both loaders fill RGBA, so red and blue change places.
    for (size_t i = 0; i + 3 < pixels.rgba.size(); i += 4)
        std::swap(pixels.rgba[i], pixels.rgba[i + 2]);
    *width = pixels.width;
    *height = pixels.height;
    *bgra = std::move(pixels.rgba);
    return true;
}

}  // namespace vqQRFrames
