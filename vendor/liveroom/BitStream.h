#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vendor::liveroom {

// A byte stream of integers in network byte order and strings as a 16-bit length and their bytes. Reads
// check the bytes left first: a read past the end fails, reads nothing and leaves the stream failed.
class BitStream {
public:
    BitStream() = default;
    BitStream(const uint8_t* data, size_t size) : bytes_(data, data + size) {}

    void writeUInt8(uint8_t value);
    void writeUInt16(uint16_t value);
    void writeUInt32(uint32_t value);
    void writeBytes(const void* data, size_t size);
    // Strings longer than 65,535 bytes are cut to that length.
    void writeString(const std::string& text);

    bool readUInt8(uint8_t* value);
    bool readUInt16(uint16_t* value);
    bool readUInt32(uint32_t* value);
    bool readBytes(void* out, size_t size);
    bool readString(std::string* text);
    bool skipBytes(size_t size);

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    const uint8_t* data() const { return bytes_.data(); }
    size_t size() const { return bytes_.size(); }
    size_t bytesLeft() const { return failed_ ? 0 : bytes_.size() - readOffset_; }
    bool failed() const { return failed_; }

private:
    bool take(size_t size, const uint8_t** at);

    std::vector<uint8_t> bytes_;
    size_t readOffset_ = 0;
    bool failed_ = false;
};

}  // namespace vendor::liveroom
