#include "base/vqBase64.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<uint8_t, 256> makeDecodeTable() {
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<uint8_t>(i);
    }
    return table;
}

constexpr std::array<uint8_t, 256> kDecode = makeDecodeTable();

// Two output characters for every 12-bit value, so each 3-byte group takes two lookups.
constexpr std::array<char, 8192> makePairTable() {
    std::array<char, 8192> table{};
    for (int i = 0; i < 4096; ++i) {
        table[static_cast<size_t>(i) * 2] = kAlphabet[i >> 6];
        table[static_cast<size_t>(i) * 2 + 1] = kAlphabet[i & 0x3F];
    }
    return table;
}

constexpr std::array<char, 8192> kPairs = makePairTable();

}  // namespace

char* vq_base64_encode(const unsigned char* data, int* inoutSize) {
    if (data == nullptr || inoutSize == nullptr || *inoutSize < 1) {
        return nullptr;
    }
    size_t size = static_cast<size_t>(*inoutSize);
    size_t textLength = (size + 2) / 3 * 4;
    auto* out = static_cast<char*>(std::malloc(textLength + 1));
    if (out == nullptr) {
        return nullptr;
    }
    char* at = out;
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        uint32_t group = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
        const char* high = &kPairs[(group >> 12) * 2];
        const char* low = &kPairs[(group & 0xFFF) * 2];
        at[0] = high[0];
        at[1] = high[1];
        at[2] = low[0];
        at[3] = low[1];
        at += 4;
    }
    if (i < size) {
        uint32_t group = uint32_t{data[i]} << 16;
        if (i + 1 < size) {
            group |= uint32_t{data[i + 1]} << 8;
        }
        at[0] = kAlphabet[group >> 18];
        at[1] = kAlphabet[(group >> 12) & 0x3F];
        at[2] = i + 1 < size ? kAlphabet[(group >> 6) & 0x3F] : '=';
        at[3] = '=';
        at += 4;
    }
    *at = '\0';
    *inoutSize = static_cast<int>(textLength);
    return out;
}

char* vq_base64_decode(const char* text, int* inoutSize) {
    if (text == nullptr || inoutSize == nullptr || *inoutSize < 1 || *inoutSize % 4 != 0) {
        return nullptr;
    }
    size_t length = static_cast<size_t>(*inoutSize);
    auto* out = static_cast<char*>(std::malloc(length / 4 * 3 + 1));
    if (out == nullptr) {
        return nullptr;
    }
    const auto* in = reinterpret_cast<const unsigned char*>(text);
    char* at = out;
    for (size_t i = 0; i < length; i += 4) {
        uint32_t group = (uint32_t{kDecode[in[i]]} << 18) | (uint32_t{kDecode[in[i + 1]]} << 12) |
                         (uint32_t{kDecode[in[i + 2]]} << 6) | kDecode[in[i + 3]];
        *at++ = static_cast<char>(group >> 16);
        if (in[i + 2] == '=') {
            continue;
        }
        *at++ = static_cast<char>((group >> 8) & 0xFF);
        if (in[i + 3] == '=') {
            continue;
        }
        *at++ = static_cast<char>(group & 0xFF);
    }
    *at = '\0';
    *inoutSize = static_cast<int>(at - out);
    return out;
}
