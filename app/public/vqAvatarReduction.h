#pragma once

#include "engine/core/image/ImageCodec.h"

#include <functional>
#include <string>

// A picked or photographed picture made fit to be a user's avatar: its size is read from the file's header
// first, so that a file that is no picture, is cut short or declares more than kMaxSourceSide on a side is
// refused before anything is decoded; a picture with a side of kTargetSide or more is scaled down by one
// factor (never distorted) and written as JPEG, a smaller one is copied unchanged.
class vqAvatarReduction {
public:
    static constexpr int kTargetSide = 516;
    static constexpr int kMaxSourceSide = 8192;

    struct Size {
        int width = 0;
        int height = 0;
    };
    // The size after reduction: scaled by min(1, kTargetSide / longer side).
    static Size ReducedSize(int width, int height);
    // Writes target from source; false (target untouched) when source cannot be an avatar.
    static bool Prepare(const std::string& source, const std::string& target);
    // Writes a picture already in memory (a photo) to target as JPEG, reduced as above.
    static bool Write(const cocos2d::image::Pixels& pixels, const std::string& target);
    // Writes the picture so to a new temporary file, hands its path to use and removes the file after;
    // false when it could not be written.
    static bool WithTempFile(const cocos2d::image::Pixels& pixels,
                             const std::function<void(const char* path)>& use);
    // The width and height the header declares (PNG or JPEG); false when there is none to read.
    static bool ReadHeaderSize(const std::string& bytes, Size* size);
};
