#include "base/vqDes.h"

#include "base/vqBase64.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const uint8_t kInitialPermutation[64] = {58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
                                         62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
                                         57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
                                         61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};

const uint8_t kFinalPermutation[64] = {40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
                                       38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
                                       36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
                                       34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};

const uint8_t kExpansion[48] = {32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
                                12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
                                22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};

const uint8_t kRoundPermutation[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                                       2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};

const uint8_t kKeyChoice1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43,
                                 35, 27, 19, 11, 3,  60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7,  62, 54,
                                 46, 38, 30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

const uint8_t kKeyChoice2[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                                 26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                                 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

const uint8_t kKeyShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

const uint8_t kSubstitution[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8, 3, 10, 6, 12, 5,  9,  0,  7,  0,  15, 7,  4,  14, 2,
     13, 1,  10, 6, 12, 11, 9,  5, 3, 8,  4, 1,  14, 8,  13, 6,  2,  11, 15, 12, 9,  7,
     3,  10, 5,  0, 15, 12, 8,  2, 4, 9,  1, 7,  5,  11, 3,  14, 10, 0,  6,  13},
    {15, 1,  8,  14, 6,  11, 3,  4, 9,  7,  2, 13, 12, 0,  5,  10, 3,  13, 4,  7, 15, 2,
     8,  14, 12, 0,  1,  10, 6,  9, 11, 5,  0, 14, 7,  11, 10, 4,  13, 1,  5,  8, 12, 6,
     9,  3,  2,  15, 13, 8,  10, 1, 3,  15, 4, 2,  11, 6,  7,  12, 0,  5,  14, 9},
    {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7, 11, 4,  2,  8,  13, 7, 0,  9, 3, 4,
     6,  10, 2,  8,  5, 14, 12, 11, 15, 1,  13, 6, 4,  9,  8,  15, 3,  0, 11, 1, 2, 12,
     5,  10, 14, 7,  1, 10, 13, 0,  6,  9,  8,  7, 4,  15, 14, 3,  11, 5, 2,  12},
    {7, 13, 14, 3, 0, 6,  9, 10, 1,  2, 8,  5, 11, 12, 4,  15, 13, 8,  11, 5, 6, 15,
     0, 3,  4,  7, 2, 12, 1, 10, 14, 9, 10, 6, 9,  0,  12, 11, 7,  13, 15, 1, 3, 14,
     5, 2,  8,  4, 3, 15, 0, 6,  10, 1, 13, 8, 9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4, 1,  7,  10, 11, 6, 8, 5,  3, 15, 13, 0,  14, 9,  14, 11, 2,  12, 4,  7,
     13, 1,  5, 0,  15, 10, 3,  9, 8, 6,  4, 2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,
     6,  3,  0, 14, 11, 8,  12, 7, 1, 14, 2, 13, 6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9,  2,  6, 8,  0, 13, 3,  4,  14, 7,  5, 11, 10, 15, 4, 2, 7, 12,
     9,  5,  6,  1,  13, 14, 0, 11, 3, 8,  9,  14, 15, 5,  2, 8,  12, 3,  7, 0, 4, 10,
     1,  13, 11, 6,  4,  3,  2, 12, 9, 5,  15, 10, 11, 14, 1, 7,  6,  0,  8, 13},
    {4, 11, 2,  14, 15, 0,  8,  13, 3, 12, 9,  7, 5,  10, 6,  1,  13, 0,  11, 7,  4, 9,
     1, 10, 14, 3,  5,  12, 2,  15, 8, 6,  1,  4, 11, 13, 12, 3,  7,  14, 10, 15, 6, 8,
     0, 5,  9,  2,  6,  11, 13, 8,  1, 4,  10, 7, 9,  5,  0,  15, 14, 2,  3,  12},
    {13, 2, 8,  4, 6, 15, 11, 1,  10, 9,  3, 14, 5,  0,  12, 7,  1,  15, 13, 8, 10, 3,
     7,  4, 12, 5, 6, 11, 0,  14, 9,  2,  7, 11, 4,  1,  9,  12, 14, 2,  0,  6, 10, 13,
     15, 3, 5,  8, 2, 1,  14, 7,  4,  10, 8, 13, 15, 12, 9,  0,  3,  5,  6,  11}};

// Picks bits of `in` (an `inBits`-wide value, bit 1 = most significant) in the order of `table`.
uint64_t permute(uint64_t in, int inBits, const uint8_t* table, int outBits) {
    uint64_t out = 0;
    for (int i = 0; i < outBits; ++i) {
        out = (out << 1) | ((in >> (inBits - table[i])) & 1);
    }
    return out;
}

uint32_t rotateLeft28(uint32_t half, int count) {
    return ((half << count) | (half >> (28 - count))) & 0x0FFFFFFF;
}

struct RoundKeys {
    uint8_t keyBlock[8];
    uint64_t keys[16];
};

void makeRoundKeys(const uint8_t keyBlock[8], uint64_t keys[16]) {
    uint64_t key = 0;
    for (int i = 0; i < 8; ++i) {
        key = (key << 8) | keyBlock[i];
    }
    const uint64_t chosen = permute(key, 64, kKeyChoice1, 56);
    uint32_t c = static_cast<uint32_t>(chosen >> 28);
    uint32_t d = static_cast<uint32_t>(chosen & 0x0FFFFFFF);
    for (int round = 0; round < 16; ++round) {
        c = rotateLeft28(c, kKeyShifts[round]);
        d = rotateLeft28(d, kKeyShifts[round]);
        keys[round] = permute((static_cast<uint64_t>(c) << 28) | d, 56, kKeyChoice2, 48);
    }
}

uint32_t feistel(uint32_t right, uint64_t roundKey) {
    const uint64_t mixed = permute(right, 32, kExpansion, 48) ^ roundKey;
    uint32_t substituted = 0;
    for (int box = 0; box < 8; ++box) {
        const int six = static_cast<int>((mixed >> (42 - 6 * box)) & 0x3F);
        const int row = ((six & 0x20) >> 4) | (six & 1);
        const int column = (six >> 1) & 0x0F;
        substituted = (substituted << 4) | kSubstitution[box][row * 16 + column];
    }
    return static_cast<uint32_t>(permute(substituted, 32, kRoundPermutation, 32));
}

uint64_t decryptBlock(uint64_t block, const uint64_t keys[16]) {
    const uint64_t permuted = permute(block, 64, kInitialPermutation, 64);
    uint32_t left = static_cast<uint32_t>(permuted >> 32);
    uint32_t right = static_cast<uint32_t>(permuted);
    for (int round = 15; round >= 0; --round) {
        const uint32_t next = left ^ feistel(right, keys[round]);
        left = right;
        right = next;
    }
    return permute((static_cast<uint64_t>(right) << 32) | left, 64, kFinalPermutation, 64);
}

// The round keys of the last key used; callers decrypt many fields with one key.
const uint64_t* roundKeysFor(const uint8_t keyBlock[8]) {
    thread_local RoundKeys cache{};
    thread_local bool filled = false;
    if (!filled || std::memcmp(cache.keyBlock, keyBlock, 8) != 0) {
        std::memcpy(cache.keyBlock, keyBlock, 8);
        makeRoundKeys(keyBlock, cache.keys);
        filled = true;
    }
    return cache.keys;
}

}  // namespace

int vq_des_ecb_decrypt(const char* key, int keyLength, const unsigned char* data, int size, char* out,
                       int outSize) {
    if (key == nullptr || data == nullptr || out == nullptr || size < 0 || size % 8 != 0 ||
        outSize < size + 1) {
        return -1;
    }
    if (keyLength <= 0) {
        keyLength = static_cast<int>(std::strlen(key));
    }
    uint8_t keyBlock[8] = {};
    std::memcpy(keyBlock, key, static_cast<size_t>(keyLength < 8 ? keyLength : 8));
    const uint64_t* keys = roundKeysFor(keyBlock);
    for (int offset = 0; offset < size; offset += 8) {
        uint64_t block = 0;
        for (int i = 0; i < 8; ++i) {
            block = (block << 8) | data[offset + i];
        }
        const uint64_t plain = decryptBlock(block, keys);
        for (int i = 0; i < 8; ++i) {
            out[offset + i] = static_cast<char>(plain >> (56 - 8 * i));
        }
    }
    out[size] = '\0';
    return static_cast<int>(std::strlen(out));
}

std::string& vq_des_decrypt_base64(std::string& out, const char* key, int keyLength, const char* base64Text) {
    out.clear();
    if (base64Text == nullptr) {
        return out;
    }
    const size_t textLength = std::strlen(base64Text);
    if (textLength > static_cast<size_t>(INT32_MAX - 16)) {
        return out;
    }
    int size = static_cast<int>(textLength);
    char* cipher = vq_base64_decode(base64Text, &size);
    if (cipher == nullptr) {
        return out;
    }
    std::vector<char> plain(static_cast<size_t>(size) + 8);
    const int length = vq_des_ecb_decrypt(key, keyLength, reinterpret_cast<const unsigned char*>(cipher),
                                          size, plain.data(), static_cast<int>(plain.size()));
    std::free(cipher);
    if (length > 0) {
        out.assign(plain.data(), static_cast<size_t>(length));
    }
    return out;
}
