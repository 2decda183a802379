#pragma once

#include <cstdint>
#include <string>

// The QR library's reading of a picture, over zxing-cpp: only QR codes are looked for.
namespace vendor::zxinglib {

// width x height pixels of blue, green, red, alpha (top row first, rows of width x 4 bytes). True with
// the first code's text as UTF-8 (bytes that are not UTF-8 replaced); false without a readable code.
bool parseQRInfo_RGBBuf(int width, int height, const uint8_t* pixels, std::string* text);

}  // namespace vendor::zxinglib
