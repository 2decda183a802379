#pragma once

#include "SyncScreenSvr/core/vqRefObject.h"
#include "SyncScreenSvr/net/vqMsgSocket.h"

#include <cstdint>

class vqSyncBuffer;

// One sync message, kept in its encoded form: six little-endian 32-bit words (kind, version, sender id
// length, receiver id length, message id, data length), then the two NUL-terminated ids and the data.
class vqSyncMsgInfo : public vqRefObject {
public:
    enum Kind { kHello = 1, kMessage = 2, kFilePart = 3 };
    static constexpr int kHeaderSize = 24;
    static constexpr const char* kServerId = "vqzo_sync_server";

    vqSyncMsgInfo() = default;

    // senderId / receiverId may be null (no id); data null leaves dataLength zero bytes to fill in place.
    bool build(int kind, const char* senderId, const char* receiverId, int msgId, int dataLength,
               const void* data);
    // Checks the encoded form and copies it; false for anything malformed.
    bool parse(const uint8_t* bytes, size_t length);
    // A type-0 frame carrying the encoded bytes; null when it cannot be built.
    static vqMsgSocket::vqBaseMsg* toFrame(const vqSyncMsgInfo* info);

    int kind() const { return kind_; }
    int version() const { return version_; }
    int msgId() const { return msgId_; }
    int dataLength() const { return dataLength_; }
    uint8_t* data() const { return data_; }
    const char* senderId() const { return senderId_; }
    const char* receiverId() const { return receiverId_; }
    const uint8_t* encoded() const;
    size_t encodedSize() const;

protected:
    ~vqSyncMsgInfo() override;
    void adopt(vqSyncBuffer* buffer);

    int kind_ = 0;
    int version_ = 0;
    int msgId_ = 0;
    int dataLength_ = 0;
    uint8_t* data_ = nullptr;
    const char* senderId_ = nullptr;
    const char* receiverId_ = nullptr;
    vqSyncBuffer* buffer_ = nullptr;
};

// The record inside a file-part message: path, name, offset, total and the part's bytes.
struct vqSyncFilePart {
    static constexpr int kHeaderSize = 20;
    const char* path = nullptr;
    const char* name = nullptr;
    int offset = 0;
    int total = 0;
    const uint8_t* bytes = nullptr;
    int length = 0;

    // Reads the record from a message's data; false when its lengths do not add up.
    bool parse(const uint8_t* data, size_t size);
    // Builds a kind-3 message from sender to the relay server; null when it cannot be built.
    static vqSyncMsgInfo* buildMessage(const char* senderId, const char* path, const char* name, int offset,
                                       int total, const void* bytes, int length);
};
