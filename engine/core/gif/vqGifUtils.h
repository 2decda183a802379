#pragma once

#include <cstdint>
#include <vector>

namespace cocos2d {

struct vqGifInfo {
    int frameCount = 0;
    int width = 0;
    int height = 0;
};

// GIF tests on files read through the engine's file utilities (memory files included).
class vqGifUtils {
public:
    // True when the file starts like a GIF picture, whatever its name.
    static bool isGif(const char* path);
    // Frame count and logical screen size, without decoding pixels; 2 or more frames is animated.
    static bool getGifInfo(const char* path, vqGifInfo* info);
    // Reads the whole file; false when it cannot be read.
    static bool openFile(const char* path, std::vector<std::uint8_t>& data);
    static bool isGifFile(const std::vector<std::uint8_t>& data);
};

}  // namespace cocos2d
