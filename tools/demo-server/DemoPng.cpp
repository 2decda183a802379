/*
 * Builds a PNG in memory: it puts a filter byte before each pixel row, compresses the result with
 * zlib and wraps it in the signature and three chunks. The chunk order is fixed by the format,
 * IHDR first and IEND last.
 */
#include "tools/demo-server/DemoPng.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace demo {
namespace {

void putBigEndian(std::string* out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out->push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The length counts the data alone, while the checksum covers the type and the data.
void putChunk(std::string* png, const char* type, const std::string& data) {
    putBigEndian(png, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    png->append(typed);
    putBigEndian(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                  static_cast<uInt>(typed.size()))));
}

}  // namespace

std::string DemoPng::Encode(int width, int height, int channels, const std::string& pixels) {
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
    // Rejecting sizes below one here keeps a negative width, already converted in rowBytes, from
    // being used.
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
        pixels.size() != rowBytes * static_cast<size_t>(height))
        return "";
    // Each row starts with its filter byte: none.
    std::string raw;
    // One extra byte per row: 2 by 2 RGB pixels are 12 bytes and become 14.
    raw.reserve(pixels.size() + static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.append(pixels, static_cast<size_t>(y) * rowBytes, rowBytes);
    }
    // compressBound gives the worst case; compress then sets packedSize to the bytes really
    // written, and only those go into IDAT.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<Bytef> packed(packedSize);
    if (compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                 static_cast<uLong>(raw.size())) != Z_OK)
        return "";
    std::string header;
    putBigEndian(&header, static_cast<uint32_t>(width));
    putBigEndian(&header, static_cast<uint32_t>(height));
    header.push_back(8);
    // Colour type 6 is RGB with alpha, 2 is plain RGB.
    header.push_back(channels == 4 ? 6 : 2);
    // The explicit length keeps the zero bytes, which would otherwise end the string.
    header += std::string("\x00\x00\x00", 3);  // deflate, adaptive filters, no interlace
    std::string png("\x89PNG\r\n\x1a\n", 8);
    putChunk(&png, "IHDR", header);
    putChunk(&png, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize));
    putChunk(&png, "IEND", "");
    return png;
}

}  // namespace demo
