/*
 * Supplies picture tests with their inputs and with substitutes for the application's settings and
 * folders. PictureSettings answers size questions from a fixed limit and mode, and logs what is
 * asked of it so that a test can look afterwards. The free functions form a chain: pixels are
 * made, encoded as JPEG, given extra segments if wanted, and written to a file whose path is
 * passed on.
 */
#pragma once

#include "engine/core/image/ImageCodec.h"
#include "runtime/vqAppFolderServices.h"
#include "ui/common/vqSettingsDocumentServices.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vqtest {

// The application object's picture-size settings (a limit and its mode), its temporary names in a folder
// of the test and its download folder, where copies keep the name they are given.
class PictureSettings : public vqSettingsDocumentServices, public vqAppFolderServices {
public:
    PictureSettings(std::filesystem::path folder, int limit = 1920, int mode = 0)
        : m_folder(std::move(folder)), m_limit(limit), m_mode(mode) {
        // Makes the test folder along with its child, since copy_file does not create a missing
        // target directory.
        std::filesystem::create_directories(m_folder / "download");
    }
    bool NeedsImageShrink(int width, int height) override {
        // Mode 0 compares the longer side, other modes the shorter. With a limit of 1920, a 2000 x
        // 1000 picture needs shrinking in mode 0 but not in mode 1. A side equal to the limit is
        // left alone.
        return m_mode == 0 ? m_limit < std::max(width, height) : m_limit < std::min(width, height);
    }
    float GetImageShrinkScale(int width, int height) override {
        // Not capped at 1: with a limit of 1920, a longer side of 960 gives 2 in mode 0, so
        // NeedsImageShrink has to be asked first.
        return static_cast<float>(m_limit) / (m_mode == 0 ? std::max(width, height) : std::min(width, height));
    }
    int GetImageLimit() override { return m_limit; }
    std::string MakeTempName(const char* extension) override {
        // Only composes a name (tmp1, tmp2 and so on) and creates no file. The extension must
        // bring its own dot.
        return (m_folder / ("tmp" + std::to_string(++m_made) + extension)).string();
    }
    void ReturnTempName(const std::string& name) override { returned.push_back(name); }
    bool DupFileToDownloadDir(const std::string& srcPath, std::string* outName, int* /*ioSize*/,
                              const char* kind, bool useGivenName) override {
        // Logged before the refusal below, so that refused calls are seen too.
        kinds.push_back(kind);
        if (!useGivenName)
            return false;
        *outName += std::filesystem::path(srcPath).extension().string();
        // With an error code a failed copy returns false instead of throwing; outName has gained
        // its extension by then either way.
        std::error_code error;
        return std::filesystem::copy_file(srcPath, downloadPath(*outName),
                                          std::filesystem::copy_options::overwrite_existing, error);
    }
    std::filesystem::path downloadPath(const std::string& name) const { return m_folder / "download" / name; }

    std::vector<std::string> returned;
    std::vector<std::string> kinds;

private:
    std::filesystem::path m_folder;
    int m_limit;
    int m_mode;
    int m_made = 0;
};

constexpr uint32_t kRed = 0xFF0000FF;  // RGBA bytes in memory, little-endian host
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFFFF0000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGrey = 0xFF808080;

// A width x height picture, grey, with red, green, blue and white corner pixels: top left, top right,
// bottom left, bottom right.
inline std::vector<uint32_t> CornerPixels(int width, int height) {
    // Widened before multiplying, so that large sides do not overflow int. Both sides must be at
    // least 1 for the corner writes.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, kGrey);
    pixels[0] = kRed;
    pixels[width - 1] = kGreen;
    pixels[static_cast<size_t>(height - 1) * width] = kBlue;
    pixels.back() = kWhite;
    return pixels;
}

inline cocos2d::image::Pixels PlainPixels(int width, int height, uint8_t shade = 128) {
    cocos2d::image::Pixels pixels{width, height, {}};
    // Fills all four channels with the shade, then the loop makes every fourth byte opaque: the
    // default gives 128, 128, 128, 255, which equals kGrey.
    pixels.rgba.assign(static_cast<size_t>(width) * height * 4, shade);
    for (size_t i = 3; i < pixels.rgba.size(); i += 4)
        pixels.rgba[i] = 255;
    return pixels;
}

inline std::vector<uint8_t> EncodeJpeg(const cocos2d::image::Pixels& pixels) {
    std::vector<uint8_t> jpeg;
    cocos2d::image::encodeJpeg(pixels, 90, jpeg);
    return jpeg;
}

// An Exif APP1 segment with IFD0 holding the orientation (as a SHORT), in either byte order.
inline std::vector<uint8_t> ExifSegment(int orientation, bool bigEndian) {
    std::vector<uint8_t> tiff;
    auto put16 = [&](uint16_t v) {
        if (bigEndian) {
            tiff.push_back(uint8_t(v >> 8));
            tiff.push_back(uint8_t(v));
        } else {
            tiff.push_back(uint8_t(v));
            tiff.push_back(uint8_t(v >> 8));
        }
    };
    // Built from two put16 calls whose order follows the byte order: 8 becomes 00 00 00 08 or 08
    // 00 00 00.
    auto put32 = [&](uint32_t v) {
        put16(bigEndian ? uint16_t(v >> 16) : uint16_t(v));
        put16(bigEndian ? uint16_t(v) : uint16_t(v >> 16));
    };
    tiff.push_back(bigEndian ? 'M' : 'I');
    tiff.push_back(bigEndian ? 'M' : 'I');
    put16(42);
    // The directory starts at offset 8, directly after this header.
    put32(8);
    put16(1);
    put16(274);
    put16(3);
    put32(1);
    put16(uint16_t(orientation));
    // Pads the SHORT to the entry's four-byte value field; the value comes first in either byte
    // order.
    put16(0);
    put32(0);
    std::vector<uint8_t> segment = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    // The length counts its own two bytes but not the marker: 36 bytes in all give 34. It is
    // big-endian even when the TIFF part is not.
    const size_t length = segment.size() - 2;
    segment[2] = uint8_t(length >> 8);
    segment[3] = uint8_t(length);
    return segment;
}

// The JPEG with segments inserted right after its start marker (and after the encoder's APP0 when
// afterApp0).
inline std::vector<uint8_t> WithSegments(std::vector<uint8_t> jpeg, const std::vector<uint8_t>& segments,
                                         bool afterApp0 = false) {
    // Skips the two-byte start marker. An APP0 of length 16 takes 18 bytes with its marker, so
    // insertion after it happens at 20; otherwise the APP0 is removed, leaving the new segments
    // first.
    size_t at = 2;
    if (afterApp0 && jpeg[3] == 0xE0)
        at += 2 + ((size_t(jpeg[4]) << 8) | jpeg[5]);
    else if (!afterApp0 && jpeg[3] == 0xE0)
        jpeg.erase(jpeg.begin() + 2, jpeg.begin() + 4 + ((size_t(jpeg[4]) << 8) | jpeg[5]));
    jpeg.insert(jpeg.begin() + at, segments.begin(), segments.end());
    return jpeg;
}

inline std::filesystem::path WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
}

}  // namespace vqtest
