#pragma once

#include <cstddef>
#include <cstdint>

// The packets of the screen devices are whole BMP files: a 14-byte file header, a 40-byte info header
// with a negative height (rows top down), 32 bits a pixel in blue, green, red, alpha.
namespace vqBmpPicture {
constexpr int kHeaderSize = 54;
inline size_t imageSize(int width, int height) { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }
// Writes both headers for a width x height picture into out (kHeaderSize bytes).
void writeHeader(uint8_t* out, int width, int height);
}  // namespace vqBmpPicture
