#include "engine/core/image/ImageCodec.h"

#include "tests/engine/core/TestPictures.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

namespace cocos2d::image {
namespace {

using enginetest::makeGif;
using enginetest::makePng;
using enginetest::Rgba;

Rgba gradient(int x, int y) {
    return {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60), 7, static_cast<std::uint8_t>(255 - x * 50)};
}

Rgba pixelAt(const Pixels& p, int x, int y) {
    Rgba out;
    std::memcpy(out.data(), &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4], 4);
    return out;
}

std::vector<std::uint8_t> jpegOf(int width, int height, Rgba colour) {
    Pixels pixels{width, height, {}};
    for (int i = 0; i < width * height; ++i) pixels.rgba.insert(pixels.rgba.end(), colour.begin(), colour.end());
    std::vector<std::uint8_t> out;
    EXPECT_TRUE(encodeJpeg(pixels, 95, out));
    return out;
}

// Rewrites the width in a PNG's header (and its checksum), as a hostile file would.
std::vector<std::uint8_t> withPngWidth(std::vector<std::uint8_t> png, std::uint32_t width) {
    const std::uint8_t be[4] = {static_cast<std::uint8_t>(width >> 24), static_cast<std::uint8_t>(width >> 16),
                                static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width)};
    std::memcpy(&png[16], be, 4);
    const uLong crc = crc32(0, &png[12], 17);
    const std::uint8_t crcBytes[4] = {static_cast<std::uint8_t>(crc >> 24), static_cast<std::uint8_t>(crc >> 16),
                                      static_cast<std::uint8_t>(crc >> 8), static_cast<std::uint8_t>(crc)};
    std::memcpy(&png[29], crcBytes, 4);
    return png;
}

TEST(ImageDecode, PngKeepsEveryPixelAndAlpha) {
    const auto png = makePng(5, 3, gradient);
    Pixels pixels;
    ASSERT_TRUE(decode(png.data(), png.size(), pixels));
    ASSERT_EQ(pixels.width, 5);
    ASSERT_EQ(pixels.height, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) EXPECT_EQ(pixelAt(pixels, x, y), gradient(x, y)) << x << "," << y;
    }
}

TEST(ImageDecode, ChoosesTheDecoderByContent) {
    const auto png = makePng(4, 2, gradient);
    const auto jpeg = jpegOf(6, 3, {200, 10, 10, 255});
    const auto gif = makeGif(7, 5, {{0, 0, 7, 5, 2}});
    auto truncatedPng = png;
    truncatedPng.resize(png.size() / 2);
    auto truncatedJpeg = jpeg;
    truncatedJpeg.resize(40);
    const std::vector<std::uint8_t> garbage = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
    const std::vector<std::uint8_t> tiff = {'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0};
    struct Case {
        const char* name;
        const std::vector<std::uint8_t>& data;
        Format format;
        bool decodes;
        int width, height;
    } cases[] = {
        {"png", png, Format::Png, true, 4, 2},
        {"jpeg", jpeg, Format::Jpeg, true, 6, 3},
        {"gif", gif, Format::Gif, true, 7, 5},
        {"truncated png", truncatedPng, Format::Png, false, 0, 0},
        {"truncated jpeg", truncatedJpeg, Format::Jpeg, false, 0, 0},
        {"text", garbage, Format::Unknown, false, 0, 0},
        {"tiff", tiff, Format::Tiff, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sniffFormat(c.data.data(), c.data.size()), c.format);
        Pixels pixels;
        EXPECT_EQ(decode(c.data.data(), c.data.size(), pixels), c.decodes);
        EXPECT_EQ(pixels.width, c.width);
        EXPECT_EQ(pixels.height, c.height);
    }
    Pixels none;
    EXPECT_FALSE(decode(nullptr, 0, none));
}

TEST(ImageDecode, RefusesPicturesTooLargeToHold) {
    const auto png = withPngWidth(makePng(1, 1, gradient), 1u << 20);
    Pixels pixels;
    EXPECT_FALSE(decodePng(png.data(), png.size(), pixels));
    EXPECT_TRUE(pixels.rgba.empty());
}

TEST(ImageEncode, JpegKeepsColoursAndDropsAlpha) {
    Pixels source{8, 8, {}};
    for (int i = 0; i < 64; ++i) source.rgba.insert(source.rgba.end(), {30, 120, 220, 10});
    std::vector<std::uint8_t> jpeg;
    ASSERT_TRUE(encodeJpeg(source, 95, jpeg));
    Pixels back;
    ASSERT_TRUE(decodeJpeg(jpeg.data(), jpeg.size(), back));
    const Rgba p = pixelAt(back, 3, 3);
    EXPECT_NEAR(p[0], 30, 4);
    EXPECT_NEAR(p[1], 120, 4);
    EXPECT_NEAR(p[2], 220, 4);
    EXPECT_EQ(p[3], 255);
}

TEST(ImageEncode, PngRoundTripsWithOrWithoutAlpha) {
    Pixels source{3, 2, {}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            Rgba g = gradient(x, y);
            source.rgba.insert(source.rgba.end(), g.begin(), g.end());
        }
    }
    for (Channels channels : {Channels::Rgba, Channels::Rgb}) {
        std::vector<std::uint8_t> png;
        ASSERT_TRUE(encodePng(source, channels, png));
        Pixels back;
        ASSERT_TRUE(decodePng(png.data(), png.size(), back));
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                Rgba expected = gradient(x, y);
                if (channels == Channels::Rgb) expected[3] = 255;
                EXPECT_EQ(pixelAt(back, x, y), expected);
            }
        }
    }
    Pixels wrongSize{3, 2, std::vector<std::uint8_t>(5)};
    std::vector<std::uint8_t> out;
    EXPECT_FALSE(encodePng(wrongSize, Channels::Rgba, out));
    EXPECT_FALSE(encodeJpeg(wrongSize, 90, out));
}

}  // namespace
}  // namespace cocos2d::image
