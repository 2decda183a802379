#pragma once

#include <cstdint>
#include <string>

namespace vqtest {

// A 32-bit value as the chat record files keep it: little-endian.
inline std::string le32(uint32_t value) {
    std::string out;
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    return out;
}

}  // namespace vqtest
