#include "app/public/vqAvatarReduction.h"

#include "app/public/vqAppFolders.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace image = cocos2d::image;

namespace {

// A picture file larger than this is not read at all.
constexpr int64_t kMaxFileBytes = 64 * 1024 * 1024;
constexpr int kJpegQuality = 90;

const std::uint8_t* Bytes(const std::string& text) {
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

uint32_t BigEndian32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// Each target pixel is the average of the source pixels it covers.
image::Pixels Shrink(const image::Pixels& source, vqAvatarReduction::Size size) {
    image::Pixels out;
    out.width = size.width;
    out.height = size.height;
    out.rgba.resize(static_cast<size_t>(size.width) * size.height * 4);
    for (int y = 0; y < size.height; ++y) {
        const int y0 = y * source.height / size.height;
        const int y1 = std::max(y0 + 1, (y + 1) * source.height / size.height);
        for (int x = 0; x < size.width; ++x) {
            const int x0 = x * source.width / size.width;
            const int x1 = std::max(x0 + 1, (x + 1) * source.width / size.width);
            uint64_t sum[4] = {};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += source.rgba[(static_cast<size_t>(sy) * source.width + sx) * 4 + c];
            const uint64_t count = static_cast<uint64_t>(y1 - y0) * (x1 - x0);
            for (int c = 0; c < 4; ++c)
                out.rgba[(static_cast<size_t>(y) * size.width + x) * 4 + c] =
                    static_cast<uint8_t>(sum[c] / count);
        }
    }
    return out;
}

bool ReadWhole(const std::string& path, std::string* bytes) {
    const int64_t size = vq_file_size(path.c_str());
    if (size <= 0 || size > kMaxFileBytes)
        return false;
    int64_t read = 0;
    char* data = vq_read_file(path.c_str(), &read, 0, 1, 0, 0);
    if (!data)
        return false;
    bytes->assign(data, static_cast<size_t>(read));
    std::free(data);
    return true;
}

}  // namespace

vqAvatarReduction::Size vqAvatarReduction::ReducedSize(int width, int height) {
    const int longer = std::max(width, height);
    if (longer <= kTargetSide)
        return {width, height};
    const double factor = static_cast<double>(kTargetSide) / longer;
    return {std::max(1, static_cast<int>(std::lround(width * factor))),
            std::max(1, static_cast<int>(std::lround(height * factor)))};
}

bool vqAvatarReduction::ReadHeaderSize(const std::string& bytes, Size* size) {
    switch (image::sniffFormat(Bytes(bytes), bytes.size())) {
        case image::Format::Png:
            // The first chunk is IHDR: width and height follow its type.
            if (bytes.size() < 24 || bytes.compare(12, 4, "IHDR") != 0)
                return false;
            size->width = static_cast<int>(std::min<uint32_t>(BigEndian32(bytes, 16), INT32_MAX));
            size->height = static_cast<int>(std::min<uint32_t>(BigEndian32(bytes, 20), INT32_MAX));
            return size->width > 0 && size->height > 0;
        case image::Format::Jpeg:
            return image::readJpegSize(Bytes(bytes), bytes.size(), &size->width, &size->height) &&
                   size->width > 0 && size->height > 0;
        default:
            return false;
    }
}

bool vqAvatarReduction::Prepare(const std::string& source, const std::string& target) {
    std::string bytes;
    Size declared;
    if (!ReadWhole(source, &bytes) || !ReadHeaderSize(bytes, &declared) || declared.width > kMaxSourceSide ||
        declared.height > kMaxSourceSide)
        return false;
    image::Pixels pixels;
    if (!image::decode(Bytes(bytes), bytes.size(), pixels) || pixels.width != declared.width ||
        pixels.height != declared.height)
        return false;
    if (pixels.width < kTargetSide && pixels.height < kTargetSide)
        return vq_write_file(target.c_str(), bytes.data(), static_cast<int64_t>(bytes.size()));
    return Write(pixels, target);
}

bool vqAvatarReduction::Write(const image::Pixels& pixels, const std::string& target) {
    if (pixels.width < 1 || pixels.height < 1 ||
        pixels.rgba.size() < static_cast<size_t>(pixels.width) * pixels.height * 4)
        return false;
    const Size size = ReducedSize(pixels.width, pixels.height);
    const bool reduce = size.width != pixels.width || size.height != pixels.height;
    std::vector<std::uint8_t> jpeg;
    if (!image::encodeJpeg(reduce ? Shrink(pixels, size) : pixels, kJpegQuality, jpeg))
        return false;
    return vq_write_file(target.c_str(), jpeg.data(), static_cast<int64_t>(jpeg.size()));
}

bool vqAvatarReduction::WithTempFile(const image::Pixels& pixels,
                                     const std::function<void(const char* path)>& use) {
    const std::string file = vqApp::MakeTempFileName(".jpg");
    if (file.empty())
        return false;
    const bool written = Write(pixels, file);
    if (written)
        use(file.c_str());
    vq_remove(file.c_str());
    vqApp::ReleaseTempFileName(file);
    return written;
}
