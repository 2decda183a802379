#pragma once

#include <cstddef>
#include <cstdint>

// The traditional zip encryption (PKWARE stream cipher). The system's minizip writes it wrongly on 64-bit
// machines and cannot read it at all, so packing and extracting with a password run it here.
class vqZipCipher {
public:
    static constexpr size_t kHeaderSize = 12;

    explicit vqZipCipher(const char* password);

    void encrypt(unsigned char* data, size_t size);
    void decrypt(unsigned char* data, size_t size);
    // The encrypted 12-byte header that starts an entry: random bytes, then the CRC's two high bytes.
    void makeHeader(uint32_t crc, unsigned char* header);
    // Decrypts a header; false when its last byte is not the expected check byte (a wrong password).
    bool openHeader(unsigned char* header, unsigned checkByte);

private:
    unsigned char keyByte() const;
    void update(unsigned char plain);

    uint32_t keys_[3];
};
