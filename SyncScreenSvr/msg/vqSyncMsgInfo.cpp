#include "SyncScreenSvr/msg/vqSyncMsgInfo.h"

#include "SyncScreenSvr/msg/vqSyncBuffer.h"

#include <cstring>

namespace {

// A text field of length bytes that ends with its NUL.
bool endsWithNul(const uint8_t* field, uint64_t length) { return length >= 1 && field[length - 1] == 0; }

}  // namespace

vqSyncMsgInfo::~vqSyncMsgInfo() {
    if (buffer_) {
        buffer_->release();
    }
}

void vqSyncMsgInfo::adopt(vqSyncBuffer* buffer) {
    if (buffer_) {
        buffer_->release();
    }
    buffer_ = buffer;
    const uint8_t* bytes = buffer->data();
    kind_ = static_cast<int>(vqWire::littleEndian32(bytes));
    version_ = static_cast<int>(vqWire::littleEndian32(bytes + 4));
    uint32_t senderLength = vqWire::littleEndian32(bytes + 8);
    uint32_t receiverLength = vqWire::littleEndian32(bytes + 12);
    msgId_ = static_cast<int>(vqWire::littleEndian32(bytes + 16));
    dataLength_ = static_cast<int>(vqWire::littleEndian32(bytes + 20));
    uint8_t* text = buffer->data() + kHeaderSize;
    senderId_ = senderLength ? reinterpret_cast<const char*>(text) : nullptr;
    receiverId_ = receiverLength ? reinterpret_cast<const char*>(text + senderLength) : nullptr;
    data_ = dataLength_ > 0 ? text + senderLength + receiverLength : nullptr;
}

bool vqSyncMsgInfo::build(int kind, const char* senderId, const char* receiverId, int msgId, int dataLength,
                          const void* data) {
    if (dataLength < 0) {
        return false;
    }
    uint32_t senderLength = senderId ? static_cast<uint32_t>(std::strlen(senderId) + 1) : 0;
    uint32_t receiverLength = receiverId ? static_cast<uint32_t>(std::strlen(receiverId) + 1) : 0;
    auto* buffer = new vqSyncBuffer;
    buffer->reserve(kHeaderSize + senderLength + receiverLength + static_cast<size_t>(dataLength));
    uint8_t* header = buffer->append(nullptr, kHeaderSize);
    const uint32_t words[6] = {static_cast<uint32_t>(kind), 1, senderLength, receiverLength,
                               static_cast<uint32_t>(msgId), static_cast<uint32_t>(dataLength)};
    for (int i = 0; i < 6; ++i) {
        vqWire::putLittleEndian32(header + 4 * i, words[i]);
    }
    buffer->append(senderId, senderLength);
    buffer->append(receiverId, receiverLength);
    buffer->append(data, static_cast<size_t>(dataLength));
    adopt(buffer);
    return true;
}

bool vqSyncMsgInfo::parse(const uint8_t* bytes, size_t length) {
    if (!bytes || length <= kHeaderSize) {
        return false;
    }
    uint64_t senderLength = vqWire::littleEndian32(bytes + 8);
    uint64_t receiverLength = vqWire::littleEndian32(bytes + 12);
    uint64_t dataLength = vqWire::littleEndian32(bytes + 20);
    if (kHeaderSize + senderLength + receiverLength + dataLength != length || dataLength > INT32_MAX) {
        return false;
    }
    const uint8_t* sender = bytes + kHeaderSize;
    if (!endsWithNul(sender, senderLength) || !endsWithNul(sender + senderLength, receiverLength)) {
        return false;
    }
    auto* buffer = new vqSyncBuffer;
    buffer->append(bytes, length);
    adopt(buffer);
    return true;
}

const uint8_t* vqSyncMsgInfo::encoded() const { return buffer_ ? buffer_->data() : nullptr; }

size_t vqSyncMsgInfo::encodedSize() const { return buffer_ ? buffer_->size() : 0; }

vqMsgSocket::vqBaseMsg* vqSyncMsgInfo::toFrame(const vqSyncMsgInfo* info) {
    if (!info || !info->buffer_ || info->encodedSize() > INT32_MAX - vqMsgSocket::kFrameHeader) {
        return nullptr;
    }
    auto* frame = new vqMsgSocket::vqBaseMsg;
    if (!frame->build(0, info->encoded(), static_cast<int>(info->encodedSize()))) {
        frame->release();
        return nullptr;
    }
    return frame;
}

bool vqSyncFilePart::parse(const uint8_t* data, size_t size) {
    if (!data || size < kHeaderSize) {
        return false;
    }
    uint64_t pathLength = vqWire::littleEndian32(data);
    uint64_t nameLength = vqWire::littleEndian32(data + 4);
    uint64_t partLength = vqWire::littleEndian32(data + 16);
    if (kHeaderSize + pathLength + nameLength + partLength != size || partLength > INT32_MAX) {
        return false;
    }
    const uint8_t* pathField = data + kHeaderSize;
    const uint8_t* nameField = pathField + pathLength;
    if (!endsWithNul(pathField, pathLength) || !endsWithNul(nameField, nameLength)) {
        return false;
    }
    path = reinterpret_cast<const char*>(pathField);
    name = reinterpret_cast<const char*>(nameField);
    offset = static_cast<int>(vqWire::littleEndian32(data + 8));
    total = static_cast<int>(vqWire::littleEndian32(data + 12));
    bytes = nameField + nameLength;
    length = static_cast<int>(partLength);
    return true;
}

vqSyncMsgInfo* vqSyncFilePart::buildMessage(const char* senderId, const char* path, const char* name, int offset,
                                            int total, const void* bytes, int length) {
    if (!path || !name || length < 0 || (length > 0 && !bytes)) {
        return nullptr;
    }
    size_t pathLength = std::strlen(path) + 1;
    size_t nameLength = std::strlen(name) + 1;
    size_t size = kHeaderSize + pathLength + nameLength + static_cast<size_t>(length);
    if (size > INT32_MAX) {
        return nullptr;
    }
    auto* info = new vqSyncMsgInfo;
    if (!info->build(vqSyncMsgInfo::kFilePart, senderId, vqSyncMsgInfo::kServerId, 0, static_cast<int>(size),
                     nullptr)) {
        info->release();
        return nullptr;
    }
    uint8_t* out = info->data();
    const uint32_t words[5] = {static_cast<uint32_t>(pathLength), static_cast<uint32_t>(nameLength),
                               static_cast<uint32_t>(offset), static_cast<uint32_t>(total),
                               static_cast<uint32_t>(length)};
    for (int i = 0; i < 5; ++i) {
        vqWire::putLittleEndian32(out + 4 * i, words[i]);
    }
    std::memcpy(out + kHeaderSize, path, pathLength);
    std::memcpy(out + kHeaderSize + pathLength, name, nameLength);
    if (length > 0) {
        std::memcpy(out + kHeaderSize + pathLength + nameLength, bytes, static_cast<size_t>(length));
    }
    return info;
}
