#pragma once

#include "engine/core/image/GifDecoder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {

// One composed frame of a GIF picture: straight RGBA, rows top to bottom.
class vqGifBitmap {
public:
    vqGifBitmap() = default;
    vqGifBitmap(int width, int height, std::vector<std::uint8_t> rgba)
        : width_(width), height_(height), rgba_(std::move(rgba)) {}

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // Null for an empty bitmap.
    const unsigned char* getRGBA() const { return rgba_.empty() ? nullptr : rgba_.data(); }
    bool isEmpty() const { return rgba_.empty(); }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgba_;
};

struct GifFrame {
    vqGifBitmap bitmap;
    int delay = 0;  // milliseconds
};

// A decoded GIF picture whose frames are composed on request.
class vqGIFMovie {
public:
    // Null when the data is not a GIF picture or cannot be decoded.
    static std::unique_ptr<vqGIFMovie> create(const std::vector<std::uint8_t>& data);
    static std::unique_ptr<vqGIFMovie> createWithFile(const char* path);

    int getFrameCount() const { return decoder_.frameCount(); }
    // The picture's logical screen size.
    int getWidth() const { return decoder_.width(); }
    int getHeight() const { return decoder_.height(); }
    // An empty bitmap and delay 0 for an index outside the frames.
    GifFrame getGifFrameByIndex(int index);
    // A frame's delay in milliseconds without composing it; 0 outside the frames.
    int getFrameDelay(int index) const { return decoder_.delayMs(index); }

private:
    image::GifDecoder decoder_;
};

}  // namespace cocos2d
