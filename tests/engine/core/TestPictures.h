/*
 * Builds PNG and GIF files in memory, so that tests can decode pictures whose every pixel they
 * know. The PNG side asks a function for each pixel and encodes the result with libpng's
 * simplified interface. The GIF side writes single-colour frames through giflib, whose output
 * callback appends to a byte vector.
 */
#pragma once

// Pictures made by the tests themselves, written with the codec libraries directly.

#include <gif_lib.h>
#include <png.h>

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace enginetest {

using Rgba = std::array<std::uint8_t, 4>;

// Calls pixel row by row from the top, with x running fastest, which is the packed order the
// encoder reads.
inline std::vector<std::uint8_t> makePng(int width, int height, const std::function<Rgba(int, int)>& pixel) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgba p = pixel(x, y);
            rgba.insert(rgba.end(), p.begin(), p.end());
        }
    }
    // The structure must be zeroed before its version and size are set.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // A macro that takes the image and the size by name; it measures the encoded size so that the
    // buffer can be made to fit. The row stride of 0 means tightly packed rows.
    png_image_write_get_memory_size(png, size, 0, rgba.data(), 0, nullptr);
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, rgba.data(), 0, nullptr)) {
        throw std::runtime_error("cannot write test PNG");
    }
    // The write sets size to the bytes it really used, so any rest of the buffer is cut off.
    out.resize(size);
    return out;
}

struct GifFrameSpec {
    int left, top, width, height;
    std::uint8_t colorIndex;  // the whole frame is one palette colour
    int delayCs = 0;          // hundredths of a second
    int disposal = DISPOSAL_UNSPECIFIED;
    int transparentIndex = NO_TRANSPARENT_COLOR;
};

// A GIF with a 4-colour palette: 0 black, 1 red, 2 green, 3 blue.
inline std::vector<std::uint8_t> makeGif(int width, int height, const std::vector<GifFrameSpec>& frames) {
    struct Sink {
        std::vector<std::uint8_t> bytes;
    } sink;
    // Finds the sink through UserData, as giflib takes a plain function without captures.
    // Returning any number but length would count as a failed write.
    auto write = [](GifFileType* gif, const GifByteType* data, int length) {
        auto* s = static_cast<Sink*>(gif->UserData);
        s->bytes.insert(s->bytes.end(), data, data + length);
        return length;
    };
    int error = 0;
    GifFileType* gif = EGifOpen(&sink, write, &error);
    GifColorType colors[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colors);
    // Selects GIF89a, the version that has the graphics control extension used for each frame.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, 2, 0, map);
    for (const auto& f : frames) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = f.disposal;
        gcb.DelayTime = f.delayCs;
        gcb.TransparentColor = f.transparentIndex;
        GifByteType ext[4];
        const size_t n = EGifGCBToExtension(&gcb, ext);
        // Delay, disposal and transparency apply to the image that follows, so the extension goes
        // before the image descriptor.
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext);
        EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, false, nullptr);
        std::vector<GifPixelType> row(static_cast<size_t>(f.width), f.colorIndex);
        // All lines of a frame are alike, so one row is written again for each.
        for (int y = 0; y < f.height; ++y) EGifPutLine(gif, row.data(), f.width);
    }
    // Closing writes the trailer, so the bytes are complete only after this call.
    EGifCloseFile(gif, &error);
    // giflib made its own copy of the palette for the screen descriptor, so this one is freed
    // here.
    GifFreeMapObject(map);
    return sink.bytes;
}

}  // namespace enginetest
