// Pictures come from servers and users: every decoder must refuse bad data without crashing.
#include "engine/core/gif/vqGIFMovie.h"
#include "engine/core/image/ImageCodec.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cocos2d::image::Pixels pixels;
    cocos2d::image::decode(data, size, pixels);
    if (auto movie = cocos2d::vqGIFMovie::create(std::vector<std::uint8_t>(data, data + size))) {
        const int last = movie->getFrameCount() - 1;
        movie->getGifFrameByIndex(last);
        movie->getGifFrameByIndex(0);
    }
    return 0;
}
