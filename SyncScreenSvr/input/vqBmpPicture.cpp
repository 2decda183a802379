#include "SyncScreenSvr/input/vqBmpPicture.h"

#include <cstring>

namespace {

void put16(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void put32(uint8_t* at, uint32_t value) {
    put16(at, value);
    put16(at + 2, value >> 16);
}

}  // namespace

void vqBmpPicture::writeHeader(uint8_t* out, int width, int height) {
    std::memset(out, 0, kHeaderSize);
    out[0] = 'B';
    out[1] = 'M';
    put32(out + 2, static_cast<uint32_t>(kHeaderSize + imageSize(width, height)));
    put32(out + 10, kHeaderSize);
    put32(out + 14, 40);
    put32(out + 18, static_cast<uint32_t>(width));
    put32(out + 22, static_cast<uint32_t>(-height));
    put16(out + 26, 1);
    put16(out + 28, 32);
}
