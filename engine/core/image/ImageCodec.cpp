/*
 * Turns encoded picture bytes into straight RGBA pixels and back, using libpng, libjpeg and the
 * separate GIF and TIFF decoders. decode picks the decoder from the leading bytes. The PNG and
 * JPEG decoders check the stated size before allocating pixels and move the finished picture to
 * the caller last, so a failed decode leaves the caller's pixels as they were. The JPEG functions
 * share one error scheme: a setjmp point is armed before libjpeg starts work, and the error
 * callback jumps back to it. The encoders first check that the buffer matches the stated
 * dimensions.
 */
#include "engine/core/image/ImageCodec.h"

#include "engine/core/CCCommon.h"
#include "engine/core/image/GifDecoder.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>

namespace cocos2d::image {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

void logError(const char* what, const char* why) {
    CCLog("%s: %s", what, why);
}

// libjpeg reports fatal errors through a callback that must not return: it jumps back to the
// decoder, whose state lives on the heap so that nothing on the jumped-over stack matters.
struct JpegError {
    // Must stay the first member: libjpeg only knows this part, and onJpegError casts its address
    // back to the whole struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onJpegError(j_common_ptr info) {
    // Formats the text before jumping, because the code after setjmp logs it and then destroys the
    // libjpeg object it came from.
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

// Replaces libjpeg's own handler, so warnings and traces are dropped silently. Damage that libjpeg
// can work around therefore does not fail a decode.
void onJpegMessage(j_common_ptr, int) {}

jpeg_error_mgr* errorManager(JpegError& error) {
    // Fills in all the default callbacks, so the two overrides have to come after it.
    jpeg_std_error(&error.base);
    error.base.error_exit = onJpegError;
    error.base.emit_message = onJpegMessage;
    return &error.base;
}

// CMYK JPEGs are written the Adobe way, inverted (255 = no ink), and libjpeg hands them over so.
void invertedCmykToRgb(const std::uint8_t* cmyk, std::uint8_t* rgb) {
    const unsigned black = cmyk[3];
    // Both values count missing ink, so their product scaled back to 0..255 is the colour; adding
    // 127 rounds to nearest. A channel of 200 with black at 100 gives (20000 + 127) / 255 = 78.
    for (int c = 0; c < 3; ++c) rgb[c] = static_cast<std::uint8_t>((cmyk[c] * black + 127) / 255);
}

// Holds whatever a decode needs across a jump. The vectors are freed with this object, but the
// libjpeg part needs an explicit jpeg_destroy_decompress on each way out.
struct JpegDecodeState {
    jpeg_decompress_struct info{};
    JpegError error{};
    Pixels pixels;
    std::vector<std::uint8_t> row;
};

struct JpegEncodeState {
    jpeg_compress_struct info{};
    JpegError error{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<std::uint8_t> row;
    // jpeg_mem_dest allocates the output with malloc and leaves it to its caller, hence free
    // rather than delete.
    ~JpegEncodeState() { std::free(buffer); }
};

bool runJpegDecode(JpegDecodeState* s, const std::uint8_t* data, std::size_t length, int scaleDenom) {
    s->info.err = errorManager(s->error);
    // Must come before jpeg_create_decompress, which can already report an error. A jump lands
    // here with a nonzero value, and this function has to be still running when that happens.
    if (setjmp(s->error.jump) != 0) {
        logError("jpeg", s->error.message);
        jpeg_destroy_decompress(&s->info);
        return false;
    }
    jpeg_create_decompress(&s->info);
    jpeg_mem_src(&s->info, data, static_cast<unsigned long>(length));
    jpeg_read_header(&s->info, TRUE);
    // Tests the full size from the header, not the scaled one, so a picture over the limit is
    // refused even with a scaleDenom of 8.
    if (!sizeAllowed(s->info.image_width, s->info.image_height)) {
        logError("jpeg", "picture too large");
        jpeg_destroy_decompress(&s->info);
        return false;
    }
    // libjpeg turns YCCK into CMYK but converts neither to RGB.
    const bool cmyk = s->info.jpeg_color_space == JCS_CMYK || s->info.jpeg_color_space == JCS_YCCK;
    // These settings go between reading the header, which fills in defaults, and starting the
    // decompression, which fixes the output size.
    s->info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    s->info.scale_num = 1;
    s->info.scale_denom = static_cast<unsigned int>(scaleDenom);
    jpeg_start_decompress(&s->info);
    // The output size already includes the scaling: a side of 1001 at scaleDenom 8 comes out as
    // 126.
    const std::size_t width = s->info.output_width;
    const std::size_t height = s->info.output_height;
    const std::size_t components = cmyk ? 4 : 3;
    s->pixels.width = static_cast<int>(width);
    s->pixels.height = static_cast<int>(height);
    // Filling with 255 makes the picture opaque; the loop below then writes only the three colour
    // bytes of each pixel.
    s->pixels.rgba.assign(width * height * 4, 255);
    s->row.resize(width * components);
    while (s->info.output_scanline < s->info.output_height) {
        // Has to be read before jpeg_read_scanlines, which advances output_scanline.
        const std::size_t y = s->info.output_scanline;
        JSAMPROW rows[1] = {s->row.data()};
        jpeg_read_scanlines(&s->info, rows, 1);
        std::uint8_t* dst = &s->pixels.rgba[y * width * 4];
        for (std::size_t x = 0; x < width; ++x) {
            if (cmyk) {
                invertedCmykToRgb(&s->row[x * 4], dst + x * 4);
            } else {
                std::memcpy(dst + x * 4, &s->row[x * 3], 3);
            }
        }
    }
    jpeg_finish_decompress(&s->info);
    jpeg_destroy_decompress(&s->info);
    return true;
}

bool runJpegEncode(JpegEncodeState* s, const Pixels& pixels, int quality) {
    s->info.err = errorManager(s->error);
    if (setjmp(s->error.jump) != 0) {
        logError("jpeg", s->error.message);
        jpeg_destroy_compress(&s->info);
        return false;
    }
    jpeg_create_compress(&s->info);
    // libjpeg keeps both addresses and stores the final buffer and size through them when the
    // compression finishes, so they must point into the long-lived state.
    jpeg_mem_dest(&s->info, &s->buffer, &s->size);
    s->info.image_width = static_cast<JDIMENSION>(pixels.width);
    s->info.image_height = static_cast<JDIMENSION>(pixels.height);
    s->info.input_components = 3;
    s->info.in_color_space = JCS_RGB;
    // Derives its defaults from in_color_space, so the input description comes first and the
    // quality after.
    jpeg_set_defaults(&s->info);
    jpeg_set_quality(&s->info, quality, TRUE);
    jpeg_start_compress(&s->info, TRUE);
    const std::size_t width = static_cast<std::size_t>(pixels.width);
    s->row.resize(width * 3);
    while (s->info.next_scanline < s->info.image_height) {
        const std::uint8_t* src = &pixels.rgba[s->info.next_scanline * width * 4];
        // Packs four bytes per pixel into three, since libjpeg was told to expect plain RGB rows.
        for (std::size_t x = 0; x < width; ++x) std::memcpy(&s->row[x * 3], src + x * 4, 3);
        JSAMPROW rows[1] = {s->row.data()};
        jpeg_write_scanlines(&s->info, rows, 1);
    }
    jpeg_finish_compress(&s->info);
    jpeg_destroy_compress(&s->info);
    return true;
}

// Guards the encoders' raw indexing: the buffer must hold exactly width * height * 4 bytes, so a
// 10 by 10 picture needs 400.
bool validPixels(const Pixels& pixels) {
    return pixels.width > 0 && pixels.height > 0 && sizeAllowed(pixels.width, pixels.height) &&
           pixels.rgba.size() == static_cast<std::size_t>(pixels.width) * pixels.height * 4;
}

}  // namespace

bool sizeAllowed(std::int64_t width, std::int64_t height) {
    // The sides are tested before the product, which therefore stays small in 64 bits. 8192 by
    // 8192 is exactly kMaxPixels and passes; 16384 by 16384 has allowed sides but is refused for
    // its area.
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

Format sniffFormat(const std::uint8_t* data, std::size_t length) {
    if (data == nullptr) return Format::Unknown;
    if (length > 8 && std::memcmp(data, kPngSignature, 8) == 0) return Format::Png;
    // The tests below read the first two bytes directly.
    if (length <= 2) return Format::Unknown;
    if (data[0] == 0xFF && data[1] == 0xD8) return Format::Jpeg;
    if (GifDecoder::isGif(data, length)) return Format::Gif;
    // Compares just the two byte-order letters; whether the rest is a TIFF is left to decodeTiff.
    if ((data[0] == 'I' && data[1] == 'I') || (data[0] == 'M' && data[1] == 'M')) return Format::Tiff;
    return Format::Unknown;
}

bool decodePng(const std::uint8_t* data, std::size_t length, Pixels& out) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, length)) {
        logError("png", png.message);
        return false;
    }
    if (!sizeAllowed(png.width, png.height)) {
        // A successful begin leaves libpng state allocated, so leaving before the finishing call
        // has to free it.
        png_image_free(&png);
        logError("png", "picture too large");
        return false;
    }
    // Asks libpng to convert whatever the file holds to 8-bit RGBA. It must be set before
    // PNG_IMAGE_SIZE, which computes the buffer size from it.
    png.format = PNG_FORMAT_RGBA;
    Pixels pixels;
    pixels.width = static_cast<int>(png.width);
    pixels.height = static_cast<int>(png.height);
    pixels.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.rgba.data(), 0, nullptr)) {
        logError("png", png.message);
        png_image_free(&png);
        return false;
    }
    out = std::move(pixels);
    return true;
}

bool decodeJpeg(const std::uint8_t* data, std::size_t length, Pixels& out, int scaleDenom) {
    // Rejected without a log line, before any libjpeg state exists.
    if (scaleDenom != 1 && scaleDenom != 2 && scaleDenom != 4 && scaleDenom != 8) return false;
    auto state = std::make_unique<JpegDecodeState>();
    if (!runJpegDecode(state.get(), data, length, scaleDenom)) return false;
    out = std::move(state->pixels);
    return true;
}

// Stops after the header, so no pixels are decoded. It applies no size limit and logs nothing, and
// on failure width and height stay untouched.
bool readJpegSize(const std::uint8_t* data, std::size_t length, int* width, int* height) {
    auto state = std::make_unique<JpegDecodeState>();
    jpeg_decompress_struct* info = &state->info;
    info->err = errorManager(state->error);
    if (setjmp(state->error.jump) != 0) {
        jpeg_destroy_decompress(info);
        return false;
    }
    jpeg_create_decompress(info);
    jpeg_mem_src(info, data, static_cast<unsigned long>(length));
    jpeg_read_header(info, TRUE);
    *width = static_cast<int>(info->image_width);
    *height = static_cast<int>(info->image_height);
    jpeg_destroy_decompress(info);
    return true;
}

bool decodeGifFirstFrame(const std::uint8_t* data, std::size_t length, Pixels& out) {
    GifDecoder decoder;
    // The short circuit matters: a frame is composed only after open has succeeded.
    return decoder.open(data, length, 1) && decoder.compose(0, out);
}

bool decode(const std::uint8_t* data, std::size_t length, Pixels& out) {
    switch (sniffFormat(data, length)) {
        case Format::Png: return decodePng(data, length, out);
        case Format::Jpeg: return decodeJpeg(data, length, out);
        case Format::Gif: return decodeGifFirstFrame(data, length, out);
        case Format::Tiff: return decodeTiff(data, length, out);
        case Format::Unknown: break;
    }
    logError("picture", "unknown format");
    return false;
}

bool encodePng(const Pixels& pixels, Channels channels, std::vector<std::uint8_t>& out) {
    if (!validPixels(pixels)) return false;
    const Pixels* source = &pixels;
    Pixels rgb;
    if (channels == Channels::Rgb) {
        rgb.width = pixels.width;
        rgb.height = pixels.height;
        // For this temporary the rgba vector holds three bytes per pixel, so a 2 by 1 picture
        // shrinks from 8 bytes to 6.
        rgb.rgba.resize(static_cast<std::size_t>(pixels.width) * pixels.height * 3);
        for (std::size_t i = 0, n = rgb.rgba.size() / 3; i < n; ++i) {
            std::memcpy(&rgb.rgba[i * 3], &pixels.rgba[i * 4], 3);
        }
        source = &rgb;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(pixels.width);
    png.height = static_cast<png_uint_32>(pixels.height);
    png.format = channels == Channels::Rgb ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    // One pass into a buffer of the worst case size: asking for the exact size first compresses twice.
    // Only very large pictures take the two passes, so that no worst case buffer is held for them.
    constexpr png_alloc_size_t kOnePassBytes = 64u << 20;
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    // 4096 by 4096 in RGBA is already 64 MiB of raw pixels and takes two passes; in RGB it is 48
    // MiB and takes one.
    if (size > kOnePassBytes &&
        !png_image_write_get_memory_size(png, size, 0, source->rgba.data(), 0, nullptr)) {
        logError("png", png.message);
        return false;
    }
    out.resize(size);
    // size goes in as the capacity of out and comes back as the number of bytes written, which is
    // why out is resized again afterwards.
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, source->rgba.data(), 0, nullptr)) {
        logError("png", png.message);
        return false;
    }
    out.resize(size);
    return true;
}

bool encodeJpeg(const Pixels& pixels, int quality, std::vector<std::uint8_t>& out) {
    if (!validPixels(pixels)) return false;
    auto state = std::make_unique<JpegEncodeState>();
    if (!runJpegEncode(state.get(), pixels, quality)) return false;
    // Copies the bytes out because the state frees its malloc buffer on return.
    out.assign(state->buffer, state->buffer + state->size);
    return true;
}

}  // namespace cocos2d::image
