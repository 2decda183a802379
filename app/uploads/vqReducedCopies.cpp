#include "app/uploads/vqReducedCopies.h"

#include "base/vqFileSystem.h"
#include "engine/core/image/ImageCodec.h"
#include "ui/common/vqImagePixels.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

namespace image = cocos2d::image;

constexpr int kJpegQuality = 85;
constexpr int64_t kMaxPictureBytes = int64_t{256} << 20;

struct FreeDeleter {
    void operator()(unsigned char* pixels) const { std::free(pixels); }
};

bool readPicture(const std::string& path, image::Pixels* out, image::Format* format) {
    int64_t size = 0;
    char* data = vq_read_file(path.c_str(), &size, 0, 1, 0, kMaxPictureBytes);
    if (!data)
        return false;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    *format = image::sniffFormat(bytes, static_cast<size_t>(size));
    bool decoded = *format != image::Format::Gif && image::decode(bytes, static_cast<size_t>(size), *out);
    std::free(data);
    return decoded;
}

bool writeCopy(const image::Pixels& picture, image::Format format, int width, int height,
               const std::string& path) {
    std::unique_ptr<unsigned char, FreeDeleter> shrunk(
        ShrinkPixelsTo(picture.rgba.data(), picture.width, picture.height, true, width, height));
    if (!shrunk)
        return false;
    image::Pixels copy;
    copy.width = width;
    copy.height = height;
    copy.rgba.assign(shrunk.get(), shrunk.get() + static_cast<size_t>(width) * height * 4);
    std::vector<std::uint8_t> encoded;
    bool ok = format == image::Format::Png ? image::encodePng(copy, image::Channels::Rgba, encoded)
                                           : image::encodeJpeg(copy, kJpegQuality, encoded);
    if (!ok)
        return false;
    vq_make_parent_dirs(path.c_str());
    // vq_write_file writes a temporary file and renames it: no half-written copy is ever uploaded.
    return vq_write_file(path.c_str(), encoded.data(), static_cast<int64_t>(encoded.size()));
}

}  // namespace

bool WriteReducedCopies(const std::string& source, int width, int height,
                        const std::function<std::string(int level)>& pathOf) {
    image::Pixels picture;
    image::Format format = image::Format::Unknown;
    if (!readPicture(source, &picture, &format))
        return format == image::Format::Gif;
    if (width <= 0 || height <= 0) {
        width = picture.width;
        height = picture.height;
    }
    for (int level = 3, divisor = 2; level >= 1; --level, divisor *= 2) {
        const std::string path = pathOf(level);
        const int copyWidth = width / divisor;
        const int copyHeight = height / divisor;
        if (path.empty() || vq_file_exists(path.c_str()) || copyWidth < 1 || copyHeight < 1)
            continue;
        if (!writeCopy(picture, format, copyWidth, copyHeight, path))
            return false;
    }
    return true;
}
