#pragma once

#include "engine/core/image/ImageCodec.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace cocos2d::image {

// Reads a whole GIF into per-frame index rasters and composes frames on demand, honouring each
// frame's disposal and transparency. Truncated files keep the frames read before the damage.
class GifDecoder {
public:
    struct Info {
        int width = 0;
        int height = 0;
        int frameCount = 0;
    };

    static bool isGif(const std::uint8_t* data, std::size_t length);
    // Counts the frames without decoding their pixels.
    static bool readInfo(const std::uint8_t* data, std::size_t length, Info& info);

    // Decodes at most maxFrames frames (0: all of them).
    bool open(const std::uint8_t* data, std::size_t length, int maxFrames = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    int frameCount() const { return static_cast<int>(frames_.size()); }
    // Delay of a frame in milliseconds.
    int delayMs(int index) const;
    // The full picture as shown while frame `index` is on screen.
    bool compose(int index, Pixels& out);

private:
    struct Frame {
        int left = 0, top = 0, width = 0, height = 0;
        int delayMs = 0;
        int transparent = -1;
        int disposal = 0;
        std::vector<std::uint32_t> palette;  // RGBA packed as bytes r,g,b,a in memory order
        std::vector<std::uint8_t> indices;
    };

    void drawFrame(const Frame& frame, std::vector<std::uint8_t>& canvas) const;
    void dispose(const Frame& frame, std::vector<std::uint8_t>& canvas,
                 const std::vector<std::uint8_t>& beforeFrame) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<Frame> frames_;
    // Last composed frame, so that walking frames in order costs one step each.
    int composedIndex_ = -1;
    std::vector<std::uint8_t> canvas_;
    std::vector<std::uint8_t> beforeLast_;
};

}  // namespace cocos2d::image
