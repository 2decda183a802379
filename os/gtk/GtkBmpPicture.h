#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace os {

// A BMP file's pixels as straight RGBA, top row first, through gdk-pixbuf; only once the file's header
// says BMP and a size within maxSide per side and maxPixels in all. False for anything else.
bool loadBmpPicture(const std::string& path, int maxSide, int64_t maxPixels, int* width, int* height,
                    std::vector<uint8_t>* rgba);

}  // namespace os
