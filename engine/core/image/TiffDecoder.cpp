/*
 * Decodes the first page of a TIFF held in memory into straight RGBA. libtiff is opened on
 * callbacks that read from a MemoryFile, and decodeTiff then checks the size, lets libtiff convert
 * the page to packed 32-bit pixels, and unpacks them while undoing the premultiplied alpha. The
 * caller's pixels are replaced only at the very end.
 */
#include "engine/core/image/ImageCodec.h"

#include "engine/core/CCCommon.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

namespace cocos2d::image {
namespace {

// libtiff reads through these callbacks from the caller's bytes; it never writes or maps them.
struct MemoryFile {
    const std::uint8_t* data;
    std::size_t length;
    // Never exceeds length: reads are clipped to what is left and seeks past the end are refused.
    // readMemory relies on this for its subtraction.
    std::size_t position = 0;
};

tmsize_t readMemory(thandle_t handle, void* buffer, tmsize_t size) {
    auto* file = static_cast<MemoryFile*>(handle);
    if (size <= 0) return 0;
    const std::size_t left = file->length - file->position;
    // A request past the end becomes a short read, and 0 at the very end, which libtiff treats as
    // missing data.
    const std::size_t count = std::min(static_cast<std::size_t>(size), left);
    if (count > 0) std::memcpy(buffer, file->data + file->position, count);
    file->position += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t writeNothing(thandle_t, void*, tmsize_t) {
    return 0;
}

toff_t seekMemory(thandle_t handle, toff_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(handle);
    std::uint64_t base = 0;
    if (whence == SEEK_CUR) base = file->position;
    if (whence == SEEK_END) base = file->length;
    // The first comparison keeps base + offset from wrapping around. Seeking exactly to the end is
    // allowed.
    if (offset > std::numeric_limits<std::uint64_t>::max() - base || base + offset > file->length) {
        return static_cast<toff_t>(-1);
    }
    file->position = static_cast<std::size_t>(base + offset);
    return file->position;
}

int closeNothing(thandle_t) {
    return 0;
}

toff_t memorySize(thandle_t handle) {
    return static_cast<MemoryFile*>(handle)->length;
}

// Returning 0 says that mapping is not available, so libtiff falls back to the read and seek
// callbacks.
int mapNothing(thandle_t, void**, toff_t*) {
    return 0;
}

void unmapNothing(thandle_t, void*, toff_t) {}

int onTiffError(TIFF*, void*, const char* module, const char* format, va_list args) {
    char message[256];
    std::vsnprintf(message, sizeof message, format, args);
    CCLog("tiff: %s: %s", module ? module : "", message);
    // A nonzero result tells libtiff the message is handled, so its global handler is not called
    // as well.
    return 1;
}

int onTiffWarning(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

struct OptionsDeleter {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};
struct TiffDeleter {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

// The returned handle keeps the address of file, which must outlive it. The options can go on
// return because libtiff copies them when opening.
std::unique_ptr<TIFF, TiffDeleter> openMemory(MemoryFile& file) {
    std::unique_ptr<TIFFOpenOptions, OptionsDeleter> options(TIFFOpenOptionsAlloc());
    if (!options) return nullptr;
    // A hostile file cannot make libtiff hold more than the largest picture we accept.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), static_cast<tmsize_t>(kMaxPixels * 4));
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), onTiffError, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), onTiffWarning, nullptr);
    // "m": no memory mapping; the callbacks above are the only way in.
    return std::unique_ptr<TIFF, TiffDeleter>(TIFFClientOpenExt("memory", "rm", &file, readMemory, writeNothing,
                                                                seekMemory, closeNothing, memorySize, mapNothing,
                                                                unmapNothing, options.get()));
}

// libtiff hands out premultiplied colours; our pixels are straight.
void unpremultiply(std::uint8_t* pixel) {
    const unsigned alpha = pixel[3];
    // Zero would divide by zero, and at 255 the colours are already straight.
    if (alpha == 0 || alpha == 255) return;
    // Half of alpha is added to round to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128.
    // The clamp catches a colour larger than its alpha, such as 120 at 100, which would give 306.
    for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>(std::min(255u, (pixel[c] * 255u + alpha / 2) / alpha));
}

}  // namespace

bool decodeTiff(const std::uint8_t* data, std::size_t length, Pixels& out) {
    if (data == nullptr) return false;
    // Declared before tiff so that it is destroyed after it; closing the handle may still use the
    // callbacks.
    MemoryFile file{data, length};
    auto tiff = openMemory(file);
    if (!tiff) return false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (!TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height)) {
        CCLog("tiff: no picture size");
        return false;
    }
    if (!sizeAllowed(width, height)) {
        CCLog("tiff: picture too large");
        return false;
    }
    // libtiff writes its explanation here and expects room for 1024 characters.
    char reason[1024] = "";
    if (!TIFFRGBAImageOK(tiff.get(), reason)) {
        CCLog("tiff: %s", reason);
        return false;
    }
    std::vector<std::uint32_t> raster(static_cast<std::size_t>(width) * height);
    // The plain read function puts the bottom row first, so the top-left orientation is asked for
    // explicitly. The final 1 makes libtiff stop at the first error instead of returning a partly
    // read picture.
    if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, raster.data(), ORIENTATION_TOPLEFT, 1)) return false;
    Pixels pixels;
    pixels.width = static_cast<int>(width);
    pixels.height = static_cast<int>(height);
    pixels.rgba.resize(raster.size() * 4);
    for (std::size_t i = 0; i < raster.size(); ++i) {
        std::uint8_t* pixel = &pixels.rgba[i * 4];
        // The macros extract channels by shifting, so the result does not depend on the machine's
        // byte order.
        pixel[0] = static_cast<std::uint8_t>(TIFFGetR(raster[i]));
        pixel[1] = static_cast<std::uint8_t>(TIFFGetG(raster[i]));
        pixel[2] = static_cast<std::uint8_t>(TIFFGetB(raster[i]));
        pixel[3] = static_cast<std::uint8_t>(TIFFGetA(raster[i]));
        unpremultiply(pixel);
    }
    out = std::move(pixels);
    return true;
}

}  // namespace cocos2d::image
