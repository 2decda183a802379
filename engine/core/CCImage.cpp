/*
 * Loads pictures into RGBA memory and writes them out as PNG or JPEG. A file is read into bytes
 * and handed to initWithImageData, which decodes them or copies raw pixels, and both ways end in
 * initWithPixels, the one place that checks and stores the result. Saving goes the other way, from
 * the stored pixels through an encoder to an atomic file write.
 */
#include "engine/core/CCImage.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/FileAccess.h"

#include <algorithm>
#include <cctype>

namespace cocos2d {
namespace {

constexpr int kJpegQuality = 90;

bool endsWith(const std::string& text, const char* suffix) {
    const std::string s(suffix);
    return text.size() >= s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0;
}

}  // namespace

bool CCImage::initWithImageFile(const char* path, EImageFormat format) {
    std::vector<std::uint8_t> bytes;
    if (path == nullptr || !CCFileUtils::sharedFileUtils()->getFileBytes(path, bytes)) {
        CCLog("CCImage: cannot read %s", path != nullptr ? path : "(null)");
        return false;
    }
    return initWithImageData(bytes.data(), static_cast<int>(bytes.size()), format);
}

bool CCImage::initWithImageData(void* data, int dataLength, EImageFormat format, int width, int height,
                                int bitsPerComponent) {
    if (data == nullptr || dataLength <= 0) return false;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // The format matters only for raw pixels, which carry no header to recognise. Any other code
    // leads to the decoder, which looks at the bytes.
    if (format == kFmtRawData) {
        // The product is taken in 64 bits so that a large width and height cannot overflow an int.
        // A 2 x 3 picture needs 24 bytes; surplus bytes are ignored.
        if (bitsPerComponent != 8 || !image::sizeAllowed(width, height) ||
            static_cast<std::int64_t>(dataLength) < static_cast<std::int64_t>(width) * height * 4) {
            return false;
        }
        image::Pixels pixels{width, height, std::vector<std::uint8_t>(bytes, bytes + std::size_t(width) * height * 4)};
        return initWithPixels(std::move(pixels));
    }
    image::Pixels pixels;
    if (!image::decode(bytes, static_cast<std::size_t>(dataLength), pixels)) return false;
    // Anything but JPEG counts as having alpha, even when each pixel is opaque.
    const bool alpha = image::sniffFormat(bytes, static_cast<std::size_t>(dataLength)) != image::Format::Jpeg;
    return initWithPixels(std::move(pixels), alpha);
}

bool CCImage::initWithPixels(image::Pixels pixels, bool hasAlpha) {
    // Checked before the move, so a rejected call leaves the previous picture in place.
    if (!image::sizeAllowed(pixels.width, pixels.height) ||
        pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * pixels.height * 4) {
        return false;
    }
    m_pixels = std::move(pixels);
    m_hasAlpha = hasAlpha;
    return true;
}

bool CCImage::saveToFile(const char* path, bool toRGB) {
    if (path == nullptr || m_pixels.rgba.empty()) return false;
    std::string name(path);
    // Only this copy is lowered for the suffix test, so "A.PNG" matches ".png" while the file
    // keeps the name as given.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    std::vector<std::uint8_t> encoded;
    bool ok = false;
    if (endsWith(name, ".png") || endsWith(name, "_png")) {
        ok = image::encodePng(m_pixels, toRGB ? image::Channels::Rgb : image::Channels::Rgba, encoded);
    } else if (endsWith(name, ".jpg") || endsWith(name, ".jpeg") || endsWith(name, ".jpg_")) {
        ok = image::encodeJpeg(m_pixels, kJpegQuality, encoded);
    } else {
        CCLog("CCImage: no picture format for %s", path);
        return false;
    }
    return ok && writeFileAtomically(path, encoded.data(), encoded.size());
}

}  // namespace cocos2d
