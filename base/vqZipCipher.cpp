/*
 * Keeps three 32-bit keys, first stirred by the password and then by every plain byte, and XORs
 * the data with a byte derived from the third. Because the keys depend on all earlier plain bytes,
 * one object serves one entry in one direction: header first, then the content in order.
 */
#include "base/vqZipCipher.h"

#include <openssl/rand.h>
#include <zlib.h>

namespace {

uint32_t crcByte(uint32_t crc, unsigned char byte) {
    return static_cast<uint32_t>(get_crc_table()[(crc ^ byte) & 0xFF]) ^ (crc >> 8);
}

}  // namespace

vqZipCipher::vqZipCipher(const char* password) : keys_{0x12345678, 0x23456789, 0x34567890} {
    for (const char* c = password; c != nullptr && *c != '\0'; ++c) {
        update(static_cast<unsigned char>(*c));
    }
}

unsigned char vqZipCipher::keyByte() const {
    unsigned temp = (keys_[2] & 0xFFFF) | 2;
    return static_cast<unsigned char>((temp * (temp ^ 1)) >> 8);
}

void vqZipCipher::update(unsigned char plain) {
    keys_[0] = crcByte(keys_[0], plain);
    keys_[1] = (keys_[1] + (keys_[0] & 0xFF)) * 134775813u + 1;
    keys_[2] = crcByte(keys_[2], static_cast<unsigned char>(keys_[1] >> 24));
}

void vqZipCipher::encrypt(unsigned char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        // The keys advance on the plain byte, so it is saved before being overwritten; decrypt can
        // use the byte it has just recovered.
        unsigned char plain = data[i];
        data[i] = plain ^ keyByte();
        update(plain);
    }
}

void vqZipCipher::decrypt(unsigned char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        data[i] ^= keyByte();
        update(data[i]);
    }
}

void vqZipCipher::makeHeader(uint32_t crc, unsigned char* header) {
    RAND_bytes(header, kHeaderSize - 2);
    header[kHeaderSize - 2] = static_cast<unsigned char>((crc >> 16) & 0xFF);
    header[kHeaderSize - 1] = static_cast<unsigned char>((crc >> 24) & 0xFF);
    encrypt(header, kHeaderSize);
}

bool vqZipCipher::openHeader(unsigned char* header, unsigned checkByte) {
    decrypt(header, kHeaderSize);
    return header[kHeaderSize - 1] == (checkByte & 0xFF);
}
