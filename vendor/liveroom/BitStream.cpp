#include "vendor/liveroom/BitStream.h"

#include <cstring>

namespace vendor::liveroom {

void BitStream::writeUInt8(uint8_t value) {
    bytes_.push_back(value);
}

void BitStream::writeUInt16(uint16_t value) {
    bytes_.push_back(static_cast<uint8_t>(value >> 8));
    bytes_.push_back(static_cast<uint8_t>(value));
}

void BitStream::writeUInt32(uint32_t value) {
    writeUInt16(static_cast<uint16_t>(value >> 16));
    writeUInt16(static_cast<uint16_t>(value));
}

void BitStream::writeBytes(const void* data, size_t size) {
    const auto* at = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), at, at + size);
}

void BitStream::writeString(const std::string& text) {
    const size_t size = text.size() > 0xFFFF ? 0xFFFF : text.size();
    writeUInt16(static_cast<uint16_t>(size));
    writeBytes(text.data(), size);
}

bool BitStream::take(size_t size, const uint8_t** at) {
    if (failed_ || size > bytes_.size() - readOffset_) {
        failed_ = true;
        return false;
    }
    *at = bytes_.data() + readOffset_;
    readOffset_ += size;
    return true;
}

bool BitStream::readUInt8(uint8_t* value) {
    const uint8_t* at = nullptr;
    if (!take(1, &at))
        return false;
    *value = at[0];
    return true;
}

bool BitStream::readUInt16(uint16_t* value) {
    const uint8_t* at = nullptr;
    if (!take(2, &at))
        return false;
    *value = static_cast<uint16_t>(at[0] << 8 | at[1]);
    return true;
}

bool BitStream::readUInt32(uint32_t* value) {
    const uint8_t* at = nullptr;
    if (!take(4, &at))
        return false;
    *value = uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | at[3];
    return true;
}

bool BitStream::readBytes(void* out, size_t size) {
    const uint8_t* at = nullptr;
    if (!take(size, &at))
        return false;
    if (size)
        std::memcpy(out, at, size);
    return true;
}

bool BitStream::readString(std::string* text) {
    uint16_t size = 0;
    const uint8_t* at = nullptr;
    if (!readUInt16(&size) || !take(size, &at))
        return false;
    text->assign(reinterpret_cast<const char*>(at), size);
    return true;
}

bool BitStream::skipBytes(size_t size) {
    const uint8_t* at = nullptr;
    return take(size, &at);
}

}  // namespace vendor::liveroom
