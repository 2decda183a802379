#include "features/classroom/newbook/CBookFromFolder.h"

#include "app/public/vqDownloadDirCopies.h"
#include "base/vqEdition.h"
#include "base/vqFileSystem.h"
#include "engine/core/CCCommon.h"
#include "engine/core/image/ImageCodec.h"
#include "features/ebook/public/vqEbookBookEditing.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <strings.h>
#include <system_error>

namespace {

constexpr const char* kPosterName = "poster.jpg";
constexpr int kPosterQuality = 90;

bool EndsWithJpg(const std::string& name) {
    const char* extension = vq_file_extension(name.c_str());
    return extension && strcasecmp(extension, ".jpg") == 0;
}

std::string WithSlash(const std::string& folder) {
    return folder.empty() || folder.back() == '/' ? folder : folder + '/';
}

struct FileData {
    std::unique_ptr<char, decltype(&std::free)> bytes{nullptr, &std::free};
    int64_t size = 0;
};

FileData ReadWhole(const std::string& path) {
    FileData data;
    data.bytes.reset(vq_read_file(path.c_str(), &data.size, 0, 1, 0, 0));
    return data;
}

const uint8_t* Bytes(const FileData& data) {
    return reinterpret_cast<const uint8_t*>(data.bytes.get());
}

// Each side stretched on its own, sampled between the four nearest pixels.
cocos2d::image::Pixels Stretch(const cocos2d::image::Pixels& from, int width, int height) {
    cocos2d::image::Pixels to;
    to.width = width;
    to.height = height;
    to.rgba.resize(static_cast<size_t>(width) * height * 4);
    const float sx = static_cast<float>(from.width) / width;
    const float sy = static_cast<float>(from.height) / height;
    for (int y = 0; y < height; ++y) {
        const float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(from.height - 1));
        const int y0 = static_cast<int>(fy);
        const int y1 = std::min(y0 + 1, from.height - 1);
        const float wy = fy - y0;
        for (int x = 0; x < width; ++x) {
            const float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(from.width - 1));
            const int x0 = static_cast<int>(fx);
            const int x1 = std::min(x0 + 1, from.width - 1);
            const float wx = fx - x0;
            for (int c = 0; c < 4; ++c) {
                auto at = [&](int px, int py) {
                    return static_cast<float>(from.rgba[(static_cast<size_t>(py) * from.width + px) * 4 + c]);
                };
                const float top = at(x0, y0) * (1 - wx) + at(x1, y0) * wx;
                const float bottom = at(x0, y1) * (1 - wx) + at(x1, y1) * wx;
                to.rgba[(static_cast<size_t>(y) * width + x) * 4 + c] =
                    static_cast<uint8_t>(top * (1 - wy) + bottom * wy + 0.5f);
            }
        }
    }
    return to;
}

// Writes the poster into the folder, always from the first page: an older poster there is replaced, never
// taken instead.
std::string MakePoster(const std::string& firstPage, const std::string& folder, std::string* posterPath) {
    FileData data = ReadWhole(firstPage);
    cocos2d::image::Pixels pixels;
    if (!data.bytes || !cocos2d::image::decode(Bytes(data), static_cast<size_t>(data.size), pixels))
        return "can not open poster file";
    std::vector<uint8_t> encoded;
    const cocos2d::image::Pixels poster =
        Stretch(pixels, CBookFromFolder::kPosterWidth, CBookFromFolder::kPosterHeight);
    *posterPath = folder + kPosterName;
    if (!cocos2d::image::encodeJpeg(poster, kPosterQuality, encoded) ||
        !vq_write_file(posterPath->c_str(), encoded.data(), static_cast<int64_t>(encoded.size())))
        return "can not save poster file";
    return "";
}

// The page's size from its header, so that a huge picture is refused before it is decoded.
std::string CheckPage(const std::string& path, int* width, int* height) {
    FileData data = ReadWhole(path);
    const size_t size = static_cast<size_t>(data.size);
    if (!data.bytes || !cocos2d::image::readJpegSize(Bytes(data), size, width, height))
        return "can not open image file";
    // The parent program takes pages of any size the decoder reads.
    if (!vqEdition::IsParent() &&
        (*width > CBookFromFolder::kMaxPageSide || *height > CBookFromFolder::kMaxPageSide))
        return "Page size should not be large than 4000, both width and height!";
    cocos2d::image::Pixels probe;
    if (!cocos2d::image::decodeJpeg(Bytes(data), size, probe, 8))
        return "can not open image file";
    return "";
}

// Kept where a picture's bare name is looked for, so that the upload finds it.
bool CopyToDownloads(const std::string& path, std::string* name) {
    int64_t size = 0;
    return DupFileToDownloadDir(path, name, &size, "image", false);
}

}  // namespace

std::vector<std::string> CBookFromFolder::ListPages(const std::string& folder) {
    std::vector<std::string> pages;
    std::error_code error;
    const std::string base = WithSlash(folder);
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        std::error_code typeError;
        if (name == kPosterName || !EndsWithJpg(name) || entry.is_directory(typeError))
            continue;
        pages.push_back(base + name);
    }
    std::sort(pages.begin(), pages.end());
    return pages;
}

CBookFromFolder::Result CBookFromFolder::Build(const std::string& folder, cocos2d::CCObject* currentBook,
                                               const std::string& description) {
    Result result;
    const std::string base = WithSlash(folder);
    const std::vector<std::string> pages = ListPages(base);
    if (pages.empty()) {
        result.error = "no page images found";
        return result;
    }
    cocos2d::CCObject* book = vqEbookBookEditing::NewBookLike(currentBook, description);
    if (!book) {
        result.error = "can not open poster file";
        return result;
    }
    std::string posterPath, posterName;
    result.error = MakePoster(pages.front(), base, &posterPath);
    if (!result.error.empty())
        return result;
    if (!CopyToDownloads(posterPath, &posterName)) {
        result.error = "dup file fail";
        return result;
    }
    vqEbookBookEditing::SetPoster(book, posterName, kPosterWidth, kPosterHeight);
    result.uploads.push_back({posterName, kPosterWidth, kPosterHeight});
    for (const std::string& page : pages) {
        int width = 0, height = 0;
        std::string name;
        result.error = CheckPage(page, &width, &height);
        if (result.error.empty() && !CopyToDownloads(page, &name))
            result.error = "can not dup image file";
        if (result.error.empty() && !vqEbookBookEditing::AddPage(book, name, width, height))
            result.error = "can not open image file";
        if (!result.error.empty()) {
            cocos2d::CCLog("new book: %s: %s", page.c_str(), result.error.c_str());
            result.uploads.clear();
            return result;
        }
        result.uploads.push_back({name, width, height});
    }
    result.book = book;
    return result;
}
