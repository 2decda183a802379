#include "SyncScreenSvr/msg/vqSyncBuffer.h"

#include <cstring>

uint8_t* vqSyncBuffer::append(const void* data, size_t length) {
    size_t at = bytes_.size();
    bytes_.resize(at + length);
    if (data && length > 0) {
        std::memcpy(bytes_.data() + at, data, length);
    }
    return bytes_.data() + at;
}
