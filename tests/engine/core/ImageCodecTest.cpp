/*
 * Feeds the codec PNG, JPEG, GIF and TIFF bytes built in memory and compares the decoded straight
 * RGBA with the pixels the bytes were made from. The helpers at the top produce the input: plain
 * JPEGs come from the codec's own encodeJpeg, while TIFFs and CMYK JPEGs are written with libtiff
 * and libjpeg directly. The pixel functions serve twice, once to fill a picture and again to
 * compute the expected value at the same coordinates. Lossless paths are compared exactly, lossy
 * ones within a tolerance, and tests of refused input also look at what is left in Pixels.
 */
#include "engine/core/image/ImageCodec.h"

#include "tests/engine/core/TestPictures.h"

#include <cstdio>  // before jpeglib.h, which needs FILE

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <tiffio.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace cocos2d::image {
namespace {

using enginetest::makeGif;
using enginetest::makePng;
using enginetest::Rgba;

// Red depends on x and green on y, so swapped axes or a wrong row stride show up as a mismatch. In
// the largest picture used, 5 by 3, the values stay inside a byte: x = 4 gives red 160 and alpha
// 55, y = 2 gives green 120.
Rgba gradient(int x, int y) {
    return {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60), 7, static_cast<std::uint8_t>(255 - x * 50)};
}

// Rows are taken as tightly packed, four bytes per pixel with no padding, so in a picture 5 wide
// pixel (2, 1) starts at byte (1 * 5 + 2) * 4 = 28. Nothing checks the range: assert the size
// before calling.
Rgba pixelAt(const Pixels& p, int x, int y) {
    Rgba out;
    std::memcpy(out.data(), &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4], 4);
    return out;
}

std::vector<std::uint8_t> jpegOf(int width, int height, Rgba colour) {
    Pixels pixels{width, height, {}};
    for (int i = 0; i < width * height; ++i) pixels.rgba.insert(pixels.rgba.end(), colour.begin(), colour.end());
    std::vector<std::uint8_t> out;
    // A gtest ASSERT returns without a value, so it cannot be used in a function that returns a
    // vector; a failure is recorded here and the caller still gets whatever is in out.
    EXPECT_TRUE(encodeJpeg(pixels, 95, out));
    return out;
}

// Rewrites the width in a PNG's header (and its checksum), as a hostile file would.
std::vector<std::uint8_t> withPngWidth(std::vector<std::uint8_t> png, std::uint32_t width) {
    // PNG integers are big-endian: 1 << 20 becomes the bytes 0, 16, 0, 0.
    const std::uint8_t be[4] = {static_cast<std::uint8_t>(width >> 24), static_cast<std::uint8_t>(width >> 16),
                                static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width)};
    // The 8-byte signature, the 4-byte chunk length and the 4-byte type "IHDR" come first, which
    // puts the width at offset 16.
    std::memcpy(&png[16], be, 4);
    // A chunk's checksum covers its type and data but not its length: 4 + 13 = 17 bytes from
    // offset 12, with the stored value following at 29. With a stale checksum the picture could be
    // refused for that and not for its width.
    const uLong crc = crc32(0, &png[12], 17);
    const std::uint8_t crcBytes[4] = {static_cast<std::uint8_t>(crc >> 24), static_cast<std::uint8_t>(crc >> 16),
                                      static_cast<std::uint8_t>(crc >> 8), static_cast<std::uint8_t>(crc)};
    std::memcpy(&png[29], crcBytes, 4);
    return png;
}

// libtiff writing into memory: it seeks back to patch offsets, so writes may land anywhere.
struct TiffSink {
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;

    static tmsize_t read(thandle_t h, void* buffer, tmsize_t size) {
        auto* s = static_cast<TiffSink*>(h);
        // Reading near the end returns a short count, which is how libtiff learns that the data
        // has run out.
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), s->bytes.size() - s->position);
        std::memcpy(buffer, s->bytes.data() + s->position, n);
        s->position += n;
        return static_cast<tmsize_t>(n);
    }
    static tmsize_t write(thandle_t h, void* buffer, tmsize_t size) {
        auto* s = static_cast<TiffSink*>(h);
        const auto n = static_cast<std::size_t>(size);
        // Grows only when the write passes the end, so patching an earlier offset overwrites in
        // place and keeps what follows. With 10 bytes held, writing 4 at position 8 grows the
        // buffer to 12.
        if (s->position + n > s->bytes.size()) s->bytes.resize(s->position + n);
        std::memcpy(s->bytes.data() + s->position, buffer, n);
        s->position += n;
        return size;
    }
    // The position may be moved past the end without growing the buffer; the next write then
    // resizes it and the gap is filled with zeros. Any whence other than SEEK_CUR and SEEK_END
    // counts from the start.
    static toff_t seek(thandle_t h, toff_t offset, int whence) {
        auto* s = static_cast<TiffSink*>(h);
        const std::size_t base = whence == SEEK_CUR ? s->position : whence == SEEK_END ? s->bytes.size() : 0;
        s->position = base + static_cast<std::size_t>(offset);
        return s->position;
    }
    // There is nothing to release, because the sink belongs to the caller and its bytes are read
    // after the close.
    static int close(thandle_t) { return 0; }
    static toff_t size(thandle_t h) { return static_cast<TiffSink*>(h)->bytes.size(); }
    // Zero tells libtiff that the data cannot be memory mapped, so it goes through the read and
    // seek callbacks instead.
    static int map(thandle_t, void**, toff_t*) { return 0; }
    static void unmap(thandle_t, void*, toff_t) {}
};

struct TiffLayout {
    int samples;  // 1 grey, 3 RGB, 4 RGB with unassociated alpha
    std::uint16_t compression;
    const char* mode;  // "wl" little-endian, "wb" big-endian
};

// Builds a TIFF by writing one scanline at a time through a TiffSink. The tags describe the layout
// of the rows, so they have to be set before the first scanline is written.
std::vector<std::uint8_t> tiffOf(int width, int height, const TiffLayout& layout, Rgba (*pixel)(int, int)) {
    TiffSink sink;
    TIFF* tiff = TIFFClientOpen("test", layout.mode, &sink, TiffSink::read, TiffSink::write, TiffSink::seek,
                                TiffSink::close, TiffSink::size, TiffSink::map, TiffSink::unmap);
    EXPECT_NE(tiff, nullptr);
    if (!tiff) return {};
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(height));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, layout.samples);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, layout.samples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, layout.compression);
    // Two rows per strip splits a picture 3 high into a full strip and a short one, so the decoder
    // has to join strips and cope with a partial last one.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 2);
    if (layout.samples == 4) {
        // Without this tag the fourth sample has no stated meaning; here it marks alpha that has
        // not been multiplied into the colours.
        const std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * layout.samples);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgba p = pixel(x, y);
            // Copies only the leading samples of the pixel: grey keeps red alone, RGB leaves alpha
            // out.
            std::memcpy(&row[static_cast<std::size_t>(x) * layout.samples], p.data(), layout.samples);
        }
        EXPECT_EQ(TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y), 0), 1);
    }
    // Closing writes out the remaining strip data and the directory, so sink.bytes is a complete
    // file only after this call.
    TIFFClose(tiff);
    return sink.bytes;
}

Rgba opaque(int x, int y) {
    return {static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 70), 200, 255};
}

// Alpha falls from 255 to 75 over the four columns used and never reaches zero, where the colour
// could not be recovered from premultiplied values.
Rgba seeThrough(int x, int y) {
    return {static_cast<std::uint8_t>(40 + x * 50), 100, static_cast<std::uint8_t>(y * 70), static_cast<std::uint8_t>(255 - x * 60)};
}

// A CMYK JPEG as libjpeg writes it (with the Adobe marker, so inverted: 255 means no ink).
std::vector<std::uint8_t> cmykJpegOf(int width, int height, const std::array<std::uint8_t, 4>& cmyk,
                                     J_COLOR_SPACE stored) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    // The standard libjpeg error handler ends the process on a fatal error, so there is no failure
    // result to check in this function.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    // The defaults are derived from in_color_space, which must be set first. They also pick a
    // stored colour space and a quality, so both overrides have to come after this call.
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, stored);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row;
    for (int x = 0; x < width; ++x) row.insert(row.end(), cmyk.begin(), cmyk.end());
    while (info.next_scanline < info.image_height) {
        // Every scanline is fed from the same row, which gives a picture of one flat colour.
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // libjpeg allocates the buffer and settles its pointer and size in jpeg_finish_compress, so
    // the copy must come after that. The buffer is malloc memory that the caller has to free.
    std::vector<std::uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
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

// Format detection and decoding are checked apart: a truncated file is still recognised by its
// first bytes although decoding fails, and a failed decode leaves width and height at 0.
TEST(ImageDecode, ChoosesTheDecoderByContent) {
    const auto png = makePng(4, 2, gradient);
    const auto jpeg = jpegOf(6, 3, {200, 10, 10, 255});
    const auto gif = makeGif(7, 5, {{0, 0, 7, 5, 2}});
    auto truncatedPng = png;
    truncatedPng.resize(png.size() / 2);
    auto truncatedJpeg = jpeg;
    truncatedJpeg.resize(40);
    const std::vector<std::uint8_t> garbage = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
    // A valid little-endian header whose directory, at offset 8, has zero entries: enough to be
    // recognised as TIFF, but there is no picture in it.
    const std::vector<std::uint8_t> tiff = {'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0};
    struct Case {
        const char* name;
        // Only a reference is held, so the vectors above must outlive the table.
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

TEST(ImageDecode, TiffLayoutsGiveStraightRgba) {
    struct Case {
        const char* name;
        TiffLayout layout;
        Rgba (*pixel)(int, int);
        // At the lowest alpha, 75, one premultiplied level spans 255 / 75 = 3.4 straight levels,
        // so rounding to the nearest level costs at most about 1.7.
        int tolerance;  // premultiplied alpha loses a little precision
    } cases[] = {
        {"rgb little-endian", {3, COMPRESSION_NONE, "wl"}, opaque, 0},
        {"rgb big-endian lzw", {3, COMPRESSION_LZW, "wb"}, opaque, 0},
        {"rgba deflate", {4, COMPRESSION_ADOBE_DEFLATE, "wl"}, seeThrough, 2},
        {"grey packbits", {1, COMPRESSION_PACKBITS, "wb"}, opaque, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tiff = tiffOf(4, 3, c.layout, c.pixel);
        EXPECT_EQ(sniffFormat(tiff.data(), tiff.size()), Format::Tiff);
        Pixels pixels;
        ASSERT_TRUE(decode(tiff.data(), tiff.size(), pixels));
        ASSERT_EQ(pixels.width, 4);
        ASSERT_EQ(pixels.height, 3);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                Rgba expected = c.pixel(x, y);
                // A grey file holds just the red value of each pixel, so opaque(1, 0), which is
                // 50, 0, 200, should come back as 50, 50, 50 with full alpha.
                if (c.layout.samples == 1) expected = {expected[0], expected[0], expected[0], 255};
                const Rgba got = pixelAt(pixels, x, y);
                for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], expected[i], c.tolerance) << x << "," << y << " #" << i;
            }
        }
    }
}

TEST(ImageDecode, DamagedOrOversizedTiffIsRefused) {
    const auto good = tiffOf(4, 3, {3, COMPRESSION_NONE, "wl"}, opaque);
    // libtiff puts the directory after the pixel strips, so the first third of this small file
    // lacks a complete one.
    const std::vector<std::uint8_t> truncated(good.begin(), good.begin() + good.size() / 3);
    // One column over the limit in an otherwise well-formed file, so the size is the only ground
    // for refusal. A single packed grey row keeps it small.
    const auto tooWide = tiffOf(kMaxSide + 1, 1, {1, COMPRESSION_PACKBITS, "wl"}, opaque);
    for (const auto* data : {&truncated, &tooWide}) {
        Pixels pixels;
        EXPECT_FALSE(decode(data->data(), data->size(), pixels));
        EXPECT_TRUE(pixels.rgba.empty());
    }
}

TEST(ImageDecode, CmykJpegBecomesRgb) {
    struct Case {
        const char* name;
        J_COLOR_SPACE stored;
        std::array<std::uint8_t, 4> cmyk;  // inverted, as libjpeg takes and gives it
        // With inverted inks each colour is ink * black / 255. In the last case black is 102, so
        // 200, 100, 50 become 80, 40, 20.
        Rgba expected;
    } cases[] = {
        {"no ink is white", JCS_CMYK, {255, 255, 255, 255}, {255, 255, 255, 255}},
        {"full magenta", JCS_CMYK, {255, 0, 255, 255}, {255, 0, 255, 255}},
        {"half black", JCS_CMYK, {255, 255, 255, 128}, {128, 128, 128, 255}},
        {"ycck cyan", JCS_YCCK, {0, 255, 255, 255}, {0, 255, 255, 255}},
        {"ycck under black", JCS_YCCK, {200, 100, 50, 102}, {80, 40, 20, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto jpeg = cmykJpegOf(8, 8, c.cmyk, c.stored);
        Pixels pixels;
        ASSERT_TRUE(decode(jpeg.data(), jpeg.size(), pixels));
        ASSERT_EQ(pixels.width, 8);
        const Rgba got = pixelAt(pixels, 4, 4);
        // The margin of 6 covers JPEG quantisation and, for YCCK, the rounding of the colour
        // conversion.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.expected[i], 6) << "#" << i;
    }
}

TEST(ImageDecode, RefusesPicturesTooLargeToHold) {
    // The header claims 1048576 columns while the data holds one pixel, so the decoder must judge
    // the claimed size and leave rgba empty.
    const auto png = withPngWidth(makePng(1, 1, gradient), 1u << 20);
    Pixels pixels;
    EXPECT_FALSE(decodePng(png.data(), png.size(), pixels));
    EXPECT_TRUE(pixels.rgba.empty());
}

TEST(ImageEncode, JpegKeepsColoursAndDropsAlpha) {
    Pixels source{8, 8, {}};
    // Alpha 10 is nearly transparent, so blending or premultiplying would show at once: 30 would
    // drop to about 1. The encoder has to ignore alpha and keep the colours.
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
                // An Rgb file has no alpha to restore, so the decoder must fill in 255 whatever
                // the source held.
                if (channels == Channels::Rgb) expected[3] = 255;
                EXPECT_EQ(pixelAt(back, x, y), expected);
            }
        }
    }
    // A 3 by 2 picture needs 3 * 2 * 4 = 24 bytes. Both encoders must compare that with the
    // buffer's real size and refuse, or they would read past its 5 bytes.
    Pixels wrongSize{3, 2, std::vector<std::uint8_t>(5)};
    std::vector<std::uint8_t> out;
    EXPECT_FALSE(encodePng(wrongSize, Channels::Rgba, out));
    EXPECT_FALSE(encodeJpeg(wrongSize, 90, out));
}

}  // namespace
}  // namespace cocos2d::image
