/*
 * Answers GIF questions about files by path: isGif reads just the signature and remembers the
 * answer per file version, while getGifInfo loads the whole file and walks its records.
 */
#include "engine/core/gif/vqGifUtils.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/gif/vqGifSniffCache.h"
#include "engine/core/image/GifDecoder.h"

namespace cocos2d {
namespace {

// Enough for the pictures of a few screens.
constexpr std::size_t kRememberedFiles = 512;

vqGifSniffCache& Sniffs() {
    static vqGifSniffCache sniffs(kRememberedFiles);
    return sniffs;
}

}  // namespace

bool vqGifUtils::isGif(const char* path) {
    if (path == nullptr) return false;
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    FileAccess& access = files->fileAccess();
    const std::string full = files->fullPathForFilename(path);
    FileStamp stamp;
    // The stamp is taken before the read: if the file changes in between, the answer is stored
    // under the old stamp and a lookup with the new one misses. Without a stamp, nothing is
    // remembered.
    const bool stamped = access.stamp(full, stamp);
    if (stamped) {
        if (std::optional<bool> known = Sniffs().find(full, stamp))
            return *known;
    }
    std::vector<std::uint8_t> head;
    if (!access.readPrefix(full, 6, head))
        return false;
    const bool gif = isGifFile(head);
    if (stamped)
        Sniffs().remember(full, stamp, gif);
    return gif;
}

bool vqGifUtils::getGifInfo(const char* path, vqGifInfo* info) {
    std::vector<std::uint8_t> data;
    image::GifDecoder::Info decoded;
    // info is written only after every step has succeeded, so a failed call leaves the caller's
    // struct as it was.
    if (info == nullptr || !openFile(path, data) || !image::GifDecoder::readInfo(data.data(), data.size(), decoded)) {
        return false;
    }
    *info = {decoded.frameCount, decoded.width, decoded.height};
    return true;
}

bool vqGifUtils::openFile(const char* path, std::vector<std::uint8_t>& data) {
    return path != nullptr && CCFileUtils::sharedFileUtils()->getFileBytes(path, data);
}

bool vqGifUtils::isGifFile(const std::vector<std::uint8_t>& data) {
    return image::GifDecoder::isGif(data.data(), data.size());
}

}  // namespace cocos2d
