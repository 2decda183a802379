// One sync-message payload as a relay or a client receives it, and the file-part record inside it.
#include "SyncScreenSvr/msg/vqSyncMsgInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto* info = new vqSyncMsgInfo;
    if (info->parse(data, size)) {
        // Touch every field the relay reads.
        volatile size_t lengths = std::strlen(info->senderId()) + std::strlen(info->receiverId());
        (void)lengths;
        vqSyncFilePart part;
        if (part.parse(info->data(), static_cast<size_t>(info->dataLength()))) {
            volatile size_t texts = std::strlen(part.path) + std::strlen(part.name);
            (void)texts;
        }
    }
    info->release();
    vqSyncFilePart direct;
    direct.parse(data, size);
    return 0;
}
