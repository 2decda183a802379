#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Pictures for the QR reader: blue, green, red, alpha 255, top row first.
namespace vqQRFrames {

// YUYV 4:2:2 (Y0, U, Y1, V per pair of pixels, rows of stride bytes, top row first); each Y gives
// B = Y + 1.732446 (U - 128), G = Y - 0.698001 (V - 128) - 0.337633 (U - 128), R = Y + 1.370705 (V - 128),
// clamped. Empty when the bytes are fewer than the size needs or the width is odd.
std::vector<uint8_t> FromYuyv(const uint8_t* frame, size_t length, int width, int height, int stride);
// Bottom-up blue, green, red rows padded to 4 bytes.
std::vector<uint8_t> FromBottomUpBgr24(const uint8_t* frame, size_t length, int width, int height);
// A picture file (PNG, JPEG, GIF, TIFF through the engine within its limits, BMP through gdk-pixbuf);
// false for what cannot be read.
bool FromFile(const std::string& path, int* width, int* height, std::vector<uint8_t>* bgra);

}  // namespace vqQRFrames
