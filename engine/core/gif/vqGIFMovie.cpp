/*
 * Puts the GIF decoder behind a small interface: both factories hand out a movie only once its
 * decoder has opened the data, and frames are then composed on request.
 */
#include "engine/core/gif/vqGIFMovie.h"

#include "engine/core/gif/vqGifUtils.h"

namespace cocos2d {

std::unique_ptr<vqGIFMovie> vqGIFMovie::create(const std::vector<std::uint8_t>& data) {
    auto movie = std::make_unique<vqGIFMovie>();
    if (!movie->decoder_.open(data.data(), data.size())) return nullptr;
    return movie;
}

std::unique_ptr<vqGIFMovie> vqGIFMovie::createWithFile(const char* path) {
    std::vector<std::uint8_t> data;
    if (!vqGifUtils::openFile(path, data)) return nullptr;
    return create(data);
}

GifFrame vqGIFMovie::getGifFrameByIndex(int index) {
    GifFrame frame;
    image::Pixels pixels;
    if (!decoder_.compose(index, pixels)) return frame;
    // compose fills pixels with a copy of its canvas, so the bytes can be moved out here.
    frame.bitmap = vqGifBitmap(pixels.width, pixels.height, std::move(pixels.rgba));
    frame.delay = decoder_.delayMs(index);
    return frame;
}

}  // namespace cocos2d
