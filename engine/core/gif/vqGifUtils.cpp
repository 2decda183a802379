#include "engine/core/gif/vqGifUtils.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/image/GifDecoder.h"

namespace cocos2d {

bool vqGifUtils::isGif(const char* path) {
    if (path == nullptr) return false;
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    std::vector<std::uint8_t> head;
    return files->fileAccess().readPrefix(files->fullPathForFilename(path), 6, head) && isGifFile(head);
}

bool vqGifUtils::getGifInfo(const char* path, vqGifInfo* info) {
    std::vector<std::uint8_t> data;
    image::GifDecoder::Info decoded;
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
