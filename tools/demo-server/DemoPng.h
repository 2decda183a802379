#pragma once

#include <string>

namespace demo {

// Pictures the demo draws itself, written as PNG files.
class DemoPng {
public:
    // The PNG bytes of 8-bit pixels, row by row from the top: 3 bytes each (RGB) or 4 (RGBA with alpha).
    // Empty when the pixels do not fill the size or cannot be compressed.
    static std::string Encode(int width, int height, int channels, const std::string& pixels);
};

}  // namespace demo
