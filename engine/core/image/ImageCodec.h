#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d::image {

// Straight (not premultiplied) RGBA, 8 bits per channel, rows top to bottom.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

enum class Format { Unknown, Jpeg, Png, Gif, Tiff };

// Largest picture we decode; larger ones are refused before any allocation.
constexpr int kMaxSide = 16384;
constexpr std::int64_t kMaxPixels = 64LL * 1024 * 1024;

bool sizeAllowed(std::int64_t width, std::int64_t height);

// Tells the format apart by the first bytes of the data.
Format sniffFormat(const std::uint8_t* data, std::size_t length);

// Each decoder returns false (and logs why) for data it cannot read.
bool decodePng(const std::uint8_t* data, std::size_t length, Pixels& out);
// scaleDenom 1, 2, 4 or 8: libjpeg decodes at that fraction of each side (rounded up), without ever
// holding the full-size picture.
bool decodeJpeg(const std::uint8_t* data, std::size_t length, Pixels& out, int scaleDenom = 1);
// The size a JPEG's header states; false when the header cannot be read.
bool readJpegSize(const std::uint8_t* data, std::size_t length, int* width, int* height);
bool decodeGifFirstFrame(const std::uint8_t* data, std::size_t length, Pixels& out);
// The first page of a TIFF.
bool decodeTiff(const std::uint8_t* data, std::size_t length, Pixels& out);
bool decode(const std::uint8_t* data, std::size_t length, Pixels& out);

enum class Channels { Rgba, Rgb };

bool encodePng(const Pixels& pixels, Channels channels, std::vector<std::uint8_t>& out);
// JPEG has no alpha: the alpha channel is dropped.
bool encodeJpeg(const Pixels& pixels, int quality, std::vector<std::uint8_t>& out);

}  // namespace cocos2d::image
